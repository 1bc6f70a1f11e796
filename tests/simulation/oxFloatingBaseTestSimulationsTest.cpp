// The floating-base, planar and collision test simulations of the builder:
// their expressions' weight columns, steps, gravity, points of view and
// joint controllers, the descriptions of both collision scenes, and their
// documents' round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionPotentialEnergyGradient.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSimTokens.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Pointer to one of the builder's scene methods, so a table row can name its scene and a loop can
// run it with `(builder.*c.build)()`. The tests read through the returned pointer or copy from it,
// and never delete it.
typedef OxSystemSimulation* (OxTestSimulationBuilder::*Builder)();

// Reads the weights out of an expression whose top element is a general column. For another
// element type, or none, the result is empty, so a comparison with a non-empty expected column
// fails instead of dereferencing null.
std::vector<double> columnOf(OxControlExpressionContainer const& container) {
  auto const* column = dynamic_cast<OxExpressionGeneralColumn const*>(container.topElement());
  std::vector<double> values;
  if (!column) return values;
  for (unsigned int i = 0; i < column->column().size(); ++i) values.push_back(column->column()[i].value());
  return values;
}

// Expands run lengths into a flat column in the order given: {{6, 1.0}, {12, 0.05}} becomes 18
// values, six of 1.0 followed by twelve of 0.05.
std::vector<double> repeated(std::vector<std::pair<unsigned int, double> > const& runs) {
  std::vector<double> values;
  for (auto const& run : runs) values.insert(values.end(), run.first, run.second);
  return values;
}

/// The error filter over the joint-rate filter over the core of a description.
struct Chain {
  // The three pointers are filled from the outside in, so a non-null one implies that those above
  // it are non-null too. Tests rely on this and assert only the innermost one they need.
  OxControlExpressionEndEffectorErrorFilter const* errorFilter = nullptr;
  OxControlExpressionJointRateFilter const* rateFilter = nullptr;
  // Held as the base element because the scenes differ here: the floating-base ones put an
  // OxControlExpressionCore at this place, the collision ones an OxControlExpressionABCore. The
  // caller casts to the one it expects.
  OxExpressionElement const* core = nullptr;
};

// Walks down from the top element and stops at the first layer of an unexpected type, leaving the
// rest null. The pointers refer into the description's own expression tree, so they must not be
// used after `d` is gone or its expression is replaced.
Chain chainOf(OxIndividualVelocityControlDescription const& d) {
  Chain c;
  c.errorFilter =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  if (!c.errorFilter) return c;
  c.rateFilter =
      dynamic_cast<OxControlExpressionJointRateFilter const*>(c.errorFilter->unfilteredRates().topElement());
  if (c.rateFilter) c.core = c.rateFilter->unfilteredRates().topElement();
  return c;
}

/// The document of an object; control expressions bound to different
/// descriptions compare by what they hold.
std::string documentOf(OxXmlObject const& object) {
  std::string text;
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
  // compile in a function that returns a string.
  EXPECT_TRUE(object.writeToBuffer(text, OxSim::OxSimNamespace + "document"));
  return text;
}

/// A read gives massless links the repaired mass 1e-9: a `repaired`
/// document is compared once that has happened.
void expectRoundTrip(OxSystemSimulation const& simulation, bool repaired) {
  std::string text;
  ASSERT_TRUE(simulation.writeToBuffer(text, OxSim::OxSimulationToken));
  OxSystemSimulation back;
  ASSERT_TRUE(back.readFromBuffer(text));
  if (!repaired) {
    EXPECT_TRUE(back == simulation);
    return;
  }
  // The first read has already changed the masses, so `back` cannot equal the original. This copy
  // becomes the new reference: writing it and reading it again must change nothing more, which
  // shows that the repair settles after one pass.
  OxSystemSimulation const first = back;
  ASSERT_TRUE(first.writeToBuffer(text, OxSim::OxSimulationToken));
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == first);
  // The repair touches link masses, not the simulators, so this part is still held against the
  // original simulation, even after two reads.
  EXPECT_TRUE(back.dynamicSimulatorSystem() == simulation.dynamicSimulatorSystem());
}

