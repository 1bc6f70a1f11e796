#include <string>

#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"

// A colour image written to a BMP file in the folder the first argument
// names and read back unchanged.
int main(int argc, char** argv) {
  if (argc < 2) return 1;
  OxImage image(3, 0, 16, 8);
  for (unsigned int y = 0; y < 8; ++y) {
    for (unsigned int x = 0; x < 16; ++x) {
      image.set3ByteValue(x, y, static_cast<unsigned char>(16 * x), static_cast<unsigned char>(32 * y),
                          static_cast<unsigned char>(x + y));
    }
  }
  std::string const file = std::string(argv[1]) + "/image.bmp";
  if (!OxImageReaderWriter::write(image, file)) return 2;
  OxImage copy;
  if (!OxImageReaderWriter::read(copy, file)) return 3;
  return copy == image ? 0 : 4;
}
