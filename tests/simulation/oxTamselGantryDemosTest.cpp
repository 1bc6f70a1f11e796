// The legged TAMSEL robot beside a floating gantry, and grasping with two
// hands beside a floating sphere: on a small stand-in model written into a
// temporary data folder, without it, and with one that lacks what the
// scenes take from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Runs two demo builders on a robot model placed in a temporary data folder and judges them by the
// returned flag, the lines they print and the document they leave behind. The model has to be put
// down before a demo is called, since the builders take no arguments. After a successful run the
// document is read into a new simulation, so the checks see what survived storage. What the two
// scenes have in common goes through expectSharedScene, which also ties the radii printed during
// the run to the capsules stored in the file.
char const* const theModel = "tamselWithLegs_straight.oxz";
char const* const theGantryFile = "simulationTAMSELWithGantryCollisionAvoidance.xml.gz";
char const* const theGraspingFile = "simulationTAMSELWithCollisionAvoidanceAndGraspingShoulder.xml.gz";

// GoogleTest makes a new object of this class for each test, so each one starts with its own
// m_data. As a member it also lives until the demos called in the test body have returned.
class TamselGantryDemos : public OxSelfTestScratch {
protected:
  // The base class goes first because m_scratch is used right after it. create_directory returns
  // false for a folder that already exists, so the assertion also demands a new and therefore
  // empty folder; the is_empty checks in the tests count on that.
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no demo runs when the data
    // folder has no path.
    ASSERT_FALSE(m_data.path().empty());
  }
  // A failed ASSERT in here leaves just this helper: the test is marked as failed, but its body
  // goes on to call the demo.
  void put(OxSystemSimulation const& model) {
    ASSERT_TRUE(m_data.write("tamsel", theModel, OxDemoModelFixture::documentBytes(model, theModel)));
  }
  bool written(char const* name) const { return std::filesystem::exists(m_scratch / "selfTest" / name); }
  OxDemoDataFolder m_data;
};

/// The demos' own lines: those that begin with a tab, and the capsule lines.
std::string demoLines(Ox::PrintCapture const& capture) {
  std::string const text = capture.text();
  std::string lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    // Without a newline the last line runs to the end of the text. Otherwise end moves one past
    // the newline, which keeps the line break in the collected text and starts the next search
    // behind it.
    end = end == std::string::npos ? text.size() : end + 1;
    std::string const line = text.substr(from, end - from);
    // The line holds at least one character, because from is below text.size() and end lies beyond
    // from, so line[0] is valid. 15 is the length of the text compared with, and a shorter line
    // just compares unequal.
    if (line[0] == '\t' || line.compare(0, 15, "Capsule radius:") == 0) lines += line;
    from = end;
  }
  return lines;
}

/// The radii that the two "Capsule radius: %f" lines print, in order.
std::vector<double> printedRadii(std::string const& lines) {
  std::vector<double> radii;
  // The key ends in its blank, so at + key.size() is the first character of the number.
  std::string const key = "Capsule radius: ";
  // Each search starts one past the last hit, or it would find the same line for ever. stod stops
  // at the line break: "Capsule radius: 0.250000" followed by further lines gives 0.25. With no
  // number after the key it throws.
  for (std::size_t at = lines.find(key); at != std::string::npos; at = lines.find(key, at + 1))
    radii.push_back(std::stod(lines.substr(at + key.size())));
  return radii;
}

// The reference points into s, so s must outlive it. The index is not compared with the count
// here; expectSharedScene asserts that there are two manipulators before it asks for one.
OxIndividualManipulator const& manipulator(OxSystemSimulation const& s, unsigned int i) {
  return s.statedSystem().system().manipulators()[i];
}

/// The one bounding capsule of the link, or null.
OxCapsule const* boundingCapsule(OxIndividualManipulator const& robot, char const* label) {
  OxManipulatorLink const* link = robot.linkByIdentifier(label);
  // A label that names no link and a link without a shape both end in null, which the callers
  // catch with ASSERT_NE before they read a radius.
  OxShape const* shape = link ? link->shapeContainer().topElement() : nullptr;
  if (!shape) return nullptr;
  auto const* capsule = dynamic_cast<OxCapsule const*>(shape->lowerFidelityRepresentation());
  // A capsule that has a still simpler shape below it is refused: the chain of bounds must end at
  // this one.
  return capsule && !capsule->lowerFidelityRepresentation() ? capsule : nullptr;
}

