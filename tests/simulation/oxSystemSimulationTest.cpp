// The simulation document: defaults, round trips, copies, the control model
// switch and the operations that reach into every member.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "control/endEffectors/oxPointEndEffector.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxManipulatorDataCapture.h"
#include "tests/simulation/oxSystemSimulationFixture.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"

namespace {

using OxSimulationTest::arms;
using OxSimulationTest::Messages;
using OxSimulationTest::simulationOf;

/// Every member away from its default.
OxSystemSimulation everyMemberSet() {
  // The set-up step gives the sample system matching controllers and simulators first; the setters
  // below then replace members one at a time. Position control and the joint controllers keep what
  // the set-up gave them, apart from what a setter hands on to them.
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  simulation.setDynamicSimulatorSystem(OxDynamicSimulatorSystem::testObject());
  // The values differ from both sources they could be mistaken for: 0.004 is neither the
  // constructor's 0.005 nor the set-up's 0.014, and 7 is not the default 20. A value lost on the
  // way through a document therefore shows as a difference.
  simulation.setTimeStep(0.004);
  simulation.setMaxIterations(7);
  simulation.setDynamicallySimulate(true);
  simulation.setVisualizationParameters(OxVisualizationParameters::testObject());
  simulation.setRandomNumberSeed(42u);
  simulation.setViewerParameters(OxViewerParameters::testObject());
  simulation.setManipulatorGraspingModules(OxSystemSimulation::GraspingModules(2));
  simulation.setForceControlSystem(OxForceControlSystem::testObject());
  simulation.setIsForceControlOn(OxXmlBasicType<bool>(true));
  simulation.setStorageSystemDataCapture(OxSystemDataCapture::testObject());
  OxSystemSimulation::DisplayCaptures displays;
  displays.pushBack(OxDisplaySystemDataCapture::testObject());
  simulation.setDisplaySystemDataCaptureVector(displays);
  // Sharing has to go off before the control model is set further down. While it is on, a model
  // handed in is not kept, and switching it off later starts with an empty one.
  simulation.setShareStatedSystemWithControl(false);
  // The controller's model must match the plant's manipulators to pass the
  // integrity check that ends a read; a different state tells them apart.
  OxStatedSystem model = OxStatedSystem::testObject();
  // Only the time is changed, to 0.125. The manipulators stay those of the plant, and the
  // comparison test can replace this model with a plain test object and still see a difference.
  OxManipulatorSystemState later = model.state();
  later.setTime(0.125);
  model.setState(later);
  simulation.setControlStatedSystem(model);
  // This also reaches the joint controllers, not just the simulation's own flag, so the flag is
  // carried in two places from here on.
  simulation.setNoiseInSimulationFlag(true);
  // The first index is the manipulator, the second the joint. Both lists need an entry, since the
  // round-trip test changes `[1][0]`.
  OxSystemSimulation::SigmaLists sigmas(2);
  sigmas[0].pushBack(OxXmlBasicType<double>(0.25));
  sigmas[1].pushBack(OxXmlBasicType<double>(0.5));
  simulation.setJointTorqueOneSigmas(sigmas);
  simulation.setSystemRandomVariation(OxSystemRandomVariation::testObject());
  simulation.setUseControlTorquesInDynamicSimulation(false);
  simulation.setOutputWriterVector(OxOutputWriterVector::testObject());
  simulation.setImageSensorVector(OxImageSensorVector::testObject());
  return simulation;
}

// The expected values are those of the bare constructor. The set-up that `simulationOf` gives
// differs in places: it has a time step of 0.014 and is kinematic, where a new simulation has
// 0.005 and is dynamic.
TEST(OxSystemSimulationTest, DefaultsAreThoseOfAnEmptySimulation) {
  OxSystemSimulation const simulation;
  EXPECT_TRUE(simulation.statedSystem().system().manipulators().size() == 0);
  EXPECT_EQ(simulation.timeStep(), 0.005);
  EXPECT_EQ(simulation.maxIterations(), 20u);
  EXPECT_TRUE(simulation.dynamicallySimulate());
  EXPECT_TRUE(simulation.shareStatedSystemWithControl());
  EXPECT_FALSE(simulation.noiseInSimulationFlag());
  EXPECT_FALSE(simulation.isForceControlOn().value());
  EXPECT_TRUE(simulation.useControlTorquesInDynamicSimulation());
  EXPECT_EQ(simulation.randomNumberSeed(), 0u);
  EXPECT_EQ(simulation.storageSystemDataCapture().label(), "Storage");
  EXPECT_TRUE(simulation.guideFrameEndEffectorSetVec().size() == 0);
  // Addresses are compared on purpose: with sharing on, the control model is the plant object
  // itself and not an equal copy of it.
  EXPECT_EQ(&simulation.controlStatedSystem(), &simulation.statedSystem());
}

/// Notes the first number the simulation's own generator gives in a step
/// (the generator is the thread's for the step's duration).
class DrawingSimulation : public OxSystemSimulation {
public:
  // A step calls this hook, which makes it a place to look at the generator in use. The draw uses
  // up one number, but both simulations under comparison do the same, and the call is passed on to
  // the base class so that the step goes on as usual.
  bool calcForcePlacement(double dt) override {
    firstDraw = OxRandom::randomNumberGenerator()();
    return OxSystemSimulation::calcForcePlacement(dt);
  }
  // Overwritten by every call, so it holds the draw of the latest step. The test reads it after
  // exactly one explicit step.
  OxRandom::Generator::result_type firstDraw = 0;
};

// The constructor leaves out what re-initialising a default simulation
// would repeat; the re-initialised one is the oracle.
TEST(OxSystemSimulationTest, ANewSimulationIsOneReinitialisedAfterConstruction) {
  DrawingSimulation fresh;
  DrawingSimulation oracle;
  // Only the oracle is re-initialised. If initialisation gains work that the constructor does not
  // repeat, the two come apart in one of the comparisons below.
  oracle.initializeComponents();
  EXPECT_TRUE(fresh == oracle);
  EXPECT_TRUE(fresh.initialState() == oracle.initialState());
  EXPECT_EQ(fresh.simulationTime(), oracle.simulationTime());
  EXPECT_TRUE(fresh.guideFrameEndEffectorSetVec() == oracle.guideFrameEndEffectorSetVec());
  // The two results are compared with each other rather than with true: the point is that both
  // simulations behave alike, whatever an empty one returns. The step also fills `firstDraw`, so
  // it has to come before the next line.
  EXPECT_EQ(fresh.dynamicallySimulateOneStep(0.005), oracle.dynamicallySimulateOneStep(0.005));
  EXPECT_EQ(fresh.firstDraw, oracle.firstDraw);
  // A request two steps back rewinds to the simulators' copy.
  OxManipulatorSystemState freshState;
  OxManipulatorSystemState oracleState;
  // With a step of 0.005, the time -0.01 lies more than one step before the start, which is the
  // condition for a restart. The containers are compared only afterwards, so that they show what
  // the restart put back.
  EXPECT_EQ(fresh.calculateState(-0.01, freshState), oracle.calculateState(-0.01, oracleState));
  EXPECT_TRUE(freshState == oracleState);
  EXPECT_TRUE(fresh.dynamicSimulatorSystem() == oracle.dynamicSimulatorSystem());
  EXPECT_TRUE(fresh.positionControlContainer() == oracle.positionControlContainer());
}

TEST(OxSystemSimulationTest, DocumentWithEveryMemberRoundTrips) {
  OxSystemSimulation const sample = everyMemberSet();
  // Declared before the write and kept to the end of the test, because the document is opened
  // again by its relative name further down.
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  OxSystemSimulation back;
  ASSERT_TRUE(OxXml::writeAndReadLiterally(sample, back, "simulation.xml", OxSim::OxSimulationToken));
  EXPECT_TRUE(back == sample);

  // The raw text covers what equality cannot. `dynamicallySimulate`, for one, is true in the
  // sample and in a newly constructed simulation, so the two would agree on it even if the
  // document left it out.
  std::ifstream in("simulation.xml");
  std::stringstream text;
  text << in.rdbuf();
  for (char const* name : {"<simulation", "statedSystem", "positionControlContainer", "jointControllerSystemContainer",
                           "dynamicSimulatorSystem", "timeStep", "maxIterations", "dynamicallySimulate",
                           "visualizationParameters", "randomNumberSeed", "viewerParameters",
                           "manipulatorGraspingModules", "forceControlSystem", "isForceControlOn",
                           "storageSystemDataCapture", "displaySystemDataCapture", "shareStatedSystemWithControl",
                           "controlStatedSystem", "noiseFlag", "jointTorqueOneSigmas", "systemRandomVariation",
                           "useControlTorquesInDynamicSimulation"}) {
    SCOPED_TRACE(name);
    // The search is case-sensitive, so `statedSystem` is not found inside `controlStatedSystem` or
    // `shareStatedSystemWithControl`.
    EXPECT_NE(text.str().find(name), std::string::npos);
  }

  // Every member takes part in the comparison.
  OxSystemSimulation changed(sample);
  // The sample has 42. The seed is checked here because the table in the next test has no case for
  // it.
  changed.setRandomNumberSeed(43u);
  EXPECT_FALSE(changed == sample);
  OxSystemSimulation::SigmaLists other = sample.jointTorqueOneSigmas();
  other[1][0].value() = 0.75;
  // Assigning the sample again undoes the seed change, so the sigma of 0.75 instead of 0.5 is the
  // only difference left for the second check.
  changed = sample;
  changed.setJointTorqueOneSigmas(other);
  EXPECT_FALSE(changed == sample);
}

// A member added to the simulation needs three things here: a value in `everyMemberSet`, a case
// that moves it away from that value, and a place in the comparison. A case that sets the value
// the sample already has would fail its expectation.
TEST(OxSystemSimulationTest, EveryMemberTakesPartInTheComparison) {
  OxSystemSimulation const sample = everyMemberSet();
  OxStatedSystem const one = OxStatedSystem::testObjectOneManipulator();
  struct Case {
    char const* name;
    // Receives a new copy of the sample for each case, so changes do not add up and an inequality
    // can be traced to the case that is named.
    std::function<void(OxSystemSimulation&)> change;
  } const cases[] = {
      {"statedSystem", [&](OxSystemSimulation& s) { s.statedSystem() = one; }},
      {"positionControlContainer",
       [](OxSystemSimulation& s) {
         // The system is fetched, changed and put back as a whole. The step of 0.02 differs from
         // the 0.008 of the default set-up, so the container is no longer equal.
         OxPositionControlSystem system = s.positionControlSystem();
         system.setTimeStep(0.02);
         s.setPositionControlSystem(system);
       }},
      {"jointControllerSystemContainer",
       [](OxSystemSimulation& s) { s.setJointControllerSystemContainer(OxJointControllerSystemContainer()); }},
      {"dynamicSimulatorSystem", [](OxSystemSimulation& s) { s.setDynamicSimulatorSystem(OxDynamicSimulatorSystem()); }},
      {"timeStep", [](OxSystemSimulation& s) { s.setTimeStep(0.003); }},
      {"maxIterations", [](OxSystemSimulation& s) { s.setMaxIterations(8); }},
      {"dynamicallySimulate", [](OxSystemSimulation& s) { s.setDynamicallySimulate(false); }},
      {"visualizationParameters",
       [](OxSystemSimulation& s) { s.setVisualizationParameters(OxVisualizationParameters()); }},
      {"viewerParameters", [](OxSystemSimulation& s) { s.setViewerParameters(OxViewerParameters()); }},
      {"manipulatorGraspingModules",
       [](OxSystemSimulation& s) { s.setManipulatorGraspingModules(OxSystemSimulation::GraspingModules(1)); }},
      {"forceControlSystem", [](OxSystemSimulation& s) { s.setForceControlSystem(OxForceControlSystem()); }},
      {"isForceControlOn", [](OxSystemSimulation& s) { s.setIsForceControlOn(OxXmlBasicType<bool>(false)); }},
      {"storageSystemDataCapture",
       [](OxSystemSimulation& s) { s.setStorageSystemDataCapture(OxSystemDataCapture()); }},
      {"displaySystemDataCapture",
       [](OxSystemSimulation& s) { s.setDisplaySystemDataCaptureVector(OxSystemSimulation::DisplayCaptures()); }},
      {"outputWriterVector", [](OxSystemSimulation& s) { s.setOutputWriterVector(OxOutputWriterVector()); }},
      {"imageSensorVector", [](OxSystemSimulation& s) { s.setImageSensorVector(OxImageSensorVector()); }},
      {"shareStatedSystemWithControl", [](OxSystemSimulation& s) { s.setShareStatedSystemWithControl(true); }},
      {"controlStatedSystem", [&](OxSystemSimulation& s) { s.setControlStatedSystem(OxStatedSystem::testObject()); }},
      {"jointTorqueOneSigmas", [](OxSystemSimulation& s) { s.setJointTorqueOneSigmas(OxSystemSimulation::SigmaLists()); }},
      {"systemRandomVariation", [](OxSystemSimulation& s) { s.setSystemRandomVariation(OxSystemRandomVariation()); }},
      {"useControlTorquesInDynamicSimulation",
       [](OxSystemSimulation& s) { s.setUseControlTorquesInDynamicSimulation(true); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSystemSimulation changed(sample);
    c.change(changed);
    EXPECT_FALSE(changed == sample);
    // Asks the other way round as well, from the sample and through the pointer form, so that a
    // comparison which works in one direction only does not pass.
    EXPECT_FALSE(sample.equality(&changed));
  }
  // The flag alone: without joint controllers nothing else carries it.
  OxSystemSimulation quiet(sample);
  quiet.setJointControllerSystemContainer(OxJointControllerSystemContainer());
  OxSystemSimulation noisy(quiet);
  noisy.setNoiseInSimulationFlag(false);
  EXPECT_FALSE(noisy == quiet);
}

TEST(OxSystemSimulationTest, ADocumentWhoseControllerDoesNotFitItsPlantIsRefused) {
  // One control description for two manipulators: stepping it would index
  // past the descriptions.
  OxSystemSimulation simulation = simulationOf(arms({3}));
  // Replacing the plant does not add a control description: position control still has the one
  // made for the single arm, while the system now has two. That mismatch is what the document
  // carries.
  simulation.setStatedSystem(arms({3, 3}));
  std::string document;
  // Writing does not refuse the mismatch; the check comes at the end of reading. The collector of
  // messages is therefore created after the write and before the read.
  ASSERT_TRUE(simulation.writeToBuffer(document, OxSim::OxSimulationToken));
  Messages const messages;
  OxSystemSimulation readBack;
  EXPECT_FALSE(readBack.readFromBuffer(document));
  EXPECT_TRUE(messages.has(4,
                           "OxPositionControlSystem::integrityCheck(): the number of control descriptions, 1, "
                           "does not match the number of manipulators, 2.\n"));
}

TEST(OxSystemSimulationTest, StateSettersReachTheControlModelAndPositionControl) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  // With sharing on, the comparison of the control model with the plant would compare an object
  // with itself. A separate model makes it a real check that the setters pass the state on.
  simulation.setShareStatedSystemWithControl(false);
  simulation.setControlStatedSystem(OxStatedSystem::testObject());
  OxManipulatorSystemState const start = simulation.statedSystem().state();
  OxPositionState position = start.positionStates()[0];
  OxPositionState::JointVector q = position.jointPositions();
  ASSERT_FALSE(q.size() == 0);
  // The shift of 0.25 makes the new position differ from the start. Without it a setter that did
  // nothing would satisfy the comparisons between the models. The size check before it guards the
  // index.
  q[0].value() += 0.25;
  position.setJointPositions(q);
  OxVelocityState velocity = start.velocityStates()[0];
  OxVelocityState::JointVector qd = velocity.jointVelocities();
  ASSERT_FALSE(qd.size() == 0);
  qd[0].value() += 0.25;
  velocity.setJointVelocities(qd);
  OxManipulatorSystemState later = start;
  later.setTime(0.5);
  // This state differs in both time and position, so the two whole-state setters have to pass on
  // both. The two individual setters leave the time as it was.
  later.positionStates()[0] = position;
  struct Case {
    char const* name;
    std::function<void()> call;
  } const cases[] = {
      {"setState", [&] { simulation.setState(later); }},
      {"setCurrentState", [&] { simulation.setCurrentState(later); }},
      {"setIndividualPositionState", [&] { simulation.setIndividualPositionState(0, position); }},
      {"setIndividualVelocityState", [&] { simulation.setIndividualVelocityState(0, velocity); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same state in the plant and in the control model. Otherwise a
    // setter that fails to reach the control model could pass on what the case before it left
    // there.
    simulation.setState(start);
    simulation.setControlStatedSystem(OxStatedSystem::testObject());
    c.call();
    EXPECT_FALSE(simulation.statedSystem().state() == start);
    EXPECT_TRUE(simulation.controlStatedSystem().state() == simulation.statedSystem().state());
    OxStatedSystem const* controlled = simulation.positionControlContainer().statedSystem();
    // Fetched after the call and checked for null, since position control hands out its stated
    // system as a pointer and may have none.
    ASSERT_NE(controlled, nullptr);
    // Position control derives its own velocities from the placements.
    EXPECT_TRUE(controlled->state().positionStates() == simulation.statedSystem().state().positionStates());
    EXPECT_EQ(controlled->state().time(), simulation.statedSystem().state().time());
  }
}

TEST(OxSystemSimulationTest, ARewindRestoresTheSimulatorsLastSetAndNotThoseBefore) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  OxDynamicSimulatorSystem simulators = simulation.dynamicSimulatorSystem();
  simulators.setDynamicSystemTimeStep(0.0005);
  simulation.setDynamicSimulatorSystem(simulators);
  // Rewinding belongs to dynamic stepping; in kinematic mode the call only asks position control,
  // and the simulators would not be touched. The default set-up is kinematic, so the mode has to
  // be switched.
  simulation.setDynamicallySimulate(true);
  OxManipulatorSystemState state;
  // A time of -1.0 is far more than one step before the start and so forces the restart. The
  // result of the call is left unchecked, as only the simulators' step size matters here: 0.0005
  // must survive.
  simulation.calculateState(-1.0, state);
  EXPECT_EQ(simulation.dynamicSystemTimeStep(), 0.0005);
}

TEST(OxSystemSimulationTest, CopiesAreEqualAndRewindToTheSourcesCurrentState) {
  OxSystemSimulation source = everyMemberSet();
  OxSystemSimulation const copied(source);
  EXPECT_TRUE(copied == source);
  OxSystemSimulation assigned;
  assigned = source;
  EXPECT_TRUE(assigned == source);
  // Assigning through a reference makes this a self-assignment, which must leave the simulation
  // equal to its source.
  OxSystemSimulation const& self = assigned;
  assigned = self;
  EXPECT_TRUE(assigned == source);
  EXPECT_TRUE(assigned.equality(&source));
  // An object of another type is unequal; the comparison has to find that out from the pointer it
  // gets.
  EXPECT_FALSE(assigned.equality(&source.viewerParameters()));

  OxManipulatorSystemState moved = source.statedSystem().state();
  moved.setTime(0.5);
  // The plant and the clock move to 0.5 while the source's own rewind point stays at 0.0, which
  // gives the copies below two different times to choose from.
  source.setCurrentState(moved);
  EXPECT_EQ(source.initialState().time(), 0.0);
  // A copy does not take over the source's rewind point. It makes the source's current state its
  // own: the source would go back to 0.0, the copy goes back to 0.5. Assignment follows the same
  // rule.
  OxSystemSimulation const later(source);
  EXPECT_EQ(later.initialState().time(), 0.5);
  EXPECT_EQ(later.simulationTime(), 0.5);
  assigned = source;
  EXPECT_EQ(assigned.initialState().time(), 0.5);
}

TEST(OxSystemSimulationTest, SetStateMovesTheRewindPointAndSetCurrentStateDoesNot) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  simulation.setDynamicallySimulate(true);
  OxManipulatorSystemState state = simulation.statedSystem().state();
  state.setTime(0.25);
  // Three times are in play: the plant, the clock and the rewind point. This call moves the first
  // two to 0.25 and leaves the third at 0.0; `setState` below moves all of them to 0.75.
  simulation.setCurrentState(state);
  EXPECT_EQ(simulation.initialState().time(), 0.0);
  EXPECT_EQ(simulation.simulationTime(), 0.25);
  state.setTime(0.75);
  simulation.setState(state);
  EXPECT_EQ(simulation.initialState().time(), 0.75);
  // Sets the plant's time and the clock to zero but leaves the rewind point at 0.75, so the rewind
  // point can lie later than the present.
  simulation.resetTime();
  EXPECT_EQ(simulation.statedSystem().state().time(), 0.0);
  EXPECT_EQ(simulation.simulationTime(), 0.0);
  EXPECT_EQ(simulation.initialState().time(), 0.75);
}

TEST(OxSystemSimulationTest, ChangesForNoManipulatorKeepTheDesiresAndTheRewindPoint) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  OxManipulatorSystemState state = simulation.statedSystem().state();
  state.setTime(0.25);
  // Puts the present at 0.25 while the rewind point stays at 0.0. A call that re-initialised the
  // simulation would move the rewind point to 0.25 and be noticed.
  simulation.setCurrentState(state);
  OxSystemSimulation::Placements placements = simulation.desiredPlacementVector();
  OxCoordinateSystemTransformation moved = placements[0].offsetTransformations()[0];
  // The shift of 0.05 takes the desired placement away from where the end effector is. A call that
  // took the placements anew from the plant would lose it.
  moved.setTranslation(moved.translation() + OxVector(0.05, 0.0, 0.0));
  ASSERT_TRUE(placements[0].setOffsetInSystem(0, moved));
  simulation.setDesiredPlacementVector(placements);
  OxEndEffectorSet const set = simulation.endEffectorSet(0);
  OxControlExpressionContainer const container = simulation.controlExpressionContainer(0);
  OxIndividualVelocityControlDescription const description = simulation.individualVelocityControlDescription(0);
  struct Case {
    char const* name;
    std::function<void()> call;
  } const cases[] = {
      {"end-effector set", [&] { simulation.setEndEffectorSet(set, 5); }},
      {"expression container", [&] { simulation.setControlExpressionContainer(container, 5); }},
      {"description", [&] { simulation.setIndividualVelocityControlDescription(description, 5); }},
      {"position state", [&] { simulation.setIndividualPositionState(5, OxPositionState()); }},
      {"velocity state", [&] { simulation.setIndividualVelocityState(5, OxVelocityState()); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Messages const messages;
    // Index 5 is past the last manipulator. Each setter must then drop the whole call, including
    // the follow-up work it does for a valid index.
    c.call();
    EXPECT_TRUE(simulation.desiredPlacementVector() == placements);
    EXPECT_EQ(simulation.initialState().time(), 0.0) << "the rewind point stays";
  }
}

TEST(OxSystemSimulationTest, ControlModelFollowsTheSharingFlag) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  OxStatedSystem const one = OxStatedSystem::testObjectOneManipulator();
  // While sharing is on, this has no lasting effect: the control model stays the plant, and the
  // empty model found after switching off shows that nothing was stored either.
  simulation.setControlStatedSystem(one);
  EXPECT_EQ(&simulation.controlStatedSystem(), &simulation.statedSystem());

  simulation.setShareStatedSystemWithControl(false);
  EXPECT_NE(&simulation.controlStatedSystem(), &simulation.statedSystem());
  EXPECT_TRUE(simulation.controlStatedSystem().system().manipulators().size() == 0);
  simulation.setControlStatedSystem(one);
  EXPECT_TRUE(simulation.controlStatedSystem() == one);

  // Going back to sharing drops the separate model. After switching sharing off again the caller
  // has to set the model anew, as the empty system below shows.
  simulation.setShareStatedSystemWithControl(true);
  simulation.setShareStatedSystemWithControl(false);
  EXPECT_TRUE(simulation.controlStatedSystem().system().manipulators().size() == 0);
}

TEST(OxSystemSimulationTest, NoiseFlagAndSigmasReachTheJointControllers) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  simulation.setNoiseInSimulationFlag(true);
  // Points into the container that the simulation owns. The setters below change that controller
  // in place, so the same pointer shows their effect; it must not be used once the container is
  // replaced.
  auto const* joint =
      dynamic_cast<OxJointControllerSystem const*>(simulation.jointControllerSystemContainer().topElement());
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->sensorNoiseFlag());
  OxSystemSimulation::SigmaLists sigmas(1);
  sigmas[0].pushBack(OxXmlBasicType<double>(0.3));
  simulation.setJointPositionOneSigmas(sigmas);
  simulation.setJointVelocityOneSigmas(sigmas);
  EXPECT_TRUE(joint->jointPositionOneSigmas() == sigmas);
  EXPECT_TRUE(joint->jointVelocityOneSigmas() == sigmas);

