/*
 * Extends the colour sensor with a synthetic descriptor and its own display type. Registration and
 * comparison run the colour sensor's part first and then add the descriptor, so both must be kept
 * in step when a member is added.
 */
#include "imageSensor/oxSyntheticColorImageSensor.h"

#include "imageSensor/oxImgSensorTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSyntheticColorImageSensor::OxSyntheticColorImageSensor() {
  // Runs after the base constructor and so replaces any display type set there.
  setDisplayType("syntheticColorImageSensorDisplay");
}

OxSyntheticColorImageSensor::OxSyntheticColorImageSensor(unsigned int width, unsigned int height,
                                                         double frameRate)
    : OxColorImageSensor(width, height, frameRate) {
  // Repeated because this constructor does not delegate to the default one.
  setDisplayType("syntheticColorImageSensorDisplay");
}

OxSyntheticColorImageSensor::~OxSyntheticColorImageSensor() = default;

bool OxSyntheticColorImageSensor::operator==(OxSyntheticColorImageSensor const& other) const {
  return OxColorImageSensor::operator==(other) && m_syntheticDescriptor == other.m_syntheticDescriptor;
}

void OxSyntheticColorImageSensor::registerComponents() {
  OxColorImageSensor::registerComponents();
  registerComponent(OxImgSensor::OxSyntheticImageSensorDescriptorToken, &m_syntheticDescriptor);
}

bool OxSyntheticColorImageSensor::equality(OxXmlObject const* other) const {
  auto const* sensor = dynamic_cast<OxSyntheticColorImageSensor const*>(other);
  return sensor != nullptr && *this == *sensor;
}

bool OxSyntheticColorImageSensor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSyntheticColorImageSensor.xml", classToken());
}

OxToken const& OxSyntheticColorImageSensor::classToken() {
  return OxImgSensor::OxSyntheticColorImageSensorToken;
}

OxSyntheticColorImageSensor OxSyntheticColorImageSensor::testObject() {
  OxSyntheticColorImageSensor sensor;
  setTestMembers(sensor);
  sensor.setSyntheticDescriptor(OxSyntheticImageSensorDescriptor::testObject());
  // Must come after setTestMembers(): installing the vector prepares the tables at once, for the
  // size the sensor has at that moment. Done earlier, they would be drawn for the size the
  // constructor left.
  sensor.setSensorNoiseVector(OxSensorNoiseVector::testObject());
  return sensor;
}
