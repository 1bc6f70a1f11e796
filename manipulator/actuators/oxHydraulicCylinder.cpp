/*
 * Models a cylinder with two fluid chambers whose pressures are the state of each joint: element 0
 * belongs to chamber 1, element 1 to chamber 2. The force follows from these pressures and the
 * piston areas, while the pressure rates follow from the valve opening, the piston's position and
 * its velocity. The object holds only the parameters; pressures and motion come in with the
 * actuator state, and the calculations leave the parameters unchanged. The self test checks both
 * calculations against worked numbers.
 */
#include "manipulator/actuators/oxHydraulicCylinder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxActuatorState.h"
#include "xml/oxSelfTestRoundTrip.h"

// A parameter missing from this list would silently take its default in a copy. A new one also
// belongs in the assignment, the comparison and the registration.
OxHydraulicCylinder::OxHydraulicCylinder(OxHydraulicCylinder const& other)
    : OxBasePowerConverter(other),
      m_fluidBulkModulus(other.m_fluidBulkModulus),
      m_fluidDensity(other.m_fluidDensity),
      m_supplyPressure(other.m_supplyPressure),
      m_drainPressure(other.m_drainPressure),
      m_dischargeCoefficient(other.m_dischargeCoefficient),
      m_flowAreaGradient(other.m_flowAreaGradient),
      m_maxValveOpening(other.m_maxValveOpening),
      m_effectiveArea1(other.m_effectiveArea1),
      m_effectiveArea2(other.m_effectiveArea2),
      m_fluidVolume1(other.m_fluidVolume1),
      m_fluidVolume2(other.m_fluidVolume2),
      m_maxFluidLength(other.m_maxFluidLength) {}

OxHydraulicCylinder& OxHydraulicCylinder::operator=(OxHydraulicCylinder const& other) {
  if (this != &other) {
    OxBasePowerConverter::operator=(other);
    m_fluidBulkModulus = other.m_fluidBulkModulus;
    m_fluidDensity = other.m_fluidDensity;
    m_supplyPressure = other.m_supplyPressure;
    m_drainPressure = other.m_drainPressure;
    m_dischargeCoefficient = other.m_dischargeCoefficient;
    m_flowAreaGradient = other.m_flowAreaGradient;
    m_maxValveOpening = other.m_maxValveOpening;
    m_effectiveArea1 = other.m_effectiveArea1;
    m_effectiveArea2 = other.m_effectiveArea2;
    m_fluidVolume1 = other.m_fluidVolume1;
    m_fluidVolume2 = other.m_fluidVolume2;
    m_maxFluidLength = other.m_maxFluidLength;
  }
  return *this;
}

OxToken const& OxHydraulicCylinder::classToken() { return OxManip::OxHydraulicCylinderToken; }

bool OxHydraulicCylinder::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxHydraulicCylinder const*>(other);
}

bool OxHydraulicCylinder::operator==(OxHydraulicCylinder const& other) const {
  return OxBasePowerConverter::operator==(other) && m_fluidBulkModulus == other.m_fluidBulkModulus &&
         m_fluidDensity == other.m_fluidDensity && m_supplyPressure == other.m_supplyPressure &&
         m_drainPressure == other.m_drainPressure && m_dischargeCoefficient == other.m_dischargeCoefficient &&
         m_flowAreaGradient == other.m_flowAreaGradient && m_maxValveOpening == other.m_maxValveOpening &&
         m_effectiveArea1 == other.m_effectiveArea1 && m_effectiveArea2 == other.m_effectiveArea2 &&
         m_fluidVolume1 == other.m_fluidVolume1 && m_fluidVolume2 == other.m_fluidVolume2 &&
         m_maxFluidLength == other.m_maxFluidLength;
}

