// The mobile-base demos: the ferrow robot rewritten into the data folder with
// its planar expression, and the brisco arm on the wendal base; both on small
// models written into a temporary data folder, and with them missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "control/endEffectors/oxCenterOfMassEndEffector.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPlanarEndEffector.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionPlanarTracksFilter.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "stream/oxGzStream.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxDemoModelFixture::documentBytes;

// The two demos write to different places: the ferrow robot goes back beneath the data folder, the
// wendal simulation into selfTest under m_scratch. SetUp prepares both for every test, so a
// missing output file is not due to a missing selfTest folder.
class MobileBaseDemos : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    std::filesystem::create_directory(m_scratch / "selfTest");
    ASSERT_FALSE(m_data.path().empty());
  }
  // A failed assertion here returns from put only, and the calling test goes on. It is still
  // marked as failed, but the demo then runs without the model.
  void put(char const* folder, char const* file, OxSystemSimulation const& model) {
    ASSERT_TRUE(m_data.write(folder, file, documentBytes(model, file)));
  }
  std::string ferrowOutput() const { return m_data.path() + "/norix/ferrow/withPlanarFilterAndColAvo.oxz"; }
  std::string wendalOutput() const {
    return (m_scratch / "selfTest" / "simulationWendalWithBriscoArm.xml.gz").string();
  }
  OxDemoDataFolder m_data;
};

// Unwraps the XML number objects into plain doubles, so that a whole column or diagonal can be
// compared in one expectation.
std::vector<double> values(OxXmlVectorType<OxXmlBasicType<double> > const& v) {
  std::vector<double> out;
  for (unsigned int i = 0; i < v.size(); ++i) out.push_back(v[i].value());
  return out;
}

/// The link pairs (base included) checked for self-collision.
std::vector<std::string> checkedPairs(OxIndividualManipulator const& robot) {
  // The base comes first and the links follow in index order, which fixes how a pair is spelled:
  // labels A, B, C are tried as A/B, A/C, B/C, each pair once and never reversed.
  std::vector<std::string> labels{robot.label()};
  for (unsigned int i = 0; i < robot.jointDof(); ++i) labels.push_back(robot.linkByIndex(i)->label());
  std::vector<std::string> pairs;
  for (std::size_t a = 0; a < labels.size(); ++a)
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      // Reset for each pair, so no answer carries over from the one before. A pair is listed only
      // if the lookup succeeds and also sets the flag.
      bool checked = false;
      if (robot.selfCollisionLinkMap().linkCollisionCanditateByIdentifier(labels[a], labels[b], checked) &&
          checked)
        pairs.push_back(labels[a] + "/" + labels[b]);
    }
  return pairs;
}

/// The filters of an expression, top down; null from the first that is not
/// of the expected kind.
struct Chain {
  // These pointers own nothing. They point into the expression of the description given to
  // chainOf, so the simulation holding it must outlive the Chain.
  OxControlExpressionEndEffectorErrorFilter const* error = nullptr;
  OxControlExpressionJointRateFilter const* rate = nullptr;
  OxControlExpressionPlanarTracksFilter const* planar = nullptr;
  OxControlExpressionCore const* core = nullptr;
};

// Each level is looked up only if the one above it was found. A non-null core therefore proves
// that error, rate and planar are set too, which is why the tests check the core alone before
// using the others.
Chain chainOf(OxIndividualVelocityControlDescription const& d) {
  Chain c;
  c.error =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  if (c.error)
    c.rate = dynamic_cast<OxControlExpressionJointRateFilter const*>(c.error->unfilteredRates().topElement());
  if (c.rate)
    c.planar =
        dynamic_cast<OxControlExpressionPlanarTracksFilter const*>(c.rate->unfilteredRates().topElement());
  if (c.planar)
    c.core = dynamic_cast<OxControlExpressionCore const*>(c.planar->unfilteredRates().topElement());
  return c;
}

// Returns 0.0 when the scalar is not a constant. The callers expect -1.0, so that case fails their
// comparison instead of passing unnoticed.
double scalarOf(OxControlExpressionCore const& core) {
  auto const* s = dynamic_cast<OxExpressionScalarConstant const*>(core.scalar().topElement());
  return s ? s->scalar() : 0.0;
}

TEST_F(MobileBaseDemos, FerrowWithoutItsModelPrintsItsTwoLinesAndFails) {
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildFerrowPlanarDemo());
  // Comparing the whole text shows that the finishing line is printed even though the demo fails,
  // and that no other message comes between the two.
  EXPECT_EQ(capture.text(),
            "\tCreate ferrow with Dask arm with planar motion\n"
            "\tFinished creating ferrow with Dask arm with planar motion\n");
  EXPECT_FALSE(std::filesystem::exists(ferrowOutput()));
}

