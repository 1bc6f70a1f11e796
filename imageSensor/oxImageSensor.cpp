/*
 * Holds what the image sensor kinds share: registration of the XML members, reading, comparison,
 * placement and the upkeep of the noise tables. Reading and installing a noise vector both end in
 * one preparation step, which passes this sensor to each model in turn. Placement is left entirely
 * to the link attachment.
 */
#include "imageSensor/oxImageSensor.h"

#include "imageSensor/oxImgSensorTokens.h"

// Only these three values are taken over; the channel count, field of view and the rest keep their
// in-class defaults until a kind or a setter changes them.
OxImageSensor::OxImageSensor(unsigned int width, unsigned int height, double frameRate)
    : m_width(width), m_height(height), m_frameRate(frameRate) {}

OxImageSensor::~OxImageSensor() = default;

bool OxImageSensor::operator==(OxImageSensor const& other) const {
  return OxXmlCompoundType::operator==(other) && m_displayType == other.m_displayType &&
         m_label == other.m_label && m_width == other.m_width && m_height == other.m_height &&
         m_numChannels == other.m_numChannels && m_frameRate == other.m_frameRate &&
         m_linkAttachment == other.m_linkAttachment && m_fieldOfView == other.m_fieldOfView &&
         m_sensorNoiseVector == other.m_sensorNoiseVector;
}

void OxImageSensor::registerComponents() {
  registerComponent(OxImgSensor::OxDisplayTypeToken, &m_displayType);
  registerComponent(OxImgSensor::OxLabelToken, &m_label);
  registerComponent(OxImgSensor::OxWidthToken, &m_width);
  registerComponent(OxImgSensor::OxHeightToken, &m_height);
  registerComponent(OxImgSensor::OxNumChannelsToken, &m_numChannels);
  registerComponent(OxImgSensor::OxFrameRateToken, &m_frameRate);
  registerComponent(OxImgSensor::OxLinkAttachmentToken, &m_linkAttachment);
  registerComponent(OxImgSensor::OxFieldOfViewToken, &m_fieldOfView);
  registerComponent(OxImgSensor::OxSensorNoiseVectorToken, &m_sensorNoiseVector);
}

bool OxImageSensor::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // Has to follow the read, because the models size their tables from the dimensions it has just
  // filled in.
  bool const prepared = initSensorNoiseVector();
  return result && prepared;
}

void OxImageSensor::setImageSize(unsigned int width, unsigned int height) {
  // Going through the virtual setters lets a kind that overrides one of them see sizes set here
  // too.
  setWidth(width);
  setHeight(height);
}

void OxImageSensor::setSensorNoiseVector(OxSensorNoiseVector const& models) {
  m_sensorNoiseVector = models;
  initSensorNoiseVector();
}

void OxImageSensor::calculateFrame(OxIndividualManipulator const& manipulator,
                                   OxManipulatorActiveState& state,
                                   OxCoordinateSystemTransformation& frame) const {
  m_linkAttachment.calculatePlacement(manipulator, state, frame);
}

bool OxImageSensor::initSensorNoiseVector() {
  bool result = true;
  // A refusal does not end the loop: if the second of four models fails, the third and fourth are
  // still prepared and the result is false. Null entries are skipped and do not count as failures.
  for (OxSensorNoise* model : m_sensorNoiseVector.vectorContainer())
    if (model != nullptr && !model->init(*this)) result = false;
  return result;
}
