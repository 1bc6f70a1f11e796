/*
 * Keeps one viewing distance as a registered XML component and includes it in comparison and in
 * the self test's document round trip.
 */
#include "imageSensor/oxColorImageSensorDescriptor.h"

#include "imageSensor/oxImgSensorTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxColorImageSensorDescriptor::~OxColorImageSensorDescriptor() = default;

bool OxColorImageSensorDescriptor::operator==(OxColorImageSensorDescriptor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_viewDistance == other.m_viewDistance;
}

void OxColorImageSensorDescriptor::registerComponents() {
  registerComponent(OxImgSensor::OxViewDistanceToken, &m_viewDistance);
}

bool OxColorImageSensorDescriptor::equality(OxXmlObject const* other) const {
  // The cast gives null both for a null argument and for an object of another type, so the single
  // test below covers both.
  auto const* descriptor = dynamic_cast<OxColorImageSensorDescriptor const*>(other);
  return descriptor != nullptr && *this == *descriptor;
}

bool OxColorImageSensorDescriptor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxColorImageSensorDescriptor.xml", classToken());
}

OxToken const& OxColorImageSensorDescriptor::classToken() {
  return OxImgSensor::OxColorImageSensorDescriptorToken;
}

OxColorImageSensorDescriptor OxColorImageSensorDescriptor::testObject() {
  OxColorImageSensorDescriptor descriptor;
  // 2.0 differs from the default of 1.0, so a distance lost on the way through a document leaves
  // an object unequal to this one.
  descriptor.setViewDistance(2.0);
  return descriptor;
}
