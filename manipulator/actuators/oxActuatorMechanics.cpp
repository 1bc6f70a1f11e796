/*
 * Computes torques and motor accelerations for one joint at a time, from a parameter set and a
 * view of the manipulator's state. initializeActuatorStates comes first: it sizes the motor lists
 * and sets the motor to match the joint through the gear. When rigid, outputTorque subtracts
 * stopper, viscous and dry friction from the drive; when flexible, it takes the torque from the
 * transmission's twist, and acceleration applies those forces to the motor instead. Dry friction
 * keeps a stick mode and a spring centre in the actuator state, so its result depends on earlier
 * calls.
 */
#include "manipulator/actuators/oxActuatorMechanics.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace OxActuatorMechanics {

namespace {

using RealVector = OxActuatorState::RealVector;
using FlagVector = OxActuatorState::FlagVector;

// The lists are read through qualified calls: neither the states nor their
// lists have subclasses, and every joint at every step comes through here,
// where a virtual call and an out-of-line size cost more than the arithmetic.
RealVector const& jointPositions(OxJointActuatorStates const& s) {
  return s.position.OxPositionState::jointPositions();
}
RealVector const& jointVelocities(OxJointActuatorStates const& s) {
  return s.velocity.OxVelocityState::jointVelocities();
}
RealVector& motorPositions(OxActuatorState& a) { return a.OxActuatorState::motorPositions(); }
RealVector& motorVelocities(OxActuatorState& a) { return a.OxActuatorState::motorVelocities(); }
RealVector& springDamperCenters(OxActuatorState& a) { return a.OxActuatorState::springDamperCenters(); }
RealVector& outputTorques(OxActuatorState& a) { return a.OxActuatorState::outputTorques(); }
FlagVector& staticFrictionModes(OxActuatorState& a) { return a.OxActuatorState::staticFrictionModes(); }

// The index is unsigned, so the upper bound is the only one to test; an empty list fails for every
// index.
bool inRange(unsigned int i, RealVector const& list) { return i < list.RealVector::size(); }
bool inRange(unsigned int i, FlagVector const& list) { return i < list.FlagVector::size(); }

// Cold: the messages are rare, and the computations keep them off their
// fast paths.
__attribute__((cold)) void outOfRange(char const* owner, char const* function) {
  Ox::Print::instance().write(4, "%s::%s()->index out of range\n", owner, function);
}

__attribute__((cold)) void zeroGearRatio(char const* owner, char const* function) {
  Ox::Print::instance().write(4, "%s::%s(): gear ratio 0, torque taken as 0\n", owner, function);
}

// Only ever lengthens the list: index 2 on an empty list gives size 3, while a list already long
// enough is left alone.
void growToHold(RealVector& list, unsigned int i) {
  if (list.RealVector::size() <= i) list.RealVector::resize(i + 1);
}

// The checked computations, shared by the exported functions and
// outputTorque. Inline, so that outputTorque, run for every joint at every
// step, holds them without the cost of three calls.

__attribute__((always_inline)) inline double checkedViscousFrictionTorque(Parameters const& p,
                                                                          OxJointActuatorStates const& s,
                                                                          char const* owner) {
  RealVector const& omega = motorVelocities(s.actuator);
  if (!inRange(s.index, omega)) {
    outOfRange(owner, "viscousFrictionTorque");
    return 0.0;
  }
  // The coefficient acts on motor speed and the ratio carries the result to the joint side: speed
  // 2, coefficient 0.1 and ratio 10 give 2.
  return omega[s.index].value() * p.frictionCoefficient * p.gearRatio;
}

__attribute__((always_inline)) inline double checkedStopperTorque(Parameters const& p,
                                                                  OxJointActuatorStates const& s,
                                                                  char const* owner) {
  RealVector const& positions = jointPositions(s);
  RealVector const& velocities = jointVelocities(s);
  if (!inRange(s.index, positions) || !inRange(s.index, velocities)) {
    outOfRange(owner, "stopperTorque");
    return 0.0;
  }
  double const q = positions[s.index].value();
  double const qd = velocities[s.index].value();
  // The stopper starts to act one zone inside each limit. With upper limit 3, zone 0.5 and spring
  // 100, a joint at rest at 2.75 is 0.25 past the edge and gets 25. Callers subtract the result,
  // so a positive value pushes the joint back down.
  double const lowerEdge = p.lowerLimit + p.stopperZone;
  double const upperEdge = p.upperLimit - p.stopperZone;
  double torque = 0.0;
  if (q < lowerEdge) torque = p.stopperDampingCoefficient * qd - p.stopperSpringCoefficient * (lowerEdge - q);
  // Not an else: where the two zones overlap, both contributions are summed.
  if (q > upperEdge)
    torque = torque + p.stopperSpringCoefficient * (q - upperEdge) + p.stopperDampingCoefficient * qd;
  return torque;
}

__attribute__((always_inline)) inline double checkedDryFrictionTorque(Parameters const& p, double x,
                                                                      OxJointActuatorStates const& s,
                                                                      char const* owner) {
  // The view is const but its actuator state is not, so the stick mode and centre are updated
  // through it.
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  RealVector const& thetas = motorPositions(a);
  RealVector const& omegas = motorVelocities(a);
  FlagVector& modes = staticFrictionModes(a);
  if (!inRange(i, thetas) || !inRange(i, omegas) || !inRange(i, modes)) {
    outOfRange(owner, "dryFrictionTorque");
    return 0.0;
  }
  double const theta = thetas[i].value();
  double const omega = omegas[i].value();
  double const breakaway = p.staticCoulombFriction;
  double friction = 0.0;
  if (p.limitingVelocityStickRegion > std::fabs(omega)) {
    RealVector& centers = springDamperCenters(a);
    growToHold(centers, i);
    // The centre is taken only on entering stick. Later calls keep it, so the spring term measures
    // how far the motor has crept since then.
    if (!modes[i].value()) {
      modes[i].setValue(true);
      centers[i].setValue(theta);
    }
    // Tested before the division below; by now the stick mode and centre have already been
    // updated.
    if (p.gearRatio == 0.0) {
      zeroGearRatio(owner, "dryFrictionTorque");
      return 0.0;
    }
    double const m = x / p.gearRatio;
    // m alone picks the branch. With ratio 10 and breakaway 0.5, x = 20 gives m = 2, held to 0.5,
    // so 5 is returned. x = 3 gives m = 0.3, and with the motor at rest on its centre the 3
    // returned cancels x exactly.
    if (m < -breakaway)
      friction = -breakaway;
    else if (m > breakaway)
      friction = breakaway;
    else
      friction = m + p.staticCoulombSpringCoefficient * (theta - centers[i].value()) +
                 p.staticCoulombDamperCoefficient * omega;
  } else {
    // Sliding friction has a fixed size and takes the sign of the motor speed: breakaway 0.5 at
    // fraction 0.7 gives 0.35, or 3.5 after a ratio of 10.
    double const sliding = p.kineticCoulombFrictionPercentage * breakaway;
    friction = omega < 0.0 ? -sliding : sliding;
    // Leaving stick here makes the next entry take a fresh centre.
    modes[i].setValue(false);
  }
  return friction * p.gearRatio;
}

}  // namespace

double viscousFrictionTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  return checkedViscousFrictionTorque(p, s, owner);
}

double stopperTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  return checkedStopperTorque(p, s, owner);
}

double dryFrictionTorque(Parameters const& p, double x, OxJointActuatorStates const& s, char const* owner) {
  return checkedDryFrictionTorque(p, x, s, owner);
}

double nonRigidOutputTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  RealVector const& positions = jointPositions(s);
  RealVector const& velocities = jointVelocities(s);
  RealVector const& thetas = motorPositions(a);
  RealVector const& omegas = motorVelocities(a);
  // Checked before the torque list is touched, so a failure here leaves the stored torque as it
  // was.
  if (!inRange(i, positions) || !inRange(i, thetas) || !inRange(i, velocities) || !inRange(i, omegas)) {
    outOfRange(owner, "nonRigidOutputTorque");
    return 0.0;
  }
  RealVector& torques = outputTorques(a);
  growToHold(torques, i);
  double const n = p.gearRatio;
  if (n == 0.0) {
    zeroGearRatio(owner, "nonRigidOutputTorque");
    // Overwrites the torque of an earlier call, so that the stored value matches the returned one.
    torques[i].setValue(0.0);
    return 0.0;
  }
  double const q = positions[i].value();
  double const qd = velocities[i].value();
  double const theta = thetas[i].value();
  double const omega = omegas[i].value();
  double const qN = q * n;
  double torque = 0.0;
  // Inside the backlash gap the motor turns without touching the joint, so the torque is 0. With q
  // = 0.5, ratio 10 and backlash 0.1 the gap runs from 4.9 to 5. Motor position 4.95 gives 0; 4.8
  // is shifted to 4.9, a twist of 0.49 - 0.5 = -0.01, so the spring term rises from zero at either
  // edge without a jump. With backlash 0 the gap is empty.
  if (!(qN - p.backlash < theta && theta < qN)) {
    double const engaged = theta <= qN - p.backlash ? theta + p.backlash : theta;
    torque = p.jointFlexibilityStiffness * (engaged / n - q) + p.jointFlexibilityDamping * (omega / n - qd);
  }
  torques[i].setValue(torque);
  return torque;
}

