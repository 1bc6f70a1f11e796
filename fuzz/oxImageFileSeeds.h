#ifndef OX_FUZZ_OXIMAGEFILESEEDS_H
#define OX_FUZZ_OXIMAGEFILESEEDS_H

// Seeds of the image file targets: small images of every byte count the
// format writes, written by the toolkit's own writers.

#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"

namespace OxImageFileSeeds {

inline OxImage pattern(unsigned int bytesPerValue, unsigned int width, unsigned int height) {
  OxImage image(bytesPerValue, 0, width, height);
  unsigned char* p = image.multibytePointer();
  for (unsigned int k = 0; k < image.numChannelValues(); ++k)
    p[k] = static_cast<unsigned char>(k * 37 + k / 5);
  return image;
}

/// Each byte count of `counts` as a 7 x 5 image written with the extension.
template <class Counts>
void addWritten(OxFuzz::SeedWriter& seeds, char const* extension, Counts const& counts) {
  std::string const path = OxFuzz::scratchFolder() + "/seed" + extension;
  for (unsigned int n : counts) {
    if (!OxImageReaderWriter::write(pattern(n, 7, 5), path)) continue;
    std::ifstream in(path, std::ios::binary);
    seeds.add("bytes" + std::to_string(n) + extension,
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
}

}  // namespace OxImageFileSeeds

#endif
