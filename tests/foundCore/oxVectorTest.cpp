/*
 * Checks the vector type's arithmetic, lengths, unit vectors, comparisons and movement helpers.
 * Simple operations use inputs whose results are exact in binary, so they are compared with ==,
 * and rounded results get a small tolerance. For lengths and unit vectors, local reference
 * functions recompute the scaled formula, and the inline and member forms must match it bit for
 * bit. The perturbation test seeds the shared random generator first so that its direction
 * repeats.
 */
#include "foundCore/oxRandom.h"
#include "foundCore/oxVector.h"
#include "foundCore/oxVectorLength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(Vector, DefaultIsZeroAndIndexMatchesComponents) {
  OxVector v;
  EXPECT_EQ(v, OxVector::zeroVector());
  OxVector const w(1.0, 2.0, 3.0);
  EXPECT_EQ(w[0], 1.0);
  EXPECT_EQ(w[1], 2.0);
  EXPECT_EQ(w[2], 3.0);
  // Indexing gives access to the component itself, so the write shows up in y.
  v[1] = 5.0;
  EXPECT_EQ(v.y, 5.0);
}

TEST(Vector, ArithmeticAndProducts) {
  OxVector const a(1.0, 2.0, 3.0);
  OxVector const b(-4.0, 0.5, 2.0);
  EXPECT_EQ(a + b, OxVector(-3.0, 2.5, 5.0));
  EXPECT_EQ(a - b, OxVector(5.0, 1.5, 1.0));
  EXPECT_EQ(a * 2.0, OxVector(2.0, 4.0, 6.0));
  EXPECT_EQ(2.0 * a, a * 2.0);
  EXPECT_EQ(a / 2.0, OxVector(0.5, 1.0, 1.5));
  EXPECT_EQ(a.dot(b), 3.0);
  EXPECT_EQ(a.prod(), 6.0);
  EXPECT_EQ(OxVector::xVector(1).cross(OxVector::yVector(1)), OxVector::zVector(1));
  EXPECT_EQ(OxVector::yVector(1).cross(OxVector::xVector(1)), OxVector::zVector(-1));
  // The two-argument cross product may write into one of its inputs.
  OxVector out = a;
  // Here out is both the left operand and the destination, so a component stored too early would
  // spoil the ones still to be computed.
  out.cross(b, out);
  EXPECT_EQ(out, a.cross(b));
  EXPECT_DOUBLE_EQ(a.cross(b).dot(a), 0.0);
}

TEST(Vector, DivisionByZeroGivesZeroVector) {
  OxVector v(1.0, -2.0, 3.0);
  // Division by zero is defined to give the zero vector, not the infinities that plain
  // floating-point division would.
  EXPECT_EQ(v / 0.0, OxVector::zeroVector());
  v /= 0.0;
  EXPECT_EQ(v, OxVector::zeroVector());
}

TEST(Vector, LengthsAndDistances) {
  EXPECT_EQ(OxVector(3.0, 4.0, 0.0).mag(), 5.0);
  EXPECT_EQ(OxVector().mag(), 0.0);
  OxVector const huge(1e200, 1e200, 1e200);
  // Squaring 1e200 overflows, so mag() must scale the components first; magSquared() does not and
  // gives infinity. At the other end, the squares of 3e-200 and 4e-200 would underflow to 0.
  EXPECT_NEAR(huge.mag() / 1e200, std::sqrt(3.0), 1e-15);
  EXPECT_TRUE(std::isinf(huge.magSquared()));
  OxVector const tiny(3e-200, 4e-200, 0.0);
  EXPECT_NEAR(tiny.mag() / 1e-200, 5.0, 1e-14);
  EXPECT_EQ(OxVector(1, 2, 3).distanceTo(OxVector(4, 6, 3)), 5.0);
  EXPECT_EQ(OxVector(1, 2, 3).distanceSquaredTo(OxVector(4, 6, 3)), 25.0);
}

