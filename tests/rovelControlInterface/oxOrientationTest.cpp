#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "foundCore/oxPrint.h"
#include "rovelControlInterface/oxOrientation.h"

namespace {

using Ox::Orientation;
using Ox::Vector;

static_assert(sizeof(Orientation) == 4 * sizeof(double), "four doubles and nothing else");
static_assert(!std::is_polymorphic<Orientation>::value, "no virtual table");
static_assert(std::is_trivially_copyable<Orientation>::value, "plain data");

double const thePi = 3.14159265358979323846;

/// Bypasses nothing: the four-value constructor normalises, so these are
/// built as the library builds them.
std::vector<Orientation> sampleOrientations() {
  std::mt19937 generator(20261219);
  std::normal_distribution<double> normal;
  std::vector<Orientation> samples = {Orientation(), Orientation(0.9, -0.1, 0.3, 0.2),
                                      Orientation(-0.2, 0.7, -0.5, 0.4), Orientation::zRotation(2.5)};
  for (int i = 0; i < 12; ++i)
    samples.emplace_back(normal(generator), normal(generator), normal(generator), normal(generator));
  return samples;
}

Vector matrixTimes(Vector const& row0, Vector const& row1, Vector const& row2, Vector const& v) {
  return Vector(row0.dot(v), row1.dot(v), row2.dot(v));
}

void expectComponents(Orientation const& q, double q0, double q1, double q2, double q3, double tolerance) {
  EXPECT_NEAR(q[0], q0, tolerance);
  EXPECT_NEAR(q[1], q1, tolerance);
  EXPECT_NEAR(q[2], q2, tolerance);
  EXPECT_NEAR(q[3], q3, tolerance);
}

/// exp of a rotation vector phi as a quaternion, written out apart from the
/// class under test.
Orientation exponential(Vector const& phi) {
  double const angle = phi.mag();
  if (angle == 0.0) return Orientation();
  double const s = std::sin(0.5 * angle) / angle;
  return Orientation(std::cos(0.5 * angle), s * phi.x(), s * phi.y(), s * phi.z());
}

TEST(PublicOrientation, NormalizeKeepsTheBandAndRescalesTheRest) {
  double const h = std::sqrt(0.5);
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char const* name;
    double in[4];
    double out[4];
  };
  Case const cases[] = {
      {"scaled identity", {2, 0, 0, 0}, {1, 0, 0, 0}},
      {"negative scalar", {-3, 0, 0, 0}, {-1, 0, 0, 0}},
      {"zero becomes identity", {0, 0, 0, 0}, {1, 0, 0, 0}},
      {"general",
       {1, 2, 3, 4},
       {1 / std::sqrt(30.0), 2 / std::sqrt(30.0), 3 / std::sqrt(30.0), 4 / std::sqrt(30.0)}},
      {"squares underflow", {1e-200, 0, 0, 1e-200}, {h, 0, 0, h}},
      {"subnormal components", {0, 3e-320, 0, -3e-320}, {0, h, 0, -h}},
      {"squares overflow", {1e200, 0, 0, -1e200}, {h, 0, 0, -h}},
      {"just inside the band", {1 + 1e-13, 0, 0, 0}, {1 + 1e-13, 0, 0, 0}},
      {"just below, inside", {1 - 4e-13, 0, 0, 0}, {1 - 4e-13, 0, 0, 0}},
      {"just outside the band", {1 + 1e-12, 0, 0, 0}, {1, 0, 0, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Orientation const q(c.in[0], c.in[1], c.in[2], c.in[3]);
    // Subnormal inputs keep only a few digits.
    expectComponents(q, c.out[0], c.out[1], c.out[2], c.out[3], c.in[1] == 3e-320 ? 1e-4 : 4e-16);
  }
  // Inside the band the bits stay.
  Orientation const banded(1 + 1e-13, 0, 0, 0);
  EXPECT_EQ(banded[0], 1 + 1e-13);
  Orientation again = banded;
  again.normalize();
  EXPECT_EQ(0, std::memcmp(&again, &banded, sizeof(Orientation)));
  // A length that is not a number is left as it is.
  Orientation const broken(nan, 0, 0, 0);
  EXPECT_TRUE(std::isnan(broken[0]));
  EXPECT_EQ(broken[1], 0.0);
}

TEST(PublicOrientation, SetTakesUpToFourValues) {
  struct Case {
    char const* name;
    std::vector<double> values;
    double out[4];
  };
  Case const cases[] = {
      {"single -2", {-2}, {-1, 0, 0, 0}},
      {"none", {}, {1, 0, 0, 0}},
      {"two", {3, 4}, {0.6, 0.8, 0, 0}},
      {"five, the fifth ignored", {0, 0, 0, 2, 7}, {0, 0, 0, 1}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Orientation q(0.1, 0.2, 0.3, 0.4);
    q.set(c.values);
    expectComponents(q, c.out[0], c.out[1], c.out[2], c.out[3], 4e-16);
  }
}

#ifndef NDEBUG
TEST(PublicOrientationDeathTest, IndexIsCheckedInDebugBuilds) {
  Orientation const q;
  EXPECT_DEATH((void)q[4], "");
}
#endif

TEST(PublicOrientation, ConstantsAndClone) {
  expectComponents(Orientation(), 1, 0, 0, 0, 0);
  expectComponents(Orientation::identity(), 1, 0, 0, 0, 0);
  expectComponents(Orientation::wQuaternion(), 1, 0, 0, 0, 0);
  expectComponents(Orientation::xQuaternion(), 0, 1, 0, 0, 0);
  expectComponents(Orientation::yQuaternion(), 0, 0, 1, 0, 0);
  expectComponents(Orientation::zQuaternion(), 0, 0, 0, 1, 0);
  // The half turns.
  EXPECT_TRUE((Orientation::xQuaternion() * Vector(1, 1, 1)).approxEq(Vector(1, -1, -1), 1e-15));
  EXPECT_TRUE((Orientation::yQuaternion() * Vector(1, 1, 1)).approxEq(Vector(-1, 1, -1), 1e-15));
  EXPECT_TRUE((Orientation::zQuaternion() * Vector(1, 1, 1)).approxEq(Vector(-1, -1, 1), 1e-15));
  Orientation const q(0.9, -0.1, 0.3, 0.2);
  std::unique_ptr<Orientation> copy(q.clone());
  EXPECT_EQ(*copy, q);
  EXPECT_NE(copy.get(), &q);
}

TEST(PublicOrientation, RotationsAndProducts) {
  Orientation const z = Orientation::zRotation(thePi / 2);
  EXPECT_TRUE((z * Vector(1, 0, 0)).approxEq(Vector(0, 1, 0), 1e-15));
  EXPECT_TRUE(z.xAxis().approxEq(Vector(0, 1, 0), 1e-15));
  EXPECT_TRUE(z.yAxis().approxEq(Vector(-1, 0, 0), 1e-15));
  EXPECT_TRUE(z.zAxis().approxEq(Vector(0, 0, 1), 1e-15));
  EXPECT_TRUE((Orientation::xRotation(thePi / 2) * Vector(0, 1, 0)).approxEq(Vector(0, 0, 1), 1e-15));
  EXPECT_TRUE((Orientation::yRotation(thePi / 2) * Vector(0, 0, 1)).approxEq(Vector(1, 0, 0), 1e-15));
  // a * b rotates by b first.
  double const a = 0.7, b = -1.3;
  Vector const v(0.3, -2, 1.5);
  Orientation const za = Orientation::zRotation(a);
  Orientation const xb = Orientation::xRotation(b);
  EXPECT_TRUE(((za * xb) * v).approxEq(za * (xb * v), 1e-14));

  std::vector<Orientation> const samples = sampleOrientations();
  for (Orientation const& p : samples) {
    for (Orientation const& q : samples) {
      Vector const expected = p * (q * v);
      EXPECT_TRUE(((p * q) * v).approxEq(expected, 1e-13));
      Orientation product = p;
      product *= q;
      EXPECT_EQ(product, p * q);
    }
    // Rotating agrees with the matrix by rows and by columns.
    Vector r0, r1, r2, c0, c1, c2;
    p.getDcmRows(r0, r1, r2);
    p.getDcmColumns(c0, c1, c2);
    EXPECT_TRUE((p * v).approxEq(matrixTimes(r0, r1, r2, v), 1e-14));
    EXPECT_EQ(c0, p.xAxis());
    EXPECT_EQ(c1, p.yAxis());
    EXPECT_EQ(c2, p.zAxis());
    EXPECT_EQ(Vector(r0.x(), r1.x(), r2.x()), c0);
    EXPECT_EQ(Vector(r0.z(), r1.z(), r2.z()), c2);
    // The product may take this object as its argument.
    Orientation square = p;
    square *= square;
    EXPECT_EQ(square, p * p);
  }
}

// The header computes products and rotations two components at a time
// where the compiler allows: the results must keep the bits of the written-out
// formulas.
TEST(PublicOrientation, ProductAndRotationKeepTheBitsOfTheFormulas) {
  std::vector<Orientation> samples = sampleOrientations();
  samples.emplace_back(1 + 4e-13, 0, 0, 0);
  Vector const v(0.3, -2, 1.5);
  for (Orientation const& a : samples) {
    for (Orientation const& c : samples) {
      Orientation const expected(a[0] * c[0] - a[1] * c[1] - a[2] * c[2] - a[3] * c[3],
                                 a[0] * c[1] + a[1] * c[0] + a[2] * c[3] - a[3] * c[2],
                                 a[0] * c[2] - a[1] * c[3] + a[2] * c[0] + a[3] * c[1],
                                 a[0] * c[3] + a[1] * c[2] - a[2] * c[1] + a[3] * c[0]);
      Orientation const product = a * c;
      EXPECT_EQ(0, std::memcmp(&product, &expected, sizeof(Orientation)));
    }
    double const q0 = a[0], q1 = a[1], q2 = a[2], q3 = a[3];
    double const x = v.x(), y = v.y(), z = v.z();
    double const wx = q2 * z - q3 * y, wy = q3 * x - q1 * z, wz = q1 * y - q2 * x;
    double const sx = q0 * wx + (q2 * wz - q3 * wy);
    double const sy = q0 * wy + (q3 * wx - q1 * wz);
    double const sz = q0 * wz + (q1 * wy - q2 * wx);
    Vector const expected(x + (sx + sx), y + (sy + sy), z + (sz + sz));
    Vector const rotated = a * v;
    EXPECT_EQ(0, std::memcmp(&rotated, &expected, sizeof(Vector)));
  }
  // Two factors inside the band can give a product outside it, which is
  // normalised like any other built quaternion.
  Orientation const edge(1 + 4e-13, 0, 0, 0);
  Orientation const square = edge * edge;
  EXPECT_EQ(square[0], Orientation(edge[0] * edge[0], 0, 0, 0)[0]);
  EXPECT_NEAR(square[0], 1.0, 1e-15);
}

// The rotation takes two cross products instead of the matrix entries: it
// must still give R v of the stored components (the matrix's rows as the
// class comment writes them), to rounding, on random quaternions and points
// of very different sizes.
TEST(PublicOrientation, RotationAgreesWithTheMatrixOfTheStoredComponents) {
  std::mt19937 generator(20261229);
  std::normal_distribution<double> normal;
  std::uniform_real_distribution<double> exponent(-6.0, 6.0);
  for (int i = 0; i < 2000; ++i) {
    Orientation const a(normal(generator), normal(generator), normal(generator), normal(generator));
    double const scale = std::pow(10.0, exponent(generator));
    Vector const v(scale * normal(generator), scale * normal(generator), scale * normal(generator));
    double const q0 = a[0], q1 = a[1], q2 = a[2], q3 = a[3];
    Vector const row0(1 - 2 * (q2 * q2 + q3 * q3), 2 * (q1 * q2 - q0 * q3), 2 * (q1 * q3 + q0 * q2));
    Vector const row1(2 * (q1 * q2 + q0 * q3), 1 - 2 * (q1 * q1 + q3 * q3), 2 * (q2 * q3 - q0 * q1));
    Vector const row2(2 * (q1 * q3 - q0 * q2), 2 * (q2 * q3 + q0 * q1), 1 - 2 * (q1 * q1 + q2 * q2));
    Vector const expected = matrixTimes(row0, row1, row2, v);
    ASSERT_TRUE((a * v).approxEq(expected, 1e-15 * v.mag())) << i;
  }
}

// Factors just inside the band give products just outside it, which are
// rescaled by 1 / sqrt of the squared length: summed in another order than
// magSquared's, it rounded differently for about one product in ten. The
// product decides by a sum in pairs, so products within a few units in the
// last place of either edge of the band are drawn too.
TEST(PublicOrientation, ProductsNearTheBandEdgeAreNormalisedAsTheConstructorDoes) {
  std::mt19937 generator(20261228);
  std::normal_distribution<double> normal;
  std::uniform_real_distribution<double> ulps(-3e-15, 3e-15);
  auto nearEdge = [&](double squaredLength) {
    double q[4], m = 0.0;
    for (double& c : q) {
      c = normal(generator);
      m += c * c;
    }
    double const k = std::sqrt(squaredLength * (1 + ulps(generator)) / m);
    return Orientation(q[0] * k, q[1] * k, q[2] * k, q[3] * k);
  };
  for (double squaredLength : {1 + 6e-13, std::sqrt(1.000000000001), std::sqrt(0.999999999999)}) {
    SCOPED_TRACE(squaredLength);
    for (int i = 0; i < 1000; ++i) {
      Orientation const a = nearEdge(squaredLength), c = nearEdge(squaredLength);
      Orientation const expected(a[0] * c[0] - a[1] * c[1] - a[2] * c[2] - a[3] * c[3],
                                 a[0] * c[1] + a[1] * c[0] + a[2] * c[3] - a[3] * c[2],
                                 a[0] * c[2] - a[1] * c[3] + a[2] * c[0] + a[3] * c[1],
                                 a[0] * c[3] + a[1] * c[2] - a[2] * c[1] + a[3] * c[0]);
      Orientation const product = a * c;
      EXPECT_EQ(0, std::memcmp(&product, &expected, sizeof(Orientation))) << "pair " << i;
    }
  }
}

TEST(PublicOrientation, TransformForms) {
  Orientation const q(0.9, -0.1, 0.3, 0.2);
  Vector const v1(1, 2, 3), v2(-4, 0.5, 2);
  Vector const r1 = q * v1, r2 = q * v2;
  Vector inPlace = v1;
  q.transform(inPlace);
  EXPECT_EQ(inPlace, r1);
  Vector out;
  q.transform(v1, out);
  EXPECT_EQ(out, r1);
  Vector same = v1;
  q.transform(same, same);
  EXPECT_EQ(same, r1);
  Vector o1, o2;
  q.transform(v1, o1, v2, o2);
  EXPECT_EQ(o1, r1);
  EXPECT_EQ(o2, r2);
  // The second input is read after the first output is written.
  Vector shared = v1;
  q.transform(v2, shared, shared, o2);
  EXPECT_EQ(shared, r2);
  EXPECT_EQ(o2, q * r2);
}

TEST(PublicOrientation, InversesAndComparison) {
  for (Orientation const& q : sampleOrientations()) {
    EXPECT_TRUE((q * q.inverse()).approxEq(Orientation(), 1e-15));
    Orientation twice = q;
    twice.invert().invert();
    EXPECT_EQ(0, std::memcmp(&twice, &q, sizeof(Orientation)));
    Orientation conjugate = q;
    conjugate.invert();
    EXPECT_EQ(conjugate, q.inverse());
    Orientation const minus(-q[0], -q[1], -q[2], -q[3]);
    EXPECT_FALSE(q == minus);
    EXPECT_TRUE(q.approxEq(minus, 1e-9));
    EXPECT_TRUE(minus.approxEq(q, 0.0));
    EXPECT_TRUE((q * Vector(1, 2, 3)).approxEq(minus * Vector(1, 2, 3), 1e-14));
  }
  Orientation const a(0.9, -0.1, 0.3, 0.2);
  Orientation const b = a * Orientation::xRotation(0.01);
  double const d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                             (a[2] - b[2]) * (a[2] - b[2]) + (a[3] - b[3]) * (a[3] - b[3]));
  EXPECT_TRUE(a.approxEq(b, d * 1.0000001));
  EXPECT_FALSE(a.approxEq(b, d * 0.9999999));
}

TEST(PublicOrientation, MatrixRoundTripsThroughEveryBranch) {
  // Near each of the four quaternion components, so that each of the four
  // extraction branches runs.
  std::vector<Orientation> samples = sampleOrientations();
  samples.push_back(Orientation::xRotation(3.0));
  samples.push_back(Orientation::yRotation(3.0));
  samples.push_back(Orientation::zRotation(-3.0));
  samples.push_back(Orientation::xQuaternion());
  samples.push_back(Orientation::yQuaternion());
  samples.push_back(Orientation::zQuaternion());
  samples.push_back(Orientation(0.5, 0.5, 0.5, -0.5));
  for (Orientation const& q : samples) {
    Vector r0, r1, r2;
    q.getDcmRows(r0, r1, r2);
    Orientation fromRows(0.1, 0.2, 0.3, 0.4);
    fromRows.setFromDcmRows(r0, r1, r2);
    EXPECT_TRUE(fromRows.approxEq(q, 1e-14));
    Orientation fromColumns;
    fromColumns.setFromDcmColumns(q.xAxis(), q.yAxis(), q.zAxis());
    EXPECT_TRUE(fromColumns.approxEq(q, 1e-14));
  }
  // The chosen component is never negative.
  Orientation halfTurn;
  halfTurn.setFromDcmRows(Vector(1, 0, 0), Vector(0, -1, 0), Vector(0, 0, -1));
  expectComponents(halfTurn, 0, 1, 0, 0, 0);
  // A matrix off orthonormal still gives a unit quaternion of a nearby rotation.
  Orientation const q(0.9, -0.1, 0.3, 0.2);
  Vector r0, r1, r2;
  q.getDcmRows(r0, r1, r2);
  Orientation skewed;
  skewed.setFromDcmRows(r0 + Vector(1e-3, 0, 0), r1 + Vector(0, -2e-3, 1e-3), r2);
  EXPECT_NEAR(skewed.magSquared(), 1.0, 1e-12);
  EXPECT_TRUE(skewed.approxEq(q, 5e-3));
  Orientation scaled;
  scaled.setFromDcmRows(Vector(2, 0, 0), Vector(0, 2, 0), Vector(0, 0, 2));
  expectComponents(scaled, 1, 0, 0, 0, 0);
}

// The extraction picks the largest trace term and divides once; the
// written-out steps are the oracle, bit for bit, on rotation matrices and on
// matrices far from orthonormal (which take every branch and the rescaling).
TEST(PublicOrientation, MatrixExtractionKeepsTheBitsOfTheWrittenOutSteps) {
  auto writtenOut = [](Vector const& r0, Vector const& r1, Vector const& r2) {
    double const t[4] = {1.0 + r0.x() + r1.y() + r2.z(), 1.0 + r0.x() - r1.y() - r2.z(),
                         1.0 - r0.x() + r1.y() - r2.z(), 1.0 - r0.x() - r1.y() + r2.z()};
    unsigned int k = t[0] <= t[1] ? 1 : 0;
    if (!(t[k] > t[2])) k = 2;
    if (!(t[k] > t[3])) k = 3;
    double const qk = 0.5 * std::sqrt(t[k]);
    double const d = 1.0 / (4.0 * qk);
    double const a = (r2.y() - r1.z()) * d, b = (r0.z() - r2.x()) * d, c = (r1.x() - r0.y()) * d;
    double const e = (r1.x() + r0.y()) * d, f = (r2.x() + r0.z()) * d, g = (r2.y() + r1.z()) * d;
    switch (k) {
      case 0:
        return Orientation(qk, a, b, c);
      case 1:
        return Orientation(a, qk, e, f);
      case 2:
        return Orientation(b, e, qk, g);
      default:
        return Orientation(c, f, g, qk);
    }
  };
  std::mt19937 gen(20261229);
  std::normal_distribution<double> n;
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int c = 0; c < 3000; ++c) {
    SCOPED_TRACE(c);
    Vector r0, r1, r2;
    if (c % 2 == 0) {
      Orientation(n(gen), n(gen), n(gen), n(gen)).getDcmRows(r0, r1, r2);
    } else {
      r0 = Vector(u(gen), u(gen), u(gen));
      r1 = Vector(u(gen), u(gen), u(gen));
      r2 = Vector(u(gen), u(gen), u(gen));
    }
    Orientation q;
    q.setFromDcmRows(r0, r1, r2);
    Orientation const expected = writtenOut(r0, r1, r2);
    EXPECT_EQ(0, std::memcmp(&q, &expected, sizeof(Orientation)));
  }
}

TEST(PublicOrientation, EulerSequences) {
  double const a1 = 0.3, a2 = -0.7, a3 = 1.1;
  Orientation q;
  q.setFrom321Euler(a1, a2, a3);
  Orientation const product =
      Orientation::zRotation(a1) * Orientation::yRotation(a2) * Orientation::xRotation(a3);
  EXPECT_TRUE(q.approxEq(product, 1e-15));
  double b1, b2, b3;
  q.get321Euler(b1, b2, b3);
  EXPECT_NEAR(b1, a1, 1e-14);
  EXPECT_NEAR(b2, a2, 1e-14);
  EXPECT_NEAR(b3, a3, 1e-14);

  q.setFrom123Euler(a1, a2, a3);
  EXPECT_TRUE(q.approxEq(Orientation::xRotation(a1) * Orientation::yRotation(a2) * Orientation::zRotation(a3),
                         1e-15));
  q.get123Euler(b1, b2, b3);
  EXPECT_NEAR(b1, a1, 1e-14);
  EXPECT_NEAR(b2, a2, 1e-14);
  EXPECT_NEAR(b3, a3, 1e-14);

  q.setFrom231Euler(a1, a2, a3);
  EXPECT_EQ(q, Orientation::yRotation(a1) * Orientation::zRotation(a2) * Orientation::xRotation(a3));
  q.setFrom231Euler(0, 0, 1.1);
  EXPECT_EQ(q, Orientation::xRotation(1.1));

  // Gimbal lock: R20 is exactly -1.
  Orientation const locked(0.5, 0.5, 0.5, -0.5);
  locked.get321Euler(b1, b2, b3);
  EXPECT_EQ(b1, 0.0);
  EXPECT_NEAR(b2, thePi / 2, 1e-15);
  EXPECT_NEAR(b3, thePi / 2, 1e-15);
  Orientation rebuilt;
  rebuilt.setFrom321Euler(b1, b2, b3);
  EXPECT_TRUE(rebuilt.approxEq(locked, 1e-15));
  // The gimbal lock of the 1-2-3 sequence returns a3 = 0.
  Orientation lock123;
  lock123.setFrom123Euler(0.4, thePi / 2, 0.0);
  lock123.get123Euler(b1, b2, b3);
  EXPECT_EQ(b3, 0.0);
  rebuilt.setFrom123Euler(b1, b2, b3);
  EXPECT_TRUE(rebuilt.approxEq(lock123, 1e-7));
  // At and near the lock, where rounding can carry R20^2 past 1 or leave it
  // just below: the angles are finite and still describe the rotation.
  for (double pitch : {thePi / 2, -thePi / 2, 1.5707963267948968, thePi / 2 - 1e-8, thePi / 2 - 4e-8,
                       thePi / 2 - 6e-8, thePi / 2 - 1e-6, -thePi / 2 + 1e-7}) {
    for (double yaw : {0.0, 0.3, -2.5}) {
      SCOPED_TRACE(::testing::Message() << "pitch " << pitch << ", yaw " << yaw);
      Orientation const y =
          Orientation::zRotation(yaw) * Orientation::yRotation(pitch) * Orientation::xRotation(0.7);
      y.get321Euler(b1, b2, b3);
      ASSERT_TRUE(std::isfinite(b1) && std::isfinite(b2) && std::isfinite(b3));
      rebuilt.setFrom321Euler(b1, b2, b3);
      EXPECT_TRUE(rebuilt.approxEq(y, 3e-7));
      y.inverse().get123Euler(b1, b2, b3);
      rebuilt.setFrom123Euler(b1, b2, b3);
      EXPECT_TRUE(rebuilt.approxEq(y.inverse(), 3e-7));
    }
  }
  // The identity gives zeros, not undefined angles.
  Orientation().get321Euler(b1, b2, b3);
  EXPECT_EQ(b1, 0.0);
  EXPECT_EQ(b2, 0.0);
  EXPECT_EQ(b3, 0.0);
}

TEST(PublicOrientation, EulerRoundTripsOverRandomOrientations) {
  for (Orientation const& q : sampleOrientations()) {
    double a1, a2, a3;
    q.get321Euler(a1, a2, a3);
    EXPECT_LE(std::fabs(a2), thePi / 2);
    Orientation back;
    back.setFrom321Euler(a1, a2, a3);
    EXPECT_TRUE(back.approxEq(q, 1e-14));
    q.get123Euler(a1, a2, a3);
    back.setFrom123Euler(a1, a2, a3);
    EXPECT_TRUE(back.approxEq(q, 1e-14));
  }
}

TEST(PublicOrientation, EulerAnglesAtAndNearTheLockGiveBackTheRotation) {
  // A pitch of pi/2 as a double, and a hair off it: the outer angles then
  // rest on entries of rounding size and must still fit each other, so that
  // a pose read back as angles is the pose that was sent.
  double const offsets[] = {0.0, 1e-15, 1e-12, 1e-9, 4e-8, 6e-8, 3e-7};
  double const outer[][2] = {{0.3, 0.5}, {-1.9, 1.8}, {2.9, -0.96}, {-0.36, 3.06}};
  struct Case {
    char const* name;
    void (Orientation::*set)(double const&, double const&, double const&);
    void (Orientation::*get)(double&, double&, double&) const;
  } const cases[] = {
      {"321", &Orientation::setFrom321Euler, &Orientation::get321Euler},
      {"123", &Orientation::setFrom123Euler, &Orientation::get123Euler},
  };
  for (auto const& c : cases) {
    for (double const sign : {1.0, -1.0}) {
      for (double const offset : offsets) {
        for (auto const& angles : outer) {
          SCOPED_TRACE(::testing::Message() << c.name << " pitch " << sign << " * (pi/2 - " << offset
                                            << ") angles " << angles[0] << ", " << angles[1]);
          Orientation q;
          (q.*c.set)(angles[0], sign * (thePi / 2 - offset), angles[1]);
          double b1 = 9, b2 = 9, b3 = 9;
          (q.*c.get)(b1, b2, b3);
          Orientation again;
          (again.*c.set)(b1, b2, b3);
          EXPECT_TRUE(again.approxEq(q, 1e-12));
          EXPECT_LE(std::fabs(b2), thePi / 2);
        }
      }
    }
  }
}

TEST(PublicOrientation, AngleAxis) {
  struct Case {
    char const* name;
    Orientation q;
    double angle;
    Vector axis;
  };
  Case const cases[] = {
      {"identity", Orientation(), 0.0, Vector()},
      {"half turn about z", Orientation(0, 0, 0, 1), thePi, Vector(0, 0, 1)},
      {"about x", Orientation::xRotation(0.8), 0.8, Vector(1, 0, 0)},
      {"minus q, same rotation", Orientation(-std::cos(0.4), -std::sin(0.4), 0, 0), 0.8, Vector(1, 0, 0)},
      {"general", Orientation(0.6, 0, 0.8, 0), 2 * std::acos(0.6), Vector(0, 1, 0)},
      {"general, minus", Orientation(-0.6, 0, -0.8, 0), 2 * std::acos(0.6), Vector(0, 1, 0)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    double angle = -1;
    Vector axis(9, 9, 9);
    c.q.getAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.angle, 1e-15);
    EXPECT_TRUE(axis.approxEq(c.axis, 1e-15));
    if (c.angle != 0.0) {
      Orientation back;
      back.setFromAngleAxis(angle, axis);
      EXPECT_TRUE(back.approxEq(c.q, 1e-15));
    }
  }
  // The axis is not scaled to unit length: (cos(pi/4), 0, 0, 2 sin(pi/4))
  // normalised is a rotation by 2 acos(1/sqrt(5)) = 2.2143 rad.
  Orientation stretched;
  stretched.setFromAngleAxis(thePi / 2, Vector(0, 0, 2));
  double angle;
  Vector axis;
  stretched.getAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 2 * std::acos(1 / std::sqrt(5.0)), 1e-15);
  EXPECT_NEAR(angle, 2.2143, 1e-4);
  EXPECT_TRUE(axis.approxEq(Vector(0, 0, 1), 1e-15));
  // A zero axis gives the identity rotation, whatever the angle.
  Orientation none;
  none.setFromAngleAxis(thePi * 3, Vector());
  EXPECT_TRUE(none.approxEq(Orientation(), 1e-15));
}

