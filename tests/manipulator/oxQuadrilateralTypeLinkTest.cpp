/*
 * Checks the four-bar joint kinematics: transforms, corner frames, velocity and acceleration, for
 * a slider that moves corner A and for one that changes the side between B and C. Expected values
 * come from closing the planar loop A, B, C and the origin by hand, or from comparing motion with
 * the transform. The link keeps its last valid results, which later calls return when the loop has
 * no solution, so several tests make a good call first. Failures are recognised by printed text,
 * which adds up in a PrintCapture until clear().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "tests/manipulator/oxLinkKinematicsChecks.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using Quad = OxQuadrilateralTypeLink;

// With a = 1, d1 = d2 = 0.5 and b = 1, A is (1, 0) and C is (0, 0.5). B must lie 0.5 from A and 1
// from C, which (1, 0.5) satisfies, so side d2 points along +y and the angle is 90 degrees.
TEST(OxQuadrilateralTypeLink, FixedSliderExample) {
  Quad const quad = Quad::testObject();
  EXPECT_EQ(quad.token().localName(), "quadrilateralTypeLink");
  Csx const& x = quad.calculateTransform(0.0);
  EXPECT_TRUE(x.translation().approxEq(OxVector(1, 0, 0), 1e-15));
  EXPECT_TRUE(x.orientation().approxEq(OxOrientation::zRotation(3.14159265358979323846 / 2), 1e-15));
  EXPECT_NEAR(quad.sinTheta(), 1.0, 1e-15);
  Csx const& b = quad.frameBTransform(0.0);
  EXPECT_TRUE(b.translation().approxEq(OxVector(1, 0.5, 0), 1e-15));
  EXPECT_TRUE(b.orientation().approxEq(OxOrientation(), 1e-15));
  // The joint rate divided by the Jacobian gives the angular rate: 1 / 0.5 = 2.
  OxGeneralMotion const& v = quad.calculateVelocity(0.0, 1.0);
  EXPECT_NEAR(quad.jacobian(), 0.5, 1e-15);
  EXPECT_NEAR(v.angular().z, 2.0, 1e-14);
  // The slider runs along the inboard x axis, which the DH frame (turned by
  // 90 degrees) sees as its -y axis.
  EXPECT_TRUE(v.linear().approxEq(OxVector(0, -1, 0), 1e-15));
  Csx const& a = quad.frameATransform(0.0);
  EXPECT_EQ(a, Csx(OxVector(1, 0, 0)));
  EXPECT_EQ(quad.jointParameterScalability(), 1.0);
}

TEST(OxQuadrilateralTypeLink, PivotedSliderExample) {
  Quad const quad = Quad::testObject2();
  EXPECT_TRUE(quad.calculateTransform(0.0).approxEq(Quad::testObject().calculateTransform(0.0), 1e-15));
  // Lengthening side b turns the link the other way, at -2. Corner A does not move with this
  // slider, hence the zero linear velocity.
  OxGeneralMotion const& v = quad.calculateVelocity(0.0, 1.0);
  EXPECT_NEAR(v.angular().z, -2.0, 1e-14);
  EXPECT_EQ(v.linear(), OxVector());
  EXPECT_TRUE(quad.frameCTransform(0.0).translation().approxEq(OxVector(0, 0.5, 0), 1e-15));
  EXPECT_EQ(quad.frameATransform(0.3), Csx(OxVector(1, 0, 0)));
}

TEST(OxQuadrilateralTypeLink, ClosureAndMotionOverTheRange) {
  for (unsigned int type : {0u, 1u}) {
    Quad quad = type == 0 ? Quad::testObject() : Quad::testObject2();
    quad.setPrecursor(Csx(OxVector(0.2, -0.1, 0.3), OxOrientation(0.8, 0.1, 0.3, -0.2)));
    quad.setZDistanceA(0.25);
    quad.setZDistanceB(-0.5);
    for (double q : {-0.3, -0.1, 0.0, 0.15, 0.3}) {
      SCOPED_TRACE("type " + std::to_string(type) + " q " + std::to_string(q));
      // The fixed slider keeps side b at 1 while A moves. The pivoted slider keeps A in place and
      // changes b, for example to 0.7 at q = -0.3.
      double const b = type == 0 ? 1.0 : 1.0 + q;
      // B and C in the inboard frame: |B - C| is the side b.
      Csx const inboard = quad.precursor().inverse();
      OxVector const B = inboard * quad.frameBTransform(q).translation();
      // B carries its own z distance, not one added to A's: a sum would give -0.25. The side
      // lengths below use x and y only, because the loop is planar and the z distances lie outside
      // it.
      EXPECT_NEAR(B.z, -0.5, 1e-15);
      EXPECT_NEAR(std::hypot(B.x, B.y - 0.5), b, 1e-14);
      OxVector const A = inboard * quad.calculateTransform(q).translation();
      EXPECT_NEAR(std::hypot(B.x - A.x, B.y - A.y), 0.5, 1e-14);
      if (type == 1) {
        EXPECT_TRUE(
            (inboard * quad.frameCTransform(q).translation()).approxEq(OxVector(0, 0.5, -0.5), 1e-14));
      }
      oxtest::expectMotionMatchesTransform(quad, q, 1.2, -0.8);
      oxtest::expectMotionMatchesTransform(quad, q, -2.0, 0.5);
    }
  }
}

TEST(OxQuadrilateralTypeLink, SliderTooLongIsReported) {
  Quad quad = Quad::testObject();
  Ox::PrintCapture capture;
  // At q = 5 side a is 6. Closure asks for d1 sin - a cos = c with c = 35.5, but the left side
  // cannot exceed the square root of S = 36.25, about 6.02. The angle used instead has sin theta =
  // 0.5 * 35.5 / 36.25, about 0.49, so the result stays finite.
  Csx const& x = quad.calculateTransform(5.0);
  EXPECT_EQ(capture.text(), "OxQuadrilateralTypeLink::transformBy()-Invalid joint position\n");
  EXPECT_EQ(capture.lastType(), 4);
  // The configuration with D = 0: sin theta = d1 c / S.
  double const c = (36.0 + 0.25 + 0.25 - 1.0) / 1.0;
  EXPECT_NEAR(quad.sinTheta(), 0.5 * c / 36.25, 1e-15);
  EXPECT_TRUE(std::isfinite(x.orientation()[0]) && std::isfinite(x.translation().x));
}

TEST(OxQuadrilateralTypeLink, DeadPointsKeepTheLastValidValues) {
  // d1 = 0 and L = d2 + o: the linkage is stretched straight at q = 0 and
  // its Jacobian vanishes.
  Quad quad;
  quad.setNominalLength(1.5);
  quad.setD2Length(0.5);
  quad.setOppositeLength(1.0);
  // Both results are stored by value at a position where the loop closes. They are the values that
  // the calls at the dead point must return.
  OxGeneralMotion const v = quad.calculateVelocity(-0.1, 1.0);
  OxGeneralMotion const a = quad.calculateAcceleration(-0.1, 1.0, 0.5);
  ASSERT_TRUE(std::isfinite(v.angular().z) && v.angular().z != 0.0);
  {
    Ox::PrintCapture capture;
    OxGeneralMotion const& dv = quad.calculateVelocity(0.0, 1.0);
    EXPECT_EQ(capture.text(), "OxQuadrilateralTypeLink::calculateVelocity() dead point: zero Jacobian\n");
    EXPECT_EQ(dv.angular(), v.angular());
    OxGeneralMotion const& da = quad.calculateAcceleration(0.0, 1.0, 0.5);
    EXPECT_EQ(da.angular(), a.angular());
    EXPECT_TRUE(std::isfinite(da.linear().x));
  }

  // A zero side d2 has no closure: the last valid transform stands.
  Quad flat = Quad::testObject();
  // This good call must come before d2 is set to zero, since its angle is the one the failing call
  // falls back on.
  Csx const before = flat.calculateTransform(0.1);
  flat.setD2Length(0.0);
  Ox::PrintCapture capture;
  Csx const& x = flat.calculateTransform(0.1);
  EXPECT_EQ(
      capture.text(),
      "OxQuadrilateralTypeLink::transformBy() dead point: d2Length and a^2 + d1Length^2 must be nonzero\n");
  EXPECT_TRUE(x.approxEq(before, 1e-15));
  // Drops the dead point text of the transform, so that the search below sees only what the
  // velocity call prints.
  capture.clear();
  OxGeneralMotion const& fv = flat.calculateVelocity(0.1, 1.0);
  EXPECT_TRUE(std::isfinite(fv.angular().z));
  EXPECT_NE(capture.text().find("zero Jacobian"), std::string::npos);

  // Before any valid closure the kept angle is zero.
  Quad degenerate;
  Ox::PrintCapture capture2;
  EXPECT_TRUE(degenerate.calculateTransform(0.0).approxEq(Csx(OxVector(), OxOrientation()), 0.0));
}

TEST(OxQuadrilateralTypeLink, CachesAndEdits) {
  Quad quad = Quad::testObject();
  // Results for q = 0 exist before the edits, and the same q is asked for afterwards. A setter
  // that left old results in use would show here as an unchanged z.
  quad.calculateTransform(0.0);
  quad.frameBTransform(0.0);
  quad.setZDistanceA(0.7);
  EXPECT_NEAR(quad.calculateTransform(0.0).translation().z, 0.7, 1e-15);
  quad.setZDistanceB(-0.2);
  EXPECT_NEAR(quad.frameBTransform(0.0).translation().z, -0.2, 1e-15);

  Quad other = Quad::testObject();
  // Evaluated at 0.2 while quad was last evaluated at 0, so the equality below shows that computed
  // results take no part in it.
  other.calculateTransform(0.2);
  other.setZDistanceA(0.7);
  other.setZDistanceB(-0.2);
  EXPECT_TRUE(other == quad);
  other.setZDistanceC(0.1);
  EXPECT_FALSE(other == quad);
  EXPECT_TRUE(other.approxEq(quad, 0.1));
  EXPECT_FALSE(other.approxEq(quad, 0.05));

  Quad scaled = Quad::testObject();
  scaled.setPrecursor(Csx(OxVector(1, 2, 3)));
  scaled.setZDistanceC(0.4);
  scaled.scaleBy(2.0);
  EXPECT_EQ(scaled.precursor().translation(), OxVector(2, 4, 6));
  EXPECT_EQ(scaled.nominalLength(), 2.0);
  EXPECT_EQ(scaled.d1Length(), 1.0);
  EXPECT_EQ(scaled.d2Length(), 1.0);
  EXPECT_EQ(scaled.oppositeLength(), 2.0);
  EXPECT_EQ(scaled.zDistanceC(), 0.8);
  // Scaling every length keeps the angle.
  EXPECT_NEAR(scaled.calculateTransform(0.0).orientation().approxEq(
                  Quad::testObject().calculateTransform(0.0).orientation(), 1e-15),
              1, 0);

  Csx const t(OxVector(0, 0, 1), OxOrientation::xRotation(0.3));
  Quad moved = Quad::testObject();
  moved.calculateTransform(0.1);
  moved.transformBy(t);
  EXPECT_TRUE(moved.calculateTransform(0.1).approxEq(t * Quad::testObject().calculateTransform(0.1), 1e-15));
  moved.changeInboardFrameBy(t);
  EXPECT_EQ(moved.precursor(), t * t);
  // The second argument is side a at the last position: nominal length 1 plus q = 0.1.
  EXPECT_NEAR(moved.cosThetaFromSinTheta(moved.sinTheta(), 1.1), moved.cosTheta(), 1e-12);
}

TEST(OxQuadrilateralTypeLink, BadJointType) {
  Quad quad = Quad::testObject();
  quad.setPrecursor(Csx(OxVector(0, 0, 2)));
  quad.setJointType(4);
  Ox::PrintCapture capture;
  // Without a usable joint type no joint motion is applied, and the precursor alone is returned.
  EXPECT_EQ(quad.calculateTransform(0.0), Csx(OxVector(0, 0, 2)));
  EXPECT_EQ(capture.text(), "OxQuadrilateralTypeLink::transformBy() bad joint type:\n");
  capture.clear();
  // The velocity needs the transform at the new position 0.1 first, so both messages appear, the
  // transform's before its own.
  quad.calculateVelocity(0.1, 1.0);
  EXPECT_EQ(capture.text(),
            "OxQuadrilateralTypeLink::transformBy() bad joint type:\n"
            "OxQuadrilateralTypeLink::calculateVelocity() bad joint type:\n");
  capture.clear();
  quad.calculateAcceleration(0.1, 1.0, 1.0);
  EXPECT_NE(capture.text().find("OxQuadrilateralTypeLink::calculateAcceleration() bad joint type:\n"),
            std::string::npos);
  capture.clear();
  // Corner A is found without the transform, so its message stands alone. The check for corner B
  // only searches the text, which leaves room for messages from other steps.
  quad.frameATransform(0.1);
  EXPECT_EQ(capture.text(), "OxQuadrilateralTypeLink::frameATransform() bad joint type:\n");
  capture.clear();
  quad.frameBTransform(0.2);
  EXPECT_NE(capture.text().find("OxQuadrilateralTypeLink::frameBTransform() bad joint type:\n"),
            std::string::npos);
}

}  // namespace
