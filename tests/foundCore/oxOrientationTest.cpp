/*
 * Checks the quaternion rotation class by reaching the same rotation along two routes: product
 * against matrix, setter against getter, one large step against many small ones. Component 0 is
 * the scalar part and the other three are the vector part. A quaternion and its negation are the
 * same rotation, so most results are compared with approxEq, which accepts either sign, while ==
 * is kept for results that must match exactly. samples() supplies the rotations for the tests that
 * run over a spread of cases, and byRows() gives a matrix route that does not use the
 * quaternion-vector product.
 */
#include "foundCore/oxOrientation.h"
#include "foundCore/oxStringConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Flips all four signs, which leaves the rotation as it was. Tests use it to show that a result
// does not depend on which of the two signs came in.
OxOrientation negated(OxOrientation const& q) {
  OxOrientation n;
  n.set(-q[0], -q[1], -q[2], -q[3]);
  return n;
}

// Unlike approxEq this is sensitive to sign: the negated quaternion fails, although it describes
// the same rotation.
void expectComponents(OxOrientation const& q, double q0, double q1, double q2, double q3, double tol) {
  EXPECT_NEAR(q[0], q0, tol);
  EXPECT_NEAR(q[1], q1, tol);
  EXPECT_NEAR(q[2], q2, tol);
  EXPECT_NEAR(q[3], q3, tol);
}

// R v computed from the rows of the direction-cosine matrix.
OxVector byRows(OxOrientation const& q, OxVector const& v) {
  OxVector r0, r1, r2;
  q.getDcmRows(r0, r1, r2);
  return OxVector(r0.dot(v), r1.dot(v), r2.dot(v));
}

// A spread of rotations, including half turns that exercise every branch of
// the matrix-to-quaternion extraction.
std::vector<OxOrientation> samples() {
  // A half turn has scalar part 0, so the trace of its matrix, 4 q0^2 - 1, is -1. The extraction
  // then cannot divide by the scalar part and has to start from a diagonal element.
  return {OxOrientation(),
          OxOrientation::testObject(),
          OxOrientation(1, 2, 3, 4),
          OxOrientation(-0.3, 0.1, -0.9, 0.2),
          OxOrientation(0, 1, 0, 0),
          OxOrientation(0, 0, 1, 0),
          OxOrientation(0, 0, 0, 1),
          OxOrientation(0.01, 0.7, -0.7, 0.1)};
}

