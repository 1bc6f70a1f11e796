/*
 * Converts between an OxImage and the bytes of an uncompressed BMP, which go out to a stream and
 * come in from memory or an open file. Both readers put the header through the same checks, which
 * fill a Layout on whose sizes the row loops rely. The file reader handles pixels of two or more
 * bytes itself, in blocks of rows, and leaves the rest to the memory reader after loading the
 * whole file. Writing and reading can share one row swap because exchanging the first and third
 * byte twice restores a pixel.
 */
#include "sensCore/files/oxBmpFormat.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Builds the number from its highest byte down, so neither the machine's byte order nor the
// alignment of `p` matters. `bytes` may be at most 4 for the result to fit. The bytes 36 04 00 00
// give 0x436 = 1078.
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
  // An image without pixels may have null pointers, which memcpy does not allow even for a length
  // of zero.
  if (width > 0) std::memcpy(to, from, width * bytesPerPixel);
}

/// What the header says of the pixel rows.
struct Layout {
  // `row` is the length of a stored row in bytes with its padding, `entries` the number of palette
  // entries (0 unless a pixel has one byte), and `offset` the distance from the start of the BMP
  // to the first stored row.
  std::size_t width = 0, height = 0, row = 0, entries = 0, offset = 0;
  unsigned int bytesPerPixel = 0;
  bool topDown = false;
};

