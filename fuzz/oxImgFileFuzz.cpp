// IMG sample files through read (256 x 256 samples), and the same bytes as
// a grid of four-byte values sized from the input.

#include "fuzz/oxImageFileInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxImageFileInput::lowerCaps();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxImage image;
  OxImageFileInput::readAsFile(data, size, "input.img", image);
  unsigned int const columns = size > 0 ? data[0] % 16 + 1 : 1;
  unsigned int const rows = static_cast<unsigned int>(size / 4 / columns);
  OxImageReaderWriter::readImg(image, OxImageFileInput::scratchName("input.img"), rows, columns,
                               size > 1 ? data[1] % 6 : 1, size > 2 && (data[2] & 1), 1e6, -1e6);
  return 0;
}