TEST(Vector, NormalizeAndUnitVector) {
  OxVector zero;
  EXPECT_EQ(zero.normalize(), OxVector::zeroVector());
  EXPECT_EQ(zero.unitVector(), OxVector::zeroVector());
  OxVector v(0.0, 3.0, 4.0);
  EXPECT_TRUE(v.unitVector().approxEq(OxVector(0.0, 0.6, 0.8), 1e-15));
  v.normalize();
  EXPECT_TRUE(v.approxEq(OxVector(0.0, 0.6, 0.8), 1e-15));
  OxVector unit(1.0, 0.0, 0.0);
  unit.normalize();
  EXPECT_EQ(unit, OxVector::xVector(1.0));
}

// Comparing bits tells -0.0 from 0.0 and lets a NaN match an identical NaN, neither of which ==
// does. Copying with memcpy avoids reading a double through a pointer of another type.
std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The length as the scaled formula gives it: the largest component m,
// k = 1 / m and m * sqrt((k x)^2 + (k y)^2 + (k z)^2).
double scaledLength(OxVector const& v) {
  // The order of the operands matters for NaN, as std::max returns its first argument when the
  // comparison is false. For (inf, nan, 0) this gives inf, and for (1, 2, nan) it gives 2, after
  // which the NaN enters through the sum.
  double const m = std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
  // Zero would make k infinite, and an infinite m would make k zero, so that zero times infinity
  // turned the result into NaN.
  if (m == 0.0 || !std::isfinite(m)) return m;
  double const k = 1.0 / m;
  return m * std::sqrt((k * v.x) * (k * v.x) + (k * v.y) * (k * v.y) + (k * v.z) * (k * v.z));
}

// The unit vector: unchanged at squared length exactly 1, zero for zero,
// otherwise each component times 1 / length.
OxVector scaledUnit(OxVector const& v) {
  if (v.magSquared() == 1.0) return v;
  double const m = scaledLength(v);
  // Returning v itself keeps the signs of its zeros, which the bit comparison would notice.
  if (m == 0.0) return v;
  double const k = 1.0 / m;
  return OxVector(v.x * k, v.y * k, v.z * k);
}

// The inline forms that hot loops include and the member functions give the
// formulas' bits on random vectors of every scale and on the special ones.
TEST(Vector, LengthsAndUnitVectorsKeepTheScaledFormulasBits) {
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const tiny = std::numeric_limits<double>::denorm_min();
  std::vector<OxVector> cases = {OxVector(0.0, 0.0, 0.0),        OxVector(-0.0, 0.0, -0.0),
                                 OxVector(1.0, 0.0, 0.0),        OxVector(0.0, -1.0, 0.0),
                                 OxVector(0.6, 0.8, 0.0),        OxVector(0.0, 0.6, -0.8),
                                 OxVector(tiny, 0.0, -tiny),     OxVector(3e-310, -1e-309, 2e-320),
                                 OxVector(1e300, -2e300, 3e300), OxVector(1.7e308, 1.7e308, 0.0),
                                 OxVector(inf, 1.0, 2.0),        OxVector(1.0, -inf, inf),
                                 OxVector(nan, 1.0, 0.0),        OxVector(1.0, 2.0, -nan),
                                 OxVector(inf, nan, 0.0)};
  // The fixed seed gives the same engine sequence on each run, so a failing case number can be
  // found again.
  std::mt19937 engine(20261231u);
  std::normal_distribution<double> normal;
  std::uniform_int_distribution<int> exponent(-320, 300);
  for (int i = 0; i < 3000; ++i) {
    // Integer division rounds the exponent toward zero to a multiple of 3, so -320 becomes -318. A
    // power of two changes the scale without rounding the mantissa while the result stays in the
    // normal range.
    double const scale = std::ldexp(1.0, exponent(engine) / 3 * 3);
    OxVector v(scale * normal(engine), scale * normal(engine), scale * normal(engine));
    if (i % 7 == 0) v.y = 0.0;
    if (i % 11 == 0) v.z *= 1e12;
    // Vectors that are already about unit length land on or next to a squared length of 1, where
    // the shortcut in scaledUnit decides the bits.
    if (i % 5 == 0) v = scaledUnit(v);
    cases.push_back(v);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    OxVector const& v = cases[i];
    std::uint64_t const length = bitsOf(scaledLength(v));
    EXPECT_EQ(bitsOf(OxVectorLength::of(v)), length);
    EXPECT_EQ(bitsOf(v.mag()), length);
    OxVector const unit = scaledUnit(v);
    // normalize() changes its object, so it works on a copy and leaves the case as it was.
    OxVector normalized = v;
    normalized.normalize();
    for (OxVector const& u : {OxVectorLength::unitVector(v), v.unitVector(), normalized}) {
      EXPECT_EQ(bitsOf(u.x), bitsOf(unit.x));
      EXPECT_EQ(bitsOf(u.y), bitsOf(unit.y));
      EXPECT_EQ(bitsOf(u.z), bitsOf(unit.z));
    }
  }
}

