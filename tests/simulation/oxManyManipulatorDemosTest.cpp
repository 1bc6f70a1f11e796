// The 35-manipulator grid, each manipulator with its own joint weights, and
// the satellite demo with its models missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxPositionState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxPovParameters.h"

namespace {

// The fixture does not create selfTest. Tests that expect output create it under m_scratch
// themselves, and the test of the missing folder relies on its absence. A fatal failure in SetUp
// keeps the test body from running, so no demo starts without a data folder.
class ManyManipulatorDemos : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    ASSERT_FALSE(m_data.path().empty());
  }
  OxDemoDataFolder m_data;
};

/// The core weights of manipulator i's first description: the diagonal of
/// a core's diagonal matrix or the column under an AB core; empty otherwise.
std::vector<double> weightsOf(OxSystemSimulation const& s, unsigned int i) {
  std::vector<double> out;
  OxVelocityControlSystem::DescriptionLists const& lists =
      s.positionControlContainer().velocityControlSystem().controlDescriptionVectors();
  // An index past the lists, or a manipulator without descriptions, gives an empty result instead
  // of an invalid access.
  if (i >= lists.size() || lists[i].size() == 0) return out;
  // The weights lie under an error filter, then a joint-rate filter, then a core. A cast to the
  // wrong kind gives null, and that null is handed down to `top` and `weights`, so any other
  // nesting ends as an empty vector.
  auto const* error = dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(
      lists[i][0].controlExpression().topElement());
  auto const* rate =
      error ? dynamic_cast<OxControlExpressionJointRateFilter const*>(error->unfilteredRates().topElement())
            : nullptr;
  OxExpressionElement const* top = rate ? rate->unfilteredRates().topElement() : nullptr;
  OxXmlVectorType<OxXmlBasicType<double> > const* weights = nullptr;
  if (auto const* core = dynamic_cast<OxControlExpressionCore const*>(top)) {
    if (auto const* d = dynamic_cast<OxExpressionDiagonalMatrix const*>(core->matrix().topElement()))
      weights = &d->diagonal();
  } else if (auto const* ab = dynamic_cast<OxControlExpressionABCore const*>(top)) {
    // Under an AB core the column sits one level deeper, as the child of the element that turns a
    // matrix into AB form.
    auto const* toAB = dynamic_cast<OxControlExpressionMatrixToAB const*>(ab->matrix().topElement());
    if (auto const* c = toAB ? dynamic_cast<OxExpressionGeneralColumn const*>(toAB->child()) : nullptr)
      weights = &c->column();
  }
  if (weights)
    for (unsigned int k = 0; k < weights->size(); ++k) out.push_back((*weights)[k].value());
  return out;
}

TEST_F(ManyManipulatorDemos, ThirtyFiveManipulatorsStandOnAGridWithTheirOwnWeights) {
  ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
  Ox::PrintCapture capture;
  // The demo reports through two channels: Ox prints go to `capture`, while the closing line goes
  // to standard output. Each needs its own capture and is compared in full, so an extra line on
  // either one fails the test.
  testing::internal::CaptureStdout();
  bool const result = OxTestSimulationBuilder::build35ManipulatorDemo();
  std::string const out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(result) << capture.text();
  EXPECT_EQ(out, "\t\t35 Manipulators Created\n");
  EXPECT_EQ(capture.text(), "\tCreate 35 Manipulator Demo\n\t\tRead File\n");

  OxSystemSimulation s;
  ASSERT_TRUE(s.readFromFile((m_scratch / "selfTest" / "simulationWith35Manips.xml.gz").string()));
  OxManipulatorSystemState const& state = s.statedSystem().state();
  ASSERT_EQ(s.statedSystem().system().manipulators().size(), 35u);
  ASSERT_EQ(state.positionStates().size(), 35u);
  for (unsigned int i = 0; i < 35; ++i) {
    SCOPED_TRACE(i);
    // Seven manipulators to a row, 2.0 apart, with integer division giving the row. For i = 13
    // this is column 6, row 1, so (12, 2, 0); for i = 34 it is column 6, row 4, so (12, 8, 0).
    EXPECT_EQ(state.positionStates()[i].coordSysXForm().translation(),
              OxVector(2.0 * (i % 7), 2.0 * (i / 7), 0.0));
  }
  // Eyepoint and centre of interest share x and y, so the view runs straight along z. x = 6 is the
  // middle of the columns, which span 0 to 12.
  EXPECT_EQ(s.visualizationParameters().povParameters().eyepoint(), OxVector(6.0, 3.5, 15.0));
  EXPECT_EQ(s.visualizationParameters().povParameters().centerOfInterest(), OxVector(6.0, 3.5, 0.0));
  EXPECT_EQ(s.timeStep(), 0.04);

  // Manipulators 0 to 31 are copies of the standard pair, 32 to 34 of the
  // one-manipulator sample.
  OxTestSimulationBuilder pairs;
  OxSystemSimulation const pair = *pairs.testSimulation();
  OxTestSimulationBuilder singles;
  OxSystemSimulation const single = *singles.testSimulationOneManipulator();
  // `fifty` and `twentyFive` are indices into the weights, not factors: {13, 1, 2} means that
  // manipulator 13 has weight 1 multiplied by 50 and weight 2 by 25.
  struct Case {
    unsigned int i;
    unsigned int fifty;
    int twentyFive;  // -1: none
  } const cases[] = {{0, 0, -1}, {13, 1, 2}, {34, 10, 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.i);
    // The copies alternate between the two manipulators of the pair: 13 % 2 = 1 is compared with
    // the pair's second one, while 34 is compared with the single manipulator.
    std::vector<double> expected = c.i < 32 ? weightsOf(pair, c.i % 2) : weightsOf(single, 0);
    // Index 10 is written below, so at least 11 weights are needed. This also stops the test when
    // weightsOf found no weights in the reference.
    ASSERT_GT(expected.size(), 10u);
    expected[c.fifty] *= 50.0;
    if (c.twentyFive >= 0) expected[c.twentyFive] *= 25.0;
    // The doubles are compared exactly, so the weights must survive being written to the file and
    // read back without rounding.
    EXPECT_EQ(weightsOf(s, c.i), expected);
  }
}