TEST(FloatingBaseTestSimulations, WeightColumnsStepsAndViewsFollowTheScene) {
  struct Case {
    char const* name;
    Builder build;
    unsigned int manipulators;
    // Lengths follow from the scene. MinKin has 27 rates plus 6 more, 33 in all, while MinPot
    // stops at 27. Error rows come from end effectors that alternate point (3 rows) and frame (6
    // rows): four leaves give 3 + 6 + 3 + 6 = 18, the walker's two give 9.
    std::vector<double> rateWeights, errorWeights;
    OxVector gravity;
    double controlStep, simulationStep;
    bool dynamic;
    OxVector eyepoint, centerOfInterest;
  };
  // The tree has 21 joints (n = 27 with the base), the walker 7 (n = 13).
  Case const cases[] = {
      {"MinKin: n + 6 rate weights", &OxTestSimulationBuilder::testFloatingBaseSimulationMinKin, 1,
       repeated({{27, 0.1}, {6, 1.0}}), repeated({{18, 0.04}}), OxVector(0, 0, 0), 0.006, 0.002, false,
       OxVector(0.5, -8, 15), OxVector(0.5, 0.5, 0)},
      {"MinPot", &OxTestSimulationBuilder::testFloatingBaseSimulationMinPot, 1, repeated({{27, 0.02}}),
       repeated({{6, 1.0}, {12, 0.05}}), OxVector(0, 9.8, 0), 0.008, 0.008, false, OxVector(0.5, -8, 15),
       OxVector(0.5, 0.5, 0)},
      {"planar5Link", &OxTestSimulationBuilder::planar5Link, 2, repeated({{13, 0.1}, {6, 1.0}}),
       repeated({{9, 0.04}}), OxVector(0, 9.8, 0), 0.006, 0.002, true, OxVector(0, 0, 15),
       OxVector(0, 0, 0)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set up before the scene is built, since the check below requires that building
    // prints nothing.
    Ox::PrintCapture quiet;
    OxTestSimulationBuilder builder;
    OxSystemSimulation const& s = *(builder.*c.build)();
    EXPECT_EQ(quiet.count(), 0) << quiet.text();
    ASSERT_EQ(s.statedSystem().system().numberOfManipulators(), c.manipulators);
    EXPECT_EQ(s.statedSystem().system().environment().upGravityVector(), c.gravity);
    OxPositionControlSystem const& control = s.positionControlSystem();
    // Steps are compared exactly, so the builder has to store these very values. The control step
    // is a whole multiple of the simulation step: 0.006 is three steps of 0.002 for MinKin and the
    // walker, and MinPot uses 0.008 for both.
    EXPECT_EQ(control.timeStep(), c.controlStep);
    EXPECT_EQ(control.maxIterations(), 16u);
    EXPECT_TRUE(control.useTwoPasses());
    EXPECT_EQ(s.timeStep(), c.simulationStep);
    EXPECT_EQ(s.dynamicallySimulate(), c.dynamic);
    OxPovParameters const& pov = s.visualizationParameters().povParameters();
    EXPECT_EQ(pov.eyepoint(), c.eyepoint);
    EXPECT_EQ(pov.centerOfInterest(), c.centerOfInterest);
    EXPECT_EQ(pov.fieldOfView(), 0.15);

    // Index 0 is the robot in all three scenes. The walker scene has a second description, for the
    // ground, which is tested separately.
    OxIndividualVelocityControlDescription const& d =
        control.velocityControlSystem().activeControlDescription(0);
    EXPECT_FALSE(d.isFixedBase());
    EXPECT_TRUE(d.isOn());
    Chain const chain = chainOf(d);
    // Enough to protect both filters below: chainOf looks for the rate filter only once it has
    // found the error filter.
    ASSERT_NE(chain.rateFilter, nullptr);
    EXPECT_TRUE(chain.errorFilter->stopsAtLimits());
    EXPECT_EQ(columnOf(chain.errorFilter->weights()), c.errorWeights);
    EXPECT_EQ(columnOf(chain.rateFilter->weights()), c.rateWeights);
    EXPECT_TRUE(dynamic_cast<OxControlExpressionCore const*>(chain.core) != nullptr);
  }
}

TEST(FloatingBaseTestSimulations, CoresWeighTheRatesByTheirEnergyCriterion) {
  OxTestSimulationBuilder builder;
  // The result points into the simulation it was given. The test therefore finishes with the
  // kinetic core before it asks the same builder for the potential one.
  auto coreOf = [](OxSystemSimulation const& s) {
    return dynamic_cast<OxControlExpressionCore const*>(
        chainOf(s.positionControlSystem().velocityControlSystem().activeControlDescription(0)).core);
  };
  // Casting to a reference makes a scalar of another type throw std::bad_cast, which gtest reports
  // as a failure of the test.
  auto scalarOf = [](OxControlExpressionCore const& core) {
    return dynamic_cast<OxExpressionScalarConstant const&>(*core.scalar().topElement()).scalar();
  };
  OxControlExpressionCore const* kinetic = coreOf(*builder.testFloatingBaseSimulationMinKin());
  ASSERT_NE(kinetic, nullptr);
  EXPECT_TRUE(dynamic_cast<OxControlExpressionMassMatrix const*>(kinetic->matrix().topElement()) != nullptr);
  // The kinetic criterion has no vector term to speak of: a 27 by 1 matrix, one row for each of
  // the 21 joints and 6 base rates, whose single given element is 0.0. With that value the row
  // position has no numerical effect, but it is still part of the expected description.
  auto const* zero = dynamic_cast<OxExpressionSingleElementMatrix const*>(kinetic->vector().topElement());
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->rowSize(), 27u);
  EXPECT_EQ(zero->columnSize(), 1u);
  EXPECT_EQ(zero->rowPosition(), 3u);
  EXPECT_EQ(zero->elementValue(), 0.0);
  EXPECT_EQ(scalarOf(*kinetic), 0.0);

  OxControlExpressionCore const* potential = coreOf(*builder.testFloatingBaseSimulationMinPot());
  ASSERT_NE(potential, nullptr);
  // Here the weighting is a constant column, 5.0 for each of the 27 rates, where the kinetic core
  // uses the mass matrix. The gradient and the scalar 4.0 take the place of the zero terms.
  EXPECT_EQ(columnOf(potential->matrix()), repeated({{27, 5.0}}));
  EXPECT_TRUE(dynamic_cast<OxControlExpressionPotentialEnergyGradient const*>(
                  potential->vector().topElement()) != nullptr);
  EXPECT_EQ(scalarOf(*potential), 4.0);
}

