/*
 * Loads and saves OxImage pictures, picking the format from the file name: BMP, PGM, JPEG and TIFF
 * go both ways, while IMG float samples and MAP grids are only read. read() finds the file, resets
 * the image's comments and value groups, then hands the path to one reader; write() sends the
 * picture through writeByType into a replacement file that is committed on success. PGM, IMG and
 * TIFF are handled here, the rest is passed to OxBmpFormat, OxJpegCodec and OxSpatialGrid. Two
 * things are shared by all threads: the JPEG quality, an atomic, and libtiff's message handlers,
 * which readTif swaps under a mutex.
 */
#include "sensCore/files/oxImageReaderWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "foundCore/oxFileReplacement.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/files/oxBmpFormat.h"
#include "sensCore/files/oxJpegCodec.h"
#include "sensCore/files/oxRealImageConversionParameters.h"
#include "sensCore/files/oxSpatialGrid.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreLimits.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Consulted only when write() saves a JPEG; writeJpeg and compressJPEG take their quality as an
// argument. Atomic, so setJpegQuality may run while another thread is writing.
std::atomic<unsigned int> theJpegQuality{75};

// libtiff's message handlers are process-wide.
std::mutex theTiffHandlerMutex;

// Matches anywhere in the name, folders included, not just at its end: "scan.tif.old" contains
// ".tif".
bool contains(std::string const& name, char const* part) { return name.find(part) != std::string::npos; }

