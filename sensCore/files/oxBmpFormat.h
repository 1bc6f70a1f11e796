#ifndef OX_SENSCORE_FILES_OXBMPFORMAT_H
#define OX_SENSCORE_FILES_OXBMPFORMAT_H

#include <cstddef>
#include <ostream>

class OxImage;

/// The uncompressed BMP layout shared by the image files and the encoded
/// image: a 54-byte header, a grey palette of 256 entries for one byte a
/// value, and rows padded to four bytes, bottom row first. Pixels of three
/// or four bytes are stored blue, green, red (then the fourth channel).
class OxBmpFormat {
public:
  /// Which reader speaks: the two differ in two message texts.
  enum Speaker { ImageFile, EncodedImage };

  /// The image's bytes in BMP layout, all numbers little-endian; the
  /// image is taken as it is (callers refresh it from its flipped copy).
  static bool write(OxImage const& image, std::ostream& out);
  /// Reads `size` bytes of BMP into the image, sized with zeroImage(bytes a
  /// pixel, bitsPerValue, width, height). Refused with a message, the image
  /// untouched: a wrong signature, info header size, compression or table
  /// size; sizes beyond the caps; fewer bytes than the header and rows
  /// announce; palette indices beyond the palette. A negative height means
  /// rows stored top row first. Rows start at the header's data offset.
  static bool read(unsigned char const* data, std::size_t size, OxImage& image, unsigned int bitsPerValue,
                   Speaker speaker);

  /// The same from the open file `descriptor` of `size` bytes, read from
  /// its start, with the file reader's messages and no bits a value. Rows of
  /// two or more bytes a pixel go a block at a time from the file into the
  /// image; a file that then ends or fails early gives a message, false and
  /// an image of the announced size and zero bytes.
  static bool read(int descriptor, std::size_t size, OxImage& image);

  /// 4 x ceil(width x bytes a pixel / 4).
  static std::size_t rowSize(std::size_t width, std::size_t bytesPerPixel);
};

#endif
