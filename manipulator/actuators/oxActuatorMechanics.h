#ifndef OX_MANIPULATOR_ACTUATORS_OXACTUATORMECHANICS_H
#define OX_MANIPULATOR_ACTUATORS_OXACTUATORMECHANICS_H

#include "manipulator/actuators/oxJointActuatorStates.h"

/// The gear, friction, stopper and flexible-transmission model shared by the
/// mechanical actuator component and the old joint actuator. Torques are
/// joint side; motor-side values times the gear ratio N are joint side.
/// Every function checks the lists it reads at the joint index and, when one
/// is too short, prints "<owner>::<function>()->index out of range" and
/// gives 0 or does nothing. The lists it writes beyond those are grown first.
namespace OxActuatorMechanics {

struct Parameters {
  double inertia = 0.0;
  double frictionCoefficient = 0.0;
  double gearRatio = 1.0;
  double lowerLimit = -1e300;
  double upperLimit = 1e300;
  double stopperZone = 0.0;
  double stopperSpringCoefficient = 0.0;
  double stopperDampingCoefficient = 0.0;
  double staticCoulombFriction = 0.0;
  double kineticCoulombFrictionPercentage = 1.0;
  double staticCoulombSpringCoefficient = 0.0;
  double staticCoulombDamperCoefficient = 0.0;
  double limitingVelocityStickRegion = 1e300;
  bool isRigid = true;
  double jointFlexibilityStiffness = 0.0;
  double jointFlexibilityDamping = 0.0;
  double backlash = 0.0;
};

double viscousFrictionTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner);
double stopperTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner);
/// Coulomb friction for joint-side torque x; updates the stick mode and the
/// spring-damper centre. A zero gear ratio gives 0 with a message.
double dryFrictionTorque(Parameters const& p, double x, OxJointActuatorStates const& s, char const* owner);
/// Stores and returns the torque of the flexible transmission; 0 (stored)
/// with a message for a zero gear ratio.
double nonRigidOutputTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner);
/// Joint-side torque for motor torque u against joint-side load; stored as
/// output torque. `frictionSeesLinearTorque` makes the friction act on the
/// drive less load and linear torque, as the old actuator does.
double outputTorque(Parameters const& p, double u, double load, OxJointActuatorStates const& s,
                    char const* owner, bool frictionSeesLinearTorque);
/// Writes the motor acceleration for motor torque u.
void acceleration(Parameters const& p, double u, OxJointActuatorStates const& s, char const* owner);
void initializeActuatorStates(Parameters const& p, OxJointActuatorStates const& s, char const* owner);

}  // namespace OxActuatorMechanics

#endif