TEST_F(MobileBaseDemos, FerrowArmGoesBackIntoTheDataFolderWithItsPlanarExpression) {
  put("ferrow", "ferrowDask.oxz", OxDemoModelFixture::ferrowModel());
  {
    Ox::PrintCapture capture;
    EXPECT_TRUE(OxTestSimulationBuilder::buildFerrowPlanarDemo()) << capture.text();
  }
  ASSERT_TRUE(std::filesystem::exists(ferrowOutput()));
  // The unzipped text is searched before loading, because the loaded simulation would not show
  // which elements the file itself is made of.
  std::ostringstream text;
  {
    OxIfGzStream in(ferrowOutput().c_str(), std::ios_base::in);
    text << in.rdbuf();
  }
  EXPECT_NE(text.str().find("<default"), std::string::npos);
  EXPECT_EQ(text.str().find("<simulation"), std::string::npos);

  OxSystemSimulation s;
  ASSERT_TRUE(OxSimulationAllLoader().loadSimulationFromFile(s, ferrowOutput()));
  ASSERT_EQ(s.statedSystem().system().manipulators().size(), 1u);
  OxIndividualManipulator const& arm = s.statedSystem().system().manipulators()[0];
  EXPECT_TRUE(arm.primaryFrame() == OxCoordinateSystemTransformation::identity());
  // Must stay a fatal check, since the next statement dereferences the same lookup.
  ASSERT_NE(arm.linkByIdentifier("link_0_0_0_0_1_0"), nullptr);
  EXPECT_TRUE(arm.linkByIdentifier("link_0_0_0_0_1_0")->primaryFrame() ==
              OxCoordinateSystemTransformation::identity());
  std::vector<std::string> const pairs = checkedPairs(arm);
  // checkedPairs tries every pair of labels, so this equality also proves that no pair of two
  // links is checked: all three entries start with the base.
  EXPECT_EQ(pairs, (std::vector<std::string>{"base/link_0_0_0_0_0", "base/link_0_0_0_0_1",
                                             "base/link_0_0_0_0_1_0"}));
  EXPECT_EQ(s.positionControlSystem().collisionAvoidanceMode(), 2u);

  unsigned int const n = arm.jointDof();
  OxVelocityControlSystem::DescriptionLists const& lists =
      s.positionControlContainer().velocityControlSystem().controlDescriptionVectors();
  ASSERT_GE(lists.size(), 1u);
  ASSERT_GE(lists[0].size(), 1u);
  OxIndividualVelocityControlDescription const& d = lists[0][0];
  Chain const c = chainOf(d);
  ASSERT_NE(c.core, nullptr);
  EXPECT_TRUE(c.error->stopsAtLimits());
  EXPECT_TRUE(c.error->stopsAtCollisions());
  unsigned int const h = d.endEffectorSet().hardDoc();
  // resize fills only the added entries, so the first six stay at 10: h = 8 gives six weights of
  // 10 and two of 1, while h of 6 or less leaves six weights.
  std::vector<double> errorWeights(6, 10.0);
  if (h > 6) errorWeights.resize(h, 1.0);
  auto const* errorColumn = dynamic_cast<OxExpressionGeneralColumn const*>(c.error->weights().topElement());
  ASSERT_NE(errorColumn, nullptr);
  EXPECT_EQ(values(errorColumn->column()), errorWeights);
  auto const* rates = dynamic_cast<OxExpressionDiagonalMatrix const*>(c.rate->weights().topElement());
  ASSERT_NE(rates, nullptr);
  // The diagonal has six entries more than the arm has joints, all 0.1; an arm with 7 joints would
  // need 13.
  EXPECT_EQ(values(rates->diagonal()), std::vector<double>(n + 6, 0.1));
  EXPECT_EQ(scalarOf(*c.core), -1.0);
}

