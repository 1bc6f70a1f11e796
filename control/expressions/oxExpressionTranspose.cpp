/*
 * Evaluates the child, then has the child's matrix write its transpose into this node's result, so
 * a 2 x 3 child gives a 3 x 2 result.
 */
#include "control/expressions/oxExpressionTranspose.h"

#include <typeinfo>

#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionTranspose::~OxExpressionTranspose() = default;

OxToken OxExpressionTranspose::token() const { return classToken(); }

OxToken const& OxExpressionTranspose::classToken() { return OxControl::OxTransposeToken; }

OxXmlObject* OxExpressionTranspose::clone() const { return new OxExpressionTranspose(*this); }

OxXmlObject* OxExpressionTranspose::newObject() const { return new OxExpressionTranspose(); }

bool OxExpressionTranspose::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseUnary::operator==(*static_cast<OxExpressionTranspose const*>(other));
}

void OxExpressionTranspose::registerComponents() { OxExpressionBaseUnary::registerComponents(); }

OxVelocityControlData const& OxExpressionTranspose::value() const {
  // The child's value comes by const reference and the transpose goes into this node's own result,
  // so the child's matrix is not turned in place.
  if (OxExpressionElement const* operand = child()) operand->value().transpose(result());
  return result();
}

// The child is 1 x 1 and so its own transpose: the node evaluates to 5.5.
OxExpressionTranspose OxExpressionTranspose::testObject() {
  OxExpressionTranspose node;
  node.setChild(OxExpressionScalarConstant::objectWithValue(5.5));
  return node;
}
