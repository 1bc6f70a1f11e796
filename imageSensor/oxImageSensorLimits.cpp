/*
 * Keeps the process-wide caps in three atomics, which the setters clamp on the way in and the two
 * checks read through the getters. Relaxed ordering is enough because each cap stands alone and
 * publishes no other data.
 */
#include "imageSensor/oxImageSensorLimits.h"

#include <atomic>

namespace {

std::atomic<std::uint32_t> theMaxSensorSide{OxImageSensorLimits::DefaultMaxSensorSide};
std::atomic<std::uint64_t> theMaxTableValues{OxImageSensorLimits::DefaultMaxTableValues};
std::atomic<double> theMaxSigma{OxImageSensorLimits::DefaultMaxSigma};

}  // namespace

std::uint32_t OxImageSensorLimits::maxSensorSide() {
  return theMaxSensorSide.load(std::memory_order_relaxed);
}

void OxImageSensorLimits::setMaxSensorSide(std::uint32_t pixels) {
  std::uint32_t const largest = 0x7fffffffu;
  theMaxSensorSide.store(pixels < largest ? pixels : largest, std::memory_order_relaxed);
}

std::uint64_t OxImageSensorLimits::maxTableValues() {
  return theMaxTableValues.load(std::memory_order_relaxed);
}

void OxImageSensorLimits::setMaxTableValues(std::uint64_t values) {
  std::uint64_t const largest = 0xffffffffu;
  theMaxTableValues.store(values < largest ? values : largest, std::memory_order_relaxed);
}

double OxImageSensorLimits::maxSigma() { return theMaxSigma.load(std::memory_order_relaxed); }

void OxImageSensorLimits::setMaxSigma(double sigma) {
  double const largest = 0xfffffffeu / 6.0;
  theMaxSigma.store(sigma > largest ? largest : sigma, std::memory_order_relaxed);
}

bool OxImageSensorLimits::sensorWithinCaps(std::uint64_t width, std::uint64_t height) {
  // Read once, so both sides are held to the same cap even if another thread changes it meanwhile.
  std::uint64_t const side = maxSensorSide();
  return width <= side && height <= side;
}

bool OxImageSensorLimits::tableWithinCaps(std::uint64_t entries, std::uint64_t valuesPerEntry) {
  // Counting 0 as 1 also avoids a division by zero. With the default cap and 3 values per entry,
  // 8388608 / 3 gives 2796202 entries, so the 2073600 pixels of a 1920 x 1080 sensor pass.
  std::uint64_t const perEntry = valuesPerEntry > 0 ? valuesPerEntry : 1;
  // Dividing the cap keeps the product from overflowing.
  return entries <= maxTableValues() / perEntry;
}
