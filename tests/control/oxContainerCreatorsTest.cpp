/*
 * Feeds sample objects of the control classes to two shared checkers: containers go to
 * OxContainerCreatorsCheck together with a function that makes them, compound objects go to
 * OxCompoundRegistrationCheck as finished samples. The two expression containers get random trees,
 * while the end effector vector and the soft constraint handler container get their fixed test
 * objects. Each test seeds a generator of its own, so it gives the same samples whether it runs
 * alone or with the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxSoftConstraintHandlerContainer.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "tests/support/oxCompoundRegistrationCheck.h"
#include "tests/support/oxContainerCreatorsCheck.h"

namespace {

/// A random tree of sums, products and constants, nested up to `depth`.
void setRandomTree(std::mt19937& random, int depth, OxExpressionBaseBinary& node) {
  for (int side = 0; side < 2; ++side) {
    // About one side in four stays empty, so nodes with a missing operand occur too; both sides of
    // a node are empty about once in sixteen.
    if (random() % 4 == 0) continue;
    std::unique_ptr<OxExpressionElement> operand;
    // Depth 0 forces a constant, which ends the recursion. The test short-circuits there and draws
    // no random number, so changing the order of the two conditions would change the trees that
    // follow.
    if (depth == 0 || random() % 2 == 0) {
      // Multiples of 1/8 from 0 to 12.375 (99 / 8), which a double holds exactly.
      operand.reset(new OxExpressionScalarConstant(
          OxExpressionScalarConstant::objectWithValue(static_cast<double>(random() % 100) / 8)));
    } else {
      // The two branches have different pointer types; casting one to the base gives the
      // conditional a common type.
      std::unique_ptr<OxExpressionBaseBinary> inner(
          random() % 2 ? static_cast<OxExpressionBaseBinary*>(new OxExpressionPlus) : new OxExpressionTimes);
      // The inner node gets its operands first and is attached to its parent only when complete.
      setRandomTree(random, depth - 1, *inner);
      operand = std::move(inner);
    }
    // The node is handed a reference and no ownership: the operand is freed at the end of this
    // pass.
    if (side == 0)
      node.setLeft(*operand);
    else
      node.setRight(*operand);
  }
}

// The top is a product at depth 3, so binary nodes reach at most four levels (depths 3, 2, 1 and
// 0), with constants at most on the fifth.
template <class Container>
Container randomTree(std::mt19937& random) {
  Container container;
  OxExpressionTimes top;
  setRandomTree(random, 3, top);
  container.setTopElement(top);
  return container;
}

// The generator stays unused; the parameter only gives this function the same signature as
// randomTree, so that both can be passed to the checker.
OxEndEffectorVector sampleEndEffectors(std::mt19937&) { return OxEndEffectorVector::testObject(); }

OxSoftConstraintHandlerContainer sampleHandler(std::mt19937&) {
  return OxSoftConstraintHandlerContainer::testObject();
}

}  // namespace

TEST(ControlContainerCreators, EveryContainerHoldsWhatItsClassRegisters) {
  // The trees are drawn with plain remainders of mt19937, whose sequence the standard fixes, so a
  // failing tree can be met again on another platform.
  std::mt19937 random(61);
  {
    // Each check has a block of its own so that its trace ends with it and a failure names one
    // container only.
    SCOPED_TRACE("expressionContainer");
    OxContainerCreatorsCheck::checkRandomContainers<OxExpressionContainer>(
        random, &randomTree<OxExpressionContainer>);
  }
  {
    SCOPED_TRACE("controlExpressionContainer");
    OxContainerCreatorsCheck::checkRandomContainers<OxControlExpressionContainer>(
        random, &randomTree<OxControlExpressionContainer>);
  }
  {
    SCOPED_TRACE("endEffectorVector");
    OxContainerCreatorsCheck::checkRandomContainers<OxEndEffectorVector>(random, &sampleEndEffectors);
  }
  {
    SCOPED_TRACE("softConstraintHandlerContainer");
    OxContainerCreatorsCheck::checkRandomContainers<OxSoftConstraintHandlerContainer>(random, &sampleHandler);
  }
}

TEST(ControlCompoundRegistrations, EveryObjectHoldsItsOwnMembers) {
  using OxCompoundRegistrationCheck::expectOwnMembers;
  std::mt19937 random(62);
  expectOwnMembers(random, OxControlExpressionEndEffectorErrorFilter::testObject());
  expectOwnMembers(random, OxControlExpressionJointLimitAvoidance::testObject());
  expectOwnMembers(random, OxControlExpressionJointRateFilter::testObject());
  expectOwnMembers(random, OxExpressionDiagonalMatrix::testObject());
  expectOwnMembers(random, OxExpressionGeneralColumn::testObject());
  expectOwnMembers(random, OxWlsSoftConstraintHandler::testObject());
  expectOwnMembers(random, OxEndEffectorSet::testObject());
  expectOwnMembers(random, OxIndividualVelocityControlDescription::testObject());
}

// Covers the two cores, the point and frame end effectors, the two motion filters and the relative
// link data.
TEST(ControlCompoundRegistrations, EveryCoreEndEffectorAndEndEffectorPartHoldsItsOwnMembers) {
  using OxCompoundRegistrationCheck::expectOwnMembers;
  std::mt19937 random(64);
  expectOwnMembers(random, OxControlExpressionCore::testObject());
  expectOwnMembers(random, OxControlExpressionABCore::testObject());
  expectOwnMembers(random, OxPointEndEffector::testObject());
  expectOwnMembers(random, OxFrameEndEffector::testObject());
  expectOwnMembers(random, OxPointMotionFilter::testObject());
  expectOwnMembers(random, OxGeneralMotionFilter::testObject());
  expectOwnMembers(random, OxEndEffectorRelativeLinkData::testObject());
}
