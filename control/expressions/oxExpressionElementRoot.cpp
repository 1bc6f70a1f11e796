/*
 * Takes roots of the left operand's elements, with the index read from the right operand. value()
 * goes through the cases in order: no left operand, no index, a usable index, and an index of 0.
 * Each of them leaves its outcome in the node's own result().
 */
#include "control/expressions/oxExpressionElementRoot.h"

#include <cmath>
#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionElementRoot::~OxExpressionElementRoot() = default;

OxToken OxExpressionElementRoot::token() const { return classToken(); }

OxToken const& OxExpressionElementRoot::classToken() { return OxControl::OxElementRootToken; }

OxXmlObject* OxExpressionElementRoot::clone() const { return new OxExpressionElementRoot(*this); }

OxXmlObject* OxExpressionElementRoot::newObject() const { return new OxExpressionElementRoot(); }

bool OxExpressionElementRoot::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionElementRoot const*>(other));
}

void OxExpressionElementRoot::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionElementRoot::value() const {
  OxExpressionElement const* l = left();
  if (!l) {
    result().clear();
    return result();
  }
  double index = 0.0;
  // A missing index has to be told apart from an index of 0 here: the variable starts at 0.0, so
  // falling through would pass the left value on instead of taking square roots.
  if (!right() || !OxExpressionTree::firstElement(right()->value(), index)) {
    l->value().elementPow(result(), 0.5);
    return result();
  }
  // A NaN index is not 0: it gives NaN roots.
  if (!(index == 0.0)) {
    // Index 2 gives exponent 0.5 and index -1 gives reciprocals. The root goes through std::pow,
    // so a negative element with index 3 gives NaN, not a negative cube root.
    double const exponent = 1.0 / index;
    OxExpressionTree::mapInto(l->value(), result(), [exponent](double x) { return std::pow(x, exponent); });
  } else {
    result() = l->value();
  }
  return result();
}

// The inner node gives 5.5 to the power 1 / 5.5, about 1.363, and the outer node takes the same
// root of that, about 1.058.
OxExpressionElementRoot OxExpressionElementRoot::testObject() {
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionElementRoot inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionElementRoot node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