TEST_F(ManyManipulatorDemos, ThirtyFiveWithoutTheFolderFailsTheComparison) {
  Ox::PrintCapture capture;
  testing::internal::CaptureStdout();
  bool const result = OxTestSimulationBuilder::build35ManipulatorDemo();
  // The text is not needed, but this call ends the capture of standard output started above.
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(result);
  std::string const text = capture.text();
  EXPECT_NE(text.find("\tFile comparison failed\n"), std::string::npos) << text;
}

TEST_F(ManyManipulatorDemos, SatelliteWithoutItsModelsWritesNothingAndFails) {
  // With the folder present, its emptiness at the end shows that the demo wrote nothing there;
  // is_empty would throw if the folder did not exist.
  ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildSatelliteDemo());
  EXPECT_EQ(capture.text(), "\tCreate satellite demo\n");
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

TEST_F(ManyManipulatorDemos, SatelliteCarriesThreeArmChainsAndFourFrameEndEffectors) {
  ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
  for (auto const& m : OxDemoModelFixture::mobileBaseAndSatelliteFiles())
    ASSERT_TRUE(m_data.write(m.folder, m.file, m.bytes));
  {
    Ox::PrintCapture capture;
    EXPECT_TRUE(OxTestSimulationBuilder::buildSatelliteDemo()) << capture.text();
    EXPECT_NE(capture.text().find("\t\tSatellite components loaded.\n"), std::string::npos);
    EXPECT_NE(capture.text().find("\t\tWrite XML File for Satellite Demo\n"), std::string::npos);
  }
  OxSystemSimulation s;
  ASSERT_TRUE(s.readFromFile((m_scratch / "selfTest" / "satelliteDemo.xml.gz").string()));
  ASSERT_EQ(s.statedSystem().system().manipulators().size(), 1u);
  OxIndividualManipulator const& satellite = s.statedSystem().system().manipulators()[0];
  EXPECT_FALSE(satellite.isFixedBase());
  ASSERT_EQ(satellite.childLinks().size(), 3u);
  for (unsigned int k = 0; k < 3; ++k) {
    std::string const label = satellite.childLinks()[k].label();
    // The suffix follows the order of the children: _0, _1, _2. The end-effector checks below use
    // these labels to tell the chains apart.
    EXPECT_EQ(label.substr(label.size() - 2), "_" + std::to_string(k));
  }
  // The arm's joint positions once per chain.
  OxPositionState::JointVector const& q = s.statedSystem().state().positionStates()[0].jointPositions();
  // Three positions for three chains means one joint per chain.
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].value(), 0.1);
  EXPECT_EQ(q[1].value(), 0.1);
  EXPECT_EQ(q[2].value(), 0.1);

  OxEndEffectorSet const& set = s.positionControlContainer().endEffectorSet(0);
  ASSERT_EQ(set.endEffectors().size(), 4u);
  for (unsigned int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    auto const* frame = dynamic_cast<OxFrameEndEffector const*>(&set.endEffectors()[k]);
    ASSERT_NE(frame, nullptr);
    // End effectors 0 to 2 belong to the chains in child order; the fourth sits on the satellite's
    // base.
    EXPECT_EQ(frame->linkIdentifier(), k < 3 ? satellite.childLinks()[k].label() : satellite.label());
  }
}

}  // namespace
