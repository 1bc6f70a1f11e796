/*
 * Checks two expression nodes that alter a column of rates: one scales all rates down when joint
 * motion is too large for the hand motion, the other takes the sideways velocity out of a free
 * base. The operands are constant nodes, so each expected column can be worked out by hand. The
 * motion filter is evaluated through a container that carries the desired hand velocity. The
 * tracks filter needs a rig that supplies an arm and its position, and reads the rates as joints
 * first, then six base components. Further tests cover missing context, comparison, and writing
 * and reading back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionEndEffectorMotionFilter.h"
#include "control/expressions/oxControlExpressionPlanarTracksFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "foundCore/oxPrint.h"
#include "oxControlContextRig.h"
#include "oxVelocityTestKinds.h"
#include "tests/support/oxSelfTestScratch.h"

// The filters that correct rates from the hand motion, the vehicle's tracks
// and a trial simulation.

namespace {

// Wraps plain numbers as a constant expression node with one row for each value. An empty list
// gives a column without rows.
OxExpressionGeneralColumn columnOf(std::vector<double> const& values) {
  OxXmlVectorType<OxXmlBasicType<double> > column(values.size());
  for (unsigned int i = 0; i < values.size(); ++i) column[i].value() = values[i];
  OxExpressionGeneralColumn node;
  node.setColumn(column);
  return node;
}

/// A node whose value is a given matrix.
class FixedValue : public OxExpressionGeneralColumn {
public:
  // Rows may differ in length, and there may be several columns, which columnOf() cannot give.
  explicit FixedValue(std::vector<std::vector<double> > rows) : m_rows(std::move(rows)) {}
  // Creates the derived type, so that a copy made through a base pointer keeps m_rows and this
  // class's value().
  OxXmlObject* clone() const override { return new FixedValue(*this); }
  // Fills the node's own result and returns a reference to it. The determinant 0.5 is a marker:
  // the tests look for it in a filter's output to see whether the operand's determinant was passed
  // on.
  OxVelocityControlData const& value() const override {
    OxReArray& out = result();
    out.resize(m_rows.size());
    for (unsigned int i = 0; i < m_rows.size(); ++i) out[i] = m_rows[i];
    result().setPrimaryDeterminant(0.5);
    return result();
  }

private:
  std::vector<std::vector<double> > m_rows;
};

// A row without entries reads as 0, so the returned vector has as many values as the array has
// rows.
std::vector<double> firstColumn(OxReArray const& a) {
  std::vector<double> v;
  for (unsigned int i = 0; i < a.rows(); ++i) v.push_back(a[i].empty() ? 0.0 : a[i][0]);
  return v;
}

// A failed size check leaves only this helper, before any element is indexed; the calling test
// goes on. A tolerance of 0.0 demands exact equality, which the tests use where rates must pass
// untouched.
void expectNear(std::vector<double> const& actual, std::vector<double> const& expected, double tol) {
  ASSERT_EQ(actual.size(), expected.size());
  for (unsigned int i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "row " << i;
}

// Each inner list is one row, so {{3}, {4}} is a column of two and {{2, 0}, {0, 1}} a square
// matrix.
OxReArray arrayOf(std::vector<std::vector<double> > const& rows) {
  OxReArray a;
  for (auto const& row : rows) a.push_back(row);
  return a;
}

// Puts all values under a single end-effector, so the measure sees them as one stacked column.
OxManipulatorEndEffectorVelocity handVelocity(std::vector<double> const& values) {
  OxManipulatorEndEffectorVelocity::Lists lists(1);
  lists[0] = OxManipulatorEndEffectorVelocity::Values(values.size());
  for (unsigned int i = 0; i < values.size(); ++i) lists[0][i].value() = values[i];
  return OxManipulatorEndEffectorVelocity(lists);
}

/// A motion filter over constant rates in a container whose desired hand
/// velocity is `hand`; weights of ones for both measures.
std::vector<double> motionFiltered(std::vector<double> const& hand, std::vector<double> const& rates,
                                   double maxRatio) {
  // The weights are sized after the hand and the rates, so every row counts in its measure. The
  // container is handed the address of `desired`, which therefore has to live until value() has
  // been evaluated.
  OxControlExpressionEndEffectorMotionFilter filter;
  filter.setHandVelocityWeightsElement(columnOf(std::vector<double>(hand.size(), 1.0)));
  filter.setJointRateWeightsElement(columnOf(std::vector<double>(rates.size(), 1.0)));
  filter.setUnfilteredRatesElement(columnOf(rates));
  filter.setMaxRatio(maxRatio);
  OxManipulatorEndEffectorVelocity const desired = handVelocity(hand);
  OxControlExpressionContainer container;
  container.setTopElement(filter);
  container.setDesiredEndEffectorVelocity(&desired);
  return firstColumn(container.value());
}

// The filter compares the joint measure with maxRatio times the hand measure and scales all rates
// by one common factor, which keeps their direction. In the first case 10 * 1 is allowed and 50 is
// found, so 30 and 40 are multiplied by 0.2.
TEST(OxControlExpressionEndEffectorMotionFilter, ScalesTheRatesToTheAllowedRatioOfTheHandMotion) {
  // m_h = 1, m_j = 50, ratio 10: the rates shrink by 10 / 50.
  expectNear(motionFiltered({0.6, 0.8}, {30, 40}, 10.0), {6, 8}, 1e-12);
  // Within the ratio nothing changes.
  expectNear(motionFiltered({0.6, 0.8}, {3, 4}, 10.0), {3, 4}, 0.0);
  // A standing hand stops every joint; zero rates pass.
  expectNear(motionFiltered({0, 0, 0}, {1, -2}, 1e6), {0, 0}, 0.0);
  // Both measures are 0 here. The exact comparison with zeros would also catch a 0 / 0, because a
  // NaN fails it.
  expectNear(motionFiltered({0, 0, 0}, {0, 0}, 1e6), {0, 0}, 0.0);
  // A ratio that is not positive counts as 0.
  expectNear(motionFiltered({1, 1}, {1, 2}, -3.0), {0, 0}, 0.0);
  // The getter shows that the bound is applied when the ratio is stored, not just when the rates
  // are scaled.
  OxControlExpressionEndEffectorMotionFilter filter;
  filter.setMaxRatio(-3.0);
  EXPECT_EQ(filter.maxRatio(), 0.0);
}

// Calls measureArray() directly, so the weighting rules can be checked apart from the scaling. The
// third row, 12, lies beyond all the weights used here and must not appear in any result.
TEST(OxControlExpressionEndEffectorMotionFilter, MeasuresWithColumnOrMatrixWeightsInBothNorms) {
  OxControlExpressionEndEffectorMotionFilter filter;
  // Column weights multiply the squares: 1 * 9 + 4 * 16 = 73 under the root. With the diagonal
  // matrix, W v is (6, 4), so v^T W v is 3 * 6 + 4 * 4 = 34.
  OxReArray const v = arrayOf({{3}, {4}, {12}});
  // Column weights reach the first two rows only.
  EXPECT_DOUBLE_EQ(filter.measureArray(v, arrayOf({{1}, {4}})), std::sqrt(9.0 + 64.0));
  // A matrix: v^T W v over the rows and columns both reach.
  EXPECT_DOUBLE_EQ(filter.measureArray(v, arrayOf({{2, 0}, {0, 1}})), std::sqrt(3 * 6 + 4 * 4.0));
  // The infinity norm takes the largest absolute weighted row and no root. The column gives max(1
  // * 3, 4 * 4) = 16. The matrix gives the rows 2 * 3 + 1 * 4 = 10 and -4, hence 10.
  filter.setUseInfinityNorm(true);
  EXPECT_DOUBLE_EQ(filter.measureArray(v, arrayOf({{1}, {4}})), 16.0);
  EXPECT_DOUBLE_EQ(filter.measureArray(v, arrayOf({{2, 1}, {0, -1}})), 10.0);
  // Without weights no row is reached, so the measure is 0.
  EXPECT_EQ(filter.measureArray(v, OxReArray()), 0.0);
}

// With no weights set, the joint measure is 0 and does not exceed what the standing hand allows,
// so 30 and 40 pass. Compare the weighted case above, where a standing hand stops the joints.
TEST(OxControlExpressionEndEffectorMotionFilter, EmptyWeightsScaleNothingAndTheDeterminantIsNotTaken) {
  OxControlExpressionEndEffectorMotionFilter filter;
  filter.setUnfilteredRatesElement(FixedValue({{30}, {40}}));
  OxManipulatorEndEffectorVelocity const desired = handVelocity({0, 0});
  OxControlExpressionContainer container;
  container.setTopElement(filter);
  container.setDesiredEndEffectorVelocity(&desired);
  OxVelocityControlData const& out = container.value();
  expectNear(firstColumn(out), {30, 40}, 0.0);
  // The operand's determinant was 0.5; reading -1.0 shows that the filter does not forward it.
  EXPECT_EQ(out.primaryDeterminant(), -1.0);
}

// The filter keeps the hand velocity it measured last, so the order of evaluations matters: the
// first one, with a desired velocity, supplies what the second falls back on.
TEST(OxControlExpressionEndEffectorMotionFilter, WithoutADesiredVelocityTheLastOneIsMeasured) {
  OxControlExpressionEndEffectorMotionFilter filter;
  filter.setHandVelocityWeightsElement(columnOf({1, 1}));
  filter.setJointRateWeightsElement(columnOf({1, 1}));
  filter.setUnfilteredRatesElement(columnOf({30, 40}));
  filter.setMaxRatio(10.0);
  OxManipulatorEndEffectorVelocity const desired = handVelocity({0.6, 0.8});
  OxControlExpressionContainer container;
  container.setTopElement(filter);
  container.setDesiredEndEffectorVelocity(&desired);
  expectNear(firstColumn(container.value()), {6, 8}, 1e-12);
  // The capture starts after the first evaluation, so its text holds just what the evaluation
  // without a desired velocity prints.
  container.setDesiredEndEffectorVelocity(nullptr);
  Ox::PrintCapture capture;
  expectNear(firstColumn(container.value()), {6, 8}, 1e-12);
  EXPECT_EQ(capture.text(),
            "OxControlExpressionEndEffectorMotionFilter::calculateHandVelocityMeasure(): attempt to measure a "
            "NULL end-effector velocity\n");
  // Outside a container the (empty) previous velocity is measured silently.
  OxControlExpressionEndEffectorMotionFilter bare;
  // No hand velocity has been measured by this filter yet, so the hand measure is 0 and the
  // non-zero joint rates are stopped.
  bare.setUnfilteredRatesElement(columnOf({1, 2}));
  bare.setJointRateWeightsElement(columnOf({1, 1}));
  Ox::PrintCapture quiet;
  expectNear(firstColumn(bare.value()), {0, 0}, 0.0);
  EXPECT_EQ(quiet.text(), "");
}

TEST(OxControlExpressionEndEffectorMotionFilter, DefaultsComparisonAndReadingBack) {
  // The default ratio depends on the constructor: 1e6 without an owner, 1e10 when a container is
  // passed.
  EXPECT_EQ(OxControlExpressionEndEffectorMotionFilter().maxRatio(), 1e6);
  OxControlExpressionContainer owner;
  EXPECT_EQ(OxControlExpressionEndEffectorMotionFilter(&owner).maxRatio(), 1e10);
  EXPECT_FALSE(OxControlExpressionEndEffectorMotionFilter().useInfinityNorm());
  OxControlExpressionEndEffectorMotionFilter const sample = OxControlExpressionEndEffectorMotionFilter::testObject();
  // Each change starts from an equal copy of the sample, so an inequality can come only from the
  // one member just altered.
  OxControlExpressionEndEffectorMotionFilter changed = sample;
  EXPECT_TRUE(changed == sample);
  changed.setUseInfinityNorm(true);
  EXPECT_FALSE(changed == sample);
  changed = sample;
  changed.setJointRateWeightsElement(columnOf({2}));
  EXPECT_FALSE(changed == sample);

  // The flag differs from its default, so the comparison after reading back would fail if it were
  // lost on the way.
  OxControlExpressionEndEffectorMotionFilter top = sample;
  top.setUseInfinityNorm(true);
  OxControlExpressionContainer container;
  container.setTopElement(top);
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  for (char const* element : {"<endEffectorMotionFilter", "<handVelocityWeights", "<jointRateWeights",
                              "<unfilteredRates", "<maxRatio", "<useInfinityNorm"})
    EXPECT_NE(text.find(element), std::string::npos) << element;
  OxControlExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  EXPECT_EQ(back, container);
  // The cast shows that the reading container created the right node type from the element name.
  auto const* read = dynamic_cast<OxControlExpressionEndEffectorMotionFilter const*>(back.topElement());
  ASSERT_NE(read, nullptr);
  // An operand sits in a nested container, yet has to report the outer one, from which it gets its
  // context.
  EXPECT_EQ(read->unfilteredRates().topElement()->container(), &back);
}

/// The rates after a planar-tracks filter on a three-joint arm whose base
/// (at the system origin) is free or fixed; joint rates 7, 8, 9 first.
std::vector<double> tracksFiltered(std::vector<double> const& baseRates, bool freeBase = true,
                                   OxCoordinateSystemTransformation const& frame =
                                       OxCoordinateSystemTransformation::identity()) {
  // The arm and the rig must be told the same about the base, hence `!freeBase` in both places.
  // The joint rates 7, 8, 9 come first, so a filter that touched the wrong rows would change them
  // visibly.
  OxIndividualManipulator arm = OxVelocityTestKinds::labelledChain(3);
  arm.setIsFixedBase(!freeBase);
  OxControlContextRig rig(arm, OxVelocityTestKinds::positionOf(arm), !freeBase);
  std::vector<double> rates = {7, 8, 9};
  rates.insert(rates.end(), baseRates.begin(), baseRates.end());
  OxControlExpressionPlanarTracksFilter filter;
  filter.setUnfilteredRatesElement(columnOf(rates));
  filter.setBaseFilterFrameInPrimary(frame);
  return firstColumn(rig.evaluate(filter));
}

// Puts the same joint rates in front as tracksFiltered() does, because the filter must leave them
// alone in every case.
std::vector<double> withJoints(std::vector<double> const& base) {
  std::vector<double> rates = {7, 8, 9};
  rates.insert(rates.end(), base.begin(), base.end());
  return rates;
}

// The base components are linear x, y, z, then angular x, y, z. With the identity frame at the
// base origin, sideways is plain y: in the last case -3 becomes 0 and the other five components
// stay.
TEST(OxControlExpressionPlanarTracksFilter, RemovesTheSidewaysBaseVelocityAtTheBaseOrigin) {
  struct Case {
    std::vector<double> in, out;
  };
  for (Case const& c : std::vector<Case>{{{0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
                                         {{1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
                                         {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}},
                                         {{1, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
                                         {{2, -3, 4, 0.5, 0.25, 1}, {2, 0, 4, 0.5, 0.25, 1}}})
    expectNear(tracksFiltered(c.in), withJoints(c.out), 1e-12);
  // The y axis of a frame turned a quarter about z is the system's -x.
  OxCoordinateSystemTransformation const turned(OxOrientation::zRotation(M_PI / 2));
  expectNear(tracksFiltered({1, 1, 0, 0, 0, 0}, true, turned), withJoints({0, 1, 0, 0, 0, 0}), 1e-12);
}

TEST(OxControlExpressionPlanarTracksFilter, TheFilterFrameOriginKeepsNoSidewaysVelocity) {
  // A turn about z at the base origin moves a frame one ahead of it
  // sideways; the base must then slide the other way so that it does not.
  OxCoordinateSystemTransformation const ahead(OxVector(1, 0, 0));
  // At the offset (1, 0, 0) a turn rate of 1 about z adds (0, 1, 0) to the velocity. A base
  // velocity of -1 in y cancels this, while the turn itself is kept.
  expectNear(tracksFiltered({0, 0, 0, 0, 0, 1}, true, ahead), withJoints({0, -1, 0, 0, 0, 1}), 1e-12);
  // Driving along the frame's x passes.
  expectNear(tracksFiltered({1, 0, 0, 0, 0, 0}, true, ahead), withJoints({1, 0, 0, 0, 0, 0}), 1e-12);
}

TEST(OxControlExpressionPlanarTracksFilter, PassesTheRatesWhereThereIsNoFreeBaseToFilter) {
  // The same sideways velocity is removed from a free base in the tests above; here it has to come
  // through exactly.
  expectNear(tracksFiltered({0, 1, 0, 0, 0, 0}, false), withJoints({0, 1, 0, 0, 0, 0}), 0.0);
  // Without a velocity control system, and outside a container.
  OxControlExpressionPlanarTracksFilter filter;
  // Six rows would be enough for a base, so it is the lack of context alone that makes the filter
  // pass them.
  filter.setUnfilteredRatesElement(FixedValue({{0}, {1}, {0}, {0}, {0}, {0}}));
  OxControlExpressionContainer bare;
  bare.setTopElement(filter);
  OxVelocityControlData const& out = bare.value();
  expectNear(firstColumn(out), {0, 1, 0, 0, 0, 0}, 0.0);
  // On this path the operand's determinant comes through as well as its rates.
  EXPECT_EQ(out.primaryDeterminant(), 0.5);
  expectNear(firstColumn(filter.value()), {0, 1, 0, 0, 0, 0}, 0.0);
  // Fewer than six rates on a free base.
  OxIndividualManipulator arm = OxVelocityTestKinds::labelledChain(3);
  arm.setIsFixedBase(false);
  OxControlContextRig rig(arm, OxVelocityTestKinds::positionOf(arm), false);
  OxControlExpressionPlanarTracksFilter few;
  // The rig has a free base this time, so the row count is the only reason to pass: three rates
  // cannot hold six base components.
  few.setUnfilteredRatesElement(columnOf({0, 1, 0}));
  expectNear(firstColumn(rig.evaluate(few)), {0, 1, 0}, 0.0);
}

TEST(OxControlExpressionPlanarTracksFilter, ParametersComparisonAndReadingBack) {
  OxControlExpressionPlanarTracksFilter filter = OxControlExpressionPlanarTracksFilter::testObject();
  // Both parameters are moved away from the sample's values, so that the round trip and the later
  // reset have something to show.
  filter.setAngularRateFactor(3.0);
  filter.setBaseFilterFrameInPrimary(OxCoordinateSystemTransformation(OxVector(1, 2, 3)));
  OxControlExpressionPlanarTracksFilter const sample = OxControlExpressionPlanarTracksFilter::testObject();
  EXPECT_FALSE(filter == sample);
  OxControlExpressionContainer container;
  container.setTopElement(filter);
  std::string text;
  ASSERT_TRUE(container.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  for (char const* element : {"<planarTracksFilter", "<angularRateFactor", "<unfilteredRates",
                              "<baseFilterFrameInPrimary"})
    EXPECT_NE(text.find(element), std::string::npos) << element;
  OxControlExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  EXPECT_EQ(back, container);
  // Taking parameters from a manipulator brings the factor back from 3.0 to 1.0 and makes the
  // filter equal to the untouched sample again.
  filter.assignParametersFromManip(OxVelocityTestKinds::labelledChain(2));
  EXPECT_EQ(filter.angularRateFactor(), 1.0);
  EXPECT_TRUE(filter == sample);
}

using OxRateCorrectionFilterSelfTest = OxSelfTestScratch;

// The alias gives the shared scratch fixture a suite name of its own, since gtest names a suite
// after the fixture class passed to TEST_F.
TEST_F(OxRateCorrectionFilterSelfTest, EndEffectorMotionFilter) {
  EXPECT_TRUE(OxControlExpressionEndEffectorMotionFilter().selfTest());
}
TEST_F(OxRateCorrectionFilterSelfTest, PlanarTracksFilter) {
  EXPECT_TRUE(OxControlExpressionPlanarTracksFilter().selfTest());
}

}  // namespace
