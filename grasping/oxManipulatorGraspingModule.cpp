#include "grasping/oxManipulatorGraspingModule.h"

#include <typeinfo>

#include "grasping/oxGraspingTokens.h"
#include "grasping/oxHandGraspingModule.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorGraspingModule::~OxManipulatorGraspingModule() = default;

OxToken const& OxManipulatorGraspingModule::classToken() {
  return OxGrasping::OxManipulatorGraspingModuleToken;
}

void OxManipulatorGraspingModule::registerComponentCreators() {
  registerComponentCreator(OxHandGraspingModule::classToken(), &OxHandGraspingModule::creator);
}

OxBaseHandGraspingModule* OxManipulatorGraspingModule::getGraspingModule(
    std::string const& description) const {
  for (OxBaseHandGraspingModule* hand : vectorContainer())
    if (hand && hand->handDescriptor() == description) return hand;
  return nullptr;
}

OxManipulatorGraspingModule OxManipulatorGraspingModule::testObject() {
  OxManipulatorGraspingModule hands;
  hands.pushBackGraspingModule(OxHandGraspingModule::testObject());
  return hands;
}

bool OxManipulatorGraspingModule::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorGraspingModule const*>(other);
}

bool OxManipulatorGraspingModule::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorGraspingModule.xml", classToken());
}
