#include <gtest/gtest.h>

#include <cmath>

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
  const OxReArray expected = array({{2, 0}, {1, std::sqrt(2.0)}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
    OxReArray yt;
    ASSERT_TRUE(l.lowerTriangularForwardSubstitutionOnTranspose(b.transpose(), yt));
    EXPECT_EQ(yt, y);
  }
}

TEST(OxReArrayCholesky, CheckedFactorStopsAtTheFirstBadPivot) {
  struct Case {
    const char* name;
    OxReArray a;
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
    unsigned int pivot = 99;
    double value = 7.0;
    EXPECT_FALSE(c.a.positiveDefiniteCholesky(l, pivot, value));
    EXPECT_EQ(pivot, c.pivot);
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(value));
    else
      EXPECT_DOUBLE_EQ(value, c.value);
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
  EXPECT_EQ(pivot, 9u);
  EXPECT_EQ(value, 0.0);
  a.choleskyDecomposition(plain);
  EXPECT_EQ(checked, plain);
}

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
  l.choleskyBackSubstitution(array({{2, 4}, {3, 6}, {9, 9}}), x);
  ASSERT_EQ(x.rows(), 2u);
  ASSERT_EQ(x.columns(), 2u);
  // (L L^T) x = first two rows of b, L L^T = [[4, 2], [2, 2]].
  EXPECT_TRUE(x.approxEq(array({{-0.5, -1}, {2, 4}}), 1e-15));
}

}  // namespace
