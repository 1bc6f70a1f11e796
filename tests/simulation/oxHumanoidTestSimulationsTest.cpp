// The humanoid test simulations of the builder on an upper body written
// into a scratch data folder: the held head joints, the avoidance gradient
// and the free bodies beside the humanoid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionTimes.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxHumanoidTestModel.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoModelFixturesHosts.h"
#include "visualization/oxColor.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

/// The humanoid builders on a written upper body with head joints.
class HumanoidScenes : public ::testing::Test {
protected:
  // The builders and the direct calls of OxHumanoidTestModel::load both read the files written
  // here, so these have to exist before a test body starts.
  void SetUp() override {
    ASSERT_FALSE(m_data.path().empty());
    ASSERT_TRUE(m_data.writeHumanoid());
  }
  OxHostModelDataFolder m_data;
};

// Gives an empty list if the top of the tree is not an error filter or its weights are not a
// general column. The callers ask for at least six weights, so their size checks catch a wrong
// tree as well.
std::vector<double> errorWeightsOf(OxIndividualVelocityControlDescription const& d) {
  auto const* filter =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  std::vector<double> values;
  if (!filter) return values;
  auto const* column = dynamic_cast<OxExpressionGeneralColumn const*>(filter->weights().topElement());
  if (!column) return values;
  for (unsigned int i = 0; i < column->column().size(); ++i) values.push_back(column->column()[i].value());
  return values;
}

TEST_F(HumanoidScenes, FingersSceneHoldsBothHeadJoints) {
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& s = *builder.testSimulationHalvikWithFingers();
  EXPECT_FALSE(s.dynamicallySimulate());
  EXPECT_EQ(s.timeStep(), 0.008);
  EXPECT_EQ(s.dynamicSimulatorSystem().dynamicSystemTimeStep(), 0.005);
  ASSERT_EQ(s.dynamicSimulatorSystem().dynamicSimulators().size(), 1u);
  // The single simulator left belongs to the scene but is switched off, in line with
  // dynamicallySimulate() being false.
  EXPECT_FALSE(s.dynamicSimulatorSystem().dynamicSimulators()[0].isOn());
  // Mode 0 here, against 2 in the two avoidance scenes below.
  EXPECT_EQ(s.positionControlSystem().collisionAvoidanceMode(), 0u);
  EXPECT_EQ(s.positionControlSystem().bvhPrecisionLevel(), 1u);
  EXPECT_EQ(s.visualizationParameters().povParameters().eyepoint(), OxVector(0, 0.5, 12));

  OxVelocityControlSystem const& velocity = s.positionControlSystem().velocityControlSystem();
  ASSERT_EQ(velocity.getNumSupportedManipulators(), 1u);
  OxIndividualVelocityControlDescription const& d = velocity.activeControlDescription(0);
  unsigned int holds = 0;
  for (unsigned int i = 0; i < d.endEffectorSet().size(); ++i) {
    // Casting the address gives null for other kinds of end effectors. Those are skipped, so only
    // the linear constraints are counted as holds.
    auto const* hold =
        dynamic_cast<OxLinearConstraintEndEffector const*>(&d.endEffectorSet().endEffectors()[i]);
    if (!hold) continue;
    ++holds;
    std::string const link = hold->linkLabels()[0].value();
    OxIndividualManipulator const& humanoid = s.statedSystem().system().manipulators()[0];
    // Goes from the constraint's link label to the link's index, which is also the index of its
    // joint in the state's joint positions.
    unsigned int const index = humanoid.linkByIdentifier(link)->linkIndex();
    // Each hold aims at the position its joint has in the scene's own state, compared exactly, so
    // the head is held where it stands and not at some fixed angle.
    EXPECT_EQ(hold->weightedSum(),
              s.statedSystem().state().positionStates()[0].jointPositions()[index].value());
  }
  // Without this count the loop would also pass for a scene that holds nothing.
  EXPECT_EQ(holds, 2u);
  std::vector<double> const weights = errorWeightsOf(d);
  // One weight for each constrained row but never fewer than six: a hardDoc of 8 gives eight
  // weights, a hardDoc of 4 still six.
  ASSERT_EQ(weights.size(), std::max(6u, d.endEffectorSet().hardDoc()));
  EXPECT_EQ(weights[0], 10.0);
  // Rows after the sixth weigh 1.0. With exactly six rows the last one is still one of the tens.
  EXPECT_EQ(weights.back(), weights.size() > 6 ? 1.0 : 10.0);
}

