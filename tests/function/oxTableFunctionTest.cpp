// Breakpoint searches and table interpolation.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "function/oxCompositeFunctionContainer.h"
#include "function/oxTableFunctionInterpolator.h"
#include "function/oxTableFunctionVectorSearch.h"

using namespace OxVectorSearchEnums;

namespace {

// Checks how a value is placed among breakpoints and how tables are blended from such placements.
// A search turns x into the index of an interval and a fraction along it; an interpolator holds
// one search per input dimension and any number of tables, and gives one blended value per table.
// A container holds an interpolator and forwards to it. Options and data have to be set before
// init(), which checks them and must succeed before searching or evaluating. The return value or
// the inRange flag reports whether the input lay inside the grid, even where a clamped or
// extrapolated result is given.
OxTableFunctionVectorSearch searchOf(std::vector<double> const& breakpoints, unsigned int boundary,
                                     unsigned int option) {
  OxTableFunctionVectorSearch search;
  search.setIndependentVector(breakpoints);
  // The options arrive as plain unsigned numbers so that case tables and loops can hold them; one
  // boundary option serves both ends.
  search.setLowerBoundaryOption(static_cast<BOUNDARY_OPTION>(boundary));
  search.setUpperBoundaryOption(static_cast<BOUNDARY_OPTION>(boundary));
  search.setSearchOption(static_cast<SEARCH_OPTION>(option));
  // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not compile
  // in a function that returns one.
  EXPECT_TRUE(search.init());
  return search;
}

}  // namespace

TEST(OxTableFunctionVectorSearch, LinearAndBinarySearchPlaceValuesAlike) {
  std::vector<double> const b = {-1.0, 0.0, 0.5, 2.0, 3.0, 7.5};
  OxTableFunctionVectorSearch const linear = searchOf(b, CLAMP, LINEAR_SEARCH);
  OxTableFunctionVectorSearch const binary = searchOf(b, CLAMP, BINARY_SEARCH);
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1.0, 7.5);
  // The breakpoints themselves go in first, both ends included. An inner breakpoint could count as
  // the end of one interval or the start of the next, and the two searches must choose alike.
  std::vector<double> xs(b);
  for (int i = 0; i < 200; ++i) xs.push_back(u(gen));
  for (double x : xs) {
    unsigned int i1, i2;
    double t1, t2;
    EXPECT_TRUE(linear.search(x, i1, t1)) << x;
    EXPECT_TRUE(binary.search(x, i2, t2)) << x;
    EXPECT_EQ(i1, i2) << x;
    EXPECT_DOUBLE_EQ(t1, t2) << x;
    EXPECT_GE(t1, 0.0);
    EXPECT_LE(t1, 1.0);
    // Rebuilds x from its placement: 1.25 lies in the interval from 0.5 to 2.0, so index 2 and
    // fraction 0.5 give 0.5 + 0.5 * 1.5. The index must stay below the last breakpoint for i1 + 1
    // to exist.
    EXPECT_NEAR(b[i1] + t1 * (b[i1 + 1] - b[i1]), x, 1e-12) << x;
  }
}

