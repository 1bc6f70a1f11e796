/*
 * Evaluates the negation node of an expression tree, a unary node whose value() evaluates its
 * child and writes the entries with their signs turned into the node's own result storage. Type,
 * copying and equality follow the same pattern as in the binary nodes, with the unary base
 * comparing the child.
 */
#include "control/expressions/oxExpressionNegative.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionNegative::~OxExpressionNegative() = default;

OxToken OxExpressionNegative::token() const { return classToken(); }

OxToken const& OxExpressionNegative::classToken() { return OxControl::OxNegativeToken; }

OxXmlObject* OxExpressionNegative::clone() const { return new OxExpressionNegative(*this); }

OxXmlObject* OxExpressionNegative::newObject() const { return new OxExpressionNegative(); }

bool OxExpressionNegative::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseUnary::operator==(*static_cast<OxExpressionNegative const*>(other));
}

void OxExpressionNegative::registerComponents() { OxExpressionBaseUnary::registerComponents(); }

OxVelocityControlData const& OxExpressionNegative::value() const {
  // The storage is touched only when a child is set, unlike the binary nodes, which clear theirs
  // when both operands are missing.
  if (OxExpressionElement const* operand = child()) OxExpressionTree::negateInto(operand->value(), result());
  return result();
}

OxExpressionNegative OxExpressionNegative::testObject() {
  OxExpressionNegative node;
  node.setChild(OxExpressionScalarConstant::objectWithValue(5.5));
  return node;
}
