/*
 * Checks a 4 by 4 transformation of doubles whose 16 entries are stored column by column, so row r
 * of column c is entry 4 * c + r. Rotations multiply from the left and translations from the
 * right, and the tests on composition, products and Euler angles all build on that order. Results
 * that should be exact are compared with equality, while those that pass through sines, cosines or
 * square roots get a small tolerance. Degenerate and NaN input is covered too, since callers can
 * meet both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rendCore/math/oxTransformation.h"

namespace {

// The nearest double to a quarter turn, so its cosine is about 6e-17 and not zero. That is why
// tests compare with std::cos(HalfPi) or allow a tolerance.
double const HalfPi = 1.5707963267948966;

void expectNear(OxTransformation a, OxTransformation b, double tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.getEntry()[i], b.getEntry()[i], tolerance) << "entry " << i;
}

// Three turns and a shift without any scaling, so the rotation part stays orthonormal and a rigid
// inverse applies.
OxTransformation someRigidTransformation() {
  OxTransformation t;
  t.rotateX(0.3);
  t.rotateY(-1.1);
  t.rotateZ(2.0);
  t.translate(1.0, -2.0, 0.5);
  return t;
}

}  // namespace

TEST(OxTransformation, DefaultIsIdentity) {
  OxTransformation t;
  OxTransformation other;
  other.getEntry()[3] = 4.0;
  EXPECT_NE(t, other);
  // identity() resets the object itself and returns it, so the 4.0 written into entry 3 must be
  // gone.
  EXPECT_EQ(t, other.identity());
  EXPECT_TRUE(t.selfTest());
  OxVector x(1, 2, 3), y(4, 5, 6), z(7, 8, 9);
  // The vectors become rows, not columns: x = (1, 2, 3) lands in entries 0, 4 and 8, and y starts
  // at entry 1. They are stored as given, without normalizing.
  t.setRotation(x, y, z);
  EXPECT_EQ(t.getEntry()[0], 1.0);
  EXPECT_EQ(t.getEntry()[4], 2.0);
  EXPECT_EQ(t.getEntry()[8], 3.0);
  EXPECT_EQ(t.getEntry()[1], 4.0);
}

TEST(OxTransformation, RotateZTurnsEveryColumnFromTheUnchangedEntries) {
  OxTransformation t;
  t.identity().rotateZ(HalfPi);
  double const* e = t.getEntry();
  EXPECT_EQ(e[0], std::cos(HalfPi));
  // Entry 1 needs the old entry 0: sin * 1 + cos * 0 = 1. Had entry 0 been overwritten with cos
  // first, this would come out near zero.
  EXPECT_EQ(e[1], 1.0);
  EXPECT_EQ(e[4], -1.0);
  EXPECT_EQ(e[5], std::cos(HalfPi));
  EXPECT_EQ(e[10], 1.0);
}

TEST(OxTransformation, RotationsAndTranslationComposeOnOppositeSides) {
  OxTransformation rotatedFirst;
  rotatedFirst.rotateZ(HalfPi);
  rotatedFirst.translate(1.0, 0.0, 0.0);
  OxTransformation translatedFirst;
  translatedFirst.translate(1.0, 0.0, 0.0);
  translatedFirst.rotateZ(HalfPi);
  // Both orders end at (0, 1, 0). A translation after the turn moves along the turned x axis, and
  // a turn after the translation swings the shifted origin round.
  for (OxTransformation* t : {&rotatedFirst, &translatedFirst}) {
    OxVector translation;
    t->getTranslate(translation);
    EXPECT_TRUE(translation.approxEq(OxVector(0.0, 1.0, 0.0), 1e-15));
  }
}

TEST(OxTransformation, ProductsApplyTheRightOperandFirst) {
  OxTransformation rotation;
  rotation.rotateZ(HalfPi);
  OxTransformation shift;
  shift.translate(1.0, 0.0, 0.0);
  OxVector t;
  (rotation * shift).getTranslate(t);
  // The shift takes the origin to (1, 0, 0) and the turn then carries it to (0, 1, 0). In the
  // other order the turn leaves the origin alone, and the shift has the last word.
  EXPECT_TRUE(t.approxEq(OxVector(0.0, 1.0, 0.0), 1e-15));
  (shift * rotation).getTranslate(t);
  EXPECT_TRUE(t.approxEq(OxVector(1.0, 0.0, 0.0), 1e-15));

  // A vector is treated as a direction, so the translation does not touch it and only the rotation
  // part acts.
  EXPECT_EQ(shift * OxVector(1.0, 2.0, 3.0), OxVector(1.0, 2.0, 3.0));
  EXPECT_TRUE((rotation * OxVector(1.0, 0.0, 0.0)).approxEq(OxVector(0.0, 1.0, 0.0), 1e-15));

  OxTransformation rigid = someRigidTransformation();
  OxTransformation rotationOnly = rigid.multiply3x3(rotation);
  rotationOnly.getTranslate(t);
  // The left operand has a translation, yet the 3 by 3 product drops it, while its rotation part
  // equals that of the full product.
  EXPECT_EQ(t, OxVector());
  EXPECT_EQ(rotationOnly.getEntry()[15], 1.0);
  OxTransformation full = rigid * rotation;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      EXPECT_DOUBLE_EQ(rotationOnly.getEntry()[4 * c + r], full.getEntry()[4 * c + r]);
}

TEST(OxTransformation, InverseUndoesARigidTransformation) {
  OxTransformation t = someRigidTransformation();
  OxTransformation inverse;
  t.inverse(inverse);
  expectNear(t * inverse, OxTransformation(), 1e-14);
  expectNear(inverse * t, OxTransformation(), 1e-14);

  OxTransformation shift;
  shift.identity().translate(1.0, 2.0, 3.0);
  // Writes over the result of the earlier inversion, so nothing of the old matrix may remain.
  shift.inverse(inverse);
  OxVector translation;
  inverse.getTranslate(translation);
  EXPECT_EQ(translation, OxVector(-1.0, -2.0, -3.0));
  EXPECT_EQ(inverse.getEntry()[3], 0.0);
  EXPECT_EQ(inverse.getEntry()[7], 0.0);
  EXPECT_EQ(inverse.getEntry()[11], 0.0);
}

TEST(OxTransformation, EulerAngles) {
  // Starting at -1 proves that all three angles are really written, since the expected result is
  // zero.
  float x = -1.0f, y = -1.0f, z = -1.0f;
  OxTransformation().getRotation(x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);

  OxTransformation flipped;
  double const rows[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
  flipped.setRotation(rows);
  flipped.getRotation(x, y, z);
  // A half turn about x comes back as half turns about y and z, which give the same matrix:
  // diag(-1, 1, -1) * diag(-1, -1, 1) = diag(1, -1, -1).
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 180.0f);
  EXPECT_EQ(z, 180.0f);

  // Ry(-y) Rx(-x) Rz(-z) rebuilds the rotation part.
  OxTransformation general;
  // Each turn multiplies from the left, so calling z, x, y in this order gives the product y * x *
  // z. The signs are negative because getRotation returns the opposite angles, in degrees: 0.7
  // radians come back as about 40.107.
  general.rotateZ(-0.4);
  general.rotateX(-0.7);
  general.rotateY(-0.2);
  general.getRotation(x, y, z);
  double const DegreesPerRadian = 180.0 / 3.141592653589793;
  EXPECT_NEAR(x, 0.7 * DegreesPerRadian, 1e-4);
  EXPECT_NEAR(y, 0.2 * DegreesPerRadian, 1e-4);
  EXPECT_NEAR(z, 0.4 * DegreesPerRadian, 1e-4);
}

TEST(OxTransformation, ClampWrapsOnce) {
  struct Case {
    double in;
    // One turn at most is added or subtracted: -30 becomes 330 and 360 becomes 0, but 720 stops at
    // 360 and -400 at -40. Callers get a result from 0 up to 360 only for input from -360 up to,
    // but not including, 720.
    float out;
  } const cases[] = {{-30.0, 330.0f},  {360.0, 0.0f},   {720.0, 360.0f},
                     {-400.0, -40.0f}, {725.0, 365.0f}, {12.5, 12.5f}};
  for (Case const& c : cases) EXPECT_EQ(Clamp(c.in), c.out) << c.in;
}

TEST(OxTransformation, EqualityIsExact) {
  OxTransformation a, b;
  b.getEntry()[15] = 2.0;
  EXPECT_FALSE(a == b);
  // NaN is unequal even to itself, so a matrix that holds one differs from its own copy.
  a.getEntry()[7] = std::numeric_limits<double>::quiet_NaN();
  b = a;
  EXPECT_FALSE(a == b);
  OxTransformation const& itself = a;
  a = itself;
  EXPECT_TRUE(std::isnan(a.getEntry()[7]));
}

TEST(OxTransformation, OrthoNormalizesTheColumns) {
  OxTransformation t;
  // Given by rows, so the columns are (2, 0, 0), (1, 3, 0) and (0, 1, 0.5): neither of unit length
  // nor at right angles.
  double const rows[9] = {2, 1, 0, 0, 3, 1, 0, 0, 0.5};
  t.setRotation(rows);
  t.setTranslate(OxVector(4, 5, 6));
  t.orthoNormal();
  double r[9];
  t.getRotation(r);
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) {
      double dot = 0.0;
      for (int k = 0; k < 3; ++k) dot += r[3 * k + a] * r[3 * k + b];
      EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-14);
    }
  OxVector translation;
  t.getTranslate(translation);
  EXPECT_EQ(translation, OxVector(4, 5, 6));
  EXPECT_EQ(t.getEntry()[0], 1.0);  // the first column keeps its direction

  OxTransformation degenerate;
  // The first two columns are both (1, 0, 0). Nothing is left of the second once its part along
  // the first is removed, and it must become zero and not NaN from a division by zero length.
  double const flat[9] = {1, 1, 0, 0, 0, 0, 0, 0, 1};
  degenerate.setRotation(flat);
  degenerate.orthoNormal();
  EXPECT_EQ(degenerate.getEntry()[4], 0.0);
  EXPECT_EQ(degenerate.getEntry()[5], 0.0);
  EXPECT_EQ(degenerate.getEntry()[6], 0.0);
}
