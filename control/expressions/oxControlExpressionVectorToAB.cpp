/*
 * Projects a joint-space column onto the null space of the hard Jacobian. value() first obtains
 * the active position state with its Jacobian up to date, then evaluates the operand and
 * multiplies it by the transposed null-space basis. A missing container, state or operand ends the
 * evaluation early with the previous result.
 */
#include "control/expressions/oxControlExpressionVectorToAB.h"

#include <typeinfo>

#include "control/expressions/oxArticulatedBodyForm.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/expressions/oxExpressionSingleElementColumn.h"
#include "control/oxControlTokens.h"
#include "manipulator/state/oxManipActivePositionState.h"

// Only the base part with the operand is assigned; m_tool is working storage and stays as it is.
OxControlExpressionVectorToAB& OxControlExpressionVectorToAB::operator=(
    OxControlExpressionVectorToAB const& other) {
  OxExpressionBaseUnary::operator=(other);
  return *this;
}

OxControlExpressionVectorToAB::~OxControlExpressionVectorToAB() = default;

OxToken const& OxControlExpressionVectorToAB::classToken() {
  return OxControl::OxControlExpressionVectorToAbToken;
}

bool OxControlExpressionVectorToAB::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionVectorToAB const*>(other);
}

OxControlExpressionVectorToAB OxControlExpressionVectorToAB::testObject() {
  OxExpressionSingleElementColumn column;
  column.setSize(12);
  column.setPosition(2);
  OxControlExpressionVectorToAB object;
  object.setChild(column);
  return object;
}

OxVelocityControlData const& OxControlExpressionVectorToAB::value() const {
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context == nullptr) return result();
  OxManipulatorActivePositionState* P =
      OxArticulatedBodyForm::positionStateWithJacobian(*context, m_tool, "OxControlExpressionVectorToAB");
  if (P == nullptr || child() == nullptr) return result();
  OxReArray const& g = child()->value();
  // Without hard rows g is copied whole. Otherwise the basis has n rows and n - m columns: 7
  // joints with 6 independent hard rows leave one entry.
  if (P->jacobian().rows() == 0)
    result() = g;
  else
    OxArticulatedBodyForm::transposedProduct(P->nullSpace(), g, result());
  return result();
}