// The small inputs rule out dividing by a plainly summed norm. 1e-200 squared is below the
// smallest double, so the sum would be 0 and the input would pass for the zero quaternion.
// 8.8e-159 squared is about 7.7e-317, a subnormal number with only some seven digits left, far too
// few for the 1e-15 demanded here.
TEST(Orientation, ConstructorNormalises) {
  struct Case {
    char const* name;
    double in[4];
    double out[4];
  } const cases[] = {
      {"scaled identity", {2, 0, 0, 0}, {1, 0, 0, 0}},
      {"zero gives identity", {0, 0, 0, 0}, {1, 0, 0, 0}},
      {"squares underflow", {1e-200, 0, 0, 1e-200}, {std::sqrt(0.5), 0, 0, std::sqrt(0.5)}},
      {"squares subnormal", {-5.57e-162, 1.4e-321, 5.96e-309, 7.66e-298}, {-1, 0, 0, 0}},
      {"squared norm subnormal", {8.8e-159, 8.8e-159, 8.8e-159, 8.8e-159}, {0.5, 0.5, 0.5, 0.5}},
      {"squared norm just above subnormal", {1e-154, 0, 0, 1e-154}, {std::sqrt(0.5), 0, 0, std::sqrt(0.5)}},
      {"non-unit", {1, 2, 3, 4}, {1 / std::sqrt(30.0), 2 / std::sqrt(30.0), 3 / std::sqrt(30.0), 4 / std::sqrt(30.0)}},
      {"negative scalar kept", {-3, 0, 0, 0}, {-1, 0, 0, 0}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxOrientation const q(c.in[0], c.in[1], c.in[2], c.in[3]);
    expectComponents(q, c.out[0], c.out[1], c.out[2], c.out[3], 1e-15);
    EXPECT_NEAR(q.magSquared(), 1.0, 1e-15);
  }
  // A squared norm of exactly 1 is kept bit for bit.
  OxOrientation const half(0.5, 0.5, 0.5, 0.5);
  EXPECT_EQ(half[0], 0.5);
  EXPECT_EQ(half[3], 0.5);
  EXPECT_EQ(OxOrientation(), OxOrientation::identity());
}

TEST(Orientation, RebuildingAUnitQuaternionKeepsItsBits) {
  // Products and documents rebuild quaternions from four numbers; a unit one
  // must come back equal, or round trips stop comparing equal.
  for (auto const& q : samples()) {
    // The squared norm of a computed unit quaternion is often a rounding step away from 1.
    // Dividing by the norm again would change last bits, so such input has to pass through
    // untouched.
    OxOrientation const rebuilt(q[0], q[1], q[2], q[3]);
    EXPECT_EQ(rebuilt, q);
    // This holds only if the text carries enough digits to name one double; 17 significant digits
    // are enough for that.
    OxOrientation const read(OxSTRING2DOUBLE(OxDOUBLE2STRING(q[0])), OxSTRING2DOUBLE(OxDOUBLE2STRING(q[1])),
                             OxSTRING2DOUBLE(OxDOUBLE2STRING(q[2])), OxSTRING2DOUBLE(OxDOUBLE2STRING(q[3])));
    EXPECT_EQ(read, q);
    EXPECT_EQ(q * OxOrientation::identity(), q);
  }
}

TEST(Orientation, RotatesVectorsRightHanded) {
  double const h = M_PI / 2;
  // The quaternion with four halves is a third of a turn about (1, 1, 1): cos 60 degrees is 0.5,
  // and sin 60 degrees divided by the axis length sqrt(3) is 0.5 too. It carries x to y, y to z
  // and z to x, so a transposed matrix would show at once.
  struct Case {
    char const* name;
    OxOrientation q;
    OxVector in, out;
  } const cases[] = {
      {"z quarter turn", OxOrientation::zRotation(h), OxVector::xVector(1), OxVector::yVector(1)},
      {"x quarter turn", OxOrientation::xRotation(h), OxVector::yVector(1), OxVector::zVector(1)},
      {"y quarter turn", OxOrientation::yRotation(h), OxVector::zVector(1), OxVector::xVector(1)},
      {"cyclic x to y", OxOrientation(0.5, 0.5, 0.5, 0.5), OxVector::xVector(1), OxVector::yVector(1)},
      {"cyclic y to z", OxOrientation(0.5, 0.5, 0.5, 0.5), OxVector::yVector(1), OxVector::zVector(1)},
      {"cyclic z to x", OxOrientation(0.5, 0.5, 0.5, 0.5), OxVector::zVector(1), OxVector::xVector(1)},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE((c.q * c.in).approxEq(c.out, 1e-15));
    EXPECT_TRUE(byRows(c.q, c.in).approxEq(c.out, 1e-15));
  }
  EXPECT_TRUE(OxOrientation::zRotation(h).xAxis().approxEq(OxVector::yVector(1), 1e-15));
}

TEST(Orientation, VectorRotationAgreesWithMatrix) {
  OxVector const v(0.3, -1.7, 2.2);
  for (auto const& q : samples()) {
    EXPECT_TRUE((q * v).approxEq(byRows(q, v), 1e-14));
    OxVector c0, c1, c2;
    q.getDcmColumns(c0, c1, c2);
    // A tolerance of zero: the columns and the axes must be the same numbers, not merely close
    // ones.
    EXPECT_TRUE(c0.approxEq(q.xAxis(), 0.0));
    EXPECT_TRUE(c1.approxEq(q.yAxis(), 0.0));
    EXPECT_TRUE(c2.approxEq(q.zAxis(), 0.0));
    EXPECT_NEAR((q * v).mag(), v.mag(), 1e-14);
  }
}

TEST(Orientation, ProductAppliesRightFactorFirst) {
  OxOrientation const a = OxOrientation::zRotation(0.4);
  OxOrientation const b = OxOrientation::xRotation(1.3);
  OxVector const v(1.0, 2.0, -0.5);
  EXPECT_TRUE(((a * b) * v).approxEq(a * (b * v), 1e-14));
  // Shows that the order matters for these two rotations, so the check above would catch a swapped
  // product.
  EXPECT_FALSE(((a * b) * v).approxEq(b * (a * v), 1e-3));
  OxOrientation c = a;
  c *= b;
  EXPECT_EQ(c, a * b);
  // Each new component needs all four old ones of both factors, so writing a component before the
  // last one is computed would spoil the result.
  c *= c; // the factor may be the object itself
  EXPECT_TRUE(c.approxEq((a * b) * (a * b), 1e-15));
}

TEST(Orientation, InverseAndInvert) {
  for (auto const& q : samples()) {
    EXPECT_TRUE((q * q.inverse()).approxEq(OxOrientation::identity(), 1e-15));
    OxOrientation p = q;
    // invert() returns the object, so calls chain. The inverse of a unit quaternion just flips the
    // signs of the vector part, and doing so twice restores the exact values.
    p.invert().invert();
    EXPECT_EQ(p, q);
  }
}

TEST(Orientation, TransformOneAndTwoVectorsInPlace) {
  OxOrientation const q = OxOrientation::testObject();
  OxVector const a(1, 2, 3), b(-2, 0.5, 4);
  OxVector a2 = a, b2 = b;
  // The arguments are pairs of input and output. Here both of a pair are one object, so a result
  // must be complete before its first component is written.
  q.transform(a2, a2, b2, b2);
  EXPECT_EQ(a2, q * a);
  EXPECT_EQ(b2, q * b);
  OxVector v = a;
  q.transform(v);
  EXPECT_EQ(v, q * a);
  OxVector out;
  q.transform(a, out);
  EXPECT_EQ(out, q * a);
}

TEST(Orientation, DcmRowsAndColumnsRoundTrip) {
  for (auto const& q : samples()) {
    OxVector r0, r1, r2;
    q.getDcmRows(r0, r1, r2);
    OxOrientation fromRows;
    fromRows.setFromDcmRows(r0, r1, r2);
    // The matrix holds only products of two components, so the overall sign is lost; approxEq is
    // needed for samples such as the one with scalar part -0.3.
    EXPECT_TRUE(fromRows.approxEq(q, 1e-15));
    OxVector c0, c1, c2;
    q.getDcmColumns(c0, c1, c2);
    OxOrientation fromColumns;
    fromColumns.setFromDcmColumns(c0, c1, c2);
    EXPECT_TRUE(fromColumns.approxEq(q, 1e-15));
  }
  // A slightly skewed matrix still gives a unit quaternion.
  OxOrientation skewed;
  // The rows are neither of unit length nor perpendicular, which the extraction formulas take for
  // granted, so the result has to be normalised afterwards.
  skewed.setFromDcmRows(OxVector(1.001, 0, 0), OxVector(0, 0.999, 0.001), OxVector(0, 0, 1));
  EXPECT_NEAR(skewed.magSquared(), 1.0, 1e-15);
}

TEST(Orientation, EulerSequences) {
  double const a1 = 0.3, a2 = -0.7, a3 = 1.1;
  struct Case {
    char const* name;
    // Pointers to members let one loop run each setter with its getter. The digits name the axes,
    // 1 for x, 2 for y and 3 for z, in the order of the arguments. The expected products have the
    // same order, so the last angle acts on a vector first.
    void (OxOrientation::*set)(double const&, double const&, double const&);
    void (OxOrientation::*get)(double&, double&, double&) const;
    OxOrientation expected;
  } const cases[] = {
      {"321", &OxOrientation::setFrom321Euler, &OxOrientation::get321Euler,
       OxOrientation::zRotation(a1) * OxOrientation::yRotation(a2) * OxOrientation::xRotation(a3)},
      {"123", &OxOrientation::setFrom123Euler, &OxOrientation::get123Euler,
       OxOrientation::xRotation(a1) * OxOrientation::yRotation(a2) * OxOrientation::zRotation(a3)},
      {"231", &OxOrientation::setFrom231Euler, &OxOrientation::get231Euler,
       OxOrientation::yRotation(a1) * OxOrientation::zRotation(a2) * OxOrientation::xRotation(a3)},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxOrientation q;
    (q.*c.set)(a1, a2, a3);
    EXPECT_TRUE(q.approxEq(c.expected, 1e-15));
    // 9 matches none of the expected angles, so an output left unwritten would fail.
    double b1 = 9, b2 = 9, b3 = 9;
    (q.*c.get)(b1, b2, b3);
    // The angles themselves can be compared here because the middle one lies strictly within a
    // quarter turn of zero and the outer ones within half a turn, where a rotation has one such
    // triple.
    EXPECT_NEAR(b1, a1, 1e-14);
    EXPECT_NEAR(b2, a2, 1e-14);
    EXPECT_NEAR(b3, a3, 1e-14);
    // At gimbal lock the angles still give back the same rotation.
    OxOrientation locked;
    (locked.*c.set)(0.4, M_PI / 2, -0.2);
    (locked.*c.get)(b1, b2, b3);
    // With the middle angle at a quarter turn both outer angles turn about the same line, and only
    // their sum or difference is fixed. The getter may split it differently, so rotations are
    // compared and not angles.
    OxOrientation again;
    (again.*c.set)(b1, b2, b3);
    EXPECT_TRUE(again.approxEq(locked, 1e-7));
  }
  double y = 1, p = 1, r = 1;
  // The sine of the pitch is 2 (q0 q2 - q3 q1) = 2 (0.25 + 0.25) = 1, exact gimbal lock. The yaw
  // is then expected to be 0 and the roll to carry the whole remaining turn.
  OxOrientation(0.5, 0.5, 0.5, -0.5).get321Euler(y, p, r);
  EXPECT_EQ(y, 0.0);
  EXPECT_DOUBLE_EQ(p, M_PI / 2);
  EXPECT_DOUBLE_EQ(r, M_PI / 2);
  OxOrientation x45;
  x45.setFrom123Euler(M_PI / 4, 0, 0);
  EXPECT_TRUE(x45.approxEq(OxOrientation::xRotation(M_PI / 4), 1e-15));
}

TEST(Orientation, EulerAnglesAtAndNearGimbalLockGiveBackTheRotation) {
  // Pitches of exactly +-pi/2 (as a double) and a hair off it: the first and
  // last angles then sit on rounding noise, and must still fit each other.
  double const offsets[] = {0.0, 1e-15, 1e-12, 1e-9, 3e-7};
  double const outer[][2] = {{0.4, -0.2}, {-1.9, 1.8}, {2.9, -0.96}, {-0.36, 3.06}};
  struct Case {
    char const* name;
    void (OxOrientation::*set)(double const&, double const&, double const&);
    void (OxOrientation::*get)(double&, double&, double&) const;
  } const cases[] = {
      {"321", &OxOrientation::setFrom321Euler, &OxOrientation::get321Euler},
      {"123", &OxOrientation::setFrom123Euler, &OxOrientation::get123Euler},
      {"231", &OxOrientation::setFrom231Euler, &OxOrientation::get231Euler},
  };
  for (auto const& c : cases) {
    for (double const sign : {1.0, -1.0}) {
      for (double const offset : offsets) {
        for (auto const& angles : outer) {
          SCOPED_TRACE(testing::Message() << c.name << " pitch " << sign << " * (pi/2 - " << offset
                                          << ") angles " << angles[0] << ", " << angles[1]);
          OxOrientation q;
          (q.*c.set)(angles[0], sign * (M_PI / 2 - offset), angles[1]);
          double b1 = 9, b2 = 9, b3 = 9;
          (q.*c.get)(b1, b2, b3);
          OxOrientation again;
          (again.*c.set)(b1, b2, b3);
          // An arcsine alone cannot meet this tolerance. For an offset of 1e-9 the sine is 1 -
          // 5e-19, which rounds to 1, and the pitch would come out wrong by the whole 1e-9.
          EXPECT_TRUE(again.approxEq(q, 1e-12));
          // No allowance for rounding: the middle angle must not pass a quarter turn even by the
          // last bit.
          EXPECT_LE(std::fabs(b2), M_PI / 2);
        }
      }
    }
  }
}

TEST(Orientation, AngleAxis) {
  // The angle comes back between 0 and pi, so a turn of -0.5 about x is 0.5 about -x. The identity
  // has no axis of its own and reports x. For a half turn both axis directions fit, and the vector
  // part decides. The scalar -0.0 counts as zero there: treating it as negative would flip the
  // axis to +z.
  struct Case {
    char const* name;
    OxOrientation q;
    double angle;
    OxVector axis;
  } const cases[] = {
      {"identity", OxOrientation(), 0.0, OxVector::xVector(1)},
      {"half turn about z", OxOrientation(0, 0, 0, 1), M_PI, OxVector::zVector(1)},
      {"negated half turn", OxOrientation(-0.0, 0, 0, -1), M_PI, OxVector::zVector(-1)},
      {"sample", OxOrientation::testObject(), 1.0, OxVector(1.0 / 3, 2.0 / 3, 2.0 / 3)},
      {"sample negated", negated(OxOrientation::testObject()), 1.0, OxVector(1.0 / 3, 2.0 / 3, 2.0 / 3)},
      {"x rotation", OxOrientation::xRotation(-0.5), 0.5, OxVector::xVector(-1)},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    double angle = -1;
    OxVector axis;
    c.q.getAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.angle, 1e-15);
    EXPECT_TRUE(axis.approxEq(c.axis, 1e-15));
    OxOrientation back;
    back.setFromAngleAxis(angle, axis);
    EXPECT_TRUE(back.approxEq(c.q, 1e-15));
  }
  OxOrientation q;
  // The axis has length 2, which must not scale the angle: only its direction counts.
  q.setFromAngleAxis(M_PI / 2, OxVector(0, 0, 2));
  EXPECT_TRUE(q.approxEq(OxOrientation::zRotation(M_PI / 2), 1e-15));
  // A zero axis has no direction, so the identity is expected whatever the angle.
  q.setFromAngleAxis(1.0, OxVector::zeroVector());
  EXPECT_EQ(q, OxOrientation::identity());
}

