#ifndef OX_SENSCORE_PROCESSING_OXHSVSPLIT_H
#define OX_SENSCORE_PROCESSING_OXHSVSPLIT_H

#include <cstddef>

/// Hue, saturation and value planes of n RGB pixels of 3 or 4 bytes (a
/// fourth byte ignored), with the bytes of the colour conversion's
/// double-precision rule: hue on a circle of 255 steps, saturation 0..255,
/// value the largest channel; black and grey pixels have hue and saturation 0.
namespace OxHsvSplit {

void split(unsigned char const* pixels, std::size_t n, unsigned int bytesPerPixel, unsigned char* hue,
           unsigned char* saturation, unsigned char* value);

}  // namespace OxHsvSplit

#endif
