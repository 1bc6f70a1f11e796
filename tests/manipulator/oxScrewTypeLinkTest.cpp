/*
 * Checks a screw joint against closed forms: travel q along z comes with a turn of 2*pi*pitch*q
 * about z, and a fixed precursor frame is multiplied on the left. The tests cover the default
 * object, velocity and acceleration, the cached transform, scaling and comparison within a
 * tolerance. A subclass that counts transform evaluations shows when the cache answers and when an
 * edit forces a new evaluation.
 */
#include <gtest/gtest.h>

#include <string>

#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "tests/manipulator/oxLinkKinematicsChecks.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
double const thePi = 3.14159265358979323846;

// The override would hide the one-argument transformBy that the cache test calls, so the
// using-declaration brings the base overloads back.
class CountingScrew : public OxScrewTypeLink {
public:
  using OxScrewTypeLink::transformBy;
  void transformBy(Csx& xf, double q) const override {
    ++count;
    OxScrewTypeLink::transformBy(xf, q);
  }
  // Mutable because the const override has to increment it.
  mutable int count = 0;
};

TEST(OxScrewTypeLink, DefaultObjectTurnsHalfAtHalfTravel) {
  OxScrewTypeLink const screw;
  EXPECT_EQ(screw.pitch(), 1.0);
  EXPECT_EQ(screw.precursor(), Csx());
  EXPECT_EQ(screw.token().localName(), "screwTypeLink");
  EXPECT_TRUE(OxScrewTypeLink::nullObject() == screw);
  EXPECT_TRUE(OxScrewTypeLink::testObject() == screw);
  // At pitch 1 the turn is 2*pi * 1 * 0.5 = pi, while the travel appears unchanged as z = 0.5.
  Csx const& x = screw.calculateTransform(0.5);
  EXPECT_TRUE(x.translation().approxEq(OxVector(0, 0, 0.5), 1e-15));
  EXPECT_TRUE(x.orientation().approxEq(OxOrientation::zRotation(thePi), 1e-15));
  EXPECT_EQ(screw.jointParameterScalability(), 1.0);
}

TEST(OxScrewTypeLink, MotionInClosedForm) {
  struct Case {
    double pitch;
    Csx precursor;
  };
  // Pitch 0 is a pure slide and a negative pitch reverses the turn. The tilted precursor of the
  // last case must not show in the velocity, which is expected along z in all three.
  Case const cases[] = {
      {0.0, Csx()},
      {1.0, Csx()},
      {-0.3, Csx(OxVector(1, -2, 0.5), OxOrientation(0.4, -0.2, 0.9, 0.1))},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.pitch);
    OxScrewTypeLink screw;
    screw.setPitch(c.pitch);
    screw.setPrecursor(c.precursor);
    OxGeneralMotion const& v = screw.calculateVelocity(0.8, 1.5);
    EXPECT_EQ(v.linear(), OxVector(0, 0, 1.5));
    EXPECT_EQ(v.angular(), OxVector(0, 0, OxScrewTypeLink::TwoPi * c.pitch * 1.5));
    // At constant rate the screw has no acceleration.
    OxGeneralMotion const& a = screw.calculateAcceleration(0.8, 1.0, 0.0);
    EXPECT_EQ(a, OxGeneralMotion());
    for (double q : {-1.0, 0.0, 0.37, 2.5}) oxtest::expectMotionMatchesTransform(screw, q, 1.3, -0.7);
  }
}

TEST(OxScrewTypeLink, TransformCacheAndEdits) {
  CountingScrew screw;
  screw.calculateTransform(0.25);
  screw.calculateTransform(0.25);
  EXPECT_EQ(screw.count, 1);
  // A new pitch must drop the cached transform even though q stays 0.25. The turn goes from pi/2
  // to 2*pi * 2 * 0.25 = pi, so a stale result would fail the orientation check below.
  screw.setPitch(2.0);
  screw.calculateTransform(0.25);
  EXPECT_EQ(screw.count, 2);
  EXPECT_TRUE(screw.calculateTransform(0.25).orientation().approxEq(OxOrientation::zRotation(thePi), 1e-15));

  Csx const t(OxVector(0, 1, 0), OxOrientation::xRotation(0.5));
  screw.transformBy(t);
  // Moving the precursor evaluates nothing by itself; the next query does, which takes the count
  // to 3.
  EXPECT_EQ(screw.count, 2);
  EXPECT_TRUE(screw.calculateTransform(0.25).approxEq(
      t * Csx(OxVector(0, 0, 0.25), OxOrientation::zRotation(thePi)), 1e-15));
  EXPECT_EQ(screw.count, 3);
  screw.changeInboardFrameBy(t);
  EXPECT_EQ(screw.precursor(), t * t);

  // Objects that differ only in their caches are equal.
  OxScrewTypeLink a, b;
  a.calculateTransform(1.0);
  b.calculateTransform(-3.0);
  EXPECT_TRUE(a == b);
}

TEST(OxScrewTypeLink, ScalingKeepsTheTurnPerScaledTravel) {
  OxScrewTypeLink screw;
  Csx const p(OxVector(1, 2, 3), OxOrientation(0.4, -0.2, 0.9, 0.1));
  screw.setPrecursor(p);
  screw.setPitch(0.75);
  // Held by value so that later calls on the same screw cannot change it.
  Csx const before = screw.calculateTransform(0.4);
  screw.scaleBy(2.0);
  EXPECT_EQ(screw.precursor().translation(), OxVector(2, 4, 6));
  EXPECT_EQ(screw.precursor().orientation(), p.orientation());
  EXPECT_EQ(screw.pitch(), 0.375);
  // Travel doubles and pitch halves, so the number of turns stays the same: 0.4 * 0.75 = 0.8 *
  // 0.375 = 0.3.
  EXPECT_TRUE(screw.calculateTransform(0.8).orientation().approxEq(before.orientation(), 1e-15));
  // A zero factor divides by the guarded value instead of by zero.
  screw.scaleBy(0.0);
  EXPECT_EQ(screw.pitch(), 0.375 / 1e-30);
}

TEST(OxScrewTypeLink, ApproximateComparisonLooksAtFramesAndPitch) {
  OxScrewTypeLink a, b;
  EXPECT_TRUE(a.approxEq(b, 0.0));
  b.setPrimaryFrame(Csx(OxVector(0, 0, 1e-3)));
  EXPECT_TRUE(a.approxEq(b, 2e-3));
  EXPECT_FALSE(a.approxEq(b, 1e-4));
  // Screws of different pitch move differently from the same frame.
  OxScrewTypeLink steep;
  // Pitches 1 and 3 give the same pose at q = 0.5, with turns of pi and 3*pi, so comparing poses
  // there could not tell these screws apart. Both argument orders are checked because the result
  // must be symmetric.
  steep.setPitch(a.pitch() + 2.0);
  EXPECT_FALSE(a.approxEq(steep, 1e-3));
  EXPECT_FALSE(steep.approxEq(a, 1e-3));
  steep.setPitch(a.pitch() + 1e-4);
  EXPECT_TRUE(a.approxEq(steep, 1e-3));
}

}  // namespace
