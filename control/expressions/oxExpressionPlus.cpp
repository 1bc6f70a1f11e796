/*
 * Evaluates the sum node of an expression tree, where either operand may be missing. value()
 * chooses among four cases by which operands are set and returns its own result storage by
 * reference, so the next evaluation overwrites it. Registration has a step for this class before
 * the base's.
 */
#include "control/expressions/oxExpressionPlus.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxExpressionPlus::~OxExpressionPlus() = default;

OxToken OxExpressionPlus::token() const { return classToken(); }

OxToken const& OxExpressionPlus::classToken() { return OxControl::OxPlusToken; }

OxXmlObject* OxExpressionPlus::clone() const { return new OxExpressionPlus(*this); }

OxXmlObject* OxExpressionPlus::newObject() const { return new OxExpressionPlus(); }

bool OxExpressionPlus::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionPlus const*>(other));
}

void OxExpressionPlus::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxExpressionPlus));
  OxExpressionBaseBinary::registerComponents();
}

OxVelocityControlData const& OxExpressionPlus::value() const {
  OxExpressionElement const* l = left();
  OxExpressionElement const* r = right();
  if (l) {
    // Order matters when shapes differ: {1, 2} plus a 1 x 1 {10} gives {11, 2}, but the 1 x 1 on
    // the left gives just {11}. The determinant also comes from the left.
    if (r)
      OxExpressionTree::combineInto(l->value(), r->value(), result(),
                                    [](double x, double y) { return x + y; });
    else
      result() = l->value();
  } else if (r) {
    result() = r->value();
  } else {
    result().clear();
  }
  return result();
}

OxExpressionPlus OxExpressionPlus::testObject() {
  // The inner sum is 11, so the sample evaluates to 16.5.
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionPlus inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionPlus node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