double outputTorque(Parameters const& p, double u, double load, OxJointActuatorStates const& s,
                    char const* owner, bool frictionSeesLinearTorque) {
  // The joint must exist before the torque list grows to hold it.
  if (!inRange(s.index, jointPositions(s))) {
    outOfRange(owner, "outputTorque");
    return 0.0;
  }
  RealVector& torques = outputTorques(s.actuator);
  growToHold(torques, s.index);
  // A flexible joint feels only the transmission, so u and load are not used here; u enters
  // through acceleration.
  if (!p.isRigid) return nonRigidOutputTorque(p, s, owner);
  double const drive = u * p.gearRatio;
  // Neither term writes state. One whose lists are too short counts as 0, and the sum goes on
  // without it.
  double const linear = checkedStopperTorque(p, s, owner) + checkedViscousFrictionTorque(p, s, owner);
  // Load only influences how much friction develops; it is not subtracted from the result. This
  // call also updates the stick state, so it is made once per evaluation.
  double const friction =
      checkedDryFrictionTorque(p, frictionSeesLinearTorque ? drive - load - linear : drive - load, s, owner);
  double const result = drive - linear - friction;
  torques[s.index].setValue(result);
  return result;
}

void acceleration(Parameters const& p, double u, OxJointActuatorStates const& s, char const* owner) {
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  // A flexible joint's motor moves on its own, so its acceleration comes from the torques on it. A
  // rigid joint, or a motor with inertia 0 that could not be divided by, follows the joint through
  // the gear further down.
  if (!p.isRigid && p.inertia != 0.0) {
    growToHold(a.motorAccelerations(), i);
    if (p.gearRatio == 0.0) {
      zeroGearRatio(owner, "acceleration");
      a.motorAccelerations()[i].setValue(0.0);
      return;
    }
    // nonRigidOutputTorque also stores its result as the joint's output torque.
    double const x = u * p.gearRatio - (stopperTorque(p, s, owner) + viscousFrictionTorque(p, s, owner)) -
                     nonRigidOutputTorque(p, s, owner);
    double const friction = dryFrictionTorque(p, x, s, owner);
    // Dividing by the ratio returns the net torque to the motor side before inertia applies: x =
    // 20, friction 5, ratio 10 and inertia 1 give 1.5.
    a.motorAccelerations()[i].setValue((x - friction) / p.gearRatio / p.inertia);
    return;
  }
  if (!inRange(i, a.motorAccelerations()) || !inRange(i, s.acceleration.jointAccelerations())) {
    outOfRange(owner, "acceleration");
    return;
  }
  a.motorAccelerations()[i].setValue(s.acceleration.jointAccelerations()[i].value() * p.gearRatio);
}

void initializeActuatorStates(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  unsigned int const i = s.index;
  unsigned int const n = s.position.jointPositions().size();
  if (i >= n || !inRange(i, s.velocity.jointVelocities()) ||
      !inRange(i, s.acceleration.jointAccelerations())) {
    outOfRange(owner, "initializeActuatorStates");
    return;
  }
  OxActuatorState& a = s.actuator;
  // The writes below are unchecked and rely on this size. It comes after the range checks, so a
  // bad index changes nothing.
  a.resize(n);
  double const theta = s.position.jointPositions()[i].value() * p.gearRatio;
  double const omega = s.velocity.jointVelocities()[i].value() * p.gearRatio;
  a.motorPositions()[i].setValue(theta);
  a.motorVelocities()[i].setValue(omega);
  a.motorAccelerations()[i].setValue(s.acceleration.jointAccelerations()[i].value() * p.gearRatio);
  // With the centre on the motor position and the stick mode off, the friction spring starts
  // unstretched. Only this joint's entries are set, so each joint needs its own call.
  a.springDamperCenters()[i].setValue(theta);
  a.staticFrictionModes()[i].setValue(false);
  a.reverseMotionPositions()[i].setValue(theta);
  a.lastVelocities()[i].setValue(omega);
  a.nonRigidActuatorFlags()[i].setValue(!p.isRigid);
}

}  // namespace OxActuatorMechanics
