#ifndef OX_TESTS_MANIPULATOR_OXSTATEDSCENEFIXTURE_H
#define OX_TESTS_MANIPULATOR_OXSTATEDSCENEFIXTURE_H

#include <string>
#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

// Small scenes of capsule and box bodies and arms for the broad phase, the
// collision states and propagation. Each shape carries an explicit capsule
// bounding volume so that the broad-phase boxes are known exactly.
namespace OxStatedScene {

inline OxCapsule capsule(OxVector const& a, OxVector const& b, double r) {
  return OxCapsule(OxLineSegment(a, b), r);
}

/// A capsule shape bounded by itself.
inline OxCapsule boundedCapsule(OxVector const& a, OxVector const& b, double r) {
  OxCapsule shape = capsule(a, b, r);
  shape.addExplicitBoundingVolume(capsule(a, b, r));
  return shape;
}

/// A sphere of radius r at c (a capsule of zero length), bounded by itself.
inline OxCapsule ball(OxVector const& c, double r) { return boundedCapsule(c, c, r); }

/// A body: a manipulator without joints whose base carries the shape.
inline OxIndividualManipulator body(OxShape const& shape, std::string const& label) {
  OxIndividualManipulator m;
  m.setShape(shape);
  m.setLabel(label);
  m.buildSelfCollisionLinkMap();
  m.fitAbsoluteBoundingSphere();
  return m;
}

/// A body whose base moves freely.
inline OxIndividualManipulator floatingBody(OxShape const& shape, std::string const& label) {
  OxIndividualManipulator m = body(shape, label);
  m.setIsFixedBase(false);
  return m;
}

inline OxManipulatorLink dhLink(double a, double alpha, double d, OxShape const& shape,
                                std::string const& label) {
  OxDenavitHartenberg dh;
  dh.setDhA(a);
  dh.setDhAlpha(alpha);
  dh.setDhD(d);
  OxManipulatorLink link;
  link.setLinkKinematics(dh);
  link.setShape(shape);
  link.setLabel(label);
  return link;
}

/// A chain of links; link k has DH parameters (a, 0, 0) and carries the
/// given shape.
inline OxIndividualManipulator arm(std::vector<OxCapsule> const& shapes, OxShape const& baseShape, double a,
                                   std::string const& label) {
  OxIndividualManipulator m;
  m.setShape(baseShape);
  m.setLabel(label);
  for (unsigned int k = 0; k < shapes.size(); ++k)
    m.addLinkToEndOfChain(dhLink(k == 0 ? 0.0 : a, 0.0, 0.0, shapes[k], label + "-link" + std::to_string(k)));
  m.buildSelfCollisionLinkMap();
  m.fitAbsoluteBoundingSphere();
  return m;
}

inline OxPositionState positionAt(OxVector const& base, std::vector<double> const& q) {
  OxPositionState p;
  p.setCoordSysXForm(OxCoordinateSystemTransformation(base));
  p.jointPositions().resize(q.size());
  for (unsigned int k = 0; k < q.size(); ++k) p.jointPositions()[k].value() = q[k];
  return p;
}

inline OxManipulatorSystem systemOf(std::vector<OxIndividualManipulator> const& manipulators) {
  OxManipulatorSystem system;
  for (auto const& m : manipulators) system.addManipulator(m);
  return system;
}

/// One velocity state per position state: the base velocity and the joint
/// rates given (missing rates 0).
inline OxVelocityState velocityOf(OxVector const& linear, OxVector const& angular,
                                  std::vector<double> const& rates) {
  OxVelocityState v;
  OxGeneralMotion motion;
  motion.linear() = linear;
  motion.angular() = angular;
  v.setGeneralVelocity(motion);
  v.jointVelocities().resize(rates.size());
  for (unsigned int k = 0; k < rates.size(); ++k) v.jointVelocities()[k].value() = rates[k];
  return v;
}

inline OxManipulatorSystemState stateOf(std::vector<OxPositionState> const& positions,
                                        std::vector<OxVelocityState> const& velocities, double time = 0.0) {
  OxManipulatorSystemState state;
  OxXmlVectorType<OxPositionState> p;
  OxXmlVectorType<OxVelocityState> v;
  for (auto const& position : positions) p.pushBack(position);
  for (auto const& velocity : velocities) v.pushBack(velocity);
  state.setPositionStates(p);
  state.setVelocityStates(v);
  state.setTime(time);
  return state;
}

inline OxManipulatorSystemState stateOf(std::vector<OxPositionState> const& positions) {
  OxManipulatorSystemState state;
  OxXmlVectorType<OxPositionState> p;
  OxXmlVectorType<OxVelocityState> v;
  for (auto const& position : positions) {
    p.pushBack(position);
    OxVelocityState velocity;
    velocity.jointVelocities().resize(position.jointPositions().size());
    v.pushBack(velocity);
  }
  state.setPositionStates(p);
  state.setVelocityStates(v);
  return state;
}

inline OxXmlVectorType<OxManipulatorActiveState> activeStatesOf(
    std::vector<OxPositionState> const& positions) {
  OxXmlVectorType<OxManipulatorActiveState> states;
  states.resize(positions.size());
  for (unsigned int i = 0; i < positions.size(); ++i) states[i].setPositionState(positions[i]);
  return states;
}

/// The distance of two capsules around the segments a0-a1 and b0-b1 with
/// radii summing to `radii`, sampled on 401 points of each segment.
inline double sampledCapsuleDistance(OxVector const& a0, OxVector const& a1, OxVector const& b0, OxVector const& b1,
                                     double radii) {
  double sampled = 1e300;
  int const k = 400;
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j <= k; ++j) {
      OxVector const p = a0 + (a1 - a0) * (double(i) / k);
      OxVector const q = b0 + (b1 - b0) * (double(j) / k);
      double const d = (p - q).mag() - radii;
      if (d < sampled) sampled = d;
    }
  return sampled;
}

}  // namespace OxStatedScene

#endif