// The whole file, or false when it cannot be read.
bool readWholeFile(std::string const& fileName, std::vector<unsigned char>& bytes) {
  // Opening at the end makes tellg() give the file's size; the seek back to 0 must come before the
  // read.
  std::ifstream in(fileName, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff const size = in.tellg();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // Keeps only the bytes that arrived. A file that shrank in between gives a shorter vector and
  // still true, since a short read sets the eof and fail bits but not the bad bit.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

// Whether the stream holds `count` bytes past the read position, so that
// sizes a header announces are held against the file before room is made
// for them. A stream that cannot tell is left to the read.
bool holdsBytes(std::istream& in, std::size_t count) {
  // tellg() gives -1 on a stream that cannot seek. Callers therefore still compare gcount() with
  // the size they wanted after reading.
  std::streampos const here = in.tellg();
  if (here < 0) return true;
  in.seekg(0, std::ios::end);
  std::streamoff const left = in.tellg() - here;
  // Back to where the caller stood, as its next read must begin at the first sample.
  in.seekg(here);
  return left >= 0 && static_cast<unsigned long long>(left) >= count;
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen needs no special
// case.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Puts libtiff's handlers back on every path out of readTif.
class TiffHandlerSwap {
public:
  // The lock is the first member, so it is taken before the handlers are swapped, and released
  // only after the destructor's body has put them back. The mutex is not recursive: one thread
  // must not hold two of these objects at once.
  TiffHandlerSwap() : m_lock(theTiffHandlerMutex) {
    m_warning = TIFFSetWarningHandler(nullptr);
    m_error = TIFFSetErrorHandler(OxImageReaderWriter::tiffErrorHandler);
  }
  ~TiffHandlerSwap() {
    TIFFSetWarningHandler(m_warning);
    TIFFSetErrorHandler(m_error);
  }
  TiffHandlerSwap(TiffHandlerSwap const&) = delete;
  TiffHandlerSwap& operator=(TiffHandlerSwap const&) = delete;

private:
  std::lock_guard<std::mutex> m_lock;
  TIFFErrorHandler m_warning;
  TIFFErrorHandler m_error;
};

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// The self test's block: x 10 ... 19, y 20 ... 29.
OxImage selfTestBlock(unsigned int bytesPerValue, unsigned int bits, unsigned int width,
                      unsigned int height) {
  // Takes 1 byte a value, or 3 and more, since bytes 0 to 2 are set in the second case. The
  // results stay within a byte: the grey block peaks at 150 + 45 + 45 = 240, the colour one at 100
  // + 90 = 190 and 4 * 29 + 60 = 176.
  OxImage image(bytesPerValue, bits, width, height);
  for (unsigned int y = 20; y < 30; ++y)
    for (unsigned int x = 10; x < 20; ++x) {
      if (bytesPerValue == 1) {
        image.setMultibyteValue(x, y, 0, static_cast<unsigned char>(150 + 5 * (x - 10) + 5 * (y - 20)));
        continue;
      }
      image.setMultibyteValue(x, y, 0, 200);
      image.setMultibyteValue(x, y, 1, static_cast<unsigned char>(100 + 10 * (x - 10)));
      image.setMultibyteValue(x, y, 2, static_cast<unsigned char>(4 * y + 60));
      if (bytesPerValue > 3) image.setMultibyteValue(x, y, 3, 0);
    }
  return image;
}

// Written and read back into `back`; equal, or within the tolerance.
bool writesBack(OxImage const& image, char const* fileName, OxImage& back, double tolerance = -1) {
  // A negative tolerance, the default, asks for exact equality; lossy formats pass a positive one.
  // The picture read stays in `back`, and selfTest uses it in later steps.
  std::string const path = OxXml::selfTestPath(fileName);
  if (!OxImageReaderWriter::write(image, path) || !OxImageReaderWriter::read(back, path)) return false;
  OxImage copy = image;
  return tolerance < 0 ? back == image : back.approxEq(copy, tolerance);
}

// Reads one header item of a PGM: up to a line feed, form feed, the end or
// 1999 characters. False at the end of the file with nothing read.
bool pgmItem(std::istream& in, std::string& item) {
  item.clear();
  int c = 0;
  // The ending character is consumed, so after the last header item the stream stands on the first
  // sample byte. An item cut at 1999 characters goes on in the next call.
  while (item.size() < 1999 && (c = in.get()) != std::char_traits<char>::eof() && c != '\n' && c != '\f')
    item += static_cast<char>(c);
  // An empty line counts as an item; pgmItemNumbers finds no number in it and the header goes on.
  return !item.empty() || c == '\n' || c == '\f';
}

// Takes the numbers of one header item, up to the third of the header, into
// `numbers`: other writers put width and height, or all three, on one line.
// A word is read for the number it begins with; a "#" starts a comment to
// the item's end. False, with a message, for a word without a number.
bool pgmItemNumbers(std::string const& item, unsigned long (&numbers)[3], int& found, std::string& comments) {
  // For the item "640 480 # size", 640 and 480 are stored, `found` becomes 2 and "# size" goes to
  // the comments; the next item must bring the third number. Once `found` is 3 the rest of the
  // item is ignored.
  for (std::size_t at = 0; found < 3;) {
    at = item.find_first_not_of(" \t\r", at);
    if (at == std::string::npos) return true;
    if (item[at] == '#') {
      comments += item.substr(at) + "\n";
      return true;
    }
    char const* const word = item.c_str() + at;
    char* end = nullptr;
    unsigned long const number = std::strtoul(word, &end, 10);
    // strtoul accepts a minus sign and wraps the number round to a huge one, so a leading "-" is
    // refused by hand.
    if (end == word || *word == '-') {
      Ox::Print::instance().write(4, "OxImageReaderWriter::readPgm - header item without a number (%s)\n",
                                  item.c_str());
      return false;
    }
    numbers[found++] = number;
    // Skips what is left of the word: "255abc" gives 255, and "abc" is not taken as another item.
    at = item.find_first_of(" \t\r", static_cast<std::size_t>(end - item.c_str()));
    if (at == std::string::npos) return true;
  }
  return true;
}

}  // namespace

// The first match wins, so a name holding both ".tif" and ".bmp" is Tiff. Only all-lower and
// all-upper spellings are known; ".Tif" gives Unknown.
unsigned int OxImageReaderWriter::getFileType(std::string const& fileName) {
  if (contains(fileName, ".tif") || contains(fileName, ".TIF")) return Tiff;
  if (contains(fileName, ".bmp") || contains(fileName, ".BMP")) return Bmp;
  if (contains(fileName, ".img") || contains(fileName, ".IMG")) return Img;
  if (contains(fileName, ".jpg") || contains(fileName, ".jpeg") || contains(fileName, ".JPG") ||
      contains(fileName, ".JPEG"))
    return Jpeg;
  if (contains(fileName, ".map") || contains(fileName, ".MAP")) return Map;
  if (contains(fileName, ".pgm") || contains(fileName, ".PGM")) return Pgm;
  return Unknown;
}

bool OxImageReaderWriter::read(OxImage& image, std::string const& fileName) {
  std::string const path = OxFileUtil::findFile(fileName);
  if (path.empty()) {
    Ox::Print::instance().write(4, "OxImageReaderWriter::read - Unable to locate file (%s)\n",
                                fileName.c_str());
    return false;
  }
  // Done before the reader runs, because some readers set their own: readPgm stores the header's
  // comments and, for two-byte samples, a value group. Both stay cleared when the read then fails.
  image.setComments("");
  image.setValueGroups(OxXmlVectorType<OxXmlBasicType<unsigned int> >());
  switch (getFileType(path)) {
    case Bmp:
      return readBmp(image, path);
    case Img:
      // An IMG file has no header that is read here, so its shape is assumed: 256 x 256 floats,
      // clipped to 0 ... 20 and stored in one byte. For another shape or range, call readImg
      // directly.
      return readImg(image, path, 256, 256, 1, false, 20.0, 0.0);
    case Jpeg:
      return readJpeg(image, path);
    case Map:
      return readMap(image, path);
    case Pgm:
      return readPgm(image, path);
    case Tiff:
      return readTif(image, path);
    default:
      Ox::Print::instance().write(4, "OxImageReaderWriter::read - Unknown file format (%s)\n", path.c_str());
      return false;
  }
}

// The caller owns the image returned and must delete it; null means the read failed.
OxImage* OxImageReaderWriter::read(std::string const& fileName) {
  std::unique_ptr<OxImage> image(new OxImage());
  if (!read(*image, fileName)) return nullptr;
  return image.release();
}

bool OxImageReaderWriter::write(OxImage const& image, std::string const& fileName) {
  // The type comes from the target's name and is passed on to writeByType, so the replacement's
  // own path is never judged. Formats that cannot be written are refused before a replacement is
  // created.
  unsigned int const type = getFileType(fileName);
  Ox::Print& print = Ox::Print::instance();
  if (type == Img) {
    print.write(4, "OxImageReaderWriter::write - Img format not implemented\n");
    return false;
  }
  if (type == Map) {
    print.write(4, "OxImageReaderWriter::write - Map format not implemented\n");
    return false;
  }
  if (type == Unknown) {
    print.write(4, "OxImageReaderWriter::write - Unknown file format (%s)\n", fileName.c_str());
    return false;
  }
  // Written beside the file it replaces and renamed over it once complete:
  // a write that fails part way keeps the old file.
  OxFileReplacement replacement(fileName);
  // commit() runs only after the writer has returned true, which is why each writer must report a
  // late failure, such as one on closing, in its result.
  return writeByType(image, replacement.path(), type) && replacement.commit();
}

bool OxImageReaderWriter::writeByType(OxImage const& image, std::string const& fileName, unsigned int type) {
  switch (type) {
    case Bmp:
      return writeBmp(image, fileName);
    case Jpeg:
      return writeJpeg(image, fileName, theJpegQuality.load());
    case Pgm:
      return writePgm(image, fileName);
    case Tiff:
      return writeTif(image, fileName);
    default:
      return false;
  }
}

// A regular file is handed over as a descriptor with its size. For a pipe or device st_size says
// nothing useful, so its bytes are gathered in memory first.
bool OxImageReaderWriter::readBmp(OxImage& image, std::string const& fileName) {
  int const descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status;
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (descriptor >= 0) ::close(descriptor);
    // What cannot be opened, or is no plain file, is read as a stream (or
    // not at all) and judged by its bytes.
    std::vector<unsigned char> bytes;
    // On a failed read the bytes are dropped, so the BMP reader is given a size of 0 instead of
    // part of a file.
    if (!readWholeFile(fileName, bytes)) bytes.clear();
    return OxBmpFormat::read(bytes.data(), bytes.size(), image, 0, OxBmpFormat::ImageFile);
  }
  bool const read = OxBmpFormat::read(descriptor, static_cast<std::size_t>(status.st_size), image);
  ::close(descriptor);
  return read;
}

bool OxImageReaderWriter::writeBmp(OxImage const& image, std::string const& fileName) {
  // All four file writers do this first, before any pixel byte is used.
  image.copyFromFlippedIfNeeded();
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  if (!OxBmpFormat::write(image, out)) return false;
  // The last buffered bytes may reach the disk only on closing, so the state is tested after
  // close().
  out.close();
  return !out.fail();
}

bool OxImageReaderWriter::readPgm(OxImage& image, std::string const& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::string line;
  if (!std::getline(in, line) || line.compare(0, 2, "P5") != 0) return false;
  std::string comments;
  std::string item;
  // Width, height and largest sample value, in the order of the header.
  unsigned long numbers[3] = {0, 0, 0};
  int found = 0;
  bool ok = true;
  while (ok && found < 3 && pgmItem(in, item)) ok = pgmItemNumbers(item, numbers, found, comments);
  image.setComments(comments);
  if (!ok || found < 3) return false;
  // As PGM lays down, samples take two bytes once the largest value exceeds 255: 255 gives one
  // byte, 256 gives two. The samples are stored as they are, not stretched to that largest value.
  unsigned int const bytesPerValue = numbers[2] > 255 ? 2 : 1;
  if (!OxSensCoreLimits::imageWithinCaps(bytesPerValue, numbers[0], numbers[1])) {
    Ox::Print::instance().write(4,
                                "OxImageReaderWriter::readPgm - %lu x %lu pixels are beyond the image caps\n",
                                numbers[0], numbers[1]);
    return false;
  }
  unsigned int const width = static_cast<unsigned int>(numbers[0]);
  unsigned int const height = static_cast<unsigned int>(numbers[1]);
  std::size_t const count = std::size_t(width) * height;
  std::vector<char> samples;
  bool whole = holdsBytes(in, count * bytesPerValue);
  if (whole) {
    samples.resize(count * bytesPerValue);
    in.read(samples.data(), static_cast<std::streamsize>(samples.size()));
    whole = static_cast<std::size_t>(in.gcount()) == samples.size();
  }
  if (!whole) {
    Ox::Print::instance().write(4, "OxImageReaderWriter::readPgm - %s holds fewer than %zu samples\n",
                                fileName.c_str(), count);
    return false;
  }
  // The samples are complete by now, so a short file fails before the image's old pixels are
  // touched.
  if (!image.zeroImage(bytesPerValue, 0, width, height)) return false;
  unsigned char* const pixels = image.multibytePointer();
  if (bytesPerValue == 1) {
    if (count > 0) std::memcpy(pixels, samples.data(), count);
    return true;
  }
  OxXmlVectorType<OxXmlBasicType<unsigned int> > groups;
  // One group of size 2 spans both bytes of a value.
  groups.pushBack(OxXmlBasicType<unsigned int>(2));
  image.setValueGroups(groups);
  for (std::size_t k = 0; k < count; ++k) {
    // PGM puts the high byte first, the image the low byte. The value 500 (0x01F4) is 01 F4 in the
    // file and becomes F4 01 in the pixels; writePgm swaps it back.
    pixels[2 * k + 1] = static_cast<unsigned char>(samples[2 * k]);
    pixels[2 * k] = static_cast<unsigned char>(samples[2 * k + 1]);
  }
  return true;
}

bool OxImageReaderWriter::writePgm(OxImage const& image, std::string const& fileName) {
  image.copyFromFlippedIfNeeded();
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << "P5\n" << image.imageWidth() << "\n" << image.imageHeight() << "\n";
  unsigned int const bytesPerValue = image.multibytesPerValue();
  if (bytesPerValue != 1 && bytesPerValue != 2) return false;
  // Widened before multiplying, so that the product is not computed in 32 bits.
  std::size_t const count = std::size_t(image.imageWidth()) * image.imageHeight();
  unsigned char const* const pixels = image.multibytePointer();
  if (bytesPerValue == 1) {
    // The form feed is white space to PGM and ends an item for pgmItem, so the samples start right
    // behind it.
    out << "255\f";
    out.write(reinterpret_cast<char const*>(pixels), static_cast<std::streamsize>(count));
  } else {
    out << "65535\f";
    std::vector<char> samples(2 * count);
    for (std::size_t k = 0; k < count; ++k) {
      samples[2 * k] = static_cast<char>(pixels[2 * k + 1]);
      samples[2 * k + 1] = static_cast<char>(pixels[2 * k]);
    }
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
  }
  out.close();
  return !out.fail();
}

// Reads 4-byte floats, clips them to the limits, stretches the span found to the full 32-bit range
// and keeps the top `bytesPerValue` bytes. The stretch depends on the file's own extremes, so
// equal pixels in two pictures need not mean equal samples.
bool OxImageReaderWriter::readImg(OxImage& image, std::string const& fileName, unsigned int rows,
                                  unsigned int columns, unsigned int bytesPerValue, bool noLimit,
                                  double upperLimit, double lowerLimit) {
  Ox::Print& print = Ox::Print::instance();
  // The scaled value has 32 bits; a fifth byte would make the shift 8 * (3 - i) below invalid.
  if (bytesPerValue > 4) {
    print.write(4, "OxImageReaderWriter::readImg - %u bytes a value, at most 4 are read\n", bytesPerValue);
    return false;
  }
  if (!OxSensCoreLimits::imageWithinCaps(bytesPerValue, columns, rows)) {
    print.write(4, "OxImageReaderWriter::readImg - %u x %u pixels are beyond the image caps\n", columns,
                rows);
    return false;
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::size_t const count = std::size_t(rows) * columns;
  std::vector<unsigned char> bytes;
  // The 4 is the size of a float in the file, whatever `bytesPerValue` the image gets.
  bool whole = holdsBytes(in, 4 * count);
  if (whole) {
    bytes.resize(4 * count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    whole = static_cast<std::size_t>(in.gcount()) == bytes.size();
  }
  if (!whole) {
    print.write(4, "OxImageReaderWriter::readImg - %s holds fewer than %u x %u samples\n", fileName.c_str(),
                rows, columns);
    return false;
  }
  // Wider than any finite float (about 3.4e38), so only infinities are still clipped.
  if (noLimit) {
    upperLimit = 1e300;
    lowerLimit = -1e300;
  }
  std::vector<double> samples(count);
  double largest = -1e300;
  double smallest = 1e300;
  for (std::size_t k = 0; k < count; ++k) {
    // Built byte by byte, low byte first, so the result does not depend on the machine's byte
    // order. memcpy then moves the bits into the float without breaking aliasing rules.
    std::uint32_t const bits = std::uint32_t(bytes[4 * k]) | std::uint32_t(bytes[4 * k + 1]) << 8 |
                               std::uint32_t(bytes[4 * k + 2]) << 16 | std::uint32_t(bytes[4 * k + 3]) << 24;
    float sample = 0;
    std::memcpy(&sample, &bits, sizeof(sample));
    double s = sample;
    // Comparisons with NaN are false, so a NaN passes both limits and leaves `largest` and
    // `smallest` alone.
    if (s > upperLimit) s = upperLimit;
    if (s < lowerLimit) s = lowerLimit;
    samples[k] = s;
    if (s > largest) largest = s;
    if (s < smallest) smallest = s;
  }
  if (!image.zeroImage(bytesPerValue, 0, columns, rows)) return false;
  double range = largest - smallest;
  // A flat picture has range 0, and 0 / 0 would be NaN; with this floor its pixels come out as 0.
  // The negated test also catches the negative range left when every sample is NaN.
  if (!(range >= 1e-300)) range = 1e-300;
  unsigned char* const pixels = image.multibytePointer();
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < columns; ++c) {
      // With samples spanning 0 ... 20, a sample of 5 scales to 1073741823.75 and is cut to
      // 0x3FFFFFFF; a one-byte image keeps 0x3F, which is 63.
      double const scaled = (samples[r * columns + c] - smallest) * 4294967295.0 / range;
      // NaN samples, which no limit catches, count as the smallest.
      std::uint32_t const value = !(scaled > 0)            ? 0
                                  : scaled >= 4294967295.0 ? 0xffffffffu
                                                           : static_cast<std::uint32_t>(scaled);
      // The file's first row becomes the image's last: of 256 rows, r = 0 lands in row 255. Within
      // a pixel the high byte comes first, unlike the two-byte values of readPgm.
      unsigned char* pixel = pixels + ((rows - 1 - r) * columns + c) * bytesPerValue;
      for (unsigned int i = 0; i < bytesPerValue; ++i)
        pixel[i] = static_cast<unsigned char>(value >> (8 * (3 - i)));
    }
  return true;
}

bool OxImageReaderWriter::readMap(OxImage& image, std::string const& fileName) {
  OxSpatialGrid grid;
  if (!grid.readMap(fileName)) return false;
  // The parameters are looked for beside the map: "data/plume.map" gives the folder "data/".
  // Without a separator the folder is empty and the bare file name is searched for.
  std::size_t const cut = fileName.find_last_of("/\\");
  std::string const folder = cut == std::string::npos ? std::string() : fileName.substr(0, cut + 1);
  std::string const parametersFile = folder + "mapConversionParameters.xml";
  OxRealImageConversionParameters parameters;
  // A map without parameters is the usual case, not a fault to report.
  if (OxFileUtil::findFile(parametersFile).empty() || !parameters.readFromFile(parametersFile)) {
    // A read that failed may have filled some members already, so start again from defaults before
    // the grid derives its own.
    parameters = OxRealImageConversionParameters();
    grid.constructConversionParameters(parameters);
  }
  grid.createImage(parameters, image);
  // Only a grid of a single point makes an image without pixels.
  return image.numValues() > 0 || (grid.gridPoints()[0].size() == 1 && grid.gridPoints()[1].size() == 1);
}

bool OxImageReaderWriter::readJpeg(OxImage& image, std::string const& fileName) {
  File file(std::fopen(fileName.c_str(), "rb"));
  if (!file) {
    std::fprintf(stderr, "can't open %s\n", fileName.c_str());
    return false;
  }
  bool warned = false;
  if (!OxJpegCodec::decode(image, 0, file.get(), nullptr, 0, warned)) return false;
  // A warning from the decoder is reported but does not fail the read; the picture is kept.
  if (warned) Ox::Print::instance().write(4, "File returned warnings, data may be corrupted");
  return true;
}

bool OxImageReaderWriter::writeJpeg(OxImage const& image, std::string const& fileName, unsigned int quality) {
  image.copyFromFlippedIfNeeded();
  File file(std::fopen(fileName.c_str(), "wb"));
  if (!file) {
    std::fprintf(stderr, "can't open %s\n", fileName.c_str());
    return false;
  }
  unsigned int written = 0;
  if (!OxJpegCodec::encode(image, quality, file.get(), nullptr, 0, written)) return false;
  // release() hands the file over so that fclose runs once and its result is seen; buffered bytes
  // may fail to reach the disk only here. When encoding fails, the unique_ptr closes the file
  // instead.
  return std::fclose(file.release()) == 0;
}

bool OxImageReaderWriter::readTif(OxImage& image, std::string const& fileName) {
  // Declared before `tiff`, so it is destroyed after it: the file is closed while the swapped
  // handlers and the lock are still in place.
  TiffHandlerSwap const handlers;
  std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(fileName.c_str(), "r"));
  if (!tiff) {
    Ox::Print::instance().write(4, "\nOxImage::readTif(): could not open %s\n", fileName.c_str());
    return false;
  }
  // TIFFGetField leaves its target alone when the tag is absent, so the zeros stand for a missing
  // size. The Defaulted calls fill in the standard's default instead, such as 1 sample a pixel.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t samples = 0;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  if (!OxSensCoreLimits::imageWithinCaps(samples, width, height)) {
    Ox::Print::instance().write(
        4, "OxImage::readTif(): %u x %u pixels of %u samples are beyond the image caps\n", width, height,
        static_cast<unsigned int>(samples));
    return false;
  }
  if (samples == 0) return image.zeroImage(0, 0, width, height);
  std::uint16_t bitsPerSample = 0;
  std::uint16_t planes = 0;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planes);
  std::size_t const rowBytes = std::size_t(width) * samples;
  // Rows are decoded straight into the image, so a scanline must be exactly as long as an image
  // row: 121 pixels of 3 samples need 363 bytes, and a longer scanline would run over the next
  // row. Four samples are exempt because TIFFReadRGBAImage converts other depths and layouts
  // itself.
  if (samples != 4 && (bitsPerSample != 8 || planes != PLANARCONFIG_CONTIG ||
                       static_cast<std::size_t>(TIFFScanlineSize64(tiff.get())) != rowBytes)) {
    Ox::Print::instance().write(
        4, "OxImage::readTif(): only 8-bit samples in contiguous planes are read (%s)\n", fileName.c_str());
    return false;
  }
  if (samples == 4) {
    if (!image.zeroImage(samples, 0, width, height)) return false;
    unsigned char* const pixels = image.multibytePointer();
    std::vector<std::uint32_t> raster(std::size_t(width) * height);
    // The last argument, 0, tells libtiff not to stop at the first decoding error.
    if (!TIFFReadRGBAImage(tiff.get(), width, height, raster.data(), 0)) return false;
    // The raster holds the bottom row first, each pixel as R, G, B, A bytes.
    for (std::uint32_t y = 0; y < height; ++y)
      for (std::uint32_t x = 0; x < width; ++x) {
        // Turns the picture upright: with a height of 120, y = 0 takes raster row 119.
        std::uint32_t const value = raster[std::size_t(height - 1 - y) * width + x];
        unsigned char* pixel = pixels + (std::size_t(y) * width + x) * 4;
        pixel[0] = static_cast<unsigned char>(TIFFGetR(value));
        pixel[1] = static_cast<unsigned char>(TIFFGetG(value));
        pixel[2] = static_cast<unsigned char>(TIFFGetB(value));
        pixel[3] = static_cast<unsigned char>(TIFFGetA(value));
      }
    return true;
  }
  // Every byte comes from a scanline, so the bytes are not zeroed first.
  image.prepareCopyTarget(samples, 0, width, height);
  unsigned char* const pixels = image.multibytePointer();
  // Top row first: libtiff decodes compressed strips in order only.
  for (std::uint32_t y = 0; y < height; ++y)
    if (TIFFReadScanline(tiff.get(), pixels + std::size_t(y) * rowBytes, y, 0) < 0) {
      // No bytes of an earlier image stay behind the rows read.
      image.zero();
      return false;
    }
  return true;
}