/// The header's checks, in order, with their messages. `size` counts every
/// byte of the BMP, of which `data` holds at least the first min(size, 54).
bool readLayout(unsigned char const* data, std::size_t size, OxBmpFormat::Speaker speaker, Layout& layout) {
  Ox::Print& print = Ox::Print::instance();
  bool const file = speaker == OxBmpFormat::ImageFile;
  if (size < 2 || data[0] != 'B' || data[1] != 'M') {
    print.write(4, file ? "OxImageReaderWriter::read() - file does not not have a BMP signature.\n"
                        : "OxImage::readBmp(): file does not not have a BMP signature.\n");
    return false;
  }
  if (size < HeaderSize) {
    print.write(4, "OxImage::readBmp(): %zu bytes are shorter than the BMP header.\n", size);
    return false;
  }
  // Reserved fields other than zero only give a message and reading goes on, as it does below for
  // a plane count other than 1.
  if (little(data + 6, 4) != 0)
    print.write(4, file ? "OxImageReaderWriter::read - file is not consistent with BMP.\n"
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
  // The palette fills the gap between the info header and the rows: an offset of 1078 leaves 1078
  // - 14 - 40 = 1024 bytes, or 256 entries of four bytes. The signed 64-bit subtraction lets an
  // offset below 54 show as a negative size instead of wrapping round.
  std::int64_t const tableSize = std::int64_t(offset) - std::int64_t(FileHeaderSize) - std::int64_t(infoSize);
  if (tableSize < 0) {
    print.write(4, "OxImage::readBmp(): bad table size in BMP file.\n");
    return false;
  }
  bool const topDown = storedHeight < 0;
  // The height is widened before the sign changes, since the lowest 32-bit value has no positive
  // counterpart in 32 bits. A stored -120 becomes 120 rows, top row first.
  std::uint64_t const height =
      topDown ? std::uint64_t(-std::int64_t(storedHeight)) : std::uint64_t(storedHeight);
  if (width < 0 || !OxSensCoreLimits::imageWithinCaps(bytesPerPixel, std::uint64_t(width), height)) {
    print.write(4, "OxImage::readBmp(): %d x %lld pixels of %u bytes are beyond the image caps.\n", width,
                static_cast<long long>(height), bytesPerPixel);
    return false;
  }
  std::size_t const w = static_cast<std::size_t>(width);
  std::size_t const row = OxBmpFormat::rowSize(w, bytesPerPixel);
  std::size_t const entries = bytesPerPixel == 1 ? static_cast<std::size_t>(tableSize / 4) : 0;
  // The row loops index without further bounds checks, so the announced rows and palette must fit
  // in `size` here. The caps have been checked before this product is formed, and the sum is taken
  // in 64 bits.
  if (size < std::uint64_t(offset) + row * height || size < HeaderSize + entries * 4) {
    print.write(4, "OxImage::readBmp(): %zu bytes are shorter than the header and rows announce.\n", size);
    return false;
  }
  layout.width = w;
  layout.height = static_cast<std::size_t>(height);
  layout.row = row;
  layout.entries = entries;
  layout.offset = offset;
  layout.bytesPerPixel = bytesPerPixel;
  layout.topDown = topDown;
  return true;
}

/// n bytes from the descriptor's position; false when it ends or fails first.
bool readFully(int descriptor, unsigned char* to, std::size_t n) {
  // A read may deliver fewer bytes than asked for, so the loop continues behind those it got. An
  // interrupted call is repeated; a result of 0 is the end of the file and counts as failure,
  // because bytes are still wanted.
  while (n > 0) {
    ssize_t const got = ::read(descriptor, to, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    to += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

std::size_t OxBmpFormat::rowSize(std::size_t width, std::size_t bytesPerPixel) {
  // Rounds up to a multiple of four: 121 pixels of 3 bytes are 363 bytes, and (363 + 3) / 4 * 4 =
  // 364.
  return (width * bytesPerPixel + 3) / 4 * 4;
}

bool OxBmpFormat::write(OxImage const& image, std::ostream& out) {
  unsigned int const n = image.multibytesPerValue();
  unsigned int const w = image.imageWidth();
  unsigned int const h = image.imageHeight();
  std::size_t const row = rowSize(w, n);
  // 256 entries of four bytes. They stand between header and rows, so they count in both the file
  // size and the data offset.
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
  // The fields so far take 30 bytes; these six bring the header to its 54. The first is the
  // compression, where 0 means none and is what readLayout() insists on.
  for (int k = 0; k < 6; ++k) OxImageReaderWriter::binaryWrite(out, 0, 4);
  // Entry i repeats i in its three colour bytes and leaves the fourth zero, for example 0x00C8C8C8
  // for 200. The reader recognises such a palette as grey and returns one byte a pixel.
  if (n == 1)
    for (unsigned int i = 0; i < 256; ++i) OxImageReaderWriter::binaryWrite(out, i | (i << 8) | (i << 16), 4);
  unsigned char const* const pixels = image.multibytePointer();
  // Starting from zeros gives the padding behind each row a defined value, as swapRow() fills only
  // the pixels.
  std::vector<char> stored(row * h, 0);
  for (unsigned int y = h; y-- > 0;) {
    unsigned char const* source = pixels + std::size_t(y) * w * n;
    // The image's last row goes to the front: with h = 120, row 119 lands at 0 and row 0 at 119.
    unsigned char* target = reinterpret_cast<unsigned char*>(stored.data()) + std::size_t(h - 1 - y) * row;
    swapRow(source, target, w, n);
  }
  out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
  return static_cast<bool>(out);
}

bool OxBmpFormat::read(unsigned char const* data, std::size_t size, OxImage& image, unsigned int bitsPerValue,
                       Speaker speaker) {
  Layout layout;
  if (!readLayout(data, size, speaker, layout)) return false;
  Ox::Print& print = Ox::Print::instance();
  std::size_t const w = layout.width, height = layout.height, row = layout.row;
  std::size_t const entries = layout.entries;
  unsigned int const bytesPerPixel = layout.bytesPerPixel;
  unsigned char const* const palette = data + HeaderSize;
  // Grey means that every entry has three equal colour bytes and a zero fourth. The entries need
  // not form a ramp, so pixels are still looked up in the palette below.
  bool grey = true;
  for (std::size_t e = 0; e < entries && grey; ++e)
    grey = palette[4 * e] == palette[4 * e + 1] && palette[4 * e] == palette[4 * e + 2] &&
           palette[4 * e + 3] == 0;
  unsigned char const* const rows = data + layout.offset;
  // This pass over all indices comes before zeroImage(), so that a refused file leaves the image
  // as it was. It also keeps the lookups below inside the palette.
  if (bytesPerPixel == 1)
    for (std::size_t r = 0; r < height; ++r)
      for (std::size_t x = 0; x < w; ++x)
        if (rows[r * row + x] >= entries) {
          print.write(4, "OxImage::readBmp(): palette index %u beyond the %zu palette entries.\n",
                      static_cast<unsigned int>(rows[r * row + x]), entries);
          return false;
        }
  // A palette with colours is expanded to four bytes a pixel, one for each byte of an entry. A
  // grey one stays at one byte.
  unsigned int const bytesPerValue = bytesPerPixel == 1 && !grey ? 4 : bytesPerPixel;
  if (!image.zeroImage(bytesPerValue, bitsPerValue, static_cast<unsigned int>(w),
                       static_cast<unsigned int>(height)))
    return false;
  unsigned char* const pixels = image.multibytePointer();
  for (std::size_t r = 0; r < height; ++r) {
    unsigned char const* stored = rows + r * row;
    // Without the top-down flag, stored row 0 is the bottom row and goes to height - 1.
    std::size_t const y = layout.topDown ? r : height - 1 - r;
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

bool OxBmpFormat::read(int descriptor, std::size_t size, OxImage& image) {
  unsigned char header[HeaderSize];
  bool const headerRead = size >= HeaderSize && readFully(descriptor, header, HeaderSize);
  // Palette files are checked index by index before the image changes, and
  // short or odd headers get their messages: the whole file serves those.
  if (!headerRead || header[0] != 'B' || header[1] != 'M' || little(header + 28, 2) / 8 < 2) {
    std::vector<unsigned char> bytes(size);
    std::size_t got = 0;
    // The header read above has moved the file position, so it goes back to the start to load the
    // file from its first byte.
    if (lseek(descriptor, 0, SEEK_SET) == 0)
      for (ssize_t part = 1; got < size && part > 0;) {
        part = ::read(descriptor, bytes.data() + got, size - got);
        if (part > 0) got += static_cast<std::size_t>(part);
        // Setting `part` to 1 keeps the loop alive after an interrupted call; other errors and the
        // end of the file stop it.
        if (part < 0 && errno == EINTR) part = 1;
      }
    // A file cut short since its size was taken is judged by what it holds.
    bytes.resize(got);
    return read(bytes.data(), bytes.size(), image, 0, ImageFile);
  }
  Layout layout;
  if (!readLayout(header, size, ImageFile, layout)) return false;
  std::size_t const w = layout.width, height = layout.height, row = layout.row;
  // Every byte comes from a row, so the bytes are not zeroed first.
  image.prepareCopyTarget(layout.bytesPerPixel, 0, static_cast<unsigned int>(w),
                          static_cast<unsigned int>(height));
  // An empty picture has its size by now and no rows to fetch. Leaving here also keeps the
  // division below from dividing by zero.
  if (row == 0 || height == 0) return true;
  // A block of rows at a time, small enough to stay in cache between the
  // read and the swap into the image.
  std::size_t const blockRows = std::max<std::size_t>(1, (64u << 10) / row);
  std::vector<unsigned char> block(blockRows * row);
  unsigned char* const pixels = image.multibytePointer();
  std::size_t const imageRow = w * layout.bytesPerPixel;
  // The rows need not follow the 54 bytes read so far, so the position is set from the header's
  // offset.
  if (lseek(descriptor, static_cast<off_t>(layout.offset), SEEK_SET) != static_cast<off_t>(layout.offset)) {
    Ox::Print::instance().write(4, "OxImage::readBmp(): cannot reach the rows at offset %zu.\n",
                                layout.offset);
    // The image has already been given its new size, so this failure changes it, unlike a refusal
    // by readLayout().
    image.zero();
    return false;
  }
  for (std::size_t r = 0; r < height; r += blockRows) {
    // The last block may be shorter: 400 rows in blocks of 180 go as 180, 180 and 40.
    std::size_t const count = std::min(blockRows, height - r);
    if (!readFully(descriptor, block.data(), count * row)) {
      Ox::Print::instance().write(4, "OxImage::readBmp(): the file ended or failed before row %zu of %zu.\n",
                                  r, height);
      // No bytes of an earlier image stay behind the rows read.
      image.zero();
      return false;
    }
    for (std::size_t k = 0; k < count; ++k) {
      std::size_t const y = layout.topDown ? r + k : height - 1 - (r + k);
      swapRow(block.data() + k * row, pixels + y * imageRow, w, layout.bytesPerPixel);
    }
  }
  return true;
}
