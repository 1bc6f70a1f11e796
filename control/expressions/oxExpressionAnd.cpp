/*
 * Evaluates a two-operand node to a column of truth values. value() evaluates both operands and
 * combines them entry by entry, while copying, comparison and registration of the operands rest
 * with the binary base.
 */
#include "control/expressions/oxExpressionAnd.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionAnd::~OxExpressionAnd() = default;

OxToken OxExpressionAnd::token() const { return classToken(); }

OxToken const& OxExpressionAnd::classToken() { return OxControl::OxAndToken; }

OxXmlObject* OxExpressionAnd::clone() const { return new OxExpressionAnd(*this); }

OxXmlObject* OxExpressionAnd::newObject() const { return new OxExpressionAnd(); }

bool OxExpressionAnd::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionAnd const*>(other));
}

void OxExpressionAnd::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionAnd::value() const {
  // A missing operand empties the result, so no values of an earlier evaluation remain.
  if (!left() || !right()) {
    result().clear();
    return result();
  }
  // Columns (2, 0, 7) and (1, 5) give (1, 0), as the third entry has no partner.
  OxExpressionTree::compareInto(left()->value(), right()->value(), result(),
                                [](double a, double b) { return a != 0.0 && b != 0.0; });
  return result();
}

OxExpressionAnd OxExpressionAnd::testObject() {
  // One constant can serve in three places because the setters store clones. The inner node yields
  // 1, and so does the outer one, from 1 and 5.5.
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionAnd inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionAnd node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
