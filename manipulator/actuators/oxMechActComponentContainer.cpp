/*
 * Gives an actuator one optional mechanical stage: torque calls go to the held component, or take
 * a neutral value when there is none. The creator registered here lets the XML base build the
 * component by its token, and read() empties the holder before that base fills it.
 */
#include "manipulator/actuators/oxMechActComponentContainer.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxToken const& OxMechanicalActuatorComponentContainer::classToken() {
  return OxManip::OxMechanicalActuatorComponentContainerToken;
}

OxToken OxMechanicalActuatorComponentContainer::token() const { return classToken(); }

void OxMechanicalActuatorComponentContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxMechanicalActuatorComponentContainer));
  registerComponentCreator(OxMechanicalActuatorComponent::classToken(),
                           &OxMechanicalActuatorComponent::creator);
}

// The exact type match comes before the cast, so null or an object of a derived class compares
// unequal.
bool OxMechanicalActuatorComponentContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxMechanicalActuatorComponentContainer const*>(other);
}

OxMechanicalActuatorComponentContainer OxMechanicalActuatorComponentContainer::testObject() {
  OxMechanicalActuatorComponentContainer sample;
  // With a component set, the self test's round trip covers the held child and not just an empty
  // holder.
  sample.setElement(OxMechanicalActuatorComponent::testObject());
  return sample;
}

bool OxMechanicalActuatorComponentContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxMechanicalActuatorComponentContainer.xml",
                                  OxManip::OxMechanicalActuatorComponentContainerToken);
}

double OxMechanicalActuatorComponentContainer::outputTorque(double u, double load,
                                                            OxJointActuatorStates const& states) const {
  return element() ? element()->outputTorque(u, load, states) : u;
}

// Zero is neutral in a torque sum, so an empty holder adds nothing.
double OxMechanicalActuatorComponentContainer::linearTorque(OxJointActuatorStates const& states) const {
  return element() ? element()->linearTorque(states) : 0.0;
}

bool OxMechanicalActuatorComponentContainer::read(OxXmlReader& reader) {
  // Drops the component from an earlier read, which would otherwise survive an element that has no
  // child.
  OxXmlVariableElementType<OxMechanicalActuatorComponent>::operator=(
      OxMechanicalActuatorComponentContainer());
  return OxXmlVariableElementType<OxMechanicalActuatorComponent>::read(reader);
}