TEST(Orientation, AngleAxisBetweenCarriesOneOntoTheOther) {
  auto const list = samples();
  for (auto const& a : list) {
    // Each sample is also paired with itself, which covers the case of no turn at all.
    for (auto const& b : list) {
      double angle = -1;
      OxVector axis;
      EXPECT_TRUE(a.angleAxisBetween(b, angle, axis));
      EXPECT_GE(angle, 0.0);
      EXPECT_LE(angle, M_PI);
      OxOrientation d;
      d.setFromAngleAxis(angle, axis);
      // The turn is applied on the left, so its axis is given in the reference frame: d is b times
      // the inverse of a.
      EXPECT_TRUE((d * a).approxEq(b, 1e-14));
    }
  }
  OxOrientation const q = OxOrientation::testObject();
  for (auto const& b : {q, negated(q)}) {
    double angle = -1;
    OxVector axis;
    q.angleAxisBetween(b, angle, axis);
    // Exact values on purpose: rounding left in the product of a quaternion and its own inverse
    // must not come out as a tiny angle about a random axis.
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(axis, OxVector::xVector(1));
  }
  // The shorter arc: a 3/2 turn apart is a quarter turn the other way.
  double angle = 0;
  OxVector axis;
  OxOrientation().angleAxisBetween(OxOrientation::zRotation(1.5 * M_PI), angle, axis);
  EXPECT_NEAR(angle, M_PI / 2, 1e-15);
  EXPECT_TRUE(axis.approxEq(OxVector::zVector(-1), 1e-15));
}

