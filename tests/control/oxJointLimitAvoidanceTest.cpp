/*
 * Checks the joint-limit avoidance expression, which pushes joints back from the ends of their
 * ranges, against values worked out by hand. limitedChain builds the arm, at turns a list of
 * numbers into a position state, and a rig evaluates the expression on both; column then reads the
 * result as one number per row. Further tests take arms with an unlimited joint, a free base or no
 * joints, change the state between evaluations, and cover copying, equality and the self-test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "oxControlContextRig.h"
#include "tests/manipulator/oxArmFixture.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

/// A chain of n links whose joints all range over [lo, hi]; `noLimits`
/// gives joint k an actuator without a mechanical component.
OxIndividualManipulator limitedChain(int n, double lo, double hi, int noLimits = -1) {
  std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomChain(n, 4);
  std::vector<OxManipulatorLink> links;
  for (int k = 0; k < n; ++k) {
    links.push_back(OxArmFixture::linkOf(specs[k]));
    OxJointActuator actuator(0.0, 0.0, 1.0, lo, hi, 1.0, 0.0, -1.0, 1.0, 0.0, 0.0);
    // With a default-constructed container the actuator reports -1e300 as its lower limit, which a
    // test below relies on.
    if (k == noLimits) actuator.setMechanicalPartContainer(OxMechanicalActuatorComponentContainer());
    links.back().setJointActuator(actuator);
  }
  // Joined from the tip back, so that each link already carries its own children when it is added
  // to its parent. With n = 0 nothing is joined and the manipulator has no links.
  for (int k = n - 1; k > 0; --k) links[k - 1].addChild(links[k]);
  OxIndividualManipulator m;
  if (n > 0) m.addChild(links[0]);
  return m;
}

OxPositionState at(std::vector<double> const& q) {
  OxPositionState p;
  OxPositionState::JointVector v;
  for (double x : q) v.pushBack(OxXmlBasicType<double>(x));
  p.setJointPositions(v);
  return p;
}

std::vector<double> column(OxReArray const& a) {
  std::vector<double> c;
  for (unsigned int i = 0; i < a.rows(); ++i) {
    EXPECT_EQ(a[i].size(), 1u);
    c.push_back(a[i][0]);
  }
  return c;
}

// The zone is a share of the joint's range: 0.25 of the range 2 is 0.5, so a joint at -0.75 is
// 0.25 deep and gets 50 (0.25 / 0.5)^3 = 6.25.
OxControlExpressionJointLimitAvoidance fractionalZone(double zone) {
  OxControlExpressionJointLimitAvoidance e;
  e.setFractional(true);
  e.setAvoidanceZone(zone);
  return e;
}

OxControlExpressionJointLimitAvoidance zeroZone() {
  OxControlExpressionJointLimitAvoidance e;
  e.setAvoidanceZone(0.0);
  return e;
}

TEST(OxControlExpressionJointLimitAvoidance, RowsOfTheWorkedCases) {
  // Range [-1, 1], zone 0.5, exponent 3, max 50: A = 50 / 0.125 = 400.
  struct Case {
    char const* name;
    OxControlExpressionJointLimitAvoidance element;
    std::vector<double> q, expected;
  };
  double const A = 400.0;
  // The depth d is the zone less the distance to the nearer limit. A row is A d^4 over the sum of
  // all depths, positive at the lower limit and negative at the upper. One joint at depth 0.25
  // gets 400 * 0.25^3 = 6.25; depths 0.1 and 0.3 sum to 0.4 and give 0.04 / 0.4 = 0.1 and 3.24 /
  // 0.4 = 8.1.
  Case const cases[] = {
      {"middle of the range", {}, {0.0, 0.3, -0.4}, {0.0, 0.0, 0.0}},
      {"one joint at depth 0.25", {}, {-0.75, 0.0, 0.2}, {6.25, 0.0, 0.0}},
      {"one joint in its upper zone", {}, {0.0, 0.75, 0.0}, {0.0, -6.25, 0.0}},
      {"a joint on its limit gets max", {}, {0.0, 0.0, -1.0}, {0.0, 0.0, 50.0}},
      {"depths 0.1 and 0.3", {}, {-0.6, 0.8, 0.0}, {0.1, -8.1, 0.0}},
      {"depths 0.1 and 0.3 by the formula",
       {},
       {-0.6, 0.0, 0.8},
       {A * std::pow(0.1, 4) / 0.4, 0.0, -A * std::pow(0.3, 4) / 0.4}},
      // The zone is clamped to half the range: every joint off the middle
      // is pushed towards it (A = 50 / 1, single joints get +-50 d^3).
      {"fractional zone beyond half the range",
       fractionalZone(0.75),
       {0.5, 0.0, 0.0},
       {-50 * 0.125, 0.0, 0.0}},
      {"fractional zone, two joints",
       fractionalZone(0.75),
       {0.5, -0.25, 0.0},
       {-50 * std::pow(0.5, 4) / 0.75, 50 * std::pow(0.25, 4) / 0.75, 0.0}},
      {"fractional quarter of the range", fractionalZone(0.25), {-0.75, 0.0, 0.0}, {50 * 0.125, 0.0, 0.0}},
      {"zero zone inside the limits", zeroZone(), {-0.99, 0.99, 0.0}, {0.0, 0.0, 0.0}},
  };
  OxIndividualManipulator const arm = limitedChain(3, -1.0, 1.0);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxControlContextRig rig(arm, at(c.q));
    std::vector<double> const rows = column(rig.evaluate(c.element));
    // Fatal on a mismatch, so the loop below cannot index past the expected values.
    ASSERT_EQ(rows.size(), c.expected.size());
    for (unsigned int j = 0; j < rows.size(); ++j) EXPECT_NEAR(rows[j], c.expected[j], 1e-12) << j;
  }
}

TEST(OxControlExpressionJointLimitAvoidance, ExponentAndMaximumShapeTheRow) {
  OxIndividualManipulator const arm = limitedChain(1, 0.0, 4.0);
  // 3.9 is 0.1 below the upper limit of 4, hence 0.3 deep in a zone of 0.4, and the push is
  // negative, back towards the middle.
  OxControlContextRig rig(arm, at({3.9}));
  OxControlExpressionJointLimitAvoidance e;
  e.setExponent(2.0);
  e.setAvoidanceZone(0.4);
  e.setMaximum(10.0);
  // Depth 0.3 of 0.4: -10 (0.3 / 0.4)^2.
  EXPECT_NEAR(rig.evaluate(e)[0][0], -10.0 * 0.5625, 1e-12);
}

TEST(OxControlExpressionJointLimitAvoidance, JointsWithoutLimitsAndTheBaseRowsAreZero) {
  OxIndividualManipulator const arm = limitedChain(3, -1.0, 1.0, 1);
  EXPECT_EQ(arm.linkByIndex(1)->jointActuator().lowerLimit(), -1e300);
  // Joint 1 sits far outside [-1, 1], so its row would not be zero if the range still applied to
  // it. The free base adds six rows after the three joint rows.
  OxControlContextRig rig(arm, at({-0.75, -1e6, 0.0}), false);
  std::vector<double> const rows = column(rig.evaluate(OxControlExpressionJointLimitAvoidance()));
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_NEAR(rows[0], 6.25, 1e-12);
  for (unsigned int j = 1; j < 9; ++j) EXPECT_EQ(rows[j], 0.0) << j;
}

TEST(OxControlExpressionJointLimitAvoidance, NoJoints) {
  OxIndividualManipulator const none = limitedChain(0, -1.0, 1.0);
  for (bool fixed : {true, false}) {
    OxControlContextRig rig(none, at({}), fixed);
    std::vector<double> const rows = column(rig.evaluate(OxControlExpressionJointLimitAvoidance()));
    EXPECT_EQ(rows, std::vector<double>(fixed ? 0 : 6, 0.0));
  }
}

TEST(OxControlExpressionJointLimitAvoidance, TheResultFollowsTheStateAndStaysWithoutContext) {
  OxIndividualManipulator const arm = limitedChain(2, -1.0, 1.0);
  OxControlContextRig rig(arm, at({-0.75, 0.0}));
  EXPECT_NEAR(rig.evaluate(OxControlExpressionJointLimitAvoidance())[0][0], 6.25, 1e-12);
  rig.setPosition(at({0.0, 0.0}));
  EXPECT_EQ(rig.evaluate()[0][0], 0.0);
  rig.setPosition(at({-0.75, 0.0}));
  // This evaluation leaves 6.25 as the last result. Without it the value kept after the position
  // state is removed would be the 0 from the middle of the range, and the check below could not
  // tell keeping from recomputing.
  rig.evaluate();
  rig.context.setPositionState(nullptr);
  rig.setPosition(at({0.0, 0.0}));
  EXPECT_NEAR(rig.evaluate()[0][0], 6.25, 1e-12);
  EXPECT_EQ(OxControlExpressionJointLimitAvoidance().value().rows(), 0u);
}

TEST(OxControlExpressionJointLimitAvoidance, MembersDefaultsAndEquality) {
  OxControlExpressionJointLimitAvoidance const d;
  EXPECT_EQ(d.exponent(), 3.0);
  EXPECT_EQ(d.avoidanceZone(), 0.5);
  EXPECT_EQ(d.maximum(), 50.0);
  EXPECT_FALSE(d.fractional());
  OxControlExpressionJointLimitAvoidance const t = OxControlExpressionJointLimitAvoidance::testObject();
  EXPECT_EQ(t.exponent(), 2.0);
  EXPECT_EQ(t.avoidanceZone(), 0.75);
  EXPECT_FALSE(d == t);
  OxControlExpressionJointLimitAvoidance copy(t), assigned;
  assigned = t;
  EXPECT_TRUE(copy == t);
  EXPECT_TRUE(assigned == t);
  // One differing member is enough to make two elements unequal.
  assigned.setFractional(true);
  EXPECT_FALSE(assigned == t);
}

using OxJointLimitAvoidanceSelfTest = OxSelfTestScratch;

TEST_F(OxJointLimitAvoidanceSelfTest, RoundTrips) {
  EXPECT_TRUE(OxControlExpressionJointLimitAvoidance().selfTest());
}

}  // namespace