  // A container put in later gets the flag too.
  OxJointControllerSystemContainer quiet;
  quiet.setTopElement(OxJointControllerSystem());
  simulation.setJointControllerSystemContainer(quiet);
  // Looked up again, because the container was replaced and the earlier pointer belonged to the
  // former content. The new controller was put in without the flag, so a true value here comes
  // from the simulation.
  auto const* replaced =
      dynamic_cast<OxJointControllerSystem const*>(simulation.jointControllerSystemContainer().topElement());
  ASSERT_NE(replaced, nullptr);
  EXPECT_TRUE(replaced->sensorNoiseFlag());
}

TEST(OxSystemSimulationTest, AddDesiredPlacementVectorNeedsMatchingCounts) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  OxSystemSimulation::Placements const before = simulation.desiredPlacementVector();
  // One entry more than there are manipulators. The call is dropped as a whole; the entries that
  // would fit are not added either.
  OxSystemSimulation::Placements wrong(before.size() + 1);
  simulation.addDesiredPlacementVector(wrong);
  EXPECT_TRUE(simulation.desiredPlacementVector() == before);

  // One empty list per manipulator, each then given a single placement. Adding appends to the
  // lists in place, so each grows by exactly one.
  OxSystemSimulation::Placements extra(before.size());
  for (unsigned int i = 0; i < extra.size(); ++i) extra[i].addOffsetTransformation(OxCoordinateSystemTransformation());
  simulation.addDesiredPlacementVector(extra);
  for (unsigned int i = 0; i < before.size(); ++i)
    EXPECT_EQ(simulation.desiredPlacementVector()[i].size(), before[i].size() + 1);
}