TEST(Orientation, InterpolationIsSlerpOnTheShorterArc) {
  OxOrientation const a;
  OxOrientation const b = OxOrientation::zRotation(M_PI / 2);
  OxOrientation q;
  q.interpolation(a, b, 0.5);
  EXPECT_TRUE(q.approxEq(OxOrientation::zRotation(M_PI / 4), 1e-15));
  q.interpolation(a, b, 0.0);
  EXPECT_TRUE(q.approxEq(a, 1e-15));
  q.interpolation(a, b, 1.0);
  EXPECT_TRUE(q.approxEq(b, 1e-15));
  // The negated end lies on the far side, with a negative dot product, so one sign has to be
  // turned before blending. A quarter of the way to pi/2 is then pi/8.
  q.interpolation(a, negated(b), 0.25);
  EXPECT_TRUE(q.approxEq(OxOrientation::zRotation(M_PI / 8), 1e-15));
  OxOrientation const s = OxOrientation::testObject();
  // Both ends are the same rotation with opposite signs. Once the sign is turned the angle between
  // them is 0, where the slerp weights, quotients of sines, would be 0/0.
  q.interpolation(s, negated(s), 0.7);
  EXPECT_TRUE(q.approxEq(s, 1e-15));
  // The target may be one of the ends.
  OxOrientation self = a;
  self.interpolation(self, b, 0.5);
  EXPECT_TRUE(self.approxEq(OxOrientation::zRotation(M_PI / 4), 1e-15));
}

