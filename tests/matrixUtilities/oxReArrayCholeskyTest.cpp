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
