// The grasping demos on small models written into a scratch data folder:
// the humanoid's three grasps with their printed phases, and the two-armed
// Rovel robot; both with their models missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/simulation/oxSimTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// Runs the builder's two grasping demos and checks what they return, print and write. A test puts
// the models it needs into the data folder, or leaves them out, starts a print capture and then
// calls the demo. The demos write their simulations into selfTest under the scratch folder, so
// SetUp makes that folder before a demo runs and written() looks for the results there. For the
// two-armed robot the written file is also read back, and its links, collision pairs and end
// effectors are checked on the loaded scene.
class GraspingDemos : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    // create_directory returns false for a folder that exists already, so this also demands that
    // each test starts without one.
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    ASSERT_FALSE(m_data.path().empty());
  }
  // ASSERT_TRUE leaves only this helper when the write fails; the test that called it runs on.
  void put(std::string const& folder, std::string const& file, OxSystemSimulation const& model) {
    ASSERT_TRUE(m_data.write(folder, file, OxDemoModelFixture::documentBytes(model, file)));
  }
  bool written(char const* name) const { return std::filesystem::exists(m_scratch / "selfTest" / name); }

  OxDemoDataFolder m_data;
};

unsigned int count(std::string const& text, std::string const& line) {
  unsigned int n = 0;
  // The search goes on behind the whole match, so matches never overlap. The searched text must
  // not be empty: it would match at the same position again and again.
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++n;
  return n;
}

TEST_F(GraspingDemos, TheHandGraspsPressesAndLiftsThreeObjectsInTurn) {
  for (OxDemoModelFixture::ModelFile const& file : OxDemoModelFixture::humanoidFiles())
    ASSERT_TRUE(m_data.write(file.folder, file.file, file.bytes));
  // The demo reports on two channels, its phases through the print capture and its timings on
  // stdout. Both captures have to be running before the demo starts.
  Ox::PrintCapture capture;
  testing::internal::CaptureStdout();
  bool const result = OxTestSimulationBuilder::buildFixedBaseGraspingDemo();
  std::string const out = testing::internal::GetCapturedStdout();
  std::string const text = capture.text();
  // Ties the return value to the printed text: true exactly when nothing printed contains
  // "failed". A run that reports a failure and returns false passes this line, so the file
  // comparison is checked separately below.
  EXPECT_EQ(result, text.find("failed") == std::string::npos) << text;
  // Position 0 means that nothing is printed before the title.
  EXPECT_EQ(text.find("\tTest Fixed Base Simulation With Grasping\n"), 0u) << text;
  EXPECT_EQ(text.find("File comparison failed"), std::string::npos) << text;
  EXPECT_EQ(count(text, "\t\tHand Available\n"), 3u);
  EXPECT_EQ(count(text, "\t\tStart Lifting\n"), 3u);
  EXPECT_EQ(count(text, "\t\tWrite File\n"), 2u);

  // Every pass closes in 40 steps; the ground (the last pass) is not pressed.
  EXPECT_EQ(count(out, "\t\t\tGrasping time: "), 120u);
  // The last pass adds no force lines, so the six come from the two passes before it.
  EXPECT_EQ(count(out, "\t\t\tGrasping force time: "), 6u);
  // The last pass still initializes but does not press, so the last initialization line has to
  // follow the last force line.
  EXPECT_LT(out.rfind("\t\t\tGrasping force time: "), out.rfind("\t\t\tInitialization time: "));
  unsigned int const initializing = count(out, "\t\t\tInitialization time: ");
  // At least one initialization for each of the three passes, and no more than the 3 * 40 = 120
  // grasping steps.
  EXPECT_GE(initializing, 3u);
  EXPECT_LE(initializing, 120u);
  // The times are compared as printed text. With the six significant digits a stream prints by
  // default, 1/15 reads 0.0666667.
  EXPECT_NE(out.find("\t\t\tGrasping time: 1.70625\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\t\t\tGrasping force time: 0.0666667\n"), std::string::npos) << out;
  EXPECT_TRUE(written("simulationWithGrasping.xml.gz"));
  EXPECT_TRUE(written("simulationWithGraspingFinish.xml.gz"));
}

TEST_F(GraspingDemos, WithoutTheHumanoidThereIsNothingToGrasp) {
  Ox::PrintCapture capture;
  testing::internal::CaptureStdout();
  // No model was written into the data folder here, so the demo has to return false without
  // printing any timing on stdout.
  EXPECT_FALSE(OxTestSimulationBuilder::buildFixedBaseGraspingDemo());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(capture.text().find("\t\tThe grasping simulation holds no grasping module\n"), std::string::npos)
      << capture.text();
  // The finishing file is written even though there was nothing to grasp.
  EXPECT_TRUE(written("simulationWithGraspingFinish.xml.gz"));
}