TEST(PublicOrientation, AngleAxisBetween) {
  std::vector<Orientation> const samples = sampleOrientations();
  for (Orientation const& q : samples) {
    Orientation const minus(-q[0], -q[1], -q[2], -q[3]);
    for (Orientation const* other : {&q, &minus}) {
      double angle = -1;
      Vector axis;
      EXPECT_TRUE(q.angleAxisBetween(*other, angle, axis));
      EXPECT_NEAR(angle, 0.0, 1e-7);
      EXPECT_TRUE(axis.approxEq(Vector(1, 0, 0), 1e-15));
    }
  }
  // Ends that differ in subnormal components only: the axis is still the
  // unit direction of the difference.
  for (double d : {1e-200, 3e-320}) {
    SCOPED_TRACE(d);
    double angle = -1;
    Vector axis;
    EXPECT_TRUE(Orientation().angleAxisBetween(Orientation(1, 0, d, 0), angle, axis));
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(axis, Vector(0, 1, 0));
  }
  for (Orientation const& a : samples) {
    for (Orientation const& b : samples) {
      if (a.approxEq(b, 1e-6)) continue;
      double angle;
      Vector axis;
      EXPECT_TRUE(a.angleAxisBetween(b, angle, axis));
      EXPECT_GE(angle, 0.0);
      EXPECT_LE(angle, thePi);
      EXPECT_NEAR(axis.mag(), 1.0, 1e-14);
      // The rotation carries a onto b in the reference frame.
      Orientation delta;
      delta.setFromAngleAxis(angle, axis);
      EXPECT_TRUE((delta * a).approxEq(b, 1e-12));
    }
  }
}

