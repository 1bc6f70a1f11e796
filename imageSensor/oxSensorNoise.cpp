/*
 * Supplies the part common to the noise kinds: the processor type, as a registered XML member and
 * in comparison.
 */
#include "imageSensor/oxSensorNoise.h"

#include "imageSensor/oxImgSensorTokens.h"

OxSensorNoise::~OxSensorNoise() = default;

bool OxSensorNoise::operator==(OxSensorNoise const& other) const {
  return OxXmlCompoundType::operator==(other) && m_processorType == other.m_processorType;
}

void OxSensorNoise::registerComponents() {
  registerComponent(OxImgSensor::OxProcessorTypeToken, &m_processorType);
}
