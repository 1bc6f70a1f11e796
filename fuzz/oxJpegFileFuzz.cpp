// JPEG files and in-memory JPEG: the file reader and inflateJPEG on the same
// bytes must agree; a read image writes and reads back close to itself.

#include <vector>

#include "fuzz/oxImageFileInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxImageFileInput::lowerCaps();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxImage fromFile;
  bool const readFile = OxImageFileInput::readAsFile(data, size, "input.jpg", fromFile);
  std::vector<unsigned char> bytes(data, data + size);
  OxImage fromMemory;
  bool const inflated =
      OxImageReaderWriter::inflateJPEG(fromMemory, bytes.data(), static_cast<unsigned int>(size));
  if (readFile != inflated) OxFuzz::fail("the file reader and inflateJPEG disagree");
  if (!readFile) return 0;
  if (!fromMemory.approxEq(fromFile, 0)) OxFuzz::fail("the file reader and inflateJPEG decode other pixels");
  if (fromFile.multibytesPerValue() == 1 || fromFile.multibytesPerValue() == 3)
    OxImageFileInput::roundTrip(fromFile, "written.jpg", 255);
  return 0;
}
