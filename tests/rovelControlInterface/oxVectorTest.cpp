/*
 * Pins down the behaviour of Ox::Vector: its memory layout at compile time, then its arithmetic,
 * lengths, comparison and random displacement at run time. Several tests walk a table of named
 * cases and put the name in the trace, so a failure tells which row broke. Results that doubles
 * hold exactly are compared with ==, rounded ones within a tolerance, and expectBits compares raw
 * memory where even the last bit matters. The perturb tests share the process-wide std::rand
 * state, so each seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "rovelControlInterface/oxVector.h"

namespace {

using Ox::Vector;

// Applications hand these to the arm by value and by memory: they must stay
// three bare doubles.
static_assert(sizeof(Vector) == 3 * sizeof(double), "three doubles and nothing else");
static_assert(!std::is_polymorphic<Vector>::value, "no virtual table");
static_assert(std::is_trivially_copyable<Vector>::value, "plain data");

// Stricter than ==: 0.0 and -0.0 are equal as doubles but differ here. The size check above leaves
// no room for padding, whose bytes could differ between equal vectors.
void expectBits(Vector const& a, Vector const& b) { EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(Vector))); }

TEST(PublicVector, ConstantsAndComponents) {
  EXPECT_EQ(Vector(), Vector(0, 0, 0));
  EXPECT_EQ(Vector::zeroVector(), Vector());
  EXPECT_EQ(Vector::xVector(2), Vector(2, 0, 0));
  EXPECT_EQ(Vector::yVector(2), Vector(0, 2, 0));
  EXPECT_EQ(Vector::zVector(2), Vector(0, 0, 2));
  Vector const v(1, -2, 3);
  EXPECT_EQ(v.x(), 1.0);
  EXPECT_EQ(v.y(), -2.0);
  EXPECT_EQ(v.z(), 3.0);
  Vector w(9, 9, 9);
  auto const& sameW = w;
  // Self-assignment through a second name for the same object; the components must survive it.
  w = sameW;
  EXPECT_EQ(w, Vector(9, 9, 9));
}

TEST(PublicVector, ArithmeticAndProducts) {
  Vector const a(1, 2, 3);
  Vector const b(-4, 0.5, 2);
  EXPECT_EQ(a + b, Vector(-3, 2.5, 5));
  EXPECT_EQ(a - b, Vector(5, 1.5, 1));
  // -4 + 1 + 6 = 3. The inputs are small binary fractions, so the sums and products carry no
  // rounding and exact comparison holds.
  EXPECT_EQ(a.dot(b), 3.0);
  EXPECT_EQ(a.prod(), 6.0);
  EXPECT_EQ(a.magSquared(), 14.0);
  EXPECT_EQ(Vector(1, 2, 3).distanceSquaredTo(Vector(4, 6, 3)), 25.0);
  EXPECT_EQ(Vector(1, 2, 3).distanceTo(Vector(4, 6, 3)), 5.0);
  EXPECT_EQ(Vector::xVector(1).cross(Vector::yVector(1)), Vector::zVector(1));
  EXPECT_EQ(Vector::yVector(1).cross(Vector::xVector(1)), Vector::zVector(-1));
  EXPECT_EQ(a.cross(b), Vector(2.5, -14, 8.5));
  // The output may be either input.
  Vector out = a;
  // Here the left operand is also the output. Writing x before reading it for y would give 3 * -4
  // - 2.5 * 2 = -17 instead of -14.
  out.cross(b, out);
  EXPECT_EQ(out, a.cross(b));
  Vector second = b;
  a.cross(second, second);
  EXPECT_EQ(second, a.cross(b));
}

TEST(PublicVector, Division) {
  struct Case {
    char const* name;
    double divisor;
    Vector expected;
  };
  // Dividing by zero is defined to give the zero vector, not infinities. Minus zero has its own
  // row because it compares equal to zero but would flip the signs of a plain quotient.
  Case const cases[] = {
      {"by zero gives zero", 0.0, Vector()},
      {"by minus zero gives zero", -0.0, Vector()},
      {"by two halves", 2.0, Vector(0.5, -1, 1.5)},
      {"by four", 4.0, Vector(0.25, -0.5, 0.75)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Vector const q = Vector(1, -2, 3) / c.divisor;
    EXPECT_EQ(q, c.expected);
    EXPECT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()));
  }
  // A subnormal divisor has no finite reciprocal; the quotients are finite,
  // and a zero component stays zero.
  Vector const q = Vector(3e-300, 0, -4e-300) / 1e-310;
  // 1 / 1e-310 would be 1e310, past the largest double of about 1.8e308, and zero times that
  // infinity is not a number. Dividing each component directly gives 3e-300 / 1e-310 = 3e10.
  EXPECT_NEAR(q.x(), 3e10, 1e7);
  EXPECT_EQ(q.y(), 0.0);
  EXPECT_NEAR(q.z(), -4e10, 1e7);
}

TEST(PublicVector, LengthScalesAgainstOverflowAndUnderflow) {
  struct Case {
    char const* name;
    Vector v;
    double length;
    double relativeTolerance;
  };
  // The tolerance is relative to the length, so 0.0 demands the exact result. Squaring 1e200
  // overflows and squaring 3e-200 gives zero, so those rows pass only if the components are scaled
  // first. Near 3e-320 doubles are about 5e-324 apart, some 6000 steps from zero, hence the wide
  // 1e-3.
  Case const cases[] = {
      {"3-4-5", Vector(3, 4, 0), 5.0, 0.0},
      {"zero", Vector(), 0.0, 0.0},
      {"negative components", Vector(-2, -3, -6), 7.0, 0.0},
      {"huge", Vector(1e200, 1e200, 1e200), 1.7320508075688772e200, 1e-15},
      {"tiny", Vector(3e-200, 0, -4e-200), 5e-200, 1e-15},
      // Subnormals hold only a few digits.
      {"subnormal", Vector(0, 3e-320, 4e-320), 5e-320, 1e-3},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.v.mag(), c.length, c.relativeTolerance * c.length);
  }
  // The plain squared length does overflow for the same vector whose mag() is finite above.
  EXPECT_TRUE(std::isinf(Vector(1e200, 1e200, 1e200).magSquared()));
  // A not-a-number component, wherever it stands, gives no length, and no
  // unit vector passes for the zero vector's.
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // Comparisons with a not-a-number are false, so a search for the largest component can miss it
  // depending on its position; each position is therefore tried.
  for (Vector const& v : {Vector(nan, 0, 0), Vector(0, nan, 0), Vector(0, 0, nan), Vector(nan, 0, nan)}) {
    SCOPED_TRACE(testing::Message() << v.x() << " " << v.y() << " " << v.z());
    EXPECT_TRUE(std::isnan(v.mag()));
    EXPECT_FALSE(v.unitVector() == Vector());
  }
}

TEST(PublicVector, NormalizeAndUnitVector) {
  struct Case {
    char const* name;
    Vector v;
    Vector unit;
    double tolerance;
  };
  Case const cases[] = {
      {"zero stays zero", Vector(), Vector(), 0.0},
      {"axis", Vector(1, 0, 0), Vector(1, 0, 0), 0.0},
      {"0-3-4", Vector(0, 3, 4), Vector(0, 0.6, 0.8), 1e-15},
      {"huge", Vector(0, 3e200, 4e200), Vector(0, 0.6, 0.8), 1e-15},
      {"tiny", Vector(-3e-200, 0, 4e-200), Vector(-0.6, 0, 0.8), 1e-15},
      {"subnormal", Vector(3e-320, 0, 4e-320), Vector(0.6, 0, 0.8), 1e-3},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Vector n = c.v;
    Vector const& same = n.normalize();
    // normalize() returns the vector it was called on, not a copy, so calls can be chained.
    EXPECT_EQ(&same, &n);
    EXPECT_TRUE(n.approxEq(c.unit, c.tolerance));
    EXPECT_TRUE(c.v.unitVector().approxEq(c.unit, c.tolerance));
  }
  // A vector of squared length exactly 1 keeps its bits.
  Vector const unit(0.6, 0.8, 0.0);
  // The bit comparison below is meaningful only if 0.36 + 0.64 rounds to exactly 1, so the test
  // stops here otherwise.
  ASSERT_EQ(unit.magSquared(), 1.0);
  Vector kept = unit;
  kept.normalize();
  expectBits(kept, unit);
}

TEST(PublicVector, ApproxEqIsEuclidean) {
  struct Case {
    char const* name;
    Vector a, b;
    double tolerance;
    bool expected;
  };
  // A distance equal to the tolerance counts as equal. Components within the tolerance are not
  // enough: (0.8, 0.8, 0.8) lies about 1.39 away, while (0.5, 0.5, 0.5) lies about 0.87 away. With
  // 1e-170 against 1e-171 both squares underflow to zero, so comparing squares alone would wrongly
  // accept.
  Case const cases[] = {
      {"distance 5, tolerance 5", Vector(), Vector(3, 4, 0), 5.0, true},
      {"distance 5, tolerance 4.999", Vector(), Vector(3, 4, 0), 4.999, false},
      {"equal, tolerance 0", Vector(1, 2, 3), Vector(1, 2, 3), 0.0, true},
      {"z differs, tolerance 0", Vector(1, 2, 3), Vector(1, 2, 3.0000001), 0.0, false},
      {"first component beyond", Vector(), Vector(2, 0, 0), 1.0, false},
      {"first component beyond, negative", Vector(2, 0, 0), Vector(), 1.0, false},
      {"each within, sum beyond", Vector(), Vector(0.8, 0.8, 0.8), 1.0, false},
      {"within the sphere", Vector(), Vector(0.5, 0.5, 0.5), 1.0, true},
      // Squared differences this small underflow to zero, these large overflow.
      {"tiny difference, tolerance 0", Vector(), Vector(0, 0, 1e-300), 0.0, false},
      {"tiny difference, ten tolerances", Vector(), Vector(0, 1e-170, 0), 1e-171, false},
      {"tiny difference within", Vector(), Vector(3e-170, 4e-170, 0), 5.000001e-170, true},
      {"huge difference, half the tolerance", Vector(), Vector(0, 1e200, 0), 5e199, false},
      {"huge difference within", Vector(), Vector(3e200, 4e200, 0), 5.000001e200, true},
      {"not a number", Vector(), Vector(0, std::nan(""), 0), 1.0, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a.approxEq(c.b, c.tolerance), c.expected);
    // Swapping the two vectors must not change the answer.
    EXPECT_EQ(c.b.approxEq(c.a, c.tolerance), c.expected);
  }
}

TEST(PublicVector, DirectionalVector) {
  struct Case {
    char const* name;
    Vector from, target;
    double distance;
    Vector expected;
  };
  // The distance is measured from the starting point along the unit direction and is not clamped
  // at the target. From (1, 1, 0) to (4, 5, 0) the direction is (0.6, 0.8, 0), so 10 gives (7, 9,
  // 0) and -5 gives (-2, -3, 0). With no direction to follow, the point itself is returned.
  Case const cases[] = {
      {"towards z", Vector(), Vector(0, 0, 2), 0.5, Vector(0, 0, 0.5)},
      {"target is this point", Vector(1, 2, 3), Vector(1, 2, 3), 0.5, Vector(1, 2, 3)},
      {"beyond the target", Vector(1, 1, 0), Vector(4, 5, 0), 10.0, Vector(7, 9, 0)},
      {"backwards", Vector(1, 1, 0), Vector(4, 5, 0), -5.0, Vector(-2, -3, 0)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with values no case expects, so an output left unwritten is noticed.
    Vector out(99, 99, 99);
    c.from.computeDirectionalVector(c.target, c.distance, out);
    EXPECT_TRUE(out.approxEq(c.expected, 1e-14));
    // The output may be the target, or this point itself.
    Vector target = c.target;
    c.from.computeDirectionalVector(target, c.distance, target);
    EXPECT_TRUE(target.approxEq(c.expected, 1e-14));
    Vector self = c.from;
    self.computeDirectionalVector(c.target, c.distance, self);
    EXPECT_TRUE(self.approxEq(c.expected, 1e-14));
  }
}

TEST(PublicVector, PerturbMovesByTheFractionOfTheLength) {
  std::srand(12345);
  struct Case {
    char const* name;
    Vector v;
    double fraction;
  };
  Case const cases[] = {
      {"(10, 0, 0) by 0.1", Vector(10, 0, 0), 0.1},
      {"general by 0.5", Vector(1, -2, 3), 0.5},
      {"no fraction", Vector(1, -2, 3), 0.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    for (int draw = 0; draw < 20; ++draw) {
      // Each draw starts again from the original vector, so displacements do not add up. For (10,
      // 0, 0) and 0.1 each one is 1 long, whatever its direction.
      Vector moved = c.v;
      moved.perturb(c.fraction);
      EXPECT_NEAR(moved.distanceTo(c.v), c.fraction * c.v.mag(), 1e-12);
    }
  }
  Vector zero;
  // A fraction of a zero length is zero, so the zero vector stays put.
  zero.perturb(0.1);
  EXPECT_EQ(zero, Vector());
}

TEST(PublicVector, PerturbFollowsTheProcessGenerator) {
  // Three draws per call, x then y then z, mapped to [-0.5, 0.5]: seeding
  // with srand repeats the displacement, and its direction is that of the
  // three draws.
  std::srand(777);
  double p[3];
  // A draw of 0 maps to -0.5 and one of 2147483647 to 0.5; the constants fit a generator whose
  // RAND_MAX is 2147483647, as in glibc.
  for (double& c : p) c = (static_cast<double>(std::rand()) - 1073741823.5) / 2147483647.0;
  Vector const direction = Vector(p[0], p[1], p[2]).unitVector();
  // The three draws above advanced the generator, so it is seeded again to give perturb the same
  // numbers.
  std::srand(777);
  Vector moved(0, 0, 4);
  // 0.25 of length 4 is 1, so the displacement can be compared with the unit direction directly.
  moved.perturb(0.25);
  EXPECT_TRUE((moved - Vector(0, 0, 4)).approxEq(direction, 1e-14));
  std::srand(777);
  Vector again(0, 0, 4);
  again.perturb(0.25);
  expectBits(again, moved);
}

}  // namespace