TEST(PublicOrientation, RodriguesVector) {
  // q and -q give the same vector.
  for (Orientation const& q : sampleOrientations()) {
    if (std::fabs(q[0]) < 1e-3) continue;
    Orientation minus(-q[0], -q[1], -q[2], -q[3]);
    Vector fromMinus;
    minus.getRodriguesVector(fromMinus);
    Orientation copy = q;
    Vector r;
    copy.getRodriguesVector(r);
    EXPECT_TRUE(r.approxEq(fromMinus, 1e-15 * r.mag()));
    Orientation back;
    back.setFromRodriguesVector(r);
    EXPECT_TRUE(back.approxEq(q, 1e-14));
    double angle;
    Vector axis;
    q.getAngleAxis(angle, axis);
    Vector const expected(axis.x() * std::tan(angle / 2), axis.y() * std::tan(angle / 2),
                          axis.z() * std::tan(angle / 2));
    EXPECT_TRUE(r.approxEq(expected, 1e-13 * (1 + r.mag())));
  }
  Orientation x = Orientation::xRotation(1.2);
  Vector r;
  x.getRodriguesVector(r);
  EXPECT_TRUE(r.approxEq(Vector(std::tan(0.6), 0, 0), 1e-15));
  // A half turn (q0 = 0) gives a large but finite vector.
  Orientation half = Orientation::zQuaternion();
  half.getRodriguesVector(r);
  EXPECT_TRUE(std::isfinite(r.z()));
  EXPECT_GT(r.z(), 1e20);
  // Vectors of nearly half turns whose squared length overflows still give
  // nearly half turns about their direction.
  struct Case {
    Vector r;
    Orientation q;
  };
  Case const nearHalfTurns[] = {{Vector(1e154, 0, 0), Orientation(1e-154, 1, 0, 0)},
                                {Vector(1e200, 0, 0), Orientation(1e-200, 1, 0, 0)},
                                {Vector(0, 3e160, -4e160), Orientation(0, 0, 0.6, -0.8)}};
  for (Case const& c : nearHalfTurns) {
    SCOPED_TRACE(c.r.mag());
    Orientation q;
    q.setFromRodriguesVector(c.r);
    EXPECT_TRUE(q.approxEq(c.q, 1e-15));
  }
}