bool OxImageReaderWriter::writeTif(OxImage const& image, std::string const& fileName) {
  image.copyFromFlippedIfNeeded();
  std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(fileName.c_str(), "w"));
  if (!tiff) return false;
  unsigned int const width = image.imageWidth();
  unsigned int const height = image.imageHeight();
  unsigned int const samples = image.multibytesPerValue();
  TIFF* const t = tiff.get();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // With one row a strip, each row is compressed on its own, which lets the loop below write them
  // from the bottom up. With several rows in a strip, compressed rows would have to come in order.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(t, TIFFTAG_IMAGEDESCRIPTION, "OxImage Out");
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  if (samples == 4) {
    // Associated: libtiff's RGBA reader hands such samples back unchanged.
    std::uint16_t const extra = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  // libtiff wants writable rows; a copy keeps the image's bytes shared.
  std::size_t const rowBytes = std::size_t(width) * samples;
  std::vector<unsigned char> row(rowBytes);
  unsigned char const* const pixels = image.multibytePointer();
  // Tests before it decrements: a height of 0 runs no turn, and the unsigned counter ends after
  // row 0 without wrapping into the body.
  for (unsigned int y = height; y-- > 0;) {
    if (rowBytes > 0) std::memcpy(row.data(), pixels + y * rowBytes, rowBytes);
    if (TIFFWriteScanline(t, row.data(), y, 0) < 0) return false;
  }
  // Closing cannot report a failure, so a full disk shows here.
  return TIFFFlush(t) == 1;
}

