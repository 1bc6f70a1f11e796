/*
 * Checks how one simulation step moves the actuators of a manipulator. The states of the power
 * converters are packed into one vector in joint order, integrated and handed back to their
 * joints; the motor motion is integrated separately, and rigid motors are then set from their
 * joints. Small builders make chains of links and matching active states. A recording integrator
 * logs what it is given and shifts the values by a known amount, which makes packing and order
 * visible, while the Adams-Bashforth-Moulton integrator serves where real motion counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxHydraulicCylinder.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "simulation/dynamics/oxActuatorDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "tests/simulation/oxRecordingIntegrator.h"
#include "tests/simulation/oxSimTestSupport.h"

namespace {

using namespace OxSimTest;

/// A chain whose joint i has actuator i.
OxIndividualManipulator chainWith(std::vector<OxJointActuator> const& actuators) {
  OxIndividualManipulator m;
  // An empty list has to leave here, because back() needs an element and size() - 1 would wrap
  // around.
  if (actuators.empty()) return m;
  OxManipulatorLink link = rodLink(0.5, 1.0, 0.01);
  link.setJointActuator(actuators.back());
  // Works from the tip to the base: link holds the part built so far and becomes the child of a
  // new parent. The decrement sits in the condition, so three actuators give i = 1 and then 0, and
  // the unsigned index is not used after it wraps.
  for (std::size_t i = actuators.size() - 1; i-- > 0;) {
    OxManipulatorLink parent = rodLink(0.5, 1.0, 0.01);
    parent.setJointActuator(actuators[i]);
    parent.addChild(link);
    link = parent;
  }
  m.addChild(link);
  return m;
}

OxJointActuator withConverter(OxBasePowerConverter const& converter) {
  OxJointActuator a;
  a.setPowerConverter(converter);
  return a;
}

// The gear ratio is motor movement per joint movement: with a gear of 3 a joint at 0.2 has its
// motor at 0.6. A rigid component ties the motor to the joint, a non-rigid one lets it move by
// itself.
OxJointActuator withComponent(double gear, bool rigid, double inertia = 0.5) {
  OxMechanicalActuatorComponent c;
  c.setGearRatio(gear);
  c.setIsRigid(rigid);
  c.setInertia(inertia);
  OxJointActuator a;
  a.setMechanicalComponent(c);
  return a;
}

/// The active state of m at q, qd (zero accelerations) with the actuator
/// states the joint actuators initialise.
OxManipulatorActiveState activeState(OxIndividualManipulator const& m, Reals const& q, Reals const& qd) {
  OxManipulatorActiveState s;
  s.setPositionState(positions(q));
  s.setVelocityState(velocities(qd));
  s.setAccelerationState(OxAccelerationState::zeroCompatibleState(velocities(qd)));
  // This comes after positions and velocities are set, since the motor states start from them: a
  // joint velocity of 0.5 with gear 2 starts the motor at 1.0.
  for (unsigned int i = 0; i < m.jointDof(); ++i) m.linkByIndex(i)->jointActuator().initializeActuatorStates(s);
  return s;
}

// Its converter state is a single value, while that of the cylinder below has two. Mixing them in
// one chain gives joints with state vectors of different lengths.
OxDcElectricMotor motor() {
  OxDcElectricMotor m;
  m.setTorqueConstant(0.5);
  m.setArmatureInductance(0.01);
  m.setArmatureResistance(1.0);
  return m;
}

OxHydraulicCylinder cylinder() {
  OxHydraulicCylinder c;
  c.setFluidDensity(850.0);
  c.setFluidBulkModulus(1.5e9);
  c.setFluidVolume1(1e-4);
  c.setFluidVolume2(1e-4);
  c.setEffectiveArea1(1e-3);
  c.setEffectiveArea2(8e-4);
  c.setMaximumFluidLength(0.2);
  c.setSupplyPressure(2e7);
  c.setDischargeCoefficient(0.6);
  c.setFlowAreaGradient(1e-4);
  c.setMaximumValveOpening(0.01);
  return c;
}

OxManipulatorControlInput inputOf(Reals const& u) {
  OxManipulatorControlInput input;
  input.setJointControlInputs(u);
  return input;
}

// Time step and order are set before the integrators here and must still reach them. The simulator
// keeps two separate integrators: the one for motor motion works on first and second derivatives,
// the one for converters on first derivatives only.
TEST(OxActuatorDynamicSimulator, SettingsReachTheIntegrators) {
  OxActuatorDynamicSimulator s;
  EXPECT_EQ(s.timeStep(), 0.005);
  EXPECT_EQ(s.integrationOrder(), 2u);
  EXPECT_EQ(s.actuatorMotionIntegratorContainer().element(), nullptr);
  s.setTimeStep(0.002);
  EXPECT_EQ(s.timeStep(), 0.002);
  s.setIntegrationOrder(3);
  s.setIntegrators(OxAdamsBashforthMoulton());
  OxBaseIntegrator const* motion = s.actuatorMotionIntegratorContainer().element();
  OxBaseIntegrator const* converter = s.powerConverterIntegratorContainer().element();
  ASSERT_NE(motion, nullptr);
  ASSERT_NE(converter, nullptr);
  EXPECT_NE(motion, converter);
  EXPECT_EQ(motion->timeStep(), 0.002);
  EXPECT_EQ(converter->timeStep(), 0.002);
  EXPECT_EQ(motion->integrationOrder(), 3u);
  EXPECT_EQ(motion->integrationType(), unsigned(OxBaseIntegrator::FIRST_AND_SECOND_DERIVATIVES));
  EXPECT_EQ(converter->integrationType(), unsigned(OxBaseIntegrator::FIRST_DERIVATIVES_ONLY));

  // A container is configured as the single setters do.
  OxIntegratorContainer container = OxIntegratorContainer::testObject();
  // The container arrives with settings of its own. Installing it must replace them with the
  // simulator's time step of 0.002 and with the type that converters need.
  s.setPowerConverterIntegratorContainer(container);
  EXPECT_EQ(s.powerConverterIntegratorContainer().element()->integrationType(),
            unsigned(OxBaseIntegrator::FIRST_DERIVATIVES_ONLY));
  EXPECT_EQ(s.powerConverterIntegratorContainer().element()->timeStep(), 0.002);

  // Copies compare equal and start a fresh history.
  OxActuatorDynamicSimulator const copy(s);
  EXPECT_EQ(copy, s);
  auto const* abm = dynamic_cast<OxAdamsBashforthMoulton const*>(copy.actuatorMotionIntegratorContainer().element());
  ASSERT_NE(abm, nullptr);
  EXPECT_EQ(abm->activeOrder(), 0u);
  // The clone belongs to the caller, so a unique_ptr takes it. Comparing with null must give false
  // and not a crash.
  std::unique_ptr<OxXmlObject> clone(s.clone());
  EXPECT_TRUE(s.equality(clone.get()));
  EXPECT_FALSE(s.equality(nullptr));
  EXPECT_FALSE(s == OxActuatorDynamicSimulator());
}

TEST(OxActuatorDynamicSimulator, PacksConverterStatesInJointOrder) {
  OxIndividualManipulator const m =
      chainWith({withConverter(motor()), withConverter(motor()), withConverter(cylinder())});
  OxManipulatorActiveState state = activeState(m, reals({0.1, 0.2, 0.3}), reals({1.0, -1.0, 0.5}));
  OxActuatorState::RealVectorVector converters(3);
  converters[0] = reals({10.0});
  converters[1] = reals({20.0});
  converters[2] = reals({1e6, 2e6});
  state.actuatorState().setPowerConverterStates(converters);
  OxManipulatorControlInput const input = inputOf(reals({1.0, 2.0, 0.005}));

  // The derivatives each converter gives for its own joint.
  Reals expected;
  // The expected vector is built joint by joint, without the simulator, from the same state and
  // inputs. The lengths 1 + 1 + 2 add up to the 4 entries checked after the loop.
  for (unsigned int i = 0; i < 3; ++i) {
    OxBasePowerConverter::RealVector d;
    m.linkByIndex(i)->jointActuator().powerConverterContainer().computeStateDerivatives(
        i, input.jointControlInputs()[i].value(), state.actuatorState(), d);
    for (unsigned int j = 0; j < d.size(); ++j) expected.pushBack(d[j]);
  }
  ASSERT_EQ(expected.size(), 4u);

  // The integrator writes through this pointer, so the log is declared before the simulator and
  // outlives it.
  OxRecordingIntegrator::Log log;
  OxActuatorDynamicSimulator s;
  s.setIntegrators(OxRecordingIntegrator(&log, 1.0));
  Ox::PrintCapture capture;
  ASSERT_TRUE(s.simulateOneStep(m, input, torqueOf(reals({0, 0, 0})), state));
  EXPECT_EQ(capture.count(), 0) << capture.text();
  EXPECT_EQ(log.valueSteps, 1);
  EXPECT_FALSE(log.masked);
  // The log holds the values as they came in, before the shift of 1.0. The shifted ones, such as
  // 11 for 10, are read from the state afterwards.
  EXPECT_EQ(log.values, reals({10.0, 20.0, 1e6, 2e6}));
  EXPECT_EQ(log.derivatives, expected);
  // Each converter's states come back to its own joint.
  OxActuatorState::RealVectorVector const& back = state.actuatorState().powerConverterStates();
  EXPECT_EQ(back[0], reals({11.0}));
  EXPECT_EQ(back[1], reals({21.0}));
  EXPECT_EQ(back[2], reals({1e6 + 1.0, 2e6 + 1.0}));
}

TEST(OxActuatorDynamicSimulator, MissingConverterStatesAndInputsCountAsZeros) {
  OxIndividualManipulator const m = chainWith({withConverter(motor()), OxJointActuator(), withConverter(cylinder())});
  OxManipulatorActiveState state = activeState(m, reals({0.1, 0.2, 0.3}), reals({0, 0, 0}));
  // Joint 2's states are short, joint 1's pass-through has none.
  OxActuatorState::RealVectorVector converters(3);
  converters[0] = reals({4.0});
  // The cylinder has two state values and gets one. The packed vector becomes 4, then nothing for
  // the pass-through, then 7 and a 0 for the missing value.
  converters[2] = reals({7.0});
  state.actuatorState().setPowerConverterStates(converters);

  OxRecordingIntegrator::Log log;
  OxActuatorDynamicSimulator s;
  // With a shift of 0 the step leaves the values alone, so what is checked is the packing and the
  // filling up.
  s.setIntegrators(OxRecordingIntegrator(&log, 0.0));
  Ox::PrintCapture quiet;
  // One input for three joints.
  s.integratePowerConverterState(m, inputOf(reals({2.0})), state);
  EXPECT_EQ(log.values, reals({4.0, 7.0, 0.0}));
  EXPECT_EQ(s.packedConverterStates().size(), 3u);
  // Unpacking leaves the short state at its full length of 2.
  EXPECT_EQ(state.actuatorState().powerConverterStates()[2].size(), 2u);

  // No converter states at all: grown, packed and unpacked alike.
  OxManipulatorActiveState bare = activeState(m, reals({0.1, 0.2, 0.3}), reals({0, 0, 0}));
  // The control input is empty as well, so both the states and the inputs of the three joints are
  // filled with zeros.
  s.integratePowerConverterState(m, OxManipulatorControlInput(), bare);
  EXPECT_EQ(log.values, reals({0.0, 0.0, 0.0}));
  ASSERT_EQ(bare.actuatorState().powerConverterStates().size(), 3u);
  EXPECT_EQ(bare.actuatorState().powerConverterStates()[0], reals({0.0}));
}

// With nothing to integrate the integrator is still stepped once, on empty vectors, and the active
// state must come out unchanged. A shift of 1.0 would show up if a value were touched.
TEST(OxActuatorDynamicSimulator, WithoutConverterStatesTheIntegratorSeesEmptyVectors) {
  struct Case {
    char const* name;
    OxIndividualManipulator m;
  } const cases[] = {
      {"no joints", OxIndividualManipulator()},
      {"pass-through only", chainWith({OxJointActuator(), OxJointActuator()})},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    bool const joints = c.m.jointDof() > 0;
    OxManipulatorActiveState state =
        joints ? activeState(c.m, reals({0.5, 0.5}), reals({1, 1})) : activeState(c.m, reals({}), reals({}));
    OxManipulatorActiveState const before = state;
    OxRecordingIntegrator::Log log;
    OxActuatorDynamicSimulator s;
    s.setIntegrators(OxRecordingIntegrator(&log, 1.0));
    s.integratePowerConverterState(c.m, OxManipulatorControlInput(), state);
    EXPECT_EQ(log.valueSteps, 1);
    EXPECT_EQ(log.values.size(), 0u);
    EXPECT_EQ(log.derivatives.size(), 0u);
    EXPECT_EQ(state, before);
  }
}

// The rigid motor must end at gear x joint whatever the integrator did: 3 x 0.2 = 0.6 and 3 x -1 =
// -3. The non-rigid one keeps the result of the integrator, its old position plus 100.
TEST(OxActuatorDynamicSimulator, RigidMotorsFollowTheirJoints) {
  OxIndividualManipulator const m = chainWith({withComponent(3.0, true), withComponent(2.0, false)});
  OxManipulatorActiveState state = activeState(m, reals({0.2, 0.4}), reals({-1.0, 0.5}));
  // The flag is true for a motor that moves by itself, so the integrator's mask picks the entries
  // to integrate.
  ASSERT_EQ(state.actuatorState().nonRigidActuatorFlags(), flags({false, true}));
  OxRecordingIntegrator::Log log;
  OxActuatorDynamicSimulator s;
  // The integrator moves every entry, masked or not: the rigid one is set anyway.
  s.setIntegrators(OxRecordingIntegrator(&log, 100.0, true));
  double const nonRigidBefore = state.actuatorState().motorPositions()[1].value();
  ASSERT_TRUE(s.simulateOneStep(m, torqueOf(reals({1.0, 1.0})), state));
  EXPECT_EQ(log.motionSteps, 1);
  EXPECT_TRUE(log.motionMasked);
  EXPECT_DOUBLE_EQ(state.actuatorState().motorPositions()[0].value(), 0.6);
  EXPECT_DOUBLE_EQ(state.actuatorState().motorVelocities()[0].value(), -3.0);
  EXPECT_DOUBLE_EQ(state.actuatorState().motorPositions()[1].value(), nonRigidBefore + 100.0);

  // With the real integrator a non-rigid motor accelerates under its torque.
  OxManipulatorActiveState fresh = activeState(m, reals({0.2, 0.4}), reals({-1.0, 0.5}));
  OxActuatorDynamicSimulator abm;
  abm.setIntegrators(OxAdamsBashforthMoulton());
  abm.integrateActuatorMotion(m, torqueOf(reals({0.0, 1.0})), fresh);
  double const a = fresh.actuatorState().motorAccelerations()[1].value();
  EXPECT_NE(a, 0.0);
  // The motor starts at 2 x 0.5 = 1.0, and the first step adds the time step 0.005 times the new
  // acceleration.
  EXPECT_DOUBLE_EQ(fresh.actuatorState().motorVelocities()[1].value(), 2.0 * 0.5 + 0.005 * a);
  EXPECT_DOUBLE_EQ(fresh.actuatorState().motorPositions()[0].value(), 0.6);
}

TEST(OxActuatorDynamicSimulator, WithoutJointsTheMotionStepStepsOnlyItsIntegrator) {
  // The oracle is the whole step as it reads for joints: the integrator
  // steps once on the state's own empty motor vectors and flags, and the
  // rigid motors' loop has nothing to set. Torques beyond the joints are
  // not read.
  OxIndividualManipulator const m;
  // The fixed seed gives the same torques on every run.
  std::mt19937 random(3);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  for (unsigned int order = 1; order <= 4; ++order) {
    SCOPED_TRACE(testing::Message() << "order " << order);
    OxManipulatorActiveState state = activeState(m, reals({}), reals({}));
    OxManipulatorActiveState const before = state;
    OxActuatorDynamicSimulator s;
    s.setIntegrators(OxAdamsBashforthMoulton());
    // The order is set after the integrators this time and has to reach the one already installed.
    // The oracle is copied after that, so both have the same order and an empty history.
    s.setIntegrationOrder(order);
    // This points into the simulator, so the comparison in the loop follows the very integrator
    // that the simulator steps.
    auto const* integrator =
        dynamic_cast<OxAdamsBashforthMoulton const*>(s.actuatorMotionIntegratorContainer().element());
    ASSERT_NE(integrator, nullptr);
    OxAdamsBashforthMoulton oracle = *integrator;
    OxActuatorState motors = before.actuatorState();
    // Six steps go past the highest order of 4, so the start-up steps and the steps with a filled
    // history are both compared.
    for (int step = 0; step < 6; ++step) {
      ASSERT_TRUE(s.simulateOneStep(m, torqueOf(reals({u(random), u(random)})), state));
      ASSERT_TRUE(oracle.integrateOneStep(motors.motorPositions(), motors.motorVelocities(),
                                          motors.motorAccelerations(), &motors.nonRigidActuatorFlags()));
      EXPECT_EQ(*integrator, oracle) << "step " << step;
      EXPECT_EQ(state, before) << "step " << step;
    }
  }
}

TEST(OxActuatorDynamicSimulator, JointsWithoutComponentOrTorqueKeepTheirAcceleration) {
  OxJointActuator bare;
  // Replacing the container with an empty one leaves joint 0 without a mechanical component.
  bare.setMechanicalPartContainer(OxMechanicalActuatorComponentContainer());
  OxIndividualManipulator const m = chainWith({bare, withComponent(2.0, false), withComponent(2.0, false)});
  OxManipulatorActiveState state = activeState(m, reals({0, 0, 0}), reals({0, 0, 0}));
  state.actuatorState().resize(3);
  // The marks 7, 8 and 9 show which entries the step writes. Joint 0 has no component and joint 2
  // no torque, so both keep theirs; joint 1 has both, so its 8 must change.
  for (unsigned int i = 0; i < 3; ++i) state.actuatorState().motorAccelerations()[i].setValue(7.0 + i);
  OxActuatorDynamicSimulator s;
  s.setIntegrators(OxAdamsBashforthMoulton());
  // Torques for two of the three joints.
  s.integrateActuatorMotion(m, torqueOf(reals({1.0, 1.0})), state);
  OxActuatorState::RealVector const& a = state.actuatorState().motorAccelerations();
  EXPECT_EQ(a[0].value(), 7.0);
  EXPECT_NE(a[1].value(), 8.0);
  EXPECT_EQ(a[2].value(), 9.0);
}

// Writes a simulator to text and reads it into a default one. Equality alone would not prove that
// the integrators are set up, so the type and order are also read from the integrators themselves:
// reading has to configure them as the setters do.
TEST(OxActuatorDynamicSimulator, ReadingInstallsTheSettings) {
  OxActuatorDynamicSimulator const sample = OxActuatorDynamicSimulator::testObject();
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxActuatorDynamicSimulator::classToken()));
  // Makes sure the integrator is in the text at all, before the text is read back.
  EXPECT_NE(text.find("actuatorMotionIntegrator"), std::string::npos);
  OxActuatorDynamicSimulator back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, sample);
  EXPECT_EQ(back.powerConverterIntegratorContainer().element()->integrationType(),
            unsigned(OxBaseIntegrator::FIRST_DERIVATIVES_ONLY));
  EXPECT_EQ(back.actuatorMotionIntegratorContainer().element()->integrationOrder(), 2u);
}

}  // namespace
