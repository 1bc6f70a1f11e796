/*
 * Writes, reads and damages JPEG and TIFF images, both as files and as JPEG streams in memory.
 * JPEG loses detail, so those images are compared within a tolerance, while TIFF images must come
 * back equal. Printed messages are captured and checked, because a damaged JPEG can still be read
 * successfully with nothing but a warning to show for it. Further tests cover the size caps, the
 * process-wide TIFF error handler, reading from several threads and the self test with its data
 * folder.
 */
#include <gtest/gtest.h>
#include <tiffio.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreLimits.h"
#include "tests/sensCore/oxImageFileTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"

using namespace OxImageFileTest;

namespace {

class OxJpegTiffFiles : public OxSelfTestScratch {};

// Gives compressJPEG a buffer of the raw size plus 1024 bytes, since in a small image the headers
// can outweigh the pixels, then cuts it to the length returned. A failed compression returns 0 and
// so gives an empty vector.
std::vector<unsigned char> compressed(OxImage& image, unsigned int quality = 75) {
  std::vector<unsigned char> buffer(image.numChannelValues() + 1024);
  unsigned int const n = OxImageReaderWriter::compressJPEG(image, quality, buffer.data(),
                                                           static_cast<unsigned int>(buffer.size()));
  buffer.resize(n);
  return buffer;
}

}  // namespace

TEST_F(OxJpegTiffFiles, JpegFilesKeepGreyAndColourWithinTolerance) {
  OxImage grey(1, 0, 121, 120);
  for (unsigned int y = 20; y < 30; ++y)
    for (unsigned int x = 10; x < 20; ++x)
      grey.setMultibyteValue(x, y, 0, static_cast<unsigned char>(150 + 5 * (x - 10) + 5 * (y - 20)));
  ASSERT_TRUE(OxImageReaderWriter::write(grey, "grey.jpg"));
  OxImage back;
  ASSERT_TRUE(OxImageReaderWriter::read(back, "grey.jpg"));
  EXPECT_EQ(back.multibytesPerValue(), 1u);
  EXPECT_EQ(back.bitsPerSubbyteValue(), 0u);
  EXPECT_TRUE(back.approxEq(grey, 26));

  OxImage colour = blockImage(3, 121, 102);
  ASSERT_TRUE(OxImageReaderWriter::write(colour, "Space_Shuttle.jpg"));
  // The image that held the grey picture is used again, so reading has to replace its format as
  // well as its pixels.
  ASSERT_TRUE(OxImageReaderWriter::read(back, "Space_Shuttle.jpg"));
  EXPECT_EQ(back.multibytesPerValue(), 3u);
  EXPECT_TRUE(back.approxEq(colour, 64));

  // Captured RGBA frames are saved by their first three channels.
  OxImage rgba = blockImage(4, 121, 102);
  // Here k counts pixels across the rows, and channel 3 is filled with a value the file must not
  // show: the result is compared with the three-channel picture.
  for (unsigned int k = 0; k < 121 * 102; ++k) rgba.setMultibyteValue(k, 3, 255);
  ASSERT_TRUE(OxImageReaderWriter::write(rgba, "frame.jpg"));
  ASSERT_TRUE(OxImageReaderWriter::read(back, "frame.jpg"));
  EXPECT_TRUE(back.approxEq(colour, 64));
}

