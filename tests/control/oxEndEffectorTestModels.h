#ifndef OX_TESTS_CONTROL_OXENDEFFECTORTESTMODELS_H
#define OX_TESTS_CONTROL_OXENDEFFECTORTESTMODELS_H

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffector.h"
#include "foundCore/oxOrientation.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "tests/manipulator/oxArmFixture.h"

// Manipulators, states and finite-difference helpers that the end-effector
// tests share.
namespace OxEndEffectorTestModels {

inline OxOrientation rotation(OxVector const& w) {
  double const angle = std::sqrt(w.dot(w));
  if (angle == 0.0) return OxOrientation();
  OxVector const u = w * (1.0 / angle);
  double const s = std::sin(angle / 2);
  return OxOrientation(std::cos(angle / 2), s * u.x, s * u.y, s * u.z);
}

/// The rotation vector of a * b^-1 (the rotation taking b to a, system axes).
inline OxVector rotationVector(OxOrientation const& a, OxOrientation const& b) {
  OxOrientation q = a * b.inverse();
  double s = q.q0() < 0 ? -1.0 : 1.0;
  OxVector u(s * q.q1(), s * q.q2(), s * q.q3());
  double const n = std::sqrt(u.dot(u));
  if (n < 1e-300) return u * 2.0;
  return u * (2.0 * std::atan2(n, s * q.q0()) / n);
}

inline OxCoordinateSystemTransformation pose(OxVector const& t, double angle, OxVector const& axis) {
  return OxCoordinateSystemTransformation(t, rotation(axis.unitVector() * angle));
}

/// A manipulator with the link an end-effector sits on and two links to be
/// relative to: one on its chain, one off it.
struct Model {
  std::string name;
  OxIndividualManipulator manipulator;
  std::string link, ancestor, other;
};

/// Two branches of four DH links ("a0".."a3", "b0".."b3"), every link with
/// its own primary frame, "a1" prismatic.
inline OxIndividualManipulator branchedArm() {
  std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomTree(2, 4, 11);
  char const* labels[] = {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3"};
  std::vector<OxManipulatorLink> links;
  for (unsigned int k = 0; k < specs.size(); ++k) {
    OxManipulatorLink link = OxArmFixture::linkOf(specs[k]);
    if (k == 1) {
      OxDenavitHartenberg dh;
      dh.setJointType(OxDenavitHartenberg::Prismatic);
      dh.setDhA(specs[k].a);
      dh.setDhAlpha(specs[k].alpha);
      link.setLinkKinematics(dh);
    }
    link.setLabel(labels[k]);
    link.setPrimaryFrame(pose(OxVector(0.1 * k, -0.2, 0.05 * k), 0.3 + 0.2 * k, OxVector(1, k, 2)));
    links.push_back(link);
  }
  OxIndividualManipulator m;
  for (int chain = 1; chain >= 0; --chain)
    for (int k = 4 * chain + 3; k > 4 * chain; --k) links[k - 1].addChild(links[k]);
  m.addChild(links[0]);
  m.addChild(links[4]);
  m.setCoordSysXForm(pose(OxVector(0.2, -0.1, 0.4), 0.5, OxVector(0, 1, 1)));
  return m;
}

inline std::vector<Model> const& models() {
  static std::vector<Model> const table = {
      {"sampleArm", OxIndividualManipulator::testObject(), "link-8", "link-3", "link-10"},
      {"branchedArm", branchedArm(), "a3", "a1", "b2"},
  };
  return table;
}

/// Joint positions, rates, the base pose and the base velocity (that of the
/// base DH frame's origin, system axes).
struct Motion {
  OxPositionState::JointVector q, qd;
  OxCoordinateSystemTransformation base;  // the base DH frame in the system
  OxGeneralMotion baseVelocity;

  /// The state at time t with the joints at constant rates and the base at
  /// constant velocity.
  void setInto(OxIndividualManipulator const& m, double t, OxManipulatorActiveState& s) const {
    OxPositionState p;
    OxPositionState::JointVector v = q;
    for (unsigned int i = 0; i < v.size(); ++i) v[i].value() += qd[i].value() * t;
    p.setJointPositions(v);
    OxCoordinateSystemTransformation const dh(base.translation() + baseVelocity.linear() * t,
                                              rotation(baseVelocity.angular() * t) * base.orientation());
    p.setCoordSysXForm(m.coordSysXForm().inverse() * dh);
    OxVelocityState vs;
    vs.setJointVelocities(qd);
    vs.setGeneralVelocity(baseVelocity);
    OxAccelerationState a;
    a.setJointAccelerations(OxPositionState::JointVector(q.size(), OxXmlBasicType<double>(0.0)));
    s.setPositionState(p);
    s.setVelocityState(vs);
    s.setAccelerationState(a);
  }
};

inline Motion motionFor(OxIndividualManipulator const& m, bool movingBase) {
  unsigned int const n = m.jointDof();
  Motion motion{OxArmFixture::randomValues(n, 5, 1.2), OxArmFixture::randomValues(n, 6, 1.0),
                pose(OxVector(0.3, 0.7, -0.2), 0.9, OxVector(1, -2, 1)), OxGeneralMotion()};
  if (movingBase) motion.baseVelocity = OxGeneralMotion(OxVector(0.4, -0.3, 0.2), OxVector(-0.5, 0.3, 0.6));
  return motion;
}

}  // namespace OxEndEffectorTestModels

#endif
