/*
 * Evaluates the element-wise logical or of two operand matrices. value() needs both operands and
 * evaluates both subtrees in full, with no short cut when the left one already decides; the ones
 * and zeros land in the result storage it returns by reference.
 */
#include "control/expressions/oxExpressionOr.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionOr::~OxExpressionOr() = default;

OxToken OxExpressionOr::token() const { return classToken(); }

OxToken const& OxExpressionOr::classToken() { return OxControl::OxOrToken; }

OxXmlObject* OxExpressionOr::clone() const { return new OxExpressionOr(*this); }

OxXmlObject* OxExpressionOr::newObject() const { return new OxExpressionOr(); }

bool OxExpressionOr::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionOr const*>(other));
}

void OxExpressionOr::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionOr::value() const {
  if (!left() || !right()) {
    // A missing operand gives an empty result instead of counting as zero, even if the other one
    // is set.
    result().clear();
    return result();
  }
  OxExpressionTree::compareInto(left()->value(), right()->value(), result(),
                                [](double a, double b) { return a != 0.0 || b != 0.0; });
  return result();
}

OxExpressionOr OxExpressionOr::testObject() {
  // The inner node turns 5.5 or 5.5 into 1.0, and the outer one gives 1.0 again.
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionOr inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionOr node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