TEST_F(MobileBaseDemos, FerrowWithoutItsWristLinkStopsWithAMessage) {
  put("ferrow", "ferrowDask.oxz", OxDemoModelFixture::ferrowModel(false));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildFerrowPlanarDemo());
  EXPECT_NE(capture.text().find("\t\tThe ferrow arm has no link link_0_0_0_0_1_0\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(ferrowOutput()));
  // Replaces the model written above under the same name. The capture is cleared as well, so the
  // search that follows sees only the messages of the second run.
  put("ferrow", "ferrowDask.oxz", OxDemoModelFixture::emptyModel());
  capture.clear();
  EXPECT_FALSE(OxTestSimulationBuilder::buildFerrowPlanarDemo());
  EXPECT_NE(capture.text().find("\t\tThe ferrow model holds no manipulator\n"), std::string::npos);
}

TEST_F(MobileBaseDemos, WendalReportsEachMissingModelWithItsPath) {
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxTestSimulationBuilder::buildWendalModrelPlanarDemo());
    EXPECT_EQ(capture.text(),
              "Could not open Wendal base model, check path: \n"
              "Could not open Brisco arm model, check path: \n");
  }
  // With the base mesh in place only the arm's message remains. Together with the run above, this
  // shows that the demo checks both models and does not stop at the first one missing.
  ASSERT_TRUE(m_data.write("wendal", "wendal.ASE", OxConversionFiles::aseMesh(0.5)));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildWendalModrelPlanarDemo());
  EXPECT_EQ(capture.text(), "Could not open Brisco arm model, check path: \n");
  EXPECT_FALSE(std::filesystem::exists(wendalOutput()));
}

TEST_F(MobileBaseDemos, WendalCarriesTheBriscoArmOnAPlanarBase) {
  ASSERT_TRUE(m_data.write("wendal", "wendal.ASE", OxConversionFiles::aseMesh(0.5)));
  put("brisco", "brisco_r2.oxz", OxDemoModelFixture::briscoModel());
  {
    Ox::PrintCapture capture;
    EXPECT_TRUE(OxTestSimulationBuilder::buildWendalModrelPlanarDemo()) << capture.text();
  }
  OxSystemSimulation s;
  ASSERT_TRUE(s.readFromFile(wendalOutput()));
  OxManipulatorSystem::ManipulatorVector const& manipulators = s.statedSystem().system().manipulators();
  // The order matters for the rest of the test: control descriptions and end effectors are read at
  // index 0, the manipulator with the moving base, and the ground plane follows it.
  ASSERT_EQ(manipulators.size(), 2u);
  EXPECT_EQ(manipulators[0].label(), "brisco");
  EXPECT_FALSE(manipulators[0].isFixedBase());
  EXPECT_EQ(manipulators[1].label(), "ground-plane");
  EXPECT_EQ(s.positionControlSystem().collisionAvoidanceMode(), 0u);

  OxVelocityControlSystem::DescriptionLists const& lists =
      s.positionControlContainer().velocityControlSystem().controlDescriptionVectors();
  ASSERT_GE(lists.size(), 1u);
  ASSERT_GE(lists[0].size(), 1u);
  Chain const c = chainOf(lists[0][0]);
  ASSERT_NE(c.core, nullptr);
  // Unlike the ferrow expression, this one does not stop at collisions, in line with avoidance
  // mode 0 above.
  EXPECT_FALSE(c.error->stopsAtCollisions());
  EXPECT_FALSE(lists[0][0].isFixedBase());
  auto const* rateColumn = dynamic_cast<OxExpressionGeneralColumn const*>(c.rate->weights().topElement());
  ASSERT_NE(rateColumn, nullptr);
  // Ten weights of 1.0, then three of 1.5 appended by resize, 13 in all.
  std::vector<double> rateWeights(10, 1.0);
  rateWeights.resize(13, 1.5);
  EXPECT_EQ(values(rateColumn->column()), rateWeights);
  EXPECT_EQ(scalarOf(*c.core), -1.0);
  // 0.707106781186548 is the sine and cosine of 45 degrees rounded to 15 digits, so the comparison
  // needs a tolerance.
  EXPECT_TRUE(c.planar->baseFilterFrameInPrimary().orientation().approxEq(
      OxOrientation(0.707106781186548, 0.0, 0.0, 0.707106781186548), 1e-12));

  OxEndEffectorSet const& set = s.positionControlContainer().endEffectorSet(0);
  // At least two end effectors are required because `last - 1` is unsigned and would wrap around
  // with only one. The planar end effector comes second to last and the centre of mass last.
  ASSERT_GE(set.endEffectors().size(), 2u);
  unsigned int const last = set.endEffectors().size() - 1;
  EXPECT_NE(dynamic_cast<OxPlanarEndEffector const*>(&set.endEffectors()[last - 1]), nullptr);
  auto const* centre = dynamic_cast<OxCenterOfMassEndEffector const*>(&set.endEffectors()[last]);
  ASSERT_NE(centre, nullptr);
  EXPECT_FALSE(centre->isHardConstraint());
  EXPECT_EQ(centre->linkIdentifier(), "brisco");
}

}  // namespace
