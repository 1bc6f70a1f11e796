/*
 * Checks a measure that takes one joint's column of the hard Jacobian and sums its squares, each
 * end-effector's block multiplied by that end-effector's weight. The expected values come from the
 * Jacobian that the test arm computes separately. End-effectors are mixed by kind and order to pin
 * down which rows and which weights are read. The last tests cover an empty end-effector set,
 * absent weights and a focus joint without a column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "measure/oxErrorSensitivityFunction.h"
#include "oxMeasureTestArm.h"

namespace {

using namespace OxMeasureTestArm;
using OxVelocityTestKinds::PatternEndEffector;

// The function keeps the address of weights, so the vector must live until evaluate() returns. A
// braced list in on(arm, {2.0}, f).evaluate(...) does, because temporaries last to the end of the
// full expression.
OxErrorSensitivityFunction on(Arm const& arm, std::vector<double> const& weights, unsigned int focus) {
  OxErrorSensitivityFunction f;
  f.setManipulator(&arm.manipulator);
  f.setEndEffectorSet(&arm.set);
  f.setEndEffectorWeights(&weights);
  f.setFocusJoint(focus);
  return f;
}

/// The weighted squares of column f over rows [first, first + count).
double squares(OxReArray const& J, unsigned int first, unsigned int count, unsigned int f) {
  // Plain squares; the callers multiply by the weights.
  double s = 0.0;
  for (unsigned int r = first; r < first + count; ++r) s += J[r][f] * J[r][f];
  return s;
}

}  // namespace

TEST(ErrorSensitivityFunction, CopiesAndSelfTest) {
  Arm arm(chain(3));
  std::vector<double> const weights = {1.0};
  OxErrorSensitivityFunction const f = on(arm, weights, 2);
  EXPECT_EQ(f.focusJoint(), 2u);
  OxErrorSensitivityFunction const copy(f);
  EXPECT_EQ(copy.manipulator(), &arm.manipulator);
  EXPECT_EQ(copy.endEffectorWeights(), &weights);
  // The copy keeps the pointers, but its focus goes back to joint 0.
  EXPECT_EQ(copy.focusJoint(), 0u);
  EXPECT_TRUE(f.selfTest());
}

TEST(ErrorSensitivityFunction, PointEndEffectorGivesTheWeightedColumnNorm) {
  // Joint f must be found in column f with either kind of base.
  for (bool fixedBase : {true, false}) {
    SCOPED_TRACE(fixedBase ? "fixed base" : "free base");
    Arm arm(chain(4, {}, fixedBase));
    arm.set.addEndEffector(pointOn("l3"));
    OxReArray const J = arm.hardJacobian();
    for (unsigned int f = 0; f < 4; ++f)
      EXPECT_NEAR(on(arm, {2.0}, f).evaluate(arm.state), 2.0 * squares(J, 0, 3, f), 1e-12);
  }
}

TEST(ErrorSensitivityFunction, ReadsOnlyTheHardBlocks) {
  // A soft end-effector first, then a two-row and a three-row hard one:
  // the hard Jacobian holds rows 0-1 and 2-4, weighted by their set
  // positions 1 and 2.
  Arm arm(chain(4));
  arm.set.addEndEffector(pointOn("l2", false));
  arm.set.addEndEffector(PatternEndEffector({"1111", "1111"}));
  arm.set.addEndEffector(pointOn("l3"));
  OxReArray const J = arm.hardJacobian();
  ASSERT_EQ(J.rows(), 5u);
  unsigned int const f = 1;
  double const expected = 3.0 * squares(J, 0, 2, f) + 0.5 * squares(J, 2, 3, f);
  // The 7.0 belongs to the soft end-effector at position 0 and must not appear. Counting hard
  // end-effectors alone would wrongly pair 7.0 and 3.0 with the two blocks.
  EXPECT_NEAR(on(arm, {7.0, 3.0, 0.5}, f).evaluate(arm.state), expected, 1e-12);
  // Missing weights count as 1.
  EXPECT_NEAR(on(arm, {7.0}, f).evaluate(arm.state), squares(J, 0, 5, f), 1e-12);
}

TEST(ErrorSensitivityFunction, ASixRowBlockCountsItsFirstThreeRows) {
  // The rotational rows of a frame-like block move no end-effector point:
  // rows 3-5 stay out, and the point after the block starts at row 6.
  Arm arm(chain(4));
  arm.set.addEndEffector(PatternEndEffector(std::vector<std::string>(6, "1111")));
  arm.set.addEndEffector(pointOn("l3"));
  OxReArray const J = arm.hardJacobian();
  ASSERT_EQ(J.rows(), 9u);
  unsigned int const f = 2;
  // Makes sure that rows 3-5 are not zero, since otherwise counting them by mistake would go
  // unnoticed.
  ASSERT_GT(squares(J, 3, 3, f), 0.0);
  EXPECT_NEAR(on(arm, {2.0, 0.5}, f).evaluate(arm.state), 2.0 * squares(J, 0, 3, f) + 0.5 * squares(J, 6, 3, f),
              1e-12);
}

TEST(ErrorSensitivityFunction, NothingToRead) {
  Arm arm(chain(3));
  std::vector<double> const weights = {1.0};
  OxErrorSensitivityFunction noWeights = on(arm, weights, 0);
  // The arm does have a hard end-effector by the time of evaluation, so the 0 is due to the absent
  // weights.
  noWeights.setEndEffectorWeights(nullptr);
  arm.set.addEndEffector(pointOn("l2"));
  EXPECT_EQ(noWeights.evaluate(arm.state), 0.0);
  Arm empty(chain(3));
  EXPECT_EQ(on(empty, weights, 0).evaluate(empty.state), 0.0);
}

TEST(ErrorSensitivityFunction, FocusOutsideTheJacobian) {
  Arm arm(chain(3));
  arm.set.addEndEffector(pointOn("l2"));
  // Three joints allow focus 0 to 2. The base link's -2 becomes a huge unsigned number that is
  // also beyond the columns, so it has to be recognised before the range check to get its own
  // message.
  struct Case {
    char const* name;
    unsigned int focus;
    char const* text;
  } const cases[] = {
      {"beyond the joints", 3,
       "OxErrorSensitivityFunction::evaluate: focus joint 3 is beyond the Jacobian's 3 columns.\n"},
      {"base link", static_cast<unsigned int>(-2),
       "OxErrorSensitivityFunction::evaluate: the focus is the base link, which has no joint column.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    EXPECT_EQ(on(arm, {1.0}, c.focus).evaluate(arm.state), 0.0);
    EXPECT_EQ(capture.text(), c.text);
    EXPECT_EQ(capture.lastType(), 4);
  }
  Ox::PrintCapture capture;
  // A default-constructed function has no manipulator, which is reported instead of being
  // dereferenced.
  EXPECT_EQ(OxErrorSensitivityFunction().evaluate(arm.state), 0.0);
  EXPECT_EQ(capture.text(), "OxErrorSensitivityFunction::evaluate: NULL manipulator pointer.\n");
}