TEST(Orientation, IntegrationIsExactExponentialMap) {
  OxOrientation const start = OxOrientation::testObject();
  OxVector const w(0.3, -1.2, 0.8);
  double const dt = 0.01;
  OxOrientation step;
  // The axis is normalised by the call, so the rate's length goes into the angle: |w| is about
  // 1.473, which makes about 0.0147 radians per step.
  step.setFromAngleAxis(w.mag() * dt, w);

  OxOrientation reference = start;
  reference.integrateReferenceFrameAngularVelocity(w, dt);
  // A rate in the reference frame multiplies from the left, one in the body's own frame from the
  // right.
  EXPECT_TRUE(reference.approxEq(step * start, 1e-15));
  OxOrientation local = start;
  local.integrateLocalFrameAngularVelocity(w, dt);
  EXPECT_TRUE(local.approxEq(start * step, 1e-15));

  // Constant rate: many small steps equal one large one (no first-order drift).
  OxOrientation many = start;
  for (int i = 0; i < 1000; ++i) {
    many.integrateReferenceFrameAngularVelocity(w, dt);
  }
  OxOrientation once = start;
  // A step of 10 time units turns by about 14.7 radians, more than two full turns, so the step
  // must hold for angles of any such size.
  once.integrateReferenceFrameAngularVelocity(w, 1000 * dt);
  EXPECT_TRUE(many.approxEq(once, 1e-12));

  // The rate agrees with qdot = 1/2 (0, w) q by central differences.
  double const h = 1e-6;
  OxOrientation plus = start, minus = start;
  plus.integrateReferenceFrameAngularVelocity(w, h);
  minus.integrateReferenceFrameAngularVelocity(w, -h);
  double const q0 = start[0], q1 = start[1], q2 = start[2], q3 = start[3];
  double const rate[4] = {0.5 * (-w.x * q1 - w.y * q2 - w.z * q3), 0.5 * (w.x * q0 + w.y * q3 - w.z * q2),
                          0.5 * (-w.x * q3 + w.y * q0 + w.z * q1), 0.5 * (w.x * q2 - w.y * q1 + w.z * q0)};
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_NEAR((plus[i] - minus[i]) / (2 * h), rate[i], 1e-8);
  }

  OxOrientation still = start;
  // A zero rate gives no axis to normalise; the result must equal the start exactly.
  still.integrateLocalFrameAngularVelocity(OxVector::zeroVector(), dt);
  EXPECT_EQ(still, start);
}

