/*
 * Raises the elements of the left operand to one shared exponent read from the right operand.
 * value() reads the exponent once, then maps std::pow over the left value into the node's own
 * result(), or copies the left value when there is no exponent.
 */
#include "control/expressions/oxExpressionElementPow.h"

#include <cmath>
#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionElementPow::~OxExpressionElementPow() = default;

OxToken OxExpressionElementPow::token() const { return classToken(); }

OxToken const& OxExpressionElementPow::classToken() { return OxControl::OxElementPowToken; }

OxXmlObject* OxExpressionElementPow::clone() const { return new OxExpressionElementPow(*this); }

OxXmlObject* OxExpressionElementPow::newObject() const { return new OxExpressionElementPow(); }

bool OxExpressionElementPow::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionElementPow const*>(other));
}

void OxExpressionElementPow::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionElementPow::value() const {
  OxExpressionElement const* l = left();
  if (!l) {
    // Drops what an earlier evaluation left behind, so a missing left operand cannot pass for old
    // data.
    result().clear();
    return result();
  }
  double exponent = 0.0;
  // Left elements 1, 2, 3 with exponent 2 give 1, 4, 9. The edge cases are those of std::pow:
  // exponent 0 gives 1 even for NaN, and a negative element with a finite non-integer exponent
  // gives NaN.
  if (right() && OxExpressionTree::firstElement(right()->value(), exponent))
    OxExpressionTree::mapInto(l->value(), result(), [exponent](double x) { return std::pow(x, exponent); });
  else
    result() = l->value();
  return result();
}

// Nested so that one operand is itself a computed node: the inner value is 5.5 to the power 5.5,
// about 11803, and the outer about 2.5e22.
OxExpressionElementPow OxExpressionElementPow::testObject() {
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionElementPow inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionElementPow node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