bool OxHydraulicCylinder::selfTest() const {
  bool const roundTrip =
      OxXml::roundTripSelfTest(testObject(), "OxHydraulicCylinder.xml", OxManip::OxHydraulicCylinderToken);
  // Link 0 of the sample manipulator with chamber pressures 5e6 and 2e6.
  OxIndividualManipulator const manipulator = OxIndividualManipulator::testObject();
  OxHydraulicCylinder cylinder = testObject();
  // manipulator is declared before the cylinder, so it is destroyed after it and the link's owner
  // outlives its user.
  cylinder.setManipulatorLink(manipulator.linkByIndex(0));
  cylinder.setFluidBulkModulus(1.2e9);
  cylinder.setFluidDensity(855.0);
  cylinder.setSupplyPressure(2e7);
  cylinder.setDrainPressure(0.0);
  cylinder.setDischargeCoefficient(0.62);
  cylinder.setFlowAreaGradient(0.01);
  cylinder.setMaximumValveOpening(0.005);
  cylinder.setEffectiveArea1(0.00196);
  cylinder.setEffectiveArea2(0.00147);
  cylinder.setFluidVolume1(1.57e-5);
  cylinder.setFluidVolume2(1.57e-5);
  cylinder.setMaximumFluidLength(0.5);
  OxActuatorState state;
  OxActuatorState::RealVector pressures;
  pressures.pushBack(5e6);
  pressures.pushBack(2e6);
  state.setPowerConverterStates(OxActuatorState::RealVectorVector(1, pressures));
  auto agrees = [](double v, double e, double t) { return std::fabs(v - e) <= t; };
  // 5e6 * 0.00196 - 2e6 * 0.00147 = 9800 - 2940 = 6860. The force needs only the pressures, so the
  // motor position and velocity are not set until after this check.
  bool result = agrees(cylinder.outputTorque(0.0, state), 6860.0, 1.0);
  state.setMotorPositions(OxActuatorState::RealVector(1, 0.2));
  state.setMotorVelocities(OxActuatorState::RealVector(1, 0.1));
  RealVector rates;
  cylinder.computeStateDerivatives(0.001, state, rates);
  // At position 0.2 the volumes are 4.077e-4 and 4.567e-4. The flows come to about 1.161e-3 into
  // chamber 1 and 4.241e-4 out of chamber 2, and the piston sweeps 1.96e-4 and 1.47e-4.
  result = result && rates.size() > 1 && agrees(rates[0].value(), 2.8414e9, 1e6) &&
           agrees(rates[1].value(), -7.2802e8, 1e6);
  // Both rates change sign against the first call, so values left over in rates by an early return
  // would fail the check.
  cylinder.computeStateDerivatives(-0.002, state, rates);
  result = result && rates.size() > 1 && agrees(rates[0].value(), -4.524e9, 1e6) &&
           agrees(rates[1].value(), 7.0718e9, 1e6);
  return result && roundTrip;
}

void OxHydraulicCylinder::registerComponents() {
  OxBasePowerConverter::registerComponents();
  registerComponent(OxManip::OxFluidBulkModulusToken, &m_fluidBulkModulus);
  registerComponent(OxManip::OxFluidDensityToken, &m_fluidDensity);
  registerComponent(OxManip::OxSupplyPressureToken, &m_supplyPressure);
  registerComponent(OxManip::OxDrainPressureToken, &m_drainPressure);
  registerComponent(OxManip::OxDischargeCoefficientToken, &m_dischargeCoefficient);
  registerComponent(OxManip::OxFlowAreaGradientToken, &m_flowAreaGradient);
  registerComponent(OxManip::OxMaxValveOpeningToken, &m_maxValveOpening);
  registerComponent(OxManip::OxEffectiveArea1Token, &m_effectiveArea1);
  registerComponent(OxManip::OxEffectiveArea2Token, &m_effectiveArea2);
  registerComponent(OxManip::OxFluidVolume1Token, &m_fluidVolume1);
  registerComponent(OxManip::OxFluidVolume2Token, &m_fluidVolume2);
  registerComponent(OxManip::OxMaxFluidLengthToken, &m_maxFluidLength);
}

bool OxHydraulicCylinder::read(OxXmlReader& reader) {
  // Remembered before the base read overwrites it, so that an unusable density can be undone.
  double const before = fluidDensity();
  bool const result = OxBasePowerConverter::read(reader);
  double const read = fluidDensity();
  // The orifice flow takes the root of the pressure drop over the density.
  if (!(read >= 0.0) || std::isinf(read)) {
    // Only the density is put back; the other parameters keep what was read. NaN ends up here too,
    // since it fails the >= test. A density of zero passes and is caught later, in
    // computeStateDerivatives.
    m_fluidDensity.setValue(before);
    Ox::Print::instance().write(
        4, "OxHydraulicCylinder::read(): fluidDensity %g is negative or not finite; kept %g\n", read, before);
    return false;
  }
  return result;
}

// The valve input has no direct effect on the force; it acts only through the pressures, by way of
// computeStateDerivatives. An unknown joint gives zero and a message.
double OxHydraulicCylinder::outputTorque(unsigned int jointIndex, double /*input*/,
                                         OxActuatorState& state) const {
  if (jointIndex >= state.powerConverterStates().size()) {
    Ox::Print::instance().write(4, "OxHydraulicCylinder::outputTorque - index out of range\n");
    return 0.0;
  }
  RealVector const& s = state.powerConverterStates()[jointIndex];
  // With fewer than two pressures there is no difference to form, so the force is zero, without a
  // message. The areas are separate because equal pressures need not balance: 1e6 on both sides
  // gives 1960 - 1470 = 490 with the areas of the self test.
  double force = s.size() > 1 ? s[0].value() * effectiveArea1() - s[1].value() * effectiveArea2() : 0.0;
  limitOutputTorque(force);
  return force;
}

