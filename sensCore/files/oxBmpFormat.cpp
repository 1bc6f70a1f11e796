#include "sensCore/files/oxBmpFormat.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreLimits.h"
#include "sensCore/processing/oxPixelChannel.h"

namespace {

constexpr std::size_t HeaderSize = 54;
constexpr std::size_t FileHeaderSize = 14;

std::uint32_t little(unsigned char const* p, unsigned int bytes) {
  std::uint32_t value = 0;
  for (unsigned int k = bytes; k-- > 0;) value = (value << 8) | p[k];
  return value;
}

// One row of `width` pixels between image and file order: three- and
// four-byte pixels swap their first and third bytes, others are copied.
void swapRow(unsigned char const* from, unsigned char* to, std::size_t width, unsigned int bytesPerPixel) {
  if (bytesPerPixel == 3 || bytesPerPixel == 4)
    return OxPixelChannel::swapFirstAndThird(from, width, bytesPerPixel, to);
  if (width > 0) std::memcpy(to, from, width * bytesPerPixel);
}

}  // namespace

std::size_t OxBmpFormat::rowSize(std::size_t width, std::size_t bytesPerPixel) {
  return (width * bytesPerPixel + 3) / 4 * 4;
}

bool OxBmpFormat::write(OxImage const& image, std::ostream& out) {
  unsigned int const n = image.multibytesPerValue();
  unsigned int const w = image.imageWidth();
  unsigned int const h = image.imageHeight();
  std::size_t const row = rowSize(w, n);
  unsigned int const palette = n == 1 ? 1024 : 0;
  OxImageReaderWriter::binaryWrite(out, 0x4D42, 2);
  OxImageReaderWriter::binaryWrite(out, static_cast<unsigned int>(row * h + HeaderSize + palette), 4);
  OxImageReaderWriter::binaryWrite(out, 0, 4);
  OxImageReaderWriter::binaryWrite(out, static_cast<unsigned int>(HeaderSize + palette), 4);
  OxImageReaderWriter::binaryWrite(out, 40, 4);
  OxImageReaderWriter::binaryWrite(out, w, 4);
  OxImageReaderWriter::binaryWrite(out, h, 4);
  OxImageReaderWriter::binaryWrite(out, 1, 2);
  OxImageReaderWriter::binaryWrite(out, 8 * n, 2);
  for (int k = 0; k < 6; ++k) OxImageReaderWriter::binaryWrite(out, 0, 4);
  if (n == 1)
    for (unsigned int i = 0; i < 256; ++i) OxImageReaderWriter::binaryWrite(out, i | (i << 8) | (i << 16), 4);
  unsigned char const* const pixels = image.multibytePointer();
  std::vector<char> stored(row * h, 0);
  for (unsigned int y = h; y-- > 0;) {
    unsigned char const* source = pixels + std::size_t(y) * w * n;
    unsigned char* target = reinterpret_cast<unsigned char*>(stored.data()) + std::size_t(h - 1 - y) * row;
    swapRow(source, target, w, n);
  }
  out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
  return static_cast<bool>(out);
}

