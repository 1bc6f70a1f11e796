#ifndef OX_SENSCORE_FILES_OXJPEGCODEC_H
#define OX_SENSCORE_FILES_OXJPEGCODEC_H

#include <cstddef>
#include <cstdio>

class OxImage;

/// libjpeg behind the image files and the in-memory JPEG. A fatal library
/// error (corrupt or truncated stream, full buffer) ends the call with a
/// message and a failure result instead of ending the process. Decoding
/// refuses pictures beyond the caps of OxSensCoreLimits before it allocates
/// them, bounds the library's memory and stops streams of more than 500
/// scans.
class OxJpegCodec {
public:
  /// The source is the open file, or else `size` bytes at `data`. The image
  /// is sized with zeroImage(components, bitsPerValue, width, height) once
  /// the header is accepted. `warned` tells whether the library counted
  /// warnings.
  static bool decode(OxImage& image, unsigned int bitsPerValue, std::FILE* file, unsigned char const* data,
                     std::size_t size, bool& warned);
  /// Compresses the image's bytes (1 byte a value as grey, 3 as RGB, 4 by
  /// their first three channels) into the open file or else the buffer.
  /// `written` gets the bytes of the stream in the buffer. False with a
  /// message for other byte counts or a library error.
  static bool encode(OxImage const& image, unsigned int quality, std::FILE* file, unsigned char* buffer,
                     unsigned int capacity, unsigned int& written);

  /// Scans a progressive stream may have before decoding stops.
  static constexpr int MaxScans = 500;
};

#endif