TEST(OxTableFunctionVectorSearch, BoundaryOptionsClampOrExtrapolate) {
  // With breakpoints 0, 2, 4 a value above the range belongs to interval 1, the last one, so index
  // + 1 stays valid. Clamping holds the fraction at 1, while extrapolating 6 gives (6 - 2) / 2 = 2
  // and -1 gives -0.5.
  struct Case {
    char const* name;
    unsigned int boundary;
    double x;
    unsigned int index;
    double fraction;
  } const cases[] = {
      {"clamp below", CLAMP, -3.0, 0, 0.0},
      {"clamp above", CLAMP, 9.0, 1, 1.0},
      {"extrapolate below", EXTRAPOLATE, -1.0, 0, -0.5},
      {"extrapolate above", EXTRAPOLATE, 6.0, 1, 2.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTableFunctionVectorSearch const s = searchOf({0.0, 2.0, 4.0}, c.boundary, BINARY_SEARCH);
    unsigned int i;
    double t;
    // False means outside the breakpoints, also when extrapolation was asked for; index and
    // fraction are set all the same.
    EXPECT_FALSE(s.search(c.x, i, t));
    EXPECT_EQ(i, c.index);
    EXPECT_DOUBLE_EQ(t, c.fraction);
  }
  unsigned int i;
  double t;
  // NaN compares false with everything, so it needs an answer of its own: out of range, at the
  // start of the first interval.
  EXPECT_FALSE(
      searchOf({0.0, 1.0}, CLAMP, LINEAR_SEARCH).search(std::numeric_limits<double>::quiet_NaN(), i, t));
  EXPECT_EQ(i, 0u);
  EXPECT_EQ(t, 0.0);
}

TEST(OxTableFunctionVectorSearch, BreakpointsWhoseGapOverflowsGiveFiniteFractions) {
  // Finite breakpoints whose differences exceed the largest real.
  struct Case {
    char const* name;
    std::vector<double> breakpoints;
    unsigned int boundary;
    double x;
    bool inside;
    unsigned int index;
    double fraction;
  } const cases[] = {
      {"inside the wide interval", {-1e308, 1e308}, CLAMP, 1e308, true, 0, 1.0},
      {"its middle", {-1e308, 1e308}, CLAMP, 0.0, true, 0, 0.5},
      {"a quarter of the way", {-1e308, 1e308}, CLAMP, -0.5e308, true, 0, 0.25},
      {"extrapolated beyond a narrower interval", {-1e308, 0.0}, EXTRAPOLATE, 1e308, false, 0, 2.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    for (unsigned int option : {LINEAR_SEARCH, BINARY_SEARCH}) {
      OxTableFunctionVectorSearch const s = searchOf(c.breakpoints, c.boundary, option);
      unsigned int i;
      double t;
      EXPECT_EQ(s.search(c.x, i, t), c.inside);
      EXPECT_EQ(i, c.index);
      EXPECT_DOUBLE_EQ(t, c.fraction);
    }
  }
  // Through the interpolator: the table's values blend at that fraction.
  OxTableFunctionInterpolator interpolator;
  interpolator.independentDataPushBack(searchOf({-1e308, 1e308}, CLAMP, BINARY_SEARCH));
  interpolator.dependentDataPushBack(std::vector<double>{2.0, 4.0});
  ASSERT_TRUE(interpolator.init());
  bool inRange = false;
  std::vector<double> const& y = interpolator.evaluate({0.0}, inRange);
  EXPECT_TRUE(inRange);
  ASSERT_EQ(y.size(), 1u);
  // Halfway between the table values 2 and 4: 2 + 0.5 * 2 = 3.
  EXPECT_DOUBLE_EQ(y[0], 3.0);
}

TEST(OxTableFunctionVectorSearch, TooFewBreakpointsFailInit) {
  OxTableFunctionVectorSearch s;
  // A single breakpoint bounds no interval, so init() refuses it and a later search reports false.
  s.setIndependentVector(std::vector<double>{1.0});
  EXPECT_FALSE(s.init());
  unsigned int i;
  double t;
  EXPECT_FALSE(s.search(1.0, i, t));
}

namespace {

// Ten breakpoints 0..9 in both dimensions, and two tables of ten runs of ten
// values: r c^2 and -(r + 1)(c + 1), r indexing the first dimension.
OxCompositeFunctionContainer squareTables() {
  std::vector<double> breakpoints;
  for (int i = 0; i < 10; ++i) breakpoints.push_back(i);
  OxTableFunctionVectorSearch const search = searchOf(breakpoints, 1, 1);
  OxTableFunctionInterpolator interpolator;
  interpolator.independentDataPushBack(search);
  interpolator.independentDataPushBack(search);
  std::vector<double> first, second;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      // The second dimension runs fastest, so entry 10 r + c belongs to (r, c). Entry 23 is (2,
      // 3), with 2 * 9 = 18 in the first table and -(3 * 4) = -12 in the second.
      first.push_back(r * c * c);
      second.push_back(-(r + 1.0) * (c + 1.0));
    }
  interpolator.dependentDataPushBack(first);
  interpolator.dependentDataPushBack(second);
  EXPECT_TRUE(interpolator.init());
  OxCompositeFunctionContainer container;
  container.setTopElement(interpolator);
  return container;
}

}  // namespace

TEST(OxTableFunctionInterpolator, GivesTableEntriesOnBreakpointsAndBlendsBetween) {
  OxCompositeFunctionContainer const container = squareTables();
  // At (0.5, 0.5) each result is the mean of four corners: (0 + 0 + 0 + 1) / 4 = 0.25 and -(1 + 2
  // + 2 + 4) / 4 = -2.25. (9, 9) is the last entry and still counts as in range.
  struct Case {
    double x0, x1, first, second;
  } const cases[] = {
      {0, 0, 0, -1}, {1, 1, 1, -4}, {0.5, 0.5, 0.25, -2.25}, {2, 3, 18, -12}, {9, 9, 729, -100}};
  for (Case const& c : cases) {
    bool inRange = false;
    std::vector<double> const& y = container.evaluate({c.x0, c.x1}, inRange);
    ASSERT_EQ(y.size(), 2u);
    EXPECT_TRUE(inRange);
    EXPECT_NEAR(y[0], c.first, 1e-12) << c.x0 << ", " << c.x1;
    EXPECT_NEAR(y[1], c.second, 1e-12) << c.x0 << ", " << c.x1;
  }
  bool inRange = true;
  // Both inputs are outside, one on each side, yet values come back: at (9, 0) the tables hold 9 *
  // 0 = 0 and -(10 * 1) = -10.
  std::vector<double> const& y = container.evaluate({12.0, -1.0}, inRange);
  EXPECT_FALSE(inRange) << "clamped to the corner (9, 0)";
  EXPECT_NEAR(y[0], 0.0, 1e-12);
  EXPECT_NEAR(y[1], -10.0, 1e-12);
}

TEST(OxTableFunctionInterpolator, IsExactForMultilinearTablesAndItsSlopesMatchFiniteDifferences) {
  // f = 1 + 2x - y + 0.5xy + 3z - xz over an uneven 3-D grid: multilinear
  // interpolation reproduces it everywhere, so the input's finite-difference
  // slope within a cell is the function's.
  auto f = [](double x, double y, double z) { return 1 + 2 * x - y + 0.5 * x * y + 3 * z - x * z; };
  std::vector<double> const bx = {0.0, 0.3, 1.0}, by = {-1.0, 2.0}, bz = {0.0, 0.1, 0.2, 1.5};
  OxTableFunctionInterpolator interp;
  interp.independentDataPushBack(searchOf(bx, CLAMP, BINARY_SEARCH));
  interp.independentDataPushBack(searchOf(by, CLAMP, LINEAR_SEARCH));
  interp.independentDataPushBack(searchOf(bz, EXTRAPOLATE, BINARY_SEARCH));
  // Values must be pushed with the last dimension running fastest, in the order the searches were
  // added: 3 * 2 * 4 = 24 values here. Swapping the loops keeps the count, so init() would accept
  // the table and the results would be wrong.
  std::vector<double> table;
  for (double x : bx)
    for (double y : by)
      for (double z : bz) table.push_back(f(x, y, z));
  interp.dependentDataPushBack(table);
  ASSERT_TRUE(interp.init());
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  double const h = 1e-6;
  for (int i = 0; i < 50; ++i) {
    // The three draws are scaled to the grid's own extent, so the points lie inside it.
    double const x = u(gen), y = -1.0 + 3.0 * u(gen), z = 1.5 * u(gen);
    bool inRange;
    EXPECT_NEAR(interp.evaluate({x, y, z}, inRange)[0], f(x, y, z), 1e-12);
    // Tested before the shifted evaluations below, which write to the same flag.
    EXPECT_TRUE(inRange);
    double const plus = interp.evaluate({x, y + h, z}, inRange)[0];
    double const minus = interp.evaluate({x, y - h, z}, inRange)[0];
    // The slope along y is -1 + 0.5x. The y axis has a single cell, so no inner breakpoint can
    // fall between the two points.
    EXPECT_NEAR((plus - minus) / (2 * h), -1 + 0.5 * x, 1e-6);
  }
}

TEST(OxTableFunctionInterpolator, WrongInputLengthGivesZerosAndAMessage) {
  OxTableFunctionInterpolator const interp = OxTableFunctionInterpolator::testObject();
  bool inRange = true;
  for (std::vector<double> const& input : {std::vector<double>{0.5}, std::vector<double>{0.5, 0.5, 0.5}}) {
    SCOPED_TRACE(input.size());
    // Set again for each input, because the previous one left it false.
    inRange = true;
    EXPECT_EQ(interp.evaluate(input, inRange), std::vector<double>(2, 0.0));
    EXPECT_FALSE(inRange);
  }
  // An empty container has no tables, so its result has no entries instead of zeros.
  OxCompositeFunctionContainer const empty;
  inRange = true;
  EXPECT_TRUE(empty.evaluate({1.0, 2.0}, inRange).empty());
  EXPECT_FALSE(inRange);
}

TEST(OxTableFunctionInterpolator, TablesShorterOrLongerThanTheGridFailInit) {
  // The test object's grid is 2 x 3: six values per table.
  for (std::size_t length : {5u, 7u}) {
    SCOPED_TRACE(length);
    OxTableFunctionInterpolator interp = OxTableFunctionInterpolator::testObject();
    // The test object already holds two good tables, so the added one is number 2 in the message,
    // which counts from 0.
    interp.dependentDataPushBack(std::vector<double>(length, 1.0));
    Ox::PrintCapture const capture;
    EXPECT_FALSE(interp.init());
    EXPECT_NE(capture.text().find("table 2: expected 6 values, got " + std::to_string(length)), std::string::npos);
  }
}

TEST(OxTableFunctionInterpolator, CopyEvaluatesLikeTheOriginal) {
  OxCompositeFunctionContainer const a = OxCompositeFunctionContainer::testObject1();
  OxCompositeFunctionContainer b;
  b = a;
  bool r1, r2;
  std::vector<double> const ya = a.evaluate({0.25, 1.5}, r1);
  std::vector<double> const yb = b.evaluate({0.25, 1.5}, r2);
  // Exact equality is fair here: the copy does the same arithmetic on the same numbers.
  EXPECT_EQ(ya, yb);
  EXPECT_NEAR(ya[0], 15.25, 1e-12);
  EXPECT_NEAR(ya[1], 0.375, 1e-12);
}

TEST(OxCompositeFunctionContainer, AnInterpolatorThatFailsInitFailsTheReadAndTheHeldOneStays) {
  // A table of two values over three breakpoints: init() refuses it.
  OxTableFunctionInterpolator shortTable;
  shortTable.independentDataPushBack(searchOf({0.0, 1.0, 2.0}, 1, 1));
  shortTable.dependentDataPushBack(std::vector<double>{1.0, 2.0});
  OxCompositeFunctionContainer refused;
  // Neither holding nor writing an interpolator requires a successful init(), which is how a
  // document with an unusable table can be made here.
  refused.setTopElement(shortTable);
  std::string text;
  ASSERT_TRUE(refused.writeToBuffer(text, OxCompositeFunctionContainer::classToken()));

  OxCompositeFunctionContainer container = squareTables();
  Ox::PrintCapture capture;
  EXPECT_FALSE(container.readFromBuffer(text));
  EXPECT_NE(capture.text().find("OxTableFunctionInterpolator::init(): table 0: expected 3 values, got 2\n"),
            std::string::npos)
      << capture.text();
  // The failed read must not have replaced or altered the held interpolator; it is compared with a
  // freshly built one.
  EXPECT_TRUE(container == squareTables());
  bool inRange = false;
  // Evaluating shows that the kept interpolator is still initialised, not merely equal in its
  // data: 2 * 9 = 18.
  EXPECT_NEAR(container.evaluate({2.0, 3.0}, inRange)[0], 18.0, 1e-12);
}
