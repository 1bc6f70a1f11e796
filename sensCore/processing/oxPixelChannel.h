#ifndef OX_SENSCORE_PROCESSING_OXPIXELCHANNEL_H
#define OX_SENSCORE_PROCESSING_OXPIXELCHANNEL_H

#include <cstddef>

/// One byte of every pixel of 3-byte pixels (R, G, B) as a contiguous run and
/// back. `channel` is 0, 1 or 2; `pixels` holds 3 n bytes.
namespace OxPixelChannel {

/// plane[k] = pixels[3 k + channel] for k < n.
void gather(unsigned char const* pixels, std::size_t n, unsigned int channel, unsigned char* plane);
/// pixels[3 k + channel] = plane[k] for k < n; the other bytes are untouched.
void scatter(unsigned char const* plane, std::size_t n, unsigned int channel, unsigned char* pixels);

/// pixels[3 k], [3 k + 1] and [3 k + 2] = plane[k] for k < n.
void spread(unsigned char const* plane, std::size_t n, unsigned char* pixels);
/// to = from with the first and third byte of each of n pixels of 3 or 4
/// bytes exchanged (RGB and BGR orders); from and to are the same run or do
/// not overlap.
void swapFirstAndThird(unsigned char const* from, std::size_t n, unsigned int bytesPerPixel,
                       unsigned char* to);

}  // namespace OxPixelChannel

#endif
