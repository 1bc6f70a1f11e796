/*
 * Takes pixels through encodeImage into base64 text, out as an XML document and back through
 * readFromBuffer, then compares objects, header bytes or approximate pixels. The helpers fill an
 * image with a ramp, write its document to a string and pick little-endian words out of a decoded
 * BMP header. BMP results are compared exactly, JPEG pixels within a tolerance. Refusals are
 * checked by the return value and, where a message is expected, by the text a PrintCapture
 * collects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxBase64.h"
#include "sensCore/files/oxEncodedImage.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"
#include "tests/sensCore/oxImageFileTestSupport.h"
#include "xml/oxXmlWriter.h"

using namespace OxImageFileTest;

namespace {

// Assembles from the highest address down, so bytes[at] ends as the lowest byte: 36 04 00 00 gives
// 0x436 = 1078. The cast to unsigned char stops a byte of 0x80 or more from sign-extending over
// the bits already gathered. The caller guarantees that at + 3 lies inside the string.
std::uint32_t little(std::string const& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (unsigned int k = 4; k-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

std::string documentOf(OxEncodedImage const& image) {
  std::string text;
  image.writeToBuffer(text, OxSensorCore::OxEncodedImageToken);
  return text;
}

// Fills the pixels but does not encode them: encodedText() is of use after the caller has run
// encodeImage. The second constructor argument gives one bit a value, which provides the bit plane
// some tests set.
OxEncodedImage encoded(unsigned int bytesPerValue, unsigned int width, unsigned int height) {
  OxEncodedImage image(bytesPerValue, 1, width, height);
  OxImage const ramp = rampImage(bytesPerValue, width, height);
  image.setSubimage(OxPixel(0, 0), ramp);
  return image;
}

}  // namespace

TEST(OxEncodedImage, BmpBytesHavePaddedRowsAndAGreyTableForOneByte) {
  // Rows are padded to a multiple of 4 bytes: 3 x 121 = 363 becomes 364, 4 x 121 = 484 already
  // fits and 121 becomes 124. Pixels start after 14 + 40 header bytes, and for one-byte images
  // after a further 256 x 4 bytes of table, hence 1078.
  struct Case {
    unsigned int bytesPerValue, rowSize, offset;
  } const cases[] = {{3, 364, 54}, {4, 484, 54}, {1, 124, 1078}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.bytesPerValue);
    OxEncodedImage image = encoded(c.bytesPerValue, 121, 5);
    ASSERT_TRUE(image.encodeImage(OxEncodedImage::BMP));
    std::string const bytes = Base64::decode(image.encodedText());
    // In a BMP header the pixel offset is stored at byte 10 and the file size at byte 2.
    EXPECT_EQ(little(bytes, 10), c.offset);
    EXPECT_EQ(bytes.size(), c.offset + 5 * c.rowSize);
    EXPECT_EQ(little(bytes, 2), bytes.size());
  }
}

TEST(OxEncodedImage, BmpDocumentsRoundTripWithTextAndFormat) {
  OxEncodedImage const sample = OxEncodedImage::testObjectBmp();
  EXPECT_EQ(sample.format(), OxEncodedImage::BMP);
  std::string const text = documentOf(sample);
  EXPECT_NE(text.find("format=\"BMP\""), std::string::npos);
  // The pixels travel as encoded text, so the raw array must not be in the document as well.
  EXPECT_EQ(text.find("multibyteArray"), std::string::npos);
  OxEncodedImage back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, sample);
  // Reading the same document again gives the same object.
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, sample);
  OxEncodedImage assigned;
  assigned = sample;
  EXPECT_EQ(assigned, sample);
  EXPECT_EQ(OxEncodedImage(sample), sample);
}

// The bit plane travels beside the text and comes back whole, whatever the
// object read into held, on either encoding.
TEST(OxEncodedImage, TheBitPlaneComesBackFromTheDocument) {
  for (OxEncodedImage::IMAGE_FORMAT format : {OxEncodedImage::BMP, OxEncodedImage::JPEG_COMP}) {
    SCOPED_TRACE(format);
    OxEncodedImage image = encoded(3, 16, 4);
    ASSERT_TRUE(image.setSubbyteBit(3, 2, 0, true));
    // This is the last column of the last row, so a plane cut short would lose it.
    ASSERT_TRUE(image.setSubbyteBit(15, 3, 0, true));
    ASSERT_TRUE(image.encodeImage(format));
    std::string const text = documentOf(image);
    OxEncodedImage fresh;
    // Starts with a picture of its own, so anything left over from it would show in the
    // comparisons below.
    OxEncodedImage holding = OxEncodedImage::testObjectBmp();
    for (OxEncodedImage* back : {&fresh, &holding}) {
      ASSERT_TRUE(back->readFromBuffer(text));
      ASSERT_EQ(back->subbyteArraySize(), image.subbyteArraySize());
      for (unsigned int k = 0; k < image.subbyteArraySize(); ++k)
        EXPECT_EQ(back->subbytePointer()[k], image.subbytePointer()[k]) << k;
      // JPEG is lossy, so equality with the image that was encoded is asked of BMP alone.
      if (format == OxEncodedImage::BMP) {
        EXPECT_TRUE(*back == image);
      }
      // Holds for JPEG too, which means the encoded text survives reading; encoding the decoded
      // pixels afresh could change it.
      EXPECT_EQ(documentOf(*back), text);
    }
  }
}

TEST(OxEncodedImage, JpegDocumentsGiveTheSizeAndApproximateBytes) {
  for (unsigned int n : {1u, 3u}) {
    SCOPED_TRACE(n);
    OxEncodedImage image(n, 0, 121, 102);
    OxImage const block = blockImage(n, 121, 102);
    image.setSubimage(OxPixel(0, 0), block);
    ASSERT_TRUE(image.encodeImage(OxEncodedImage::JPEG_COMP));
    std::string const jpeg = Base64::decode(image.encodedText());
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg.substr(0, 2), "\xff\xd8");
    std::string text = documentOf(image);
    EXPECT_NE(text.find("format=\"JPEG_COMP\""), std::string::npos);
    // The sizes in the document yield to those of the encoded picture.
    std::string::size_type const at = text.find(">121<");
    ASSERT_NE(at, std::string::npos);
    // Falsifies the width in the document, leaving the encoded picture as the one place that still
    // says 121.
    text.replace(at, 5, ">7<");
    OxEncodedImage back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_EQ(back.imageWidth(), 121u);
    EXPECT_EQ(back.imageHeight(), 102u);
    EXPECT_EQ(back.multibytesPerValue(), n);
    // The image was built with 0 bits a value, yet the one read back reports 1.
    EXPECT_EQ(back.bitsPerSubbyteValue(), 1u);
    OxImage copy = block;
    EXPECT_TRUE(back.approxEq(copy, 64));
  }
}

TEST(OxEncodedImage, BadFormatsTextsAndTokensAreRefused) {
  OxEncodedImage image = OxEncodedImage::testObjectBmp();
  OxEncodedImage const before = image;
  Ox::PrintCapture capture;
  EXPECT_FALSE(image.encodeImage(static_cast<OxEncodedImage::IMAGE_FORMAT>(2)));
  EXPECT_EQ(capture.text(), "OxEncodeImage Error: illegal file format option");
  EXPECT_EQ(image, before);

  OxEncodedImage empty;
  std::ostringstream out;
  {
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(OxSensorCore::OxEncodedImageToken);
    // The element is completed even though the result is false, so the caller can still close the
    // tag.
    EXPECT_FALSE(empty.write(writer)) << "an empty text";
    writer.writeEndTag();
  }
  EXPECT_NE(out.str().find("subbyteArray"), std::string::npos) << "the whole element is written";

  std::string const good = documentOf(OxEncodedImage::testObjectJpegComp());
  // AAAA decodes to three zero bytes, which pushes the JPEG start marker away from the front while
  // keeping the base64 groups of four aligned. The second case relabels JPEG bytes as BMP, so the
  // BMP reader meets them.
  struct Case {
    char const* name;
    std::string from, to;
    char const* message;
  } const cases[] = {
      {"bad JPEG bytes", "<encodedImageString>", "<encodedImageString>AAAA", "JPEG error"},
      {"BMP bytes as JPEG", "format=\"JPEG_COMP\"", "format=\"BMP\"", "BMP signature"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string document = good;
    std::string::size_type const at = document.find(c.from);
    ASSERT_NE(at, std::string::npos);
    document.replace(at, c.from.size(), c.to);
    // The capture outlives the cases, so the message of an earlier one must not satisfy the next.
    capture.clear();
    OxEncodedImage back;
    EXPECT_FALSE(back.readFromBuffer(document));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
  }
}

TEST(OxEncodedImage, BmpColourTableGivesRedGreenBlueAndTheFourthByte) {
  std::string bytes(54, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  auto put = [&bytes](std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xff);
  };
  // Headers plus a single table entry: pixel data begins at byte 58, although 8-bit pixels could
  // index 256 colours.
  put(10, 54 + 4);
  put(14, 40);
  put(18, 1);
  put(22, 1);
  bytes[26] = 1;
  bytes[28] = 8;
  bytes += std::string("\x10\x20\x30\x40", 4);  // blue, green, red, fourth
  bytes += std::string(4, '\0');                // the pixel row: index 0
  OxEncodedImage image(1, 2, 1, 1);
  std::istringstream in(bytes);
  ASSERT_TRUE(image.readBmpBase(in));
  // The single index byte is widened to the four bytes of its table entry.
  ASSERT_EQ(image.multibytesPerValue(), 4u);
  EXPECT_EQ(image.bitsPerSubbyteValue(), 2u) << "the image's own bits a value";
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 0x30);
  EXPECT_EQ(image.multibyteValue(0, 0, 1), 0x20);
  EXPECT_EQ(image.multibyteValue(0, 0, 2), 0x10);
  EXPECT_EQ(image.multibyteValue(0, 0, 3), 0x40);
}