TEST(Vector, EqualityIsExactAndApproxEqIsPerComponent) {
  OxVector const a(1.0, 2.0, 3.0);
  OxVector const b(1.0, 2.0, 3.0 + 1e-12);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a.approxEq(b, 1e-11));
  EXPECT_FALSE(a.approxEq(b, 1e-13));
  // The tolerance is inclusive: equal vectors pass even at 0.
  EXPECT_TRUE(a.approxEq(a, 0.0));
  // Per component: (0.1, 0.1, 0.1) apart passes 0.1 although the distance is larger.
  EXPECT_TRUE(OxVector().approxEq(OxVector(0.1, 0.1, -0.1), 0.1));
  EXPECT_FALSE(OxVector().approxEq(OxVector(0.0, 0.0, 0.2), 0.1));
}

TEST(Vector, ComputeDirectionalVector) {
  OxVector out;
  OxVector(0, 0, 0).computeDirectionalVector(OxVector(0, 0, 2), 0.5, out);
  EXPECT_EQ(out, OxVector(0, 0, 0.5));
  OxVector const p(1, 1, 1);
  // With the target at the start there is no direction to move in, so the result is the start
  // whatever the distance.
  p.computeDirectionalVector(p, 3.0, out);
  EXPECT_EQ(out, p);
  // The output may be the target.
  OxVector target(4, 5, 1);
  p.computeDirectionalVector(target, 10.0, target);
  // From (1, 1, 1) to (4, 5, 1) is (3, 4, 0) with length 5, so a distance of 10 adds (6, 8, 0) and
  // passes beyond the target.
  EXPECT_TRUE(target.approxEq(OxVector(7, 9, 1), 1e-14));
}

TEST(Vector, PerturbMovesByFractionOfLength) {
  OxRandom::seed(7);
  OxVector zero;
  zero.perturb(0.1);
  EXPECT_EQ(zero, OxVector::zeroVector());
  OxVector const start(10.0, 0.0, 0.0);
  OxVector v = start;
  v.perturb(0.1);
  // The direction is random but the step is 0.1 times the length of 10, so only the distance moved
  // can be checked.
  EXPECT_NEAR(v.distanceTo(start), 1.0, 1e-12);
}

TEST(Vector, StaticsAndSample) {
  EXPECT_EQ(OxVector::xVector(2), OxVector(2, 0, 0));
  EXPECT_EQ(OxVector::yVector(2), OxVector(0, 2, 0));
  EXPECT_EQ(OxVector::zVector(2), OxVector(0, 0, 2));
  EXPECT_EQ(OxVector::testObject(), OxVector(1.5, -2.25, 3.125));
}

} // namespace
