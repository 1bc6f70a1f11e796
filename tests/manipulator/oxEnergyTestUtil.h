#ifndef OX_TESTS_MANIPULATOR_OXENERGYTESTUTIL_H
#define OX_TESTS_MANIPULATOR_OXENERGYTESTUTIL_H

#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

// The energies of a manipulator's motion, for the tests that check that a
// free swing keeps them.

/// Kinetic energy 1/2 qd^T H qd, H qd from the inverse dynamics at rest.
inline double kineticEnergy(OxIndividualManipulator const& m, OxPositionState const& p, OxVelocityState const& v) {
  unsigned int const n = m.jointDof();
  OxManipulatorActiveState s;
  s.setPositionState(p);
  OxVelocityState rest;
  rest.setJointVelocities(OxVelocityState::JointVector(n, OxXmlBasicType<double>(0.0)));
  s.setVelocityState(rest);
  OxAccelerationState a;
  a.setJointAccelerations(v.jointVelocities());
  s.setAccelerationState(a);
  OxTotalTorqueTool tool;
  tool.setManipulator(&m);
  tool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  OxManipulatorExternalForce none;
  none.resize(n);
  OxManipulatorTorque const& h = tool.torques(none, &s);
  double e = 0.0;
  for (unsigned int i = 0; i < n; ++i) e += v.jointVelocities()[i].value() * h.jointTorques()[i].value();
  return 0.5 * e;
}

/// m up . c over the whole tree: the potential of the weights.
inline double potentialEnergy(OxIndividualManipulator const& m, OxPositionState const& p, OxVector const& up) {
  OxManipulatorActiveState s;
  s.setPositionState(p);
  return m.crbi(s).mass().value() * up.dot(m.getCenterOfMassInSystem(s));
}

#endif
