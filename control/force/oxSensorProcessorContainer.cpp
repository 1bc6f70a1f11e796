/*
 * Keeps a held sensor processor linked to its container through copying and replacement, and lists
 * the processor kinds that can be created by element name. An empty container is valid, and both
 * linking methods then do nothing.
 */
#include "control/force/oxSensorProcessorContainer.h"

#include <typeinfo>

#include "control/force/oxSixAxisSensorProcessor.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/oxControlTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxSensorProcessorContainer::OxSensorProcessorContainer(OxSensorProcessorContainer const& other)
    : OxBaseExpressionTreeContainer<OxBaseSensorProcessor>(other) {
  // The base copy alone does not run this class's linking, so the copied processor is pointed at
  // the new container here.
  setTopElementContainerToThis();
}

OxSensorProcessorContainer::~OxSensorProcessorContainer() = default;

OxToken const& OxSensorProcessorContainer::classToken() { return OxControl::OxSensorProcessorContainerToken; }

void OxSensorProcessorContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxSensorProcessorContainer));
  // A further processor kind needs its own entry here before it can be created from its element
  // name.
  registerComponentCreator(OxTouchSensorProcessor::classToken(), &OxTouchSensorProcessor::creator);
  registerComponentCreator(OxSixAxisSensorProcessor::classToken(), &OxSixAxisSensorProcessor::creator);
}

void OxSensorProcessorContainer::setTopElementContainerToThis() {
  if (OxBaseSensorProcessor* element = topElement()) element->setContainer(this);
}

// Passes on the given owner rather than this container, so a later setTopElementContainerToThis()
// replaces it.
void OxSensorProcessorContainer::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  if (OxBaseSensorProcessor* element = topElement()) element->setContainer(owner);
}

bool OxSensorProcessorContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSensorProcessorContainer const*>(other);
}

OxSensorProcessorContainer OxSensorProcessorContainer::testObject() {
  OxSensorProcessorContainer container;
  container.setTopElement(OxTouchSensorProcessor::testObject());
  return container;
}