TEST(OxSystemSimulationTest, MergingWithItselfDoublesTheManipulators) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  unsigned int const n = simulation.statedSystem().system().manipulators().size();
  // Taken before the merge, since merging changes `simulation` while it reads from the other one.
  OxSystemSimulation const other(simulation);
  EXPECT_TRUE(simulation.mergeWith(other));
  EXPECT_EQ(simulation.statedSystem().system().manipulators().size(), 2 * n);
  EXPECT_EQ(simulation.guideFrameEndEffectorSetVec().size(), 2 * n);
}

TEST(OxSystemSimulationTest, ConvertingToReferencesReachesTheController) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  OxSystemSimulation const other(simulation);
  ASSERT_TRUE(simulation.mergeWith(other));
  simulation.findAndConvertToReferences();
  ASSERT_NE(simulation.positionControlContainer().statedSystem(), nullptr);
  // Compared by content: the controller's system has to match the plant after the conversion too,
  // or the document written below would not read back equal.
  EXPECT_TRUE(*simulation.positionControlContainer().statedSystem() == simulation.statedSystem());
  // So a simulation with references reads back equal.
  OxSystemSimulation readBack;
  std::string document;
  ASSERT_TRUE(simulation.writeToBuffer(document, OxSim::OxSimulationToken));
  ASSERT_TRUE(readBack.readFromBuffer(document));
  EXPECT_TRUE(readBack == simulation);
}

