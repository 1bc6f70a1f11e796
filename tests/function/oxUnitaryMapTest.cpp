// Unitary maps: the S-curve and the container that holds one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "function/oxSCurveUnitaryMap.h"
#include "function/oxUnitaryMapContainer.h"

namespace {

// Checks maps that take the unit interval into itself. The S-curve passes through (0, 0), (c, c)
// and (1, 1), c being its centre, with a chosen slope at each of the three points, and the
// container forwards to a map it holds or acts as the identity when empty. The helper builds a
// curve through the setters, the centre's slope coming last in its arguments. The same shapes
// drive the tests of slopes and of monotonic rise, while unusable parameters have a test of their
// own.
OxSCurveUnitaryMap curve(double center, double initial, double final, double centerSlope) {
  OxSCurveUnitaryMap map;
  map.setCenter(center);
  map.setInitialSlope(initial);
  map.setFinalSlope(final);
  map.setCenterSlope(centerSlope);
  return map;
}

struct Shape {
  char const* name;
  OxSCurveUnitaryMap map;
};

std::vector<Shape> shapes() {
  return {{"shading curve", curve(0.5, 0.0, 0.0, 5.0)},
          {"default", OxSCurveUnitaryMap()},
          {"off-centre", curve(0.2, 1.5, 0.3, 0.1)},
          {"steep ends", curve(0.7, 8.0, 6.0, 0.0)},
          {"test object", OxSCurveUnitaryMap::testObject()}};
}

}  // namespace

TEST(OxSCurveUnitaryMap, PassesThroughEndsAndCentreWithTheGivenSlopes) {
  // Slopes are read this far inside the ends and on either side of the centre, so the values
  // approached from both sides must agree with the setting.
  double const h = 1e-9;
  for (Shape const& s : shapes()) {
    SCOPED_TRACE(s.name);
    OxSCurveUnitaryMap const& m = s.map;
    EXPECT_NEAR(m.evaluate(0.0), 0.0, 1e-15);
    EXPECT_NEAR(m.evaluate(1.0), 1.0, 1e-15);
    EXPECT_NEAR(m.evaluate(m.center()), m.center(), 1e-15);
    EXPECT_NEAR(m.derivative(h), m.initialSlope(), 1e-4);
    EXPECT_NEAR(m.derivative(1.0 - h), m.finalSlope(), 1e-4);
    EXPECT_NEAR(m.derivative(m.center() - h), m.centerSlope(), 1e-4);
    EXPECT_NEAR(m.derivative(m.center() + h), m.centerSlope(), 1e-4);
  }
}

TEST(OxSCurveUnitaryMap, RisesWithinTheUnitIntervalAndMatchesFiniteDifferences) {
  double const h = 1e-6;
  for (Shape const& s : shapes()) {
    SCOPED_TRACE(s.name);
    double previous = 0.0;
    // Runs from 0.005 to 0.995, so that x - h and x + h stay inside the unit interval.
    for (int i = 1; i < 200; ++i) {
      double const x = i / 200.0;
      double const y = s.map.evaluate(x);
      EXPECT_GE(y, previous) << x;
      EXPECT_LE(y, 1.0) << x;
      previous = y;
      // Near the centre the difference would take one point from each side, where the curve may
      // bend differently; x = 0.5, for one, is hit exactly.
      if (std::abs(x - s.map.center()) < 2 * h) continue;
      double const fd = (s.map.evaluate(x + h) - s.map.evaluate(x - h)) / (2 * h);
      // The tolerance grows with the slope, as the error of the difference does on steep curves.
      EXPECT_NEAR(s.map.derivative(x), fd, 1e-6 * (1.0 + std::abs(fd))) << x;
    }
  }
}

TEST(OxSCurveUnitaryMap, ShadingCurveIsSteepInTheMiddleAndFlatAtTheEnds) {
  OxSCurveUnitaryMap const m = curve(0.5, 0.0, 0.0, 5.0);
  EXPECT_LT(m.evaluate(0.1), 0.05);
  EXPECT_GT(m.evaluate(0.9), 0.95);
  // With the centre at 0.5 and equal end slopes, the values at x and 1 - x add up to 1.
  EXPECT_NEAR(m.evaluate(0.25) + m.evaluate(0.75), 1.0, 1e-15) << "symmetric about the centre";
}

TEST(OxSCurveUnitaryMap, UnusableParametersAndInputsStayInRange) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  // Covers NaN, negative slopes, centres outside the interval, centres on 0 and on 1, where one
  // side has no width, and slopes that are infinite or large enough for products to overflow.
  OxSCurveUnitaryMap const maps[] = {
      curve(nan, nan, nan, nan), curve(-3.0, -1.0, -2.0, -5.0), curve(4.0, 1.0, 1.0, 1.0),
      curve(0.0, 0.0, 0.0, 0.0), curve(1.0, 0.0, 0.0, 0.0),     curve(0.5, inf, inf, inf),
      curve(0.3, inf, 0.0, 2.0), curve(0.3, 1e300, 1.0, 1e300), curve(0.5, 1e200, 1e200, 0.0)};
  for (OxSCurveUnitaryMap const& m : maps) {
    for (double x : {-1.0, 0.0, 0.3, 0.5, 1.0, 2.0, nan}) {
      double const y = m.evaluate(x);
      // Written as two comparisons that must hold, so a NaN result fails as well.
      EXPECT_TRUE(y >= 0.0 && y <= 1.0) << x << " -> " << y;
      EXPECT_TRUE(std::isfinite(m.derivative(x))) << x;
    }
  }
}

TEST(OxUnitaryMapContainer, EmptyIsTheIdentityAndAFullOneForwards) {
  OxUnitaryMapContainer empty;
  EXPECT_DOUBLE_EQ(empty.evaluate(0.3), 0.3);
  // The identity is clamped too: inputs below 0 give 0 and inputs above 1 give 1.
  EXPECT_EQ(empty.evaluate(-1.0), 0.0);
  EXPECT_EQ(empty.evaluate(3.0), 1.0);
  EXPECT_EQ(empty.derivative(0.5), 1.0);
  // Clamped outside the unit interval, so flat there.
  EXPECT_EQ(empty.derivative(-1.0), 0.0);
  EXPECT_EQ(empty.derivative(3.0), 0.0);
  OxUnitaryMapContainer const full = OxUnitaryMapContainer::testObject();
  OxSCurveUnitaryMap const map = OxSCurveUnitaryMap::testObject();
  EXPECT_EQ(full.evaluate(0.4), map.evaluate(0.4));
  EXPECT_EQ(full.derivative(0.4), map.derivative(0.4));
}