/// The radii of the capsules of a union, in order; -1 for another shape.
void collectCapsuleRadii(OxShape const* shape, std::vector<double>& radii) {
  // A missing branch adds nothing to the list, so it shows up as a list that is too short.
  if (!shape) return;
  // Left goes before right, so the order does not depend on the nesting: (a, b), c and a, (b, c)
  // both give a, b, c.
  if (auto const* both = dynamic_cast<OxExtentUnion const*>(shape)) {
    collectCapsuleRadii(both->left(), radii);
    collectCapsuleRadii(both->right(), radii);
    return;
  }
  auto const* capsule = dynamic_cast<OxCapsule const*>(shape);
  // The expected radii are positive, so a -1 makes the comparison fail where a shape of another
  // kind would otherwise go unnoticed.
  radii.push_back(capsule ? capsule->radius() : -1.0);
}

std::vector<double> columnOf(OxControlExpressionContainer const& weights) {
  std::vector<double> values;
  // Weights of another kind give an empty list, which differs from the non-empty lists the callers
  // expect.
  auto const* c = dynamic_cast<OxExpressionGeneralColumn const*>(weights.topElement());
  if (!c) return values;
  for (unsigned int i = 0; i < c->column().size(); ++i) values.push_back(c->column()[i].value());
  return values;
}

// The control expression is nested: the end-effector error filter is outermost and takes its
// unfiltered rates from the joint rate filter. Null means that one of the two layers is of another
// kind. The pointer leads into d and is valid as long as d is.
OxControlExpressionJointRateFilter const* rateFilterOf(OxIndividualVelocityControlDescription const& d) {
  auto const* error =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter const*>(d.controlExpression().topElement());
  return error
             ? dynamic_cast<OxControlExpressionJointRateFilter const*>(error->unfilteredRates().topElement())
             : nullptr;
}

/// The pairs of the robot's links (base included) checked for collisions.
std::vector<std::string> checkedPairs(OxIndividualManipulator const& robot) {
  // The base comes first and the links follow by index. This order decides which name stands in
  // front of the slash in a pair.
  std::vector<std::string> labels{robot.label()};
  for (unsigned int i = 0; i < robot.jointDof(); ++i) labels.push_back(robot.linkByIndex(i)->label());
  std::vector<std::string> pairs;
  // b starts past a, so a pair is asked for once and no link is paired with itself. A robot of 16
  // joints has 17 labels and 17 * 16 / 2 = 136 pairs.
  for (std::size_t a = 0; a < labels.size(); ++a)
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      bool checked = false;
      // The call reports whether the map knows the pair and fills checked, which is read after it
      // because && goes from left to right. A pair unknown to the map counts as not checked.
      if (robot.selfCollisionLinkMap().linkCollisionCanditateByIdentifier(labels[a], labels[b], checked) &&
          checked)
        pairs.push_back(labels[a] + "/" + labels[b]);
    }
  return pairs;
}

/// What both scenes share: the capsules, the arm pairs, the floating second
/// body with its own description, the view.
void expectSharedScene(OxSystemSimulation const& s, std::vector<double> const& fitted, char const* body) {
  // The count comes before the access to index 1 below. A fatal failure here ends this helper
  // alone, and the calling test continues with its own checks.
  ASSERT_EQ(s.statedSystem().system().manipulators().size(), 2u);
  OxIndividualManipulator const& robot = manipulator(s, 0);
  ASSERT_EQ(fitted.size(), 2u);
  OxCapsule const* base = boundingCapsule(robot, "base");
  OxCapsule const* waist = boundingCapsule(robot, "link_0_0");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(waist, nullptr);
  // The capsules are narrower than the printed fits: a printed 0.5 means a base radius of 0.2 *
  // 0.5 = 0.1 and a waist radius of 0.45 * 0.5 = 0.225. The tolerance is needed because %f prints
  // six decimals, which can be off by 0.0000005.
  EXPECT_NEAR(base->radius(), 0.2 * fitted[0], 1e-6);
  EXPECT_NEAR(waist->radius(), 0.45 * fitted[1], 1e-6);

  std::vector<std::string> const pairs = checkedPairs(robot);
  EXPECT_EQ(pairs.size(), 9u);
  // The first name must belong to one arm and the second to the other, so no pair lies within an
  // arm or touches the trunk. The underscore at the end leaves out link_0_0_1 itself. The fixed
  // order holds because checkedPairs puts the link with the lower index in front.
  for (std::string const& pair : pairs) {
    EXPECT_EQ(pair.compare(0, 11, "link_0_0_1_"), 0) << pair;
    EXPECT_NE(pair.find("/link_0_0_2_"), std::string::npos) << pair;
  }

  OxIndividualManipulator const& second = manipulator(s, 1);
  EXPECT_EQ(second.label(), body);
  // The body and its control description each hold a fixed-base flag of their own, and the two
  // have to agree.
  EXPECT_FALSE(second.isFixedBase());
  OxIndividualVelocityControlDescription const& control = s.individualVelocityControlDescription(1);
  EXPECT_FALSE(control.isFixedBase());
  OxControlExpressionJointRateFilter const* rates = rateFilterOf(control);
  ASSERT_NE(rates, nullptr);
  // A free body without joints has six degrees of freedom, hence six weights. There is no
  // tolerance, so the document has to give back 0.1 exactly.
  EXPECT_EQ(columnOf(rates->weights()), std::vector<double>(6, 0.1));
  auto const* follower = dynamic_cast<OxFrameEndEffector const*>(&control.endEffectorSet().endEffectors()[0]);
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->linkIdentifier(), body);
  EXPECT_EQ(follower->motionFilter().threshold(), 10.0);

  OxControlExpressionJointRateFilter const* robotRates =
      rateFilterOf(s.individualVelocityControlDescription(0));
  ASSERT_NE(robotRates, nullptr);
  std::vector<double> expected(16, 0.1);
  // The loop raises the weights at 5, 7, 9, 11, 13 and 15. The indices between them, such as 6 and
  // 14, stay at 0.1.
  for (unsigned int i = 5; i <= 15; i += 2) expected[i] = 1.1;
  EXPECT_EQ(columnOf(robotRates->weights()), expected);

  EXPECT_FALSE(s.dynamicallySimulate());
  OxPovParameters const& pov = s.visualizationParameters().povParameters();
  EXPECT_TRUE(pov.eyepoint() == OxVector(1.0, 0.0, 0.0));
  EXPECT_TRUE(pov.centerOfInterest() == OxVector(0.0, 0.0, 0.0));
  EXPECT_TRUE(pov.up() == OxVector(0.0, 0.0, 1.0));
}

