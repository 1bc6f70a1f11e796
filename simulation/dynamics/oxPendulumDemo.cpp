/*
 * Checks dynamic simulators against the closed-form motion of a one-link pendulum. read() loads
 * the demo, and holdsPendulum() guards the accesses to element 0 that follow. The two check
 * functions start the arm from a known state, let a copy of the simulator overwrite a copy of that
 * state, and compare the end with a formula through near(). A failed comparison is printed and
 * remembered while the remaining comparisons still run.
 */
#include "simulation/dynamics/oxPendulumDemo.h"

#include <cmath>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSystemSimulation.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

double const thePi = 3.14159265358979323846;
/// Where the swings start: 10 degrees from hanging.
double const theStartAngle = thePi / 18.0;

// The time t only goes into the message; the test itself compares value and expected.
bool near(double value, double expected, double tolerance, char const* what, double t) {
  if (OxXml::withinTolerance(value, expected, tolerance)) return true;
  Ox::Print::instance().write(4, "OxPendulumDemo: %s at %g s is %.10g, expected %.10g within %g.\n", what, t,
                              value, expected, tolerance);
  return false;
}

OxManipulatorTorque torqueOf(unsigned int joints, double tau) {
  OxManipulatorTorque torque;
  torque.setJointTorques(OxManipulatorTorque::JointVector(joints, OxXmlBasicType<double>(tau)));
  return torque;
}

/// The pendulum's state at rest with the joint at q, the base where the
/// document put it.
void restingAt(OxStatedSystem const& stated, double q, OxPositionState& pos, OxVelocityState& vel) {
  // The same pos and vel serve swing() as start and as result, so they are set again before each
  // run; otherwise a run would start where the last one ended.
  pos = stated.state().positionStates()[0];
  pos.jointPositions()[0].value() = q;
  vel = OxVelocityState();
  vel.setJointVelocities(
      OxVelocityState::JointVector(pos.jointPositions().size(), OxXmlBasicType<double>(0.0)));
}

/// A fresh copy of the prototype, initialised at the given state, simulated
/// from time 0 to t.
bool swing(OxIndividualDynamicSimulator const& prototype, OxStatedSystem const& stated,
           OxIndividualManipulator const& arm, OxManipulatorTorque const& torque, double t,
           OxPositionState& pos, OxVelocityState& vel) {
  // Copying leaves the prototype unchanged and starts each run from the same simulator.
  // initialize() needs pos and vel to hold the start state already.
  OxIndividualDynamicSimulator simulator(prototype);
  simulator.initialize(arm, pos, vel);
  OxManipulatorExternalForce force;
  // Sized to the arm's joints but given no values: the runs are meant to have no external force.
  force.resize(arm.jointDof());
  return simulator.simulateThrough(stated, arm, pos, vel, 0.0, torque, force, t);
}

double upGravity(OxStatedSystem const& stated) { return stated.system().environment().upGravityVector().y; }

/// Manipulator 0 with a joint, and a position and a velocity state holding
/// its first joint's value and rate.
bool holdsPendulum(OxStatedSystem const& stated) {
  OxManipulatorSystemState const& state = stated.state();
  // Each count is tested before the element 0 it guards is touched. Callers then index manipulator
  // 0 and joint 0 without testing again.
  if (stated.system().numberOfManipulators() > 0 && stated.system().manipulators()[0].jointDof() > 0 &&
      state.positionStates().size() > 0 && state.positionStates()[0].jointPositions().size() > 0 &&
      state.velocityStates().size() > 0 && state.velocityStates()[0].jointVelocities().size() > 0)
    return true;
  Ox::Print::instance().write(4, "OxPendulumDemo: the stated system holds no pendulum.\n");
  return false;
}

}  // namespace

std::string OxPendulumDemo::path() {
  return OxFileUtil::getDataDirectory() + "/norix/pendulum/oneLinkPendulum.xml";
}

bool OxPendulumDemo::read(OxSystemSimulation& simulation) {
  std::string const file = path();
  if (!simulation.readFromFile(file)) {
    Ox::Print::instance().write(4, "OxPendulumDemo::read(): cannot read %s.\n", file.c_str());
    return false;
  }
  if (!holdsPendulum(simulation.statedSystem())) {
    // Adds the file name, which holdsPendulum() does not know. The simulation has already been
    // read at this point.
    Ox::Print::instance().write(4, "OxPendulumDemo::read(): %s holds no pendulum.\n", file.c_str());
    return false;
  }
  return true;
}

double OxPendulumDemo::period(double theta, double g) {
  // Keeps a zero or negative g out of the division and the square root.
  if (g <= 0.0) return 10.0;
  double const t2 = theta * theta;
  // The bracket lengthens the small-swing period with the amplitude. For g = 9.81 and theta = 10
  // degrees (0.17453 rad) it is about 1.0019, which takes 2.765 s to 2.770 s.
  return 2.0 * thePi * std::sqrt(1.9 / g) * (1.0 + t2 / 16.0 + 11.0 * t2 * t2 / 3072.0);
}