TEST_F(OxJpegTiffFiles, JpegRefusesOddByteCountsAndBadStreamsWithoutEndingTheProcess) {
  Ox::PrintCapture capture;
  ASSERT_TRUE(OxImageReaderWriter::write(rampImage(3, 4, 4), "old.jpg"));
  std::string const old = slurp("old.jpg");
  // The refusal has to come before the file is opened for writing, or the picture already there
  // would be emptied.
  EXPECT_FALSE(OxImageReaderWriter::write(OxImage(2, 0, 4, 4), "old.jpg"));
  EXPECT_NE(capture.text().find("2 bytes a value"), std::string::npos);
  EXPECT_EQ(slurp("old.jpg"), old);

  OxImage colour = blockImage(3, 64, 48);
  std::string const good = bytesOf(compressed(colour));
  struct Case {
    char const* name;
    std::string bytes;
    // Whether the read succeeds. A message is expected either way, so the text alone does not tell
    // a failure from a warning.
    bool read;
  } const cases[] = {{"empty", "", false},
                     {"not a JPEG", "GIF89a and more bytes than that", false},
                     {"header only", good.substr(0, 20), false},
                     // Cut in the scan: the library ends it and warns.
                     {"truncated", good.substr(0, good.size() - 40), true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    spit("bad.jpg", c.bytes);
    // Without this, messages from an earlier case would satisfy the checks of this one.
    capture.clear();
    OxImage image;
    EXPECT_EQ(OxImageReaderWriter::readJpeg(image, "bad.jpg"), c.read) << capture.text();
    EXPECT_FALSE(capture.text().empty());
    if (c.read) {
      EXPECT_NE(capture.text().find("File returned warnings, data may be corrupted"), std::string::npos);
    }
  }
  EXPECT_FALSE(OxImageReaderWriter::readJpeg(colour, "absent.jpg"));
}

TEST_F(OxJpegTiffFiles, JpegBeyondTheCapsIsRefusedBeforeDecoding) {
  OxImage colour = blockImage(3, 64, 48);
  spit("big.jpg", bytesOf(compressed(colour)));
  // The cap is shared by the whole process, so the old value is kept and put back right after the
  // read, before anything is checked.
  std::uint32_t const side = OxSensCoreLimits::maxImageSide();
  OxSensCoreLimits::setMaxImageSide(32);
  OxImage image = rampImage(1, 2, 2);
  OxImage const before = image;
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxImageReaderWriter::read(image, "big.jpg"));
  OxSensCoreLimits::setMaxImageSide(side);
  EXPECT_NE(capture.text().find("64 x 48 pixels of 3 components beyond the caps"), std::string::npos);
  // The image still holds its old pixels, so the refusal came before the target was resized.
  EXPECT_EQ(image, before);
}

TEST(OxInMemoryJpeg, CompressesACompleteStreamAndInflatesWithAClearBitPlane) {
  for (unsigned int n : {1u, 3u}) {
    SCOPED_TRACE(n);
    OxImage image = blockImage(n, 121, 102);
    std::vector<unsigned char> const bytes = compressed(image);
    // Guards the indexing below, as a failed compression would leave the vector empty.
    ASSERT_GT(bytes.size(), 4u);
    // A JPEG stream opens with the marker FF D8 and closes with FF D9, so finding both shows that
    // the stream was finished and that the returned length is exact.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes.back(), 0xD9);
    if (n == 3) {
      // The integer quotient must be at least 38: 121 * 102 * 3 + 1024 = 38050, so the stream may
      // take at most 1001 bytes.
      EXPECT_GT((image.numChannelValues() + 1024) / bytes.size(), 37u) << "the block compresses well";
    }
    // Starts with another size, other counts and a set bit, none of which may survive the
    // inflation.
    OxImage back(2, 3, 5, 5);
    back.setSubbyteBit(0, 0, 0, true);
    std::vector<unsigned char> copy = bytes;
    ASSERT_TRUE(OxImageReaderWriter::inflateJPEG(back, copy.data(), static_cast<unsigned int>(copy.size())));
    EXPECT_EQ(back.multibytesPerValue(), n);
    // Inflating from memory gives one bit a value, all clear, whereas reading a JPEG file gives
    // none.
    EXPECT_EQ(back.bitsPerSubbyteValue(), 1u);
    EXPECT_EQ(back.imageWidth(), 121u);
    EXPECT_EQ(back.imageHeight(), 102u);
    for (unsigned int k = 0; k < back.numValues(); ++k) ASSERT_FALSE(back.subbyteBit(k % 121, k / 121, 0));
    EXPECT_TRUE(back.approxEq(image, 64));
  }
}

