/*
 * Builds a table of random brightness offsets, one per channel of each pixel, that stays the same
 * from then on. init() checks the sensor's size against the caps, then either shortens the table
 * or extends it and draws offsets for the new entries only. The magnitude and the table are both
 * document components and both take part in comparison, so a table that was read in is extended
 * rather than redrawn.
 */
#include "imageSensor/oxFixedPatternNoise.h"

#include <cstdint>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "imageSensor/oxImageSensor.h"
#include "imageSensor/oxImageSensorLimits.h"
#include "imageSensor/oxImgSensorTokens.h"
#include "imageSensor/oxSensorNoiseSelfTest.h"

OxFixedPatternNoise::OxFixedPatternNoise() : OxSensorNoise("fixedPatternNoiseProcessor") {}

OxFixedPatternNoise::~OxFixedPatternNoise() = default;

bool OxFixedPatternNoise::operator==(OxFixedPatternNoise const& other) const {
  return OxSensorNoise::operator==(other) && m_intensityMagnitude == other.m_intensityMagnitude &&
         m_pixelIntensityVariations == other.m_pixelIntensityVariations;
}

void OxFixedPatternNoise::registerComponents() {
  OxSensorNoise::registerComponents();
  registerComponent(OxImgSensor::OxIntensityMagnitudeToken, &m_intensityMagnitude);
  registerComponent(OxImgSensor::OxPixelIntensityVariationsToken, &m_pixelIntensityVariations);
}

bool OxFixedPatternNoise::init(OxImageSensor const& sensor) {
  std::uint64_t const width = sensor.width();
  std::uint64_t const height = sensor.height();
  unsigned int const channels = sensor.numChannels();
  // The product is formed only once the sides have passed. The table is measured in offsets, not
  // pixels: 320 x 240 with 3 channels makes 230400 values.
  if (!OxImageSensorLimits::sensorWithinCaps(width, height) ||
      !OxImageSensorLimits::tableWithinCaps(width * height, channels)) {
    Ox::Print::instance().write(
        4,
        "OxFixedPatternNoise::init - a sensor of %llu x %llu pixels with %u channels exceeds "
        "the largest side of %u or the largest table of %llu values. Table left as it is.\n",
        static_cast<unsigned long long>(width), static_cast<unsigned long long>(height), channels,
        OxImageSensorLimits::maxSensorSide(),
        static_cast<unsigned long long>(OxImageSensorLimits::maxTableValues()));
    return false;
  }
  auto const pixels = static_cast<unsigned int>(width * height);
  VariationTable::Container& table = m_pixelIntensityVariations.vectorContainer();
  std::size_t const old = table.size();
  // Going from 320 x 240 to 160 x 120 keeps the first 19200 of 76800 entries. At equal size
  // nothing changes and the generator is not advanced, so repeating init() is harmless to the
  // table.
  if (old >= pixels) {
    table.resize(pixels);
    return true;
  }
  // Every new entry starts as a copy of one sized entry, so each allocates
  // its offsets once.
  table.resize(pixels, Offsets(channels, OxXmlBasicType<short>(0)));
  // Adding 1 makes the magnitude itself reachable and keeps the divisor from being zero: magnitude
  // 0 gives divisor 1 and offsets of 0. The sum is an int, so 255 becomes 256 instead of wrapping.
  int const divisor = intensityMagnitude() + 1;
  OxRandom::Generator& generator = OxRandom::randomNumberGenerator();
  // Starting at the old length is what preserves earlier entries.
  for (std::size_t p = old; p < pixels; ++p)
    for (OxXmlBasicType<short>& offset : table[p].vectorContainer()) {
      // The remainder takes the sign of the drawn number. With magnitude 15, the bits 0x8001 read
      // as -32767, and modulo 16 that leaves -15.
      auto const drawn = static_cast<std::int16_t>(static_cast<std::uint16_t>(generator() & 0xffffu));
      offset.value() = static_cast<short>(drawn % divisor);
    }
  return true;
}

bool OxFixedPatternNoise::equality(OxXmlObject const* other) const {
  auto const* noise = dynamic_cast<OxFixedPatternNoise const*>(other);
  return noise != nullptr && *this == *noise;
}

bool OxFixedPatternNoise::selfTest() const {
  return OxSensorNoiseSelfTest::run(testObject(), "OxFixedPatternNoise.xml", classToken());
}

OxToken const& OxFixedPatternNoise::classToken() { return OxImgSensor::OxFixedPatternNoiseToken; }

OxFixedPatternNoise OxFixedPatternNoise::testObject() {
  OxFixedPatternNoise noise;
  noise.setIntensityMagnitude(15);
  return noise;
}
