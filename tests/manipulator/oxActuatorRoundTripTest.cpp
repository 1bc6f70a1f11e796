/*
 * Checks that actuator parts survive being written to XML and read back, and that two power
 * converters compute correct state derivatives. The sample functions build filled objects, and one
 * typed test puts each type through writing, reading, damaged input, copying, cloning and
 * comparison. The derivative tests work the other way round: they start from a known solution over
 * time, load its value at a few moments into an actuator state, and compare the computed rate with
 * the slope of that solution.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxHydraulicCylinder.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxJointActuatorContainer.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/actuators/oxPassThroughPowerConverter.h"
#include "manipulator/actuators/oxPowerConverterContainer.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxActuatorState.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Samples with every member away from its default, so that a member lost
// on the way shows.
template <class T>
T sample() {
  // Serves the types without a specialisation below, which must offer a static testObject().
  return T::testObject();
}
template <>
OxPassThroughPowerConverter sample() {
  OxPassThroughPowerConverter c;
  c.setMinTorque(-2.5);
  c.setMaxTorque(7.25);
  return c;
}
template <>
OxDcElectricMotor sample() {
  OxDcElectricMotor m;
  m.setMinTorque(-1);
  m.setMaxTorque(1);
  m.setArmatureInductance(1e-3);
  m.setArmatureResistance(0.8);
  m.setTorqueConstant(0.0302);
  m.setMaxEfficiency(0.87);
  m.setNoLoadSpeed(7000);
  m.setNoLoadCurrent(0.1);
  m.setStallTorque(1.1);
  return m;
}
template <>
OxHydraulicCylinder sample() {
  OxHydraulicCylinder c;
  c.setMaxTorque(1e4);
  double v = 1;
  // Each of the twelve setters gets its own value, from 1.125 up to 2.5, so two members swapped in
  // writing or reading would show as well as a lost one. Steps of 0.125 are exact in binary.
  for (auto setter :
       {&OxHydraulicCylinder::setFluidBulkModulus, &OxHydraulicCylinder::setFluidDensity,
        &OxHydraulicCylinder::setSupplyPressure, &OxHydraulicCylinder::setDrainPressure,
        &OxHydraulicCylinder::setDischargeCoefficient, &OxHydraulicCylinder::setFlowAreaGradient,
        &OxHydraulicCylinder::setMaximumValveOpening, &OxHydraulicCylinder::setEffectiveArea1,
        &OxHydraulicCylinder::setEffectiveArea2, &OxHydraulicCylinder::setFluidVolume1,
        &OxHydraulicCylinder::setFluidVolume2, &OxHydraulicCylinder::setMaximumFluidLength})
    (c.*setter)(v += 0.125);
  return c;
}
template <>
OxMechanicalActuatorComponent sample() {
  // Starts from the test object and sets further members on top, flexibility and backlash among
  // them.
  OxMechanicalActuatorComponent c = OxMechanicalActuatorComponent::testObject();
  c.setStopperDampingCoefficient(3);
  c.setStaticCoulombFriction(0.2);
  c.setKineticCoulombFrictionPercentage(0.6);
  c.setStaticCoulombSpringCoefficient(11);
  c.setLimitingVelocityStickRegion(0.02);
  c.setIsRigid(false);
  c.setJointFlexibilityStiffness(5000);
  c.setJointFlexibilityDamping(140);
  c.setBacklash(0.01);
  c.setMaxEfficiency(0.9);
  return c;
}
// The specialisations used here and below have to be declared before this point; otherwise the
// general template would be instantiated for them first, which is an error.
template <>
OxPowerConverterContainer sample() {
  OxPowerConverterContainer c;
  c.setElement(sample<OxDcElectricMotor>());
  return c;
}
template <>
OxJointActuator sample() {
  OxJointActuator a;
  a.setMechanicalComponent(sample<OxMechanicalActuatorComponent>());
  // Holds a hydraulic cylinder where the container sample holds a motor, so two converter kinds
  // are read back as nested elements.
  a.setPowerConverter(sample<OxHydraulicCylinder>());
  a.setPrimeMoveManufacturerData(OxManufacturerData::testObject());
  OxJointActuator::ManufacturerDataVector gearheads;
  gearheads.pushBack(OxManufacturerData::testObject());
  a.setGearheadManufacturerDataVector(gearheads);
  return a;
}

template <class T>
class ActuatorXmlTypes : public ::testing::Test {};

using Types = ::testing::Types<OxPassThroughPowerConverter, OxDcElectricMotor, OxHydraulicCylinder,
                               OxPowerConverterContainer, OxMechanicalActuatorComponent,
                               OxMechanicalActuatorComponentContainer, OxOldJointActuator,
                               OxJointActuatorContainer, OxJointActuator>;
TYPED_TEST_SUITE(ActuatorXmlTypes, Types);

TYPED_TEST(ActuatorXmlTypes, RoundTripAndObjectProtocol) {
  TypeParam const s = sample<TypeParam>();
  // Without this difference from a default object, a reader that restored nothing could still pass
  // the round trip.
  EXPECT_FALSE(s == TypeParam());
  std::string text;
  ASSERT_TRUE(s.writeToBuffer(text, TypeParam::classToken()));
  TypeParam back;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  EXPECT_TRUE(back == s) << text;
  EXPECT_TRUE(OxScratchFolder::selfTestOf(s));
  {
    // The failing reads below may print messages, which the capture keeps out of the test output.
    Ox::PrintCapture quiet;
    TypeParam bad = s;
    EXPECT_FALSE(bad.readFromBuffer(""));
    EXPECT_FALSE(bad.readFromBuffer("no markup here"));
    // Cutting the text in half leaves elements unclosed, so the read has to report failure rather
    // than accept what it has seen.
    EXPECT_FALSE(bad.readFromBuffer(text.substr(0, text.size() / 2)));
    TypeParam hostile;
    std::string injected = text;
    // The last "</" begins the root's end tag, so the unknown element becomes the root's final
    // child, behind all the known content.
    injected.insert(injected.rfind("</"),
                    "<m:unknown xmlns:m=\"" + OxManip::OxManipNamespace + "\">&lt;x&gt;</m:unknown>");
    bool const read = hostile.readFromBuffer(injected);
    // A one-element holder takes a kind child as its new element: an unknown
    // kind fails its read and keeps what it held; other objects skip the
    // stranger.
    if constexpr (std::is_base_of_v<OxXmlBaseVariableCompoundType, TypeParam>) {
      EXPECT_FALSE(read);
    }
    // Holds whether or not the read succeeded: by the time the unknown element is met, the known
    // content has been taken in and must stay.
    EXPECT_TRUE(hostile == s) << injected;
  }
  TypeParam assigned;
  assigned = s;
  EXPECT_TRUE(assigned == s);
  TypeParam const copy(s);
  EXPECT_TRUE(copy == s);
  // The unique_ptr takes ownership of the returned object; the same goes for newObject() and
  // creator() below.
  std::unique_ptr<OxXmlObject> clone(s.clone());
  EXPECT_TRUE(s.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(s.newObject());
  EXPECT_TRUE(TypeParam().equality(fresh.get()));
  // A new object has the type's defaults rather than this object's values, hence equal to
  // TypeParam() and different from s.
  EXPECT_FALSE(s.equality(fresh.get()));
  EXPECT_FALSE(s.equality(nullptr));
  // An object of an unrelated type must compare unequal instead of being treated as a TypeParam.
  OxXmlVector const other;
  EXPECT_FALSE(s.equality(&other));
  std::unique_ptr<OxXmlObject> created(TypeParam::creator());
  EXPECT_TRUE(TypeParam().equality(created.get()));
}

// The converters' rates against central differences of the closed-form
// trajectories they generate.
TEST(ActuatorDerivatives, DcMotorCurrentAgainstItsTrajectory) {
  double const R = 0.8, L = 2e-3, Kt = 0.03, u = 12, omega = 150, i0 = -1.5;
  // The current at which the resistance takes up all the remaining voltage: (12 - 0.03 * 150) /
  // 0.8 = 9.375. From -1.5 it approaches this with a time constant of L / R = 2.5 ms, and the
  // slope at the start is (9.375 + 1.5) * 400 = 4350.
  double const steady = (u - Kt * omega) / R;
  auto current = [&](double t) { return steady + (i0 - steady) * std::exp(-R * t / L); };
  OxDcElectricMotor motor;
  motor.setArmatureResistance(R);
  motor.setArmatureInductance(L);
  motor.setTorqueConstant(Kt);
  for (double t : {0.0, 1e-3, 4e-3}) {
    OxActuatorState state;
    // The joint lists need their entry before the velocity can be set by index.
    state.resize(1);
    state.motorVelocities()[0].setValue(omega);
    OxActuatorState::RealVectorVector converters;
    converters.resize(1);
    // The current is the motor's only converter state, so one derivative is expected back.
    converters[0].pushBack(OxXmlBasicType<double>(current(t)));
    state.setPowerConverterStates(converters);
    OxBasePowerConverter::RealVector d;
    motor.computeStateDerivatives(0, u, state, d);
    // Small against the 2.5 ms time constant, which keeps the error of the central difference well
    // below the tolerance.
    double const h = 1e-7;
    double const fd = (current(t + h) - current(t - h)) / (2 * h);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0].value(), fd, 1e-6 * std::fabs(fd) + 1e-6) << t;
  }
}

TEST(ActuatorDerivatives, CylinderPressuresAgainstTheirTrajectories) {
  // Valve closed, piston moving at a constant speed: each chamber's
  // pressure follows the logarithm of its volume.
  double const beta = 1.2e9, A1 = 2e-3, A2 = 1.5e-3, V1 = 1e-4, V2 = 1.2e-4, Lmax = 0.3, v = 0.05, x0 = 0.02;
  double const p10 = 5e6, p20 = 4e6;
  auto x = [&](double t) { return x0 + v * t; };
  // The first chamber grows with x and loses pressure; the second shrinks and gains it. At t = 0
  // the first volume is 1e-4 + 2e-3 * 0.02 = 1.4e-4, so its rate is -1.2e9 * 2e-3 * 0.05 / 1.4e-4,
  // about -8.6e8.
  auto p1 = [&](double t) { return p10 - beta * std::log((V1 + A1 * x(t)) / (V1 + A1 * x0)); };
  auto p2 = [&](double t) {
    return p20 - beta * std::log((V2 + A2 * (Lmax - x(t))) / (V2 + A2 * (Lmax - x0)));
  };
  OxHydraulicCylinder c;
  c.setFluidBulkModulus(beta);
  c.setFluidDensity(870);
  c.setEffectiveArea1(A1);
  c.setEffectiveArea2(A2);
  c.setFluidVolume1(V1);
  c.setFluidVolume2(V2);
  c.setMaximumFluidLength(Lmax);
  // At the last time the piston stands at 0.02 + 0.05 * 4 = 0.22, still short of the full length
  // of 0.3, so both volumes stay positive.
  for (double t : {0.0, 1.0, 4.0}) {
    OxActuatorState state;
    state.resize(1);
    state.motorPositions()[0].setValue(x(t));
    state.motorVelocities()[0].setValue(v);
    OxActuatorState::RealVectorVector converters;
    converters.resize(1);
    // The order matters: the first state is the pressure of chamber 1, the second that of chamber
    // 2, and the derivatives come back in the same order.
    converters[0].pushBack(OxXmlBasicType<double>(p1(t)));
    converters[0].pushBack(OxXmlBasicType<double>(p2(t)));
    state.setPowerConverterStates(converters);
    OxBasePowerConverter::RealVector d;
    c.computeStateDerivatives(0, 0, state, d);
    ASSERT_EQ(d.size(), 2u);
    double const h = 1e-4;
    double const fd1 = (p1(t + h) - p1(t - h)) / (2 * h);
    double const fd2 = (p2(t + h) - p2(t - h)) / (2 * h);
    // A purely relative tolerance is enough, since a moving piston keeps both rates away from
    // zero.
    EXPECT_NEAR(d[0].value(), fd1, 1e-6 * std::fabs(fd1)) << t;
    EXPECT_NEAR(d[1].value(), fd2, 1e-6 * std::fabs(fd2)) << t;
  }
}

}  // namespace
