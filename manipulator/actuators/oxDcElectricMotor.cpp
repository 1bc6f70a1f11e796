/*
 * Models a motor whose armature current is its one state variable. The input voltage does not set
 * the torque directly: computeStateDerivatives turns it into a rate of change of the current, and
 * outputTorque reads the current back from the actuator state and scales it. Both take the joint's
 * index into the vectors of that state, and the motor object itself keeps no current. The
 * remaining code copies, compares, registers and reads the parameters, with a range check on the
 * maximum efficiency.
 */
#include "manipulator/actuators/oxDcElectricMotor.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxActuatorState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDcElectricMotor::OxDcElectricMotor(OxDcElectricMotor const& other)
    : OxBasePowerConverter(other),
      m_armatureInductance(other.m_armatureInductance),
      m_armatureResistance(other.m_armatureResistance),
      m_torqueConstant(other.m_torqueConstant),
      m_maxEfficiency(other.m_maxEfficiency),
      m_noLoadSpeed(other.m_noLoadSpeed),
      m_noLoadCurrent(other.m_noLoadCurrent),
      m_stallTorque(other.m_stallTorque) {}

OxDcElectricMotor& OxDcElectricMotor::operator=(OxDcElectricMotor const& other) {
  if (this != &other) {
    OxBasePowerConverter::operator=(other);
    m_armatureInductance = other.m_armatureInductance;
    m_armatureResistance = other.m_armatureResistance;
    m_torqueConstant = other.m_torqueConstant;
    m_maxEfficiency = other.m_maxEfficiency;
    m_noLoadSpeed = other.m_noLoadSpeed;
    m_noLoadCurrent = other.m_noLoadCurrent;
    m_stallTorque = other.m_stallTorque;
  }
  return *this;
}

OxToken const& OxDcElectricMotor::classToken() { return OxManip::OxDcElectricMotorToken; }

// The exact type match makes the cast valid; null and objects of derived classes give false.
bool OxDcElectricMotor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDcElectricMotor const*>(other);
}

bool OxDcElectricMotor::operator==(OxDcElectricMotor const& other) const {
  return OxBasePowerConverter::operator==(other) && m_armatureInductance == other.m_armatureInductance &&
         m_armatureResistance == other.m_armatureResistance && m_torqueConstant == other.m_torqueConstant &&
         m_maxEfficiency == other.m_maxEfficiency && m_noLoadSpeed == other.m_noLoadSpeed &&
         m_noLoadCurrent == other.m_noLoadCurrent && m_stallTorque == other.m_stallTorque;
}

bool OxDcElectricMotor::selfTest() const {
  bool const roundTrip =
      OxXml::roundTripSelfTest(testObject(), "OxDcElectricMotor.xml", OxManip::OxDcElectricMotorToken);
  // Link 0 of the sample manipulator, driven at a current of 0.5.
  OxIndividualManipulator const manipulator = OxIndividualManipulator::testObject();
  // The sample motor has zero inductance, which would only yield a zero rate, so the electrical
  // parameters are set before the calculations are tested.
  OxDcElectricMotor motor = testObject();
  motor.setManipulatorLink(manipulator.linkByIndex(0));
  motor.setArmatureInductance(0.5);
  motor.setArmatureResistance(5.0);
  motor.setTorqueConstant(1.0);
  OxActuatorState state;
  state.setPowerConverterStates(OxActuatorState::RealVectorVector(1, OxActuatorState::RealVector(1, 0.5)));
  auto agrees = [](double v, double e) { return std::fabs(v - e) <= 1e-6; };
  // The calls without a joint index go to the base class overloads that the header brings in with
  // its using declarations. Torque constant 1 times current 0.5 gives 0.5.
  bool result = agrees(motor.outputTorque(0.0, state), 0.5);
  // The derivative formula does not use the position, but its range check does: without an entry
  // here the call would end with a message and leave the rates empty.
  state.setMotorPositions(OxActuatorState::RealVector(1, 0.2));
  state.setMotorVelocities(OxActuatorState::RealVector(1, 0.1));
  RealVector rates;
  motor.computeStateDerivatives(1.5, state, rates);
  // (1.5 - 5 x 0.5 - 1 x 0.1) / 0.5
  result = result && rates.size() > 0 && agrees(rates[0].value(), -2.2);
  return result && roundTrip;
}

void OxDcElectricMotor::registerComponents() {
  // The base class registers its own components first; the motor's parameters are added to them.
  OxBasePowerConverter::registerComponents();
  registerComponent(OxManip::OxArmatureInductanceToken, &m_armatureInductance);
  registerComponent(OxManip::OxArmatureResistanceToken, &m_armatureResistance);
  registerComponent(OxManip::OxTorqueConstantToken, &m_torqueConstant);
  registerComponent(OxManip::OxMaxEfficiencyToken, &m_maxEfficiency);
  registerComponent(OxManip::OxNoLoadSpeedToken, &m_noLoadSpeed);
  registerComponent(OxManip::OxNoLoadCurrentToken, &m_noLoadCurrent);
  registerComponent(OxManip::OxStallTorqueToken, &m_stallTorque);
}

