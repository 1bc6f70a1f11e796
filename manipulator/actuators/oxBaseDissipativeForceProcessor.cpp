/*
 * Carries the friction coefficient lookup tool through copying, comparison and registration for
 * the friction model kinds; computing the friction is left to the pure virtual process().
 */
#include "manipulator/actuators/oxBaseDissipativeForceProcessor.h"

#include "manipulator/oxManipTokens.h"

OxBaseDissipativeForceProcessor::OxBaseDissipativeForceProcessor(OxBaseDissipativeForceProcessor const& other)
    : OxBaseExpressionTreeElement(other), m_lookupTool(other.m_lookupTool) {}

OxBaseDissipativeForceProcessor& OxBaseDissipativeForceProcessor::operator=(
    OxBaseDissipativeForceProcessor const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    // A kind that writes its own assignment has to call this one, or it keeps its old
    // coefficients.
    m_lookupTool = other.m_lookupTool;
  }
  return *this;
}

OxBaseDissipativeForceProcessor::~OxBaseDissipativeForceProcessor() = default;

bool OxBaseDissipativeForceProcessor::operator==(OxBaseDissipativeForceProcessor const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) && m_lookupTool == other.m_lookupTool;
}

void OxBaseDissipativeForceProcessor::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  registerComponent(OxManip::OxFrictionCoefficientLookupToolToken, &m_lookupTool);
}
