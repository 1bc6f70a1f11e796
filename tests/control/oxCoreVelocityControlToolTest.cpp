/*
 * Checks the core velocity solve, which meets J q = V exactly and spends the remaining freedom on
 * a weighted gradient. Random problems are compared with denseOptimum, an independent solution of
 * the same minimum, while small problems have results worked out by hand. Further tests fix what
 * happens on bad sizes and singular systems: calcJointRates resets its outputs, whereas calc
 * leaves them as they were. The end covers OxCoreResult, which splits total rates into a base and
 * a null space component.
 */
#include "control/velocity/oxCoreVelocityControlTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "control/velocity/oxCoreResult.h"
#include "foundCore/oxPrint.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"
#include "tests/support/oxSelfTestScratch.h"

// The core solve: J q = V exactly, the rest of the freedom spent on the
// weighted gradient, checked against the Lagrange system solved densely.

namespace {

using oxtest::randomArray;

/// Minimises 1/2 q^T W q + alpha F^T q subject to J q = V through the
/// Lagrange system [W J^T; J 0] [q; l] = [-alpha F; V], by Gaussian
/// elimination with partial pivoting.
std::vector<double> denseOptimum(OxReArray const& W, OxReArray const& J, std::vector<double> const& F, double alpha,
                                 std::vector<double> const& V) {
  unsigned int const n = W.rows(), m = J.rows(), k = n + m;
  // Each row has one extra column for the right side: n = 3 and m = 1 give 4 rows of 5 entries.
  std::vector<std::vector<double> > a(k, std::vector<double>(k + 1, 0.0));
  for (unsigned int i = 0; i < n; ++i) {
    for (unsigned int j = 0; j < n; ++j) a[i][j] = W[i][j];
    // The transposed Jacobian fills the upper right block; the lower right m by m block stays
    // zero.
    for (unsigned int r = 0; r < m; ++r) a[i][n + r] = J[r][i];
    a[i][k] = -alpha * F[i];
  }
  for (unsigned int r = 0; r < m; ++r) {
    for (unsigned int j = 0; j < n; ++j) a[n + r][j] = J[r][j];
    a[n + r][k] = V[r];
  }
  for (unsigned int c = 0; c < k; ++c) {
    unsigned int p = c;
    // Row exchange is essential here, as the zero block puts zeros on the diagonal. The right side
    // moves along, being part of the row.
    for (unsigned int r = c + 1; r < k; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    // Rows above the pivot are cleared as well, so the matrix ends up diagonal and needs no back
    // substitution.
    for (unsigned int r = 0; r < k; ++r) {
      if (r == c) continue;
      // Kept in a variable because the loop below overwrites a[r][c], its numerator, in the first
      // step.
      double const f = a[r][c] / a[c][c];
      for (unsigned int j = c; j <= k; ++j) a[r][j] -= f * a[c][j];
    }
  }
  std::vector<double> q(n);
  // Only the first n unknowns are rates; the m multipliers after them are dropped.
  for (unsigned int i = 0; i < n; ++i) q[i] = a[i][k] / a[i][i];
  return q;
}

TEST(OxCoreVelocityControlTool, MeetsTheConstraintsAndIsTheWeightedOptimum) {
  std::mt19937 gen(7);
  // The values of m run from no constraint to no freedom. For n = 3 the case m = 3 comes twice,
  // with different random data.
  for (unsigned int n : {3u, 7u, 13u})
    for (unsigned int m : {0u, 1u, 3u, n}) {
      SCOPED_TRACE("n " + std::to_string(n) + ", m " + std::to_string(m));
      OxReArray const J = randomArray(m, n, gen);
      OxReArray const B = randomArray(n, n, gen);
      OxReArray W(n, n);  // symmetric positive definite
      for (unsigned int i = 0; i < n; ++i)
        for (unsigned int j = 0; j < n; ++j) {
          // Adds B^T B to entries that start at zero. That alone could be singular; the 0.5 on the
          // diagonal keeps every eigenvalue at 0.5 or above, so the optimum is unique.
          for (unsigned int r = 0; r < n; ++r) W[i][j] += B[r][i] * B[r][j];
          if (i == j) W[i][j] += 0.5;
        }
      std::vector<double> F(n), V(m);
      for (double& f : F) f = std::uniform_real_distribution<double>(-1, 1)(gen);
      for (double& v : V) v = std::uniform_real_distribution<double>(-1, 1)(gen);
      OxCoreVelocityControlTool tool;
      std::vector<double> total, nullRates;
      double det = 0.0;
      ASSERT_TRUE(tool.calcJointRates(nullptr, J, W, F, 0.7, V, n, total, nullRates, det));
      std::vector<double> const expected = denseOptimum(W, J, F, 0.7, V);
      // The tolerance grows with the expected rate: about 1e-9 near zero and about 1e-7 for a rate
      // of 100.
      for (unsigned int i = 0; i < n; ++i) EXPECT_NEAR(total[i], expected[i], 1e-9 * (1.0 + std::fabs(expected[i]))) << i;
      // Checked apart from the optimum: the total rates must reproduce V, and the gradient's share
      // must not disturb it.
      for (unsigned int r = 0; r < m; ++r) {
        double jq = 0.0, jn = 0.0;
        for (unsigned int j = 0; j < n; ++j) {
          jq += J[r][j] * total[j];
          jn += J[r][j] * nullRates[j];
        }
        EXPECT_NEAR(jq, V[r], 1e-10);
        EXPECT_NEAR(jn, 0.0, 1e-10);  // the gradient's part stays in the null space
      }
      // One column per remaining freedom, n - m in all, each orthogonal to every row of J. With m
      // = 0 or m = n the loops have nothing to check.
      OxReArray const& N = tool.nullSpace();
      for (unsigned int r = 0; r < m; ++r)
        for (unsigned int k = 0; k < n - m; ++k) {
          double s = 0.0;
          for (unsigned int j = 0; j < n; ++j) s += J[r][j] * N[j][k];
          EXPECT_NEAR(s, 0.0, 1e-10);
        }
      EXPECT_NE(det, 0.0);
    }
}

TEST(OxCoreVelocityControlTool, TheTwoByTwoExample) {
  OxCoreVelocityControlTool tool;
  // With weighting off, the lower row is the null space vector itself, so the all-zero W does no
  // harm.
  tool.setWeightFlag(false);
  OxReArray J(1, 2), W(2, 1);
  J[0][1] = 1.0;
  std::vector<double> total, nullRates;
  double det = 0.0;
  // J = (0, 1) asks for a second rate of 2 and leaves the first one free. With F and alpha zero
  // nothing drives it, so the result is (0, 2).
  ASSERT_TRUE(tool.calcJointRates(nullptr, J, W, {0.0, 0.0}, 0.0, {2.0}, 2, total, nullRates, det));
  // The sign matters for the determinant: the rows (0, 1) and (-1, 0) give 0 * 0 - 1 * (-1) = 1.
  EXPECT_EQ(tool.nullSpace()[0][0], -1.0);
  EXPECT_EQ(tool.nullSpace()[1][0], 0.0);
  EXPECT_DOUBLE_EQ(det, 1.0);
  EXPECT_NEAR(total[0], 0.0, 1e-15);
  EXPECT_NEAR(total[1], 2.0, 1e-15);
  EXPECT_EQ(nullRates, std::vector<double>({0.0, 0.0}));
  EXPECT_TRUE(tool.selfTest());
}

TEST(OxCoreVelocityControlTool, NoConstraintsAndNoFreedom) {
  // m = 0: W q = -alpha F.
  OxReArray W(2, 2);
  // Each rate is -F / W: -1 / 2 and -2 / 4, both -0.5. Without constraints the gradient's part is
  // the whole solution.
  W[0][0] = 2.0;
  W[1][1] = 4.0;
  OxCoreVelocityControlTool tool;
  std::vector<double> total, nullRates;
  double det = 0.0;
  ASSERT_TRUE(tool.calcJointRates(nullptr, OxReArray(), W, {1.0, 2.0}, 1.0, {}, 2, total, nullRates, det));
  EXPECT_NEAR(total[0], -0.5, 1e-15);
  EXPECT_NEAR(total[1], -0.5, 1e-15);
  EXPECT_EQ(total, nullRates);
  // n = m: J q = V, nothing left for the gradient.
  OxReArray J(2, 2);
  // The second row gives 2 q1 = 2, so q1 = 1; the first gives q0 + q1 = 3, so q0 = 2.
  J[0][0] = 1.0;
  J[0][1] = 1.0;
  J[1][1] = 2.0;
  ASSERT_TRUE(tool.calcJointRates(nullptr, J, W, {1.0, 2.0}, 1.0, {3.0, 2.0}, 2, total, nullRates, det));
  EXPECT_NEAR(total[0], 2.0, 1e-15);
  EXPECT_NEAR(total[1], 1.0, 1e-15);
  EXPECT_NEAR(std::fabs(nullRates[0]) + std::fabs(nullRates[1]), 0.0, 1e-15);
  EXPECT_EQ(tool.nullSpace().columns(), 0u);
  // n = 0 (a free body's fixed-base description): no column to warn about.
  Ox::PrintCapture capture;
  ASSERT_TRUE(tool.calcJointRates(nullptr, OxReArray(), OxReArray(), {}, 1.0, {}, 0, total, nullRates, det));
  EXPECT_EQ(capture.text(), "");
  // The determinant of an empty system is the empty product, 1.
  EXPECT_EQ(det, 1.0);
}

TEST(OxCoreVelocityControlTool, DiagonalColumnEqualsTheFullDiagonal) {
  std::mt19937 gen(3);
  OxReArray const J = randomArray(2, 5, gen);
  OxReArray column(5, 1), full(5, 5);
  // The same weights, 1 to 5, once as a single column and once on the diagonal of a full matrix; a
  // one-column W is read as a diagonal.
  for (unsigned int i = 0; i < 5; ++i) full[i][i] = column[i][0] = 1.0 + i;
  std::vector<double> const F = {0.1, -0.2, 0.3, 0.4, -0.5}, V = {0.5, -1.0};
  // A tool for each form, so neither solve can draw on arrays the other left behind.
  OxCoreVelocityControlTool a, b;
  std::vector<double> qa, qb, na, nb;
  double da = 0, db = 0;
  ASSERT_TRUE(a.calcJointRates(nullptr, J, column, F, 2.0, V, 5, qa, na, da));
  ASSERT_TRUE(b.calcJointRates(nullptr, J, full, F, 2.0, V, 5, qb, nb, db));
  for (unsigned int i = 0; i < 5; ++i) EXPECT_NEAR(qa[i], qb[i], 1e-12);
  EXPECT_NEAR(da, db, 1e-12);
}

TEST(OxCoreVelocityControlTool, FailuresReportAndCommandNoRates) {
  OxCoreVelocityControlTool tool;
  // Starts with the wrong size and odd values, so the checks can tell whether a failed solve
  // resets the outputs.
  std::vector<double> total(5, 9.0), nullRates;
  double det = 7.0;
  Ox::PrintCapture capture;
  // More constraint rows than rates.
  EXPECT_FALSE(tool.calcJointRates(nullptr, OxReArray(3, 2), OxReArray(2, 2), {0, 0}, 1.0, {0, 0, 0}, 2, total,
                                   nullRates, det));
  EXPECT_EQ(capture.text(), "OxCoreVelocityControlTool::calcJointRates(): n=2 is not greater than or equal to m=3\n");
  EXPECT_EQ(total.size(), 2u);
  // A short gradient.
  capture.clear();
  // One gradient entry for two rates.
  EXPECT_FALSE(tool.calcJointRates(nullptr, OxReArray(1, 2), OxReArray(2, 2), {0}, 1.0, {0}, 2, total, nullRates, det));
  EXPECT_EQ(capture.text(), "OxCoreVelocityControlTool::calcJointRates(): incorrectly dimensioned vector.\n");
  // An empty weighting with constraints: false without a message.
  capture.clear();
  EXPECT_FALSE(tool.calcJointRates(nullptr, OxReArray(1, 2), OxReArray(), {0, 0}, 1.0, {0}, 2, total, nullRates, det));
  EXPECT_EQ(capture.count(), 0);
  // A zero weighting makes the lower block singular: no huge rates, a
  // reported failure and determinant 0.
  OxReArray J(1, 2);
  J[0][0] = 1.0;
  capture.clear();
  // J fixes the first rate, and the zero weighting leaves a lower row of zeros, so nothing
  // determines the second.
  EXPECT_FALSE(tool.calcJointRates(nullptr, J, OxReArray(2, 2), {1, 1}, 1.0, {1.0}, 2, total, nullRates, det));
  EXPECT_NE(capture.text().find("M.nj has zero column"), std::string::npos);
  EXPECT_NE(capture.text().find("singular"), std::string::npos);
  // A failed solve hands back zeros, even though V asks for a rate of 1, so a caller that goes on
  // commands no motion.
  EXPECT_EQ(total, std::vector<double>({0.0, 0.0}));
  EXPECT_EQ(nullRates, std::vector<double>({0.0, 0.0}));
  EXPECT_EQ(det, 0.0);
  // A Jacobian row of zeros: singular as well.
  capture.clear();
  // An identity weighting, so the singularity can come only from the zero Jacobian row.
  OxReArray I(2, 2);
  I[0][0] = I[1][1] = 1.0;
  EXPECT_FALSE(tool.calcJointRates(nullptr, OxReArray(1, 2), I, {1, 1}, 1.0, {1.0}, 2, total, nullRates, det));
  EXPECT_EQ(det, 0.0);
}

TEST(OxCoreVelocityControlTool, PrepRefusesMoreConstraintRowsThanTheArrayHolds) {
  // Called directly, prep must check what calcJointRates checks for it.
  OxCoreVelocityControlTool tool;
  std::vector<unsigned int> record;
  OxReArray N, WN;
  OxReArray const W(2, 2);
  Ox::PrintCapture capture;
  struct Case {
    char const* name;
    // The second case has m = 1 within the column count, but a 1 by 2 array has no row for the
    // lower block, which needs n - m = 1 more.
    unsigned int rows, columns, m;
  } const cases[] = {{"more rows than columns", 2, 2, 3}, {"fewer rows than columns", 1, 2, 1}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxReArray A(c.rows, c.columns);
    capture.clear();
    // This form builds the lower rows from the weighting and the null space; the one below is
    // given them ready made. Both must refuse the same shapes.
    EXPECT_FALSE(tool.prep(nullptr, A, record, c.m, true, W, N, WN));
    EXPECT_NE(capture.text().find("constraint rows for a"), std::string::npos);
    capture.clear();
    EXPECT_FALSE(tool.prep(A, record, c.m, c.columns, OxReArray(2, 2)));
    EXPECT_NE(capture.text().find("constraint rows for a"), std::string::npos);
  }
}

TEST(OxCoreVelocityControlTool, CalcWithAShortRightSideLeavesTheSolution) {
  OxCoreVelocityControlTool tool;
  OxReArray A(2, 2);
  A[0][0] = A[1][1] = 1.0;
  std::vector<double> x = {4.0};
  double det = 3.0;
  Ox::PrintCapture capture;
  // Two unknowns but one right side entry: calc returns before it touches x or the determinant.
  EXPECT_FALSE(tool.calc(A, {0, 1}, {1.0}, x, det));
  EXPECT_EQ(capture.text(),
            "OxCoreVelocityControlTool::calc(): bad dimensions on input...\n"
            " problem dimension 2, right-hand-side dimension 1.\n");
  EXPECT_EQ(x, std::vector<double>({4.0}));
  EXPECT_EQ(det, 3.0);
}

TEST(OxCoreResult, ComponentsAndCoordinates) {
  OxCoreResult r;
  // The base component is total minus null part, 1 - 0.25 = 0.75. Nine null space entries against
  // seven totals still give seven in both components.
  r.setComponentsFromTotalAndNull(std::vector<double>(7, 1.0), std::vector<double>(9, 0.25));
  EXPECT_EQ(r.baseComponent().size(), 7u);
  EXPECT_EQ(r.nullSpaceComponent().size(), 7u);
  EXPECT_EQ(r.baseComponent()[0].value(), 0.75);
  EXPECT_FALSE(r.isNullSpaceComponentZero());

  r.setComponentsFromTotalAndNull({1.0, 1.0, 0.0}, {1.0, 0.0, 1.0});  // c = (0, 1, -1), z = (1, 0, 1)
  OxReArray v(3, 1);
  v[0][0] = 3.0;
  v[1][0] = 2.0;
  v[2][0] = 1.0;  // 2 c + 3 z
  double a = 0, b = 0;
  // Recovers the factors from v = (3, 2, 1): 2 (0, 1, -1) + 3 (1, 0, 1).
  EXPECT_TRUE(r.getComponentCoordinates(v, a, b));
  EXPECT_NEAR(a, 2.0, 1e-12);
  EXPECT_NEAR(b, 3.0, 1e-12);

  // Base and null space component are both (1, 1), so the split of v between them is not unique;
  // the call fails and the coordinates add up to zero.
  r.setComponentsFromTotalAndNull({2.0, 2.0}, {1.0, 1.0});  // parallel
  EXPECT_FALSE(r.getComponentCoordinates(v, a, b));
  EXPECT_EQ(a + b, 0.0);
  // Only the null space direction (1, 1) is left. The components have two entries, so v counts as
  // (3, 2) and its projection gives (3 + 2) / 2 = 2.5.
  r.setComponentsFromTotalAndNull({1.0, 1.0}, {1.0, 1.0});  // zero base component
  EXPECT_TRUE(r.getComponentCoordinates(v, a, b));
  EXPECT_EQ(a, 0.0);
  EXPECT_NEAR(b, 2.5, 1e-12);
  OxCoreResult empty;
  EXPECT_TRUE(empty.isNullSpaceComponentZero());
}

using OxCoreSelfTest = OxSelfTestScratch;

// TEST_F names the suite after its fixture, so the alias above gives this self test a suite name
// of its own.
TEST_F(OxCoreSelfTest, CoreResult) { EXPECT_TRUE(OxCoreResult().selfTest()); }

}  // namespace
