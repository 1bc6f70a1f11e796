#ifndef OX_FUZZ_OXIMAGEFILEINPUT_H
#define OX_FUZZ_OXIMAGEFILEINPUT_H

// Shared by the image file targets: the input becomes a scratch file of the
// format's name and is read through OxImageReaderWriter::read with the pixel
// caps lowered to 16 MiB. A read that fails leaves nothing to check; a read
// image of a writable format is written and must read back equal (within a
// tolerance for JPEG).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreLimits.h"

namespace OxImageFileInput {

inline void lowerCaps() {
  OxFuzz::quietMessages();
  OxSensCoreLimits::setMaxPixelBytes(std::size_t(16) << 20);
  OxSensCoreLimits::setMaxImageSide(8192);
}

inline std::string scratchName(char const* fileName) { return OxFuzz::scratchFolder() + "/" + fileName; }

/// Reads the bytes as the file `fileName`; the image when it read.
inline bool readAsFile(std::uint8_t const* data, std::size_t size, char const* fileName, OxImage& image) {
  std::string const path = scratchName(fileName);
  OxFuzz::writeFile(path, std::string(reinterpret_cast<char const*>(data), size));
  return OxImageReaderWriter::read(image, path);
}

/// Writes the image as `fileName` and reads it back; the tolerance is the
/// largest byte difference allowed (0: equal pixels).
inline void roundTrip(OxImage const& image, char const* fileName, double tolerance) {
  std::string const path = scratchName(fileName);
  if (!OxImageReaderWriter::write(image, path)) OxFuzz::fail("a read image does not write");
  OxImage back;
  if (!OxImageReaderWriter::read(back, path)) OxFuzz::fail("a written image does not read back");
  OxImage copy = image;
  if (!back.approxEq(copy, tolerance)) OxFuzz::fail("a written image reads back with other pixels");
}

}  // namespace OxImageFileInput

#endif
