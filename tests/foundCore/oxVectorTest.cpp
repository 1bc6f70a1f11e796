#include "foundCore/oxRandom.h"
#include "foundCore/oxVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Vector, DefaultIsZeroAndIndexMatchesComponents) {
  OxVector v;
  EXPECT_EQ(v, OxVector::zeroVector());
  OxVector const w(1.0, 2.0, 3.0);
  EXPECT_EQ(w[0], 1.0);
  EXPECT_EQ(w[1], 2.0);
  EXPECT_EQ(w[2], 3.0);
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
  out.cross(b, out);
  EXPECT_EQ(out, a.cross(b));
  EXPECT_DOUBLE_EQ(a.cross(b).dot(a), 0.0);
}

TEST(Vector, DivisionByZeroGivesZeroVector) {
  OxVector v(1.0, -2.0, 3.0);
  EXPECT_EQ(v / 0.0, OxVector::zeroVector());
  v /= 0.0;
  EXPECT_EQ(v, OxVector::zeroVector());
}

TEST(Vector, LengthsAndDistances) {
  EXPECT_EQ(OxVector(3.0, 4.0, 0.0).mag(), 5.0);
  EXPECT_EQ(OxVector().mag(), 0.0);
  OxVector const huge(1e200, 1e200, 1e200);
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

TEST(Vector, EqualityIsExactAndApproxEqIsPerComponent) {
  OxVector const a(1.0, 2.0, 3.0);
  OxVector const b(1.0, 2.0, 3.0 + 1e-12);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a.approxEq(b, 1e-11));
  EXPECT_FALSE(a.approxEq(b, 1e-13));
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
  p.computeDirectionalVector(p, 3.0, out);
  EXPECT_EQ(out, p);
  // The output may be the target.
  OxVector target(4, 5, 1);
  p.computeDirectionalVector(target, 10.0, target);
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
  EXPECT_NEAR(v.distanceTo(start), 1.0, 1e-12);
}

TEST(Vector, StaticsAndSample) {
  EXPECT_EQ(OxVector::xVector(2), OxVector(2, 0, 0));
  EXPECT_EQ(OxVector::yVector(2), OxVector(0, 2, 0));
  EXPECT_EQ(OxVector::zVector(2), OxVector(0, 0, 2));
  EXPECT_EQ(OxVector::testObject(), OxVector(1.5, -2.25, 3.125));
}

} // namespace
