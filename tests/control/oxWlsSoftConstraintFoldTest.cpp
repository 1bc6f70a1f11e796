/*
 * Checks how a weighted-least-squares handler folds soft end-effectors into a joint weighting. One
 * test gives an invalid manipulator index to the handler alone and to two cores, and looks at the
 * message printed first. The other repeats the fold over many random positions and weightings and
 * compares the result exactly with a triple loop written out in the test. Both reach the handler
 * through a rig's context, which has to hold the end-effector set and a desired velocity matching
 * that set.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "tests/matrixUtilities/oxArrayTestUtil.h"
#include "oxControlContextRig.h"
#include "oxVelocityTestKinds.h"

// The weighted-least-squares fold of the soft end-effectors against the
// plain formula W'(i, j) = W(i, j) + 2w sum over k of Js(k, i) E(k) Js(k, j),
// term by term in k: the same matrix bit for bit.

namespace {

using oxtest::randomArray;

// The set has one hard and one soft end-effector, so the soft fold has something to work on. Each
// case has its own expected message, which tells which layer noticed the index first.
TEST(OxWlsSoftConstraintFold, AManipulatorIndexTheVelocityControlSystemLacksIsNamed) {
  unsigned int const n = 4;
  OxPositionState p;
  p.setJointPositions(OxArmFixture::randomValues(n, 5, 1.0));
  OxControlContextRig rig(OxVelocityTestKinds::labelledChain(n), p);
  OxPointEndEffector hard;
  hard.setLinkIdentifier("l3");
  OxPointEndEffector soft;
  soft.setLinkIdentifier("l1");
  soft.setIsHardConstraint(false);
  rig.set.addEndEffector(hard);
  rig.set.addEndEffector(soft);
  // Taken after both end-effectors are in the set, so the velocity has an entry for each. The
  // context is given its address, so it has to outlive the evaluations.
  OxManipulatorEndEffectorVelocity const desired = rig.set.allCompatibleZeroVelocity();
  rig.context.setDesiredEndEffectorVelocity(&desired);
  OxWlsSoftConstraintHandler const handler(0.4);
  OxReArray W, F, alpha;
  W.setToZeros(n, n);
  F.setToZeros(n, 1);
  alpha.setToZeros(1, 1);
  struct Case {
    char const* name;
    OxExpressionElement const* top;  // null: the handler alone
    char const* first;
  };
  OxControlExpressionCore const core;
  OxControlExpressionABCore const articulated = OxControlExpressionABCore::testObject();
  Case const cases[] = {
      {"handler", nullptr, "OxWlsSoftConstraintHandler::getPointers()-> bad manipulator index, 1.\n"},
      {"core", &core, "OxControlExpressionCore::calculateJointRates()-> Bad manipulator index, 1.\n"},
      {"articulated", &articulated, "OxControlExpressionABCore::value()-> Bad manipulator index, 1.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case first evaluates under the valid index, since the previous pass left the index at
    // 1. This gives the cores an earlier value to compare with.
    rig.context.setIndex(0);
    OxReArray before;
    if (c.top) before = rig.evaluate(*c.top);
    rig.context.setIndex(1);
    Ox::PrintCapture capture;
    if (c.top) {
      OxReArray const after = rig.evaluate();
      // The articulated-body core computes nothing without its active state.
      if (c.top == &articulated) {
        // A non-empty earlier value keeps the next comparison from passing on two empty arrays.
        EXPECT_GT(before.rows(), 0u);
        EXPECT_TRUE(after == before);
      }
    } else {
      OxReArray const *outW = nullptr, *outF = nullptr, *outAlpha = nullptr;
      handler.integrateSoftConstraints(W, F, alpha, &rig.context, outW, outF, outAlpha);
    }
    // The expected message has to come first; anything printed after it is accepted.
    EXPECT_EQ(capture.text().find(c.first), 0u) << capture.text();
  }
}

// The fixed generator seed makes the draws repeatable. Exact comparison is possible because the
// expected matrix is built with the same order of operations as the fold.
TEST(OxWlsSoftConstraintFold, TheFoldedWeightIsThePlainFormula) {
  unsigned int const n = 9;
  std::mt19937 gen(906);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  OxPositionState p;
  p.setJointPositions(OxArmFixture::randomValues(n, 5, 1.0));
  OxControlContextRig rig(OxVelocityTestKinds::labelledChain(n), p);
  OxPointEndEffector hard;
  hard.setLinkIdentifier("l" + std::to_string(n - 1));
  OxFrameEndEffector frame;
  frame.setLinkIdentifier("l5");
  frame.setIsHardConstraint(false);
  frame.setLinearErrorWeight(0.7);
  frame.setAngularErrorWeight(0.3);
  OxPointEndEffector point;
  point.setLinkIdentifier("l2");
  point.setIsHardConstraint(false);
  point.setErrorWeight(1.3);
  rig.set.addEndEffector(hard);
  rig.set.addEndEffector(frame);
  rig.set.addEndEffector(point);
  OxManipulatorEndEffectorVelocity desired = rig.set.allCompatibleZeroVelocity();
  auto& lists = desired.generalEndEffectorVelocities();
  // Non-zero desired velocities go in for hard and soft end-effectors alike; the folded weight
  // compared below does not depend on them.
  for (unsigned int e = 0; e < lists.size(); ++e)
    for (unsigned int c = 0; c < lists[e].size(); ++c) lists[e][c].value() = u(gen);
  rig.context.setDesiredEndEffectorVelocity(&desired);

  OxWlsSoftConstraintHandler const handler(0.4);
  for (int draw = 0; draw < 200; ++draw) {
    SCOPED_TRACE("draw " + std::to_string(draw));
    // Each draw moves the arm, so the soft Jacobian has to follow the new position and not stay at
    // the one before.
    p.setJointPositions(OxArmFixture::randomValues(n, 100 + draw, 2.0));
    rig.setPosition(p);
    // A full weighting, its diagonal as a column, and one narrower than Js.
    unsigned int const kind = draw % 3;
    // With n = 9 the weighting is 9 x 9 for kind 0, 9 x 1 for kind 1 and 9 x 7 for kind 2.
    OxReArray const W = randomArray(n, kind == 1 ? 1 : (kind == 2 ? n - 2 : n), gen);
    OxReArray const F = randomArray(n, 1, gen), alpha = randomArray(1, 1, gen);
    OxReArray const *outW = nullptr, *outF = nullptr, *outAlpha = nullptr;
    handler.integrateSoftConstraints(W, F, alpha, &rig.context, outW, outF, outAlpha);
    // The handler has to point to a result of its own; the input W is const and is still needed
    // below as the starting value.
    ASSERT_NE(outW, &W);

    OxReArray const& Js = rig.activeState().activePositionState().softJacobian();
    OxReArray E;
    rig.set.getSoftErrorWeights(E);
    // Six rows of the soft frame and three of the soft point; the hard point adds none.
    ASSERT_EQ(Js.rows(), 9u);
    OxReArray expected(n, n);
    // Starts from W widened to 9 x 9: a column goes on the diagonal, and columns the narrow
    // weighting lacks are 0.
    for (unsigned int i = 0; i < n; ++i)
      for (unsigned int j = 0; j < n; ++j)
        expected[i][j] = kind == 1 ? (i == j ? W[i][0] : 0.0) : (j < W[i].size() ? W[i][j] : 0.0);
    // The fold covers the leading b x b block, with b = 7 for the narrow weighting and 9
    // otherwise.
    unsigned int const b = std::min(n, kind == 2 ? n - 2 : n);
    for (unsigned int i = 0; i < b; ++i)
      for (unsigned int j = i; j < b; ++j) {
        // Floating-point sums depend on their order, so adding in another order of k or regrouping
        // the product could change the last bits and fail the exact comparison.
        double s = 0.0;
        for (unsigned int k = 0; k < Js.rows(); ++k) s += Js[k][i] * E[k][0] * Js[k][j];
        double const v = expected[i][j] + 2.0 * 0.4 * s;
        // The random W is not symmetric, and its upper triangle decides. Entry (2, 5) gets W[2][5]
        // plus 0.8 s, and the same number is written to (5, 2), replacing W[5][2].
        expected[i][j] = v;
        expected[j][i] = v;
      }
    // The result has all nine rows, but only the first b columns are compared.
    ASSERT_EQ(outW->rows(), n);
    for (unsigned int i = 0; i < n; ++i)
      for (unsigned int j = 0; j < b; ++j) EXPECT_EQ((*outW)[i][j], expected[i][j]) << i << ", " << j;
  }
}

}  // namespace
