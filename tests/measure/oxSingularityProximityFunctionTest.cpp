/*
 * Checks a measure that grows as an arm nears a singular pose: one over the sum of the Jacobian's
 * manipulability and a damping factor. Expected values come either from the arm's own hard
 * Jacobian, put through a separate determinant, or from closed forms where the manipulability is 0
 * or 1. The measure is handed the addresses of the arm's manipulator and end-effector set, so the
 * arm has to outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundCore/oxPrint.h"
#include "measure/oxSingularityProximityFunction.h"
#include "oxMeasureTestArm.h"

namespace {

using namespace OxMeasureTestArm;
using OxVelocityTestKinds::PatternEndEffector;

/// sqrt(det(J J^T)) of a 3-row J, by the cofactor rule.
double manipulability3(OxReArray const& J) {
  // N is J J^T, which is 3 by 3 whatever the number of columns. J must have three rows: the loops
  // read rows 0 to 2 without asking.
  double N[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      N[i][j] = 0.0;
      for (unsigned int k = 0; k < J.columns(); ++k) N[i][j] += J[i][k] * J[j][k];
    }
  double const det = N[0][0] * (N[1][1] * N[2][2] - N[1][2] * N[2][1]) -
                     N[0][1] * (N[1][0] * N[2][2] - N[1][2] * N[2][0]) +
                     N[0][2] * (N[1][0] * N[2][1] - N[1][1] * N[2][0]);
  return std::sqrt(det);
}

OxSingularityProximityFunction on(Arm const& arm) {
  OxSingularityProximityFunction f;
  f.setManipulator(&arm.manipulator);
  f.setEndEffectorSet(&arm.set);
  return f;
}

}  // namespace

TEST(SingularityProximityFunction, DefaultsAndSelfTest) {
  OxSingularityProximityFunction const f;
  EXPECT_EQ(f.manipulator(), nullptr);
  EXPECT_EQ(f.endEffectorSet(), nullptr);
  EXPECT_EQ(f.inputWeights(), nullptr);
  EXPECT_EQ(f.outputWeights(), nullptr);
  EXPECT_EQ(f.dampingFactor(), 1e-9);
  EXPECT_TRUE(f.selfTest());
}

TEST(SingularityProximityFunction, EmptyJacobian) {
  // No set at all, or a set without hard end-effectors.
  Arm arm(chain(4));
  OxSingularityProximityFunction noSet;
  noSet.setManipulator(&arm.manipulator);
  // With no rows the manipulability counts as 1, the determinant of an empty matrix, so the result
  // lies just below 1 and not at the 1e9 that a manipulability of 0 would give.
  EXPECT_DOUBLE_EQ(noSet.evaluate(arm.state), 1.0 / (1.0 + 1e-9));
  arm.set.addEndEffector(pointOn("l3", false));
  EXPECT_DOUBLE_EQ(on(arm).evaluate(arm.state), 1.0 / (1.0 + 1e-9));
}

TEST(SingularityProximityFunction, ReciprocalOfTheManipulability) {
  for (bool fixedBase : {true, false}) {
    SCOPED_TRACE(fixedBase ? "fixed base" : "free base");
    Arm arm(chain(5, {}, fixedBase));
    // The soft end-effector comes first and must add no rows: J keeps the 3 rows of the hard one
    // on l4.
    arm.set.addEndEffector(pointOn("l1", false));
    arm.set.addEndEffector(pointOn("l4"));
    OxReArray const J = arm.hardJacobian();
    ASSERT_EQ(J.rows(), 3u);
    // A free base adds six columns to the five joint columns.
    ASSERT_EQ(J.columns(), fixedBase ? 5u : 11u);
    EXPECT_NEAR(on(arm).evaluate(arm.state), 1.0 / (manipulability3(J) + 1e-9), 1e-9);
  }
}

TEST(SingularityProximityFunction, ExactSingularity) {
  Arm arm(chain(1));
  arm.set.addEndEffector(PatternEndEffector({"1", "0"}));
  // The manipulability is 0 here, so only the damping factor is left in the denominator: 1 / 1e-9
  // = 1e9, and below 1 / 0.5 = 2.
  EXPECT_DOUBLE_EQ(on(arm).evaluate(arm.state), 1e9);
  OxSingularityProximityFunction damped = on(arm);
  damped.setDampingFactor(0.5);
  EXPECT_DOUBLE_EQ(damped.evaluate(arm.state), 2.0);
}

TEST(SingularityProximityFunction, Weights) {
  Arm arm(chain(5));
  arm.set.addEndEffector(pointOn("l4"));
  OxSingularityProximityFunction const plain = on(arm);
  double const unweighted = plain.evaluate(arm.state);

  // Five ones fit the five columns but exceed the three rows; the surplus output weights must not
  // matter.
  std::vector<double> const ones(5, 1.0);
  OxSingularityProximityFunction unit = on(arm);
  unit.setInputWeights(&ones);
  unit.setOutputWeights(&ones);
  EXPECT_DOUBLE_EQ(unit.evaluate(arm.state), unweighted);

  // Short vectors weigh only the leading columns and rows.
  std::vector<double> const input = {2.0, 0.5};
  // Entry J[0][0] is scaled by 2 * 3 = 6, J[0][2] by 3 alone, J[1][1] by 0.5 alone, and J[2][4]
  // stays as it is.
  std::vector<double> const output = {3.0};
  OxReArray J = arm.hardJacobian();
  for (unsigned int k = 0; k < J.rows(); ++k)
    for (unsigned int j = 0; j < J.columns(); ++j)
      J[k][j] *= (j < input.size() ? input[j] : 1.0) * (k < output.size() ? output[k] : 1.0);
  OxSingularityProximityFunction weighted = on(arm);
  weighted.setInputWeights(&input);
  weighted.setOutputWeights(&output);
  EXPECT_NEAR(weighted.evaluate(arm.state), 1.0 / (manipulability3(J) + 1e-9), 1e-9);

  // One vector alone weighs nothing.
  OxSingularityProximityFunction inputOnly = on(arm);
  inputOnly.setInputWeights(&input);
  EXPECT_DOUBLE_EQ(inputOnly.evaluate(arm.state), unweighted);
}

TEST(SingularityProximityFunction, MissingManipulator) {
  Arm arm(chain(2));
  Ox::PrintCapture capture;
  EXPECT_EQ(OxSingularityProximityFunction().evaluate(arm.state), 0.0);
  EXPECT_EQ(capture.text(), "OxSingularityProximityFunction::evaluate: NULL manipulator pointer.\n");
  EXPECT_EQ(capture.lastType(), 4);
}