TEST_F(GraspingDemos, TheRovelArmAndItsTurnedCopyMakeOneRobot) {
  put("rovel", "rovel.oxz", OxDemoModelFixture::rovelModel());
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildBiHandedRovelDemo()) << capture.text();
  std::string const text = capture.text();
  EXPECT_NE(text.find("Rovel loaded\n"), std::string::npos) << text;
  // Two leaves (the fingers) and six links in each arm.
  EXPECT_NE(text.find("Num Leaf Nodes (4)\nJoint DOF: (12)\n15920\n15928\n15931\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("15935\n15939\n15942\n"), std::string::npos) << text;
  EXPECT_LT(text.find("15931\n"), text.find("CoI ("));
  // A missing "CoI (" cannot pass both comparisons: find then gives npos, the largest value, which
  // is not less than anything.
  EXPECT_LT(text.find("CoI ("), text.find("eyepoint ("));

  OxSystemSimulation scene;
  // The checks from here on look at the file the demo wrote, so they cover writing and reading as
  // well as building.
  ASSERT_TRUE(scene.readFromFile((m_scratch / "selfTest" / "rovelBiHandedSimulation.xml.gz").string()));
  ASSERT_EQ(scene.statedSystem().system().manipulators().size(), 1u);
  OxIndividualManipulator const& robot = scene.statedSystem().system().manipulators()[0];
  ASSERT_EQ(robot.jointDof(), 12u);
  for (unsigned int i = 0; i < 12; ++i) {
    std::string const label = robot.linkByIndex(i)->label();
    bool const right = i >= 6;
    // Links 0 to 5 keep their labels and 6 to 11 carry the suffix. The size test comes first
    // because size() - 6 would wrap around for a shorter label and compare would throw. For
    // "GripperPalm.3DSbase_right", 25 characters long, the comparison starts at 19.
    EXPECT_EQ(label.size() > 6 && label.compare(label.size() - 6, 6, "_right") == 0, right) << label;
  }
  EXPECT_NE(robot.linkByIdentifier("GripperPalm.3DSbase"), nullptr);

  // The nine pairs, and no other.
  std::vector<std::string> labels{robot.label()};
  // The robot's own label already leads the list, so twelve links make thirteen labels and 13 * 12
  // / 2 = 78 pairs to look up.
  for (unsigned int i = 0; i < robot.jointDof(); ++i) labels.push_back(robot.linkByIndex(i)->label());
  unsigned int checked = 0;
  for (std::size_t a = 0; a < labels.size(); ++a)
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      bool on = false;
      // A pair counts only if the lookup succeeds and also reports it as on. The flag is reset for
      // each pair, so no earlier answer carries over.
      if (robot.selfCollisionLinkMap().linkCollisionCanditateByIdentifier(labels[a], labels[b], on) && on)
        ++checked;
    }
  EXPECT_EQ(checked, 9u);

  OxEndEffectorSet const& set = scene.individualVelocityControlDescription(0).endEffectorSet();
  ASSERT_EQ(set.size(), 6u);
  // Casting the address gives null for another kind of end effector, which the assertion reports
  // before the pointer is used.
  auto const* rightPalm = dynamic_cast<OxPointEndEffector const*>(&set.endEffectors()[1]);
  ASSERT_NE(rightPalm, nullptr);
  EXPECT_EQ(rightPalm->linkIdentifier(), "GripperPalm.3DSbase_right");
  EXPECT_EQ(rightPalm->point(), OxVector(0.1, 0.0, 0.0));
  auto const* rightFingers = dynamic_cast<OxLinearConstraintEndEffector const*>(&set.endEffectors()[4]);
  ASSERT_NE(rightFingers, nullptr);
  EXPECT_EQ(rightFingers->linkIdentifier(), "GripperF2.3DSbase_right");
  ASSERT_EQ(rightFingers->linkLabels().size(), 1u);
  EXPECT_EQ(rightFingers->linkLabels()[0].value(), "GripperF1.3DSbase_right");
  EXPECT_EQ(scene.positionControlSystem().collisionAvoidanceMode(), 2u);
  EXPECT_EQ(scene.visualizationParameters().povParameters().eyepoint(),
            OxVector(0.14258521790355572, -7.286849075729538, 1.1187086512443862));
}

TEST_F(GraspingDemos, ARovelModelThatCannotBeMadeTwoArmedIsAFailure) {
  OxIndividualManipulator bare;
  bare.setLabel("bare");
  // The base gets a label and a child but no shape, which is what the last case below needs.
  bare.addChild(OxSimTest::rodLink(0.2, 1.0, 0.01));
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(bare);
  OxManipulatorSystem system;
  system.setManipulators(manipulators);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  OxSystemSimulation shapeless;
  OxVisualizableStatedSystem document;
  document.setStatedSystem(stated);
  shapeless.setFromVisualizableStatedSystem(document);

  struct Case {
    char const* name;
    bool put;
    OxSystemSimulation model;
    char const* message;
  };
  // The order matters. All cases share one data folder, so the missing model has to come before
  // any case that writes rovel.oxz; the third case then replaces the file of the second.
  Case const cases[] = {
      {"missing", false, OxSystemSimulation(), "OxTrainingDay5::example4()-->Unable to load rovel\n"},
      {"no manipulator", true, OxDemoModelFixture::emptyModel(),
       "\t\tThe Rovel model holds no manipulator\n"},
      {"no base shape", true, shapeless, "\t\tThe Rovel arm's base has no shape\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.put) put("rovel", "rovel.oxz", c.model);
    // A new capture for each case, so a message from an earlier case cannot satisfy the check.
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxTestSimulationBuilder::buildBiHandedRovelDemo());
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_FALSE(written("rovelBiHandedSimulation.xml.gz"));
  }
}

}  // namespace
