#ifndef OX_TESTS_CONTROL_OXCAPSULEARMS_H
#define OX_TESTS_CONTROL_OXCAPSULEARMS_H

#include <cmath>
#include <random>
#include <string>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"

// Two rotational 7-joint arms whose base and links are capsules, facing
// each other 0.8 apart: the collision-avoidance tests and benchmark share
// them.
namespace OxCapsuleArms {

unsigned int const kJoints = 7;
double const kLinkLength = 0.25;
double const kLinkRadius = 0.05;
double const kBaseHeight = 0.3;
double const kBaseRadius = 0.08;

/// Link i's capsule: along its DH frame's x axis, from -a to the origin.
inline OxCapsule linkCapsule() {
  return OxCapsule(OxLineSegment(OxVector(-kLinkLength, 0, 0), OxVector(0, 0, 0)), kLinkRadius);
}
/// The base's capsule: down the z axis from the origin.
inline OxCapsule baseCapsule() {
  return OxCapsule(OxLineSegment(OxVector(0, 0, -kBaseHeight), OxVector(0, 0, 0)), kBaseRadius);
}

/// Links three or more apart in the chain (the base counted as link -1) are
/// self-collision candidates.
inline OxIndividualManipulator arm(std::string const& label) {
  OxIndividualManipulator arm;
  arm.setShape(baseCapsule());
  arm.setLabel(label);
  for (unsigned int i = 0; i < kJoints; ++i) {
    OxDenavitHartenberg dh;
    dh.setDhA(kLinkLength);
    dh.setDhAlpha(i % 2 == 0 ? M_PI / 2 : -M_PI / 2);
    dh.setDhD(i % 3 == 0 ? 0.05 : 0.0);
    OxManipulatorLink l;
    l.setLinkKinematics(dh);
    l.setShape(linkCapsule());
    l.setLabel(label + std::to_string(i));
    arm.addLinkToEndOfChain(l);
  }
  arm.buildSelfCollisionLinkMap();
  OxManipulatorSelfCollisionLinkMap map = arm.selfCollisionLinkMap();
  auto name = [&](int i) { return i < 0 ? label : label + std::to_string(i); };
  for (int i = -1; i < int(kJoints); ++i)
    for (int k = i + 3; k < int(kJoints); ++k)
      map.setLinkCollisionCanditateByIdentifier(name(i), name(k), true);
  arm.setSelfCollisionLinkMap(map);
  arm.fitAbsoluteBoundingSphere();
  return arm;
}

inline OxManipulatorSystem system() {
  OxManipulatorSystem s;
  s.addManipulator(arm("left"));
  s.addManipulator(arm("right"));
  return s;
}

/// Arm 0 at the origin, arm 1 0.8 along x turned to face it, every joint
/// uniform in [-1.5, 1.5] from `gen`.
inline OxManipulatorSystemState randomState(std::mt19937& gen) {
  std::uniform_real_distribution<double> angle(-1.5, 1.5);
  OxOrientation facing;
  facing.setFromAngleAxis(M_PI, OxVector(0, 0, 1));
  OxXmlVectorType<OxPositionState> positions;
  OxXmlVectorType<OxVelocityState> velocities;
  for (unsigned int m = 0; m < 2; ++m) {
    OxPositionState p;
    if (m == 1) p.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.8, 0.05, 0.0), facing));
    p.jointPositions().resize(kJoints);
    for (unsigned int k = 0; k < kJoints; ++k) p.jointPositions()[k].value() = angle(gen);
    positions.pushBack(p);
    OxVelocityState v;
    v.jointVelocities().resize(kJoints);
    velocities.pushBack(v);
  }
  OxManipulatorSystemState state;
  state.setPositionStates(positions);
  state.setVelocityStates(velocities);
  return state;
}

}  // namespace OxCapsuleArms

#endif
