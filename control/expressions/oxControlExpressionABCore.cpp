/*
 * Solves for joint rates that meet the desired velocities of the hard end-effectors, working in
 * the active position state that the velocity control system keeps for the manipulator. An
 * evaluation makes sure of the Jacobian, folds the sub-trees into weighting, gradient and scalar,
 * gathers the desired velocities into one vector and passes all of it to the solver. The outcome
 * is recorded in the result, and the null space is left in the state for later use.
 */
#include "control/expressions/oxControlExpressionABCore.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorValueLists.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActiveState.h"

OxToken const& OxControlExpressionABCore::classToken() { return OxControl::OxControlCoreAbToken; }

bool OxControlExpressionABCore::equality(OxXmlObject const* other) const {
  // The exact type match makes the cast valid and keeps an object of a derived class from
  // comparing equal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionABCore const*>(other);
}

OxControlExpressionABCore OxControlExpressionABCore::testObject() {
  OxControlExpressionABCore result;
  result.setMatrixContainer(OxControlExpressionCore::testObject().matrix());
  return result;
}

OxVelocityControlData const& OxControlExpressionABCore::value() const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr) return result();
  OxVelocityControlSystem const* system = context->velocityControlSystem();
  if (system == nullptr) return result();
  OxManipulatorActiveState* state = OxVelocityControlActiveStates::activeState(system, context->index());
  if (state == nullptr) {
    Ox::Print::instance().write(4, "OxControlExpressionABCore::value()-> Bad manipulator index, %d.\n",
                                context->index());
    return result();
  }
  OxManipulatorActivePositionState* P = &state->activePositionState();
  OxEndEffectorSet const* set = context->endEffectorSet();
  if (set == nullptr) return result();
  // Must precede the fold and the row count below: m is read from this Jacobian, and sub-trees may
  // work from the same active state.
  if (!P->jacobianValid()) set->getHardJacobian(context, P->jacobianReferenceToSet());
  OxReArray const* foldedW = nullptr;
  OxReArray const* foldedF = nullptr;
  double a = 0.0;
  foldSubTrees(*context, true, foldedW, foldedF, a);
  unsigned int const m = P->jacobian().rows();
  unsigned int const n = rateCount(*context);
  // The projected gradient has one entry per null-space dimension: 7 rates and 6 hard rows give 1.
  // With n <= m the length is 0, since the unsigned difference would otherwise wrap to a huge
  // number.
  if (context->individualManipulator() != nullptr) fillGradient(*foldedF, n > m ? n - m : 0);
  OxManipulatorEndEffectorVelocity const* desired = context->desiredEndEffectorVelocity();
  if (desired == nullptr) {
    Ox::Print::instance().write(4, "OxControlExpressionABCore::value(): attempt to calculate joint rates without a "
                                   "NULL end-effector velocity\n");
    return result();
  }
  // As in the plain core: without a list for every hard end-effector no
  // rates are commanded.
  if (!OxEndEffectorValueLists::namesLists(desired->generalEndEffectorVelocities(),
                                           set->hardConstraintIndices())) {
    Ox::Print::instance().write(
        4,
        "OxControlExpressionABCore::value(): the desired end-effector velocity lacks hard "
        "end-effectors of the set; no rates are commanded.\n");
    // Unlike the returns above, this one goes through record, with the solved flag false.
    record(*context, false, result());
    return result();
  }
  desired->getSingleVector(set->hardConstraintIndices(), m_desired);
  // Cleared first so that a solve which sets no determinant does not leave the previous
  // evaluation's value.
  m_determinant = 0.0;
  bool const solved =
      m_tool.calcJointRatesAB(P, *foldedW, m_gradient, a, m_desired, n, m_total, m_nullRates, m_determinant);
  record(*context, solved, result());
  // Comes after the solve, because the tool's null space is taken from there; one the state
  // already holds as valid is kept.
  if (!P->nullSpaceValid()) P->setNullSpace(m_tool.nullSpace());
  return result();
}
