// BMP files: a read image with bytes a value writes and reads back equal.

#include "fuzz/oxImageFileInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxImageFileInput::lowerCaps();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxImage image;
  if (!OxImageFileInput::readAsFile(data, size, "input.bmp", image)) return 0;
  if (image.multibytesPerValue() > 0) OxImageFileInput::roundTrip(image, "written.bmp", 0);
  return 0;
}