TEST(PublicOrientation, Interpolation) {
  Orientation const start;
  Orientation const end = Orientation::zRotation(thePi / 2);
  Orientation q;
  q.interpolation(start, end, 0.5);
  EXPECT_TRUE(q.approxEq(Orientation::zRotation(thePi / 4), 1e-15));
  q.interpolation(start, end, 0.0);
  EXPECT_TRUE(q.approxEq(start, 1e-15));
  q.interpolation(start, end, 1.0);
  EXPECT_TRUE(q.approxEq(end, 1e-15));
  // Beyond [0, 1] the same rotation goes on.
  q.interpolation(start, end, 2.0);
  EXPECT_TRUE(q.approxEq(Orientation::zRotation(thePi), 1e-15));
  // Along the shorter arc also when b's sign is flipped.
  Orientation const flipped(-end[0], -end[1], -end[2], -end[3]);
  q.interpolation(start, flipped, 0.5);
  EXPECT_TRUE(q.approxEq(Orientation::zRotation(thePi / 4), 1e-15));

  Orientation const a(0.9, -0.1, 0.3, 0.2);
  Orientation const minus(-a[0], -a[1], -a[2], -a[3]);
  for (double t : {0.0, 0.3, 1.0, -2.0}) {
    SCOPED_TRACE(t);
    // The arc cosine of a product that rounding leaves just below 1 is
    // about 1e-8, not 0.
    q.interpolation(a, minus, t);
    EXPECT_TRUE(q.approxEq(a, 1e-7));
    EXPECT_GT(q[0] * a[0], 0.0);
    q.interpolation(a, a, t);
    EXPECT_EQ(q, a);
  }
  // The angle grows linearly with the fraction; this object may be a or b.
  Orientation const b(-0.2, 0.7, -0.5, 0.4);
  double total;
  Vector axis;
  a.angleAxisBetween(b, total, axis);
  for (double t : {0.25, 0.5, 0.75}) {
    SCOPED_TRACE(t);
    q.interpolation(a, b, t);
    double angle;
    a.angleAxisBetween(q, angle, axis);
    EXPECT_NEAR(angle, t * total, 1e-12);
    Orientation self = a;
    self.interpolation(self, b, t);
    EXPECT_EQ(self, q);
    Orientation other = b;
    other.interpolation(a, other, t);
    EXPECT_EQ(other, q);
  }
}