TEST(FloatingBaseTestSimulations, EndEffectorsAlternatePointAndFrameOnTheLeaves) {
  struct Case {
    char const* name;
    Builder build;
    std::vector<std::string> leaves;
  };
  // The tree's leaves in depth-first order are links 1, 5, 11 and 15.
  Case const cases[] = {{"MinKin",
                         &OxTestSimulationBuilder::testFloatingBaseSimulationMinKin,
                         {"link-1", "link-5", "link-11", "link-15"}},
                        {"MinPot",
                         &OxTestSimulationBuilder::testFloatingBaseSimulationMinPot,
                         {"link-1", "link-5", "link-11", "link-15"}},
                        {"planar5Link", &OxTestSimulationBuilder::planar5Link, {"rightShin", "leftShin"}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSimulationBuilder builder;
    OxEndEffectorSet const& set = (builder.*c.build)()
                                      ->positionControlSystem()
                                      .velocityControlSystem()
                                      .activeControlDescription(0)
                                      .endEffectorSet();
    // Fatal on purpose, because the loop uses the set's size to index `c.leaves`.
    ASSERT_EQ(set.size(), c.leaves.size());
    for (unsigned int i = 0; i < set.size(); ++i) {
      SCOPED_TRACE(i);
      OxEndEffector const& e = set.endEffectors()[i];
      EXPECT_EQ(e.linkIdentifier(), c.leaves[i]);
      // Parity of the position in the set decides the type, not the link: link-1 and link-11 carry
      // points, link-5 and link-15 frames; on the walker rightShin has the point and leftShin the
      // frame. Both types sit at the same offset, 0.25 along z.
      if (i % 2 == 0) {
        auto const* point = dynamic_cast<OxPointEndEffector const*>(&e);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->point(), OxVector(0, 0, 0.25));
      } else {
        auto const* frame = dynamic_cast<OxFrameEndEffector const*>(&e);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->frame().translation(), OxVector(0, 0, 0.25));
      }
    }
  }
}

