#include "grasping/oxManipulatorGraspingModule.h"

#include <typeinfo>

#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorGraspingModule::~OxManipulatorGraspingModule() = default;

OxToken const& OxManipulatorGraspingModule::classToken() {
  return OxGrasping::OxManipulatorGraspingModuleToken;
}

void OxManipulatorGraspingModule::registerComponentCreators() {}

bool OxManipulatorGraspingModule::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorGraspingModule const*>(other);
}

bool OxManipulatorGraspingModule::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorGraspingModule.xml", classToken());
}