TEST(PublicOrientation, InterpolationAgreesWithTurningByAFractionOfTheRotationBetween) {
  // Against the rotation between the ends as angle and axis, a fraction of
  // it applied to a: the interpolation's former form. For ends close
  // together that form carries the arc cosine's rounding (about 1e-16 over
  // the angle); there the normalised straight blend, which differs from the
  // arc by the cube of the angle, is the sharper oracle. Results whose
  // squared length is within 1e-12 of 1 are left as they come, so the two
  // may differ by some 5e-13.
  std::mt19937 gen(91);
  std::normal_distribution<double> n;
  std::uniform_real_distribution<double> fraction(-1.0, 2.0);
  for (int c = 0; c < 400; ++c) {
    SCOPED_TRACE(c);
    Orientation const a(n(gen), n(gen), n(gen), n(gen));
    Orientation b(n(gen), n(gen), n(gen), n(gen));
    // Some pairs close together, where the angle between is small.
    bool const close = c % 4 == 0;
    if (close) b = Orientation(a[0] + 1e-6 * n(gen), a[1], a[2] + 1e-6 * n(gen), a[3]);
    double const t = fraction(gen);
    double angle;
    Vector axis;
    a.angleAxisBetween(b, angle, axis);
    double const h = 0.5 * t * angle;
    Orientation const expected = close ? Orientation((1 - t) * a[0] + t * b[0], (1 - t) * a[1] + t * b[1],
                                                     (1 - t) * a[2] + t * b[2], (1 - t) * a[3] + t * b[3])
                                       : Orientation(std::cos(h), axis.x() * std::sin(h),
                                                     axis.y() * std::sin(h), axis.z() * std::sin(h)) *
                                             a;
    Orientation q;
    q.interpolation(a, b, t);
    EXPECT_TRUE(q.approxEq(expected, 1e-12));
  }
}

