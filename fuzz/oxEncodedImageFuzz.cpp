// Encoded images: byte 0 picks the format (bit 0: JPEG_COMP, else BMP) and
// the rest is the raw BMP or JPEG bytes, carried as the Base64 text of an
// "encodedImage" document with a 2-bit plane. A document that reads is
// written and read again into an equal object.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/oxImageFileInput.h"
#include "sensCore/files/oxBase64.h"
#include "sensCore/files/oxEncodedImage.h"
#include "sensCore/oxSensCoreTokens.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxImageFileInput::lowerCaps();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  bool const jpeg = (data[0] & 1) != 0;
  std::string const bytes(reinterpret_cast<char const*>(data) + 1, size - 1);
  std::string const document = std::string("<encodedImage format=\"") + (jpeg ? "JPEG_COMP" : "BMP") +
                               "\"><bitsPerSubbyteValue>2</bitsPerSubbyteValue><imageWidth>3</imageWidth>"
                               "<imageHeight>2</imageHeight><encodedImageString>" +
                               Base64::encode(bytes) +
                               "</encodedImageString><subbyteArray>255 7</subbyteArray></encodedImage>";
  OxEncodedImage image;
  if (!image.readFromBuffer(document)) return 0;
  std::string written;
  image.writeToBuffer(written, OxSensorCore::OxEncodedImageToken);
  OxEncodedImage back;
  if (!back.readFromBuffer(written)) OxFuzz::fail("a written encoded image does not read back");
  if (!(back == image)) OxFuzz::fail("a written encoded image reads back changed");
  return 0;
}
