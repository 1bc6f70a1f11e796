/*
 * Computes logarithms of the left operand's elements to a base taken from the right operand.
 * value() first settles whether there is a left operand, then looks for a base and picks
 * elementLogN or elementLog accordingly. Each outcome ends in the node's own result().
 */
#include "control/expressions/oxExpressionElementLogN.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionElementLogN::~OxExpressionElementLogN() = default;

OxToken OxExpressionElementLogN::token() const { return classToken(); }

OxToken const& OxExpressionElementLogN::classToken() { return OxControl::OxElementLogNToken; }

OxXmlObject* OxExpressionElementLogN::clone() const { return new OxExpressionElementLogN(*this); }

OxXmlObject* OxExpressionElementLogN::newObject() const { return new OxExpressionElementLogN(); }

bool OxExpressionElementLogN::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionElementLogN const*>(other));
}

void OxExpressionElementLogN::registerComponents() { OxExpressionBaseBinary::registerComponents(); }

OxVelocityControlData const& OxExpressionElementLogN::value() const {
  OxExpressionElement const* l = left();
  // The result outlives the call, so without the clearing a node that lost its left operand would
  // still show its former logarithms.
  if (!l) {
    result().clear();
    return result();
  }
  double base = 0.0;
  // The null test must come first because the same condition dereferences right(). The initial 0.0
  // is not used as a base, since base is passed on only when firstElement succeeds. A left element
  // of 8 with base 2 gives 3.
  if (right() && OxExpressionTree::firstElement(right()->value(), base))
    l->value().elementLogN(result(), base);
  else
    l->value().elementLog(result());
  return result();
}

// The inner node gives the logarithm of 5.5 to base 5.5, which is 1; the outer one then gives that
// of 1, which is 0.
OxExpressionElementLogN OxExpressionElementLogN::testObject() {
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionElementLogN inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionElementLogN node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