// The weights come from one sine and cosine of t h; the three sines of the
// weighted sum are the oracle, on general pairs, pairs close together and
// pairs nearly opposite.
TEST(PublicOrientation, InterpolationAgreesWithTheThreeSineWeights) {
  auto threeSines = [](Orientation const& a, Orientation const& b, double t) {
    double p = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    double const side = p < 0.0 ? -1.0 : 1.0;
    p = std::fabs(p);
    double const h = std::acos(std::min(p, 1.0));
    double const k = 1.0 / std::sin(h);
    double const wa = std::sin((1.0 - t) * h) * k, wb = side * std::sin(t * h) * k;
    return Orientation(wa * a[0] + wb * b[0], wa * a[1] + wb * b[1], wa * a[2] + wb * b[2],
                       wa * a[3] + wb * b[3]);
  };
  std::mt19937 gen(20261229);
  std::normal_distribution<double> n;
  std::uniform_real_distribution<double> fraction(-1.0, 2.0);
  for (int c = 0; c < 3000; ++c) {
    SCOPED_TRACE(c);
    Orientation const a(n(gen), n(gen), n(gen), n(gen));
    Orientation b(n(gen), n(gen), n(gen), n(gen));
    if (c % 3 == 1) b = Orientation(a[0] + 1e-6 * n(gen), a[1], a[2] + 1e-6 * n(gen), a[3]);
    if (c % 3 == 2) b = Orientation(-a[0] + 1e-6 * n(gen), -a[1], -a[2], -a[3] + 1e-6 * n(gen));
    double const t = fraction(gen);
    // A close pair that the oracle's own rounding (fused or not, as the
    // compiler chose) takes for one rotation has no weights to compare;
    // those ends are tested above.
    Orientation const expected = threeSines(a, b, t);
    if (std::isnan(expected[0])) continue;
    Orientation q;
    q.interpolation(a, b, t);
    EXPECT_TRUE(q.approxEq(expected, 2e-15));
  }
}

