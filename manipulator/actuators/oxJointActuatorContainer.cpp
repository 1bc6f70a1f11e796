/*
 * Implements a holder whose one registered kind is the old joint actuator: the creator registered
 * here lets reading build that actuator from its token, and the self-test exercises a holder
 * filled with a sample.
 */
#include "manipulator/actuators/oxJointActuatorContainer.h"

#include <string>
#include <typeinfo>

#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxJointActuatorContainer::classToken() {
  static OxToken const theToken = OxManip::OxManipNamespace + "jointActuatorContainer";
  return theToken;
}

OxToken OxJointActuatorContainer::token() const { return classToken(); }

bool OxJointActuatorContainer::read(OxXmlReader& reader) {
  // Empties the holder through the base assignment before reading, so an actuator held earlier
  // cannot survive a read that supplies none. The old content is gone even if the read then fails.
  OxXmlVariableElementType<OxBaseJointActuator>::operator=(OxJointActuatorContainer());
  return OxXmlVariableElementType<OxBaseJointActuator>::read(reader);
}

void OxJointActuatorContainer::registerComponentCreators() {
  registerComponentCreator(OxOldJointActuator::classToken(), &OxOldJointActuator::creator);
}

bool OxJointActuatorContainer::equality(OxXmlObject const* other) const {
  // The type check guards the cast and comes first.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxJointActuatorContainer const*>(other);
}

OxJointActuatorContainer OxJointActuatorContainer::testObject() {
  OxJointActuatorContainer sample;
  sample.setElement(OxOldJointActuator::testObject());
  return sample;
}

bool OxJointActuatorContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxJointActuatorContainer.xml",
                                  OxManip::OxJointActuatorContainerToken);
}