bool OxDcElectricMotor::read(OxXmlReader& reader) {
  // The value is saved before the base class reads, because the read can overwrite the registered
  // member directly, past the check in the setter.
  double const before = maxEfficiency();
  bool const result = OxBasePowerConverter::read(reader);
  double const read = maxEfficiency();
  // Written as a negated range test so that not-a-number, which fails both comparisons, is refused
  // too. A document value of 1.5 read into a new motor is put back to 1. Only the efficiency is
  // restored; other parameters already read keep their new values.
  if (!(read >= 0.0 && read <= 1.0)) {
    m_maxEfficiency.setValue(before);
    Ox::Print::instance().write(4, "OxDcElectricMotor::read(): maxEfficiency %g is outside [0, 1]; kept %g\n",
                                read, before);
    return false;
  }
  return result;
}

void OxDcElectricMotor::setMaxEfficiency(double value) {
  // Both ends of the range are accepted. A refused value leaves no message, unlike in read(), so a
  // caller who needs to know must compare maxEfficiency() afterwards.
  if (value >= 0.0 && value <= 1.0) m_maxEfficiency.setValue(value);
}

// The input is left unnamed because the torque depends on the present current alone; a voltage
// shows in it only after the current has been integrated.
double OxDcElectricMotor::outputTorque(unsigned int jointIndex, double /*input*/,
                                       OxActuatorState& state) const {
  if (jointIndex >= state.powerConverterStates().size()) {
    Ox::Print::instance().write(4, "OxDcElectricMotor::outputTorque - index out of range\n");
    return 0.0;
  }
  RealVector const& s = state.powerConverterStates()[jointIndex];
  // A joint with an empty state vector counts as carrying no current. Its zero still passes
  // through the limit below, whereas the out-of-range return above skips it.
  double torque = s.size() > 0 ? torqueConstant() * s[0].value() : 0.0;
  limitOutputTorque(torque);
  return torque;
}

void OxDcElectricMotor::computeStateDerivatives(unsigned int jointIndex, double input, OxActuatorState& state,
                                                RealVector& derivatives) const {
  double const inductance = armatureInductance();
  // Worked out ahead of the inductance test because both outcomes need it: the zero-rate branch
  // before it indexes the states, and the normal path before it reads current and speed.
  bool const inRange = jointIndex < state.powerConverterStates().size() &&
                       jointIndex < state.motorPositions().size() &&
                       jointIndex < state.motorVelocities().size();
  // The negated test also catches a not-a-number inductance, which then takes the second message,
  // as it is not equal to zero either.
  if (!(inductance > 0.0)) {
    // A current without inductance has no rate to integrate; a zero rate
    // keeps the integrator from carrying a stale or unset value.
    if (inductance == 0.0)
      Ox::Print::instance().write(4, "OxDcElectricMotor::computeStateDerivatives - divided by zeroo\n");
    else
      Ox::Print::instance().write(
          4, "OxDcElectricMotor::computeStateDerivatives - armature inductance %g is not positive\n",
          inductance);
    // The zero is written only when the joint has a state variable to integrate. Otherwise the
    // caller's vector stays as it was passed in.
    if (inRange && state.powerConverterStates()[jointIndex].size() > 0) {
      derivatives.resize(1);
      derivatives[0].setValue(0.0);
    }
    return;
  }
  if (!inRange) {
    Ox::Print::instance().write(4, "OxDcElectricMotor::computeStateDerivatives - index out of range\n");
    return;
  }
  RealVector const& s = state.powerConverterStates()[jointIndex];
  // Without a current there is nothing to differentiate, so the derivatives keep their former size
  // and contents, and no message is written.
  if (s.size() == 0) return;
  // One entry, in step with the single variable that numStateVariables() reports; the caller need
  // not size the vector.
  derivatives.resize(1);
  double const current = s[0].value();
  double const speed = state.motorVelocities()[jointIndex].value();
  // The voltage left after the resistive drop and the speed-dependent back voltage drives the
  // current. At input 12, resistance 2, current 3, torque constant 0.5, speed 4 and inductance 0.5
  // this is (12 - 6 - 2) / 0.5 = 8. With torque constant 1.5 the two drops add up to 12 and the
  // current holds steady. The division relies on the positive inductance established above.
  derivatives[0].setValue(((input - current * armatureResistance()) - torqueConstant() * speed) / inductance);
}
