/*
 * Checks the OxReArray routines for arrays whose rows end in zeros: locating those zeros, merging
 * two exchange sequences, and the LU and null space methods that accept both as input. Results are
 * compared with hand-written values or with an independent route, such as the dense decomposition.
 * In the last test the steps join up, as zero starts computed from a staircase matrix go with the
 * column exchanges into nullSpaceSparse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"

using oxtest::array;

namespace {

using Indices = std::vector<unsigned int>;

// A row's zero start is one past its last nonzero entry, raised to the value of the row above if
// that is larger: {1, 0, 0} under {1, 1, 0} gives 2, not 1. NaN counts as nonzero.
TEST(OxReArrayZeroStart, StaircaseRows) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    OxReArray a;
    Indices expected;
  };
  const Case cases[] = {
      {"growing", array({{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}), {1, 2, 3}},
      {"no more zeros than the row above", array({{1, 1, 0}, {1, 0, 0}}), {2, 2}},
      {"zero first row", array({{0, 0, 0}, {1, 1, 0}}), {0, 2}},
      {"NaN last entry", array({{1, 0, nan}}), {3}},
      {"empty", OxReArray(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four stale entries, more than any case has rows, show that the result is resized as well as
    // filled.
    Indices zs{7, 7, 7, 7};
    EXPECT_TRUE(c.a.calculateZeroStartIndices(zs));
    EXPECT_EQ(zs, c.expected);
  }

  Indices zs;
  OxReArray::testObject3().calculateZeroStartIndices(zs);
  ASSERT_EQ(zs.size(), 40u);
  for (unsigned int r = 0; r < 40; ++r) EXPECT_EQ(zs[r], r < 10 ? 50u : 70u) << r;
}

// Applies an exchange sequence to the identity.
Indices applyExchanges(const Indices& t, Indices q) {
  // Order matters, since each exchange acts on the result of those before it; q must be at least
  // as long as t and contain every position that t names.
  for (std::size_t k = 0; k < t.size(); ++k) std::swap(q[k], q[t[k]]);
  return q;
}

TEST(OxReArrayCombineIndices, Examples) {
  const OxReArray a;
  Indices out{5};
  EXPECT_TRUE(a.combineIndices({1, 1}, {0, 1}, out));
  EXPECT_EQ(out, (Indices{1, 1}));
  EXPECT_TRUE(a.combineIndices({}, {}, out));
  EXPECT_TRUE(out.empty());
  out = {5};
  EXPECT_FALSE(a.combineIndices({0, 1}, {0, 1, 2}, out));
  EXPECT_EQ(out, (Indices{5}));
  EXPECT_FALSE(a.combineIndices({0, 7}, {0, 1}, out));
}

TEST(OxReArrayCombineIndices, HasTheEffectOfBothSequences) {
  std::mt19937 gen(41);
  const OxReArray a;
  for (unsigned int n : {1u, 5u, 13u}) {
    SCOPED_TRACE(n);
    for (int trial = 0; trial < 5; ++trial) {
      Indices s(n), t(n);
      for (unsigned int k = 0; k < n; ++k) {
        s[k] = std::uniform_int_distribution<unsigned int>(k, n - 1)(gen);
        t[k] = std::uniform_int_distribution<unsigned int>(0, n - 1)(gen);
      }
      Indices identity(n);
      std::iota(identity.begin(), identity.end(), 0u);
      Indices out;
      ASSERT_TRUE(a.combineIndices(s, t, out));
      // Different sequences can have the same effect ({1, 0} equals {0, 1}), so effects are
      // compared, with s applied first.
      EXPECT_EQ(applyExchanges(out, identity), applyExchanges(t, applyExchanges(s, identity)));
    }
  }
}

TEST(OxReArraySparseLu, BadSizesReportEveryFault) {
  OxReArray a(2, 3);
  Indices p{9};
  Ox::PrintCapture capture;
  EXPECT_FALSE(a.LUDecompositionSparse(0, p, {0, 1}, {3}));
  EXPECT_EQ(capture.text(),
            "OxReArray::LUDecompositionSparse(): sparse indices wrong size\n"
            "OxReArray::LUDecompositionSparse(): zero start wrong size\n");
  // The pivots become the identity over the 3 columns even though the call fails.
  EXPECT_EQ(p, (Indices{0, 1, 2}));
  capture.clear();
  // Three zero starts match the 3 rows asked for, though the array has 2, so just the row count is
  // reported.
  EXPECT_FALSE(a.LUDecompositionSparse(3, p, {0, 1, 2}, {3, 3, 3}));
  EXPECT_EQ(capture.text(), "OxReArray::LUDecomposition(): the matrix does not have enough rows\n");
  EXPECT_EQ(a, OxReArray(2, 3));
}

TEST(OxReArraySparseLu, WithoutSparsityMatchesTheDenseDecomposition) {
  std::mt19937 gen(43);
  const OxReArray a = oxtest::randomArray(6, 9, gen);
  OxReArray dense = a;
  OxReArray sparse = a;
  Indices pd, ps;
  ASSERT_TRUE(dense.LUDecomposition(0, pd));
  // A zero start of 9, the column count, declares no trailing zeros, and the sequence 0 to 8
  // exchanges nothing.
  ASSERT_TRUE(sparse.LUDecompositionSparse(0, ps, {0, 1, 2, 3, 4, 5, 6, 7, 8}, Indices(6, 9)));
  EXPECT_EQ(sparse, dense);
  EXPECT_EQ(ps, pd);
}

// A 6 x 10 Jacobian whose rows end in zeros that never grow shorter, as for
// a serial chain, with its columns given in a scrambled order.
TEST(OxReArraySparseNullSpace, StaircaseJacobianWithColumnOrder) {
  std::mt19937 gen(47);
  OxReArray staircase = oxtest::randomArray(6, 10, gen);
  const unsigned int ends[6] = {4, 5, 7, 7, 9, 10};
  for (unsigned int r = 0; r < 6; ++r)
    for (unsigned int c = ends[r]; c < 10; ++c) staircase[r][c] = 0.0;

  // The caller's array is the one that the exchanges s turn into the
  // staircase: the staircase with those exchanges undone, last one first.
  const Indices s{3, 1, 7, 3, 6, 9, 8, 7, 8, 9};
  OxReArray j = staircase;
  for (unsigned int i = 10; i-- > 0;)
    for (auto& row : j) std::swap(row[i], row[s[i]]);

  Indices zs;
  staircase.calculateZeroStartIndices(zs);
  EXPECT_EQ(zs, (Indices{4, 5, 7, 7, 9, 10}));

  OxReArray f = j;
  OxReArray out;
  Indices p;
  ASSERT_TRUE(f.nullSpaceSparse(out, 0, p, s, zs));
  ASSERT_EQ(out.rows(), 10u);
  ASSERT_EQ(out.columns(), 4u);
  // A zero product with j shows that the null vectors follow the caller's column order, not the
  // staircase's.
  EXPECT_TRUE((j * out).approxEq(OxReArray(6, 4), 1e-12));
  OxReArray gram;
  out.overconstrainedNormal(gram);
  // An all-zero result would pass the product check; a nonzero Gram determinant shows that the
  // four columns are independent.
  EXPECT_GT(std::fabs(gram.determinant()), 1e-6);

  Ox::PrintCapture capture;
  EXPECT_FALSE(f.nullSpaceSparse(out, 7, p, s, zs));
  EXPECT_EQ(capture.text(),
            "OxReArray::nullSpace(): this matrix does not have enough rows\n"
            "OxReArray::LUDecomposition(): the matrix does not have enough rows\n"
            "OxReArray::LUDecompositionSparse(): zero start wrong size\n");
}

}  // namespace