TEST(OxSystemSimulationTest, FromPositionControlSystemWithoutStatedSystemChangesNothing) {
  OxSystemSimulation simulation = simulationOf(OxStatedSystem::testObject());
  OxSystemSimulation const before(simulation);
  Ox::PrintCapture capture;
  // A position control system built by default has no stated system to take over. The call must
  // find this before it changes anything, which the comparison with the earlier copy confirms.
  EXPECT_FALSE(simulation.setFromPositionControlSystem(OxPositionControlSystem(), OxVisualizationParameters()));
  EXPECT_EQ(capture.text(), "OxSystemSimulation::setFromPositionControlSystem(): bad pointer.\n");
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_TRUE(simulation == before);
}

OxSystemDataCapture captureOfEvery(unsigned int manipulators) {
  OxSystemDataCapture capture;
  // Each entry carries only its manipulator index and no data to capture, which is enough for a
  // test that counts entries.
  for (unsigned int i = 0; i < manipulators; ++i) {
    OxManipulatorDataCapture one;
    one.setManipulatorIndex(i);
    capture.addManipulatorDataCapture(one);
  }
  return capture;
}

/// Makes `capture` the storage capture and both sides of the one display capture.
void captureEverywhere(OxSystemSimulation& simulation, OxSystemDataCapture const& capture) {
  simulation.setStorageSystemDataCapture(capture);
  OxDisplaySystemDataCapture display;
  display.setLeftSystemDataCapture(capture);
  display.setRightSystemDataCapture(capture);
  OxSystemSimulation::DisplayCaptures displays;
  displays.pushBack(display);
  simulation.setDisplaySystemDataCaptureVector(displays);
}

