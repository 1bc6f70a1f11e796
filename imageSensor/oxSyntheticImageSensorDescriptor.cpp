/*
 * Registers one double as an XML component; equality and the self test both build on that single
 * member.
 */
#include "imageSensor/oxSyntheticImageSensorDescriptor.h"

#include "imageSensor/oxImgSensorTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSyntheticImageSensorDescriptor::~OxSyntheticImageSensorDescriptor() = default;

bool OxSyntheticImageSensorDescriptor::operator==(OxSyntheticImageSensorDescriptor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_viewDistance == other.m_viewDistance;
}

void OxSyntheticImageSensorDescriptor::registerComponents() {
  // The pointer refers to this object's own member, so it must not be used after the object is
  // gone.
  registerComponent(OxImgSensor::OxViewDistanceToken, &m_viewDistance);
}

bool OxSyntheticImageSensorDescriptor::equality(OxXmlObject const* other) const {
  // The cast yields null for a null `other` and for an unrelated type, so both compare unequal.
  auto const* descriptor = dynamic_cast<OxSyntheticImageSensorDescriptor const*>(other);
  return descriptor != nullptr && *this == *descriptor;
}

bool OxSyntheticImageSensorDescriptor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSyntheticImageSensorDescriptor.xml", classToken());
}

OxToken const& OxSyntheticImageSensorDescriptor::classToken() {
  return OxImgSensor::OxSyntheticImageSensorDescriptorToken;
}

OxSyntheticImageSensorDescriptor OxSyntheticImageSensorDescriptor::testObject() {
  OxSyntheticImageSensorDescriptor descriptor;
  // Differs from the default 1.0, so a value that was never read back can be told apart.
  descriptor.setViewDistance(2.0);
  return descriptor;
}
