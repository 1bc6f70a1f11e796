/*
 * Checks a joint servo's control output, settling time bound and equality against hand-computed
 * numbers. Servos start from the default constructor or the class's test object, are altered
 * through by-value helpers, and most control checks run as rows of one table. The rows pin both
 * the gains and the order in which switching off and limiting take effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "simulation/control/oxIndividualJointController.h"

namespace {

typedef OxIndividualJointController Servo;

Servo sample() { return Servo::testObject(); }

// Works on its own copy of the servo, so calls can be nested to change several settings while the
// caller's servo stays as it was.
Servo with(Servo servo, void (Servo::*set)(double), double value) {
  (servo.*set)(value);
  return servo;
}

Servo off(double minimum) {
  Servo servo = sample();
  servo.setIsOn(false);
  servo.setMinimumOutput(minimum);
  return servo;
}

TEST(OxIndividualJointController, ControlLawAndLimits) {
  Servo explicitGains = sample();
  explicitGains.setUseExplicitGainsIgnoreDampingRatioAndFrequency(true);
  explicitGains.setExplicitPositionGain(3.0);
  explicitGains.setExplicitVelocityGain(0.5);
  Servo explicitOtherFrequency =
      with(with(explicitGains, &Servo::setDampingRatio, 7.0), &Servo::setUndampedFrequency, 9.0);
  // With crossed limits the minimum wins: 2500 capped at -5 and then raised to 5 gives 5, while
  // the reverse order would give -5.
  Servo inverted = with(with(sample(), &Servo::setMinimumOutput, 5.0), &Servo::setMaximumOutput, -5.0);
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // Expected values follow bias + kp * (qd - q) + kv * (vd - v). The explicit row gives 3 * (2 -
  // 1) + 0.5 * (2 - 0) = 4. A servo that is off drops even the bias, but its 0 is still limited,
  // so a minimum of 0.25 comes out as 0.25.
  struct Case {
    char const* name;
    Servo servo;
    double q, qd, v, vd, bias, expected;
  } const cases[] = {
      {"default gains 1 and 2", Servo(), 0.0, 1.0, 0.0, 0.0, 0.0, 1.0},
      {"default velocity term", Servo(), 0.0, 0.0, 1.0, 0.0, 0.5, -1.5},
      {"sample gains 2500 and 100", sample(), 0.1, 0.0, 0.0, 0.0, 0.0, -250.0},
      {"sample with velocity and bias", sample(), 0.0, 0.01, 0.2, 0.0, 3.0, 3.0 + 25.0 - 20.0},
      {"off gives 0", off(-1e300), 0.3, -2.0, 1.0, 4.0, 7.0, 0.0},
      {"off gives a positive minimum", off(0.25), 0.3, -2.0, 1.0, 4.0, 7.0, 0.25},
      {"explicit gains", explicitGains, 1.0, 2.0, 0.0, 2.0, 0.0, 4.0},
      {"explicit gains ignore ratio and frequency", explicitOtherFrequency, 1.0, 2.0, 0.0, 2.0, 0.0, 4.0},
      {"above the maximum", with(sample(), &Servo::setMaximumOutput, 10.0), 0.0, 1.0, 0.0, 0.0, 0.0, 10.0},
      {"below the minimum", with(sample(), &Servo::setMinimumOutput, -10.0), 1.0, 0.0, 0.0, 0.0, 0.0, -10.0},
      {"minimum above maximum", inverted, 0.0, 1.0, 0.0, 0.0, 0.0, 5.0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.servo.control(c.q, c.qd, c.v, c.vd, c.bias), c.expected);
  }
  // NaN must pass through the limits instead of turning into -1 or 1. It equals nothing, itself
  // included, so the table's comparison could not check it.
  Servo limited = with(with(sample(), &Servo::setMinimumOutput, -1.0), &Servo::setMaximumOutput, 1.0);
  EXPECT_TRUE(std::isnan(limited.control(nan, 0.0, 0.0, 0.0, 0.0)));
}

TEST(OxIndividualJointController, SettlingTimeBound) {
  // Both bounds equal 4 / (damping ratio * frequency): 4 / (1 * 50) = 0.08 here. Explicit gains
  // 100 and 20 amount to frequency 10 and ratio 20 / (2 * 10) = 1, hence 0.4.
  EXPECT_DOUBLE_EQ(sample().settlingTimeBound(), 0.08);
  Servo explicitGains;
  explicitGains.setUseExplicitGainsIgnoreDampingRatioAndFrequency(true);
  explicitGains.setExplicitPositionGain(100.0);
  explicitGains.setExplicitVelocityGain(20.0);
  EXPECT_DOUBLE_EQ(explicitGains.settlingTimeBound(), 0.4);
  // A zero damping keeps the divisor positive: a huge but finite bound.
  Servo undamped = with(Servo(), &Servo::setDampingRatio, 0.0);
  EXPECT_TRUE(std::isfinite(undamped.settlingTimeBound()));
  EXPECT_GT(undamped.settlingTimeBound(), 1e29);
}

TEST(OxIndividualJointController, SampleDefaultsAndEquality) {
  Servo const s = sample();
  EXPECT_TRUE(s.isOn());
  EXPECT_EQ(s.undampedFrequency(), 50.0);
  EXPECT_EQ(s.explicitVelocityGain(), 1.5);
  EXPECT_FALSE(s.useExplicitGainsIgnoreDampingRatioAndFrequency());
  Servo const d;
  EXPECT_EQ(d.minimumOutput(), -1e300);
  EXPECT_EQ(d.maximumOutput(), 1e300);
  EXPECT_EQ(d.explicitPositionGain(), 0.0);
  EXPECT_FALSE(d == s);
  Servo copy(s);
  EXPECT_EQ(copy, s);
  // Only the flag differs now, so equality has to include it.
  copy.setUseExplicitGainsIgnoreDampingRatioAndFrequency(true);
  EXPECT_NE(copy, s);
}

}  // namespace
