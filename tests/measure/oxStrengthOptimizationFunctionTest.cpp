/*
 * Checks a measure of how far the joint torques lie from the middle of their ranges, summed over
 * the joints as |x|^p with x = (tau - (M + m) / 2) / (2 (M - m)). The torques are those that hold
 * given forces at the hard end-effectors, and are zero when no forces are set. The tests recompute
 * the sum from the range table and the arm's Jacobian and compare. Arm, end-effector set and
 * forces are passed by address and must stay alive while the measure is evaluated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "foundCore/oxPrint.h"
#include "measure/oxStrengthOptimizationFunction.h"
#include "oxMeasureTestArm.h"

namespace {

using namespace OxMeasureTestArm;

// One (m, M) pair per joint, the lower limit first.
typedef std::vector<std::pair<double, double> > Ranges;

// p is the exponent of the sum. No forces are set here, so a test that needs them adds them
// afterwards.
OxStrengthOptimizationFunction on(Arm const& arm, double p) {
  OxStrengthOptimizationFunction f;
  f.setManipulator(&arm.manipulator);
  f.setEndEffectorSet(&arm.set);
  f.setNormDegree(p);
  return f;
}

// Builds one value list per end-effector, in the order of the set; the inner lists may differ in
// length, which the mismatch test uses.
OxManipulatorEndEffectorForce forcesOf(std::vector<std::vector<double> > const& lists) {
  OxManipulatorEndEffectorForce::Lists all;
  for (auto const& list : lists) {
    OxManipulatorEndEffectorForce::Values values;
    for (double v : list) values.pushBack(OxXmlBasicType<double>(v));
    all.pushBack(values);
  }
  OxManipulatorEndEffectorForce forces;
  forces.setGeneralEndEffectorForces(all);
  return forces;
}

}  // namespace

TEST(StrengthOptimizationFunction, CopiesAndSelfTest) {
  Arm arm(chain(2));
  OxStrengthOptimizationFunction f = on(arm, 3.0);
  OxManipulatorEndEffectorForce const forces;
  f.setEndEffectorForces(&forces);
  OxStrengthOptimizationFunction const copy(f);
  EXPECT_EQ(copy.manipulator(), &arm.manipulator);
  EXPECT_EQ(copy.endEffectorSet(), &arm.set);
  // A copy takes over the manipulator and the set but not the forces, and its degree is 2 again
  // although the source has 3.
  EXPECT_EQ(copy.endEffectorForces(), nullptr);
  EXPECT_EQ(copy.getNormDegree(), 2.0);
  EXPECT_TRUE(f.selfTest());
}

TEST(StrengthOptimizationFunction, ZeroForcesSumTheRangeOffsets) {
  // With tau = 0, x = -(M + m) / (4 (M - m)).
  Ranges const ranges = {{-2.0, 6.0}, {-5.0, 5.0}, {0.0, 1.0}};
  Arm arm(chain(3, ranges));
  arm.set.addEndEffector(pointOn("l2"));
  double expected = 0.0;
  // The minus sign of x is lost in the square. The ranges give x of size 0.125, 0 and 0.25, so the
  // sum is 0.015625 + 0 + 0.0625 = 0.078125.
  for (auto const& r : ranges) expected += std::pow((r.second + r.first) / (4.0 * (r.second - r.first)), 2);
  EXPECT_NEAR(on(arm, 2.0).evaluate(arm.state), expected, 1e-15);
  OxManipulatorEndEffectorForce const zero = forcesOf({{0.0, 0.0, 0.0}});
  OxStrengthOptimizationFunction withZero = on(arm, 2.0);
  withZero.setEndEffectorForces(&zero);
  EXPECT_NEAR(withZero.evaluate(arm.state), expected, 1e-15);

  Arm symmetric(chain(2, {{-3.0, 3.0}, {-1.0, 1.0}}));
  // M + m is exactly 0 for both joints, so the comparison needs no tolerance.
  EXPECT_EQ(on(symmetric, 2.0).evaluate(symmetric.state), 0.0);
}

TEST(StrengthOptimizationFunction, TorquesHoldingTheForces) {
  // tau = -(J^T f); only the joint rows count, so a free base changes
  // nothing.
  Ranges const ranges = {{-2.0, 6.0}, {-5.0, 5.0}, {-1.0, 3.0}};
  std::vector<double> const f = {0.5, -1.5, 2.0};
  for (bool fixedBase : {true, false}) {
    SCOPED_TRACE(fixedBase ? "fixed base" : "free base");
    Arm arm(chain(3, ranges, fixedBase));
    arm.set.addEndEffector(pointOn("l2"));
    OxReArray const J = arm.hardJacobian();
    double expected = 0.0;
    for (unsigned int i = 0; i < 3; ++i) {
      double tau = 0.0;
      // Column i belongs to joint i with either base: the joint columns come first in J, and the
      // loop never reaches the columns a free base adds.
      for (unsigned int k = 0; k < 3; ++k) tau -= J[k][i] * f[k];
      double const M = ranges[i].second, m = ranges[i].first;
      expected += std::pow((tau - (M + m) * 0.5) / (2.0 * (M - m)), 2);
    }
    OxManipulatorEndEffectorForce const forces = forcesOf({f});
    OxStrengthOptimizationFunction measure = on(arm, 2.0);
    measure.setEndEffectorForces(&forces);
    EXPECT_NEAR(measure.evaluate(arm.state), expected, 1e-12);
  }
}

TEST(StrengthOptimizationFunction, SoftEndEffectorsCarryNoForce) {
  Ranges const ranges = {{-2.0, 6.0}, {-5.0, 5.0}, {-1.0, 3.0}};
  Arm hardOnly(chain(3, ranges));
  hardOnly.set.addEndEffector(pointOn("l2"));
  OxManipulatorEndEffectorForce const forces = forcesOf({{0.5, -1.5, 2.0}});
  OxStrengthOptimizationFunction reference = on(hardOnly, 2.0);
  reference.setEndEffectorForces(&forces);

  Arm mixed(chain(3, ranges));
  mixed.set.addEndEffector(pointOn("l1", false));
  mixed.set.addEndEffector(pointOn("l2"));
  // The lists are matched to the set's end-effectors by position, soft ones included. The soft one
  // therefore needs its own list, and its nines must leave the result equal to that of the arm
  // without it.
  OxManipulatorEndEffectorForce const both = forcesOf({{9.0, 9.0, 9.0}, {0.5, -1.5, 2.0}});
  OxStrengthOptimizationFunction measure = on(mixed, 2.0);
  measure.setEndEffectorForces(&both);
  EXPECT_NEAR(measure.evaluate(mixed.state), reference.evaluate(hardOnly.state), 1e-12);
}

TEST(StrengthOptimizationFunction, DegenerateRangesAndFractionalPowers) {
  // |x|^p: a negative offset under p = 1.5 is no NaN.
  Arm below(chain(1, {{-1.0, 3.0}}));
  // x = -(3 - 1) / (4 * 4) = -0.125. Without the absolute value, std::pow of a negative base to
  // the power 1.5 would be NaN.
  EXPECT_NEAR(on(below, 1.5).evaluate(below.state), std::pow(0.125, 1.5), 1e-15);
  // M = m: no division by zero.
  Arm flat(chain(2, {{0.0, 0.0}, {1.0, 1.0}}));
  // The two ranges cover both ways of dividing by zero width: {0, 0} has offset 0 and would give 0
  // / 0, {1, 1} has offset 1 and would give an infinity.
  double const value = on(flat, 2.0).evaluate(flat.state);
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_GT(value, 0.0);
}

TEST(StrengthOptimizationFunction, NothingOrMismatchedForces) {
  Arm arm(chain(2, {{-1.0, 3.0}, {-1.0, 3.0}}));
  arm.set.addEndEffector(pointOn("l1"));
  EXPECT_EQ(OxStrengthOptimizationFunction().evaluate(arm.state), 0.0);
  OxIndividualManipulator const lone = chain(0);
  OxStrengthOptimizationFunction noJoints;
  noJoints.setManipulator(&lone);
  EXPECT_EQ(noJoints.evaluate(arm.state), 0.0);

  OxManipulatorEndEffectorForce const shortList = forcesOf({{1.0, 2.0}});
  OxStrengthOptimizationFunction measure = on(arm, 2.0);
  measure.setEndEffectorForces(&shortList);
  // The capture starts after the two evaluations above, so the text compared below comes from the
  // short list alone.
  Ox::PrintCapture capture;
  // A list of the wrong length makes the whole measure 0; the two values present are not used as a
  // partial force.
  EXPECT_EQ(measure.evaluate(arm.state), 0.0);
  EXPECT_EQ(capture.text(),
            "OxStrengthOptimizationFunction::evaluate: end-effector 0: expected 3 force values, got 2.\n");
}
