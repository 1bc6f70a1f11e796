/*
 * Yields 1.0 where an element of the left operand is smaller than its counterpart on the right,
 * else 0.0. value() evaluates both operands, and compareInto writes the outcome of the lambda into
 * the node's own result(), overwriting the previous evaluation.
 */
#include "control/expressions/oxExpressionLessThan.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionLessThan::~OxExpressionLessThan() = default;

OxToken OxExpressionLessThan::token() const { return classToken(); }

OxToken const& OxExpressionLessThan::classToken() { return OxControl::OxLessThanToken; }

OxXmlObject* OxExpressionLessThan::clone() const { return new OxExpressionLessThan(*this); }

OxXmlObject* OxExpressionLessThan::newObject() const { return new OxExpressionLessThan(); }

bool OxExpressionLessThan::equality(OxXmlObject const* other) const {
  // Only an object of exactly the same class can match; the operands are then compared by the base
  // class.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionLessThan const*>(other));
}

void OxExpressionLessThan::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionLessThan::value() const {
  // An empty result tells a missing operand apart from a comparison that came out false, which
  // would hold 0.0.
  if (!left() || !right()) {
    result().clear();
    return result();
  }
  OxExpressionTree::compareInto(left()->value(), right()->value(), result(),
                                [](double a, double b) { return a < b; });
  return result();
}

// The inner node tests 5.5 < 5.5 and gives 0.0; the outer one tests 0.0 < 5.5 and gives 1.0.
// Swapping the operands would change the outer outcome.
OxExpressionLessThan OxExpressionLessThan::testObject() {
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionLessThan inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionLessThan node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