bool OxPendulumDemo::checkIndividualSwing(OxStatedSystem const& stated,
                                          OxIndividualDynamicSimulator const& prototype) {
  if (!holdsPendulum(stated)) return false;
  OxIndividualManipulator const& arm = stated.system().manipulators()[0];
  unsigned int const joints = arm.jointDof();
  double const g = upGravity(stated);
  double const theta0 = theStartAngle;
  double const period = OxPendulumDemo::period(theta0, g);
  // Both branches equal 2 pi / period, since period() returns 10 when g <= 0.
  double const omega = g <= 0.0 ? 0.2 * thePi : 2.0 * thePi / period;
  OxManipulatorTorque const none = torqueOf(joints, 0.0);

  struct Expected {
    double t, theta, rate;
  };
  // Each row is theta0 cos(omega t) with the rate -theta0 omega sin(omega t). At a quarter period
  // the angle is 0 and the rate is at its negative peak. A pendulum follows the cosine only
  // approximately, but at 10 degrees the difference is well below the tolerances used.
  Expected const swings[] = {{period, theta0, 0.0},
                             {0.5 * period, -theta0, 0.0},
                             {0.25 * period, 0.0, -theta0 * omega},
                             {5.0, theta0 * std::cos(5.0 * omega), -theta0 * omega * std::sin(5.0 * omega)}};
  bool result = true;
  OxPositionState pos;
  OxVelocityState vel;
  for (Expected const& e : swings) {
    // Swing angle to joint value: 10 degrees from hanging is a joint value of -80 degrees. The
    // comparison below adds the quarter turn back.
    restingAt(stated, theta0 - 0.5 * thePi, pos, vel);
    // The call stands left of && so that it runs even when an earlier check has failed.
    result = swing(prototype, stated, arm, none, e.t, pos, vel) && result;
    result =
        near(pos.jointPositions()[0].value() + 0.5 * thePi, e.theta, 0.001, "swing angle", e.t) && result;
    result = near(vel.jointVelocities()[0].value(), e.rate, 0.01, "swing rate", e.t) && result;
  }

  // A free base falls with the joint at rest: uniform gravity turns nothing.
  OxIndividualManipulator falling = arm;
  // Only the copy loses its fixed base; arm is used again for the driven run below.
  falling.setIsFixedBase(false);
  restingAt(stated, 0.0, pos, vel);
  // Read before swing() overwrites pos. The fall is compared as a difference, so the starting
  // height does not matter: with g = 9.81 the base should be 4.905 m lower after 1 s and move at
  // -9.81 m/s.
  double const height = pos.coordSysXForm().translation().y;
  result = swing(prototype, stated, falling, none, 1.0, pos, vel) && result;
  result = near(pos.jointPositions()[0].value(), 0.0, 0.001, "falling joint", 1.0) && result;
  result = near(vel.jointVelocities()[0].value(), 0.0, 0.01, "falling joint rate", 1.0) && result;
  result = near(pos.coordSysXForm().translation().y - height, -0.5 * g, 0.001, "fall", 1.0) && result;
  result = near(vel.generalVelocity().linear().y, -g, 0.01, "fall rate", 1.0) && result;

  // Without gravity a constant torque turns the joint at tau / I.
  OxManipulatorSystem weightless = stated.system();
  // The environment, the system and the stated system are changed as copies, because stated is
  // const and still supplies the start state.
  OxSystemEnvironment environment = weightless.environment();
  environment.setUpGravityVector(OxVector(0.0, 0.0, 0.0));
  weightless.setEnvironment(environment);
  OxStatedSystem floating = stated;
  floating.setSystem(weightless);
  double const tau = 1.875;
  // 30/19 is 1/I for I = 19/30. The acceleration is 1.875 * 30 / 19 = 2.9605 rad/s^2, so from rest
  // the joint is at 1.4803 rad after 1 s and turns at 2.9605 rad/s.
  double const a = tau * 30.0 / 19.0;
  restingAt(stated, 0.0, pos, vel);
  result = swing(prototype, floating, arm, torqueOf(joints, tau), 1.0, pos, vel) && result;
  result = near(pos.jointPositions()[0].value(), 0.5 * a, 0.001, "driven joint", 1.0) && result;
  result = near(vel.jointVelocities()[0].value(), a, 0.01, "driven joint rate", 1.0) && result;
  return result;
}

bool OxPendulumDemo::checkSystemPeriod(OxStatedSystem const& stated,
                                       OxDynamicSimulatorSystem const& simulators) {
  if (!holdsPendulum(stated)) return false;
  OxStatedSystem swinging = stated;
  OxDynamicSimulatorSystem system(simulators);
  unsigned int const n = system.initialize(swinging);
  // Zero counts as a failure, so a system without simulators cannot pass the check.
  if (n == 0) return false;
  OxDynamicSimulatorSystem::Torques torques(n);
  for (unsigned int i = 0; i < n; ++i)
    torques[i] = torqueOf(swinging.system().manipulators()[i].jointDof(), 0.0);
  // The amplitude comes from the given state, not from theStartAngle. It is the true amplitude
  // only if the pendulum starts at rest, which the expected end rate of 0 relies on too.
  double const theta0 = stated.state().positionStates()[0].jointPositions()[0].value() + 0.5 * thePi;
  double const period = OxPendulumDemo::period(theta0, upGravity(stated));
  // Taken by value: simulateThrough() advances swinging, and a reference to its state could change
  // during the run.
  OxManipulatorSystemState const control = swinging.state();
  bool result = system.simulateThrough(swinging, torques, control, period);
  OxManipulatorSystemState const& end = swinging.state();
  result = near(end.positionStates()[0].jointPositions()[0].value() + 0.5 * thePi, theta0, 0.001,
                "period angle", period) &&
           result;
  result =
      near(end.velocityStates()[0].jointVelocities()[0].value(), 0.0, 0.01, "period rate", period) && result;
  return result;
}
