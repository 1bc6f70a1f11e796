/*
 * Evaluates the two mass-matrix expressions on small arms placed in a rig's control context and
 * compares the matrices they return. Where a constraint is wanted, a point end-effector goes into
 * the rig's set first, then computeHardJacobian runs, and after that the null space is read and
 * the expressions are evaluated. Other tests take parts of the context away, copy the container,
 * or build the expression on memory with leftover contents.
 */
#include <gtest/gtest.h>

#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionMassMatrixAB.h"
#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "oxControlContextRig.h"
#include "oxVelocityTestKinds.h"
#include "tests/support/oxBuiltOnFilledMemory.h"
#include "tests/support/oxSelfTestScratch.h"

// The mass-matrix weightings against each other: the articulated-body form
// (inverse dynamics per null-space column) against N^T times the
// composite-rigid-body matrix, and both against the context they read.

namespace {

using OxVelocityTestKinds::labelledChain;
using OxVelocityTestKinds::positionOf;

// The shapes are asserted first, so the loops stay inside both arrays. A fatal failure here
// returns from this helper, while the calling test goes on. A tolerance of 0.0 asks for equal
// values.
void expectNear(OxReArray const& a, OxReArray const& b, double tolerance) {
  ASSERT_EQ(a.rows(), b.rows());
  ASSERT_EQ(a.columns(), b.columns());
  for (unsigned int i = 0; i < a.rows(); ++i)
    for (unsigned int j = 0; j < a.columns(); ++j) EXPECT_NEAR(a[i][j], b[i][j], tolerance) << i << "," << j;
}

TEST(OxControlExpressionMassMatrix, FixedAndFreeBaseShapesAndSymmetry) {
  OxIndividualManipulator const arm = labelledChain(7);
  for (bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed base" : "free base");
    OxControlContextRig rig(arm, positionOf(arm), fixed);
    OxReArray const M = rig.evaluate(OxControlExpressionMassMatrix());
    // One row per joint, and six more for a free base.
    unsigned int const n = fixed ? 7 : 13;
    ASSERT_EQ(M.rows(), n);
    ASSERT_EQ(M.columns(), n);
    for (unsigned int i = 0; i < n; ++i) {
      // A mass matrix is positive definite, so its diagonal must be above zero. The inner loop
      // visits the entries below the diagonal, which covers each mirrored pair once.
      EXPECT_GT(M[i][i], 0.0);
      for (unsigned int j = 0; j < i; ++j) EXPECT_NEAR(M[i][j], M[j][i], 1e-12);
    }
  }
}

TEST(OxControlExpressionMassMatrix, WithoutAVelocityControlSystemTheContextPositionCounts) {
  OxIndividualManipulator const arm = labelledChain(5);
  OxControlContextRig rig(arm, positionOf(arm));
  OxReArray const expected = rig.evaluate(OxControlExpressionMassMatrix());
  // This rig starts from another position than the first one. Its result can match the expected
  // matrix if the expression reads the position state put into the context below, not the position
  // the rig was built with.
  OxControlContextRig other(arm, positionOf(arm, 9));
  other.context.setVelocityControlSystem(nullptr);
  other.context.setPositionState(&rig.position());
  expectNear(other.evaluate(OxControlExpressionMassMatrix()), expected, 1e-12);
}

TEST(OxControlExpressionMassMatrixAB, WithoutConstraintsItIsTheMassMatrix) {
  OxIndividualManipulator const arm = labelledChain(7);
  for (bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed base" : "free base");
    OxControlContextRig rig(arm, positionOf(arm), fixed);
    OxReArray const M = rig.evaluate(OxControlExpressionMassMatrix());
    if (fixed) {
      // The two forms reach the matrix by different computations, so the tolerance is wider than
      // the 1e-12 used where one form is compared with itself.
      expectNear(rig.evaluate(OxControlExpressionMassMatrixAB()), M, 1e-9);
    } else {
      // The identity basis of a free base drives the base in its own frame:
      // the joint block is the same in either base frame.
      OxReArray const E = rig.evaluate(OxControlExpressionMassMatrixAB());
      ASSERT_EQ(E.rows(), 13u);
      ASSERT_EQ(E.columns(), 13u);
      // The joints come before the base in rows and columns, so the leading 7 x 7 block is the
      // joint block.
      for (unsigned int i = 0; i < 7; ++i)
        for (unsigned int j = 0; j < 7; ++j) EXPECT_NEAR(E[i][j], M[i][j], 1e-9);
    }
  }
}

TEST(OxControlExpressionMassMatrixAB, IsTheNullSpaceTransposeTimesTheMassMatrix) {
  OxIndividualManipulator const arm = labelledChain(7);
  OxControlContextRig rig(arm, positionOf(arm));
  OxPointEndEffector point;
  point.setLinkIdentifier("l6");
  point.setPoint(OxVector(0.1, 0.2, -0.1));
  rig.set.addEndEffector(point);
  // Has to follow addEndEffector: the null space read next must already reflect the new
  // constraint.
  rig.computeHardJacobian();
  OxReArray const N = rig.activeState().activePositionState().nullSpace();
  ASSERT_EQ(N.rows(), 7u);
  // Holding a point takes three of the seven freedoms, which leaves four columns. N^T M is then 4
  // x 7, with one row per null-space column.
  ASSERT_EQ(N.columns(), 4u);
  OxReArray const M = rig.evaluate(OxControlExpressionMassMatrix());
  OxReArray expected;
  N.leftTransposeTransform(M, expected);
  expectNear(rig.evaluate(OxControlExpressionMassMatrixAB()), expected, 1e-9);
}

// The sample arm's actuators reflect a rotor inertia onto every joint; both
// weightings must carry it, with and without a constraint.
TEST(OxControlExpressionMassMatrixAB, CarriesTheActuatorInertiaOfTheMassMatrix) {
  OxStatedSystem const sample = OxStatedSystem::testObjectOneManipulator();
  OxIndividualManipulator const& arm = sample.system().manipulators()[0];
  OxControlContextRig rig(arm, sample.state().positionStates()[0]);
  OxReArray const M = rig.evaluate(OxControlExpressionMassMatrix());
  unsigned int const n = arm.jointDof();
  ASSERT_EQ(M.rows(), n);
  // The inertia an actuator reflects is asked for at a joint position, so the check uses the
  // positions at which the matrices are evaluated.
  OxPositionState::JointVector const& q = rig.position().jointPositions();
  // A precondition of this test: for a joint without reflected inertia, a form that left the term
  // out would still agree with the other.
  for (unsigned int j = 0; j < n; ++j)
    ASSERT_GT(arm.linkByIndex(j)->jointActuator().effectiveInertia(q[j].value()), 0.0) << j;
  {
    // The braces end this trace before the constrained part, so its label does not appear on later
    // failures. This comparison must also run before the end-effector joins the set.
    SCOPED_TRACE("no constraint");
    expectNear(rig.evaluate(OxControlExpressionMassMatrixAB()), M, 1e-9);
  }
  SCOPED_TRACE("a point held");
  OxPointEndEffector point;
  point.setLinkIdentifier("link-4");
  point.setPoint(OxVector(0.1, 0.2, -0.1));
  rig.set.addEndEffector(point);
  rig.computeHardJacobian();
  OxReArray const N = rig.activeState().activePositionState().nullSpace();
  ASSERT_EQ(N.columns(), n - 3);
  OxReArray expected;
  N.leftTransposeTransform(M, expected);
  expectNear(rig.evaluate(OxControlExpressionMassMatrixAB()), expected, 1e-9);
}

TEST(OxControlExpressionMassMatrix, BadContextLeavesTheResultWithAWarning) {
  OxIndividualManipulator const arm = labelledChain(3);
  OxControlContextRig rig(arm, positionOf(arm));
  OxReArray const M = rig.evaluate(OxControlExpressionMassMatrix());
  OxReArray const MAB = rig.evaluate(OxControlExpressionMassMatrixAB());
  // One way to spoil the context: the manipulator index to set, whether the end-effector set
  // stays, the matrix the element must still return, and the exact warning.
  struct Case {
    char const* name;
    OxExpressionElement const* element;
    OxReArray const* before;
    unsigned int index;
    bool withSet;
    char const* text;
  };
  OxControlExpressionMassMatrix const plain;
  OxControlExpressionMassMatrixAB const articulated;
  Case const cases[] = {
      {"plain, bad index", &plain, &M, 1, true,
       "OxControlExpressionMassMatrix::value()-> Bad manipulator index, 1.\n"},
      {"articulated, bad index", &articulated, &MAB, 1, true,
       "OxControlExpressionMassMatrixAB::value()-> Bad manipulator index, 1.\n"},
      {"articulated, no set", &articulated, &MAB, 0, false,
       "OxControlExpressionMassMatrixAB::value(): NULL end-effector set.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Evaluated in a good context first, so that the element holds a result it can keep once the
    // context is spoiled.
    rig.evaluate(*c.element);
    rig.context.setIndex(c.index);
    rig.context.setEndEffectorSet(c.withSet ? &rig.set : nullptr);
    // Starts after the good evaluation, so the text holds what the single bad evaluation prints.
    Ox::PrintCapture capture;
    expectNear(rig.evaluate(), *c.before, 0.0);
    EXPECT_EQ(capture.text(), c.text);
    EXPECT_EQ(capture.lastType(), 4);
    // Puts the context back, since the next case begins with a good evaluation on the same rig.
    rig.context.setIndex(0);
    rig.context.setEndEffectorSet(&rig.set);
  }
  // Outside a control expression container, or without a manipulator, the
  // result stays empty.
  EXPECT_EQ(OxControlExpressionMassMatrix().value().rows(), 0u);
  // The element passed next is a new one with no earlier result, so there is nothing to keep and
  // the matrix is empty.
  rig.context.setIndividualManipulator(nullptr);
  EXPECT_EQ(rig.evaluate(OxControlExpressionMassMatrixAB()).rows(), 0u);
}

TEST(OxControlExpressionMassMatrix, CopiesCompareEqualAndEvaluateAlike) {
  OxIndividualManipulator const arm = labelledChain(4);
  OxControlContextRig rig(arm, positionOf(arm));
  OxReArray const M = rig.evaluate(OxControlExpressionMassMatrix());
  // Nothing is set on the copy: to give the same matrix it must have taken over the element and
  // the context together.
  OxControlExpressionContainer copy(rig.context);
  expectNear(copy.value(), M, 0.0);
  EXPECT_TRUE(OxControlExpressionMassMatrix() ==
              OxControlExpressionMassMatrix(OxControlExpressionMassMatrix()));
}

TEST(OxControlExpressionMassMatrix, BuiltOnUnclearedMemoryActsAsBuiltOnZeroedMemory) {
  // Value-initialisation (the reader's creator, new T()) used to zero an
  // expression before building it. One built on memory full of garbage must
  // read, write and evaluate bit for bit as one built on zeroed memory.
  typedef OxControlExpressionMassMatrix Expression;
  expectBuiltOnZeroedAndFilledMemoryAlike<Expression>(Expression::classToken(), [](Expression& zeroed,
                                                                                   Expression& dirty) {
    // Both evaluation paths (the velocity control system's active state and
    // the tool's own), fixed and free bases; every trial reuses the tools.
    for (unsigned int trial = 0; trial < 4; ++trial) {
      SCOPED_TRACE(trial);
      // The arm grows from 3 to 6 joints. With the base rows of the odd trials the matrix sizes
      // are 3, 10, 5 and 12, so reused storage has to grow and shrink.
      OxIndividualManipulator const arm = labelledChain(3 + trial, 11 + trial);
      // Even trials have a fixed base and trials 2 and 3 lose the velocity control system, so four
      // trials cover the four combinations.
      OxControlContextRig rig(arm, positionOf(arm, 20 + trial), trial % 2 == 0);
      if (trial >= 2) {
        rig.context.setVelocityControlSystem(nullptr);
        rig.context.setPositionState(&rig.position());
      }
      zeroed.setContainer(&rig.context);
      dirty.setContainer(&rig.context);
      OxReArray const expected = zeroed.value();
      // Two empty arrays would compare alike and prove nothing.
      ASSERT_GT(expected.rows(), 0u);
      EXPECT_TRUE(sameArrayBits(dirty.value(), expected));
      // This is state of the array besides its entries, so it is compared separately.
      EXPECT_EQ(dirty.value().primaryDeterminantSet(), zeroed.value().primaryDeterminantSet());
    }
    // The last trial's rig is destroyed by now, so both expressions are detached from its context
    // before they are used or destroyed elsewhere.
    zeroed.setContainer(nullptr);
    dirty.setContainer(nullptr);
  });
}

using OxMassMatrixExpressionSelfTest = OxSelfTestScratch;

TEST_F(OxMassMatrixExpressionSelfTest, RoundTrips) {
  EXPECT_TRUE(OxControlExpressionMassMatrix().selfTest());
  EXPECT_TRUE(OxControlExpressionMassMatrixAB().selfTest());
}

}  // namespace
