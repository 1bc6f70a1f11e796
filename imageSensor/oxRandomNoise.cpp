/*
 * Implements the noise kind that carries only a magnitude: it adds one XML member to the common
 * noise part and needs no preparation.
 */
#include "imageSensor/oxRandomNoise.h"

#include "imageSensor/oxImgSensorTokens.h"
#include "imageSensor/oxSensorNoiseSelfTest.h"

OxRandomNoise::OxRandomNoise() : OxSensorNoise("randomNoiseProcessor") {}

OxRandomNoise::~OxRandomNoise() = default;

bool OxRandomNoise::operator==(OxRandomNoise const& other) const {
  return OxSensorNoise::operator==(other) && m_intensityMagnitude == other.m_intensityMagnitude;
}

void OxRandomNoise::registerComponents() {
  // The base call keeps the processor type among the registered members; without it that element
  // would not be registered.
  OxSensorNoise::registerComponents();
  registerComponent(OxImgSensor::OxIntensityMagnitudeToken, &m_intensityMagnitude);
}

bool OxRandomNoise::init(OxImageSensor const&) { return true; }

bool OxRandomNoise::equality(OxXmlObject const* other) const {
  // A null pointer stays null through dynamic_cast, so it compares unequal without a separate
  // test.
  auto const* noise = dynamic_cast<OxRandomNoise const*>(other);
  return noise != nullptr && *this == *noise;
}

bool OxRandomNoise::selfTest() const {
  return OxSensorNoiseSelfTest::run(testObject(), "OxRandomNoise.xml", classToken());
}

OxToken const& OxRandomNoise::classToken() { return OxImgSensor::OxRandomNoiseToken; }

OxRandomNoise OxRandomNoise::testObject() {
  OxRandomNoise noise;
  // Differs from the default of 0, so a value lost in the round trip can be noticed.
  noise.setIntensityMagnitude(15);
  return noise;
}
