/*
 * Makes a single-slot holder of a friction model copyable, comparable and creatable by element
 * name. The held model keeps a pointer back to its holder, so the copy constructor renews that
 * pointer once the base has copied the slot, and clone gets the same treatment by going through
 * it. Registration ties the model's token to the function that creates it.
 */
#include "manipulator/actuators/oxDissipativeForceProcessorContainer.h"

#include <typeinfo>

#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxDissipativeForceProcessorContainer::OxDissipativeForceProcessorContainer(
    OxDissipativeForceProcessorContainer const& other)
    : OxBaseExpressionTreeContainer<OxBaseDissipativeForceProcessor>(other) {
  // Has to follow the base copy, since this container holds no model until then.
  setTopElementContainerToThis();
}

OxDissipativeForceProcessorContainer::~OxDissipativeForceProcessorContainer() = default;

OxXmlObject* OxDissipativeForceProcessorContainer::clone() const {
  return new OxDissipativeForceProcessorContainer(*this);
}

OxXmlObject* OxDissipativeForceProcessorContainer::newObject() const {
  return new OxDissipativeForceProcessorContainer();
}

bool OxDissipativeForceProcessorContainer::equality(OxXmlObject const* other) const {
  // The type check comes before the cast and makes it valid; a null pointer or an object of a
  // derived class compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDissipativeForceProcessorContainer const*>(other);
}

bool OxDissipativeForceProcessorContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDissipativeForceProcessorContainer.xml", classToken());
}

OxToken OxDissipativeForceProcessorContainer::token() const { return classToken(); }

OxToken const& OxDissipativeForceProcessorContainer::classToken() {
  return OxManip::OxDissipativeForceProcessorContainerToken;
}

void OxDissipativeForceProcessorContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxDissipativeForceProcessorContainer));
  registerComponentCreator(OxDissipativeForceProcessor::classToken(), &OxDissipativeForceProcessor::creator);
}

void OxDissipativeForceProcessorContainer::setTopElementContainerToThis() {
  // An empty container has no model to tell, so null is skipped.
  if (OxBaseDissipativeForceProcessor* element = topElement()) element->setContainer(this);
}

OxDissipativeForceProcessorContainer OxDissipativeForceProcessorContainer::testObject() {
  OxDissipativeForceProcessorContainer container;
  container.setTopElement(OxDissipativeForceProcessor::testObject());
  return container;
}