TEST(FloatingBaseTestSimulations, JointControllersKeepTheirKeys) {
  // Returns the collection by value, as `auto` drops the reference. The map for one scene
  // therefore stays usable after the builder has gone on to the next.
  auto collectionOf = [](OxSystemSimulation const& s) {
    auto const* system =
        dynamic_cast<OxJointControllerSystem const*>(s.jointControllerSystemContainer().topElement());
    EXPECT_NE(system, nullptr);
    EXPECT_EQ(system->variableManipulatorJointControllers().size(), 1u);
    auto const& joints = dynamic_cast<OxFeedforwardManipulatorJointController const&>(
        system->variableManipulatorJointControllers()[0]);
    EXPECT_TRUE(joints.isOn());
    return joints.jointControllerCollection();
  };
  OxTestSimulationBuilder builder;
  EXPECT_EQ(collectionOf(*builder.testFloatingBaseSimulationMinKin()).size(), 0u);

  OxFeedforwardManipulatorJointController::CollectionMap const potential =
      collectionOf(*builder.testFloatingBaseSimulationMinPot());
  // One key per joint of the tree, link-0 to link-20. Looking up link-21, one past the end, must
  // give null.
  EXPECT_EQ(potential.size(), 21u);
  EXPECT_NE(potential.lookupPointer(OxXmlBasicType<std::string>("link-0")), nullptr);
  EXPECT_NE(potential.lookupPointer(OxXmlBasicType<std::string>("link-20")), nullptr);
  EXPECT_EQ(potential.lookupPointer(OxXmlBasicType<std::string>("link-21")), nullptr);

  OxFeedforwardManipulatorJointController::CollectionMap const planar = collectionOf(*builder.planar5Link());
  EXPECT_EQ(planar.size(), 3u);
  // Only three of the walker's seven joints have a controller of their own, and these are switched
  // off individually although the controller that holds them is on.
  for (char const* joint : {"constraint0", "constraint1", "torso"}) {
    SCOPED_TRACE(joint);
    OxIndividualJointController const* servo = planar.lookupPointer(OxXmlBasicType<std::string>(joint));
    ASSERT_NE(servo, nullptr);
    EXPECT_FALSE(servo->isOn());
  }
}

TEST(FloatingBaseTestSimulations, PlanarWalkerStandsAboveTheGroundWithAnEmptyGroundDescription) {
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& s = *builder.planar5Link();
  OxManipulatorSystem const& system = s.statedSystem().system();
  EXPECT_EQ(system.manipulators()[0].label(), "walkingRobot");
  OxIndividualManipulator const& ground = system.manipulators()[1];
  EXPECT_EQ(ground.label(), "ground-plane");
  EXPECT_TRUE(ground.isFixedBase());
  EXPECT_EQ(ground.coordSysXForm().translation(), OxVector(0, -1.2728, 0));
  EXPECT_EQ(system.linkInteractionsVector().size(), 1u);
  OxVelocityControlSystem const& velocity = s.positionControlSystem().velocityControlSystem();
  ASSERT_EQ(velocity.getNumSupportedManipulators(), 2u);
  // The ground shares the walker's control expression but has nothing to steer, so its
  // end-effector set is empty.
  EXPECT_EQ(velocity.activeControlDescription(1).endEffectorSet().size(), 0u);
  EXPECT_EQ(documentOf(velocity.activeControlDescription(1).controlExpression()),
            documentOf(velocity.activeControlDescription(0).controlExpression()));
  // One simulator is built; the simulation gives the ground one.
  ASSERT_EQ(s.dynamicSimulatorSystem().dynamicSimulators().size(), 2u);
  OxIndividualDynamicSimulator const& walker = s.dynamicSimulatorSystem().dynamicSimulators()[0];
  EXPECT_EQ(walker.timeStep(), 0.002);
  EXPECT_EQ(walker.integrationOrder(), 4u);
  EXPECT_EQ(s.dynamicSimulatorSystem().dynamicSystemTimeStep(), 0.002);
}

// The one simulator built is the walker's; the ground's, which the
// simulation adds, must step as well.
TEST(FloatingBaseTestSimulations, PlanarWalkerSteps) {
  OxTestSimulationBuilder builder;
  // A copy, so that stepping does not alter the simulation the builder returned.
  OxSystemSimulation simulation = *builder.planar5Link();
  OxManipulatorSystemState state;
  // The walker's self-collision map fits its links: the contact forces ask
  // about every pair without a word.
  Ox::PrintCapture capture;
  // The capture starts after the build, so it holds only what stepping prints. The argument rises
  // from 0.01 to 0.05, and each increase spans five simulation steps of 0.002.
  for (unsigned int i = 1; i <= 5; ++i) EXPECT_TRUE(simulation.calculateState(0.01 * i, state)) << i;
  EXPECT_EQ(capture.text(), "");
  OxIndividualDynamicSimulator const& ground = simulation.dynamicSimulatorSystem().dynamicSimulators()[1];
  EXPECT_NE(ground.manipulatorJointIntegratorContainer().element(), nullptr);
}

