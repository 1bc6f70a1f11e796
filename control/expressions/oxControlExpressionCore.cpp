/*
 * Solves for the joint rates that give the hard end-effectors their desired velocity at the least
 * weighted cost. An evaluation puts the Jacobian into a position state, evaluates and folds the
 * sub-trees, reads the desired velocity as one column and hands all of it to the tool. The outcome
 * then goes to the element's result and to the context's core result. The work columns are mutable
 * members that a later evaluation overwrites, so one object must not be evaluated from two threads
 * at once.
 */
#include "control/expressions/oxControlExpressionCore.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorValueLists.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActiveState.h"

OxToken const& OxControlExpressionCore::classToken() { return OxControl::OxControlCoreToken; }

// The exact types are compared before the cast, so an object of a derived class compares unequal
// to a plain core and the static_cast is valid.
bool OxControlExpressionCore::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionCore const*>(other);
}

OxControlExpressionCore OxControlExpressionCore::testObject() {
  OxControlExpressionCore result;
  OxExpressionDiagonalMatrix weighting;
  OxXmlVectorType<OxXmlBasicType<double> > diagonal(12, OxXmlBasicType<double>(0.1));
  weighting.setDiagonal(diagonal);
  result.setMatrixElement(weighting);
  return result;
}

OxVelocityControlData const& OxControlExpressionCore::value() const {
  calculateJointRates(result());
  return result();
}

void OxControlExpressionCore::calculateJointRates(OxVelocityControlData& data) const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr) return;
  // P holds the Jacobian and the null space and is never null. Q stays null unless the velocity
  // control system has a state for the index. After a bad index the solve still goes on, with the
  // element's own state.
  OxManipulatorActivePositionState* P = &m_ownPositionState;
  OxManipulatorActivePositionState* Q = nullptr;
  if (OxVelocityControlSystem const* system = context->velocityControlSystem()) {
    if (OxManipulatorActiveState* state = OxVelocityControlActiveStates::activeState(system, context->index()))
      P = Q = &state->activePositionState();
    else
      Ox::Print::instance().write(4, "OxControlExpressionCore::calculateJointRates()-> Bad manipulator index, %d.\n",
                                  context->index());
  }
  OxEndEffectorSet const* set = context->endEffectorSet();
  if (set == nullptr) return;
  // The Jacobian has to be in P before the solve, which reads it back from there.
  set->getHardJacobian(context, P->jacobianReferenceToSet());
  OxReArray const* foldedW = nullptr;
  OxReArray const* foldedF = nullptr;
  double a = 0.0;
  foldSubTrees(*context, false, foldedW, foldedF, a);
  unsigned int const n = rateCount(*context);
  if (context->individualManipulator() != nullptr) fillGradient(*foldedF, n);
  OxManipulatorEndEffectorVelocity const* desired = context->desiredEndEffectorVelocity();
  if (desired == nullptr) {
    Ox::Print::instance().write(4, "OxControlExpressionCore::calculateJointRates(): attempt to calculate joint rates "
                                   "with a NULL end-effector velocity\n");
    return;
  }
  // Velocities edited in place may lack end-effectors of the set: there is
  // nothing to meet then, and no rates are commanded.
  if (!OxEndEffectorValueLists::namesLists(desired->generalEndEffectorVelocities(),
                                           set->hardConstraintIndices())) {
    Ox::Print::instance().write(
        4,
        "OxControlExpressionCore::calculateJointRates(): the desired end-effector velocity lacks hard "
        "end-effectors of the set; no rates are commanded.\n");
    // Recording a failure clears the columns of an earlier cycle, so old rates are not handed out
    // again.
    record(*context, false, data);
    return;
  }
  desired->getSingleVector(set->hardConstraintIndices(), m_desired);
  m_determinant = 0.0;
  bool const solved = m_tool.calcJointRates(Q, P->jacobian(), *foldedW, m_gradient, a, m_desired, n, m_total,
                                            m_nullRates, m_determinant);
  record(*context, solved, data);
  P->setNullSpace(m_tool.nullSpace());
}