TEST(OxSystemSimulationTest, DeletingTheMiddleOfThreeManipulatorsShortensWhatIsIndexedByManipulator) {
  // The joint counts 3, 4 and 5 serve as marks: after the deletion, 5 joints at index 1 prove that
  // the middle arm went and the last one moved up.
  OxSystemSimulation simulation = simulationOf(arms({3, 4, 5}));
  captureEverywhere(simulation, captureOfEvery(3));
  simulation.setJointTorqueOneSigmas(OxSystemSimulation::SigmaLists(3));
  OxJointControllerSystemContainer const controllers = simulation.jointControllerSystemContainer();
  OxDynamicSimulatorSystem const simulators = simulation.dynamicSimulatorSystem();

  {
    OxSystemSimulation const before(simulation);
    Messages const quiet;
    // An unknown label gives a negative result and leaves the simulation as it was. A successful
    // call returns the index that the manipulator had, as below.
    EXPECT_LT(simulation.deleteManipulator("no such arm"), 0);
    EXPECT_TRUE(simulation == before);
  }

  EXPECT_EQ(simulation.deleteManipulator("arm1"), 1);
  ASSERT_EQ(simulation.statedSystem().system().manipulators().size(), 2u);
  EXPECT_EQ(simulation.guideFrameEndEffectorSetVec().size(), 2u);
  // The rewind point has to shrink along with the plant. Otherwise a restart would bring back
  // states for three manipulators in a system of two.
  OxManipulatorSystemState const& rewind = simulation.initialState();
  ASSERT_EQ(rewind.positionStates().size(), 2u);
  ASSERT_EQ(rewind.velocityStates().size(), 2u);
  EXPECT_EQ(rewind.positionStates()[1].jointPositions().size(), 5u);
  EXPECT_EQ(simulation.positionControlSystem().velocityControlSystem().getNumSupportedManipulators(), 2u);
  EXPECT_EQ(simulation.storageSystemDataCapture().manipulatorDataCaptureVector().size(), 2u);
  EXPECT_EQ(simulation.displaySystemDataCaptureVector()[0].leftSystemDataCapture().manipulatorDataCaptureVector().size(),
            2u);
  EXPECT_EQ(
      simulation.displaySystemDataCaptureVector()[0].rightSystemDataCapture().manipulatorDataCaptureVector().size(),
      2u);
  // Joint controllers, simulators and sigmas are left as they were.
  EXPECT_TRUE(simulation.jointControllerSystemContainer() == controllers);
  EXPECT_TRUE(simulation.dynamicSimulatorSystem().dynamicSimulators() == simulators.dynamicSimulators());
  // The sigma lists still number three for two manipulators, so code that pairs them by index must
  // not take the sizes to be equal.
  EXPECT_EQ(simulation.jointTorqueOneSigmas().size(), 3u);
}

