/*
 * Sets up a colour camera on top of OxImageSensor, adding a descriptor to what the base stores,
 * writes and compares. Both constructors give it the same display type and three channels,
 * whichever way the image size is supplied. Registration and comparison each run the base's part
 * first and then add the descriptor.
 */
#include "imageSensor/oxColorImageSensor.h"

#include "imageSensor/oxImgSensorTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxColorImageSensor::OxColorImageSensor() {
  setDisplayType("colorImageSensorDisplay");
  setNumChannels(3);
}

OxColorImageSensor::OxColorImageSensor(unsigned int width, unsigned int height, double frameRate)
    : OxImageSensor(width, height, frameRate) {
  setDisplayType("colorImageSensorDisplay");
  setNumChannels(3);
}

OxColorImageSensor::~OxColorImageSensor() = default;

bool OxColorImageSensor::operator==(OxColorImageSensor const& other) const {
  return OxImageSensor::operator==(other) && m_descriptor == other.m_descriptor;
}

void OxColorImageSensor::registerComponents() {
  OxImageSensor::registerComponents();
  registerComponent(OxImgSensor::OxColorImageSensorDescriptorToken, &m_descriptor);
}

bool OxColorImageSensor::equality(OxXmlObject const* other) const {
  auto const* sensor = dynamic_cast<OxColorImageSensor const*>(other);
  // The qualified call names the comparison of this class, so for two objects of a derived class
  // only the colour part decides.
  return sensor != nullptr && OxColorImageSensor::operator==(*sensor);
}

bool OxColorImageSensor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxColorImageSensor.xml", classToken());
}

OxToken const& OxColorImageSensor::classToken() { return OxImgSensor::OxColorImageSensorToken; }

// Filling a sensor passed by reference lets a derived class give its own test object the same
// colour values.
void OxColorImageSensor::setTestMembers(OxColorImageSensor& sensor) {
  sensor.setImageSize(320, 240);
  sensor.setFrameRate(30.0);
  sensor.setManipulatorIndex(0);
  sensor.setLinkIdentifier("link-1");
  sensor.setFieldOfView(0.5);
}

OxColorImageSensor OxColorImageSensor::testObject() {
  OxColorImageSensor sensor;
  setTestMembers(sensor);
  return sensor;
}
