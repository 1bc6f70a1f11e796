#ifndef OX_IMAGESENSOR_OXIMAGESENSORLIMITS_H
#define OX_IMAGESENSOR_OXIMAGESENSORLIMITS_H

#include <cstdint>

/// Caps on what the noise models precompute for a sensor, checked in 64-bit
/// arithmetic before anything is drawn or allocated. A model asked to go
/// beyond them leaves its tables as they are, says so and fails its
/// preparation (so a sensor read from a document fails to read).
/// Process-wide; safe to set from any thread.
class OxImageSensorLimits {
public:
  /// Largest sensor width or height (pixels) for which tables are drawn;
  /// 16,384 by default. Values above 2^31 - 1 are lowered to it, since the
  /// locations are drawn as signed numbers.
  static std::uint32_t maxSensorSide();
  static void setMaxSensorSide(std::uint32_t pixels);
  /// Largest number of values in one table: a fixed-pattern table holds
  /// width x height x channels (no channel counted as one), a defective-pixel
  /// list two per location; 2^23 by default (a 1920 x 1080 x 3 sensor fits).
  /// Values above 2^32 - 1 are lowered to it, since the table sizes are
  /// 32-bit numbers.
  static std::uint64_t maxTableValues();
  static void setMaxTableValues(std::uint64_t values);
  /// Largest sigma of a Gaussian blur (its kernel has about 6 sigma taps);
  /// 100 by default. Values above (2^32 - 2) / 6 are lowered to it, since
  /// the tap count is a 32-bit number.
  static double maxSigma();
  static void setMaxSigma(double sigma);

  /// Whether width and height both stay within maxSensorSide().
  static bool sensorWithinCaps(std::uint64_t width, std::uint64_t height);
  /// Whether `entries` table entries of `valuesPerEntry` values (0 counted
  /// as 1) stay within maxTableValues().
  static bool tableWithinCaps(std::uint64_t entries, std::uint64_t valuesPerEntry);

  static constexpr std::uint32_t DefaultMaxSensorSide = 16384;
  static constexpr std::uint64_t DefaultMaxTableValues = std::uint64_t(1) << 23;
  static constexpr double DefaultMaxSigma = 100.0;
};

#endif
