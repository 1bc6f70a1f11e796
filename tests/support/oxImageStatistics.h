#ifndef OX_TESTS_SUPPORT_OXIMAGESTATISTICS_H
#define OX_TESTS_SUPPORT_OXIMAGESTATISTICS_H

#include <cstddef>
#include <vector>

/// Statistics of a screenshot, so that drawing tests compare numbers within
/// tolerances instead of stored images. Pixels are interleaved bytes, rows
/// in the order given (GL's bottom-up order when read with glReadPixels; the
/// bounding box and centroid are then in GL window coordinates).
struct OxImageStatistics {
  unsigned int width = 0;
  unsigned int height = 0;
  /// Mean of each channel, 0 to 255.
  std::vector<double> channelMeans;
  /// Pixels with some channel differing from the background by more than the
  /// tolerance, and their share of all pixels.
  std::size_t differingCount = 0;
  double differingFraction = 0.0;
  /// Bounding box (inclusive) and centroid of those pixels; meaningful when
  /// `differingCount` is not 0.
  unsigned int minX = 0;
  unsigned int minY = 0;
  unsigned int maxX = 0;
  unsigned int maxY = 0;
  double centroidX = 0.0;
  double centroidY = 0.0;

  /// `background` holds one value per channel.
  static OxImageStatistics of(unsigned char const* pixels, unsigned int width, unsigned int height,
                              unsigned int channels, std::vector<unsigned char> const& background,
                              int tolerance);
};

/// The RGBA pixels of the current GL context's read buffer, rows bottom-up.
std::vector<unsigned char> oxReadFrameBuffer(unsigned int width, unsigned int height);

#endif
