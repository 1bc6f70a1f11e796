/*
 * Reduces an interleaved byte image to channel means and to the count, bounding box and centroid
 * of the pixels that stand out from a background, and reads such an image from GL. One pass
 * gathers sums and extremes; the divisions follow, guarded against a zero count. The reader's
 * result suits the statistics with four channels.
 */
#include "tests/support/oxImageStatistics.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

OxImageStatistics OxImageStatistics::of(unsigned char const* pixels, unsigned int width, unsigned int height,
                                        unsigned int channels, std::vector<unsigned char> const& background,
                                        int tolerance) {
  OxImageStatistics stats;
  stats.width = width;
  stats.height = height;
  stats.channelMeans.assign(channels, 0.0);
  std::vector<double> sums(channels, 0.0);
  double sumX = 0.0;
  double sumY = 0.0;
  // The minimums start one past the last index, so the first differing pixel replaces them.
  stats.minX = width;
  stats.minY = height;
  for (unsigned int y = 0; y < height; ++y) {
    for (unsigned int x = 0; x < width; ++x) {
      unsigned char const* pixel = pixels + (static_cast<std::size_t>(y) * width + x) * channels;
      bool differs = false;
      for (unsigned int c = 0; c < channels; ++c) {
        sums[c] += pixel[c];
        // Channels beyond the background's size compare against 0. A difference equal to the
        // tolerance does not count: with tolerance 2, 12 against 10 matches and 13 differs.
        int const reference = c < background.size() ? background[c] : 0;
        differs = differs || std::abs(pixel[c] - reference) > tolerance;
      }
      if (differs) {
        ++stats.differingCount;
        sumX += x;
        sumY += y;
        stats.minX = std::min(stats.minX, x);
        stats.minY = std::min(stats.minY, y);
        stats.maxX = std::max(stats.maxX, x);
        stats.maxY = std::max(stats.maxY, y);
      }
    }
  }
  double const count = static_cast<double>(width) * height;
  if (count > 0) {
    for (unsigned int c = 0; c < channels; ++c) {
      stats.channelMeans[c] = sums[c] / count;
    }
    stats.differingFraction = static_cast<double>(stats.differingCount) / count;
  }
  if (stats.differingCount > 0) {
    stats.centroidX = sumX / static_cast<double>(stats.differingCount);
    stats.centroidY = sumY / static_cast<double>(stats.differingCount);
  } else {
    stats.minX = stats.minY = 0;
  }
  return stats;
}

std::vector<unsigned char> oxReadFrameBuffer(unsigned int width, unsigned int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  // Rows must arrive unpadded to fit the buffer; an alignment of 8 would pad odd widths.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  return pixels;
}