void OxImageReaderWriter::tiffErrorHandler(char const* module, char const* format, va_list arguments) {
  char text[1024];
  // Cuts a message longer than 1023 characters and always terminates it.
  std::vsnprintf(text, sizeof(text), format, arguments);
  Ox::Print::instance().write(0, "%s: %s", module != nullptr ? module : "", text);
}

// Writes the low byte first whatever the machine: 0x1234 with size 2 gives 34 12. A size other
// than 1, 2 or 4 writes nothing.
void OxImageReaderWriter::binaryWrite(std::ostream& out, unsigned int value, unsigned int size) {
  if (size != 1 && size != 2 && size != 4) return;
  char bytes[4];
  for (unsigned int k = 0; k < size; ++k) bytes[k] = static_cast<char>((value >> (8 * k)) & 0xff);
  out.write(bytes, size);
}

// Takes effect for JPEG files that write() saves from now on; the number is stored as given.
void OxImageReaderWriter::setJpegQuality(unsigned int quality) { theJpegQuality.store(quality); }

// Compresses into the caller's buffer and returns the bytes used; 0 stands for failure, including
// a null or empty buffer.
unsigned int OxImageReaderWriter::compressJPEG(OxImage& image, unsigned int quality, unsigned char* buffer,
                                               unsigned int capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  unsigned int written = 0;
  if (!OxJpegCodec::encode(image, quality, nullptr, buffer, capacity, written)) return 0;
  return written;
}

