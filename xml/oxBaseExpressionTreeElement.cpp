/*
 * Copies and compares the element's link to its container, without ever owning that container.
 */
#include "xml/oxBaseExpressionTreeElement.h"

OxBaseExpressionTreeElement::~OxBaseExpressionTreeElement() = default;

OxBaseExpressionTreeElement& OxBaseExpressionTreeElement::operator=(
    const OxBaseExpressionTreeElement& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    // The target now names the other's container; if a different one holds it, setContainer() must
    // be called again.
    m_container = other.m_container;
  }
  return *this;
}

bool OxBaseExpressionTreeElement::operator==(const OxBaseExpressionTreeElement& other) const {
  return OxXmlCompoundType::operator==(other) && (m_container == nullptr) == (other.m_container == nullptr);
}

void OxBaseExpressionTreeElement::registerComponents() {}
