#ifndef OX_SENSCORE_FILES_OXIMAGEREADERWRITER_H
#define OX_SENSCORE_FILES_OXIMAGEREADERWRITER_H

#include <cstdarg>
#include <ostream>
#include <string>

class OxImage;

/// Moves images between memory and files: BMP, PGM, IMG, JPEG and TIFF,
/// the format chosen by the file name. Readers refuse sizes beyond the caps
/// of OxSensCoreLimits and files shorter than they announce, with a message
/// and false. Only static operations.
class OxImageReaderWriter {
public:
  enum FileType { Unknown = 0, Bmp = 2, Img = 3, Jpeg = 4, Map = 5, Pgm = 6, Tiff = 7 };

  /// The first of ".tif", ".bmp", ".img", ".jpg"/".jpeg", ".map", ".pgm"
  /// (lower or upper case) found anywhere in the name, folders included.
  static unsigned int getFileType(std::string const& fileName);

  /// Locates the file with OxFileUtil::findFile, clears the comments and
  /// value groups and reads it by type (IMG as 256 x 256 samples limited to
  /// 0 ... 20, one byte a value).
  static bool read(OxImage& image, std::string const& fileName);
  /// A new image owned by the caller, or null when the read fails.
  static OxImage* read(std::string const& fileName);
  /// Writes BMP, PGM, JPEG (the quality of setJpegQuality) or TIFF through
  /// an OxFileReplacement, so a failed write leaves an existing file as it
  /// was (a link's file is replaced, a device or pipe written in place).
  static bool write(OxImage const& image, std::string const& fileName);

  static bool readBmp(OxImage& image, std::string const& fileName);
  static bool writeBmp(OxImage const& image, std::string const& fileName);
  /// Binary "P5"; 1 or 2 bytes a value, 2-byte samples big-endian. The
  /// header numbers may share lines, as other writers put them.
  static bool readPgm(OxImage& image, std::string const& fileName);
  static bool writePgm(OxImage const& image, std::string const& fileName);
  /// rows x columns little-endian 32-bit floats, bottom row first, limited
  /// to [lower, upper] (unless noLimit) and stretched over 32 bits, whose
  /// top bytesPerValue (at most 4) bytes fill the channels.
  static bool readImg(OxImage& image, std::string const& fileName, unsigned int rows, unsigned int columns,
                      unsigned int bytesPerValue, bool noLimit, double upperLimit, double lowerLimit);
  /// A MAP grid made an image with the "mapConversionParameters.xml" beside
  /// it, else with logarithmic mapping between its smallest and largest
  /// value. False when the grid cannot be read or made an image.
  static bool readMap(OxImage& image, std::string const& fileName);
  static bool readJpeg(OxImage& image, std::string const& fileName);
  /// 1 byte a value as grey, 3 as RGB, 4 by their first three channels.
  static bool writeJpeg(OxImage const& image, std::string const& fileName, unsigned int quality);
  /// 8-bit samples; four samples a pixel through libtiff's RGBA reader.
  /// Safe from several threads: the swap of libtiff's process-wide message
  /// handlers is serialised.
  static bool readTif(OxImage& image, std::string const& fileName);
  /// PackBits, one row a strip, grey or RGB(A).
  static bool writeTif(OxImage const& image, std::string const& fileName);
  /// libtiff's errors, as information: "module: message".
  static void tiffErrorHandler(char const* module, char const* format, va_list arguments);

  /// The low `size` (1, 2 or 4) bytes of the value, least significant first;
  /// other sizes write nothing.
  static void binaryWrite(std::ostream& out, unsigned int value, unsigned int size);

  /// The quality `write` gives JPEG files; 75 until set.
  static void setJpegQuality(unsigned int quality);

  /// Compresses the image as JPEG into the buffer (pixels drawn into its
  /// flipped copy included, as for the file writers); the stream's
  /// length, or 0 for a null or empty buffer, a stream that does not fit or
  /// a byte count other than 1, 3 or 4 a value.
  static unsigned int compressJPEG(OxImage& image, unsigned int quality, unsigned char* buffer,
                                   unsigned int capacity);
  /// Decodes `size` JPEG bytes into the image (one bit a value, all clear);
  /// false, with a message, for null data or a stream that cannot be
  /// decoded.
  static bool inflateJPEG(OxImage& image, unsigned char* data, unsigned int size);

  /// Writes and reads back BMP, PGM, TIFF and JPEG images under
  /// "./selfTest", and compresses one in memory; true when all agree. Also
  /// reads "plume.map" from the data folder's "sensor" folder, uncounted.
  static bool selfTest();

private:
  static bool writeByType(OxImage const& image, std::string const& fileName, unsigned int type);
};

#endif
