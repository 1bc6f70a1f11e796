/*
 * Evaluates by pulling: value() asks the child for its own value, has that matrix write the sine
 * of each entry into this node's result, and returns the result by reference.
 */
#include "control/expressions/oxExpressionSine.h"

#include <typeinfo>

#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionSine::~OxExpressionSine() = default;

OxToken OxExpressionSine::token() const { return classToken(); }

OxToken const& OxExpressionSine::classToken() { return OxControl::OxSineToken; }

OxXmlObject* OxExpressionSine::clone() const { return new OxExpressionSine(*this); }

OxXmlObject* OxExpressionSine::newObject() const { return new OxExpressionSine(); }

// The typeid test demands the same dynamic type, which makes the static_cast valid and keeps a
// derived node from equalling a plain one.
bool OxExpressionSine::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseUnary::operator==(*static_cast<OxExpressionSine const*>(other));
}

void OxExpressionSine::registerComponents() { OxExpressionBaseUnary::registerComponents(); }

OxVelocityControlData const& OxExpressionSine::value() const {
  if (OxExpressionElement const* operand = child()) operand->value().elementSine(result());
  return result();
}

OxExpressionSine OxExpressionSine::testObject() {
  OxExpressionSine node;
  node.setChild(OxExpressionScalarConstant::objectWithValue(5.5));
  return node;
}
