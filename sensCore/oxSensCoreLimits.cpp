/*
 * Keeps the two size caps as process-wide atomics and tests sizes against them. Both checks read
 * the caps at the moment of the call, so a new cap affects later checks only. conversionWithinCaps
 * leaves the decision to imageWithinCaps and adds just the message on refusal.
 */
#include "sensCore/oxSensCoreLimits.h"

#include <atomic>

#include "foundCore/oxPrint.h"

namespace {

// Relaxed loads and stores are enough because no other data is published through a cap. The two
// are independent, so a check running during a change of both may see one old and one new.
std::atomic<std::uint32_t> theMaxImageSide{OxSensCoreLimits::DefaultMaxImageSide};
std::atomic<std::uint64_t> theMaxPixelBytes{OxSensCoreLimits::DefaultMaxPixelBytes};

}  // namespace

std::uint32_t OxSensCoreLimits::maxImageSide() { return theMaxImageSide.load(std::memory_order_relaxed); }

void OxSensCoreLimits::setMaxImageSide(std::uint32_t pixels) {
  theMaxImageSide.store(pixels, std::memory_order_relaxed);
}

std::uint64_t OxSensCoreLimits::maxPixelBytes() { return theMaxPixelBytes.load(std::memory_order_relaxed); }

void OxSensCoreLimits::setMaxPixelBytes(std::uint64_t bytes) {
  // Only the upper end is clamped: a cap of 0 is stored as it is, and then only images without
  // pixels pass.
  std::uint64_t const largest = 0xffffffffu;
  theMaxPixelBytes.store(bytes < largest ? bytes : largest, std::memory_order_relaxed);
}

bool OxSensCoreLimits::imageWithinCaps(std::uint64_t bytesPerValue, std::uint64_t width,
                                       std::uint64_t height) {
  std::uint64_t const side = maxImageSide();
  if (width > side || height > side) return false;
  // Both sides are below 2^32 here, so their product fits in 64 bits;
  // dividing the cap keeps the byte count from overflowing in turn.
  std::uint64_t const values = width * height;
  // With the default cap and 3 bytes a value, 1073741824 / 3 allows 357913941 values: 20000 x
  // 17895 passes, 20000 x 17896 does not.
  std::uint64_t const perValue = bytesPerValue > 0 ? bytesPerValue : 1;
  return values <= maxPixelBytes() / perValue;
}

bool OxSensCoreLimits::conversionWithinCaps(char const* caller, std::uint64_t bytesPerValue,
                                            std::uint64_t width, std::uint64_t height) {
  if (imageWithinCaps(bytesPerValue, width, height)) return true;
  Ox::Print::instance().write(
      4, "%s(): %llu x %llu pixels of %llu bytes exceed the image caps of %u pixels a side and %llu bytes\n",
      caller, static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
      static_cast<unsigned long long>(bytesPerValue), maxImageSide(),
      static_cast<unsigned long long>(maxPixelBytes()));
  return false;
}