TEST(FloatingBaseTestSimulations, LeafEndEffectorsNameOnlyLeavesThatExist) {
  OxTestManipulatorBuilder samples;
  OxIndividualManipulator const walker = samples.planar5LinkWalkingRobot();
  // The count is an upper limit. Asking for 4 on a walker with two leaves gives 2, and asking for
  // 1 cuts the list to one.
  OxEndEffectorSet const set = OxTestSimulationBuilder::leafLinkEndEffectors(walker, 4);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set.endEffectors()[0].linkIdentifier(), "rightShin");
  EXPECT_EQ(set.endEffectors()[1].linkIdentifier(), "leftShin");
  EXPECT_EQ(OxTestSimulationBuilder::leafLinkEndEffectors(walker, 1).size(), 1u);
}

TEST(CollisionTestSimulations, CollisionReasoningControlsOnlyTheLastManipulator) {
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& s = *builder.testCollisionReasoning();
  OxVelocityControlSystem const& velocity = s.positionControlSystem().velocityControlSystem();
  ASSERT_EQ(velocity.getNumSupportedManipulators(), 8u);
  // The first seven manipulators keep a switched-on description with the default test expression
  // and no end effectors; only index 7 is given a filter chain.
  for (unsigned int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    OxIndividualVelocityControlDescription const& box = velocity.activeControlDescription(i);
    EXPECT_TRUE(box.isOn());
    EXPECT_TRUE(box.isFixedBase());
    EXPECT_EQ(box.endEffectorSet().size(), 0u);
    EXPECT_EQ(documentOf(box.controlExpression()), documentOf(OxControlExpressionContainer::testObject()));
  }
  OxIndividualVelocityControlDescription const& arm = velocity.activeControlDescription(7);
  EXPECT_EQ(arm.endEffectorSet().size(), 2u);
  Chain const chain = chainOf(arm);
  ASSERT_NE(chain.core, nullptr);
  auto const* core = dynamic_cast<OxControlExpressionABCore const*>(chain.core);
  ASSERT_NE(core, nullptr);
  auto const* avoidance =
      dynamic_cast<OxControlExpressionCollisionAvoidanceAB const*>(core->vector().topElement());
  ASSERT_NE(avoidance, nullptr);
  // Environment checks on and self-collision off, the reverse of the default-manipulator scene,
  // which also uses level and mode 2 instead of 1.
  EXPECT_TRUE(avoidance->checkEnvironmentCollisions());
  EXPECT_FALSE(avoidance->checkSelfCollision());
  EXPECT_EQ(avoidance->precisionLevel(), 1u);
  EXPECT_EQ(s.positionControlSystem().collisionAvoidanceMode(), 1u);
  EXPECT_EQ(s.positionControlSystem().collisionBreakdownThreshold(), 0.4);
  EXPECT_EQ(s.visualizationParameters().povParameters().eyepoint(), OxVector(7, 2, -10));
  EXPECT_EQ(s.visualizationParameters().povParameters().centerOfInterest(), OxVector(0, 0, 0));
}

TEST(CollisionTestSimulations, DefaultManipulatorsAvoidTheirOwnLinks) {
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& s = *builder.testCollisionAvoidanceDefaultManipulators();
  OxVelocityControlSystem const& velocity = s.positionControlSystem().velocityControlSystem();
  ASSERT_EQ(velocity.getNumSupportedManipulators(), 2u);
  OxIndividualVelocityControlDescription const& first = velocity.activeControlDescription(0);
  OxIndividualVelocityControlDescription const& second = velocity.activeControlDescription(1);
  EXPECT_EQ(documentOf(first.controlExpression()), documentOf(second.controlExpression()));
  // End-effector sets can be compared directly, unlike the expressions above, which go through
  // their documents.
  EXPECT_TRUE(first.endEffectorSet() == second.endEffectorSet());
  EXPECT_EQ(first.endEffectorSet().size(), 2u);
  auto const* core = dynamic_cast<OxControlExpressionABCore const*>(chainOf(first).core);
  ASSERT_NE(core, nullptr);
  auto const* avoidance =
      dynamic_cast<OxControlExpressionCollisionAvoidanceAB const*>(core->vector().topElement());
  ASSERT_NE(avoidance, nullptr);
  EXPECT_FALSE(avoidance->checkEnvironmentCollisions());
  EXPECT_TRUE(avoidance->checkSelfCollision());
  EXPECT_EQ(avoidance->precisionLevel(), 2u);
  EXPECT_EQ(s.positionControlSystem().collisionAvoidanceMode(), 2u);
  EXPECT_EQ(s.positionControlSystem().bvhPrecisionLevel(), 2u);
  EXPECT_TRUE(s.visualizationParameters() == OxVisualizationParameters::testObject());
}

