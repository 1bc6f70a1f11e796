// Binary PGM files: a read image writes and reads back equal.

#include "fuzz/oxImageFileInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxImageFileInput::lowerCaps();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxImage image;
  if (OxImageFileInput::readAsFile(data, size, "input.pgm", image))
    OxImageFileInput::roundTrip(image, "written.pgm", 0);
  return 0;
}