TEST_F(HumanoidScenes, CollisionAvoidanceSceneAddsTheAvoidanceGradientToTheLimits) {
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& s = *builder.testSimulationHalvikWithCollisionAvoidance();
  ASSERT_EQ(s.statedSystem().system().numberOfManipulators(), 1u);
  EXPECT_EQ(s.visualizationParameters().povParameters().eyepoint(), OxVector(0, 0.5, 12));
  EXPECT_EQ(s.positionControlSystem().collisionAvoidanceMode(), 2u);
  OxVelocityControlSystem const& velocity = s.positionControlSystem().velocityControlSystem();
  ASSERT_EQ(velocity.getNumSupportedManipulators(), 1u);
  OxIndividualVelocityControlDescription const& d = velocity.activeControlDescription(0);
  // Unlike the fingers scene, this one may not hold any joint by a linear constraint.
  for (unsigned int i = 0; i < d.endEffectorSet().size(); ++i) {
    EXPECT_TRUE(dynamic_cast<OxLinearConstraintEndEffector const*>(&d.endEffectorSet().endEffectors()[i]) ==
                nullptr);
  }
  EXPECT_EQ(errorWeightsOf(d).size(), std::max(6u, d.endEffectorSet().hardDoc()));
  // From here the tree is followed from the error filter through the rate filter to the core. Each
  // level is asserted before the next is read, because a failed cast leaves a null pointer.
  auto const* filter =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  ASSERT_NE(filter, nullptr);
  auto const* rates =
      dynamic_cast<OxControlExpressionJointRateFilter const*>(filter->unfilteredRates().topElement());
  ASSERT_NE(rates, nullptr);
  auto const* core = dynamic_cast<OxControlExpressionABCore const*>(rates->unfilteredRates().topElement());
  ASSERT_NE(core, nullptr);
  auto const* sum = dynamic_cast<OxExpressionPlus const*>(core->vector().topElement());
  ASSERT_NE(sum, nullptr);
  // The sides count, not only the sum: the joint limit term has to be on the left and the
  // collision term on the right.
  auto const* limits = dynamic_cast<OxExpressionTimes const*>(sum->left());
  auto const* avoidance = dynamic_cast<OxExpressionTimes const*>(sum->right());
  ASSERT_NE(limits, nullptr);
  ASSERT_NE(avoidance, nullptr);
  // A cast to a reference cannot give null. If the factor were not a scalar constant it would
  // throw std::bad_cast, which also fails the test.
  EXPECT_EQ(dynamic_cast<OxExpressionScalarConstant const&>(*limits->left()).scalar(), -2.0);
  EXPECT_EQ(dynamic_cast<OxExpressionScalarConstant const&>(*avoidance->left()).scalar(), 0.005);
  // The avoidance element stands directly under the product, without a wrapper in between.
  auto const* ab = dynamic_cast<OxControlExpressionCollisionAvoidanceAB const*>(avoidance->right());
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(ab->avoidanceDistance(), 0.025);
  EXPECT_EQ(ab->boundaryValue(), 50.0);
  EXPECT_TRUE(ab->checkSelfCollision());
  // Only self-collision is avoided; surroundings are left out of the gradient.
  EXPECT_FALSE(ab->checkEnvironmentCollisions());
  EXPECT_TRUE(ab->useIntervalProcessing());
  EXPECT_EQ(dynamic_cast<OxExpressionScalarConstant const&>(*core->scalar().topElement()).scalar(), 1.0);
}

TEST_F(HumanoidScenes, EnvironmentSceneReplacesOnlyTheHumanoidsDescription) {
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& s = *builder.testSimulationHalvikWithEnvCollisionAvoidance();
  OxManipulatorSystem const& system = s.statedSystem().system();
  // The humanoid at index 0 and the three free bodies behind it.
  ASSERT_EQ(system.numberOfManipulators(), 4u);
  EXPECT_EQ(system.manipulators()[1].label(), "sphere1");
  EXPECT_EQ(system.manipulators()[3].label(), "capsule");
  // The middle (0, 0.5, 0.7) plus the sphere's offset (0.6, 0.1, 0.3). The sums are made in
  // floating point and may differ from the literals in the last bit, hence the small tolerance.
  EXPECT_TRUE(s.statedSystem().state().positionStates()[1].coordSysXForm().translation().approxEq(
      OxVector(0.6, 0.6, 1.0), 1e-15));
  EXPECT_EQ(s.positionControlSystem().collisionAvoidanceMode(), 2u);
  EXPECT_EQ(s.visualizationParameters().renderParameters().backgroundColor(), OxColor(0.5, 0.5, 0.5, 1.0));
  OxVelocityControlSystem const& velocity = s.positionControlSystem().velocityControlSystem();
  // Each of the four objects has a description of its own here, while the scenes with the humanoid
  // alone have one.
  ASSERT_EQ(velocity.getNumSupportedManipulators(), 4u);
  auto const* filter = dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(
      velocity.activeControlDescription(0).controlExpression().topElement());
  ASSERT_NE(filter, nullptr);
  auto const* rates =
      dynamic_cast<OxControlExpressionJointRateFilter const*>(filter->unfilteredRates().topElement());
  ASSERT_NE(rates, nullptr);
  EXPECT_TRUE(dynamic_cast<OxControlExpressionABCore const*>(rates->unfilteredRates().topElement()) !=
              nullptr);
  // The bodies keep the expander's descriptions.
  EXPECT_TRUE(dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(
                  velocity.activeControlDescription(1).controlExpression().topElement()) != nullptr);
  // A free body has a single end effector.
  EXPECT_EQ(velocity.activeControlDescription(1).endEffectorSet().size(), 1u);
}

