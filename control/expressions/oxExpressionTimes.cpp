/*
 * Evaluates both operands and multiplies them, left factor first, into this node's result.
 * Operands may be products themselves, so one value() call runs down the whole tree. The node adds
 * no data, so equality() hands over to the binary base once the types match.
 */
#include "control/expressions/oxExpressionTimes.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxExpressionTimes::~OxExpressionTimes() = default;

OxToken OxExpressionTimes::token() const { return classToken(); }

OxToken const& OxExpressionTimes::classToken() { return OxControl::OxTimesToken; }

OxXmlObject* OxExpressionTimes::clone() const { return new OxExpressionTimes(*this); }

OxXmlObject* OxExpressionTimes::newObject() const { return new OxExpressionTimes(); }

bool OxExpressionTimes::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExpressionBaseBinary::operator==(*static_cast<OxExpressionTimes const*>(other));
}

void OxExpressionTimes::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxExpressionTimes));
  OxExpressionBaseBinary::registerComponents();
}

OxVelocityControlData const& OxExpressionTimes::value() const {
  // Tested before either operand is evaluated. Clearing drops the product of an earlier call, so a
  // node that lost an operand does not return it.
  if (!left() || !right()) {
    result().clear();
    return result();
  }
  OxExpressionTree::productInto(left()->value(), right()->value(), result());
  return result();
}

// Nests one product in another: (5.5 x 5.5) x 5.5 = 30.25 x 5.5 = 166.375.
OxExpressionTimes OxExpressionTimes::testObject() {
  OxExpressionScalarConstant const constant = OxExpressionScalarConstant::objectWithValue(5.5);
  OxExpressionTimes inner;
  inner.setLeft(constant);
  inner.setRight(constant);
  OxExpressionTimes node;
  node.setLeft(inner);
  node.setRight(constant);
  return node;
}
