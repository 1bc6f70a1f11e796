/*
 * Checks the numeric helpers of OxMath: functions guarded against rounding, the cubic solver,
 * random numbers and parity. The cubic tests go from known roots, or from a symmetric matrix by
 * way of characteristic(), to the coefficients, and compare what the solver gives back. A real
 * symmetric matrix has real eigenvalues, so these tests demand three real roots even where
 * rounding would suggest a complex pair. The roots are sorted before they are compared one by one,
 * because their order is not relied on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundCore/oxMath.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxRandom.h"

namespace {

TEST(Math, GuardedFunctionsAbsorbRounding) {
  EXPECT_EQ(OxMath::sqrt(4.0), 2.0);
  EXPECT_EQ(OxMath::sqrt(-1e-17), 0.0);
  // Doubles just above 1 are about 2.2e-16 apart, so this sum really is greater than 1, where
  // std::acos gives NaN.
  EXPECT_EQ(OxMath::acos(1.0 + 1e-15), 0.0);
  EXPECT_EQ(OxMath::acos(-1.0 - 1e-15), M_PI);
  EXPECT_EQ(OxMath::asin(1.0 + 1e-15), M_PI / 2);
  EXPECT_EQ(OxMath::atan2(1.0, 0.0), M_PI / 2);
  EXPECT_EQ(OxMath::atan2(0.0, 0.0), 0.0);
}

// Values from the threshold upwards pass unchanged; smaller ones, zero and negatives become the
// threshold. NaN fails every ordered comparison, so the guard must pick the threshold when its
// comparison fails.
TEST(Math, NonZeroPosIsAPositiveDivisor) {
  struct Case {
    double in, out;
  } const cases[] = {
      {2.5, 2.5},
      {1e-20, 1e-20},
      {OxMath::NonZeroPosThreshold, OxMath::NonZeroPosThreshold},
      {1e-31, OxMath::NonZeroPosThreshold},
      {0.0, OxMath::NonZeroPosThreshold},
      {-3.0, OxMath::NonZeroPosThreshold},
      {std::numeric_limits<double>::quiet_NaN(), OxMath::NonZeroPosThreshold},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(OxMath::nonZeroPos(c.in), c.out);
  }
  EXPECT_EQ(OxMath::NonZeroPosThreshold, 1e-30);
}

// The characteristic cubic of the symmetric matrix [[a b c] [b d e] [c e f]],
// in the form x^3 + c2 x^2 + c1 x + c0.
void characteristic(double a, double b, double c, double d, double e, double f, double& c2, double& c1,
                    double& c0) {
  // These are the coefficients of det(xI - M): minus the trace, the sum of the principal 2x2
  // minors, and minus the determinant. The diagonal matrix 1, 2, 3 gives -6, 11, -6.
  c2 = -(a + d + f);
  c1 = a * d + a * f + d * f - b * b - c * c - e * e;
  c0 = -(a * d * f + 2 * b * c * e - a * e * e - d * c * c - f * b * b);
}

TEST(Math, CubicRootsOfSymmetricMatricesAreReal) {
  struct Case {
    char const* name;
    // The upper triangle row by row. In "coupled", the block [[2 1] [1 2]] has eigenvalues 1 and
    // 3, and 7 stands alone.
    double m[6];
    double roots[3];  // sorted
  } const cases[] = {
      {"diagonal", {1, 0, 0, 2, 0, 3}, {1, 2, 3}},       {"triple", {2, 0, 0, 2, 0, 2}, {2, 2, 2}},
      {"double", {5, 0, 0, 1, 0, 5}, {1, 5, 5}},         {"coupled", {2, 1, 0, 2, 0, 7}, {1, 3, 7}},
      {"rotated double", {3, 1, 0, 3, 0, 4}, {2, 4, 4}}, {"negative", {-1, 0, 0, -1e3, 0, 0}, {-1e3, -1, 0}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    double c2, c1, c0;
    characteristic(c.m[0], c.m[1], c.m[2], c.m[3], c.m[4], c.m[5], c2, c1, c0);
    // The imaginary parts start at 1, so the zero checks below show that the solver writes them.
    double r[3], i2 = 1, i3 = 1;
    EXPECT_EQ(OxMath::cubicRoots(c2, c1, c0, r[0], r[1], r[2], i2, i3), 3);
    EXPECT_EQ(i2, 0.0);
    EXPECT_EQ(i3, 0.0);
    std::sort(r, r + 3);
    for (int k = 0; k < 3; ++k) {
      // Loose on purpose: an error e in a coefficient moves a double root by about the square root
      // of e, and a triple root by about its cube root.
      EXPECT_NEAR(r[k], c.roots[k], 1e-6 * std::max(1.0, std::fabs(c.roots[k])));
    }
  }
}

TEST(Math, CubicRootsKeepSmallRootsBesideLargeOnes) {
  // The trigonometric form gives each root to the absolute precision of the
  // largest one: a small root next to a large one needs the Newton polish to
  // keep its own digits.
  struct Case {
    double roots[3];  // sorted
  } const cases[] = {
      {{1e-6, 1.0, 1e4}},   {{-1e4, 1e-5, 2.0}},  {{-3.0, -1e-6, 1e3}},
      {{1e-4, 2e-4, 5e3}}, {{-5e3, -2.0, 3e-5}}, {{-1e3, 1e-6, 1e3}},
  };
  for (auto const& c : cases) {
    double const x = c.roots[0], y = c.roots[1], z = c.roots[2];
    SCOPED_TRACE(::testing::Message() << x << " " << y << " " << z);
    double r[3], i2, i3;
    ASSERT_EQ(OxMath::cubicRoots(-(x + y + z), x * y + x * z + y * z, -x * y * z, r[0], r[1], r[2], i2, i3), 3);
    std::sort(r, r + 3);
    // The allowance is relative to each root: 1e-15 for the root 1e-6, although rounding relative
    // to its neighbour 1e4 is about 1e-12.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], c.roots[k], 1e-9 * std::fabs(c.roots[k]));
  }
}

TEST(Math, CubicRootsRandomSymmetricMatricesMatchTraceAndDeterminant) {
  std::srand(3);
  for (int n = 0; n < 200; ++n) {
    double m[6];
    for (double& v : m) {
      v = 4.0 * OxMath::unifRand() - 2.0;
    }
    double c2, c1, c0, r1, r2, r3, i2, i3;
    characteristic(m[0], m[1], m[2], m[3], m[4], m[5], c2, c1, c0);
    ASSERT_EQ(OxMath::cubicRoots(c2, c1, c0, r1, r2, r3, i2, i3), 3);
    // The roots are not known here, so their sum, product and pairwise products are held against
    // the coefficients instead.
    EXPECT_NEAR(r1 + r2 + r3, -c2, 1e-9);
    EXPECT_NEAR(r1 * r2 * r3, -c0, 1e-9);
    EXPECT_NEAR(r1 * r2 + r1 * r3 + r2 * r3, c1, 1e-9);
  }
}

TEST(Math, CubicRootsOfRotatedMatricesWithRepeatedEigenvalues) {
  // R diag(l) R^T with triple, nearly triple and double eigenvalues over a
  // wide range of scales: rounding pushes such roots off the real axis.
  OxRandom::seed(5);
  for (int n = 0; n < 4000; ++n) {
    OxOrientation q;
    q.setFromAngleAxis(7.0 * OxRandom::uniformRandom(), OxRandom::randomUnitVector());
    double const scale = std::pow(10.0, 12.0 * OxRandom::uniformRandom() - 6.0);
    double l[3];
    l[0] = scale * (OxRandom::uniformRandom() - 0.5);
    int const kind = n % 3;
    // Kind 0 is a triple value, kind 1 moves the middle one by a billionth, and kind 2 repeats an
    // independent second value.
    l[1] = kind == 0 ? l[0] : (kind == 1 ? l[0] * (1 + 1e-9) : scale * (OxRandom::uniformRandom() - 0.5));
    l[2] = kind == 2 ? l[1] : l[0];
    OxVector c[3];
    q.getDcmColumns(c[0], c[1], c[2]);
    double m[3][3];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        m[i][j] = 0.0;
        for (int k = 0; k < 3; ++k) {
          // c[k] is column k of R and thus the eigenvector for l[k]; the sum over k rebuilds the
          // symmetric matrix.
          m[i][j] += c[k][i] * l[k] * c[k][j];
        }
      }
    }
    double c2, c1, c0, r[3], i2, i3;
    characteristic(m[0][0], m[0][1], m[0][2], m[1][1], m[1][2], m[2][2], c2, c1, c0);
    ASSERT_EQ(OxMath::cubicRoots(c2, c1, c0, r[0], r[1], r[2], i2, i3), 3) << "case " << n;
    std::sort(r, r + 3);
    std::sort(l, l + 3);
    for (int k = 0; k < 3; ++k) {
      // The cube root of double rounding, 2.2e-16, is about 6e-6, so a triple root cannot be held
      // much closer than this.
      ASSERT_NEAR(r[k], l[k], 2e-5 * scale) << "case " << n;
    }
  }
}

TEST(Math, CubicRootsWithComplexPair) {
  // (x - 2)(x^2 + 2x + 5): roots 2 and -1 +- 2i.
  double r1, r2, r3, i2, i3;
  // The product expands to x^3 + 0 x^2 + x - 10. The result counts the real roots; which of the
  // pair gets the positive imaginary part is left open.
  EXPECT_EQ(OxMath::cubicRoots(0.0, 1.0, -10.0, r1, r2, r3, i2, i3), 1);
  EXPECT_NEAR(r1, 2.0, 1e-14);
  EXPECT_NEAR(r2, -1.0, 1e-14);
  EXPECT_EQ(r3, r2);
  EXPECT_NEAR(std::fabs(i2), 2.0, 1e-14);
  EXPECT_EQ(i3, -i2);
}

TEST(Math, UnifRandRepeatsAfterSrandAndStaysInRange) {
  std::srand(0);
  double first[5];
  for (double& v : first) {
    v = OxMath::unifRand();
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
  std::srand(0);
  for (double v : first) {
    EXPECT_EQ(OxMath::unifRand(), v);
  }
}

TEST(Math, IsOdd) {
  EXPECT_TRUE(OxMath::isOdd(1));
  // The largest 32-bit unsigned value. Read as a signed int it would be -1, whose remainder by 2
  // is -1 and not 1.
  EXPECT_TRUE(OxMath::isOdd(4294967295u));
  EXPECT_FALSE(OxMath::isOdd(0));
  EXPECT_FALSE(OxMath::isOdd(10));
}

}  // namespace
