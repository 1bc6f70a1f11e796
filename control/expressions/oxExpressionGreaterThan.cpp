/*
 * Compares two operands element by element and yields a matrix of 1.0 and 0.0. value() needs both
 * operands; it evaluates them and hands their data, with the comparison as a lambda, to
 * compareInto, which fills the node's own result().
 */
#include "control/expressions/oxExpressionGreaterThan.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionGreaterThan::~OxExpressionGreaterThan() = default;

OxToken OxExpressionGreaterThan::token() const { return classToken(); }

OxToken const& OxExpressionGreaterThan::classToken() { return OxControl::OxGreaterThanToken; }

OxXmlObject* OxExpressionGreaterThan::clone() const { return new OxExpressionGreaterThan(*this); }

OxXmlObject* OxExpressionGreaterThan::newObject() const { return new OxExpressionGreaterThan(); }

bool OxExpressionGreaterThan::equality(OxXmlObject const* other) const {
  // The order matters: null is ruled out before other is dereferenced, and the exact type match is
  // what makes the static_cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionGreaterThan const*>(other));
}

void OxExpressionGreaterThan::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionGreaterThan::value() const {
  // One missing operand is enough to empty the result, so flags from an earlier evaluation do not
  // linger.
  if (!left() || !right()) {
    result().clear();
    return result();
  }
  OxExpressionTree::compareInto(left()->value(), right()->value(), result(),
                                [](double a, double b) { return a > b; });
  return result();
}

// The inner node compares 5.5 with itself and gives 0.0; the outer one then tests 0.0 > 5.5, again
// 0.0.
OxExpressionGreaterThan OxExpressionGreaterThan::testObject() {
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionGreaterThan inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionGreaterThan node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
