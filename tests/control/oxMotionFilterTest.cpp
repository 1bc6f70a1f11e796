/*
 * Checks the filters that turn the error between a current and a desired pose or point into a
 * velocity. The law under test has a fixed order: error times gain, with the gain capped by the
 * time step, then a cut to a maximum length, then the feed-forward on top. The cases cover each
 * step, the choice of the shorter rotation, turning about an offset point, and the acceleration
 * and point filters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "control/endEffectors/oxGeneralMotionAccFilter.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

typedef OxCoordinateSystemTransformation T;

// Unit quaternion for a turn about an axis of any length but zero. An angle above pi gives a
// negative scalar part, which the shorter-rotation test makes use of.
OxOrientation about(OxVector const& axis, double angle) {
  OxVector const u = axis.unitVector();
  double const s = std::sin(angle / 2);
  return OxOrientation(std::cos(angle / 2), s * u.x, s * u.y, s * u.z);
}

TEST(OxGeneralMotionFilter, GainIsCappedAtTheInverseTimeStep) {
  // The cap is 1 / dt: 1000 at a step of 0.001, so 200 passes, and 100 at a step of 0.01. A larger
  // gain would carry the motion past its target within one step.
  EXPECT_EQ(OxGeneralMotionFilter::effectiveGain(200.0, 0.001), 200.0);
  EXPECT_DOUBLE_EQ(OxGeneralMotionFilter::effectiveGain(200.0, 0.01), 100.0);
  EXPECT_EQ(OxGeneralMotionFilter::effectiveGain(200.0, std::nan("")), 200.0);
  OxGeneralMotionFilter const f;
  // Starts out nonzero, so the zero checked below must have been written by the filter.
  OxGeneralMotion out(OxVector(1, 1, 1), OxVector(1, 1, 1));
  T const current(OxVector(1, 2, 3), about(OxVector(1, 1, 0), 0.3));
  f.calculateGeneralMotion(current, current, OxGeneralMotion(), 0.001, out);
  EXPECT_TRUE(out.approxEq(OxGeneralMotion(), 1e-15));
  f.calculateGeneralMotion(T(OxVector(0, 0, 0)), T(OxVector(0.001, 0, 0)), OxGeneralMotion(), 0.001, out);
  EXPECT_TRUE(out.linear().approxEq(OxVector(0.2, 0, 0), 1e-12));
  EXPECT_TRUE(out.angular().approxEq(OxVector(0, 0, 0), 1e-15));
}

TEST(OxGeneralMotionFilter, ALargeErrorIsCutBeforeTheFeedForwardIsAdded) {
  OxGeneralMotionFilter const f;
  OxGeneralMotion const feedForward(OxVector(3, 0, 0), OxVector(0, 0, 5));
  OxGeneralMotion out;
  T const current(OxVector(0, 0, 0), about(OxVector(0, 1, 0), 0.2));
  f.calculateGeneralMotion(current, T(OxVector(0.5, -1, 2), about(OxVector(1, 2, 3), 1.0)), feedForward, 0.01,
                           out);
  // The feed-forward is taken off again because it is added after the cut. What remains has
  // weighted length 1, where the angular part counts with 0.4, squared to 0.16.
  OxVector const v = out.linear() - feedForward.linear(), w = out.angular() - feedForward.angular();
  EXPECT_NEAR(v.magSquared() + 0.16 * w.magSquared(), 1.0, 1e-12);
}

TEST(OxGeneralMotionFilter, TheRotationErrorIsTheShorterRotation) {
  // A half turn has no preferred direction: zero error.
  EXPECT_EQ(OxGeneralMotionFilter::rotationError(0.0, OxVector(0, 0, 1)), OxVector(0, 0, 0));
  for (double angle : {0.1, 1.0, 2.5, 4.0, 6.0}) {
    SCOPED_TRACE(angle);
    OxOrientation const q = about(OxVector(1, -2, 2), angle);
    OxVector const u(q.q1(), q.q2(), q.q3());
    OxVector const e = OxGeneralMotionFilter::rotationError(q.q0(), u);
    // q and -q are one rotation, on both sides of the small-angle switch.
    EXPECT_TRUE(e.approxEq(OxGeneralMotionFilter::rotationError(-q.q0(), u * -1.0), 1e-15));
    // Past pi the short way round is the other direction: 4.0 becomes about -2.28 and 6.0 about
    // -0.28.
    double const shorter = angle > M_PI ? angle - 2 * M_PI : angle;
    // Of these angles 0.1 alone has a scalar part above 0.99 (cos 0.05 = 0.9988). The error is
    // approximate there, hence the wider tolerance.
    if (std::fabs(q.q0()) <= 0.99)
      EXPECT_TRUE(e.approxEq(OxVector(1, -2, 2).unitVector() * shorter, 1e-12));
    else
      EXPECT_TRUE(e.approxEq(OxVector(1, -2, 2).unitVector() * shorter, 1e-4));
  }
}

TEST(OxGeneralMotionFilter, TurningAboutTheOffsetPointKeepsThatPointInPlace) {
  OxGeneralMotionFilter f;
  OxVector const p(0.3, -0.2, 0.5);
  f.setOffset(p);
  OxOrientation const R = about(OxVector(0, 0, 1), 0.2);
  T const current(OxVector(1, 0, 0), about(OxVector(1, 0, 0), 0.4));
  // Desired = current * (turn about p): R p + t = p for the relative motion.
  T const relative(p - R * p, R);
  T const desired = current * relative;
  OxGeneralMotion const feedForward(OxVector(0.1, 0.2, 0.3), OxVector(0, 0, 0));
  OxGeneralMotion out;
  f.calculateGeneralMotion(current, desired, feedForward, 0.001, out);
  // Angular velocity turned into the current frame, the one in which the offset p is given.
  OxVector const w = current.orientation().inverse() * out.angular();
  // A point p of a moving body has velocity v + w x p, so v must be -(w x p) for it to stay in
  // place. This holds after the cut too, provided both parts are scaled alike.
  OxVector const expected = current.orientation() * (w.cross(p) * -1.0) + feedForward.linear();
  EXPECT_TRUE(out.linear().approxEq(expected, 1e-12));
  EXPECT_GT(w.mag(), 1.0);
}

TEST(OxGeneralMotionFilter, TheAccelerationTwinFollowsTheSameLawsButIsAnotherClass) {
  OxGeneralMotionFilter v = OxGeneralMotionFilter::testObject();
  OxGeneralMotionAccFilter a = OxGeneralMotionAccFilter::testObject();
  EXPECT_EQ(a.angularWeight(), 0.5);
  // Gives both filters the same settings, so the motions can match exactly and the inequality
  // below comes from the class alone.
  a.setAngularWeight(0.4);
  EXPECT_FALSE(v.equality(&a));
  EXPECT_FALSE(a.equality(&v));
  T const c(OxVector(1, 2, 3), about(OxVector(0, 1, 1), 0.7)),
      d(OxVector(0, 2, 1), about(OxVector(1, 0, 1), -0.4));
  OxGeneralMotion m1, m2;
  v.calculateGeneralMotion(c, d, OxGeneralMotion(OxVector(1, 0, 0), OxVector(0, 1, 0)), 0.05, m1);
  a.calculateGeneralAccMotion(c, d, OxGeneralMotion(OxVector(1, 0, 0), OxVector(0, 1, 0)), 0.05, m2);
  EXPECT_EQ(m1, m2);
  EXPECT_EQ(OxGeneralMotionFilter::nullObject().threshold(), 1e300);
  EXPECT_EQ(OxGeneralMotionAccFilter::nullObject().linearGain(), 1.0);
}

TEST(OxPointMotionFilter, GainStepAndCutFollowTheLaw) {
  struct Case {
    char const* name;
    double gain, step, error;
    OxVector feedForward;
    OxVector expected;
  };
  // Error times gain, step by step: 0.001 * 200 = 0.2; the same with the gain capped at 100 gives
  // 0.1; 0.001 * 1 = 0.001. In the last case 0.01 * 200 = 2 is cut to 1 before 0.5 is added, and
  // the feed-forward of 3 is not cut.
  Case const cases[] = {
      {"gain dt 1", 200.0, 0.005, 0.001, OxVector(0, 0, 0), OxVector(0.2, 0, 0)},
      {"one over dt", 200.0, 0.01, 0.001, OxVector(0, 0, 0), OxVector(0.1, 0, 0)},
      {"small gain", 1.0, 0.005, 0.001, OxVector(0, 0, 0), OxVector(0.001, 0, 0)},
      {"cut, then feed-forward", 200.0, 0.005, 0.01, OxVector(0.5, 3, 0), OxVector(1.5, 3, 0)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPointMotionFilter f;
    f.setLinearGain(c.gain);
    OxVector out;
    EXPECT_TRUE(
        f.calculate3DVelocity(OxVector(1, 1, 1), OxVector(1 + c.error, 1, 1), c.feedForward, c.step, out));
    EXPECT_TRUE(out.approxEq(c.expected, 1e-12));
  }
  OxPointMotionFilter f;
  OxPlanarVector a, d, ff, out;
  d.setX(0.0);
  d.setY(0.01);
  ff.setX(2.0);
  EXPECT_TRUE(f.calculate2DVelocity(a, d, ff, 0.005, out));
  // The feed-forward of 2 passes whole in x, while the error part in y is cut to 1.
  EXPECT_NEAR(out.x(), 2.0, 1e-15);
  EXPECT_NEAR(out.y(), 1.0, 1e-12);
  EXPECT_EQ(OxPointMotionFilter::nullObject().threshold(), 1.0e300);
}

}  // namespace
