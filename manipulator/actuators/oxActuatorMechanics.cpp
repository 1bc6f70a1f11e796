#include "manipulator/actuators/oxActuatorMechanics.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace OxActuatorMechanics {

namespace {

bool inRange(unsigned int i, unsigned int size) { return i < size; }

void outOfRange(char const* owner, char const* function) {
  Ox::Print::instance().write(4, "%s::%s()->index out of range\n", owner, function);
}

void zeroGearRatio(char const* owner, char const* function) {
  Ox::Print::instance().write(4, "%s::%s(): gear ratio 0, torque taken as 0\n", owner, function);
}

template <class Vector>
void growToHold(Vector& list, unsigned int i) {
  if (list.size() <= i) list.resize(i + 1);
}

}  // namespace

double viscousFrictionTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  if (!inRange(s.index, s.actuator.motorVelocities().size())) {
    outOfRange(owner, "viscousFrictionTorque");
    return 0.0;
  }
  return s.actuator.motorVelocities()[s.index].value() * p.frictionCoefficient * p.gearRatio;
}

double stopperTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  if (!inRange(s.index, s.position.jointPositions().size()) ||
      !inRange(s.index, s.velocity.jointVelocities().size())) {
    outOfRange(owner, "stopperTorque");
    return 0.0;
  }
  double const q = s.position.jointPositions()[s.index].value();
  double const qd = s.velocity.jointVelocities()[s.index].value();
  double const lowerEdge = p.lowerLimit + p.stopperZone;
  double const upperEdge = p.upperLimit - p.stopperZone;
  double torque = 0.0;
  if (q < lowerEdge) torque = p.stopperDampingCoefficient * qd - p.stopperSpringCoefficient * (lowerEdge - q);
  if (q > upperEdge)
    torque = torque + p.stopperSpringCoefficient * (q - upperEdge) + p.stopperDampingCoefficient * qd;
  return torque;
}

double dryFrictionTorque(Parameters const& p, double x, OxJointActuatorStates const& s, char const* owner) {
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  if (!inRange(i, a.motorPositions().size()) || !inRange(i, a.motorVelocities().size()) ||
      !inRange(i, a.staticFrictionModes().size())) {
    outOfRange(owner, "dryFrictionTorque");
    return 0.0;
  }
  double const theta = a.motorPositions()[i].value();
  double const omega = a.motorVelocities()[i].value();
  double const breakaway = p.staticCoulombFriction;
  double friction = 0.0;
  if (p.limitingVelocityStickRegion > std::fabs(omega)) {
    growToHold(a.springDamperCenters(), i);
    if (!a.staticFrictionModes()[i].value()) {
      a.staticFrictionModes()[i].setValue(true);
      a.springDamperCenters()[i].setValue(theta);
    }
    if (p.gearRatio == 0.0) {
      zeroGearRatio(owner, "dryFrictionTorque");
      return 0.0;
    }
    double const m = x / p.gearRatio;
    if (m < -breakaway)
      friction = -breakaway;
    else if (m > breakaway)
      friction = breakaway;
    else
      friction = m + p.staticCoulombSpringCoefficient * (theta - a.springDamperCenters()[i].value()) +
                 p.staticCoulombDamperCoefficient * omega;
  } else {
    double const sliding = p.kineticCoulombFrictionPercentage * breakaway;
    friction = omega < 0.0 ? -sliding : sliding;
    a.staticFrictionModes()[i].setValue(false);
  }
  return friction * p.gearRatio;
}

double nonRigidOutputTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  if (!inRange(i, s.position.jointPositions().size()) || !inRange(i, a.motorPositions().size()) ||
      !inRange(i, s.velocity.jointVelocities().size()) || !inRange(i, a.motorVelocities().size())) {
    outOfRange(owner, "nonRigidOutputTorque");
    return 0.0;
  }
  growToHold(a.outputTorques(), i);
  double const n = p.gearRatio;
  if (n == 0.0) {
    zeroGearRatio(owner, "nonRigidOutputTorque");
    a.outputTorques()[i].setValue(0.0);
    return 0.0;
  }
  double const q = s.position.jointPositions()[i].value();
  double const qd = s.velocity.jointVelocities()[i].value();
  double const theta = a.motorPositions()[i].value();
  double const omega = a.motorVelocities()[i].value();
  double const qN = q * n;
  double torque = 0.0;
  if (!(qN - p.backlash < theta && theta < qN)) {
    double const engaged = theta <= qN - p.backlash ? theta + p.backlash : theta;
    torque = p.jointFlexibilityStiffness * (engaged / n - q) + p.jointFlexibilityDamping * (omega / n - qd);
  }
  a.outputTorques()[i].setValue(torque);
  return torque;
}

double outputTorque(Parameters const& p, double u, double load, OxJointActuatorStates const& s,
                    char const* owner, bool frictionSeesLinearTorque) {
  // The joint must exist before the torque list grows to hold it.
  if (!inRange(s.index, s.position.jointPositions().size())) {
    outOfRange(owner, "outputTorque");
    return 0.0;
  }
  growToHold(s.actuator.outputTorques(), s.index);
  if (!p.isRigid) return nonRigidOutputTorque(p, s, owner);
  double const drive = u * p.gearRatio;
  double const linear = stopperTorque(p, s, owner) + viscousFrictionTorque(p, s, owner);
  double const friction =
      dryFrictionTorque(p, frictionSeesLinearTorque ? drive - load - linear : drive - load, s, owner);
  double const result = drive - linear - friction;
  s.actuator.outputTorques()[s.index].setValue(result);
  return result;
}

void acceleration(Parameters const& p, double u, OxJointActuatorStates const& s, char const* owner) {
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  if (!p.isRigid && p.inertia != 0.0) {
    growToHold(a.motorAccelerations(), i);
    if (p.gearRatio == 0.0) {
      zeroGearRatio(owner, "acceleration");
      a.motorAccelerations()[i].setValue(0.0);
      return;
    }
    double const x = u * p.gearRatio - (stopperTorque(p, s, owner) + viscousFrictionTorque(p, s, owner)) -
                     nonRigidOutputTorque(p, s, owner);
    double const friction = dryFrictionTorque(p, x, s, owner);
    a.motorAccelerations()[i].setValue((x - friction) / p.gearRatio / p.inertia);
    return;
  }
  if (!inRange(i, a.motorAccelerations().size()) || !inRange(i, s.acceleration.jointAccelerations().size())) {
    outOfRange(owner, "acceleration");
    return;
  }
  a.motorAccelerations()[i].setValue(s.acceleration.jointAccelerations()[i].value() * p.gearRatio);
}

void initializeActuatorStates(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  unsigned int const i = s.index;
  unsigned int const n = s.position.jointPositions().size();
  if (!inRange(i, n) || !inRange(i, s.velocity.jointVelocities().size()) ||
      !inRange(i, s.acceleration.jointAccelerations().size())) {
    outOfRange(owner, "initializeActuatorStates");
    return;
  }
  OxActuatorState& a = s.actuator;
  a.resize(n);
  double const theta = s.position.jointPositions()[i].value() * p.gearRatio;
  double const omega = s.velocity.jointVelocities()[i].value() * p.gearRatio;
  a.motorPositions()[i].setValue(theta);
  a.motorVelocities()[i].setValue(omega);
  a.motorAccelerations()[i].setValue(s.acceleration.jointAccelerations()[i].value() * p.gearRatio);
  a.springDamperCenters()[i].setValue(theta);
  a.staticFrictionModes()[i].setValue(false);
  a.reverseMotionPositions()[i].setValue(theta);
  a.lastVelocities()[i].setValue(omega);
  a.nonRigidActuatorFlags()[i].setValue(!p.isRigid);
}

}  // namespace OxActuatorMechanics
