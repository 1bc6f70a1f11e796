#ifndef OX_SENSCORE_OXSENSCORELIMITS_H
#define OX_SENSCORE_OXSENSCORELIMITS_H

#include <cstdint>

/// Caps on the sizes that documents give sensor data and images, checked in
/// 64-bit arithmetic before anything is allocated: a document beyond a cap
/// fails to read. Process-wide; safe to set from any thread.
class OxSensCoreLimits {
public:
  /// Largest width or height of an image read from a document (pixels);
  /// 65,535 by default.
  static std::uint32_t maxImageSide();
  static void setMaxImageSide(std::uint32_t pixels);
  /// Largest byte array (pixel bytes, or packed bits) of sensor data or an
  /// image read from a document; 1 GiB by default. Values above 4 GiB - 1
  /// are lowered to it, since the array sizes are 32-bit numbers.
  static std::uint64_t maxPixelBytes();
  static void setMaxPixelBytes(std::uint64_t bytes);

  /// Whether width x height pixels of bytesPerValue bytes (0 counted as 1)
  /// read from a file stay within both caps.
  static bool imageWithinCaps(std::uint64_t bytesPerValue, std::uint64_t width, std::uint64_t height);
  /// imageWithinCaps for what a conversion makes from an image: width x
  /// height pixels of bytesPerValue bytes. Beyond a cap it says so, naming
  /// the caller ("OxImage::convertSelfToRGB"), and answers false; a
  /// conversion then allocates nothing and changes nothing.
  static bool conversionWithinCaps(char const* caller, std::uint64_t bytesPerValue, std::uint64_t width,
                                   std::uint64_t height);

  static constexpr std::uint32_t DefaultMaxImageSide = 65535;
  static constexpr std::uint64_t DefaultMaxPixelBytes = std::uint64_t(1) << 30;
};

#endif
