// BMP files and in-memory BMP: the file reader and the encoded image's
// reader must agree on the same bytes; a read image with bytes a value
// writes and reads back equal.

#include <sstream>
#include <string>

#include "fuzz/oxImageFileInput.h"
#include "sensCore/files/oxEncodedImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxImageFileInput::lowerCaps();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxImage image;
  bool const read = OxImageFileInput::readAsFile(data, size, "input.bmp", image);
  OxEncodedImage inMemory;
  std::istringstream in(std::string(reinterpret_cast<char const*>(data), size));
  if (inMemory.readBmpBase(in) != read) OxFuzz::fail("the file and in-memory BMP readers disagree");
  if (!read) return 0;
  if (!inMemory.approxEq(image, 0)) OxFuzz::fail("the file and in-memory BMP readers give other pixels");
  if (image.multibytesPerValue() > 0) OxImageFileInput::roundTrip(image, "written.bmp", 0);
  return 0;
}
