/*
 * Forwards camera operations to the held element and supplies fixed answers when there is none.
 * The creator registered here ties the element name of a camera kind to the function that makes
 * it, and the test objects wrap the matching ones of OxCameraDataFromFile.
 */
#include "sensCore/camera/oxCameraInterfaceContainer.h"

#include <typeinfo>

#include "sensCore/camera/oxCameraDataFromFile.h"
#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// One object for the whole program, handed out by every container without a camera.
OxCameraData OxCameraInterfaceContainer::m_theCameraData;

OxToken const& OxCameraInterfaceContainer::classToken() {
  return OxSensorCore::OxCameraInterfaceContainerToken;
}

// A further camera kind needs its own line here before it can be created by its element name.
void OxCameraInterfaceContainer::registerComponentCreators() {
  registerComponentCreator(OxCameraDataFromFile::classToken(), &OxCameraDataFromFile::creator);
}

bool OxCameraInterfaceContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCameraInterfaceContainer const*>(other);
}

bool OxCameraInterfaceContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxCameraInterfaceContainer.xml", classToken());
}

OxCameraInterfaceContainer OxCameraInterfaceContainer::holding(OxCameraInterface const& camera) {
  OxCameraInterfaceContainer container;
  container.setElement(camera);
  return container;
}

OxCameraInterfaceContainer OxCameraInterfaceContainer::testObject() {
  return holding(OxCameraDataFromFile::testObject());
}

OxCameraInterfaceContainer OxCameraInterfaceContainer::testObjectLighting() {
  return holding(OxCameraDataFromFile::testObjectLighting());
}

OxCameraInterfaceContainer OxCameraInterfaceContainer::testObjectBridgeCalibration() {
  return holding(OxCameraDataFromFile::testObjectBridgeCalibration());
}

OxCameraInterfaceContainer OxCameraInterfaceContainer::testObjectCalibration() {
  return holding(OxCameraDataFromFile::testObjectCalibration());
}

bool OxCameraInterfaceContainer::turnOnCamera() { return element() ? element()->turnOnCamera() : false; }

bool OxCameraInterfaceContainer::turnOffCamera() { return element() ? element()->turnOffCamera() : false; }

bool OxCameraInterfaceContainer::status() const { return element() ? element()->status() : false; }

std::uint16_t OxCameraInterfaceContainer::cameraId() const { return element() ? element()->cameraId() : 0; }

// The reference is writable and `clear` does not touch the shared object, so that object stays
// empty only as long as no caller adds images to it.
OxCameraData& OxCameraInterfaceContainer::getCameraData(bool clear) {
  return element() ? element()->getCameraData(clear) : m_theCameraData;
}

void OxCameraInterfaceContainer::setImageParameters(std::uint32_t first, std::uint32_t second,
                                                    std::uint32_t third, std::uint32_t fourth) {
  // Without a camera the four values are dropped, not kept for one that is set later.
  if (element()) element()->setImageParameters(first, second, third, fourth);
}
