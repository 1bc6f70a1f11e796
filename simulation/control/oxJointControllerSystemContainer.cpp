/*
 * Keeps a held joint controller system pointing at the container that currently holds it, and
 * passes torque, input and merge requests on to that system. The base class does the storing and
 * copying; copy construction and assignment here add the step that names the new container
 * afterwards. The held system may be absent, so each forwarding method fetches it and tests it for
 * null before use.
 */
#include "simulation/control/oxJointControllerSystemContainer.h"

#include <typeinfo>

#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxJointControllerSystemContainer::OxJointControllerSystemContainer(
    OxJointControllerSystemContainer const& other)
    : OxBaseExpressionTreeContainer<OxBaseJointControllerSystem>(other) {
  // Has to follow the base copy: the element held now is this container's own copy and must name
  // this object, not the container it was copied from.
  setTopElementContainerToThis();
}

OxJointControllerSystemContainer& OxJointControllerSystemContainer::operator=(
    OxJointControllerSystemContainer const& other) {
  OxBaseExpressionTreeContainer<OxBaseJointControllerSystem>::operator=(other);
  setTopElementContainerToThis();
  return *this;
}

OxJointControllerSystemContainer::~OxJointControllerSystemContainer() = default;

OxToken const& OxJointControllerSystemContainer::classToken() {
  return OxSim::OxJointControllerSystemContainerToken;
}

void OxJointControllerSystemContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxJointControllerSystemContainer));
  registerComponentCreator(OxJointControllerSystem::classToken(), &OxJointControllerSystem::creator);
}

void OxJointControllerSystemContainer::setTopElementContainerToThis() {
  if (OxBaseJointControllerSystem* element = topElement()) element->setContainer(this);
}

bool OxJointControllerSystemContainer::equality(OxXmlObject const* other) const {
  // The exact type test comes before the cast, so null or an object of another class, even a
  // derived one, compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxJointControllerSystemContainer const*>(other);
}

void OxJointControllerSystemContainer::calculateControlTorques(
    OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
    OxXmlVectorType<OxManipulatorTorque>& torques) const {
  if (OxBaseJointControllerSystem const* system = topElement())
    system->calculateControlTorques(stated, desired, torques);
}

void OxJointControllerSystemContainer::calculateControlInputs(
    OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
    OxXmlVectorType<OxManipulatorControlInput>& inputs) const {
  if (OxBaseJointControllerSystem const* system = topElement())
    system->calculateControlInputs(stated, desired, inputs);
}

bool OxJointControllerSystemContainer::mergeWith(OxJointControllerSystemContainer const& other,
                                                 OxStatedSystem const& stated) {
  OxBaseJointControllerSystem* system = topElement();
  // The other container's element is passed on even when it is null, so the held system's
  // mergeWith has to accept a null pointer.
  return system != nullptr && system->mergeWith(other.topElement(), stated);
}

OxJointControllerSystemContainer OxJointControllerSystemContainer::testObject() {
  OxJointControllerSystemContainer container;
  container.setTopElement(OxJointControllerSystem::testObject());
  // If the return is not elided it runs the copy constructor, which points the sample at the new
  // container.
  return container;
}

bool OxJointControllerSystemContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxJointControllerSystemContainer.xml", classToken());
}
