/*
 * Builds a three-link arm with its states and runs a forward-dynamics tool on it, handed in as a
 * callable, so that different tools can be held to the same numbers. The small builders supply the
 * arm, positions and rates; the check puts them into a stated system, runs the tool at two
 * configurations and compares the first two joint accelerations with fixed values. Nothing is
 * shared between calls, as the objects are built anew each time.
 */
#include "manipulator/dynamics/oxDynamicsTestArm.h"

#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace OxDynamicsTestArm {

OxIndividualManipulator build(double const (&alpha)[3], double const (&d)[3]) {
  OxRigidBodyMassProperties rod;
  // The DH frame lies at the far end of the rod, hence the centre at x = -0.5; 1/3 is m L^2 / 3
  // about that end for mass and length 1.
  rod.set(1.0, OxVector(-0.5, 0.0, 0.0), OxSecondMoment(0.0, 0.3333333333333, 0.3333333333333, 0.0, 0.0, 0.0),
          true);
  OxManipulatorLink links[3];
  OxDenavitHartenberg dh;
  char const* const labels[3] = {"link0", "link1", "link2"};
  // One dh object serves all three links; every pass sets its four values again, so nothing
  // carries over from the link before.
  for (int i = 0; i < 3; ++i) {
    dh.setJointType(0);
    dh.setDhAlpha(alpha[i]);
    dh.setDhD(d[i]);
    dh.setDhA(1.0);
    links[i].setLinkKinematics(dh);
    links[i].setMassProperties(rod);
    links[i].setLabel(labels[i]);
  }
  // The chain is joined from the tip inwards, so link 1 already has its child when it is handed to
  // link 0.
  links[1].addChild(links[2]);
  links[0].addChild(links[1]);
  OxManipulatorLink::LinkVector chain;
  chain.pushBack(links[0]);
  OxIndividualManipulator arm;
  arm.setLabel("manipulator");
  arm.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  arm.setChildLinks(chain);
  return arm;
}

Values values(double v0, double v1, double v2) {
  Values out;
  out.pushBack(v0);
  out.pushBack(v1);
  out.pushBack(v2);
  return out;
}

OxPositionState positionAt(double q0, double q1, double q2) {
  OxPositionState p;
  p.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  p.setJointPositions(values(q0, q1, q2));
  return p;
}

OxVelocityState movingAt(double qd0, double qd1, double qd2) {
  OxVelocityState v;
  v.setGeneralVelocity(OxGeneralMotion::nullObject());
  v.setJointVelocities(values(qd0, qd1, qd2));
  return v;
}

bool forwardDynamicsHolds(ForwardRun const& run) {
  double const pi = 3.141592653589793;
  OxIndividualManipulator const arm = build({0.0, pi / 4, 0.0}, {0.0, 0.0, 1.0});
  OxPositionState position = positionAt(pi / 4, pi / 3, pi / 2);
  OxVelocityState const velocity = movingAt(1.0, 2.0, 3.0);
  OxManipulatorSystemState state;
  state.positionStates().pushBack(position);
  state.velocityStates().pushBack(velocity);
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(-9.8, 0.0, 0.0));
  OxManipulatorSystem system;
  system.setEnvironment(environment);
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(arm);
  system.setManipulators(manipulators);
  OxStatedSystem stated;
  stated.setState(state);
  stated.setSystem(system);

  OxAccelerationState acceleration;
  acceleration.jointAccelerations().resize(3);
  OxManipulatorTorque torque;
  torque.setJointTorques(values(0.0, 0.0, 0.0));
  OxManipulatorExternalForce external;
  external.resize(3);
  external.setToZeros();

  bool result = run(stated, arm, position, velocity, torque, external, acceleration);
  OxAccelerationState::JointVector const& qdd = acceleration.jointAccelerations();
  // The size is tested before the entries are read, and a failed run stops the expression before
  // either.
  result = result && qdd.size() == 3 && agrees(qdd[0].value(), -1.975924161258987, 1e-10) &&
           agrees(qdd[1].value(), -0.4122176257041152, 1e-10);
  // Only the local position changes; the state inside the stated system was filled earlier. A tool
  // that took its joint values from there would repeat the first result and fail.
  position.setJointPositions(values(0.0, 0.0, pi / 2));
  // The run comes first in the && so that it happens even after a failed first half. qdd refers to
  // the joint vector of acceleration, so it now shows the second result.
  result = run(stated, arm, position, velocity, torque, external, acceleration) && result;
  return result && qdd.size() == 3 && agrees(qdd[0].value(), -4.879750424365405, 1e-10) &&
         agrees(qdd[1].value(), 18.47047330671159, 1e-10);
}

}  // namespace OxDynamicsTestArm
