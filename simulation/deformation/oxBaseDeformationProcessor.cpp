/*
 * Copies, assigns and compares the settings shared by deformation processors, and registers the
 * one that goes into documents.
 */
#include "simulation/deformation/oxBaseDeformationProcessor.h"

#include "simulation/oxSimTokens.h"

OxBaseDeformationProcessor::OxBaseDeformationProcessor(OxBaseDeformationProcessor const& other)
    : OxBaseExpressionTreeElement(other),
      m_activateTextureMarking(other.m_activateTextureMarking),
      m_textureMarkingLevel(other.m_textureMarkingLevel) {}

OxBaseDeformationProcessor::~OxBaseDeformationProcessor() = default;

OxBaseDeformationProcessor& OxBaseDeformationProcessor::operator=(OxBaseDeformationProcessor const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    m_activateTextureMarking = other.m_activateTextureMarking;
    m_textureMarkingLevel = other.m_textureMarkingLevel;
  }
  return *this;
}

bool OxBaseDeformationProcessor::operator==(OxBaseDeformationProcessor const& other) const {
  return OxBaseExpressionTreeElement::operator==(other) &&
         m_activateTextureMarking == other.m_activateTextureMarking &&
         m_textureMarkingLevel == other.m_textureMarkingLevel;
}

void OxBaseDeformationProcessor::registerComponents() {
  OxBaseExpressionTreeElement::registerComponents();
  // The marking level is left out here but compared by operator==: a processor with level 3,
  // written and read into a new one, comes back with level 0 and compares unequal.
  registerComponent(OxSim::OxActivateTextureMarkingToken, &m_activateTextureMarking);
}
