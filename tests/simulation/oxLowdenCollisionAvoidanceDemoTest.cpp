// The Lowden demo on a small ".s3ds" arm written into a scratch data folder:
// the written and read-back scene, and the models it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxColor.h"

namespace {

// Must be the name the demo writes. With another name the checks that no file was written would
// pass without testing anything.
char const* const theOutput = "simulationLowdenWithCollisionAvoidance.xml.gz";

class LowdenCollisionAvoidanceDemo : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    ASSERT_FALSE(m_data.path().empty());
  }
  // An empty list puts nothing into the data folder, which is how the missing arm is set up.
  void put(std::vector<OxDemoModelFixture::ModelFile> const& files) {
    for (OxDemoModelFixture::ModelFile const& f : files) ASSERT_TRUE(m_data.write(f.folder, f.file, f.bytes));
  }
  bool written() const { return std::filesystem::exists(m_scratch / "selfTest" / theOutput); }

  OxDemoDataFolder m_data;
};

// Returns an empty list when the top element is absent or of another type, since dynamic_cast
// yields null in both cases. A comparison with the expected weights then fails instead of
// dereferencing null.
std::vector<double> columnOf(OxControlExpressionContainer const& weights) {
  std::vector<double> values;
  auto const* c = dynamic_cast<OxExpressionGeneralColumn const*>(weights.topElement());
  if (!c) return values;
  for (unsigned int i = 0; i < c->column().size(); ++i) values.push_back(c->column()[i].value());
  return values;
}

TEST_F(LowdenCollisionAvoidanceDemo, TheArmReadsBackUnderItsAvoidanceControl) {
  put(OxDemoModelFixture::lowdenFiles());
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildLowdenCollisionAvoidanceDemo()) << capture.text();
  std::string const text = capture.text();
  EXPECT_EQ(text.find("\tCreate Lowden demo with collision avoidance region\n"), 0u) << text;
  EXPECT_NE(text.find("\t\t Lowden Loaded\n\t\tWrite XML File for Lowden Collision Avoidance Demo\n"
                      "\t\tRead File\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("failed"), std::string::npos) << text;

  OxSystemSimulation scene;
  ASSERT_TRUE(scene.readFromFile((m_scratch / "selfTest" / theOutput).string()));
  ASSERT_EQ(scene.statedSystem().system().manipulators().size(), 1u);
  OxIndividualManipulator const& arm = scene.statedSystem().system().manipulators()[0];

  OxPositionState const& posture = scene.statedSystem().state().positionStates()[0];
  std::vector<double> joints;
  for (unsigned int i = 0; i < posture.jointPositions().size(); ++i)
    joints.push_back(posture.jointPositions()[i].value());
  // The posture is set by the demo, one value for each of the arm's four joints. It must come back
  // from the file exactly, hence no tolerance.
  EXPECT_EQ(joints, (std::vector<double>{-0.013672, 0.018433, 0.0419407, -0.5}));
  // The source model is loaded a second time, directly, as a reference. The demo replaces the
  // joint values but must keep the base transform that came with the model.
  OxSystemSimulation loaded;
  ASSERT_TRUE(
      OxSimulationAllLoader().loadSimulationFromFile(loaded, m_data.path() + "/norix/lowden/lowden.s3ds"));
  EXPECT_TRUE(posture.coordSysXForm() == loaded.statedSystem().state().positionStates()[0].coordSysXForm());

  OxIndividualVelocityControlDescription const& d = scene.individualVelocityControlDescription(0);
  ASSERT_EQ(d.endEffectorSet().size(), 1u);
  auto const* point = dynamic_cast<OxPointEndEffector const*>(&d.endEffectorSet().endEffectors()[0]);
  ASSERT_NE(point, nullptr);
  OxManipulatorLink::LinkPointerVector leaves;
  arm.collectLeafLinks(leaves);
  ASSERT_FALSE(leaves.empty());
  // The end effector sits on the first leaf link of the arm. Its label is taken from the scene
  // that was read, so the test does not depend on the name in the model.
  EXPECT_EQ(point->linkIdentifier(), leaves[0]->label());
  EXPECT_EQ(point->point(), OxVector(0.0, -0.18, -0.32));
  EXPECT_FALSE(point->isHardConstraint());
  auto const* error =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  ASSERT_NE(error, nullptr);
  auto const* rate =
      dynamic_cast<OxControlExpressionJointRateFilter const*>(error->unfilteredRates().topElement());
  ASSERT_NE(rate, nullptr);
  // Three equal weights for the point's three directions, and below them four for the arm's
  // joints. A column of the wrong length fails as surely as a wrong value.
  EXPECT_EQ(columnOf(error->weights()), std::vector<double>(3, 1.0));
  EXPECT_EQ(columnOf(rate->weights()), std::vector<double>(4, 0.1));

  EXPECT_EQ(scene.positionControlSystem().collisionAvoidanceMode(), 2u);
  EXPECT_EQ(scene.positionControlSystem().timeStep(), 0.008);
  EXPECT_EQ(scene.positionControlSystem().maxIterations(), 16u);
  OxVisualizationParameters const& view = scene.visualizationParameters();
  // The viewer stands on the negative z side and looks at the origin, with the negative x axis
  // pointing up in the picture.
  EXPECT_EQ(view.povParameters().eyepoint(), OxVector(2.0, 0.0, -15.0));
  EXPECT_EQ(view.povParameters().up(), OxVector(-1.0, 0.0, 0.0));
  EXPECT_EQ(view.povParameters().centerOfInterest(), OxVector(0.0, 0.0, 0.0));
  EXPECT_TRUE(view.renderParameters().backgroundColor() == OxColor(0.3, 0.3, 0.75, 1.0));
}

TEST_F(LowdenCollisionAvoidanceDemo, RefusesAMissingOrMisshapenArm) {
  struct Case {
    char const* name;
    std::vector<OxDemoModelFixture::ModelFile> files;
    char const* message;
  };
  // The missing case must stay first. The cases share one data folder that is not emptied between
  // them, so after any other case an arm would be found.
  Case const cases[] = {
      {"missing", {}, "\tCouldn't load Lowden Robot\n"},
      {"three joints", OxDemoModelFixture::lowdenFiles(3), "\t\tThe Lowden arm: expected 4 joints, got 3\n"},
      {"five joints", OxDemoModelFixture::lowdenFiles(5), "\t\tThe Lowden arm: expected 4 joints, got 5\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    put(c.files);
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxTestSimulationBuilder::buildLowdenCollisionAvoidanceDemo());
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // The joint count is checked before anything is written, so a refused arm leaves no scene
    // behind.
    EXPECT_FALSE(written());
  }
}

TEST_F(LowdenCollisionAvoidanceDemo, WithoutTheSelfTestFolderTheComparisonFails) {
  put(OxDemoModelFixture::lowdenFiles());
  // Works because selfTest is still empty. The arm itself is complete, so the failure comes from
  // the output and not from the model.
  std::filesystem::remove(m_scratch / "selfTest");
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildLowdenCollisionAvoidanceDemo());
  EXPECT_NE(capture.text().find("\tFile comparison failed\n"), std::string::npos) << capture.text();
}

}  // namespace
