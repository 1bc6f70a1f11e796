// Stepping a simulation: how many control steps a call takes, the state it
// returns, rewinding with reseeded torque noise, failed steps, torque noise
// and limits, and the force-control placement merge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "control/force/oxTouchSensorProcessor.h"
#include "foundCore/oxRandom.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "tests/simulation/oxSystemSimulationFixture.h"

namespace {

using OxSimulationTest::arms;
using OxSimulationTest::Messages;
using OxSimulationTest::simulationOf;
typedef OxSystemSimulation::Torques Torques;
typedef OxSystemSimulation::SigmaLists SigmaLists;

/// Two arms simulated dynamically with the default stepping settings; the
/// desired state is the rest state, set from outside.
OxSystemSimulation dynamicSimulation() {
  OxSystemSimulation simulation = simulationOf(arms({3, 2}));
  simulation.setTimeStep(0.005);
  simulation.setDynamicallySimulate(true);
  simulation.setExternalPositionControl(true);
  simulation.setPositionControlState(simulation.statedSystem().state());
  return simulation;
}

SigmaLists sigmas(std::initializer_list<std::initializer_list<double> > lists) {
  SigmaLists out;
  for (auto const& list : lists) out.pushBack(OxSimTest::reals(list));
  return out;
}

TEST(OxSystemSimulationSteppingTest, StepsOnlyWhileMoreThanOneStepAheadAndAtMostMaxIterations) {
  OxSystemSimulation simulation = dynamicSimulation();
  ASSERT_EQ(simulation.maxIterations(), 20u);
  OxManipulatorSystemState state;

  ASSERT_TRUE(simulation.calculateState(0.005, state));
  EXPECT_EQ(simulation.simulationTime(), 0.0);
  EXPECT_EQ(simulation.statedSystem().state().time(), 0.0);
  EXPECT_EQ(state.time(), 0.005);

  ASSERT_TRUE(simulation.calculateState(1.0, state));
  EXPECT_NEAR(simulation.simulationTime(), 0.1, 1e-12);
  double const plant = simulation.statedSystem().state().time();
  // The simulators' sub-steps reach the target of every step.
  EXPECT_NEAR(plant, 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(state.time(), plant + 0.005);

  // A time the plant has reached within a step takes no step.
  OxManipulatorSystemState again;
  ASSERT_TRUE(simulation.calculateState(plant + 0.004, again));
  EXPECT_NEAR(simulation.simulationTime(), 0.1, 1e-12);
  OxManipulatorSystemState second;
  ASSERT_TRUE(simulation.calculateState(plant + 0.004, second));
  EXPECT_TRUE(second == again);
}

TEST(OxSystemSimulationSteppingTest, ATimeStepThatIsNotFiniteOrNotPositiveIsRefused) {
  // A step that is not positive cannot advance the clock: a negative one
  // used to step it back and return the plant's state before its own time as
  // a success.
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    double dt;
    char const* shown;
    char const* why;
  };
  for (Case const& c : {Case{std::numeric_limits<double>::quiet_NaN(), "nan", "finite"}, Case{inf, "inf", "finite"},
                        Case{-inf, "-inf", "finite"}, Case{-0.005, "-0.005", "positive"},
                        Case{-0.0, "-0", "positive"}, Case{0.0, "0", "positive"}}) {
    SCOPED_TRACE(c.dt);
    OxSystemSimulation simulation = dynamicSimulation();
    simulation.setTimeStep(c.dt);
    OxManipulatorSystemState const plant = simulation.statedSystem().state();
    OxManipulatorSystemState state = OxManipulatorSystemState::testObject();
    OxManipulatorSystemState const before = state;
    Messages const messages;
    EXPECT_FALSE(simulation.calculateState(0.05, state));
    EXPECT_TRUE(messages.has(4, std::string("OxSystemSimulation::calculateState(): the time step ") + c.shown +
                                    " s is not " + c.why + "; nothing is calculated."));
    EXPECT_TRUE(state == before);
    EXPECT_EQ(simulation.simulationTime(), 0.0);
    EXPECT_TRUE(simulation.statedSystem().state() == plant);
  }
}

TEST(OxSystemSimulationSteppingTest, TimesThatGiveNoStepCountAreRefused) {
  double const inf = std::numeric_limits<double>::infinity();
  for (double t : {std::numeric_limits<double>::quiet_NaN(), -inf}) {
    SCOPED_TRACE(t);
    OxSystemSimulation simulation = dynamicSimulation();
    OxManipulatorSystemState first;
    ASSERT_TRUE(simulation.calculateState(0.05, first));
    OxManipulatorSystemState const plant = simulation.statedSystem().state();
    double const clock = simulation.simulationTime();
    OxManipulatorSystemState state = OxManipulatorSystemState::testObject();
    OxManipulatorSystemState const before = state;
    Messages const messages;
    EXPECT_FALSE(simulation.calculateState(t, state));
    EXPECT_TRUE(messages.has(4, "OxSystemSimulation::calculateState(): the time " +
                                    std::string(std::isnan(t) ? "nan" : "-inf") +
                                    " s is not finite; nothing is calculated."));
    EXPECT_TRUE(state == before);
    EXPECT_EQ(simulation.simulationTime(), clock);
    EXPECT_TRUE(simulation.statedSystem().state() == plant);
  }
  // A far future time is served as any far request, capped by the iterations.
  OxSystemSimulation simulation = dynamicSimulation();
  OxManipulatorSystemState state;
  EXPECT_TRUE(simulation.calculateState(inf, state));
  EXPECT_GT(simulation.simulationTime(), 0.0);
  EXPECT_TRUE(std::isfinite(state.time()));
}

TEST(OxSystemSimulationSteppingTest, ATimeMoreThanOneStepBackRestartsAndOneWithinAStepDoesNot) {
  OxSystemSimulation simulation = dynamicSimulation();
  OxManipulatorSystemState state;
  ASSERT_TRUE(simulation.calculateState(0.1, state));
  double const plant = simulation.statedSystem().state().time();
  ASSERT_GT(plant, 0.05);
  // Less than one step back: neither a restart nor a step.
  ASSERT_TRUE(simulation.calculateState(plant - 0.004, state));
  EXPECT_EQ(simulation.statedSystem().state().time(), plant);
  // One and a half steps back: the plant starts again and replays up to the
  // time, which ends before where it was.
  ASSERT_TRUE(simulation.calculateState(plant - 0.0075, state));
  EXPECT_LT(simulation.statedSystem().state().time(), plant);
}

TEST(OxSystemSimulationSteppingTest, RewindReplaysWithTheSameTorqueNoise) {
  OxSystemSimulation simulation = dynamicSimulation();
  simulation.setRandomNumberSeed(17u);
  simulation.setNoiseInSimulationFlag(true);
  simulation.setJointTorqueOneSigmas(sigmas({{0.5, 0.5, 0.5}}));
  OxManipulatorSystemState const start = simulation.statedSystem().state();
  // The re-initialisation hands the new seed to the generator.
  simulation.setState(start);

  OxManipulatorSystemState first;
  ASSERT_TRUE(simulation.calculateState(0.05, first));
  Torques const torques = simulation.lastAppliedTorques();
  ASSERT_EQ(torques.size(), 2u);
  EXPECT_NE(torques[0].jointTorques()[0].value(), 0.0);
  EXPECT_FALSE(first.positionStates() == start.positionStates());
  // The sigma list grew to one entry per manipulator.
  EXPECT_EQ(simulation.jointTorqueOneSigmas().size(), 2u);

  // Other draws from the generator between the runs must not matter.
  OxRandom::normalRandom(0.0, 1.0);
  OxManipulatorSystemState rewound;
  ASSERT_TRUE(simulation.calculateState(0.0, rewound));
  EXPECT_EQ(simulation.simulationTime(), 0.0);
  EXPECT_TRUE(simulation.statedSystem().state() == start);

  OxManipulatorSystemState replayed;
  ASSERT_TRUE(simulation.calculateState(0.05, replayed));
  EXPECT_TRUE(replayed == first);
  EXPECT_TRUE(simulation.lastAppliedTorques() == torques);

  // Another seed gives other noise.
  simulation.setRandomNumberSeed(18u);
  ASSERT_TRUE(simulation.calculateState(0.0, rewound));
  ASSERT_TRUE(simulation.calculateState(0.05, replayed));
  EXPECT_FALSE(simulation.lastAppliedTorques() == torques);
}

/// dynamicSimulation with torque noise of 0.5 on every joint, seed 17.
OxSystemSimulation noisySimulation() {
  OxSystemSimulation simulation = dynamicSimulation();
  simulation.setRandomNumberSeed(17u);
  simulation.setNoiseInSimulationFlag(true);
  simulation.setJointTorqueOneSigmas(sigmas({{0.5, 0.5, 0.5}, {0.5, 0.5}}));
  simulation.setState(simulation.statedSystem().state());
  return simulation;
}

TEST(OxSystemSimulationSteppingTest, CopiesHandOversAndStepsLeaveTheThreadsGeneratorAlone) {
  OxSystemSimulation simulation = noisySimulation();
  OxRandom::seed(7u);
  OxRandom::Generator const expected = OxRandom::randomNumberGenerator();
  OxSystemSimulation copy(simulation);
  OxSystemSimulation assigned;
  assigned = simulation;
  simulation.setStatedSystem(simulation.statedSystem());
  OxManipulatorSystemState state;
  ASSERT_TRUE(copy.calculateState(0.05, state));
  ASSERT_TRUE(copy.calculateState(0.0, state));
  EXPECT_TRUE(OxRandom::randomNumberGenerator() == expected);
}

TEST(OxSystemSimulationSteppingTest, CopiesSteppedInTurnDrawTheNoiseOfACopySteppedAlone) {
  OxSystemSimulation const source = noisySimulation();
  OxManipulatorSystemState state;
  OxSystemSimulation alone(source);
  ASSERT_TRUE(alone.calculateState(0.025, state));
  ASSERT_TRUE(alone.calculateState(0.05, state));
  ASSERT_NE(alone.lastAppliedTorques()[0].jointTorques()[0].value(), 0.0);

  OxSystemSimulation first(source);
  OxSystemSimulation second(source);
  for (double t : {0.025, 0.05}) {
    ASSERT_TRUE(first.calculateState(t, state));
    ASSERT_TRUE(second.calculateState(t, state));
  }
  for (OxSystemSimulation const* copy : {&first, &second}) {
    EXPECT_TRUE(copy->lastAppliedTorques() == alone.lastAppliedTorques());
    EXPECT_TRUE(copy->statedSystem().state() == alone.statedSystem().state());
  }
}

TEST(OxSystemSimulationSteppingTest, EqualSimulationsSteppedInTurnStayBitIdentical) {
  // The sample arms under dynamic simulation measure their distances by GJK
  // on every step; nothing of one run may leak into the other through the
  // thread's generator.
  OxSystemSimulation first = simulationOf(OxStatedSystem::testObject());
  first.setTimeStep(0.005);
  first.setDynamicallySimulate(true);
  first.setExternalPositionControl(true);
  first.setPositionControlState(first.statedSystem().state());
  OxSystemSimulation second = first;
  OxManipulatorSystemState a, b;
  for (unsigned int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(first.calculateState(0.005 * i, a));
    ASSERT_TRUE(second.calculateState(0.005 * i, b));
    ASSERT_TRUE(a == b);
  }
}

TEST(OxSystemSimulationSteppingTest, KinematicModeIsPositionControlAlone) {
  OxSystemSimulation simulation = simulationOf(arms({3, 2}));
  ASSERT_FALSE(simulation.dynamicallySimulate());
  OxPositionControlContainer control = simulation.positionControlContainer();
  OxManipulatorSystemState expected;
  ASSERT_TRUE(control.calculateState(0.1, expected));

  OxManipulatorSystemState const plant = simulation.statedSystem().state();
  OxManipulatorSystemState state;
  ASSERT_TRUE(simulation.calculateState(0.1, state));
  EXPECT_TRUE(state == expected);
  EXPECT_TRUE(simulation.statedSystem().state() == plant);
  EXPECT_EQ(simulation.simulationTime(), 0.0);
  EXPECT_TRUE(simulation.lastAppliedTorques().size() == 0);
}

TEST(OxSystemSimulationSteppingTest, AFailedSimulatorFailsTheStepAndKeepsTheClockAndThePlant) {
  // Simulators without integrators cannot step: with a 1 ms step they fail
  // in the first of a control step's five sub-steps, with a 5 ms step in
  // the last one (the sub-steps before it only extrapolate).
  for (double step : {0.001, 0.005}) {
    SCOPED_TRACE(step);
    OxSystemSimulation simulation = dynamicSimulation();
    OxDynamicSimulatorSystem broken;
    OxIndividualDynamicSimulator unable;
    unable.setTimeStep(step);
    broken.pushIndividualSimulator(unable);
    broken.pushIndividualSimulator(unable);
    simulation.setDynamicSimulatorSystem(broken);
    simulation.setDynamicallySimulate(true);
    OxManipulatorSystemState const start = simulation.statedSystem().state();

    // Every retry starts the same step again from the same plant: none may
    // find the plant already at the step's target and pass.
    Messages const messages;
    for (int attempt = 0; attempt < 6; ++attempt) {
      SCOPED_TRACE(attempt);
      OxManipulatorSystemState state;
      EXPECT_FALSE(simulation.calculateState(0.05, state));
      EXPECT_EQ(simulation.simulationTime(), 0.0);
      EXPECT_TRUE(simulation.statedSystem().state() == start);
      // The state is still written.
      EXPECT_DOUBLE_EQ(state.time(), 0.005);
    }
    EXPECT_TRUE(
        messages.has(4, "OxIndividualDynamicSimulator::simulateOneStep - integrators have not been set.\n"));
  }
}

TEST(OxSystemSimulationSteppingTest, LimitsClampMotorSideTorquesToTheConverterRange) {
  struct Case {
    char const* name;
    double gearRatio;
    double torque;
    double expected;
  };
  Case const cases[] = {
      {"above the range", 1.0, 10.0, 5.0}, {"below the range", 1.0, -10.0, -5.0},
      {"inside the range", 1.0, 3.0, 3.0}, {"geared above", 4.0, 10.0, 5.0},
      {"geared below", 4.0, -10.0, -5.0},  {"negative gear", -2.0, 10.0, 5.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxJointActuator actuator;
    actuator.setGearRatio(c.gearRatio);
    actuator.setMinTorque(-5.0);
    actuator.setMaxTorque(5.0);
    OxIndividualManipulator arm;
    arm.setLabel("arm");
    OxManipulatorLink link = OxSimTest::rodLink(0.5, 1.0, 0.01);
    link.setJointActuator(actuator);
    arm.addChild(link);
    OxStatedSystem stated = OxSimTest::statedWith(OxVector(0, 0, 1));
    stated.addManipulator(arm, OxSimTest::positions(OxSimTest::reals({0.0})),
                          OxSimTest::velocities(OxSimTest::reals({0.0})));
    OxSystemSimulation simulation;
    {
      // Without control descriptions position control has no sets to give.
      Messages const quiet;
      simulation.setStatedSystem(stated);
    }

    Torques torques(2);
    torques[0] = OxSimTest::torqueOf(OxSimTest::reals({c.torque, 99.0}));
    torques[0].setGeneralForce(OxGeneralForce(OxVector(50, 0, 0), OxVector()));
    torques[1] = OxSimTest::torqueOf(OxSimTest::reals({99.0}));
    simulation.limitControlTorques(torques);
    EXPECT_DOUBLE_EQ(torques[0].jointTorques()[0].value(), c.expected);
    // A torque past the joints, the base force and a manipulator the
    // system lacks are left alone.
    EXPECT_EQ(torques[0].jointTorques()[1].value(), 99.0);
    EXPECT_EQ(torques[0].generalForce().linear(), OxVector(50, 0, 0));
    EXPECT_EQ(torques[1].jointTorques()[0].value(), 99.0);
  }
}

TEST(OxSystemSimulationSteppingTest, TorqueNoiseUsesOneSigmaPastTheListAndSparesBaseForces) {
  OxSystemSimulation const simulation;
  Torques torques(3);
  torques[0] = OxSimTest::torqueOf(OxSimTest::reals({1.0, 2.0, 3.0}));
  torques[0].setGeneralForce(OxGeneralForce(OxVector(7, 0, 0), OxVector()));
  torques[1] = OxSimTest::torqueOf(OxSimTest::reals({4.0}));
  torques[2] = OxSimTest::torqueOf(OxSimTest::reals({5.0}));
  SigmaLists const given = sigmas({{0.0, 0.25}, {2.0}});

  OxRandom::seed(5u);
  simulation.addNoiseToControlTorques(torques, given);
  OxRandom::seed(5u);
  double const j0 = OxRandom::normalRandom(1.0, 0.0);
  double const j1 = OxRandom::normalRandom(2.0, 0.25);
  double const j2 = OxRandom::normalRandom(3.0, 1.0);
  double const k0 = OxRandom::normalRandom(4.0, 2.0);
  EXPECT_EQ(torques[0].jointTorques()[0].value(), j0);
  EXPECT_EQ(torques[0].jointTorques()[1].value(), j1);
  EXPECT_EQ(torques[0].jointTorques()[2].value(), j2);
  EXPECT_EQ(torques[1].jointTorques()[0].value(), k0);
  EXPECT_EQ(torques[0].generalForce().linear(), OxVector(7, 0, 0));
  // No sigma list: no noise.
  EXPECT_EQ(torques[2].jointTorques()[0].value(), 5.0);
}

TEST(OxSystemSimulationSteppingTest, ForceControlOffLeavesPlacementsAndSetsAlone) {
  OxSystemSimulation simulation = dynamicSimulation();
  OxSystemSimulation::Placements const placements = simulation.desiredPlacementVector();
  OxEndEffectorSet const set = simulation.endEffectorSet(0);
  OxManipulatorSystemState state;
  ASSERT_TRUE(simulation.calculateState(0.05, state));
  EXPECT_TRUE(simulation.desiredPlacementVector() == placements);
  EXPECT_TRUE(simulation.endEffectorSet(0) == set);
}

/// A touch sensor that reads the same force at every step, contact or not.
class SteadyTouch : public OxTouchSensorProcessor {
public:
  OxXmlObject* clone() const override { return new SteadyTouch(*this); }
  bool simulateSensorOutput(OxSystemActiveState&, OxStatedSystem const&) const override {
    m_readings.assign(1, 0.5);
    setSensorReadingsReady(true);
    return true;
  }
  /// Every force the sensor serves gets the reading, not only the first.
  bool computeForceDelta(OxStatedSystem const& statedSystem, OxDesiredForce const& desiredForce,
                         OxGeneralForce& delta) const override {
    return computeForceDeltaFromSensorReadings(statedSystem, desiredForce, m_readings, delta);
  }
};

/// The sample system simulated dynamically, with force control on: one
/// desired force per group on the tip of manipulator 0, read by a touch
/// sensor on the tip's shape; `manipulators` entries of desired forces.
class ForcePlacement : public ::testing::Test {
protected:
  void SetUp() override {
    simulation = simulationOf(OxStatedSystem::testObject());
    simulation.setTimeStep(0.005);
    simulation.setDynamicallySimulate(true);
    simulation.setExternalPositionControl(true);
    simulation.setPositionControlState(simulation.statedSystem().state());
    OxIndividualManipulator const& arm = simulation.statedSystem().system().manipulators()[0];
    OxManipulatorLink const* tip = arm.linkByIndex(arm.jointDof() - 1);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->shapeContainer().topElement(), nullptr);
    tipLabel = tip->label();
    SteadyTouch touch;
    touch.setLinkName(tipLabel);
    touch.setSensorShapeName(tip->shapeContainer().topElement()->identifier());
    OxSensorProcessorContainer sensor;
    sensor.setTopElement(touch);
    OxForceControlSystem::SensorMap sensors;
    sensors.add(OxXmlBasicType<std::string>("tip"), sensor);
    OxForceControlSystem::SensorMapVector maps;
    maps.pushBack(sensors);
    OxForceControlSystem force;
    force.setSensorMapVector(maps);
    simulation.setForceControlSystem(force);
    simulation.setDesiredForceVec3D(forces(1, 1));
    simulation.setIsForceControlOn(OxXmlBasicType<bool>(true));
    start = simulation.statedSystem().state().time();
  }

  /// `groups` single-force groups on the tip for manipulator 0, then empty
  /// entries up to `manipulators`.
  OxSystemSimulation::DesiredForces forces(unsigned int groups, unsigned int manipulators) const {
    OxSystemSimulation::DesiredForces all(manipulators);
    all[0].resize(groups);
    for (unsigned int j = 0; j < groups; ++j) {
      OxDesiredForce one;
      one.setForce(OxGeneralForce(OxVector(0, 0, 1), OxVector()));
      one.setLinkName(tipLabel);
      one.setType(OxDesiredForce::SCALAR);
      all[0][j].pushBack(one);
    }
    return all;
  }

  OxSystemSimulation simulation;
  std::string tipLabel;
  double start = 0.0;
};

TEST_F(ForcePlacement, ForcePlacementsFollowTheUsersAndForceEndEffectorsJoinTheGuideFrames) {
  unsigned int const own = simulation.desiredPlacementVector()[0].size();
  unsigned int const guides = simulation.endEffectorSet(0).size();
  OxManipulatorSystemState state;
  ASSERT_TRUE(simulation.calculateState(start + 0.012, state));
  EXPECT_EQ(simulation.desiredPlacementVector()[0].size(), own + 1);
  EXPECT_EQ(simulation.endEffectorSet(0).size(), guides + 1);
  EXPECT_EQ(simulation.guideFrameEndEffectorSetVec()[0].size(), guides);
  // Later steps keep the force placement in the last entry.
  ASSERT_TRUE(simulation.calculateState(start + 0.03, state));
  EXPECT_EQ(simulation.desiredPlacementVector()[0].size(), own + 1);
  EXPECT_TRUE(simulation.desiredPlacementVector()[0].offsetTransformations()[own] ==
              simulation.forceControlSystem().forcePlacementVector()[0].offsetTransformations()[0]);
}

TEST_F(ForcePlacement, MoreForcePlacementsThanDesiredOnesFailTheStep) {
  OxManipulatorSystemState state;
  ASSERT_TRUE(simulation.calculateState(start + 0.012, state));
  unsigned int const desired = simulation.desiredPlacementVector()[0].size();
  simulation.setDesiredForceVec3D(forces(desired + 1, 1));
  double const reached = simulation.simulationTime();
  Messages const messages;
  EXPECT_FALSE(simulation.calculateState(start + 0.03, state));
  EXPECT_TRUE(messages.has(4, "OxSystemSimulation::calcForcePlacement, size invalid"));
  EXPECT_EQ(simulation.simulationTime(), reached);
}

TEST_F(ForcePlacement, MoreForceEndEffectorSetsThanManipulatorsIsAMergeError) {
  unsigned int const manipulators = simulation.statedSystem().system().manipulators().size();
  simulation.setDesiredForceVec3D(forces(1, manipulators + 1));
  Messages const messages;
  OxManipulatorSystemState state;
  EXPECT_FALSE(simulation.calculateState(start + 0.012, state));
  EXPECT_TRUE(messages.has(4, " Merge error in OxSystemSimulation::calcForcePlacement"));
  EXPECT_EQ(simulation.simulationTime(), start);
}

}  // namespace
