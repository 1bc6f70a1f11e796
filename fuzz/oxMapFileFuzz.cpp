// MAP grid files through read: a grid that reads becomes an image within
// the lowered caps, or the read fails.

#include "fuzz/oxImageFileInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxImageFileInput::lowerCaps();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxImage image;
  if (OxImageFileInput::readAsFile(data, size, "input.map", image) &&
      std::uint64_t(image.numChannelValues()) > OxSensCoreLimits::maxPixelBytes())
    OxFuzz::fail("a map gave an image beyond the caps");
  return 0;
}
