// TIFF files: a read image of 1, 3 or 4 samples writes and reads back equal.

#include "fuzz/oxImageFileInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxImageFileInput::lowerCaps();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxImage image;
  if (!OxImageFileInput::readAsFile(data, size, "input.tif", image)) return 0;
  unsigned int const samples = image.multibytesPerValue();
  if ((samples == 1 || samples == 3 || samples == 4) && image.numValues() > 0)
    OxImageFileInput::roundTrip(image, "written.tif", 0);
  return 0;
}