TEST(OxInMemoryJpeg, RefusesMissingBuffersFullBuffersAndBadBytes) {
  OxImage image = blockImage(3, 64, 48);
  OxImage const before = image;
  // The filler shows that a call with no buffer or no room leaves these bytes alone.
  std::vector<unsigned char> buffer(64, 0xAB);
  EXPECT_EQ(OxImageReaderWriter::compressJPEG(image, 75, nullptr, 100), 0u);
  EXPECT_EQ(OxImageReaderWriter::compressJPEG(image, 75, buffer.data(), 0), 0u);
  EXPECT_EQ(buffer, std::vector<unsigned char>(64, 0xAB));
  Ox::PrintCapture capture;
  EXPECT_EQ(OxImageReaderWriter::compressJPEG(image, 75, buffer.data(), 64), 0u) << "the stream does not fit";
  EXPECT_FALSE(capture.text().empty());

  EXPECT_FALSE(OxImageReaderWriter::inflateJPEG(image, nullptr, 10));
  unsigned char garbage[] = "not a JPEG stream at all";
  EXPECT_FALSE(OxImageReaderWriter::inflateJPEG(image, garbage, sizeof(garbage)));
  // Neither refusal may have resized or cleared the image on the way.
  EXPECT_EQ(image, before);

  std::vector<unsigned char> cut = compressed(image);
  // The end of the stream is gone, so decoding finishes with a warning and counts as a success.
  cut.resize(cut.size() - 40);
  capture.clear();
  EXPECT_TRUE(OxImageReaderWriter::inflateJPEG(image, cut.data(), static_cast<unsigned int>(cut.size())));
  EXPECT_EQ(capture.text(), "File returned warnings, data may be corrupted");
}

TEST(OxInMemoryJpeg, CompressesPixelsDrawnIntoTheFlippedCopy) {
  OxImage image(1, 0, 32, 32);
  image.zeroFlippedImage(1, 0, 32, 32);
  unsigned char* flipped = image.flippedMultibytePointer();
  // The flipped copy starts with the bottom row, so its first 256 bytes are rows 24 to 31 of the
  // image. Eight rows also match the height of a JPEG block, which keeps the sharp edge between
  // blocks and the error small.
  for (unsigned int k = 0; k < 32 * 8; ++k) flipped[k] = 180;  // the bottom eight rows
  std::vector<unsigned char> bytes = compressed(image);
  OxImage back;
  // Nothing was copied back by hand, so the compressor itself must pick up what was drawn through
  // the flipped pointer.
  ASSERT_TRUE(OxImageReaderWriter::inflateJPEG(back, bytes.data(), static_cast<unsigned int>(bytes.size())));
  EXPECT_NEAR(back.multibyteValue(5, 30, 0), 180, 8);
  EXPECT_NEAR(back.multibyteValue(5, 2, 0), 0, 8);
}

TEST_F(OxJpegTiffFiles, TiffStoresItsTagsAndRoundTripsEveryByteCount) {
  OxImage const rgba = rampImage(4, 33, 9);
  ASSERT_TRUE(OxImageReaderWriter::write(rgba, "rgba.tif"));
  TIFF* tiff = TIFFOpen("rgba.tif", "r");
  ASSERT_NE(tiff, nullptr);
  // TIFFGetField takes untyped pointers, so the widths must match the tags: 32 bits for the sizes
  // and rows per strip, 16 bits for the others.
  std::uint32_t width = 0, height = 0, rowsPerStrip = 0;
  std::uint16_t bits = 0, compression = 0, samples = 0, photometric = 0, planar = 0;
  char* description = nullptr;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
  TIFFGetField(tiff, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  TIFFGetField(tiff, TIFFTAG_IMAGEDESCRIPTION, &description);
  EXPECT_EQ(width, 33u);
  EXPECT_EQ(height, 9u);
  EXPECT_EQ(bits, 8u);
  EXPECT_EQ(compression, COMPRESSION_PACKBITS);
  EXPECT_EQ(samples, 4u);
  EXPECT_EQ(photometric, PHOTOMETRIC_RGB);
  EXPECT_EQ(planar, PLANARCONFIG_CONTIG);
  EXPECT_EQ(rowsPerStrip, 1u);
  ASSERT_NE(description, nullptr);
  EXPECT_STREQ(description, "OxImage Out");
  // The description points into memory owned by the open file, so it has to be compared before
  // this call.
  TIFFClose(tiff);

  for (unsigned int n : {1u, 3u, 4u}) {
    SCOPED_TRACE(n);
    OxImage const image = rampImage(n, 33, 9);
    ASSERT_TRUE(OxImageReaderWriter::write(image, "round.tif"));
    OxImage back;
    ASSERT_TRUE(OxImageReaderWriter::read(back, "round.tif"));
    // PackBits loses nothing, so the images must be equal and no tolerance is needed.
    EXPECT_EQ(back, image);
  }
}

TEST_F(OxJpegTiffFiles, TiffRefusesWhatItCannotReadAndRestoresTheHandlers) {
  // Setting a handler returns the one before it. Setting none and putting the old one back at once
  // is how the current handler is learnt.
  TIFFErrorHandler const previous = TIFFSetErrorHandler(nullptr);
  TIFFSetErrorHandler(previous);
  Ox::PrintCapture capture;
  OxImage image;
  EXPECT_FALSE(OxImageReaderWriter::readTif(image, "absent.tif"));
  EXPECT_NE(capture.text().find("\nOxImage::readTif(): could not open absent.tif\n"), std::string::npos);
  // The same exchange again: what it returns is the handler left in place by the failed read,
  // which must be the earlier one.
  EXPECT_EQ(TIFFSetErrorHandler(previous), previous);

  // 16-bit grey samples are not read by the scanline path.
  TIFF* tiff = TIFFOpen("wide.tif", "w");
  ASSERT_NE(tiff, nullptr);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 4);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  std::uint16_t row[4] = {1, 2, 3, 4};
  TIFFWriteScanline(tiff, row, 0, 0);
  TIFFClose(tiff);
  capture.clear();
  // The file itself is valid, so the refusal comes from the sample size and not from damage.
  EXPECT_FALSE(OxImageReaderWriter::readTif(image, "wide.tif"));
  EXPECT_NE(capture.text().find("only 8-bit samples in contiguous planes"), std::string::npos);

  OxImageReaderWriter::write(rampImage(3, 40, 30), "good.tif");
  std::string const good = slurp("good.tif");
  // An empty file, the eight bytes of a TIFF header with nothing behind them, and half of a good
  // file.
  for (std::size_t length : {std::size_t(0), std::size_t(8), good.size() / 2}) {
    SCOPED_TRACE(length);
    spit("cut.tif", good.substr(0, length));
    EXPECT_FALSE(OxImageReaderWriter::readTif(image, "cut.tif"));
  }
}

