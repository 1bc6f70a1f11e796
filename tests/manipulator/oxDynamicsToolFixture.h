/*
 * Builds manipulators together with repeatable inputs for the dynamics tools. A model goes through
 * makeCase, which places its base and fills in position and velocity, and cases bundles one
 * fixed-base and one floating result. Accelerations and external forces are made separately, so
 * the caller has to pass them the joint count of the manipulator they are meant for. Random
 * numbers are drawn through seeds derived from the caller's.
 */
#ifndef OX_TESTS_MANIPULATOR_OXDYNAMICSTOOLFIXTURE_H
#define OX_TESTS_MANIPULATOR_OXDYNAMICSTOOLFIXTURE_H

#include <cmath>
#include <string>
#include <vector>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "oxArmFixture.h"

// Models and random states shared by the tests of the dynamics tools: a
// 7-joint arm, a floating three-branch tree, each in a random state.
namespace OxDynamicsToolFixture {

using namespace OxArmFixture;

struct Case {
  std::string name;
  OxIndividualManipulator manipulator;
  OxPositionState position;
  OxVelocityState velocity;
};

// Builds the quaternion from the half angle, scalar part first. The axis is scaled to unit length,
// so it may have any length but zero. Angle 0.3 about (1, -1, 2) gives about (0.989, 0.061,
// -0.061, 0.122).
inline OxCoordinateSystemTransformation pose(OxVector const& t, double angle, OxVector const& axis) {
  OxVector const u = axis.unitVector();
  double const s = std::sin(angle / 2);
  return OxCoordinateSystemTransformation(t, OxOrientation(std::cos(angle / 2), s * u.x, s * u.y, s * u.z));
}

/// A random state of m: joint values in [-2, 2], rates in [-1, 1]; the base
/// placed and, when floating, moving.
inline Case makeCase(std::string const& name, OxIndividualManipulator m, unsigned int seed) {
  unsigned int const n = m.jointDof();
  m.setCoordSysXForm(pose(OxVector(0.2, -0.1, 0.4), 0.3, OxVector(1, -1, 2)));
  // The case receives its copy of m here, so the frame has to be set on m before this line.
  Case c{name, m, OxPositionState(), OxVelocityState()};
  c.position.setJointPositions(randomValues(n, seed, 2.0));
  c.position.setCoordSysXForm(pose(OxVector(0.5, 0.2, -0.3), -0.6, OxVector(0, 1, 1)));
  // The next seed keeps the rates from being the joint positions' draws at another scale.
  c.velocity.setJointVelocities(randomValues(n, seed + 1, 1.0));
  if (!m.isFixedBase())
    c.velocity.setGeneralVelocity(OxGeneralMotion(OxVector(0.3, -0.2, 0.5), OxVector(0.4, 0.1, -0.6)));
  return c;
}

inline OxIndividualManipulator floating(OxIndividualManipulator m) {
  m.setIsFixedBase(false);
  m.setMassProperties(massOf({0, 0, 0, 3.0, OxVector(0.1, -0.1, 0.05), OxVector(0.2, 0.3, 0.25), -1}));
  return m;
}

inline std::vector<Case> cases(unsigned int seed) {
  // The offsets keep the state seeds apart. With seed 1 the arm is built from 8 and its state
  // drawn from 1 and 2, while the tree is built from 6 and its state drawn from 11 and 12.
  return {makeCase("arm7", build(randomChain(7, 7 + seed)), seed),
          makeCase("tree3x3 floating", floating(build(randomTree(3, 3, 5 + seed))), seed + 10)};
}

// Gravity enters as an upward linear acceleration of the base, which loads the links just as their
// weight would; a zero vector leaves the weights out.
inline OxAccelerationState accelerations(unsigned int n, unsigned int seed, OxVector const& upGravity) {
  OxAccelerationState a;
  a.setJointAccelerations(randomValues(n, seed, 1.5));
  a.setGeneralAcceleration(OxGeneralMotion(upGravity, OxVector(0, 0, 0)));
  return a;
}

inline OxManipulatorExternalForce externalForces(unsigned int n, unsigned int seed) {
  OxManipulatorExternalForce f;
  f.resize(n);
  // Six numbers for each joint index, then six for the base. With n = 7 there are 48: index 6
  // takes 36 to 41 and the base 42 to 47.
  OxPositionState::JointVector const v = randomValues(6 * n + 6, seed, 1.0);
  for (unsigned int i = 0; i < n; ++i)
    f[i] = OxGeneralForce(OxVector(v[6 * i].value(), v[6 * i + 1].value(), v[6 * i + 2].value()),
                          OxVector(v[6 * i + 3].value(), v[6 * i + 4].value(), v[6 * i + 5].value()));
  f.setBaseForce(OxGeneralForce(OxVector(v[6 * n].value(), v[6 * n + 1].value(), v[6 * n + 2].value()),
                                OxVector(v[6 * n + 3].value(), v[6 * n + 4].value(), v[6 * n + 5].value())));
  return f;
}

}  // namespace OxDynamicsToolFixture

#endif