TEST(PublicOrientation, RateListsKeepTheirTail) {
  Orientation const q(0.9, -0.1, 0.3, 0.2);
  Vector const w(0.3, -1.2, 0.7), alpha(1, 2, -0.5);
  std::vector<double> reference;
  q.quaternionRateFromLocalFrameAngularVelocity(w, reference);
  ASSERT_EQ(reference.size(), 4u);
  struct Case {
    char const* name;
    std::vector<double> list;
  };
  Case const cases[] = {{"empty", {}}, {"two", {5, 6}}, {"four", {1, 2, 3, 4}}, {"six", {1, 2, 3, 4, 5, 6}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t const size = c.list.size() < 4 ? 4 : c.list.size();
    std::vector<std::vector<double>> outs(4, c.list);
    q.quaternionRateFromLocalFrameAngularVelocity(w, outs[0]);
    q.quaternionRateFromReferenceFrameAngularVelocity(w, outs[1]);
    q.quaternionAccelerationFromLocalFrameAngularMotion(w, alpha, outs[2]);
    q.quaternionAccelerationFromReferenceFrameAngularMotion(w, alpha, outs[3]);
    for (std::vector<double> const& out : outs) {
      ASSERT_EQ(out.size(), size);
      for (std::size_t i = 4; i < size; ++i) EXPECT_EQ(out[i], c.list[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(outs[0][i], reference[i]);
  }
}

TEST(PublicOrientation, ShortRateListsAreReported) {
  Orientation const q(0.9, -0.1, 0.3, 0.2);
  struct Case {
    char const* name;
    bool local;
    std::vector<double> rate;
    char const* message;
  };
  Case const cases[] = {
      {"local, three",
       true,
       {1, 2, 3},
       "Orientation::localFrameAngularVelocityFromQuaternionRate(): quaterion rate size, 3, is too small.\n"},
      {"local, none",
       true,
       {},
       "Orientation::localFrameAngularVelocityFromQuaternionRate(): quaterion rate size, 0, is too small.\n"},
      {"reference, three",
       false,
       {1, 2, 3},
       "Orientation::referenceFrameAngularVelocityFromQuaternionRate(): quaterion rate size, 3, is too "
       "small.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    Vector w(7, 8, 9);
    if (c.local) {
      q.localFrameAngularVelocityFromQuaternionRate(c.rate, w);
    } else {
      q.referenceFrameAngularVelocityFromQuaternionRate(c.rate, w);
    }
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(w, Vector(7, 8, 9));
  }
}

TEST(PublicOrientation, AngularVelocityRoundTrips) {
  Vector const w(0.3, -1.2, 0.7);
  for (Orientation const& q : sampleOrientations()) {
    std::vector<double> rate;
    Vector back;
    q.quaternionRateFromLocalFrameAngularVelocity(w, rate);
    rate.push_back(123.0);  // entries beyond the fourth are ignored
    q.localFrameAngularVelocityFromQuaternionRate(rate, back);
    EXPECT_TRUE(back.approxEq(w, 1e-14));
    rate.clear();
    q.quaternionRateFromReferenceFrameAngularVelocity(w, rate);
    q.referenceFrameAngularVelocityFromQuaternionRate(rate, back);
    EXPECT_TRUE(back.approxEq(w, 1e-14));
    // The reference-frame velocity is the local one rotated out.
    q.localFrameAngularVelocityFromQuaternionRate(rate, back);
    EXPECT_TRUE((q * back).approxEq(w, 1e-14));
  }
}

// q(t) = q exp(phi(t)) for a local-frame motion, exp(phi(t)) q for a
// reference-frame one, with phi(t) = w t + alpha t^2 / 2: its first and
// second derivatives at t = 0 are the rate and the acceleration.
TEST(PublicOrientation, RatesAgainstFiniteDifferences) {
  Vector const w(0.3, -1.2, 0.7), alpha(1, 2, -0.5);
  double const h = 1e-4;
  auto path = [&](Orientation const& q, bool local, double t) {
    Vector const phi(w.x() * t + 0.5 * alpha.x() * t * t, w.y() * t + 0.5 * alpha.y() * t * t,
                     w.z() * t + 0.5 * alpha.z() * t * t);
    Orientation const e = exponential(phi);
    return local ? q * e : e * q;
  };
  for (Orientation const& q : sampleOrientations()) {
    for (bool local : {true, false}) {
      SCOPED_TRACE(local ? "local" : "reference");
      Orientation const plus = path(q, local, h), minus = path(q, local, -h);
      std::vector<double> rate, acceleration;
      if (local) {
        q.quaternionRateFromLocalFrameAngularVelocity(w, rate);
        q.quaternionAccelerationFromLocalFrameAngularMotion(w, alpha, acceleration);
      } else {
        q.quaternionRateFromReferenceFrameAngularVelocity(w, rate);
        q.quaternionAccelerationFromReferenceFrameAngularMotion(w, alpha, acceleration);
      }
      for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rate[i], (plus[i] - minus[i]) / (2 * h), 1e-7);
        EXPECT_NEAR(acceleration[i], (plus[i] - 2 * q[i] + minus[i]) / (h * h), 1e-6);
      }
    }
  }
}

TEST(PublicOrientation, IntegrationTakesOneExplicitStep) {
  Vector const w(0.3, -1.2, 0.7);
  for (Orientation const& q : sampleOrientations()) {
    for (bool local : {true, false}) {
      SCOPED_TRACE(local ? "local" : "reference");
      double const dt = 0.01;
      std::vector<double> rate;
      Orientation stepped = q;
      if (local) {
        q.quaternionRateFromLocalFrameAngularVelocity(w, rate);
        stepped.integrateLocalFrameAngularVelocity(w, dt);
      } else {
        q.quaternionRateFromReferenceFrameAngularVelocity(w, rate);
        stepped.integrateReferenceFrameAngularVelocity(w, dt);
      }
      Orientation const expected(q[0] + dt * rate[0], q[1] + dt * rate[1], q[2] + dt * rate[2],
                                 q[3] + dt * rate[3]);
      EXPECT_TRUE(stepped.approxEq(expected, 1e-16));
      // First order: the step is off the exact motion by O(dt^2).
      Orientation const e = exponential(Vector(w.x() * dt, w.y() * dt, w.z() * dt));
      Orientation const exact = local ? q * e : e * q;
      EXPECT_TRUE(stepped.approxEq(exact, dt * dt));
      EXPECT_FALSE(stepped.approxEq(exact, 1e-8));
    }
  }
}

}  // namespace
