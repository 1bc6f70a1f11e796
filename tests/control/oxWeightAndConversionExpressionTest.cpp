/*
 * Evaluates weight, joint-value and articulated-body conversion expressions in a control context
 * and compares the results with matrices worked out in the tests. Each test builds a labelled arm
 * and a rig, hands an expression to the rig, then alters the context's pointers or index and
 * evaluates again, with no argument when the same expression is meant. The conversion tests share
 * a seven-joint fixture whose null space comes from the rig's active state, so a conversion has to
 * run before that null space is read. The last tests create expressions by token and run their
 * self-tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorWeights.h"
#include "control/expressions/oxControlExpressionJointValue.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxControlExpressionVectorToAB.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "oxControlContextRig.h"
#include "oxVelocityTestKinds.h"
#include "tests/support/oxSelfTestScratch.h"

// End-effector error weights, joint values and the two articulated-body
// conversions, each checked against what it stands for: the conversions
// against N^T formed from the null space the active state holds.

namespace {

using OxVelocityTestKinds::labelledChain;
using OxVelocityTestKinds::positionOf;

// Flattens an n x 1 array for comparison with a vector. A wrong row width is reported but does not
// stop the loop, and an empty row yields 0.0 instead of being indexed.
std::vector<double> column(OxReArray const& a) {
  std::vector<double> c;
  for (unsigned int i = 0; i < a.rows(); ++i) {
    EXPECT_EQ(a[i].size(), 1u);
    c.push_back(a[i].empty() ? 0.0 : a[i][0]);
  }
  return c;
}

// The shape assertions come first because the loops index b with a's bounds. A failed ASSERT
// leaves only this helper, and the calling test carries on. A tolerance of 0.0 demands equal
// entries.
void expectNear(OxReArray const& a, OxReArray const& b, double tolerance) {
  ASSERT_EQ(a.rows(), b.rows());
  ASSERT_EQ(a.columns(), b.columns());
  for (unsigned int i = 0; i < a.rows(); ++i)
    for (unsigned int j = 0; j < a.columns(); ++j) EXPECT_NEAR(a[i][j], b[i][j], tolerance) << i << "," << j;
}

// Wraps plain numbers as a column operand; the conversions read such a column as a diagonal
// weighting or as a gradient, depending on which one receives it.
OxExpressionGeneralColumn columnOf(std::vector<double> const& values) {
  OxXmlVectorType<OxXmlBasicType<double> > c;
  for (double x : values) c.pushBack(OxXmlBasicType<double>(x));
  OxExpressionGeneralColumn node;
  node.setColumn(c);
  return node;
}

OxExpressionIdentityMatrix identity(unsigned int n) {
  OxExpressionIdentityMatrix node;
  node.setSize(n);
  return node;
}

// The offset keeps the point away from the link's origin. Passing false for hard makes the point
// soft, which takes its rows out of the hard Jacobian.
OxPointEndEffector pointOn(char const* link, bool hard = true) {
  OxPointEndEffector point;
  point.setLinkIdentifier(link);
  point.setPoint(OxVector(0.1, -0.2, 0.3));
  point.setIsHardConstraint(hard);
  return point;
}

// The soft point sits between two hard end-effectors and carries the weight 7, so a 7 in the
// column, or a gap where it stood, would show that soft rows were not skipped. Three point rows at
// 1.0 are followed by three orientation rows at 0.2.
TEST(OxControlExpressionEndEffectorErrorWeights, HardRowsInSetOrder) {
  OxIndividualManipulator const arm = labelledChain(6);
  OxControlContextRig rig(arm, positionOf(arm));
  OxOrientationEndEffector orientation;
  orientation.setLinkIdentifier("l5");
  OxPointEndEffector soft = pointOn("l3", false);
  soft.setErrorWeight(7.0);
  rig.set.addEndEffector(pointOn("l5"));
  rig.set.addEndEffector(soft);
  rig.set.addEndEffector(orientation);
  EXPECT_EQ(column(rig.evaluate(OxControlExpressionEndEffectorErrorWeights())),
            (std::vector<double>{1.0, 1.0, 1.0, 0.2, 0.2, 0.2}));

  // A smaller hard list leaves no weights of the end-effectors it lost.
  OxEndEffectorSet smaller;
  // One hard point gives three rows where six stood before, so the column has to shrink as well as
  // be refilled.
  smaller.addEndEffector(pointOn("l2"));
  rig.context.setEndEffectorSet(&smaller);
  EXPECT_EQ(column(rig.evaluate()), (std::vector<double>{1.0, 1.0, 1.0}));
  // With no end-effector set the expression keeps its last value, here the three ones of the
  // smaller set. A node that was never evaluated has no rows at all, as the last check shows.
  rig.context.setEndEffectorSet(nullptr);
  EXPECT_EQ(column(rig.evaluate()), (std::vector<double>{1.0, 1.0, 1.0}));
  EXPECT_EQ(OxControlExpressionEndEffectorErrorWeights().value().rows(), 0u);
}

// The value is a 1 x 1 array for valid and invalid indices alike; an index out of range reads as
// 0.0 and leaves the shape as it is.
TEST(OxControlExpressionJointValue, ReadsTheStatedSystemsJointPositions) {
  OxIndividualManipulator const arm = labelledChain(4);
  OxPositionState const p = positionOf(arm);
  OxControlContextRig rig(arm, p);
  struct Case {
    unsigned int manipulator, joint;
    double expected;
  };
  // The arm has joints 0 to 3, so index 4 is the first one past the end, and manipulator 1 is the
  // first one past the only manipulator.
  Case const cases[] = {
      {0, 1, p.jointPositions()[1].value()},
      {0, 3, p.jointPositions()[3].value()},
      {0, 4, 0.0},  // the joint count
      {1, 0, 0.0},  // no second manipulator
  };
  for (Case const& c : cases) {
    OxControlExpressionJointValue e;
    e.setManipulatorIndex(c.manipulator);
    e.setJointIndex(c.joint);
    OxReArray const& v = rig.evaluate(e);
    ASSERT_EQ(v.rows(), 1u);
    ASSERT_EQ(v.columns(), 1u);
    EXPECT_EQ(v[0][0], c.expected) << c.manipulator << "," << c.joint;
  }
  rig.context.setSystem(nullptr);
  EXPECT_EQ(rig.evaluate()[0][0], 0.0);
  // An expression outside any context still holds a 1 x 1 zero. The test object has joint index 1,
  // which makes it differ from a default-built one, while its copy compares equal.
  OxControlExpressionJointValue const alone = OxControlExpressionJointValue::testObject();
  ASSERT_EQ(alone.value().rows(), 1u);
  EXPECT_EQ(alone.value()[0][0], 0.0);
  EXPECT_EQ(alone.manipulatorIndex(), 0u);
  EXPECT_EQ(alone.jointIndex(), 1u);
  EXPECT_FALSE(alone == OxControlExpressionJointValue());
  EXPECT_TRUE(alone == OxControlExpressionJointValue(alone));
}

/// A seven-joint arm with one hard point end-effector (m = 3, N 7 x 4).
class OxArticulatedBodyConversionTest : public ::testing::Test {
protected:
  // The point is added in the constructor, so each test starts with three hard rows and no
  // Jacobian computed yet.
  OxArticulatedBodyConversionTest() : arm(labelledChain(7)), rig(arm, positionOf(arm)) {
    rig.set.addEndEffector(pointOn("l6"));
  }

  /// N^T, after a conversion brought the Jacobian into the active state.
  OxReArray nullSpaceTransposed() const {
    // Seven joints less three independent hard rows leave four null-space columns. The size checks
    // catch a call made before a conversion has filled the active state.
    OxReArray const N = rig.activeState().activePositionState().nullSpace();
    EXPECT_EQ(N.rows(), 7u);
    EXPECT_EQ(N.columns(), 4u);
    return N.transpose();
  }

  // Returns a fresh node each time, so no value from an earlier evaluation is carried into the
  // next one.
  OxControlExpressionMatrixToAB matrixOf(OxExpressionElement const& operand) const {
    OxControlExpressionMatrixToAB e;
    e.setChild(operand);
    return e;
  }
  OxControlExpressionVectorToAB vectorOf(OxExpressionElement const& operand) const {
    OxControlExpressionVectorToAB e;
    e.setChild(operand);
    return e;
  }

  // The arm has to be declared before the rig: members are initialized in declaration order, and
  // the rig is constructed from the arm.
  OxIndividualManipulator arm;
  OxControlContextRig rig;
};

TEST_F(OxArticulatedBodyConversionTest, MatrixOperandsAndWeightColumns) {
  // The Jacobian is computed on demand. It is invalid until the first conversion is evaluated, and
  // that evaluation leaves it valid in the active state for the null space read below.
  EXPECT_FALSE(rig.activeState().activePositionState().jacobianValid());
  OxReArray const byIdentity = rig.evaluate(matrixOf(identity(7)));
  EXPECT_TRUE(rig.activeState().activePositionState().jacobianValid());
  OxReArray const Nt = nullSpaceTransposed();
  expectNear(byIdentity, Nt, 1e-14);
  // A column of seven ones is the diagonal of the identity, so it has to give N^T just as the
  // identity matrix does.
  expectNear(rig.evaluate(matrixOf(columnOf(std::vector<double>(7, 1.0)))), Nt, 1e-14);

  // Weights scale the columns of N^T; missing weights count as 0.
  OxReArray expected = Nt;
  // Column k is scaled by 0.5 * (k + 1): column 0 by 0.5, column 4 by 2.5. The operand has only
  // five entries, so columns 5 and 6 become 0.
  for (unsigned int i = 0; i < 4; ++i)
    for (unsigned int k = 0; k < 7; ++k) expected[i][k] *= k < 5 ? 0.5 * (k + 1) : 0.0;
  expectNear(rig.evaluate(matrixOf(columnOf({0.5, 1.0, 1.5, 2.0, 2.5}))), expected, 1e-14);

  // A general matrix: N^T W against the product formed here.
  OxExpressionSingleElementMatrix single;
  // W is 7 x 2, so N^T W is 4 x 2. This shows that a matrix operand need not be square, only have
  // one row per joint.
  single.setRowSize(7);
  single.setColumnSize(2);
  single.setRowPosition(3);
  single.setColumnPosition(1);
  single.setElementValue(2.0);
  OxReArray const W = rig.evaluate(single);
  OxReArray const product = Nt * W;
  expectNear(rig.evaluate(matrixOf(single)), product, 1e-14);
}

// The vector conversion is the plain product N^T g, which takes seven joint entries to four
// null-space entries.
TEST_F(OxArticulatedBodyConversionTest, GradientColumns) {
  std::vector<double> const g = {0.3, -0.1, 0.2, 0.5, -0.4, 0.1, 0.7};
  OxReArray const result = rig.evaluate(vectorOf(columnOf(g)));
  // Read after the evaluation above, which brings the Jacobian into the active state.
  OxReArray const Nt = nullSpaceTransposed();
  ASSERT_EQ(result.rows(), 4u);
  for (unsigned int i = 0; i < 4; ++i) {
    double expected = 0.0;
    for (unsigned int k = 0; k < 7; ++k) expected += Nt[i][k] * g[k];
    EXPECT_NEAR(result[i][0], expected, 1e-14) << i;
  }
}

// The only end-effector here is soft, so there is no hard Jacobian and no null space to project
// on. Matrices and gradients come back unchanged, while a weight column is still expanded to a
// diagonal matrix.
TEST_F(OxArticulatedBodyConversionTest, WithoutHardRowsOperandsPassThrough) {
  OxEndEffectorSet none;
  none.addEndEffector(pointOn("l6", false));
  rig.context.setEndEffectorSet(&none);
  std::vector<double> const w = {1.0, 2.0, 3.0};
  // The size follows the operand and not the arm: three weights give a 3 x 3 matrix although the
  // arm has seven joints.
  OxReArray const diagonal = rig.evaluate(matrixOf(columnOf(w)));
  ASSERT_EQ(diagonal.rows(), 3u);
  ASSERT_EQ(diagonal.columns(), 3u);
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) EXPECT_EQ(diagonal[i][j], i == j ? w[i] : 0.0);
  OxReArray const passed = rig.evaluate(matrixOf(identity(7)));
  expectNear(passed, rig.evaluate(identity(7)), 0.0);
  EXPECT_EQ(column(rig.evaluate(vectorOf(columnOf(w)))), w);
}

TEST_F(OxArticulatedBodyConversionTest, AValidJacobianIsReused) {
  // A Jacobian already in the state (as a core leaves it) is taken as it is.
  OxReArray& J = rig.activeState().activePositionState().jacobianReferenceToSet();
  // Two independent rows leave 7 - 2 = 5 null-space dimensions, whereas the fixture's own point
  // would leave 7 - 3 = 4. Five result rows therefore prove that the Jacobian placed here was used
  // and not recomputed.
  J.setToZeros(2, 7);
  J[0][0] = 1.0;
  J[1][1] = 1.0;
  OxReArray const result = rig.evaluate(vectorOf(columnOf(std::vector<double>(7, 1.0))));
  EXPECT_EQ(result.rows(), 5u);
}

TEST_F(OxArticulatedBodyConversionTest, BadContext) {
  OxReArray const before = rig.evaluate(vectorOf(columnOf(std::vector<double>(7, 1.0))));
  // The rig has one manipulator, so index 1 is the first invalid one.
  rig.context.setIndex(1);
  {
    Ox::PrintCapture capture;
    // Evaluates the same vector conversion again: it prints one message and keeps the value
    // computed under the valid index.
    expectNear(rig.evaluate(), before, 0.0);
    EXPECT_EQ(capture.text(), "OxControlExpressionVectorToAB::value()-> Bad manipulator index, 1.\n");
  }
  {
    Ox::PrintCapture capture;
    // This node has never had a good evaluation, so it has nothing to keep and stays at zero rows.
    // The text is compared before the second evaluation, which could add to the capture.
    rig.evaluate(matrixOf(identity(7)));
    EXPECT_EQ(capture.text(), "OxControlExpressionMatrixToAB::value()-> Bad manipulator index, 1.\n");
    EXPECT_EQ(rig.evaluate().rows(), 0u);
  }
  rig.context.setIndex(0);
  rig.context.setPositionState(nullptr);
  // A valid Jacobian is reused as it stands, so the active states are reset to make the conversion
  // turn to the missing position state. The reset is repeated before the vector conversion for the
  // same reason.
  rig.velocityControl.resetActiveStates();
  {
    Ox::PrintCapture capture;
    rig.evaluate(matrixOf(identity(7)));
    // Only the start of the output is compared, so further messages may follow this one.
    EXPECT_EQ(capture.text().find("OxControlExpressionMatrixToAB::value: NULL position state.\n"), 0u);
  }
  rig.velocityControl.resetActiveStates();
  {
    Ox::PrintCapture capture;
    rig.evaluate(vectorOf(columnOf(std::vector<double>(7, 1.0))));
    EXPECT_EQ(capture.text().find("OxControlExpressionVectorToAB::value: NULL position state.\n"), 0u);
  }
  // Without a velocity control system or an operand nothing is computed.
  rig.context.setVelocityControlSystem(nullptr);
  EXPECT_EQ(rig.evaluate(vectorOf(identity(7))).rows(), 0u);
  // The system is put back so that the missing operand is the only reason for the empty result.
  rig.context.setVelocityControlSystem(&rig.velocityControl);
  EXPECT_EQ(rig.evaluate(OxControlExpressionVectorToAB()).rows(), 0u);
}

TEST(OxWeightAndConversionExpressions, TheContainerCreatesThemByName) {
  OxControlExpressionContainer const c;
  for (char const* kind : {"massMatrix", "massMatrixAb", "endEffectorErrorWeights", "jointValue",
                           "controlExpressionMatrixToAb", "controlExpressionVectorToAb"}) {
    // The caller owns the new object, hence the unique_ptr. The cast fails for a token that gives
    // no expression element, and the token comparison catches a name mapped to the wrong class.
    std::unique_ptr<OxXmlObject> node(c.newObjectFromToken(OxControl::OxControlNamespace + kind));
    auto const* element = dynamic_cast<OxExpressionElement const*>(node.get());
    ASSERT_NE(element, nullptr) << kind;
    EXPECT_TRUE(element->token() == OxToken(OxControl::OxControlNamespace + kind)) << kind;
  }
}

using OxWeightAndConversionSelfTest = OxSelfTestScratch;

TEST_F(OxWeightAndConversionSelfTest, RoundTrips) {
  EXPECT_TRUE(OxControlExpressionEndEffectorErrorWeights().selfTest());
  EXPECT_TRUE(OxControlExpressionJointValue().selfTest());
  EXPECT_TRUE(OxControlExpressionMatrixToAB().selfTest());
  EXPECT_TRUE(OxControlExpressionVectorToAB().selfTest());
}

}  // namespace
