/*
 * Marks with 1.0 the elements where the left operand is at least as large as the right, and the
 * others with 0.0. value() evaluates both operands and lets compareInto apply the lambda and write
 * to the node's own result(), which is then returned by reference.
 */
#include "control/expressions/oxExpressionGreaterThanOrEqualTo.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionGreaterThanOrEqualTo::~OxExpressionGreaterThanOrEqualTo() = default;

OxToken OxExpressionGreaterThanOrEqualTo::token() const { return classToken(); }

OxToken const& OxExpressionGreaterThanOrEqualTo::classToken() {
  return OxControl::OxGreaterThanOrEqualToToken;
}

// Returns a raw pointer from new that nothing here keeps, so releasing the copy is up to the
// caller.
OxXmlObject* OxExpressionGreaterThanOrEqualTo::clone() const {
  return new OxExpressionGreaterThanOrEqualTo(*this);
}

OxXmlObject* OxExpressionGreaterThanOrEqualTo::newObject() const {
  return new OxExpressionGreaterThanOrEqualTo();
}

bool OxExpressionGreaterThanOrEqualTo::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionGreaterThanOrEqualTo const*>(other));
}

void OxExpressionGreaterThanOrEqualTo::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionGreaterThanOrEqualTo::value() const {
  // Both pointers are tested before either operand is evaluated, since the call below dereferences
  // the two of them.
  if (!left() || !right()) {
    result().clear();
    return result();
  }
  // Equal elements count as true, the one difference from a strict comparison. With NaN on either
  // side the test is false.
  OxExpressionTree::compareInto(left()->value(), right()->value(), result(),
                                [](double a, double b) { return a >= b; });
  return result();
}

// The inner node tests 5.5 >= 5.5 and gives 1.0; the outer one tests 1.0 >= 5.5 and gives 0.0, so
// both outcomes occur.
OxExpressionGreaterThanOrEqualTo OxExpressionGreaterThanOrEqualTo::testObject() {
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionGreaterThanOrEqualTo inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionGreaterThanOrEqualTo node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
