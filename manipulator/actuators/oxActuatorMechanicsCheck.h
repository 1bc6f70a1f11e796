#ifndef OX_MANIPULATOR_ACTUATORS_OXACTUATORMECHANICSCHECK_H
#define OX_MANIPULATOR_ACTUATORS_OXACTUATORMECHANICSCHECK_H

#include <cmath>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuatorStates.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlBasicType.h"

namespace OxActuatorMechanics {

/// After a read: a value outside what the class accepts is put back to what
/// it held before, with "<owner>::read(): <name> <v> refused (accepts
/// <accepts>); kept <before>". False when it was refused.
inline bool keepUnlessAccepted(char const* owner, char const* name, OxXmlBasicType<double>& value,
                               OxXmlBasicType<double> const& before, bool accepted, char const* accepts) {
  if (accepted) return true;
  Ox::Print::instance().write(4, "%s::read(): %s %g refused (accepts %s); kept %g\n", owner, name,
                              value.value(), accepts, before.value());
  value = before;
  return false;
}

/// The read rules of the friction and flexibility values both classes carry:
/// each refused value is put back as keepUnlessAccepted does. False when any
/// was refused.
template <class Actuator>
bool keepSharedValuesUnlessAccepted(char const* owner, Actuator& now, Actuator const& before) {
  enum class Accepts { nonNegative, positive, fraction };
  struct Rule {
    char const* name;
    double (Actuator::*get)() const;
    void (Actuator::*set)(double);
    Accepts accepts;
  };
  static Rule const rules[] = {
      {"staticCoulombFriction", &Actuator::staticCoulombFriction, &Actuator::setStaticCoulombFriction,
       Accepts::nonNegative},
      {"kineticCoulombFrictionPercentage", &Actuator::kineticCoulombFrictionPercentage,
       &Actuator::setKineticCoulombFrictionPercentage, Accepts::fraction},
      {"staticCoulombSpringCoefficient", &Actuator::staticCoulombSpringCoefficient,
       &Actuator::setStaticCoulombSpringCoefficient, Accepts::nonNegative},
      {"staticCoulombDamperCoefficient", &Actuator::staticCoulombDamperCoefficient,
       &Actuator::setStaticCoulombDamperCoefficient, Accepts::nonNegative},
      {"limitingVelocityStickRegion", &Actuator::limitingVelocityStickRegion,
       &Actuator::setLimitingVelocityStickRegion, Accepts::positive},
      {"jointFlexibilityStiffness", &Actuator::jointFlexibilityStiffness,
       &Actuator::setJointFlexibilityStiffness, Accepts::nonNegative},
      {"jointFlexibilityDamping", &Actuator::jointFlexibilityDamping, &Actuator::setJointFlexibilityDamping,
       Accepts::nonNegative},
      {"backlash", &Actuator::backlash, &Actuator::setBacklash, Accepts::nonNegative},
  };
  bool result = true;
  for (Rule const& rule : rules) {
    double const v = (now.*rule.get)();
    // Written so that NaN is refused by every rule.
    bool const accepted = rule.accepts == Accepts::positive   ? v > 0.0
                          : rule.accepts == Accepts::fraction ? v >= 0.0 && v <= 1.0
                                                              : v >= 0.0;
    if (accepted) continue;
    char const* const text = rule.accepts == Accepts::positive   ? "values above 0"
                             : rule.accepts == Accepts::fraction ? "values from 0 to 1"
                                                                 : "values of 0 or more";
    Ox::Print::instance().write(4, "%s::read(): %s %g refused (accepts %s); kept %g\n", owner, rule.name, v,
                                text, (before.*rule.get)());
    (now.*rule.set)((before.*rule.get)());
    result = false;
  }
  return result;
}

/// The driven checks both classes on the shared mechanics must meet, on link 0
/// of the sample manipulator: inertia 1, friction 0.1, gear ratio 10, limits
/// -pi and pi, rigid; drive 3 against `load`, the load that gives the same
/// torques for the class (the component sees joint-side load, the old actuator
/// its own). Joint 0 stands at 0.5 moving at 0.1, so that the motor turns at 1
/// and the viscous friction (1) and the sliding friction show in the torques
/// 29 and 25.5; every other joint is at rest.
template <class Actuator>
bool drivenChecksHold(Actuator a, double load) {
  OxIndividualManipulator const manipulator = OxIndividualManipulator::testObject();
  a.setManipulatorLink(manipulator.linkByIndex(0));
  double const pi = 3.141592653589793;
  a.setInertia(1.0);
  a.setFrictionCoefficient(0.1);
  a.setGearRatio(10.0);
  a.setUpperLimit(pi);
  a.setLowerLimit(-pi);
  a.setStaticCoulombFriction(0.0);
  a.setIsRigid(true);

  unsigned int const n = manipulator.jointDof();
  OxPositionState position;
  position.setJointPositions(OxPositionState::JointVector(n, OxXmlBasicType<double>(0.0)));
  position.jointPositions()[0] = 0.5;
  OxVelocityState velocity;
  velocity.setJointVelocities(OxVelocityState::JointVector(n, OxXmlBasicType<double>(0.0)));
  velocity.jointVelocities()[0] = 0.1;
  OxAccelerationState acceleration;
  acceleration.jointAccelerations() = OxAccelerationState::JointVector(n, OxXmlBasicType<double>(0.0));
  OxManipulatorActiveState state;
  state.setPositionState(position);
  state.setVelocityState(velocity);
  state.setAccelerationState(acceleration);
  a.initializeActuatorStates(state);
  auto agrees = [](double v, double e) { return std::fabs(v - e) <= 1e-6; };
  bool result = agrees(a.outputTorque(3.0, load, state), 29.0);

  a.setStaticCoulombFriction(0.5);
  a.setKineticCoulombFrictionPercentage(0.7);
  a.setLimitingVelocityStickRegion(0.01);
  a.setStaticCoulombSpringCoefficient(10.0);
  a.setStaticCoulombDamperCoefficient(5.0);
  result = agrees(a.outputTorque(3.0, load, state), 25.5) && result;

  velocity.jointVelocities()[0] = 0.0;
  state.setVelocityState(velocity);
  a.initializeActuatorStates(state);
  result = agrees(a.outputTorque(3.0, load, state), 25.0) && result;

  a.setIsRigid(false);
  a.setJointFlexibilityStiffness(4900.0);
  a.setJointFlexibilityDamping(140.0);
  a.setBacklash(0.1);
  result = agrees(a.outputTorque(3.0, load, state), 0.0) && result;

  acceleration.jointAccelerations()[0] = 0.7;
  state.setAccelerationState(acceleration);
  a.setIsRigid(true);
  a.acceleration(3.0, state);
  OxActuatorState const& actuator = state.actuatorState();
  return result && actuator.motorAccelerations().size() > 0 &&
         agrees(actuator.motorAccelerations()[0].value(), 7.0);
}

/// The self test both classes share: the round trip of the sample under
/// `root`, then the driven checks on that sample, whatever the round trip gave.
template <class Actuator>
bool selfTestHolds(char const* fileName, OxToken const& root, double load) {
  bool const roundTrip = OxXml::roundTripSelfTest(Actuator::testObject(), fileName, root);
  return drivenChecksHold<Actuator>(Actuator::testObject(), load) && roundTrip;
}

}  // namespace OxActuatorMechanics

#endif
