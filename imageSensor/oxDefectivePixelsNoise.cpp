/*
 * Chooses which pixels of a sensor count as dead or hot and keeps the two location lists as
 * document components beside their counts. The counts are only requests: a list may be longer or
 * shorter than its count until init() brings the two into step. init() checks the sensor and both
 * counts first, then tops up or cuts each list through drawUpTo. The lists are filled
 * independently, so a location can occur twice or in both.
 */
#include "imageSensor/oxDefectivePixelsNoise.h"

#include <cstdint>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "imageSensor/oxImageSensor.h"
#include "imageSensor/oxImageSensorLimits.h"
#include "imageSensor/oxImgSensorTokens.h"
#include "imageSensor/oxSensorNoiseSelfTest.h"

namespace {

/// Appends locations until the list holds `count`, columns drawn before rows.
void drawUpTo(OxDefectivePixelsNoise::LocationVector& locations, unsigned int count, int width, int height) {
  // The old length must be taken before the resize, as it marks where the new slots begin. With 3
  // locations and a count of 5, slots 3 and 4 are drawn; with a count of 2, the last location is
  // dropped and no random number is used.
  unsigned int const old = locations.size();
  locations.resize(count);
  if (old >= count) return;
  unsigned int const added = count - old;
  // Drawing pair by pair, or rows first, would yield other locations from the same generator
  // state.
  std::vector<int> const columns = OxRandom::uniformIntRandoms(0, width, added);
  std::vector<int> const rows = OxRandom::uniformIntRandoms(0, height, added);
  for (unsigned int j = 0; j < added; ++j)
    locations[old + j].set(static_cast<unsigned int>(columns[j]), static_cast<unsigned int>(rows[j]));
}

}  // namespace

OxDefectivePixelsNoise::OxDefectivePixelsNoise() : OxSensorNoise("defectivePixelsNoiseProcessor") {}

OxDefectivePixelsNoise::~OxDefectivePixelsNoise() = default;

bool OxDefectivePixelsNoise::operator==(OxDefectivePixelsNoise const& other) const {
  // Locations count too, so an object that has been through init() differs from one with the same
  // counts and empty lists.
  return OxSensorNoise::operator==(other) && m_numDeadPixels == other.m_numDeadPixels &&
         m_numHotPixels == other.m_numHotPixels && m_deadPixelLocations == other.m_deadPixelLocations &&
         m_hotPixelLocations == other.m_hotPixelLocations;
}

void OxDefectivePixelsNoise::registerComponents() {
  OxSensorNoise::registerComponents();
  registerComponent(OxImgSensor::OxNumDeadPixelsToken, &m_numDeadPixels);
  registerComponent(OxImgSensor::OxNumHotPixelsToken, &m_numHotPixels);
  registerComponent(OxImgSensor::OxDeadPixelLocationsToken, &m_deadPixelLocations);
  registerComponent(OxImgSensor::OxHotPixelLocationsToken, &m_hotPixelLocations);
}

bool OxDefectivePixelsNoise::init(OxImageSensor const& sensor) {
  // The sides are widened to 64 bits so that their product cannot wrap; 65536 x 65536 would come
  // out as 0 in 32 bits.
  std::uint64_t const width = sensor.width();
  std::uint64_t const height = sensor.height();
  unsigned int const dead = numDeadPixels();
  unsigned int const hot = numHotPixels();
  if (!OxImageSensorLimits::sensorWithinCaps(width, height)) {
    Ox::Print::instance().write(
        4,
        "OxDefectivePixelsNoise::init - a sensor of %llu x %llu pixels exceeds the largest "
        "side of %u. Locations left as they are.\n",
        static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
        OxImageSensorLimits::maxSensorSide());
    return false;
  }
  std::uint64_t const pixels = width * height;
  // Both counts are checked before either list is touched, so a refusal never leaves just one of
  // them updated. The 2 is the column and row held per location: 200 dead pixels need 400 table
  // values. A count equal to the number of pixels still passes this comparison.
  if (dead > pixels || hot > pixels || !OxImageSensorLimits::tableWithinCaps(dead, 2) ||
      !OxImageSensorLimits::tableWithinCaps(hot, 2)) {
    Ox::Print::instance().write(
        4,
        "OxDefectivePixelsNoise::init - %u dead and %u hot pixels exceed the %llu pixels "
        "of the sensor or the largest table of %llu values. Locations left as they are.\n",
        dead, hot, static_cast<unsigned long long>(pixels),
        static_cast<unsigned long long>(OxImageSensorLimits::maxTableValues()));
    return false;
  }
  // Dead pixels come first, so the number of locations added here determines which random numbers
  // the hot pixels receive.
  drawUpTo(m_deadPixelLocations, dead, static_cast<int>(width), static_cast<int>(height));
  drawUpTo(m_hotPixelLocations, hot, static_cast<int>(width), static_cast<int>(height));
  return true;
}

bool OxDefectivePixelsNoise::equality(OxXmlObject const* other) const {
  auto const* noise = dynamic_cast<OxDefectivePixelsNoise const*>(other);
  return noise != nullptr && *this == *noise;
}

bool OxDefectivePixelsNoise::selfTest() const {
  return OxSensorNoiseSelfTest::run(testObject(), "OxDefectivePixelsNoise.xml", classToken());
}

OxToken const& OxDefectivePixelsNoise::classToken() { return OxImgSensor::OxDefectivePixelsNoiseToken; }

OxDefectivePixelsNoise OxDefectivePixelsNoise::testObject() {
  OxDefectivePixelsNoise noise;
  noise.setNumDeadPixels(200);
  noise.setNumHotPixels(300);
  return noise;
}
