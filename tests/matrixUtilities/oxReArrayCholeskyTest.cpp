/*
 * Checks the Cholesky factor of OxReArray and the triangular solves that use it. The factor l is
 * lower triangular with l times its transpose equal to a; forward substitution solves with l, and
 * back substitution then solves with its transpose to finish the system. Small arrays have answers
 * worked by hand, random ones are multiplied back, and the reference routines in namespace plain
 * are compared bit for bit. The factor has to be computed before any solve, since the solves are
 * methods of the factor and not of the original array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundCore/oxMath.h"
#include "matrixUtilities/oxReArray.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"

using oxtest::array;

namespace {

TEST(OxReArrayCholesky, FactorsFromTheLowerTriangle) {
  struct Case {
    const char* name;
    OxReArray a;
  };
  const Case cases[] = {
      {"symmetric", array({{4, 2}, {2, 3}})},
      {"upper triangle ignored", array({{4, 99}, {2, 3}})},
      {"leading block of a wide array", array({{4, 2, 7}, {2, 3, 8}})},
  };
  // Worked by hand: sqrt(4) = 2, then 2 / 2 = 1, then sqrt(3 - 1 * 1) = sqrt(2). The 99 above the
  // diagonal and the third column of the wide array must not enter.
  const OxReArray expected = array({{2, 0}, {1, std::sqrt(2.0)}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts larger than the answer, so the factor has to shrink it to 2 x 2.
    OxReArray l(5, 5);
    EXPECT_TRUE(c.a.choleskyDecomposition(l));
    EXPECT_EQ(l, expected);
  }
}

TEST(OxReArrayCholesky, SolvesRandomPositiveDefiniteSystems) {
  std::mt19937 gen(53);
  for (unsigned int n : {1u, 7u, 30u}) {
    SCOPED_TRACE(n);
    const OxReArray a = oxtest::positiveDefinite(n, gen);
    const OxReArray b = oxtest::randomArray(n, 3, gen);
    OxReArray l;
    ASSERT_TRUE(a.choleskyDecomposition(l));
    EXPECT_TRUE(oxtest::naiveProduct(l, l.transpose()).approxEq(a, 1e-12));

    OxReArray x;
    ASSERT_TRUE(l.choleskyBackSubstitution(b, x));
    EXPECT_TRUE((a * x).approxEq(b, 1e-12));

    // Right-hand sides as rows give the same solutions.
    OxReArray xt;
    ASSERT_TRUE(l.choleskyBackSubstitutionOnTranspose(b.transpose(), xt));
    EXPECT_TRUE(xt.approxEq(x, 1e-14));

    OxReArray y;
    ASSERT_TRUE(l.lowerTriangularForwardSubstitution(b, y));
    EXPECT_TRUE((l * y).approxEq(b, 1e-12));
    // Only the layout of the input differs: solutions come back as columns in both forms. The
    // forward results must be equal exactly, while the full solves above are allowed 1e-14.
    OxReArray yt;
    ASSERT_TRUE(l.lowerTriangularForwardSubstitutionOnTranspose(b.transpose(), yt));
    EXPECT_EQ(yt, y);
  }
}

TEST(OxReArrayCholesky, CheckedFactorStopsAtTheFirstBadPivot) {
  struct Case {
    const char* name;
    OxReArray a;
    // The column where the factor must stop, and the pivot found there before its square root. For
    // the indefinite case l[1][0] = 2 / 2 = 1, so the pivot of column 1 is -1 - 1 * 1 = -2.
    unsigned int pivot;
    double value;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"singular: rank one", array({{1, 1}, {1, 1}}), 1, 0.0},
      {"indefinite", array({{4, 2}, {2, -1}}), 1, -2.0},
      {"zero first diagonal", array({{0, 0}, {0, 1}}), 0, 0.0},
      {"NaN entry", array({{4, nan}, {nan, 1}}), 1, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OxReArray l;
    // Preset to values no case expects, so an output left unwritten is noticed.
    unsigned int pivot = 99;
    double value = 7.0;
    EXPECT_FALSE(c.a.positiveDefiniteCholesky(l, pivot, value));
    EXPECT_EQ(pivot, c.pivot);
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(value));
    else
      EXPECT_DOUBLE_EQ(value, c.value);
    // Columns before the failing one may hold finished entries; from that column on the factor
    // must be zero.
    for (unsigned int i = 0; i < l.rows(); ++i)
      for (unsigned int j = c.pivot; j < l.columns(); ++j) EXPECT_EQ(l[i][j], 0.0);
  }

  // A positive definite array factors exactly as the unchecked form does.
  std::mt19937 gen(54);
  const OxReArray a = oxtest::positiveDefinite(9, gen);
  OxReArray checked, plain;
  unsigned int pivot = 0;
  double value = 1.0;
  EXPECT_TRUE(a.positiveDefiniteCholesky(checked, pivot, value));
  // On success the pivot column equals the order of the array, one past the last column, and the
  // value is zero.
  EXPECT_EQ(pivot, 9u);
  EXPECT_EQ(value, 0.0);
  a.choleskyDecomposition(plain);
  EXPECT_EQ(checked, plain);
}

// The factor and the solves as they were first written: every work array
// zeroed in full before it is filled. The faster forms must give the same
// bits.
namespace plain {

// Solves l x = b one row of x at a time. Row j first gathers the products with the rows already
// solved, then is replaced by (b - sum) / l[j][j], or by zero where the diagonal is zero. With
// transposed set, the right-hand sides are the rows of b, but x still holds them as columns. The
// smallest of the three sizes bounds the work.
void forward(const OxReArray& l, const OxReArray& b, bool transposed, OxReArray& x) {
  const unsigned int n = std::min(std::min(l.rows(), l.columns()), transposed ? b.columns() : b.rows());
  const unsigned int count = transposed ? b.rows() : b.columns();
  x.setToZeros(n, count);
  for (unsigned int j = 0; j < n; ++j) {
    for (unsigned int i = 0; i < j; ++i)
      for (unsigned int k = 0; k < count; ++k) x[j][k] += l[j][i] * x[i][k];
    const double d = l[j][j];
    for (unsigned int k = 0; k < count; ++k)
      x[j][k] = d == 0.0 ? 0.0 : ((transposed ? b[k][j] : b[j][k]) - x[j][k]) / d;
  }
}

// Solves with the transpose of l in place: x enters as the result of forward and leaves as the
// solution. Rows go from last to first, because row j needs the rows below it. The transpose is
// never formed; its row j is read as column j of l.
void back(const OxReArray& l, OxReArray& x) {
  const unsigned int n = x.rows();
  for (unsigned int k = 0; k < x.columns(); ++k)
    for (unsigned int j = n; j-- > 0;) {
      double s = 0.0;
      for (unsigned int i = j + 1; i < n; ++i) s += l[i][j] * x[i][k];
      // Diagonals below 1e-300, negative ones included, are raised to it, so the division never
      // meets a zero.
      const double d = l[j][j] < 1e-300 ? 1e-300 : l[j][j];
      x[j][k] = (x[j][k] - s) / d;
    }
}

// Builds the factor column by column and returns the number of columns finished: n when all pass,
// otherwise the column whose pivot was refused. badPivot is written only on refusal, so the caller
// must preset it. Without check no pivot is refused and the result is always n.
unsigned int factor(const OxReArray& a, bool check, OxReArray& out, double& badPivot) {
  const unsigned int n = std::min(a.rows(), a.columns());
  out.setToZeros(n, n);
  for (unsigned int j = 0; j < n; ++j) {
    double s = 0.0;
    for (unsigned int k = 0; k < j; ++k) s += out[j][k] * out[j][k];
    const double pivot = a[j][j] - s;
    // The pivot must exceed a rounding threshold relative to its own diagonal entry: for n = 2 and
    // a diagonal of 1 that is 8 epsilon, about 1.8e-15. Writing the test as a negated conjunction
    // also refuses NaN, for which both comparisons are false, and the upper bound refuses
    // infinity.
    if (check && !(pivot > 4.0 * n * std::numeric_limits<double>::epsilon() * std::fabs(a[j][j]) &&
                   pivot <= std::numeric_limits<double>::max())) {
      badPivot = pivot;
      return j;
    }
    out[j][j] = OxMath::sqrt(pivot);
    const double d = OxMath::nonZeroPos(out[j][j]);
    // Entries below the diagonal need columns 0 to j - 1 of rows i and j, all finished by now.
    // Only a[i][j] with i > j is read, so the upper triangle never matters.
    for (unsigned int i = j + 1; i < n; ++i) {
      double si = 0.0;
      for (unsigned int k = 0; k < j; ++k) si += out[i][k] * out[j][k];
      out[i][j] = (a[i][j] - si) / d;
    }
  }
  return n;
}

}  // namespace plain

/// Same shape and the same bits in every entry (NaNs included).
::testing::AssertionResult sameBits(const OxReArray& a, const OxReArray& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " rows against " << b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return ::testing::AssertionFailure() << "row " << i << " lengths differ";
    // A bytewise comparison tells 0.0 from -0.0 and accepts a NaN that matches itself, neither of
    // which == would do. Empty rows are skipped because their data pointer may be null.
    if (!a[i].empty() && std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)) != 0)
      return ::testing::AssertionFailure() << "row " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}

/// Leftovers of an earlier use of a work array: a random shape and entries.
OxReArray leftovers(std::mt19937& gen) {
  // Sides run from 0 to 9 while the arrays under test have orders 0 to 11, so a leftover can be
  // smaller or larger than the result that replaces it.
  std::uniform_int_distribution<unsigned int> size(0, 9);
  return oxtest::randomArray(size(gen), size(gen), gen);
}

TEST(OxReArrayCholesky, MatchesTheFullyZeroedForms) {
  std::mt19937 gen(91);
  std::uniform_int_distribution<unsigned int> order(0, 11);
  std::uniform_int_distribution<unsigned int> count(1, 3);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    const unsigned int n = order(gen);
    OxReArray a = oxtest::positiveDefinite(n, gen);
    // Some arrays fail part way: a diagonal entry made negative or NaN, or
    // an extra column the factor ignores.
    const int k = kind(gen);
    // The row and column are drawn separately, so the entry can lie anywhere. Above the diagonal
    // the factor never reads it and the trial still succeeds; on the diagonal -3n makes that pivot
    // negative.
    if (n > 0 && k == 1) a[gen() % n][gen() % n] = -3.0 * n;
    if (n > 0 && k == 2) a[gen() % n][gen() % n] = std::nan("");
    if (k == 3)
      for (auto& row : a) row.push_back(5.0);

    for (bool check : {false, true}) {
      OxReArray expected, actual = leftovers(gen);
      // Zero is what the checked form reports on success, and plain::factor leaves badPivot alone
      // then, so both outcomes compare against the same variable.
      double expectedPivot = 0.0, actualPivot = 0.0;
      unsigned int expectedColumn = plain::factor(a, check, expected, expectedPivot);
      unsigned int actualColumn = 0;
      if (check) {
        EXPECT_EQ(a.positiveDefiniteCholesky(actual, actualColumn, actualPivot),
                  expectedColumn == expected.rows());
        EXPECT_EQ(actualColumn, expectedColumn);
        // Compared as bytes because a refused pivot can be NaN, which is unequal to itself.
        EXPECT_EQ(std::memcmp(&actualPivot, &expectedPivot, sizeof(double)), 0);
      } else {
        a.choleskyDecomposition(actual);
      }
      EXPECT_TRUE(sameBits(actual, expected));
    }

    OxReArray l;
    a.choleskyDecomposition(l);
    // Half the draws give b one row more than the factor has; both forms must ignore it.
    const OxReArray b = oxtest::randomArray(n + gen() % 2, count(gen), gen);
    const OxReArray bt = b.transpose();
    OxReArray y, yt, x, xt;
    plain::forward(l, b, false, y);
    plain::forward(l, bt, true, yt);
    // plain::back overwrites its argument, so it works on a copy and y stays available for the
    // forward checks below.
    x = y;
    plain::back(l, x);
    xt = yt;
    plain::back(l, xt);
    OxReArray out = leftovers(gen);
    l.lowerTriangularForwardSubstitution(b, out);
    EXPECT_TRUE(sameBits(out, y));
    out = leftovers(gen);
    l.lowerTriangularForwardSubstitutionOnTranspose(bt, out);
    EXPECT_TRUE(sameBits(out, yt));
    out = leftovers(gen);
    l.choleskyBackSubstitution(b, out);
    EXPECT_TRUE(sameBits(out, x));
    out = leftovers(gen);
    l.choleskyBackSubstitutionOnTranspose(bt, out);
    EXPECT_TRUE(sameBits(out, xt));
  }
}

// Forward substitution sets the unknown of a zero diagonal to 0, so y = (0, (2 - 1 * 0) / 1) = (0,
// 2). Back substitution divides by 1e-300 there instead: x[1] = 2, then x[0] = (0 - 1 * 2) /
// 1e-300 = -2e300.
TEST(OxReArrayCholesky, ZeroDiagonalGuards) {
  const OxReArray l = array({{0, 0}, {1, 1}});
  const OxReArray b = array({{1}, {2}});
  OxReArray y;
  l.lowerTriangularForwardSubstitution(b, y);
  EXPECT_EQ(y, array({{0}, {2}}));
  OxReArray x;
  l.choleskyBackSubstitution(b, x);
  ASSERT_EQ(x.rows(), 2u);
  EXPECT_DOUBLE_EQ(x[0][0], -2e300);
  EXPECT_EQ(x[1][0], 2.0);
}

TEST(OxReArrayCholesky, ShapesShortenTheWork) {
  const OxReArray l = array({{2, 0}, {1, 1}});
  OxReArray x;
  // The third row of b has no counterpart in the 2 x 2 factor and is left out. The first column
  // checks as 4 * -0.5 + 2 * 2 = 2 and 2 * -0.5 + 2 * 2 = 3.
  l.choleskyBackSubstitution(array({{2, 4}, {3, 6}, {9, 9}}), x);
  ASSERT_EQ(x.rows(), 2u);
  ASSERT_EQ(x.columns(), 2u);
  // (L L^T) x = first two rows of b, L L^T = [[4, 2], [2, 2]].
  EXPECT_TRUE(x.approxEq(array({{-0.5, -1}, {2, 4}}), 1e-15));
}

}  // namespace