// The compressed bytes stay the caller's. As with readJpeg, decoder warnings are reported and the
// picture is kept.
bool OxImageReaderWriter::inflateJPEG(OxImage& image, unsigned char* data, unsigned int size) {
  if (data == nullptr) return false;
  bool warned = false;
  if (!OxJpegCodec::decode(image, 1, nullptr, data, size, warned)) return false;
  if (warned) Ox::Print::instance().write(4, "File returned warnings, data may be corrupted");
  return true;
}

// Each step stands before "&& result", so the later ones still run, and leave their files, after a
// failure.
bool OxImageReaderWriter::selfTest() {
  // Lets the sample pictures read by bare name below be found. Both are optional: without them
  // their steps are skipped and the result is unaffected.
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/sensor");
  OxImage back;
  bool result = writesBack(selfTestBlock(4, 0, 121, 120), "imageColor.bmp", back);
  OxImage const grey = selfTestBlock(1, 0, 121, 120);
  result = writesBack(grey, "imageGray1.bmp", back) && result;
  result = writesBack(selfTestBlock(1, 0, 122, 120), "imageGray1.pgm", back) && result;
  OxImage wide(2, 0, 122, 120);
  OxXmlVectorType<OxXmlBasicType<unsigned int> > groups;
  groups.pushBack(OxXmlBasicType<unsigned int>(2));
  wide.setValueGroups(groups);
  for (unsigned int y = 20; y < 30; ++y)
    for (unsigned int x = 0; x < 20; ++x) {
      unsigned char const high = static_cast<unsigned char>(100 + 5 * x + 5 * (y - 20));
      // The high byte varies while the low byte is 0 in rows 20 ... 29 and 255 in rows 30 ... 39,
      // so swapped bytes would show up in the comparison.
      wide.setMultibyteValue(x, y, 1, high);
      wide.setMultibyteValue(x, y + 10, 1, high);
      wide.setMultibyteValue(x, y + 10, 0, 255);
    }
  result = writesBack(wide, "imageGray2.pgm", back) && result;
  result = writesBack(grey, "imageGray1.tif", back) && result;
  // JPEG is lossy, hence a tolerance. The next line saves the picture just read back and checks
  // only that writing works.
  result = writesBack(grey, "imageGray1.jpg", back, 26) && result;
  result = write(back, OxXml::selfTestPath("imageGray2.jpg")) && result;
  OxImage const colour = selfTestBlock(3, 0, 121, 102);
  result = writesBack(colour, "image.tif", back) && result;
  std::unique_ptr<OxImage> const shuttle(read("Space_Shuttle.jpg"));
  if (shuttle) OxSimpleWindow::displayImage(*shuttle, 0.4, "OxSimpleWindow", 0, 0);
  // libjpeg-turbo's rounding leaves one byte of this block 61 off.
  result = writesBack(selfTestBlock(3, 1, 121, 102), "image.jpg", back, 64) && result;
  // `back` now holds the picture read from image.jpg; the extra 1024 bytes leave room for JPEG
  // headers.
  std::vector<unsigned char> buffer(back.numChannelValues() + 1024);
  unsigned int const size = static_cast<unsigned int>(buffer.size());
  unsigned int const compressed = compressJPEG(back, 75, buffer.data(), size);
  // Testing for 0 first guards the division. The quotient is cut to a whole number and must reach
  // 38: a buffer of 38050 bytes allows at most 1001 compressed bytes.
  if (compressed == 0 || size / compressed <= 37) {
    Ox::Print::instance().write(4, "BufferSize: %u\n", size);
    Ox::Print::instance().write(4, "Compressed BufferSize: %u\n", compressed);
    result = false;
  }
  OxImage decoded;
  result = inflateJPEG(decoded, buffer.data(), compressed) && result;
  // Written for viewing; its outcome does not count.
  write(decoded, OxXml::selfTestPath("compDecompTest.tif"));
  OxImage map;
  if (read(map, "plume.map")) {
    OxSimpleWindow::displayImage(map, 1.0, "OxSimpleWindow", 0, 0);
    write(map, OxXml::selfTestPath("mapImage.tif"));
  }
  return result;
}
