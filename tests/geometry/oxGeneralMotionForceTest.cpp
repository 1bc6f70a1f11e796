/*
 * Checks the paired linear and angular vectors of motions and forces: indexing, array copies,
 * arithmetic, the binary form of a motion, and changes of reference point or frame. Both types
 * number their scalars alike, 0 to 2 for the linear half and 3 to 5 for the angular half. A frame
 * change rotates both halves and then shifts the reference point, which alters the linear half of
 * a motion but the angular half of a force. Tests that set a mode do so on a copy of the one
 * shared frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"

namespace {

// Built on the first call and then shared by const reference. The check of the reversed order
// below needs a translation that the orientation really turns; with a shift along the turning axis
// both orders would agree.
OxCoordinateSystemTransformation const& generalFrame() {
  static OxCoordinateSystemTransformation const t(OxVector(0.5, -1.0, 2.0), OxOrientation::testObject());
  return t;
}

TEST(OxGeneralMotion, ScalarIndexingAndArrays) {
  OxGeneralMotion m = OxGeneralMotion::testObject();
  double const expected[6] = {1, 2, 3, -3, -2, -1};
  for (unsigned int i = 0; i < 6; ++i) EXPECT_EQ(m[i], expected[i]) << i;
  // Index 6 is one past the end: reading it gives 0 and writing it changes nothing.
  EXPECT_EQ(m[6], 0.0);
  OxGeneralMotion const before = m;
  m.setScalarValue(6, 1.0);
  EXPECT_EQ(m, before);
  m.setScalarValue(4, 7.0);
  EXPECT_EQ(m.angular(), OxVector(-3, 7, -1));

  // The array starts as 2 x 5, so copyToArray has to reshape it to a 6 x 1 column.
  OxReArray a(2, 5);
  m.copyToArray(a);
  ASSERT_EQ(a.rows(), 6u);
  ASSERT_EQ(a.columns(), 1u);
  EXPECT_EQ(a[4][0], 7.0);

  struct Case {
    char const* name;
    unsigned int rows, columns;
    OxGeneralMotion expected;
  };
  // Source array: entry (i, j) = 10 i + j.
  Case const cases[] = {
      {"4 x 1 sets linear and angular x", 4, 1, OxGeneralMotion(OxVector(0, 10, 20), OxVector(30, -2, -1))},
      {"6 x 0 changes nothing", 6, 0, OxGeneralMotion::testObject()},
      {"9 x 2 uses column 0 of six rows", 9, 2, OxGeneralMotion(OxVector(0, 10, 20), OxVector(30, 40, 50))},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxReArray source(c.rows, c.columns);
    for (unsigned int i = 0; i < c.rows; ++i)
      for (unsigned int j = 0; j < c.columns; ++j) source[i][j] = 10.0 * i + j;
    // A fresh target in each round makes the kept components visible: four rows supply 0, 10, 20
    // and 30, so angular y and z stay at -2 and -1.
    OxGeneralMotion target = OxGeneralMotion::testObject();
    target.copyFromArray(source);
    EXPECT_EQ(target, c.expected);
  }
}

TEST(OxGeneralMotion, Arithmetic) {
  OxGeneralMotion const a = OxGeneralMotion::testObject();
  OxGeneralMotion const b(OxVector(0.5, 0, -1), OxVector(2, 2, 2));
  // Exact comparison is possible because these operands and results are small integers and halves,
  // which a double holds without rounding.
  EXPECT_EQ(a + b, OxGeneralMotion(OxVector(1.5, 2, 2), OxVector(-1, 0, 1)));
  EXPECT_EQ(a - b, OxGeneralMotion(OxVector(0.5, 2, 4), OxVector(-5, -4, -3)));
  EXPECT_EQ(-a, a * -1.0);
  EXPECT_EQ(2.0 * a, a + a);
  OxGeneralMotion c = a;
  c += b;
  c -= b;
  c *= 3.0;
  EXPECT_EQ(c, a * 3.0);
  // One offset lies in the linear half and the other in the angular half, so approxEq has to look
  // at both: 1e-9 is within the tolerance of 1e-8, 1e-6 is not.
  EXPECT_TRUE(a.approxEq(a + OxGeneralMotion(OxVector(1e-9, 0, 0), OxVector()), 1e-8));
  EXPECT_FALSE(a.approxEq(a + OxGeneralMotion(OxVector(), OxVector(0, 0, 1e-6)), 1e-8));
  EXPECT_EQ(&OxGeneralMotion::nullObject(), &OxGeneralMotion::nullObject());
  EXPECT_EQ(OxGeneralMotion::nullObject(), OxGeneralMotion());
}

TEST(OxGeneralMotion, ChangeOfReferencePointAndFrame) {
  OxGeneralMotion spin(OxVector(), OxVector(0, 0, 1));
  // Shifting the reference point by r gives v - w x r. Here w is z and r is x, z x x is y, and so
  // the linear part becomes -y.
  spin.transformBy(OxVector(1, 0, 0));
  EXPECT_EQ(spin.linear(), OxVector(0, -1, 0));
  EXPECT_EQ(spin.angular(), OxVector(0, 0, 1));

  // The rigid motion seen from the outer frame: the velocity of the outer
  // origin is the body's velocity field evaluated there.
  OxCoordinateSystemTransformation const& t = generalFrame();
  OxGeneralMotion const m = OxGeneralMotion::testObject();
  OxGeneralMotion const outer = t * m;
  OxOrientation const& q = t.orientation();
  EXPECT_TRUE(outer.angular().approxEq(q * m.angular(), 1e-14));
  EXPECT_TRUE(outer.linear().approxEq(q * m.linear() - (q * m.angular()).cross(t.translation()), 1e-14));

  // Rotation first, then the shift; the other order gives something else.
  OxGeneralMotion stepwise = m;
  stepwise.transformBy(q).transformBy(t.translation());
  EXPECT_EQ(stepwise, outer);
  OxGeneralMotion reversed = m;
  // Shifting first rotates the translation as well: the result is q v - (q w) x (q t) instead of q
  // v - (q w) x t.
  reversed.transformBy(t.translation()).transformBy(q);
  EXPECT_FALSE(reversed.approxEq(outer, 1e-6));
  EXPECT_EQ(q * m, OxGeneralMotion(m).transformBy(q));
}

TEST(OxGeneralMotion, TransformationModesAreTrusted) {
  OxGeneralMotion const m = OxGeneralMotion::testObject();
  OxCoordinateSystemTransformation t = generalFrame();
  // The mode alone selects which parts of the transformation the product applies.
  t.setMode(OxCoordinateSystemTransformation::RotationOnly);
  EXPECT_EQ(t * m, OxGeneralMotion(m).transformBy(t.orientation()));
  t.setMode(OxCoordinateSystemTransformation::TranslationOnly);
  EXPECT_EQ(t * m, OxGeneralMotion(m).transformBy(t.translation()));
  for (unsigned int mode : {3u, 4u, 17u}) {
    t.setMode(mode);
    EXPECT_EQ(t * m, m) << mode;
  }
}

TEST(OxGeneralMotion, BinaryFormRoundTripsAndRefusesShortInput) {
  OxGeneralMotion const m(OxVector(0.1, -2e-300, 3.5), OxVector(1e300, -0.0, 1.0 / 3));
  std::stringstream buffer;
  ASSERT_TRUE(m.writeBin(buffer));
  EXPECT_EQ(buffer.str().size(), 48u);
  OxGeneralMotion back;
  ASSERT_TRUE(back.readBin(buffer));
  EXPECT_EQ(back, m);

  // str() returns the whole content even after it has been read. Its first 40 bytes hold five of
  // the six 8-byte doubles, so the read must fail, and it must not leave the five it could get in
  // the target.
  std::stringstream shortBuffer(buffer.str().substr(0, 40));
  OxGeneralMotion untouched = OxGeneralMotion::testObject();
  EXPECT_FALSE(untouched.readBin(shortBuffer));
  EXPECT_EQ(untouched, OxGeneralMotion::testObject());

  std::ostringstream failed;
  failed.setstate(std::ios::badbit);
  EXPECT_FALSE(m.writeBin(failed));
}

TEST(OxGeneralForce, ScalarIndexingAndArrays) {
  OxGeneralForce f = OxGeneralForce::testObject();
  EXPECT_EQ(f[0], 101.0);
  EXPECT_EQ(f[4], 100000.0);
  EXPECT_EQ(f[6], 0.0);
  OxGeneralForce const before = f;
  f.setScalarValue(9, 1.0);
  EXPECT_EQ(f, before);

  // Two rows reach linear x and y only; linear z keeps its 103.
  OxReArray two(2, 1);
  two[0][0] = -1.0;
  two[1][0] = -2.0;
  f.copyFromArray(two);
  EXPECT_EQ(f.linear(), OxVector(-1, -2, 103));
  EXPECT_EQ(f.angular(), before.angular());

  OxReArray a;
  f.copyToArray(a);
  ASSERT_EQ(a.rows(), 6u);
  EXPECT_EQ(a[5][0], 1e-10);

  f.setToZero();
  EXPECT_EQ(f, OxGeneralForce::nullObject());
  EXPECT_EQ(&OxGeneralForce::nullObject(), &OxGeneralForce::nullObject());
}

TEST(OxGeneralForce, Arithmetic) {
  OxGeneralForce const a(OxVector(1, 2, 3), OxVector(-1, 0, 1));
  OxGeneralForce const b(OxVector(0.5, 0.5, 0.5), OxVector(2, 2, 2));
  EXPECT_EQ(a + b, OxGeneralForce(OxVector(1.5, 2.5, 3.5), OxVector(1, 2, 3)));
  EXPECT_EQ(a - b, OxGeneralForce(OxVector(0.5, 1.5, 2.5), OxVector(-3, -2, -1)));
  EXPECT_EQ(-a, a * -1.0);
  OxGeneralForce c = a;
  c += b;
  c -= b;
  c *= 2.0;
  EXPECT_EQ(c, a + a);
  EXPECT_TRUE(a.approxEq(c * 0.5, 0.0));
}

TEST(OxGeneralForce, ChangeOfReferencePointAndFrame) {
  OxGeneralForce push(OxVector(0, 0, 1), OxVector());
  // The moment gains r x f: x x z is -y. The force itself does not depend on the reference point.
  push.transformBy(OxVector(1, 0, 0));
  EXPECT_EQ(push.angular(), OxVector(0, -1, 0));
  EXPECT_EQ(push.linear(), OxVector(0, 0, 1));

  // Power is frame independent: a wrench and a twist carried into the outer
  // frame by the same transformation keep their pairing f.v + n.w.
  OxCoordinateSystemTransformation const& t = generalFrame();
  OxGeneralForce const f(OxVector(1.5, -0.5, 2.0), OxVector(0.25, 1.0, -3.0));
  OxGeneralMotion const m = OxGeneralMotion::testObject();
  OxGeneralForce const fo = t * f;
  OxGeneralMotion const mo = t * m;
  // With these numbers f.v is 1.5 - 1 + 6 = 6.5 and n.w is -0.75 - 2 + 3 = 0.25, so both sides are
  // 6.75 up to the rounding of the rotation.
  EXPECT_NEAR(fo.linear().dot(mo.linear()) + fo.angular().dot(mo.angular()),
              f.linear().dot(m.linear()) + f.angular().dot(m.angular()), 1e-12);
  OxOrientation const& q = t.orientation();
  EXPECT_TRUE(fo.angular().approxEq(q * f.angular() + t.translation().cross(q * f.linear()), 1e-13));
  EXPECT_EQ(q * f, OxGeneralForce(f).transformBy(q));
}

TEST(OxGeneralForce, ProductMatchesTransformByInEveryMode) {
  OxGeneralForce const f = OxGeneralForce::testObject();
  OxCoordinateSystemTransformation t = generalFrame();
  for (unsigned int mode : {0u, 1u, 2u, 3u, 9u}) {
    SCOPED_TRACE(mode);
    t.setMode(mode);
    OxGeneralForce copy = f;
    // The product and the in-place form must agree exactly in each mode, so a change to the mode
    // handling of one has to be made in the other.
    copy.transformBy(t);
    EXPECT_EQ(t * f, copy);
  }
  t.setMode(OxCoordinateSystemTransformation::TranslationOnly);
  OxGeneralForce const shifted = t * f;
  EXPECT_EQ(shifted.linear(), f.linear());
  EXPECT_EQ(shifted, OxGeneralForce(f).transformBy(t.translation()));
  t.setMode(OxCoordinateSystemTransformation::Identity);
  EXPECT_EQ(t * f, f);
}

}  // namespace