TEST_F(OxJpegTiffFiles, TiffReadsFromSeveralThreadsAtOnce) {
  OxImage const image = rampImage(3, 50, 40);
  ASSERT_TRUE(OxImageReaderWriter::write(image, "shared.tif"));
  spit("broken.tif", slurp("shared.tif").substr(0, 300));
  // Declared before the threads and joined with them before it goes out of scope, so it covers the
  // messages of all the broken reads.
  Ox::PrintCapture const quiet;
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int k = 0; k < 20; ++k) {
        OxImage back;
        // Results are counted here and checked once after the join; four threads of twenty reads
        // make 80.
        if (OxImageReaderWriter::readTif(back, "shared.tif") && back == image) ++good;
        OxImage broken;
        // The result is ignored. These failing reads run between the good ones so that error
        // handling in one thread can disturb a good read in another if they interfere.
        OxImageReaderWriter::readTif(broken, "broken.tif");
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(good.load(), 80);
}

/// The self test shows the sample files in windows.
class OxJpegTiffFilesGui : public OxJpegTiffFiles {};

TEST_F(OxJpegTiffFilesGui, SelfTestHoldsWithTheSampleFilesInTheDataFolder) {
  std::filesystem::create_directories("data/sensor");
  OxImage shuttle = blockImage(3, 121, 102);
  ASSERT_TRUE(OxImageReaderWriter::write(shuttle, "data/sensor/Space_Shuttle.jpg"));
  spit("data/sensor/plume.map", "2\n0\n1\n0\n1\n1\n2\n3\n4\n");
  // An absolute path keeps pointing at the same folder even if the working directory changes.
  std::string const data = (std::filesystem::current_path() / "data").string();
  setenv("OX_DATA_DIRECTORY", data.c_str(), 1);
  Ox::PrintCapture capture;
  bool const result = OxImageReaderWriter::selfTest();
  // Cleared before the checks, so that a failing one cannot leave the variable set for later
  // tests.
  unsetenv("OX_DATA_DIRECTORY");
  EXPECT_TRUE(result) << capture.text();
  // The shuttle and the map are shown, each through a texture that reports its name.
  EXPECT_TRUE(std::regex_match(capture.text(), std::regex("Texture id = [0-9]+\nTexture id = [0-9]+\n")))
      << capture.text();
  EXPECT_TRUE(std::filesystem::exists("selfTest/mapImage.tif")) << "plume.map was found and made an image";
  EXPECT_TRUE(std::filesystem::exists("selfTest/compDecompTest.tif"));
}
