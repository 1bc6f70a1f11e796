/*
 * Creates, copies and compares the holder of a contact model, and keeps the held model's container
 * pointer on the holder it sits in. Creators are registered by element token, which is how a model
 * named in a file can be built.
 */
#include "manipulator/actuators/oxCollisionForceContainer.h"

#include <typeinfo>

#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxCollisionForceContainer::OxCollisionForceContainer(OxCollisionForceContainer const& other)
    : OxBaseExpressionTreeContainer<OxBaseCollisionForceProcessor>(other) {
  // Done here because a virtual call made inside the base constructor would not reach this class's
  // override.
  setTopElementContainerToThis();
}

OxCollisionForceContainer::~OxCollisionForceContainer() = default;

OxXmlObject* OxCollisionForceContainer::clone() const { return new OxCollisionForceContainer(*this); }

OxXmlObject* OxCollisionForceContainer::newObject() const { return new OxCollisionForceContainer(); }

bool OxCollisionForceContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCollisionForceContainer const*>(other);
}

bool OxCollisionForceContainer::selfTest() const {
  // The round trip runs on a fresh test object, so this container's own contents do not affect the
  // result.
  return OxXml::roundTripSelfTest(testObject(), "OxCollisionForceContainer.xml", classToken());
}

OxToken OxCollisionForceContainer::token() const { return classToken(); }

OxToken const& OxCollisionForceContainer::classToken() { return OxManip::OxCollisionForceContainerToken; }

void OxCollisionForceContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxCollisionForceContainer));
  // A further contact model kind needs its own token and creator registered here.
  registerComponentCreator(OxMassSpringCollisionForceProcessor::classToken(),
                           &OxMassSpringCollisionForceProcessor::creator);
}

void OxCollisionForceContainer::setTopElementContainerToThis() {
  // An empty container has a null top element and nothing to set.
  if (OxBaseCollisionForceProcessor* element = topElement()) element->setContainer(this);
}

OxCollisionForceContainer OxCollisionForceContainer::testObject() {
  OxCollisionForceContainer container;
  container.setTopElement(OxMassSpringCollisionForceProcessor::testObject());
  // Returned in place or through the copy constructor, which points the model at the new
  // container; the declared copy operations leave no implicit move.
  return container;
}
