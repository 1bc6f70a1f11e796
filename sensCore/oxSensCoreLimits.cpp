#include "sensCore/oxSensCoreLimits.h"

#include <atomic>

namespace {

std::atomic<std::uint32_t> theMaxImageSide{OxSensCoreLimits::DefaultMaxImageSide};
std::atomic<std::uint64_t> theMaxPixelBytes{OxSensCoreLimits::DefaultMaxPixelBytes};

}  // namespace

std::uint32_t OxSensCoreLimits::maxImageSide() { return theMaxImageSide.load(std::memory_order_relaxed); }

void OxSensCoreLimits::setMaxImageSide(std::uint32_t pixels) {
  theMaxImageSide.store(pixels, std::memory_order_relaxed);
}

std::uint64_t OxSensCoreLimits::maxPixelBytes() { return theMaxPixelBytes.load(std::memory_order_relaxed); }

void OxSensCoreLimits::setMaxPixelBytes(std::uint64_t bytes) {
  std::uint64_t const largest = 0xffffffffu;
  theMaxPixelBytes.store(bytes < largest ? bytes : largest, std::memory_order_relaxed);
}
