#ifndef OX_TESTS_SENSCORE_OXIMAGEFILETESTSUPPORT_H
#define OX_TESTS_SENSCORE_OXIMAGEFILETESTSUPPORT_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sensCore/image/oxImage.h"

/// Whole files in and out, and the block pattern the image tests draw.
namespace OxImageFileTest {

inline std::string slurp(std::string const& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void spit(std::string const& name, std::string const& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

inline std::string bytesOf(std::vector<unsigned char> const& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

/// channels 0, 1, 2, 3 = 200, 100 + 10 (x - 10), 4 y + 60, 0 in the block x
/// 10 ... 19, y 20 ... 29 (as many channels as the image has); smooth
/// enough for JPEG.
inline OxImage blockImage(unsigned int bytesPerValue, unsigned int width, unsigned int height) {
  OxImage image(bytesPerValue, 0, width, height);
  for (unsigned int y = 20; y < 30; ++y)
    for (unsigned int x = 10; x < 20; ++x) {
      unsigned char const values[4] = {200, static_cast<unsigned char>(100 + 10 * (x - 10)),
                                       static_cast<unsigned char>(4 * y + 60), 0};
      for (unsigned int c = 0; c < bytesPerValue && c < 4; ++c) image.setMultibyteValue(x, y, c, values[c]);
    }
  return image;
}

/// Every byte a function of its position, so that misplaced rows or
/// channels show.
inline OxImage rampImage(unsigned int bytesPerValue, unsigned int width, unsigned int height) {
  OxImage image(bytesPerValue, 0, width, height);
  unsigned char* p = image.multibytePointer();
  for (unsigned int k = 0; k < image.numChannelValues(); ++k)
    p[k] = static_cast<unsigned char>(k * 7 + k / 13);
  return image;
}

}  // namespace OxImageFileTest

#endif
