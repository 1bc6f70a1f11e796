/*
 * Evaluates the difference node of an expression tree, which also works with one operand or none.
 * value() fetches both operand pointers once, picks one of four cases from which are set, and
 * leaves the answer in the result storage it returns by reference. The remaining methods supply
 * type, copying and equality to the XML base.
 */
#include "control/expressions/oxExpressionMinus.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionMinus::~OxExpressionMinus() = default;

OxToken OxExpressionMinus::token() const { return classToken(); }

OxToken const& OxExpressionMinus::classToken() { return OxControl::OxMinusToken; }

OxXmlObject* OxExpressionMinus::clone() const { return new OxExpressionMinus(*this); }

OxXmlObject* OxExpressionMinus::newObject() const { return new OxExpressionMinus(); }

bool OxExpressionMinus::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionMinus const*>(other));
}

void OxExpressionMinus::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionMinus::value() const {
  OxExpressionElement const* l = left();
  OxExpressionElement const* r = right();
  // The left operand sets the shape: {1, 2} minus a 1 x 1 {10} gives {-9, 2}, the second entry
  // passing through unchanged.
  if (l) {
    if (r)
      OxExpressionTree::combineInto(l->value(), r->value(), result(),
                                    [](double x, double y) { return x - y; });
    else
      result() = l->value();
  } else if (r) {
    OxExpressionTree::negateInto(r->value(), result());
  } else {
    // Clearing keeps an earlier evaluation from showing through once both operands are gone.
    result().clear();
  }
  return result();
}

OxExpressionMinus OxExpressionMinus::testObject() {
  // The inner difference is 5.5 - 5.5 = 0, so the whole sample evaluates to -5.5.
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionMinus inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionMinus node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