/// The base position of each of the first `manipulators` manipulators.
OxSystemDataCapture basePositionsOf(unsigned int manipulators) {
  OxSystemDataCapture capture;
  for (unsigned int i = 0; i < manipulators; ++i)
    capture.addManipulatorDataCaptureType(i, OxSim::OxBasePositionDataCaptureTypeToken);
  return capture;
}

/// What `capture` takes of `simulation` now.
OxSystemDataCapture::Values capturedBy(OxSystemDataCapture capture, OxSystemSimulation const& simulation) {
  // Capturing comes before reading the elements, as it fills them. The capture is a parameter by
  // value, so the one held by the simulation stays unchanged.
  EXPECT_TRUE(capture.captureData(simulation));
  OxSystemDataCapture::Values values;
  capture.getDataElements(values);
  return values;
}

// Each capture names its manipulator by index: after a deletion the captures
// of the manipulators behind it must follow them to their new indices.
TEST(OxSystemSimulationTest, CapturesOfTheManipulatorsAfterADeletedOneFollowThem) {
  // Deletes the first, the middle and the last arm in turn: two, one or no captures have to change
  // their index.
  for (unsigned int deleted = 0; deleted < 3; ++deleted) {
    SCOPED_TRACE(deleted);
    OxSystemSimulation simulation = simulationOf(arms({3, 4, 5}));
    OxManipulatorSystemState start = simulation.statedSystem().state();
    // The bases stand at x = 1, 2 and 3, so each value identifies its arm. With arm 0 deleted,
    // indices 0 and 1 must give 2 and 3; a capture still asking for index 1 as before would give 3
    // in place of 2.
    for (unsigned int i = 0; i < 3; ++i)
      start.positionStates()[i].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(1.0 + i, 0, 0)));
    simulation.setState(start);
    captureEverywhere(simulation, basePositionsOf(3));

    ASSERT_EQ(simulation.deleteManipulator("arm" + std::to_string(deleted)), static_cast<int>(deleted));
    OxSystemDataCapture::Values const fresh = capturedBy(basePositionsOf(2), simulation);
    // Guards the comparisons below, which two empty lists would pass.
    ASSERT_GT(fresh.size(), 0u);
    EXPECT_TRUE(capturedBy(simulation.storageSystemDataCapture(), simulation) == fresh);
    OxDisplaySystemDataCapture const& shown = simulation.displaySystemDataCaptureVector()[0];
    EXPECT_TRUE(capturedBy(shown.leftSystemDataCapture(), simulation) == fresh);
    EXPECT_TRUE(capturedBy(shown.rightSystemDataCapture(), simulation) == fresh);
  }
}

