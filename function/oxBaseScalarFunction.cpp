/*
 * Copies, compares and registers the two end values that the scalar function kinds share; the
 * curve between them is left to the derived classes.
 */
#include "function/oxBaseScalarFunction.h"

#include "function/oxFunctionTokens.h"

OxBaseScalarFunction::OxBaseScalarFunction(OxBaseScalarFunction const& other)
    : OxBaseExpressionTreeElement(other), m_startValue(other.m_startValue), m_endValue(other.m_endValue) {}

OxBaseScalarFunction::~OxBaseScalarFunction() = default;

OxBaseScalarFunction& OxBaseScalarFunction::operator=(OxBaseScalarFunction const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    // Assigns the number inside the member; the member stays the same object, whose address
    // registerComponents passes on.
    m_startValue.value() = other.m_startValue.value();
    m_endValue.value() = other.m_endValue.value();
  }
  return *this;
}

bool OxBaseScalarFunction::operator==(OxBaseScalarFunction const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) && m_startValue == other.m_startValue &&
         m_endValue == other.m_endValue;
}

void OxBaseScalarFunction::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  // The name ties the XML member to this field.
  registerComponent(OxFunction::OxStartValueToken, &m_startValue);
  registerComponent(OxFunction::OxEndValueToken, &m_endValue);
}