// What a scene builds follows from the humanoid its scene loads: the same
// parts, the same links.
TEST_F(HumanoidScenes, EachSceneBuildsOnTheHumanoidItsSceneLoads) {
  struct Case {
    OxHumanoidTestModel::Scene scene;
    // A pointer to the builder method, so one loop can run all scenes on builders of their own.
    OxSystemSimulation* (OxTestSimulationBuilder::*build)();
  };
  Case const cases[] = {
      {OxHumanoidTestModel::WithFingers, &OxTestSimulationBuilder::testSimulationHalvikWithFingers},
      {OxHumanoidTestModel::CollisionAvoidance,
       &OxTestSimulationBuilder::testSimulationHalvikWithCollisionAvoidance},
      {OxHumanoidTestModel::EnvCollisionAvoidance,
       &OxTestSimulationBuilder::testSimulationHalvikWithEnvCollisionAvoidance},
  };
  // Filled in the order of the cases and read by index after the loop: 0 is the fingers scene, 1
  // the self-avoiding one and 2 the one among bodies. Reordering the cases would break those
  // checks.
  std::vector<unsigned int> links;
  for (Case const& c : cases) {
    OxVisualizableStatedSystem loaded;
    // Loaded a second time, apart from the builder's own load, to give the humanoid to compare
    // with.
    ASSERT_TRUE(OxHumanoidTestModel::load(c.scene, loaded));
    OxTestSimulationBuilder builder;
    OxSystemSimulation const& s = *(builder.*c.build)();
    OxIndividualManipulator const& built = s.statedSystem().system().manipulators()[0];
    OxIndividualManipulator const& humanoid = loaded.statedSystem().system().manipulators()[0];
    // The count is implied by the equality that follows, but on a failure it shows the two
    // numbers.
    EXPECT_EQ(built.subtreeLinkCount(), humanoid.subtreeLinkCount());
    EXPECT_TRUE(built == humanoid);
    links.push_back(humanoid.subtreeLinkCount());
  }
  // Only the self-avoiding scene goes without the fingers.
  EXPECT_EQ(links[0], links[2]);
  // Checks that the self-avoiding humanoid really has fewer links; without it the comparisons in
  // the loop would also pass if all scenes loaded the same parts.
  EXPECT_LT(links[1], links[0]);
}

// Past its load a builder's work is a fill of the humanoid it loaded: on
// the humanoid its scene loads, the fill (and the grasping scene's
// additions) writes the text the builder's simulation writes.
TEST_F(HumanoidScenes, TheFillOfTheLoadedHumanoidBuildsWhatTheBuilderBuilds) {
  struct Case {
    char const* name;
    OxHumanoidTestModel::Scene scene;
    // Marks the case that needs the grasping additions on top of the fill.
    bool grasping;
    OxSystemSimulation* (OxTestSimulationBuilder::*build)();
  };
  Case const cases[] = {
      {"fingers", OxHumanoidTestModel::WithFingers, false,
       &OxTestSimulationBuilder::testSimulationHalvikWithFingers},
      {"collision avoidance", OxHumanoidTestModel::CollisionAvoidance, false,
       &OxTestSimulationBuilder::testSimulationHalvikWithCollisionAvoidance},
      {"among bodies", OxHumanoidTestModel::EnvCollisionAvoidance, false,
       &OxTestSimulationBuilder::testSimulationHalvikWithEnvCollisionAvoidance},
      {"grasping", OxHumanoidTestModel::WithFingers, true, &OxTestSimulationBuilder::testSimulationWithGrasping},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxVisualizableStatedSystem loaded;
    // Reads the same files the builder reads, so any difference in the texts comes from what is
    // done after loading.
    ASSERT_TRUE(OxHumanoidTestModel::load(c.scene, loaded));
    OxSystemSimulation filled;
    OxTestSimulationBuilder::fillHumanoidSimulation(c.scene, loaded, filled);
    // The additions go on top of a filled simulation, so the fill has to come first. The grasping
    // case therefore loads and fills the WithFingers scene like the first case.
    if (c.grasping) OxTestSimulationBuilder::addGraspingScene(filled);
    OxTestSimulationBuilder builder;
    std::string expected, actual;
    (builder.*c.build)()->writeToBuffer(expected, OxSim::OxSimulationToken);
    filled.writeToBuffer(actual, OxSim::OxSimulationToken);
    // Two empty texts would be equal too, so the comparison counts only if a real document was
    // written.
    EXPECT_GT(expected.size(), 1000u);
    // Compared as a truth value, so a failure does not print both long texts.
    EXPECT_TRUE(actual == expected);
  }
}

// A plain TEST and not one on HumanoidScenes, whose SetUp would write the very description that
// has to be absent here.
TEST(HumanoidModel, LoadFailsWithoutTheDescription) {
  OxHostModelDataFolder const empty;
  // The folder itself has to exist, so the failed load below is due to the missing files and not
  // to a missing folder.
  ASSERT_FALSE(empty.path().empty());
  OxVisualizableStatedSystem loaded;
  EXPECT_FALSE(OxHumanoidTestModel::load(OxHumanoidTestModel::WithFingers, loaded));
}

}  // namespace
