/*
 * Evaluates a node that applies elementInverse() to the value of its one operand. The unary base
 * class owns, reads and writes that operand, while this class supplies the token, the creation of
 * nodes of its kind and the evaluation.
 */
#include "control/expressions/oxExpressionElementInverse.h"

#include <typeinfo>

#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionElementInverse::~OxExpressionElementInverse() = default;

OxToken OxExpressionElementInverse::token() const { return classToken(); }

OxToken const& OxExpressionElementInverse::classToken() { return OxControl::OxElementInverseToken; }

OxXmlObject* OxExpressionElementInverse::clone() const { return new OxExpressionElementInverse(*this); }

OxXmlObject* OxExpressionElementInverse::newObject() const { return new OxExpressionElementInverse(); }

bool OxExpressionElementInverse::equality(OxXmlObject const* other) const {
  // The exact type is compared before the cast, since other unary nodes may hold an equal operand.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseUnary::operator==(*static_cast<OxExpressionElementInverse const*>(other));
}

void OxExpressionElementInverse::registerComponents() { OxExpressionBaseUnary::registerComponents(); }

OxVelocityControlData const& OxExpressionElementInverse::value() const {
  // Evaluates the operand first, then fills this node's own result from it. Without an operand the
  // result keeps its last contents, which are empty in a node never evaluated.
  if (OxExpressionElement const* operand = child()) operand->value().elementInverse(result());
  return result();
}

OxExpressionElementInverse OxExpressionElementInverse::testObject() {
  OxExpressionElementInverse node;
  node.setChild(OxExpressionScalarConstant::objectWithValue(5.5));
  return node;
}