TEST_F(TamselGantryDemos, WithoutTheModelNothingIsWrittenAndTheResultIsFalse) {
  // The builders are static members, so a plain function pointer can hold them. The capture is
  // made anew in each pass, which keeps the lines of the first demo out of the comparison for the
  // second.
  for (bool (*demo)() : {&OxTestSimulationBuilder::buildTAMSELWithGantryCollisionAvoidanceDemo,
                         &OxTestSimulationBuilder::buildTAMSELWithAvoidanceZoneAndTwoHandedGraspingDemo}) {
    Ox::PrintCapture capture;
    EXPECT_FALSE(demo());
    // The whole text is compared, so a further line that begins with a tab would fail here too.
    EXPECT_EQ(demoLines(capture), "\tCouldn't load TAMSEL\n");
  }
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

TEST_F(TamselGantryDemos, TheGantryIsThreeBoxesBoundedByThreeCapsules) {
  put(OxDemoModelFixture::leggedTamselModel());
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildTAMSELWithGantryCollisionAvoidanceDemo());
  std::string const lines = demoLines(capture);
  // A result of 0 means that the text begins with this: the first radius line has to follow the
  // loading line directly.
  EXPECT_EQ(lines.find("\t\t TAMSEL Loaded\nCapsule radius: "), 0u) << lines;
  std::string const end = "\n\t\tRead File\n";
  // Without this check the subtraction of unsigned sizes below could wrap round to a huge start
  // position, and substr would throw.
  ASSERT_GT(lines.size(), end.size());
  EXPECT_EQ(lines.substr(lines.size() - end.size()), end) << lines;

  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, theGantryFile));
  expectSharedScene(s, printedRadii(lines), "gantry");
  EXPECT_EQ(s.positionControlSystem().timeStep(), 0.012);

  auto const* boxes = dynamic_cast<OxExtentUnion const*>(manipulator(s, 1).shapeContainer().topElement());
  ASSERT_NE(boxes, nullptr);
  EXPECT_EQ(boxes->numNonBoundingShapesInUnion(), 3u);
  // The union of boxes has a second union as its simpler form, with a capsule in place of each
  // box.
  auto const* capsules = dynamic_cast<OxExtentUnion const*>(boxes->lowerFidelityRepresentation());
  ASSERT_NE(capsules, nullptr);
  std::vector<double> radii;
  collectCapsuleRadii(capsules, radii);
  // Two thin capsules come before one of twice their radius, in the order of the union, and the
  // comparison is exact.
  EXPECT_EQ(radii, (std::vector<double>{0.025, 0.025, 0.05}));

  // The hands are held at a point; the first two joints by constraints.
  OxEndEffectorSet const& set = s.individualVelocityControlDescription(0).endEffectorSet();
  // The fixed positions below depend on this size: the body frame is at 0, a hand at 2 and a
  // constraint at 4.
  ASSERT_EQ(set.size(), 5u);
  auto const* body = dynamic_cast<OxFrameEndEffector const*>(&set.endEffectors()[0]);
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isHardConstraint());
  auto const* hand = dynamic_cast<OxPointEndEffector const*>(&set.endEffectors()[2]);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->linkIdentifier(), "link_0_0_2_0_0_0_0_0");
  EXPECT_TRUE(hand->point() == OxVector(0.1, -0.1, 0.0));
  EXPECT_NE(dynamic_cast<OxLinearConstraintEndEffector const*>(&set.endEffectors()[4]), nullptr);
}