TEST(CollisionTestSimulations, WeightColumnsAndAvoidanceSettings) {
  for (Builder build : {&OxTestSimulationBuilder::testCollisionReasoning,
                        &OxTestSimulationBuilder::testCollisionAvoidanceDefaultManipulators}) {
    OxTestSimulationBuilder builder;
    OxSystemSimulation const& s = *(builder.*build)();
    OxVelocityControlSystem const& velocity = s.positionControlSystem().velocityControlSystem();
    // The last description has the filter chain in both scenes: index 7 of eight in one, index 1
    // of two in the other.
    Chain const chain =
        chainOf(velocity.activeControlDescription(velocity.getNumSupportedManipulators() - 1));
    ASSERT_NE(chain.core, nullptr);
    EXPECT_EQ(columnOf(chain.rateFilter->weights()), repeated({{12, 0.1}}));
    // Nine error rows for two end effectors, with the first six weighted ten times as heavily as
    // the last three.
    EXPECT_EQ(columnOf(chain.errorFilter->weights()), repeated({{6, 10.0}, {3, 1.0}}));
    EXPECT_TRUE(chain.errorFilter->stopsAtLimits());
    EXPECT_EQ(chain.errorFilter->bvhPrecisionLevel(), 2u);
    auto const& core = dynamic_cast<OxControlExpressionABCore const&>(*chain.core);
    auto const& avoidance =
        dynamic_cast<OxControlExpressionCollisionAvoidanceAB const&>(*core.vector().topElement());
    EXPECT_EQ(avoidance.avoidanceDistance(), 0.02);
    EXPECT_EQ(avoidance.boundaryValue(), 30.0);
    EXPECT_EQ(avoidance.exponent(), 2.0);
    EXPECT_EQ(dynamic_cast<OxExpressionScalarConstant const&>(*core.scalar().topElement()).scalar(), 0.005);
    EXPECT_EQ(s.timeStep(), 0.008);
    EXPECT_FALSE(s.dynamicallySimulate());
    EXPECT_TRUE(s.jointControllerSystemContainer() == OxJointControllerSystemContainer::testObject());
  }
}

TEST(FloatingBaseAndCollisionTestSimulations, RepeatedCallsAgreeAndReadBackEqual) {
  struct Case {
    char const* name;
    Builder build;
    bool repaired;
  };
  Case const cases[] = {
      {"testFloatingBaseSimulationMinKin", &OxTestSimulationBuilder::testFloatingBaseSimulationMinKin, false},
      {"testFloatingBaseSimulationMinPot", &OxTestSimulationBuilder::testFloatingBaseSimulationMinPot, false},
      {"planar5Link: massless constraint links", &OxTestSimulationBuilder::planar5Link, true},
      {"testCollisionReasoning", &OxTestSimulationBuilder::testCollisionReasoning, false},
      {"testCollisionAvoidanceDefaultManipulators",
       &OxTestSimulationBuilder::testCollisionAvoidanceDefaultManipulators, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // `used` builds an unrelated scene first, so a setting left behind by an earlier build would
    // show up as a difference from the fresh builder's result.
    OxTestSimulationBuilder builder, used;
    used.testSimulationWithGraspingTableOnly();
    // Copied before the second call, so that the comparison has a value of its own even if both
    // calls return the same object.
    OxSystemSimulation const first = *(builder.*c.build)();
    OxSystemSimulation* const again = (builder.*c.build)();
    EXPECT_TRUE(*again == first);
    EXPECT_TRUE(*(used.*c.build)() == first);
    EXPECT_TRUE(first.integrityCheck());
    expectRoundTrip(first, c.repaired);
  }
}

}  // namespace