TEST(OxSystemSimulationTest, ManipulatorsAfterADeletedOneStepOnFromTheirOwnStates) {
  // Nothing moves these arms (their joints turn about the gravity, their
  // controllers are off): every step keeps each arm where it was put.
  OxSystemSimulation simulation = simulationOf(arms({3, 4}));
  simulation.setDynamicallySimulate(true);
  OxManipulatorSystemState start = simulation.statedSystem().state();
  // The arms get different angles, 0.3 and -0.2. If the remaining arm went on from the simulator
  // state of the deleted one, 0.3 would turn up in its joints.
  for (auto& q : start.positionStates()[0].jointPositions().vectorContainer()) q.value() = 0.3;
  for (auto& q : start.positionStates()[1].jointPositions().vectorContainer()) q.value() = -0.2;
  simulation.setState(start);
  OxManipulatorSystemState state;
  Messages const quiet;
  // Steps once before the deletion so that the simulators already hold states for both arms; those
  // are what could end up with the wrong arm.
  simulation.calculateState(0.07, state);

  ASSERT_EQ(simulation.deleteManipulator("arm0"), 0);
  simulation.calculateState(0.14, state);
  // Makes sure that the plant did step on after the deletion. Without steps the angles would be
  // unchanged in any case and prove nothing.
  ASSERT_GT(simulation.statedSystem().state().time(), 0.1);
  // The former second arm now has index 0; its four joints confirm which one it is.
  OxPositionState const& arm1 = simulation.statedSystem().state().positionStates()[0];
  ASSERT_EQ(arm1.jointPositions().size(), 4u);
  for (unsigned int j = 0; j < 4; ++j) EXPECT_EQ(arm1.jointPositions()[j].value(), -0.2) << j;
}

TEST(OxSystemSimulationTest, AStepAfterResetTimeStartsFromThePlantAsACopyDoes) {
  // A turning joint keeps its rate: where each step starts shows in where it ends.
  OxSystemSimulation simulation = simulationOf(arms({3}));
  simulation.setDynamicallySimulate(true);
  OxManipulatorSystemState start = simulation.statedSystem().state();
  start.velocityStates()[0].jointVelocities()[0].value() = 1.0;
  simulation.setState(start);
  OxManipulatorSystemState state;
  Messages const quiet;
  ASSERT_TRUE(simulation.calculateState(0.1, state));
  // Only the time goes back to zero; the joint keeps the angle it has turned to. The simulators
  // must therefore start from the plant and not from the rewind point.
  simulation.resetTime();
  // A copy starts its simulators from the plant it holds.
  OxSystemSimulation copy(simulation);
  OxManipulatorSystemState fromCopy;
  ASSERT_TRUE(copy.calculateState(0.05, fromCopy));
  ASSERT_TRUE(simulation.calculateState(0.05, state));
  // Counted from zero, the 0.05 s asked for here turn the joint by about 0.05 at rate 1. A value
  // above 0.12 needs the turn of the first 0.1 s too, so the run did go on from the plant.
  EXPECT_GT(fromCopy.positionStates()[0].jointPositions()[0].value(), 0.12);
  EXPECT_TRUE(state == fromCopy);
  EXPECT_EQ(state.positionStates()[0].jointPositions()[0].value(),
            fromCopy.positionStates()[0].jointPositions()[0].value());
}

/// One manipulator: a root link carrying three chains of the given lengths.
OxStatedSystem threeLeaves(unsigned int a, unsigned int b, unsigned int c) {
  OxManipulatorLink root = OxSimTest::rodLink(0.5, 1.0, 0.01);
  root.setLabel("root");
  unsigned int branch = 0;
  for (unsigned int n : {a, b, c}) {
    std::string const label = "branch" + std::to_string(branch++);
    OxManipulatorLink link = OxSimTest::rodLink(0.5, 1.0, 0.01);
    link.setLabel(label + ".leaf");
    // The chain grows from the leaf upwards: each pass puts a new parent around what exists so
    // far. For n = 3 the link `.2` holds `.1`, which holds `.leaf`. The child has to be added
    // before `link` is overwritten.
    for (unsigned int j = 1; j < n; ++j) {
      OxManipulatorLink parent = OxSimTest::rodLink(0.5, 1.0, 0.01);
      parent.setLabel(label + "." + std::to_string(j));
      parent.addChild(link);
      link = parent;
    }
    root.addChild(link);
  }
  OxIndividualManipulator tree;
  tree.setLabel("tree");
  tree.addChild(root);
  OxStatedSystem stated = OxSimTest::statedWith(OxVector(0, 0, 1));
  // One joint for the root plus one per link of the chains, so 2, 2, 2 gives 7 and 2, 3, 3 gives
  // 9. Each length must be at least 1: a length of 0 would still build a leaf that is missing from
  // this count.
  unsigned int const joints = 1 + a + b + c;
  OxSimTest::Reals const zeros(joints, OxXmlBasicType<double>(0.0));
  stated.addManipulator(tree, OxSimTest::positions(zeros), OxSimTest::velocities(zeros));
  return stated;
}