namespace {

/// Orifice flow for opening x over pressure drop dP: its sign follows dP.
double orificeFlow(double coefficient, double gradient, double x, double dP, double density) {
  // The absolute value keeps the root real when the pressure drop is reversed. x keeps its own
  // sign, so a negative opening over a positive drop gives a negative flow, on which the negative
  // branch of computeStateDerivatives relies.
  double const magnitude = coefficient * gradient * x * OxMath::sqrt(2.0 * std::fabs(dP) / density);
  return dP < 0.0 ? -magnitude : magnitude;
}

}  // namespace

void OxHydraulicCylinder::computeStateDerivatives(unsigned int jointIndex, double input,
                                                  OxActuatorState& state, RealVector& derivatives) const {
  // These values end up as divisors. Each early return in this method leaves derivatives
  // untouched, so the caller must not take its content for fresh rates without having prepared it.
  if (fluidDensity() == 0.0 || fluidVolume1() == 0.0 || fluidVolume2() == 0.0) {
    Ox::Print::instance().write(
        4, "OxHydraulicCylinder::computeStateDerivatives - potentially divided by zeroo\n");
    return;
  }
  // The three lists are sized independently of each other, so each one has to be checked before it
  // is indexed.
  if (jointIndex >= state.powerConverterStates().size() || jointIndex >= state.motorPositions().size() ||
      jointIndex >= state.motorVelocities().size()) {
    Ox::Print::instance().write(4, "OxHydraulicCylinder::computeStateDerivatives - index out of range\n");
    return;
  }
  RealVector const& s = state.powerConverterStates()[jointIndex];
  if (s.size() < 2) return;
  double const x_m = state.motorPositions()[jointIndex].value();
  double const v_m = state.motorVelocities()[jointIndex].value();
  // The nominal volumes alone being non-zero does not keep a chamber from
  // vanishing or turning negative once the piston has moved.
  double const volume1 = fluidVolume1() + effectiveArea1() * x_m;
  // Chamber 2 shrinks as the piston advances, but not below its nominal volume: at position 0.6
  // with a length of 0.5 the max gives 0. Chamber 1 has no such limit; at -0.01 the self test's
  // values give 1.57e-5 - 1.96e-5, which is negative and rejected below.
  double const volume2 = fluidVolume2() + effectiveArea2() * std::max(maximumFluidLength() - x_m, 0.0);
  if (!(volume1 > 0.0) || !(volume2 > 0.0)) {
    Ox::Print::instance().write(
        4, "OxHydraulicCylinder::computeStateDerivatives - chamber volumes %g and %g must be positive\n",
        volume1, volume2);
    return;
  }
  double const p1 = s[0].value();
  double const p2 = s[1].value();
  // With an input of exactly zero both flows stay zero, and the pressures change only through the
  // motion of the piston.
  double q1 = 0.0;
  double q2 = 0.0;
  if (input > 0.0) {
    // A positive input connects chamber 1 to the supply and chamber 2 to the drain. The opening is
    // capped, so with a maximum of 0.005 an input of 0.02 counts as 0.005. q1 counts as flow into
    // chamber 1 and q2 as flow out of chamber 2.
    double const x = std::min(input, maximumValveOpening());
    q1 = orificeFlow(dischargeCoefficient(), flowAreaGradient(), x, supplyPressure() - p1, fluidDensity());
    q2 = orificeFlow(dischargeCoefficient(), flowAreaGradient(), x, p2 - drainPressure(), fluidDensity());
  } else if (input < 0.0) {
    // The connections are swapped and x stays negative. q1 is then negative while chamber 1
    // empties to the drain, and q2 is negative while chamber 2 fills from the supply, so the rate
    // formulas below serve both directions.
    double const x = std::max(input, -maximumValveOpening());
    q1 = orificeFlow(dischargeCoefficient(), flowAreaGradient(), x, p1 - drainPressure(), fluidDensity());
    q2 = orificeFlow(dischargeCoefficient(), flowAreaGradient(), x, supplyPressure() - p2, fluidDensity());
  }
  derivatives.resize(2);
  // Flow into chamber 1 raises its pressure, and a piston moving forward makes room and lowers it.
  // The first case of the self test gives 1.2e9 / 4.077e-4 * (1.161e-3 - 1.96e-4), about 2.84e9.
  derivatives[0].setValue(fluidBulkModulus() / volume1 * (q1 - effectiveArea1() * v_m));
  // The signs are reversed for chamber 2: the advancing piston compresses it, and q2 is what
  // leaves it.
  derivatives[1].setValue(fluidBulkModulus() / volume2 * (effectiveArea2() * v_m - q2));
}
