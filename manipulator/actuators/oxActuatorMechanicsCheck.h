#ifndef OX_MANIPULATOR_ACTUATORS_OXACTUATORMECHANICSCHECK_H
#define OX_MANIPULATOR_ACTUATORS_OXACTUATORMECHANICSCHECK_H

#include <cmath>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuatorStates.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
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

/// The worked situation both classes on the shared mechanics must meet:
/// inertia 1, friction 0.1, gear ratio 10, limits -pi and pi, rigid, joint 0
/// at 0.5 moving at 0.1; drive 3 against `load`, the load that gives the same
/// torques for the class (the component sees joint-side load, the old
/// actuator its own).
template <class Actuator>
bool workedExamplesHold(double load) {
  OxPositionState position;
  OxVelocityState velocity;
  OxAccelerationState acceleration;
  OxActuatorState actuator;
  position.jointPositions().pushBack(OxXmlBasicType<double>(0.5));
  velocity.jointVelocities().pushBack(OxXmlBasicType<double>(0.1));
  acceleration.jointAccelerations().pushBack(OxXmlBasicType<double>(0.0));
  OxJointActuatorStates const s{0, position, velocity, acceleration, actuator};
  auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * (1.0 + std::fabs(b)); };
  Actuator a;
  a.setInertia(1.0);
  a.setFrictionCoefficient(0.1);
  a.setGearRatio(10.0);
  a.setLowerLimit(-3.14159265358979323846);
  a.setUpperLimit(3.14159265358979323846);
  a.initializeActuatorStates(s);
  bool ok = near(a.outputTorque(3.0, load, s), 29.0);
  a.setStaticCoulombFriction(0.5);
  a.setKineticCoulombFrictionPercentage(0.7);
  a.setLimitingVelocityStickRegion(0.01);
  a.setStaticCoulombSpringCoefficient(10.0);
  a.setStaticCoulombDamperCoefficient(5.0);
  ok = ok && near(a.outputTorque(3.0, load, s), 25.5);
  velocity.jointVelocities()[0].setValue(0.0);
  a.initializeActuatorStates(s);
  ok = ok && near(a.outputTorque(3.0, load, s), 25.0);
  a.setIsRigid(false);
  a.setJointFlexibilityStiffness(5000.0);
  a.setJointFlexibilityDamping(140.0);
  a.setBacklash(0.1);
  velocity.jointVelocities()[0].setValue(0.1);
  a.initializeActuatorStates(s);
  ok = ok && near(a.outputTorque(3.0, load, s), 0.0);
  a.setIsRigid(true);
  acceleration.jointAccelerations()[0].setValue(0.7);
  a.acceleration(3.0, s);
  return ok && near(actuator.motorAccelerations()[0].value(), 7.0);
}

/// The self-test both classes share: the sample writes and reads back equal,
/// and copies and assignments compare equal, then the worked situation.
template <class Actuator>
bool selfTestHolds(double load) {
  std::string buffer;
  Actuator const sample = Actuator::testObject();
  Actuator back;
  Actuator assigned;
  assigned = sample;
  Actuator const copy(sample);
  return sample.writeToBuffer(buffer, Actuator::classToken()) && back.readFromBuffer(buffer) &&
         back == sample && assigned == sample && copy == sample && workedExamplesHold<Actuator>(load);
}

}  // namespace OxActuatorMechanics

#endif
