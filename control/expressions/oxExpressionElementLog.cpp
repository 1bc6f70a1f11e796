/*
 * Evaluates the natural logarithm of each element of a single child's value. value() evaluates the
 * child first, then has the child's data write its logarithms into this node's own result, to
 * which it returns a reference.
 */
#include "control/expressions/oxExpressionElementLog.h"

#include <typeinfo>

#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"

OxExpressionElementLog::~OxExpressionElementLog() = default;

OxToken OxExpressionElementLog::token() const { return classToken(); }

OxToken const& OxExpressionElementLog::classToken() { return OxControl::OxElementLogToken; }

OxXmlObject* OxExpressionElementLog::clone() const { return new OxExpressionElementLog(*this); }

OxXmlObject* OxExpressionElementLog::newObject() const { return new OxExpressionElementLog(); }

// A node of another dynamic type is unequal even if it derives from this class, and the type test
// is what makes the cast valid.
bool OxExpressionElementLog::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseUnary::operator==(*static_cast<OxExpressionElementLog const*>(other));
}

void OxExpressionElementLog::registerComponents() { OxExpressionBaseUnary::registerComponents(); }

OxVelocityControlData const& OxExpressionElementLog::value() const {
  // With 5.5 in the child the result becomes about 1.705.
  if (OxExpressionElement const* operand = child()) operand->value().elementLog(result());
  return result();
}

OxExpressionElementLog OxExpressionElementLog::testObject() {
  OxExpressionElementLog node;
  node.setChild(OxExpressionScalarConstant::objectWithValue(5.5));
  return node;
}
