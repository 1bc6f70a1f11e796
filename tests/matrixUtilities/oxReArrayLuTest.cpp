/*
 * Checks the LU factorisation of OxReArray and what is built on it: solving, determinant, inverse
 * and null space. LUDecomposition overwrites the array with its factors and records column swaps
 * in p, which forwardAndBackSub needs along with those factors. Callers therefore copy the array
 * first whenever they want to multiply back. The later tests run PlainNullSpace on a copy of the
 * same input and demand identical bits in factors, pivots and basis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"

using oxtest::array;

namespace {

using Pivots = std::vector<unsigned int>;

TEST(OxReArrayLu, PivotsOnTheLargestEntryOfTheRow) {
  OxReArray a = array({{0, 1}, {1, 0}});
  Pivots p;
  // A row count of 0 stands for all rows of the array.
  ASSERT_TRUE(a.LUDecomposition(0, p));
  // p[i] is the column swapped with column i at step i, so p is a list of swaps and not a
  // permutation: here step 0 swaps columns 0 and 1, and step 1 swaps nothing. The single swap
  // gives the determinant its minus sign.
  EXPECT_EQ(p, (Pivots{1, 1}));
  EXPECT_EQ(array({{0, 1}, {1, 0}}).determinant(), -1.0);

  // Equal magnitudes go to the later column.
  OxReArray tie = array({{2, -2}, {1, 3}});
  ASSERT_TRUE(tie.LUDecomposition(0, p));
  EXPECT_EQ(p[0], 1u);
}

TEST(OxReArrayLu, ZeroRowPivotsOnTheLastColumnWithTinyDiagonal) {
  OxReArray a(2, 2);
  Pivots p;
  // In a row of zeros all entries tie, and ties go to the later column, hence the swap with column
  // 1. Each zero pivot is then replaced by 1e-300, so later divisions stay defined.
  ASSERT_TRUE(a.LUDecomposition(0, p));
  EXPECT_EQ(p, (Pivots{1, 1}));
  EXPECT_EQ(a[0][0], 1e-300);
  EXPECT_EQ(a[1][1], 1e-300);
}

TEST(OxReArrayLu, TooManyRowsIsRefused) {
  OxReArray a = array({{1, 2, 3, 4}, {5, 6, 7, 8}});
  const OxReArray before = a;
  Pivots p{9, 9};
  Ox::PrintCapture capture;
  EXPECT_FALSE(a.LUDecomposition(3, p));
  EXPECT_EQ(capture.text(), "OxReArray::LUDecomposition(): the matrix does not have enough rows\n");
  // Even a refused call resets p to the list that swaps nothing, one entry per column; the array
  // itself is untouched.
  EXPECT_EQ(p, (Pivots{0, 1, 2, 3}));
  EXPECT_EQ(a, before);
}

TEST(OxReArrayLu, FactorsReproduceTheColumnPermutedArray) {
  std::mt19937 gen(5);
  for (unsigned int n : {1u, 3u, 7u, 12u}) {
    SCOPED_TRACE(n);
    const OxReArray a = oxtest::randomArray(n, n, gen);
    OxReArray f = a;
    Pivots p;
    ASSERT_TRUE(f.LUDecomposition(0, p));
    // Both factors share one array: u on and above the diagonal, l below it. The unit diagonal of
    // l is not stored and is put back by hand.
    OxReArray l(n, n), u(n, n);
    for (unsigned int r = 0; r < n; ++r)
      for (unsigned int c = 0; c < n; ++c) (c < r ? l : u)[r][c] = f[r][c];
    for (unsigned int r = 0; r < n; ++r) l[r][r] = 1.0;
    // The swaps must be replayed in the order of the steps, since a later one may move a column
    // that an earlier one already moved.
    OxReArray permuted = a;
    for (unsigned int i = 0; i < n; ++i)
      for (auto& row : permuted) std::swap(row[i], row[p[i]]);
    EXPECT_TRUE(oxtest::naiveProduct(l, u).approxEq(permuted, 1e-13));
  }
}

TEST(OxReArraySolve, ReproducesTheRightHandSide) {
  std::mt19937 gen(17);
  for (unsigned int n : {1u, 2u, 7u, 30u}) {
    SCOPED_TRACE(n);
    const OxReArray a = oxtest::wellConditioned(n, gen);
    const std::vector<double> b = oxtest::randomVector(n, gen);
    // solve leaves the factors in the array it is called on, so a is kept for the check.
    OxReArray f = a;
    std::vector<double> x;
    double det = 0.0;
    ASSERT_TRUE(f.solve(b, x, &det));
    const std::vector<double> ax = a * x;
    for (unsigned int i = 0; i < n; ++i) EXPECT_NEAR(ax[i], b[i], 1e-12);
    OxReArray g = a;
    // The determinant grows quickly with n because of the dominant diagonal, so the tolerance is
    // relative to it.
    EXPECT_NEAR(det, g.determinant(), 1e-9 * std::fabs(det));

    // The factors serve further right-hand sides.
    const std::vector<double> b2 = oxtest::randomVector(n, gen);
    OxReArray h = a;
    Pivots p;
    ASSERT_TRUE(h.LUDecomposition(0, p));
    double det2 = 0.0;
    ASSERT_TRUE(h.forwardAndBackSub(p, b2, x, det2));
    const std::vector<double> ax2 = a * x;
    for (unsigned int i = 0; i < n; ++i) EXPECT_NEAR(ax2[i], b2[i], 1e-12);
    EXPECT_DOUBLE_EQ(det2, det);
  }
}

TEST(OxReArraySolve, WrongRightHandSides) {
  const OxReArray a = array({{4, 1, 0}, {1, 5, 2}, {0, 2, 6}});
  OxReArray f = a;
  std::vector<double> x;
  EXPECT_FALSE(f.solve({1, 2}, x, nullptr));
  // The length is checked before factoring, so a refused solve leaves the array intact. The same
  // holds for the array with more rows than columns.
  EXPECT_EQ(f, a);
  OxReArray tall = array({{1, 2}, {3, 4}, {5, 6}});
  EXPECT_FALSE(tall.solve({1, 2, 3}, x, nullptr));
  EXPECT_EQ(tall, array({{1, 2}, {3, 4}, {5, 6}}));
  ASSERT_TRUE(f.solve({1, 2, 3}, x, nullptr));
  OxReArray factors = a;
  Pivots p;
  factors.LUDecomposition(0, p);
  // After a successful solve the array holds exactly what LUDecomposition would have left.
  EXPECT_EQ(f, factors);

  Ox::PrintCapture capture;
  double det = 42.0;
  std::vector<double> kept{7, 7};
  EXPECT_FALSE(factors.forwardAndBackSub(p, {1, 2}, kept, det));
  EXPECT_EQ(capture.text(), "OxReArray::forwardAndBackSub(): bad dimensions on input\n");
  EXPECT_EQ(det, 42.0);
  EXPECT_EQ(kept, (std::vector<double>{7, 7}));

  // An x that is too long keeps its size, and the entries past the solution are not written.
  std::vector<double> longer{0, 0, 0, 99};
  ASSERT_TRUE(factors.forwardAndBackSub(p, {1, 2, 3}, longer, det));
  EXPECT_EQ(longer[3], 99.0);
}

TEST(OxReArrayDeterminant, EmptyAndNonSquare) {
  // An empty array has the empty product as its determinant.
  EXPECT_EQ(OxReArray().determinant(), 1.0);
  OxReArray wide(2, 3);
  Ox::PrintCapture capture;
  EXPECT_EQ(wide.determinant(), 0.0);
  EXPECT_EQ(capture.text(), "OxReArray::determinant: Not a square matrix.");
  EXPECT_EQ(array({{2, 1}, {1, 3}}).determinant(), 5.0);
}

TEST(OxReArrayInverse, InvertsRegularArrays) {
  std::mt19937 gen(23);
  for (unsigned int n : {1u, 4u, 30u}) {
    SCOPED_TRACE(n);
    const OxReArray a = oxtest::wellConditioned(n, gen);
    OxReArray inv = a;
    ASSERT_TRUE(inv.invertSquareMatrix());
    OxReArray identity;
    identity.setToIdentity(n, n);
    EXPECT_TRUE((a * inv).approxEq(identity, 1e-13));
    // A second inversion of the same size reuses the work storage.
    EXPECT_TRUE(inv.invertSquareMatrix());
    EXPECT_TRUE(inv.approxEq(a, 1e-12));
  }
}

TEST(OxReArrayInverse, RefusesEmptyAndNonSquare) {
  OxReArray empty;
  EXPECT_FALSE(empty.invertSquareMatrix());
  OxReArray wide = array({{1, 2, 3}, {4, 5, 6}});
  EXPECT_FALSE(wide.invertSquareMatrix());
  EXPECT_EQ(wide, array({{1, 2, 3}, {4, 5, 6}}));
}

// A singular array makes invertSquareMatrix return false, yet the array is still replaced by the
// inverse computed from the substituted pivots. For {{1, 2}, {2, 4}} the columns swap, the
// multiplier is 4 / 2 = 2 and the second pivot is 2 - 2 * 1 = 0, which becomes 1e-300 and makes
// the entries huge.
TEST(OxReArrayInverse, SingularToWorkingPrecisionIsFalseWithTheInverseAllTheSame) {
  struct Case {
    const char* name;
    OxReArray a;
  };
  const Case cases[] = {
      {"zero", OxReArray(2, 2)},
      {"exactly singular", array({{1, 2}, {2, 4}})},
      {"rounding-singular", array({{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OxReArray a = c.a;
    EXPECT_FALSE(a.invertSquareMatrix());
    EXPECT_EQ(a.rows(), c.a.rows());
    EXPECT_GT(a.infinityNorm(), 1e12);
  }
  // The zero array's inverse comes from its 1e-300 pivots.
  OxReArray zero(2, 2);
  zero.invertSquareMatrix();
  // The zero array swaps its two columns and gets 1e-300 for both pivots; undoing the swap moves
  // the 1e300 entries off the diagonal.
  EXPECT_DOUBLE_EQ(zero[1][0], 1e300);
}

// Expects one basis column per free variable, so a must have no more rows than columns. Pass the
// original array here: nullSpace overwrites the one it is called on.
void expectNullSpaceOf(const OxReArray& a, const OxReArray& basis, double tol) {
  ASSERT_EQ(basis.rows(), a.columns());
  ASSERT_EQ(basis.columns(), a.columns() - a.rows());
  const OxReArray product = a * basis;
  EXPECT_TRUE(product.approxEq(OxReArray(a.rows(), basis.columns()), tol));
  // Each basis vector carries -1 at its own free variable, so the vectors are
  // independent: their Gram matrix is regular.
  OxReArray gram;
  basis.overconstrainedNormal(gram);
  EXPECT_GT(std::fabs(gram.determinant()), 1e-6);
}

TEST(OxReArrayNullSpace, SingleRowExample) {
  OxReArray a = array({{1, 2, 3}});
  OxReArray out;
  Pivots p;
  ASSERT_TRUE(a.nullSpace(out, 0, p));
  // The largest entry, 3, is in column 2, so step 0 swaps columns 0 and 2 and the row becomes (3,
  // 2, 1). Columns 1 and 2 get no step and keep their own index. The pivot variable is then 2 / 3
  // and 1 / 3 for the two free ones, and swapping rows 0 and 2 of the basis back gives the result
  // below.
  EXPECT_EQ(p, (Pivots{2, 1, 2}));
  EXPECT_EQ(a, array({{3, 2, 1}}));
  EXPECT_TRUE(out.approxEq(array({{0, -1}, {-1, 0}, {2.0 / 3, 1.0 / 3}}), 1e-15));
  expectNullSpaceOf(array({{1, 2, 3}}), out, 1e-15);
}

TEST(OxReArrayNullSpace, RandomJacobians) {
  std::mt19937 gen(29);
  for (unsigned int n : {7u, 12u, 30u}) {
    SCOPED_TRACE(n);
    // Six rows leave n - 6 free variables: 1, 6 and 24 for these widths.
    const OxReArray j = oxtest::randomArray(6, n, gen);
    OxReArray f = j;
    OxReArray out;
    Pivots p;
    ASSERT_TRUE(f.nullSpace(out, 0, p));
    expectNullSpaceOf(j, out, 1e-12);
  }
}

TEST(OxReArrayNullSpace, LeadingRowsOnlyAndEdgeShapes) {
  std::mt19937 gen(31);
  OxReArray a = oxtest::randomArray(5, 6, gen);
  OxReArray out;
  Pivots p;
  OxReArray f = a;
  // With a count of 2 only the first two rows are factored and constrain the basis. The column
  // swaps must not reach the other rows, which are compared further down.
  ASSERT_TRUE(f.nullSpace(out, 2, p));
  OxReArray firstTwo(2, 6);
  firstTwo[0] = a[0];
  firstTwo[1] = a[1];
  expectNullSpaceOf(firstTwo, out, 1e-12);
  for (unsigned int r = 2; r < 5; ++r) EXPECT_EQ(f[r], a[r]);

  OxReArray empty;
  ASSERT_TRUE(empty.nullSpace(out, 0, p));
  EXPECT_EQ(out.rows(), 0u);

  OxReArray square = oxtest::wellConditioned(3, gen);
  ASSERT_TRUE(square.nullSpace(out, 0, p));
  // With no free variable left the basis keeps its three rows but has no columns.
  EXPECT_EQ(out.rows(), 3u);
  EXPECT_EQ(out.columns(), 0u);

  // More rows than columns: the steps stop at the last column.
  OxReArray tall = oxtest::randomArray(4, 2, gen);
  ASSERT_TRUE(tall.nullSpace(out, 0, p));
  EXPECT_EQ(out.rows(), 2u);
  EXPECT_EQ(out.columns(), 0u);
  EXPECT_EQ(p.size(), 2u);

  Ox::PrintCapture capture;
  OxReArray kept = array({{1}});
  EXPECT_FALSE(a.nullSpace(kept, 9, p));
  // Both the null space and the factorisation report the excess row count, in this order, and the
  // output array is not touched.
  EXPECT_EQ(capture.text(),
            "OxReArray::nullSpace(): the matrix does not have enough rows\n"
            "OxReArray::LUDecomposition(): the matrix does not have enough rows\n");
  EXPECT_EQ(kept, array({{1}}));
}

}  // namespace

namespace {

/// The factorisation and null space in their first, plain formulation (every
/// sum started from a zero fill, every basis row from zeros): the oracle for
/// the loops that start their sums from the first term instead.
struct PlainNullSpace {
  // Set a before factorRows, which overwrites it with the factors; basis then reads a and p and
  // fills out.
  OxReArray a, out;
  Pivots p;

  // Factors the first n rows in place, taking one step for each row that still has a column to
  // pivot on. Step i finishes row i of the upper factor, picks and swaps the pivot column, and
  // then finishes column i of the lower factor. Later steps read both, so this order is fixed.
  void factorRows(unsigned int n) {
    unsigned int const c = a.columns(), m = std::min(c, n);
    p.resize(c);
    for (unsigned int k = 0; k < c; ++k) p[k] = k;
    std::vector<double> sums(c);
    for (unsigned int i = 0; i < m; ++i) {
      if (i > 0) {
        std::fill(sums.begin(), sums.end(), 0.0);
        // Sums the products of the earlier lower entries of row i with the finished upper rows,
        // and subtracts them in one go below. Subtracting term by term would round differently and
        // change the bits.
        for (unsigned int k = 0; k < i; ++k)
          for (unsigned int j = i; j < c; ++j) sums[j] += a[i][k] * a[k][j];
        for (unsigned int j = i; j < c; ++j) a[i][j] -= sums[j];
      }
      // Starting from zero with >= makes equal magnitudes, and rows of nothing but zeros, end on
      // the last candidate column.
      unsigned int q = i;
      double largest = 0.0;
      for (unsigned int j = i; j < c; ++j)
        if (std::fabs(a[i][j]) >= largest) {
          q = j;
          largest = std::fabs(a[i][j]);
        }
      if (q != i)
        for (unsigned int r = 0; r < n; ++r) std::swap(a[r][i], a[r][q]);
      p[i] = q;
      if (i > 0)
        for (unsigned int r = i + 1; r < n; ++r) {
          // Column i is brought up to date only after the swap, because the swap decides which
          // column stands there.
          double s = 0.0;
          for (unsigned int k = 0; k < i; ++k) s += a[r][k] * a[k][i];
          a[r][i] -= s;
        }
      // Has to precede the scaling below, which takes the reciprocal of this entry.
      if (a[i][i] == 0.0) a[i][i] = OxReArray::m_theZeroPivot;
      // Multiplies by the reciprocal instead of dividing, because the two can differ in the last
      // bit. The loop ends at m, so rows beyond the number of columns keep their entries
      // undivided.
      if (i != c - 1)
        for (unsigned int r = i + 1; r < m; ++r) a[r][i] *= 1.0 / a[i][i];
    }
  }

  // Builds the null space from the factors of n rows; run factorRows with the same n first. Each
  // of the k = c - n free variables is set to -1 in its own column, and the n pivot variables
  // follow by back substitution. Only the upper factor is needed, since the lower one is regular
  // and does not change the null space. When n >= c there are no free variables and out has no
  // columns.
  void basis(unsigned int n) {
    unsigned int const c = a.columns(), k = n >= c ? 0 : c - n;
    out = OxReArray(c, k);
    for (unsigned int j = n; j < c; ++j) out[j][j - n] = -1.0;
    for (unsigned int r = n; r-- > 0;)
      for (unsigned int i = 0; i < k; ++i) {
        double s = 0.0;
        for (unsigned int col = r + 1; col < n; ++col) s += a[r][col] * out[col][i];
        // The free variable's -1 moves its column to the right-hand side with a plus sign, which
        // is why a[r][n + i] enters unchanged.
        out[r][i] = (a[r][n + i] - s) / a[r][r];
      }
    // The factors belong to the array with swapped columns, so the rows of the basis are swapped
    // back, last swap first.
    for (unsigned int i = std::min(n, c); i-- > 0;)
      if (p[i] != i) out[i].swap(out[p[i]]);
  }
};

bool sameBits(OxReArray const& a, OxReArray const& b) {
  if (a.rows() != b.rows()) return false;
  for (unsigned int i = 0; i < a.rows(); ++i)
    // Empty rows may have no storage at all, which memcmp must not see.
    if (a[i].size() != b[i].size() ||
        (a[i].size() != 0 && std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)) != 0))
      return false;
  return true;
}

}  // namespace

// Bit for bit, signs of zero included: entries are drawn with exact zeros of
// both signs and repeated values, which the sums meet as -0.0 + 0.0 and ties.
TEST(OxReArrayNullSpace, FactorsAndBasisKeepTheBitsOfThePlainFormulation) {
  std::mt19937 gen(20261229);
  std::uniform_int_distribution<unsigned int> size(1, 12), kind(0, 3);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (int draw = 0; draw < 600; ++draw) {
    unsigned int const c = size(gen);
    // At most as many rows as columns, so nullSpace accepts the shape; n = c gives a basis without
    // columns.
    unsigned int const n = std::uniform_int_distribution<unsigned int>(1, c)(gen);
    SCOPED_TRACE(::testing::Message() << "draw " << draw << ": " << n << " of " << c << " columns");
    OxReArray a(n, c);
    for (std::vector<double>& row : a)
      for (double& x : row) {
        unsigned int const k = kind(gen);
        // Four equally likely kinds. Small arrays often get a row of zeros this way, which
        // exercises the replaced pivot as well.
        x = k == 0 ? 0.0 : k == 1 ? -0.0 : k == 2 ? 0.5 : value(gen);
      }
    PlainNullSpace plain;
    // The copy has to be taken before nullSpace runs, because that call overwrites a with its
    // factors.
    plain.a = a;
    plain.factorRows(n);
    plain.basis(n);
    OxReArray out;
    Pivots p;
    ASSERT_TRUE(a.nullSpace(out, n, p));
    EXPECT_TRUE(sameBits(a, plain.a)) << "factors";
    EXPECT_EQ(p, plain.p);
    EXPECT_TRUE(sameBits(out, plain.out)) << "null space";
  }
}

// Rows beyond the columns get their L entries without a pivot to divide by.
TEST(OxReArrayLu, MoreRowsThanColumnsKeepTheBitsOfThePlainFormulation) {
  std::mt19937 gen(1229);
  std::uniform_int_distribution<unsigned int> size(1, 8);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (int draw = 0; draw < 200; ++draw) {
    unsigned int const c = size(gen);
    // One to four rows more than columns, so the steps run out of columns and the surplus rows
    // only receive updates.
    unsigned int const n = c + std::uniform_int_distribution<unsigned int>(1, 4)(gen);
    SCOPED_TRACE(::testing::Message() << "draw " << draw << ": " << n << " rows of " << c << " columns");
    OxReArray a(n, c);
    for (std::vector<double>& row : a)
      for (double& x : row) x = value(gen);
    PlainNullSpace plain;
    plain.a = a;
    plain.factorRows(n);
    Pivots p;
    ASSERT_TRUE(a.LUDecomposition(n, p));
    EXPECT_TRUE(sameBits(a, plain.a));
    EXPECT_EQ(p, plain.p);
  }
}
