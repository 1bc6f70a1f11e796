#include "control/expressions/oxControlExpressionCore.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxControlExpressionCore::classToken() { return OxControl::OxControlCoreToken; }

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

bool OxControlExpressionCore::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionCore.xml", OxControl::OxControlCoreToken);
}

OxVelocityControlData const& OxControlExpressionCore::value() const {
  calculateJointRates(result());
  return result();
}

void OxControlExpressionCore::calculateJointRates(OxVelocityControlData& data) const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr) return;
  OxManipulatorActivePositionState* P = &m_ownPositionState;
  OxManipulatorActivePositionState* Q = nullptr;
  if (OxVelocityControlSystem const* system = context->velocityControlSystem()) {
    auto& states = system->activeStates();
    if (context->index() < states.size()) {
      P = Q = &states[context->index()].activePositionState();
    } else {
      Ox::Print::instance().write(4, "OxControlExpressionCore::calculateJointRates()-> Bad manipulator index, %d.\n",
                                  context->index());
    }
  }
  OxEndEffectorSet const* set = context->endEffectorSet();
  if (set == nullptr) return;
  set->getHardJacobian(context, P->jacobianReferenceToSet());
  OxVelocityControlData const& W = m_matrix.value();
  OxVelocityControlData const& F = m_vector.value();
  OxVelocityControlData const& alpha = m_scalar.value();
  OxReArray const* foldedW = &W;
  OxReArray const* foldedF = &F;
  OxReArray const* foldedAlpha = &alpha;
  m_handler.integrateSoftConstraints(W, F, alpha, context, foldedW, foldedF, foldedAlpha);
  unsigned int const n = rateCount(*context);
  if (context->individualManipulator() != nullptr) fillGradient(*foldedF, n);
  OxManipulatorEndEffectorVelocity const* desired = context->desiredEndEffectorVelocity();
  if (desired == nullptr) {
    Ox::Print::instance().write(4, "OxControlExpressionCore::calculateJointRates(): attempt to calculate joint rates "
                                   "with a NULL end-effector velocity\n");
    return;
  }
  desired->getSingleVector(set->hardConstraintIndices(), m_desired);
  double const a = foldedAlpha->rows() > 0 && !(*foldedAlpha)[0].empty() ? (*foldedAlpha)[0][0] : 0.0;
  m_determinant = 0.0;
  bool const solved = m_tool.calcJointRates(Q, P->jacobian(), *foldedW, m_gradient, a, m_desired, n, m_total,
                                            m_nullRates, m_determinant);
  record(*context, solved, data);
  P->setNullSpace(m_tool.nullSpace());
}
