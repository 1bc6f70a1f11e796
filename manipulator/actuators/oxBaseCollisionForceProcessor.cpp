/*
 * Copies, compares and registers what contact model kinds share, the expression tree element's
 * state and the friction container; the contact computation itself stays pure virtual.
 */
#include "manipulator/actuators/oxBaseCollisionForceProcessor.h"

#include "manipulator/oxManipTokens.h"

OxBaseCollisionForceProcessor::OxBaseCollisionForceProcessor(OxBaseCollisionForceProcessor const& other)
    : OxBaseExpressionTreeElement(other), m_dissipativeContainer(other.m_dissipativeContainer) {}

OxBaseCollisionForceProcessor& OxBaseCollisionForceProcessor::operator=(
    OxBaseCollisionForceProcessor const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    m_dissipativeContainer = other.m_dissipativeContainer;
  }
  return *this;
}

OxBaseCollisionForceProcessor::~OxBaseCollisionForceProcessor() = default;

bool OxBaseCollisionForceProcessor::operator==(OxBaseCollisionForceProcessor const& other) const {
  // The base parts are compared first; when they differ, the friction containers are not looked
  // at.
  return OxBaseExpressionTreeElement::operator==(other) &&
         m_dissipativeContainer == other.m_dissipativeContainer;
}

void OxBaseCollisionForceProcessor::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  // The registered pointer is to this object's own member, so it serves this object and not a copy
  // of it.
  registerComponent(OxManip::OxDissipativeForceProcessorContainerToken, &m_dissipativeContainer);
}
