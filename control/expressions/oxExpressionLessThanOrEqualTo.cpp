/*
 * Evaluates an element-wise less-than-or-equal node of an expression tree and gives its XML base
 * the copying, typing and equality hooks. value() evaluates both operand subtrees and writes ones
 * and zeros into the result storage it returns by reference, so a later call overwrites what an
 * earlier one handed out. testObject() builds the nested sample that the self test sends through a
 * document.
 */
#include "control/expressions/oxExpressionLessThanOrEqualTo.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionLessThanOrEqualTo::~OxExpressionLessThanOrEqualTo() = default;

OxToken OxExpressionLessThanOrEqualTo::token() const { return classToken(); }

OxToken const& OxExpressionLessThanOrEqualTo::classToken() { return OxControl::OxLessThanOrEqualToToken; }

OxXmlObject* OxExpressionLessThanOrEqualTo::clone() const { return new OxExpressionLessThanOrEqualTo(*this); }

OxXmlObject* OxExpressionLessThanOrEqualTo::newObject() const { return new OxExpressionLessThanOrEqualTo(); }

bool OxExpressionLessThanOrEqualTo::equality(OxXmlObject const* other) const {
  // The null test comes first because typeid on a dereferenced null pointer throws; the exact type
  // match is what makes the static_cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionLessThanOrEqualTo const*>(other));
}

void OxExpressionLessThanOrEqualTo::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionLessThanOrEqualTo::value() const {
  if (!left() || !right()) {
    result().clear();
    return result();
  }
  // The output takes the smaller row and column counts: a 2 x 3 left against a 1 x 2 right gives 1
  // x 2.
  OxExpressionTree::compareInto(left()->value(), right()->value(), result(),
                                [](double a, double b) { return a <= b; });
  return result();
}

OxExpressionLessThanOrEqualTo OxExpressionLessThanOrEqualTo::testObject() {
  // With 5.5 throughout, the inner node gives 1.0 and the outer one compares 1.0 <= 5.5, again
  // 1.0.
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionLessThanOrEqualTo inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionLessThanOrEqualTo node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
