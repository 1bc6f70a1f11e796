/*
 * Runs four end effector kinds through the same checks by way of OxFrameAxesEndEffector, using a
 * table that says which of the six motion components each kind controls and which pose error it
 * should ignore. The fixture supplies one model manipulator and an active state filled from it
 * before each test. The tests compare velocity filtering, matrix sizes and weights with that
 * table, and pin the exact warnings given for wrong sizes and unknown links.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxFreeSpinInZEndEffector.h"
#include "control/endEffectors/oxPlanarEndEffector.h"
#include "control/endEffectors/oxSlideXSpinZEndEffector.h"
#include "control/endEffectors/oxSlidingEndEffector.h"
#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"
#include "oxEndEffectorTestModels.h"
#include "tests/support/oxSelfTestScratch.h"

// The kinds that keep some components of a link frame's motion in the
// frame's own axes: planar, sliding, slide-x-spin-z and free-spin-in-z.

namespace {

using namespace OxEndEffectorTestModels;

struct FrameAxesKind {
  std::string name;
  std::function<std::unique_ptr<OxFrameAxesEndEffector>()> make;
  // Indices in row order: row r of an output belongs to component kept[r], and the tests take its
  // length to be doc(). For {2, 3, 4}, row 0 is linear z and rows 1 and 2 are angular x and y.
  std::vector<unsigned int> kept;  // of linear x, y, z, angular x, y, z
  /// A desired pose error of the free directions only, in frame axes.
  OxCoordinateSystemTransformation freeError;
  // Name that starts the Jacobian warning. Three kinds share this default and the free-spin kind
  // gives its own, unlike the other warnings, which start with the name of the kind.
  std::string jacobianWarningName = "OxFrameEndEffector";
};

// Rows are filled by position, so the order of the struct's members matters. In each row,
// freeError must move only along components missing from kept, or the first test would see a
// correction.
std::vector<FrameAxesKind> const& frameAxesKinds() {
  static std::vector<FrameAxesKind> const table = {
      {"OxPlanarEndEffector", [] { return std::unique_ptr<OxFrameAxesEndEffector>(new OxPlanarEndEffector); },
       {2, 3, 4}, pose(OxVector(0.3, -0.2, 0.0), 0.4, OxVector(0, 0, 1))},
      {"OxSlidingEndEffector", [] { return std::unique_ptr<OxFrameAxesEndEffector>(new OxSlidingEndEffector); },
       {1, 2, 3, 4, 5}, pose(OxVector(0.3, 0.0, 0.0), 0.0, OxVector(0, 0, 1))},
      {"OxSlideXSpinZEndEffector",
       [] { return std::unique_ptr<OxFrameAxesEndEffector>(new OxSlideXSpinZEndEffector); }, {1, 2, 3, 4},
       pose(OxVector(0.3, 0.0, 0.0), 0.4, OxVector(0, 0, 1))},
      {"OxFreeSpinInZEndEffector",
       [] { return std::unique_ptr<OxFrameAxesEndEffector>(new OxFreeSpinInZEndEffector); }, {0, 1, 2, 3, 4},
       pose(OxVector(0.0, 0.0, 0.0), 0.4, OxVector(0, 0, 1)), "OxFreeSpinInZEndEffector"},
  };
  return table;
}

class OxFrameAxesEndEffectorTest : public ::testing::Test {
protected:
  Model const& model = models()[0];
  OxManipulatorActiveState state;
  // The manipulator's motion is written into the state here, before each test body reads
  // placements from it.
  void SetUp() override { motionFor(model.manipulator, false).setInto(model.manipulator, 0.0, state); }
};

TEST_F(OxFrameAxesEndEffectorTest, ErrorsInTheFreeDirectionsLeaveTheDesiredVelocity) {
  for (FrameAxesKind const& kind : frameAxesKinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<OxFrameAxesEndEffector> e = kind.make();
    e->setLinkIdentifier(model.link);
    // An offset and tilted frame, so that its axes differ from those of the link. An effector that
    // measured errors in link axes would not pass.
    e->setFrame(pose(OxVector(0.1, 0.2, -0.1), 0.5, OxVector(1, 0, 1)));
    OxCoordinateSystemTransformation actual;
    // The actual placement is needed first: multiplying an error onto its right side expresses
    // that error in the frame's own axes.
    e->calculatePlacement(model.manipulator, state, actual);
    OxEndEffector::ValueVector desired(e->doc()), out;
    // Gives 0.1, 0.2, 0.3 and so on, so rows that were swapped or scaled would show.
    for (unsigned int r = 0; r < e->doc(); ++r) desired[r].value() = 0.1 * (r + 1);
    e->filterEndEffectorVelocity(model.manipulator, actual * kind.freeError, desired, 0.01, state, out);
    ASSERT_EQ(out.size(), e->doc());
    for (unsigned int r = 0; r < e->doc(); ++r) EXPECT_NEAR(out[r].value(), desired[r].value(), 1e-9) << r;

    // A controlled error alone, then with a large free error: the threshold
    // limit of the whole correction makes the controlled part smaller.
    OxVector along(0, 0, 0);
    (kind.kept[0] == 0 ? along.x : kind.kept[0] == 1 ? along.y : along.z) = 0.002;
    // With a desired velocity of zero the output is the correction alone. The offset lies along
    // the first controlled component, which is linear in each table row, so row 0 is the one to
    // compare.
    OxEndEffector::ValueVector zero(e->doc()), alone, mixed;
    e->filterEndEffectorVelocity(model.manipulator, actual * OxCoordinateSystemTransformation(along), zero, 0.01,
                                 state, alone);
    OxCoordinateSystemTransformation const big = kind.freeError * OxCoordinateSystemTransformation(along);
    e->filterEndEffectorVelocity(model.manipulator, actual * big, zero, 0.01, state, mixed);
    // The 0.4 spin in some free errors shrinks an x or y offset only to 0.002 * cos(0.4), about
    // 0.00184, a ratio near 1.09. A ratio above 1.5 therefore has to come from the limit.
    EXPECT_GT(std::fabs(alone[0].value()), std::fabs(mixed[0].value()) * 1.5);
    EXPECT_GT(std::fabs(mixed[0].value()), 0.0);
  }
}

TEST_F(OxFrameAxesEndEffectorTest, WrongSizesAndMissingLinks) {
  for (FrameAxesKind const& kind : frameAxesKinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<OxFrameAxesEndEffector> e = kind.make();
    e->setLinkIdentifier(model.link);
    Ox::PrintCapture capture;
    // One entry too many on input, and an output of a recognisable size and value, to show that a
    // rejected call leaves the output as it was.
    OxEndEffector::ValueVector wrong(e->doc() + 1), out(2, OxXmlBasicType<double>(7.0));
    e->filterEndEffectorVelocity(model.manipulator, OxCoordinateSystemTransformation(), wrong, 0.01, state, out);
    EXPECT_EQ(capture.text(), kind.name + "::filterEndEffectorVelocity input velocity size wrong.");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].value(), 7.0);

    // Captured text accumulates, so it is cleared before each exact comparison.
    capture.clear();
    e->setLinkIdentifier("nowhere");
    OxCoordinateSystemTransformation placement(OxVector(1, 2, 3));
    e->calculatePlacement(model.manipulator, state, placement);
    EXPECT_EQ(capture.text(), kind.name + "::calculateFramePlacement():  bad label on frame end effector: nowhere.\n");
    // The placement keeps its old value when the link is not found; the caller gets no other sign
    // than the warning.
    EXPECT_EQ(placement.translation().x, 1.0);
    capture.clear();
    OxReArray J;
    e->insertJacobianComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), true, state, J);
    EXPECT_EQ(capture.text(),
              kind.jacobianWarningName + "::insertJacobianComponent(): bad label on frame end effector: nowhere.\n");
    capture.clear();
    OxEndEffector::SparsityMatrix S;
    e->insertSparsityComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), true, S);
    // This message says point end effector where the two before it say frame end effector; the
    // comparison is exact, so the wording matters.
    EXPECT_EQ(capture.text(), kind.name + "::insertSparsityComponent(): bad label on point end effector: nowhere.\n");
    // Held where it is rather than steered to the system origin.
    OxEndEffector::ValueVector desired(e->doc(), OxXmlBasicType<double>(0.5));
    e->filterEndEffectorVelocity(model.manipulator, OxCoordinateSystemTransformation(), desired, 0.01, state, out);
    // Unlike the wrong-size case, the output is resized and written here, with zeros in place of
    // the desired 0.5.
    ASSERT_EQ(out.size(), e->doc());
    for (unsigned int r = 0; r < e->doc(); ++r) EXPECT_EQ(out[r].value(), 0.0);
  }
}

TEST_F(OxFrameAxesEndEffectorTest, SizesWeightsAndBasePatterns) {
  for (FrameAxesKind const& kind : frameAxesKinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<OxFrameAxesEndEffector> e = kind.make();
    e->setLinkIdentifier(model.link);
    unsigned int const d = e->doc();
    // Both start longer than doc(). The velocity call cuts its vector to doc() entries, while the
    // acceleration call leaves the length at 9.
    OxEndEffector::ValueVector v(9), a(9);
    e->calculateVelocity(model.manipulator, state, v, 0);
    e->calculateAcceleration(model.manipulator, state, a, 0);
    EXPECT_EQ(v.size(), d);
    EXPECT_EQ(a.size(), 9u);
    // An empty matrix grows to doc() rows with the weights in column 0: 1.0 for a linear
    // component, 0.2 for an angular one. For the planar kind that is 1.0, 0.2, 0.2.
    OxReArray W;
    e->insertErrorWeightComponent(0, W);
    ASSERT_EQ(W.rows(), d);
    for (unsigned int r = 0; r < d; ++r) EXPECT_EQ(W[r][0], kind.kept[r] < 3 ? 1.0 : 0.2) << r;
    // In a matrix that is already square, the same weights go on the diagonal instead.
    OxReArray square;
    square.resize(d, std::vector<double>(d, 0.0));
    e->insertErrorWeightComponent(0, square);
    for (unsigned int r = 0; r < d; ++r) EXPECT_EQ(square[r][r], W[r][0]);

    unsigned int const n = model.manipulator.jointDof();
    OxEndEffector::SparsityMatrix S;
    // With the flag false, six base columns follow the n joint columns. A linear row depends on
    // all six, an angular row only on the last three, the base rotations. With the flag true, the
    // same matrix comes back with just n columns.
    e->insertSparsityComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), false, S);
    for (unsigned int r = 0; r < d; ++r)
      for (unsigned int k = 0; k < 6; ++k) EXPECT_EQ(S[r][n + k], kind.kept[r] < 3 || k >= 3) << r << ", " << k;
    e->insertSparsityComponent(model.manipulator, 0, OxEndEffectorRelativeLinkData(), true, S);
    EXPECT_EQ(S[0].size(), n);

    OxEndEffector::StringVector values = e->editableValues();
    ASSERT_EQ(values.size(), 9u);
    e->setIsHardConstraint(false);
    values[8].value() = "false";
    e->setEditableValues(values);
    EXPECT_TRUE(e->isHardConstraint());
    // A list of eight entries instead of nine is not applied, so the first value is still the one
    // set before.
    OxEndEffector::StringVector eight(8);
    e->setEditableValues(eight);
    EXPECT_EQ(e->editableValues()[0].value(), values[0].value());
    // The poses share a translation and differ by a 0.2 turn about x, so the result of 0 shows
    // that rotation does not count, even though angular x is controlled by each kind here.
    EXPECT_EQ(e->difference(pose(OxVector(1, 2, 3), 0.2, OxVector(1, 0, 0)), OxCoordinateSystemTransformation(OxVector(1, 2, 3))), 0.0);
    e->setMotionThreshold(0.0);
    // A move along x takes time even for the three kinds that leave x free.
    EXPECT_GT(e->minimumTime(OxCoordinateSystemTransformation(), OxCoordinateSystemTransformation(OxVector(1, 0, 0))),
              1.0);
  }
}

// calculateFrameInSystem gives the same placement as calculatePlacement, but reports an unknown
// link by returning false, without printing and without touching the output, so callers must check
// the result.
TEST_F(OxFrameAxesEndEffectorTest, SlidingFrameInSystemReportsAMissingLinkSilently) {
  OxSlidingEndEffector e;
  e.setLinkIdentifier(model.link);
  OxCoordinateSystemTransformation placement, expected;
  EXPECT_TRUE(e.calculateFrameInSystem(model.manipulator, state, placement));
  e.calculatePlacement(model.manipulator, state, expected);
  EXPECT_TRUE(placement == expected);
  e.setLinkIdentifier("nowhere");
  Ox::PrintCapture capture;
  OxCoordinateSystemTransformation untouched(OxVector(1, 0, 0));
  EXPECT_FALSE(e.calculateFrameInSystem(model.manipulator, state, untouched));
  EXPECT_EQ(capture.count(), 0);
  EXPECT_EQ(untouched.translation().x, 1.0);
}

using OxFrameAxesSelfTest = OxSelfTestScratch;

TEST_F(OxFrameAxesSelfTest, PlanarEndEffector) { EXPECT_TRUE(OxPlanarEndEffector().selfTest()); }
TEST_F(OxFrameAxesSelfTest, SlidingEndEffector) { EXPECT_TRUE(OxSlidingEndEffector().selfTest()); }
TEST_F(OxFrameAxesSelfTest, SlideXSpinZEndEffector) { EXPECT_TRUE(OxSlideXSpinZEndEffector().selfTest()); }

}  // namespace