// The cases pin down when the set-up gives a point end effector to no leaf, to the first or to all
// of them. Both branched cases have three leaves, so the difference between them comes from the
// joint count.
TEST(OxSystemSimulationTest, DefaultSetUpPlacesPointEndEffectorsOnLeavesByJointCount) {
  struct Case {
    char const* name;
    OxStatedSystem stated;
    std::vector<std::string> leaves;
  };
  Case const cases[] = {
      {"two joints: none", arms({2}), {}},
      {"seven joints, three leaves: the first leaf", threeLeaves(2, 2, 2), {"branch0.leaf"}},
      {"nine joints, three leaves: every leaf", threeLeaves(2, 3, 3),
       {"branch0.leaf", "branch1.leaf", "branch2.leaf"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSystemSimulation const simulation = simulationOf(c.stated);
    OxEndEffectorSet const& set = simulation.endEffectorSet(0);
    // Stops the case on a mismatch, because the loop below uses the same index for the expected
    // labels.
    ASSERT_EQ(set.size(), c.leaves.size());
    for (unsigned int k = 0; k < set.size(); ++k) {
      auto const* point = dynamic_cast<OxPointEndEffector const*>(&set.endEffectors()[k]);
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->linkIdentifier(), c.leaves[k]);
      EXPECT_EQ(point->point(), OxVector(0, 0, 0));
    }
  }
}

TEST(OxSystemSimulationTest, DefaultSetUpIsAKinematicSimulationWithSwitchedOffControllers) {
  OxSystemSimulation const simulation = simulationOf(arms({3, 2}));
  EXPECT_FALSE(simulation.dynamicallySimulate());
  // The set-up replaces the constructor's 0.005. Tests that count steps on such a simulation
  // either work with 0.014 or set their own step first.
  EXPECT_EQ(simulation.timeStep(), 0.014);
  EXPECT_TRUE(simulation.shareStatedSystemWithControl());
  EXPECT_EQ(simulation.positionControlSystem().timeStep(), 0.008);
  EXPECT_EQ(simulation.positionControlSystem().maxIterations(), 16u);

  ASSERT_EQ(simulation.dynamicSimulatorSystem().dynamicSimulators().size(), 2u);
  for (OxIndividualDynamicSimulator const& simulator :
       simulation.dynamicSimulatorSystem().dynamicSimulators().vectorContainer())
    EXPECT_TRUE(simulator == OxIndividualDynamicSimulator::testObject());

  auto const* joint =
      dynamic_cast<OxJointControllerSystem const*>(simulation.jointControllerSystemContainer().topElement());
  ASSERT_NE(joint, nullptr);
  OxManipulatorJointControllerVector const& controllers = joint->variableManipulatorJointControllers();
  ASSERT_EQ(controllers.size(), 2u);
  // Controller i knows the joint links of manipulators 0 to i.
  unsigned int const known[] = {3u, 5u};
  for (unsigned int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto const* controller = dynamic_cast<OxFeedforwardManipulatorJointController const*>(&controllers[i]);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->isOn());
    EXPECT_TRUE(controller->defaultJointController() == OxIndividualJointController::testObject());
    // The collection grows from controller to controller: with arms of 3 and 2 joints the first
    // knows 3 links and the second 3 + 2 = 5.
    EXPECT_EQ(controller->jointControllerCollection().size(), known[i]);
  }
}

}  // namespace

TEST(OxSystemSimulationTest, ADocumentCutOffOrNotXmlIsNotReadAsASimulation) {
  std::ostringstream written;
  ASSERT_TRUE(
      simulationOf(OxStatedSystem::testObject()).writeToStream(written, "buffer", OxSim::OxSimulationToken));
  // The complete document is both a case of its own and the source of the truncated one, which is
  // cut at half its length.
  std::string const whole = written.str();
  struct {
    char const* name;
    std::string text;
    bool read;
  } const cases[] = {{"whole", whole, true},
                     {"empty element", "<simulation/>", true},
                     {"cut off in the root's start tag", "<notASimulation", false},
                     {"cut off after the root's start tag", "<simulation>", false},
                     {"cut off inside a member", whole.substr(0, whole.size() / 2), false},
                     {"empty", "", false},
                     {"not XML", "hello", false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // As a peer hands it over: the reader stands on the root element.
    std::istringstream in(c.text);
    OxXmlReader reader("buffer", in);
    // Moves the reader onto the root element, which `read` expects. Its result is not checked,
    // since some of the texts have no complete root; it is `read` that has to refuse them.
    reader.readXml();
    // Created after the reader has been placed, so the message checked below comes from `read`
    // itself.
    Ox::PrintCapture capture;
    OxSystemSimulation simulation;
    EXPECT_EQ(simulation.read(reader), c.read);
    if (!c.read) {
      EXPECT_EQ(capture.lastType(), 4);
    }
  }
}

TEST(OxSystemSimulationTest, SimulationsNestedInTheirControllersStopAtTheReadingDepth) {
  // Each level builds a whole simulation and a controller: a small document
  // of many levels must be refused before it exhausts the stack or memory.
  auto nested = [](unsigned int simulations) {
    std::string text = "<simulation xmlns=\"" + OxSim::OxSimNamespace + "\" xmlns:ct=\"" +
                       OxControl::OxControlNamespace + "\">";
    std::string const open =
        "<positionControlContainer><ct:positionControlSystemWithSimulation><ct:simulationControl>";
    std::string const close =
        "</ct:simulationControl></ct:positionControlSystemWithSimulation></positionControlContainer>";
    // One simulation is the root, so n levels need n - 1 openings and as many closings:
    // `nested(1)` is the bare root, `nested(3)` has two pairs. All openings come before the first
    // closing, which is what nests them.
    for (unsigned int i = 1; i < simulations; ++i) text += open;
    for (unsigned int i = 1; i < simulations; ++i) text += close;
    return text + "</simulation>";
  };
  // Taken from the class so that both sides of the limit are tested: exactly this depth reads
  // without a message, one more is refused. The expected message spells out 32, so it has to
  // change together with the limit.
  unsigned int const limit = OxSystemSimulation::maxReadDepth();
  Ox::PrintCapture capture;
  OxSystemSimulation deepest;
  EXPECT_TRUE(deepest.readFromBuffer(nested(limit)));
  EXPECT_EQ(capture.text(), "");

  OxSystemSimulation hostile;
  EXPECT_FALSE(hostile.readFromBuffer(nested(limit + 1)));
  EXPECT_NE(capture.text().find("OxSystemSimulation::read(): simulations nested deeper than 32 levels"),
            std::string::npos)
      << capture.text();
}
