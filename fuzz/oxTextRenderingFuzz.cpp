// Text drawn into images: the text bytes, font id, point size and position
// come from the input, the image (up to 512 x 512, 1 to 4 bytes a pixel) from
// its first bytes; every font name links to one fixed font. Only byte 0 of a
// pixel may change, and only to a grey level.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/text/oxTextDescriptor.h"
#include "sensCore/text/oxTextRenderingTool.h"

namespace {

/// Input layout: width, height (2 bytes each, mod 513), bytes a pixel
/// (1 + byte mod 4), font id, point size (2 bytes, mod 1100 so that refused
/// sizes come too), x and y (4 bytes each); the rest is the text.
std::size_t const headerSize = 2 + 2 + 1 + 1 + 2 + 4 + 4;

std::uint32_t bytesAt(std::uint8_t const* data, std::size_t n) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < n; ++k) v = (v << 8) | data[k];
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  std::string const fonts = OxFuzz::scratchFolder() + "/fonts";
  std::filesystem::create_directories(fonts);
  char const* const font = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
  for (char const* name : OxTextRenderingTool::m_TheFontNameTable)
    std::filesystem::create_symlink(font, fonts + "/" + name);
  setenv("linux_base", OxFuzz::scratchFolder().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < headerSize) return 0;
  unsigned int const width = bytesAt(data, 2) % 513, height = bytesAt(data + 2, 2) % 513;
  unsigned int const bytesPerPixel = 1 + data[4] % 4;
  OxTextDescriptor descriptor(
      std::string(reinterpret_cast<char const*>(data + headerSize), size - headerSize),
      OxPixel(bytesAt(data + 8, 4), bytesAt(data + 12, 4)));
  descriptor.setFont(data[5]);
  descriptor.setPointSize(bytesAt(data + 6, 2) % 1100);
  OxImage image(bytesPerPixel, 0, width, height);
  image.setTo(1);
  OxTextRenderingTool tool;
  tool.addText(descriptor, image);
  unsigned char const* bytes = image.multibytePointer();
  for (std::size_t k = 0; bytes != nullptr && k < image.numChannelValues(); ++k) {
    unsigned char const b = bytes[k];
    if (k % bytesPerPixel != 0 && b != 1) OxFuzz::fail("text changed a byte other than byte 0");
    if (b != 1 && b != 100 && b != 200 && b != 255) OxFuzz::fail("text wrote a value that is no grey level");
  }
  return 0;
}
