/*
 * Evaluates a node that takes the cosine of its operand, entry by entry. Ownership, reading and
 * writing of the operand are left to the unary base class; what is added here is the node's
 * identity and value().
 */
#include "control/expressions/oxExpressionCosine.h"

#include <typeinfo>

#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionCosine::~OxExpressionCosine() = default;

OxToken OxExpressionCosine::token() const { return classToken(); }

OxToken const& OxExpressionCosine::classToken() { return OxControl::OxCosineToken; }

OxXmlObject* OxExpressionCosine::clone() const { return new OxExpressionCosine(*this); }

OxXmlObject* OxExpressionCosine::newObject() const { return new OxExpressionCosine(); }

bool OxExpressionCosine::equality(OxXmlObject const* other) const {
  // Only nodes of exactly the same type compare equal, which also makes the cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseUnary::operator==(*static_cast<OxExpressionCosine const*>(other));
}

void OxExpressionCosine::registerComponents() { OxExpressionBaseUnary::registerComponents(); }

OxVelocityControlData const& OxExpressionCosine::value() const {
  // The child evaluates into its own result object, so input and output are separate.
  if (OxExpressionElement const* operand = child()) operand->value().elementCosine(result());
  return result();
}

OxExpressionCosine OxExpressionCosine::testObject() {
  OxExpressionCosine node;
  // The operand 5.5 is in radians, so value() gives cos(5.5), about 0.7087.
  node.setChild(OxExpressionScalarConstant::objectWithValue(5.5));
  return node;
}