TEST_F(TamselGantryDemos, TheSecondHandIsHeldRelativeToTheFirst) {
  put(OxDemoModelFixture::leggedTamselModel());
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildTAMSELWithAvoidanceZoneAndTwoHandedGraspingDemo());
  std::string const lines = demoLines(capture);
  std::string const end =
      "\n\t\tWrite XML File for TAMSEL With TAMSEL Grasping Collision Avoidance Demo\n\t\tRead File\n";
  ASSERT_GT(lines.size(), end.size());
  EXPECT_EQ(lines.substr(lines.size() - end.size()), end) << lines;

  OxSystemSimulation s;
  ASSERT_TRUE(OxDemoFile::read(s, theGraspingFile));
  expectSharedScene(s, printedRadii(lines), "avoidanceRegion");
  EXPECT_EQ(s.positionControlSystem().timeStep(), 0.008);
  // The sphere is the shape itself here, not a member of a union as the gantry's boxes are.
  EXPECT_NE(dynamic_cast<OxSphere const*>(manipulator(s, 1).shapeContainer().topElement()), nullptr);

  OxManipulatorSystemState const& state = s.statedSystem().state();
  // Joints 6 and 15 are samples of the start posture. Index 15 is the last of the sixteen joints,
  // so a shorter robot could not supply it.
  EXPECT_EQ(state.positionStates()[0].jointPositions()[6].value(), 0.424115);
  EXPECT_EQ(state.positionStates()[0].jointPositions()[15].value(), 0.012);
  EXPECT_TRUE(state.positionStates()[1].coordSysXForm().translation() == OxVector(-0.38, 0.6792, 0.44685));

  OxEndEffectorSet const& set = s.individualVelocityControlDescription(0).endEffectorSet();
  ASSERT_EQ(set.size(), 7u);
  OxEndEffector const& second = set.endEffectors()[2];
  // linkIdentifier names the hand that is moved and relativeLinkID the link its motion is measured
  // from.
  EXPECT_EQ(second.linkIdentifier(), "link_0_0_2_0_0_0_0_0");
  EXPECT_TRUE(second.relativeLinkData().isRelativeLink());
  EXPECT_EQ(second.relativeLinkData().relativeLinkID(), "link_0_0_1_0_0_0_0_0");
  auto const* shoulders = dynamic_cast<OxLinearConstraintEndEffector const*>(&set.endEffectors()[4]);
  ASSERT_NE(shoulders, nullptr);
  ASSERT_EQ(shoulders->linkWeights().size(), 2u);
  EXPECT_EQ(shoulders->linkWeights()[0].value(), -1.0);
  EXPECT_EQ(shoulders->linkLabels()[1].value(), "link_0_0_1_0");
}

TEST_F(TamselGantryDemos, AModelWithoutWhatTheScenesTakeStopsThemWithAMessage) {
  struct Case {
    char const* name;
    OxSystemSimulation model;
    char const* message;
  };
  // The first model fails at the search for a robot, the second at the joint count: passing false
  // gives a robot of 12 joints where the scenes need 16.
  Case const cases[] = {
      {"no manipulator", OxDemoModelFixture::emptyModel(), "\t\tThe TAMSEL model holds no manipulator\n"},
      {"twelve joints", OxDemoModelFixture::leggedTamselModel(false),
       "\t\tThe TAMSEL robot has 12 joints, the scene needs 16\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use the same folder and file name, so the second model has to take the place of
    // the first before the demos run again.
    put(c.model);
    for (bool (*demo)() : {&OxTestSimulationBuilder::buildTAMSELWithGantryCollisionAvoidanceDemo,
                           &OxTestSimulationBuilder::buildTAMSELWithAvoidanceZoneAndTwoHandedGraspingDemo}) {
      Ox::PrintCapture capture;
      EXPECT_FALSE(demo());
      // The loading line is still expected, which shows that the refusal comes after the model was
      // read and before a file is written.
      EXPECT_EQ(demoLines(capture), std::string("\t\t TAMSEL Loaded\n") + c.message);
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(m_scratch / "selfTest"));
}

}  // namespace