TEST(Orientation, EqualityIsExactAndApproxEqAcceptsTheNegation) {
  OxOrientation const q = OxOrientation::testObject();
  EXPECT_TRUE(q == q);
  EXPECT_FALSE(q == negated(q));
  EXPECT_TRUE(q.approxEq(negated(q), 1e-9));
  // The half angle is 5e-11, so the components change enough to break equality but stay inside the
  // 1e-9 tolerance.
  OxOrientation const near = q * OxOrientation::xRotation(1e-10);
  EXPECT_FALSE(near == q);
  EXPECT_TRUE(near.approxEq(q, 1e-9));
  EXPECT_FALSE(q.approxEq(OxOrientation::identity(), 0.1));
}

TEST(Orientation, AngularVelocityFromQuaternionRateInvertsReferenceFrameIntegration) {
  OxOrientation const start = OxOrientation::testObject();
  OxVector const w(0.3, -1.2, 0.7);
  double const h = 1e-6;
  OxOrientation plus = start, minus = start;
  plus.integrateReferenceFrameAngularVelocity(w, h);
  minus.integrateReferenceFrameAngularVelocity(w, -h);
  // Since qdot = 1/2 (0, w) q, the rate is recovered as the vector part of 2 qdot times the
  // inverse of q. The differences are centred on start, so start is the quaternion to invert with.
  double const rate[4] = {(plus.q0() - minus.q0()) / (2 * h), (plus.q1() - minus.q1()) / (2 * h),
                          (plus.q2() - minus.q2()) / (2 * h), (plus.q3() - minus.q3()) / (2 * h)};
  OxVector back;
  start.referenceFrameAngularVelocityFromQuaternionRate(rate, back);
  EXPECT_NEAR(back.x, w.x, 1e-7);
  EXPECT_NEAR(back.y, w.y, 1e-7);
  EXPECT_NEAR(back.z, w.z, 1e-7);
}

} // namespace
