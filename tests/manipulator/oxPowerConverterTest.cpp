/*
 * Checks the power converters of an actuator, pass-through, DC motor and hydraulic cylinder, and
 * the container that holds one of them by token. Each converter is asked for an output torque and
 * for the rates of its state variables, given a joint index, an input and an actuator state built
 * by stateOf. The results are compared with closed forms worked out separately from the
 * converters. Guarded cases are checked by the message printed and by whether the caller's
 * derivative vector was left alone. The last tests take the converters through XML, copying and
 * cloning, and through documents with values that must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxHydraulicCylinder.h"
#include "manipulator/actuators/oxPassThroughPowerConverter.h"
#include "manipulator/actuators/oxPowerConverterContainer.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxActuatorState.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

typedef OxBasePowerConverter::RealVector RealVector;

RealVector reals(std::initializer_list<double> values) {
  RealVector v;
  for (double x : values) v.pushBack(OxXmlBasicType<double>(x));
  return v;
}

/// One joint whose converter states, motor position and motor velocity are
/// given.
OxActuatorState stateOf(RealVector const& converterState, double motorPosition, double motorVelocity) {
  // The resize has to come first, since it creates the entry for joint 0 that the next lines write
  // to. The converter states are a list of lists, one inner list per joint; an empty argument
  // still makes an entry for joint 0, which is not the same as having no entry.
  OxActuatorState state;
  state.resize(1);
  state.motorPositions()[0].setValue(motorPosition);
  state.motorVelocities()[0].setValue(motorVelocity);
  OxActuatorState::RealVectorVector converters;
  converters.pushBack(converterState);
  state.setPowerConverterStates(converters);
  return state;
}

TEST(OxPowerConverter, PassThroughAndLimiting) {
  OxPassThroughPowerConverter converter;
  EXPECT_EQ(converter.minTorque(), -1e300);
  EXPECT_EQ(converter.maxTorque(), 1e300);
  converter.setMinTorque(-5);
  converter.setMaxTorque(5);
  OxActuatorState state;
  EXPECT_EQ(converter.outputTorque(0, 7, state), 5);
  EXPECT_EQ(converter.outputTorque(0, -7, state), -5);
  EXPECT_EQ(converter.outputTorque(0, 3, state), 3);
  // Starts with two entries to show that a converter without state variables empties the vector
  // instead of leaving old rates in it.
  RealVector derivatives = reals({1, 2});
  converter.computeStateDerivatives(0, 1, state, derivatives);
  EXPECT_EQ(derivatives.size(), 0u);
  EXPECT_EQ(converter.numStateVariables(), 0u);

  // The upper bound is tested first.
  converter.setMinTorque(2);
  converter.setMaxTorque(1);
  double torque = 5;
  converter.limitOutputTorque(torque);
  EXPECT_EQ(torque, 1);
  torque = 0;
  converter.limitOutputTorque(torque);
  EXPECT_EQ(torque, 2);
  // NaN compares false with both bounds, so it passes through unlimited.
  torque = std::numeric_limits<double>::quiet_NaN();
  converter.limitOutputTorque(torque);
  EXPECT_TRUE(std::isnan(torque));

  converter.setMinTorque(-1);
  converter.setMaxTorque(3);
  // Both bounds grow by 8, the cube of the first argument: -1 becomes -8 and 3 becomes 24.
  converter.scaleBy(2, 5);
  EXPECT_EQ(converter.minTorque(), -8);
  EXPECT_EQ(converter.maxTorque(), 24);
}

TEST(OxPowerConverter, DcMotorTorqueAndCurrentRate) {
  OxDcElectricMotor motor;
  motor.setTorqueConstant(0.5);
  motor.setArmatureResistance(1);
  motor.setArmatureInductance(0.5);
  // The single converter state is the current, 2. The torque is 0.5 * 2 = 1 whatever the input,
  // hence the 99, and the rate is (10 - 1 * 2 - 0.5 * 4) / 0.5 = 12.
  OxActuatorState state = stateOf(reals({2}), 0.3, 4);
  EXPECT_EQ(motor.outputTorque(0, 99, state), 1);
  RealVector derivatives;
  Ox::PrintCapture capture;
  motor.computeStateDerivatives(0, 10, state, derivatives);
  ASSERT_EQ(derivatives.size(), 1u);
  EXPECT_DOUBLE_EQ(derivatives[0].value(), 12);
  EXPECT_EQ(capture.count(), 0);

  // Closed form over a table of inputs: di/dt = (u - R i - K_t omega) / L.
  struct Case {
    double u, i, omega, R, Kt, L;
  };
  // Covers rest, a negative input and velocity, and a negative current. The last row gives (24 +
  // 10 - 24) / 0.01 = 1000, where the resistance term adds to the input because the current is
  // negative.
  Case const cases[] = {{0, 0, 0, 1, 1, 1}, {-3, 1.5, -2, 0.2, 0.05, 0.001}, {24, -4, 300, 2.5, 0.08, 0.01}};
  for (Case const& c : cases) {
    OxDcElectricMotor m;
    m.setArmatureResistance(c.R);
    m.setTorqueConstant(c.Kt);
    m.setArmatureInductance(c.L);
    OxActuatorState s = stateOf(reals({c.i}), 0, c.omega);
    RealVector d;
    m.computeStateDerivatives(0, c.u, s, d);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0].value(), (c.u - c.R * c.i - c.Kt * c.omega) / c.L, 1e-9 * (1 + std::fabs(d[0].value())));
    EXPECT_DOUBLE_EQ(m.outputTorque(0, c.u, s), c.Kt * c.i);
  }
}

TEST(OxPowerConverter, DcMotorEdges) {
  Ox::PrintCapture capture;
  OxDcElectricMotor motor;
  motor.setArmatureInductance(0.5);
  // A minimum above zero makes it visible whether a returned 0 went through the limits: it comes
  // back as 2 if it did and as 0 if it did not.
  motor.setMinTorque(2);
  // An empty converter state: torque 0 bounded; no derivative, no message.
  OxActuatorState empty = stateOf(RealVector(), 0, 0);
  EXPECT_EQ(motor.outputTorque(0, 1, empty), 2);
  RealVector derivatives = reals({7});
  motor.computeStateDerivatives(0, 1, empty, derivatives);
  EXPECT_EQ(derivatives[0].value(), 7);
  EXPECT_EQ(capture.count(), 0);
  // No converter state at the index: a message and an unbounded 0.
  OxActuatorState none;
  EXPECT_EQ(motor.outputTorque(0, 1, none), 0);
  EXPECT_EQ(capture.text(), "OxDcElectricMotor::outputTorque - index out of range\n");
  capture.clear();
  motor.computeStateDerivatives(0, 1, none, derivatives);
  EXPECT_EQ(capture.text(), "OxDcElectricMotor::computeStateDerivatives - index out of range\n");
  // The rate from the earlier call is still 7, so a bad index leaves the caller's vector
  // untouched.
  EXPECT_EQ(derivatives[0].value(), 7);

  // Without a positive inductance the rate is written as 0 with a message.
  OxActuatorState state = stateOf(reals({2}), 0, 4);
  // A negative inductance would divide without trouble but is treated like zero. The vector is
  // still resized to one entry, so the caller gets a rate of 0 and not a missing one.
  for (double inductance : {0.0, -0.5}) {
    SCOPED_TRACE(inductance);
    capture.clear();
    motor.setArmatureInductance(inductance);
    RealVector d;
    motor.computeStateDerivatives(0, 10, state, d);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].value(), 0);
    EXPECT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.lastType(), 4);
  }
  capture.clear();
  motor.setArmatureInductance(0);
  RealVector d;
  motor.computeStateDerivatives(0, 10, state, d);
  EXPECT_EQ(capture.text(), "OxDcElectricMotor::computeStateDerivatives - divided by zeroo\n");

  // The accepted range is 0 to 1 with both ends included. The three calls that follow are ignored
  // and keep 0.4; NaN has to be caught too, although it is neither below 0 nor above 1.
  motor.setMaxEfficiency(0.4);
  motor.setMaxEfficiency(1.5);
  motor.setMaxEfficiency(-0.1);
  motor.setMaxEfficiency(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(motor.maxEfficiency(), 0.4);
  motor.setMaxEfficiency(0);
  EXPECT_EQ(motor.maxEfficiency(), 0);
  motor.setMaxEfficiency(1);
  EXPECT_EQ(motor.maxEfficiency(), 1);
}

// A cylinder that passes the guards, so a test can spoil one property at a time and know which one
// caused the refusal.
OxHydraulicCylinder sampleCylinder() {
  OxHydraulicCylinder c;
  c.setFluidBulkModulus(1.2e9);
  c.setFluidDensity(870);
  c.setSupplyPressure(2e7);
  c.setDrainPressure(1e5);
  c.setDischargeCoefficient(0.6);
  c.setFlowAreaGradient(0.02);
  c.setMaximumValveOpening(0.001);
  c.setEffectiveArea1(2e-3);
  c.setEffectiveArea2(1.5e-3);
  c.setFluidVolume1(1e-4);
  c.setFluidVolume2(1.2e-4);
  c.setMaximumFluidLength(0.3);
  return c;
}

/// The closed form of the cylinder's pressure rates.
void expectedRates(OxHydraulicCylinder const& c, double u, double p1, double p2, double x_m, double v_m,
                   double& d1, double& d2) {
  double q1 = 0, q2 = 0;
  // The root is taken of the absolute pressure difference and the sign put back afterwards, so a
  // reversed difference gives a reversed flow and not NaN.
  auto flow = [&](double x, double dP) {
    double const q =
        c.dischargeCoefficient() * c.flowAreaGradient() * x * std::sqrt(2 * std::fabs(dP) / c.fluidDensity());
    return dP < 0 ? -q : q;
  };
  // A positive opening joins chamber 1 to the supply and chamber 2 to the drain; a negative one
  // swaps them. In the second case x itself is negative, so q1 and q2 change sign and the formulas
  // below hold for both. With u = 0 both flows stay 0.
  if (u > 0) {
    double const x = std::min(u, c.maximumValveOpening());
    q1 = flow(x, c.supplyPressure() - p1);
    q2 = flow(x, p2 - c.drainPressure());
  } else if (u < 0) {
    double const x = std::max(u, -c.maximumValveOpening());
    q1 = flow(x, p1 - c.drainPressure());
    q2 = flow(x, c.supplyPressure() - p2);
  }
  d1 = c.fluidBulkModulus() / (c.fluidVolume1() + c.effectiveArea1() * x_m) * (q1 - c.effectiveArea1() * v_m);
  // Chamber 2 shrinks as the piston moves out, but its remaining length stops at 0. With a stroke
  // of 0.3 and a position of 0.4, the volume is just the fixed 1.2e-4.
  d2 = c.fluidBulkModulus() /
       (c.fluidVolume2() + c.effectiveArea2() * std::max(c.maximumFluidLength() - x_m, 0.0)) *
       (c.effectiveArea2() * v_m - q2);
}

TEST(OxPowerConverter, HydraulicCylinderRates) {
  OxHydraulicCylinder const c = sampleCylinder();
  struct Case {
    char const* name;
    double u, p1, p2, x_m, v_m;
  };
  // Each row reaches one branch of the closed form. An opening of 0.01 is cut to the maximum of
  // 0.001, and a chamber pressure of 2.5e7 lies above the supply's 2e7, which turns the flow
  // round.
  Case const cases[] = {
      {"closed valve", 0, 5e6, 4e6, 0.1, 0.02},
      {"opening within range", 4e-4, 5e6, 4e6, 0.1, 0.02},
      {"opening beyond range", 0.01, 5e6, 4e6, 0.1, -0.02},
      {"negative opening beyond range", -0.01, 5e6, 4e6, 0.2, 0.01},
      {"backflow to the supply", 5e-4, 2.5e7, 4e6, 0.1, 0},
      {"piston beyond the stroke", 3e-4, 5e6, 4e6, 0.4, 0.01},
  };
  Ox::PrintCapture capture;
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    OxActuatorState state = stateOf(reals({k.p1, k.p2}), k.x_m, k.v_m);
    RealVector d;
    c.computeStateDerivatives(0, k.u, state, d);
    ASSERT_EQ(d.size(), 2u);
    double e1, e2;
    expectedRates(c, k.u, k.p1, k.p2, k.x_m, k.v_m, e1, e2);
    // The relative part suits rates of very different size, and the small absolute part keeps the
    // bound above zero when the expected rate is 0.
    EXPECT_NEAR(d[0].value(), e1, 1e-9 * std::fabs(e1) + 1e-6);
    EXPECT_NEAR(d[1].value(), e2, 1e-9 * std::fabs(e2) + 1e-6);
    // The force is the difference of the two chambers: 5e6 * 2e-3 - 4e6 * 1.5e-3 = 4000. The valve
    // opening does not enter.
    EXPECT_DOUBLE_EQ(c.outputTorque(0, k.u, state), k.p1 * 2e-3 - k.p2 * 1.5e-3);
  }
  EXPECT_EQ(capture.count(), 0);

  // Closed valve: only the piston motion changes the pressures.
  OxActuatorState state = stateOf(reals({5e6, 4e6}), 0.1, 0.02);
  RealVector d;
  c.computeStateDerivatives(0, 0, state, d);
  // The moving piston enlarges chamber 1 and lowers its pressure: the volume is 1e-4 + 2e-3 * 0.1
  // = 3e-4 and the rate -48000 / 3e-4 = -1.6e8. Chamber 2 is squeezed, so its rate is positive.
  EXPECT_DOUBLE_EQ(d[0].value(), -1.2e9 * 2e-3 * 0.02 / (1e-4 + 2e-3 * 0.1));
  EXPECT_DOUBLE_EQ(d[1].value(), 1.2e9 * 1.5e-3 * 0.02 / (1.2e-4 + 1.5e-3 * 0.2));
  // Backflow: chamber 1 above supply pressure loses fluid to the supply.
  OxActuatorState back = stateOf(reals({2.5e7, 4e6}), 0.1, 0);
  c.computeStateDerivatives(0, 5e-4, back, d);
  EXPECT_LT(d[0].value(), 0);
}

TEST(OxPowerConverter, HydraulicCylinderGuards) {
  Ox::PrintCapture capture;
  OxActuatorState state = stateOf(reals({5e6, 4e6}), 0.1, 0.02);
  char const* const zeroMessage =
      "OxHydraulicCylinder::computeStateDerivatives - potentially divided by zeroo\n";
  // Spoils one divisor per pass: the density, then each fixed volume. The vector keeps its one old
  // entry, so nothing is resized before the guard.
  for (int which = 0; which < 3; ++which) {
    OxHydraulicCylinder c = sampleCylinder();
    if (which == 0) c.setFluidDensity(0);
    if (which == 1) c.setFluidVolume1(0);
    if (which == 2) c.setFluidVolume2(0);
    capture.clear();
    RealVector d = reals({1});
    c.computeStateDerivatives(0, 1e-4, state, d);
    EXPECT_EQ(capture.text(), zeroMessage);
    EXPECT_EQ(d.size(), 1u);
  }
  // A chamber emptied by the piston's travel is refused, not divided by.
  OxHydraulicCylinder c = sampleCylinder();
  // The current volume counts, not just the fixed one: 1e-4 - 2e-3 * 0.05 comes to zero, and at
  // -1.0 the sum is negative.
  for (double x_m : {-0.05, -1.0}) {
    capture.clear();
    OxActuatorState s = stateOf(reals({5e6, 4e6}), x_m, 0.0);
    RealVector d = reals({1});
    c.computeStateDerivatives(0, 1e-4, s, d);
    EXPECT_EQ(capture.count(), 1) << x_m;
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].value(), 1);
  }
  // With the piston at 0.1 the second chamber has -1e-3 + 1.5e-3 * 0.2 = -7e-4, which is refused
  // as well.
  c.setFluidVolume2(-1e-3);
  capture.clear();
  RealVector d;
  c.computeStateDerivatives(0, 1e-4, state, d);
  EXPECT_EQ(capture.count(), 1);
  EXPECT_EQ(d.size(), 0u);

  // Missing vectors and too few pressures.
  c = sampleCylinder();
  OxActuatorState none;
  capture.clear();
  EXPECT_EQ(c.outputTorque(0, 0, none), 0);
  EXPECT_EQ(capture.text(), "OxHydraulicCylinder::outputTorque - index out of range\n");
  capture.clear();
  c.computeStateDerivatives(0, 0, none, d);
  EXPECT_EQ(capture.text(), "OxHydraulicCylinder::computeStateDerivatives - index out of range\n");
  capture.clear();
  // The entry exists but holds one pressure where two are needed. That is handled quietly: the
  // torque is 0 raised to the minimum of 3, and no rates are written.
  OxActuatorState one = stateOf(reals({5e6}), 0, 0);
  c.setMinTorque(3);
  EXPECT_EQ(c.outputTorque(0, 0, one), 3);
  c.computeStateDerivatives(0, 0, one, d);
  EXPECT_EQ(d.size(), 0u);
  EXPECT_EQ(capture.count(), 0);
}

TEST(OxPowerConverter, ContainerByToken) {
  // An empty container acts as a converter that gives no torque and has no state variables, so
  // callers need no separate check for it.
  OxPowerConverterContainer empty;
  OxActuatorState state = stateOf(reals({2}), 0, 0);
  RealVector d = reals({1, 2});
  EXPECT_EQ(empty.numStateVariables(), 0u);
  EXPECT_EQ(empty.outputTorque(0, 5, state), 0);
  empty.computeStateDerivatives(0, 5, state, d);
  EXPECT_EQ(d.size(), 0u);

  OxDcElectricMotor motor;
  motor.setTorqueConstant(0.25);
  motor.setArmatureInductance(1e-3);
  motor.setMaxEfficiency(0.9);
  motor.setStallTorque(3);
  motor.setMinTorque(-2);
  OxPassThroughPowerConverter pass;
  pass.setMaxTorque(30);
  OxBasePowerConverter const* kinds[] = {&pass, &motor, nullptr};
  OxHydraulicCylinder const cylinder = sampleCylinder();
  kinds[2] = &cylinder;
  // State variables per kind, in the order of the array above: none for the pass-through, the
  // current for the motor, two pressures for the cylinder.
  unsigned int const counts[] = {0, 1, 2};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    OxPowerConverterContainer container;
    container.setElement(*kinds[k]);
    EXPECT_EQ(container.numStateVariables(), counts[k]);
    std::string text;
    ASSERT_TRUE(container.writeToBuffer(text, OxPowerConverterContainer::classToken()));
    EXPECT_NE(text.find(kinds[k]->token().localName()), std::string::npos) << text;
    OxPowerConverterContainer back;
    ASSERT_TRUE(back.readFromBuffer(text));
    // The converters carry values set above, so a property lost in writing or reading would break
    // this comparison.
    EXPECT_TRUE(back == container) << text;
    ASSERT_NE(back.element(), nullptr);
    EXPECT_TRUE(back.element()->equality(kinds[k]));
    OxPowerConverterContainer copy(container);
    EXPECT_TRUE(copy == container);
    // Copying a container copies its element too. A shared pointer here would let a change to one
    // container reach the other.
    EXPECT_NE(copy.element(), container.element());
    EXPECT_FALSE(copy == empty);
    // The clone belongs to the caller, so it is put into a unique_ptr at once.
    std::unique_ptr<OxXmlObject> clone(kinds[k]->clone());
    EXPECT_TRUE(kinds[k]->equality(clone.get()));
    EXPECT_TRUE(OxScratchFolder::selfTestOf(*kinds[k]));
  }
  EXPECT_TRUE(OxScratchFolder::selfTestOf(empty));
  // Equality works through a base pointer, so a converter of another kind and a null pointer must
  // both compare unequal.
  EXPECT_FALSE(motor.equality(&pass));
  EXPECT_FALSE(motor.equality(nullptr));
}

TEST(OxPowerConverter, BadDocuments) {
  OxDcElectricMotor motor;
  motor.setMaxEfficiency(0.5);
  motor.setTorqueConstant(0.1);
  std::string text;
  ASSERT_TRUE(motor.writeToBuffer(text, OxDcElectricMotor::classToken()));
  Ox::PrintCapture capture;
  // An efficiency the setter refuses is refused from a document too.
  std::string hostile = text;
  std::size_t const at = hostile.find(">0.5<");
  ASSERT_NE(at, std::string::npos) << text;
  hostile.replace(at, 5, ">1.5<");
  // Starts as a copy of the valid motor, so the 0.5 found after the refused read is its earlier
  // value.
  OxDcElectricMotor back = motor;
  EXPECT_FALSE(back.readFromBuffer(hostile));
  EXPECT_EQ(back.maxEfficiency(), 0.5);
  EXPECT_EQ(capture.lastType(), 4);

  // A density that would make the orifice flow's root NaN is refused, the
  // density before the read kept; 0 is the guarded "not set".
  OxHydraulicCylinder const cylinder = sampleCylinder();
  ASSERT_TRUE(cylinder.writeToBuffer(text, OxHydraulicCylinder::classToken()));
  std::size_t const density = text.find(">870<");
  ASSERT_NE(density, std::string::npos) << text;
  struct Case {
    char const* value;
    bool accepted;
  };
  for (Case const c : {Case{"-870", false}, Case{"-1e-300", false}, Case{"inf", false}, Case{"nan", false},
                       Case{"0", true}, Case{"1000", true}}) {
    SCOPED_TRACE(c.value);
    // The offset skips the bracket matched by the search, so just the three digits of 870 are
    // replaced and the tags stay intact.
    std::string document = text;
    document.replace(density + 1, 3, c.value);
    OxHydraulicCylinder read = cylinder;
    // 900 occurs neither in the document nor in the table, so finding it after the read means that
    // the old density was kept.
    read.setFluidDensity(900);
    capture.clear();
    EXPECT_EQ(read.readFromBuffer(document), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(read.fluidDensity(), std::stod(c.value));
    } else {
      EXPECT_EQ(read.fluidDensity(), 900);
      EXPECT_NE(capture.text().find("OxHydraulicCylinder::read(): fluidDensity"), std::string::npos);
    }
  }
  OxPowerConverterContainer container;
  EXPECT_FALSE(container.readFromBuffer(""));
  EXPECT_FALSE(container.readFromBuffer("<truncated"));
  std::string const unknown = "<m:powerConverterContainer xmlns:m=\"" + OxManip::OxManipNamespace +
                              "\"><m:steamEngine/></m:powerConverterContainer>";
  // The element name is unknown in a known namespace. What is checked is that no converter is
  // created; the return value is left open.
  container.readFromBuffer(unknown);
  EXPECT_EQ(container.element(), nullptr);
}

}  // namespace
