/*
 * Lets a list of joint controllers be rebuilt from a document by tying the element names of two
 * concrete controller kinds to their creators. The elements are held as the common base class, so
 * the creator chosen by name decides which kind is made. Comparison requires the same exact vector
 * type before it looks at the contents.
 */
#include "simulation/control/oxManipJointControllerVector.h"

#include <typeinfo>

#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxManipJointController.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxManipulatorJointControllerVector::~OxManipulatorJointControllerVector() = default;

OxToken const& OxManipulatorJointControllerVector::classToken() {
  return OxSim::OxManipulatorJointControllerVectorToken;
}

void OxManipulatorJointControllerVector::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxManipulatorJointControllerVector));
  registerComponentCreator(OxManipulatorJointController::classToken(),
                           &OxManipulatorJointController::creator);
  registerComponentCreator(OxFeedforwardManipulatorJointController::classToken(),
                           &OxFeedforwardManipulatorJointController::creator);
}

bool OxManipulatorJointControllerVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorJointControllerVector const*>(other);
}

OxManipulatorJointControllerVector OxManipulatorJointControllerVector::testObject() {
  OxManipulatorJointControllerVector controllers;
  // The argument is a temporary, so the vector has to hold its own copy of it.
  controllers.pushBack(OxManipulatorJointController());
  return controllers;
}

bool OxManipulatorJointControllerVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorJointControllerVector.xml", classToken());
}