bool OxBmpFormat::read(unsigned char const* data, std::size_t size, OxImage& image, unsigned int bitsPerValue,
                       Speaker speaker) {
  Ox::Print& print = Ox::Print::instance();
  if (size < 2 || data[0] != 'B' || data[1] != 'M') {
    print.write(4, speaker == ImageFile
                       ? "OxImageReaderWriter::read() - file does not not have a BMP signature.\n"
                       : "OxImage::readBmp(): file does not not have a BMP signature.\n");
    return false;
  }
  if (size < HeaderSize) {
    print.write(4, "OxImage::readBmp(): %zu bytes are shorter than the BMP header.\n", size);
    return false;
  }
  if (little(data + 6, 4) != 0)
    print.write(4, speaker == ImageFile ? "OxImageReaderWriter::read - file is not consistent with BMP.\n"
                                        : "OxImage::readBmp(): file is not consistent with BMP.\n");
  std::uint32_t const offset = little(data + 10, 4);
  std::uint32_t const infoSize = little(data + 14, 4);
  if (infoSize != 40) {
    print.write(4, "OxImage::readBmp(): incorrect info header size.\n");
    return false;
  }
  std::int32_t const width = static_cast<std::int32_t>(little(data + 18, 4));
  std::int32_t const storedHeight = static_cast<std::int32_t>(little(data + 22, 4));
  if (little(data + 26, 2) != 1) print.write(4, "OxImage::readBmp(): file is not consistent with BMP.\n");
  unsigned int const bytesPerPixel = little(data + 28, 2) / 8;
  if (little(data + 30, 4) != 0) {
    print.write(4, "OxImage::readBmp(): cannot load compressed BMP file.\n");
    return false;
  }
  std::int64_t const tableSize = std::int64_t(offset) - std::int64_t(FileHeaderSize) - std::int64_t(infoSize);
  if (tableSize < 0) {
    print.write(4, "OxImage::readBmp(): bad table size in BMP file.\n");
    return false;
  }
  bool const topDown = storedHeight < 0;
  std::uint64_t const height =
      topDown ? std::uint64_t(-std::int64_t(storedHeight)) : std::uint64_t(storedHeight);
  if (width < 0 || !OxSensCoreLimits::imageWithinCaps(bytesPerPixel, std::uint64_t(width), height)) {
    print.write(4, "OxImage::readBmp(): %d x %lld pixels of %u bytes are beyond the image caps.\n", width,
                static_cast<long long>(height), bytesPerPixel);
    return false;
  }
  std::size_t const w = static_cast<std::size_t>(width);
  std::size_t const row = rowSize(w, bytesPerPixel);
  std::size_t const entries = bytesPerPixel == 1 ? static_cast<std::size_t>(tableSize / 4) : 0;
  if (size < std::uint64_t(offset) + row * height || size < HeaderSize + entries * 4) {
    print.write(4, "OxImage::readBmp(): %zu bytes are shorter than the header and rows announce.\n", size);
    return false;
  }
  unsigned char const* const palette = data + HeaderSize;
  bool grey = true;
  for (std::size_t e = 0; e < entries && grey; ++e)
    grey = palette[4 * e] == palette[4 * e + 1] && palette[4 * e] == palette[4 * e + 2] &&
           palette[4 * e + 3] == 0;
  unsigned char const* const rows = data + offset;
  if (bytesPerPixel == 1)
    for (std::size_t r = 0; r < height; ++r)
      for (std::size_t x = 0; x < w; ++x)
        if (rows[r * row + x] >= entries) {
          print.write(4, "OxImage::readBmp(): palette index %u beyond the %zu palette entries.\n",
                      static_cast<unsigned int>(rows[r * row + x]), entries);
          return false;
        }
  unsigned int const bytesPerValue = bytesPerPixel == 1 && !grey ? 4 : bytesPerPixel;
  if (!image.zeroImage(bytesPerValue, bitsPerValue, static_cast<unsigned int>(w),
                       static_cast<unsigned int>(height)))
    return false;
  unsigned char* const pixels = image.multibytePointer();
  for (std::size_t r = 0; r < height; ++r) {
    unsigned char const* stored = rows + r * row;
    std::size_t const y = topDown ? r : height - 1 - r;
    unsigned char* target = pixels + y * w * bytesPerValue;
    if (bytesPerPixel != 1) {
      swapRow(stored, target, w, bytesPerPixel);
      continue;
    }
    for (std::size_t x = 0; x < w; ++x) {
      unsigned char const* entry = palette + 4 * std::size_t(stored[x]);
      if (grey) {
        target[x] = entry[0];
      } else {
        // Entries are stored blue, green, red, fourth byte.
        target[4 * x] = entry[2];
        target[4 * x + 1] = entry[1];
        target[4 * x + 2] = entry[0];
        target[4 * x + 3] = entry[3];
      }
    }
  }
  return true;
}
