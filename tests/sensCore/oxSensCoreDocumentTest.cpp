// Every class of the image core through its documents: round trips, self
// tests, and documents that are hostile, truncated or out of order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxEncodedImage.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxImageRegion.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/image/oxSensorData.h"
#include "sensCore/oxSensCoreLimits.h"
#include "sensCore/oxSensCoreTokens.h"
#include "sensCore/text/oxTextDescriptor.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// One entry of the table that the round trip and self tests loop over. The root is the element its
// document is written under, and each call of sample makes a new filled object that the caller
// owns.
struct Kind {
  char const* name;
  OxToken root;
  std::function<std::unique_ptr<OxXmlObject>()> sample;
};

// Copies T's test object to the heap on each call, so tests never share a sample. T needs a static
// testObject() and must derive from OxXmlObject.
template <class T>
Kind kindOf(char const* name, OxToken const& root) {
  return {name, root, [] { return std::unique_ptr<OxXmlObject>(new T(T::testObject())); }};
}

// Built on the first call and kept from then on, so it does not depend on the order in which
// globals of different source files are constructed. The lambdas capture nothing and can be called
// at any time.
std::vector<Kind> const& kinds() {
  static std::vector<Kind> const all = {
      kindOf<OxSensorData>("sensor data", OxSensorCore::OxSensorDataToken),
      kindOf<OxImage>("image", OxSensorCore::OxImageToken),
      {"RGBA image", OxSensorCore::OxImageToken,
       [] { return std::unique_ptr<OxXmlObject>(new OxImage(OxImage::testObject2())); }},
      kindOf<OxPixel>("pixel", OxSensorCore::OxPixelToken),
      kindOf<OxImagePoint>("image point", OxSensorCore::OxImagePointToken),
      kindOf<OxImageBlock>("block", OxSensorCore::OxImageBlockToken),
      kindOf<OxImageRectangle>("rectangle", OxSensorCore::OxImageRectangleToken),
      kindOf<OxImageRegion>("region", OxSensorCore::OxImageRegionToken),
      {"encoded image", OxSensorCore::OxEncodedImageToken,
       [] { return std::unique_ptr<OxXmlObject>(new OxEncodedImage(OxEncodedImage::testObjectBmp())); }},
      kindOf<OxTextDescriptor>("text descriptor", OxSensorCore::OxTextDescriptorToken),
      {"text with markup", OxSensorCore::OxTextDescriptorToken,
       [] {
         // The ampersand, angle bracket and quotes mean something in XML and must come back as
         // plain text. The last character is a single byte outside ASCII.
         return std::unique_ptr<OxXmlObject>(new OxTextDescriptor("a < b & \"c\" \xe9", OxPixel(3, 4)));
       }},
  };
  return all;
}

/// Reads the document into a fresh image; the messages go to `messages`.
bool readImage(std::string const& document, OxImage& image, std::string* messages = nullptr) {
  // Must be in place before the read, or the messages would be printed instead of collected.
  Ox::PrintCapture capture;
  bool const result = image.readFromBuffer(document);
  if (messages) *messages = capture.text();
  return result;
}

// Adds nothing but the root element, so a test decides which members appear and in what order.
std::string sensorDocument(std::string const& body) { return "<sensorData>" + body + "</sensorData>"; }

std::string imageDocument(std::string const& body) { return "<image>" + body + "</image>"; }

// A null array gives an empty vector, just as an array of length 0 does. Tests that need to tell
// the two apart check the pointer themselves.
std::vector<unsigned char> bytesOf(OxSensorData const& data) {
  unsigned char const* const p = data.multibytePointer();
  return p ? std::vector<unsigned char>(p, p + data.multibyteArraySize()) : std::vector<unsigned char>();
}

/// Restores the caps a test lowers.
class Limits : public testing::Test {
protected:
  // The caps are static and shared by the whole test program, so a lowered one would make reads in
  // later tests fail. A destructor restores them even when an ASSERT leaves the test early.
  ~Limits() override {
    OxSensCoreLimits::setMaxImageSide(OxSensCoreLimits::DefaultMaxImageSide);
    OxSensCoreLimits::setMaxPixelBytes(OxSensCoreLimits::DefaultMaxPixelBytes);
  }
};

}  // namespace

TEST(OxSensCoreDocument, EveryClassRoundTrips) {
  for (Kind const& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<OxXmlObject> const sample = kind.sample();
    std::string text;
    ASSERT_TRUE(sample->writeToBuffer(text, kind.root));
    // A new object of the sample's own class, obtained through the base interface, so the loop
    // needs no knowledge of the concrete type.
    std::unique_ptr<OxXmlObject> const back(sample->newObject());
    ASSERT_TRUE(back->readFromBuffer(text)) << text;
    // The comparison is made against the sample itself, not against a second writing of the
    // document, so a value lost in writing is noticed too.
    EXPECT_TRUE(back->equality(sample.get())) << text;
    std::unique_ptr<OxXmlObject> const copy(sample->clone());
    EXPECT_TRUE(copy->equality(sample.get()));
    EXPECT_FALSE(sample->equality(nullptr));
  }
}

// The image's self test shows an image in a window, whose texture reports
// its name: the only message.
TEST(OxSensCoreDocumentGui, EverySelfTestHolds) {
  Ox::PrintCapture capture;
  for (Kind const& kind : kinds()) EXPECT_TRUE(OxScratchFolder::selfTestOf(*kind.sample())) << kind.name;
  // regex_match has to cover the whole text, so any other message fails the test. The star also
  // accepts an empty text, which is why the number of messages is checked separately.
  EXPECT_TRUE(std::regex_match(capture.text(), std::regex("(Texture id = [0-9]+\n)*"))) << capture.text();
  EXPECT_EQ(capture.count(), 2) << "one image shown by each of the two image kinds";
}

// The sizes fix the length of the arrays, wherever they stand in the document. Four values of one
// byte need four bytes, so 1 2 3 is followed by a 0, and two bits for each of four values fill one
// byte. In the surplus case 300 is stored as 300 - 256 = 44, and the 3 and 4 find no room.
TEST(OxSensCoreDocument, ArraysReadInAnyOrderAndMissingOrShortOnesLeaveZeros) {
  struct Case {
    char const* name;
    std::string body;
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> bits;
  } const cases[] = {
      {"arrays before sizes",
       "<multibyteArray>1 2 3</multibyteArray><subbyteArray>255</subbyteArray>"
       "<multibytesPerValue>1</multibytesPerValue><bitsPerSubbyteValue>2</bitsPerSubbyteValue>"
       "<numValues>4</numValues>",
       {1, 2, 3, 0},
       {255}},
      {"missing arrays",
       "<multibytesPerValue>2</multibytesPerValue><numValues>2</numValues>",
       {0, 0, 0, 0},
       {}},
      {"short array",
       "<multibytesPerValue>1</multibytesPerValue><numValues>3</numValues>"
       "<multibyteArray>5</multibyteArray>",
       {5, 0, 0},
       {}},
      {"surplus ignored, numbers modulo 256",
       "<multibytesPerValue>1</multibytesPerValue><numValues>2</numValues>"
       "<multibyteArray> 300\n 2 3 4 </multibyteArray>",
       {44, 2},
       {}},
      {"empty element",
       "<multibytesPerValue>1</multibytesPerValue><numValues>2</numValues><multibyteArray/>",
       {0, 0},
       {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSensorData data;
    Ox::PrintCapture capture;
    ASSERT_TRUE(data.readFromBuffer(sensorDocument(c.body)));
    // Short, missing and surplus arrays are accepted without any message, unlike the malformed
    // ones in the test further down.
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(bytesOf(data), c.bytes);
    ASSERT_NE(data.multibytePointer(), nullptr);
    // Has to be an ASSERT: the loop below would index past the end of a shorter array.
    ASSERT_EQ(data.subbyteArraySize(), c.bits.size());
    for (std::size_t k = 0; k < c.bits.size(); ++k) EXPECT_EQ(data.subbytePointer()[k], c.bits[k]);
  }
}

// A document of a default object holds neither sizes nor array content; read
// back it must give the default again, not empty arrays that compare unequal.
TEST(OxSensCoreDocument, ADefaultObjectReadsBackAsTheDefault) {
  struct Case {
    char const* name;
    OxToken root;
    // Makes both the object that is written and the one that is read into, so the two start in the
    // same default state.
    std::function<std::unique_ptr<OxSensorData>()> make;
  } const cases[] = {
      {"sensor data", OxSensorCore::OxSensorDataToken, [] { return std::make_unique<OxSensorData>(); }},
      {"image", OxSensorCore::OxImageToken, [] { return std::make_unique<OxImage>(); }},
      {"encoded image", OxSensorCore::OxEncodedImageToken, [] { return std::make_unique<OxEncodedImage>(); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<OxSensorData> const original = c.make();
    std::string text;
    ASSERT_TRUE(original->writeToBuffer(text, c.root));
    std::unique_ptr<OxSensorData> const back = c.make();
    ASSERT_TRUE(back->readFromBuffer(text)) << text;
    // Checked apart from equality, so that a failure tells which array was created by the read.
    EXPECT_EQ(back->multibytePointer(), nullptr);
    EXPECT_EQ(back->subbytePointer(), nullptr);
    EXPECT_TRUE(back->equality(original.get())) << text;
  }
}

// A bad array costs no more than its own content: members after it are still read, so each case
// ends with one byte per value and an array of full length. In the case with a word among the
// numbers, the 1 before it is kept and the 3 after it is not stored, which gives 1 0 0.
TEST(OxSensCoreDocument, MalformedArraysAreReportedAndReadingGoesOn) {
  struct Case {
    char const* name;
    std::string body;
    std::vector<unsigned char> bytes;
    // A part of the expected output, searched for anywhere in the captured text, so other messages
    // may stand around it.
    char const* message;
  } const cases[] = {
      {"no content",
       "<multibyteArray></multibyteArray><multibytesPerValue>1</multibytesPerValue>"
       "<numValues>2</numValues>",
       {0, 0},
       "OxSensorData Error: file not valid.\n\tData expected but not found.\n\tFile: buffer\n\tLine: 1"},
      {"a child inside",
       "<multibyteArray><x>1</x>7 7</multibyteArray><multibytesPerValue>1</multibytesPerValue>"
       "<numValues>2</numValues>",
       {0, 0},
       "Data expected but not found"},
      {"a word that is no number",
       "<multibytesPerValue>1</multibytesPerValue><numValues>3</numValues>"
       "<multibyteArray>1 x 3</multibyteArray>",
       {1, 0, 0},
       "not a number"},
      {"unknown element",
       "<multibytesPerValue>1</multibytesPerValue><other>1</other><numValues>1</numValues>",
       {0},
       "Bad token: other on line 1\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSensorData data;
    Ox::PrintCapture capture;
    // The return value is not looked at here. The checks are on the message and on what the object
    // holds afterwards.
    data.readFromBuffer(sensorDocument(c.body));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_EQ(data.multibytesPerValue(), 1u);
    EXPECT_EQ(bytesOf(data), c.bytes);
  }
}

// A member that cannot read its element fails the read of the data or image
// that holds it, as it fails any other object's read; what was read stays.
TEST(OxSensCoreDocument, AMemberThatFailsToReadFailsTheRead) {
  struct Case {
    char const* name;
    std::string document;
  } const cases[] = {
      {"sensor data bits", sensorDocument("<multibytesPerValue>1</multibytesPerValue><numValues>2</numValues>"
                                          "<multibyteArray>4 5</multibyteArray>"
                                          "<bitsPerSubbyteValue><x/></bitsPerSubbyteValue>")},
      {"image comments", imageDocument("<multibytesPerValue>1</multibytesPerValue><imageWidth>2</imageWidth>"
                                       "<imageHeight>1</imageHeight><multibyteArray>4 5</multibyteArray>"
                                       "<comments><x/></comments>")},
      {"encoded image width", "<encodedImage><imageHeight>1</imageHeight><imageWidth><x/></imageWidth>"
                              "</encodedImage>"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test
    // that does not search the rest of the document.
    bool const encoded = c.document.rfind("<encodedImage>", 0) == 0;
    bool const isImage = encoded || c.document.rfind("<image>", 0) == 0;
    OxSensorData data;
    OxImage image;
    OxEncodedImage encodedImage;
    // Binds one of the three objects through their common base, chosen by the document's root
    // element, so a single read call serves every case.
    OxSensorData& target = encoded ? encodedImage : isImage ? static_cast<OxSensorData&>(image) : data;
    Ox::PrintCapture capture;
    EXPECT_FALSE(target.readFromBuffer(c.document));
    EXPECT_NE(capture.text().find("No data found"), std::string::npos) << capture.text();
    // The encoded image's document has no byte array, so there are no kept bytes to compare.
    if (!encoded) {
      EXPECT_EQ(bytesOf(target), (std::vector<unsigned char>{4, 5}));
    }
  }
}

// Sizes must be multiplied in more than 32 bits: 65536 x 65537 is 65536 past 2 to the 32nd and
// would wrap to a harmless-looking 65536. The case of 536870913 values with 8 bits each stays
// within the byte cap, but its 4294967304 bits do not fit 32 bits, so it gets a message of its
// own. In the last case both sides are exactly at their cap and the byte total alone is too large.
TEST_F(Limits, SizesBeyondTheCapsReadNothing) {
  struct Case {
    char const* name;
    std::string document;
    char const* message;
  } const cases[] = {
      {"values times bytes",
       sensorDocument("<multibytesPerValue>4</multibytesPerValue>"
                      "<numValues>4000000000</numValues><multibyteArray>1</multibyteArray>"),
       "exceed the cap of 1073741824 bytes"},
      {"a product that wraps to 65536 in 32 bits",
       sensorDocument("<multibytesPerValue>65536</multibytesPerValue><numValues>65537</numValues>"),
       "exceed the cap"},
      {"bit count",
       sensorDocument("<bitsPerSubbyteValue>4000000000</bitsPerSubbyteValue>"
                      "<numValues>4000000000</numValues>"),
       "exceed the cap"},
      {"a bit count past 32 bits within the byte cap",
       sensorDocument("<bitsPerSubbyteValue>8</bitsPerSubbyteValue><numValues>536870913</numValues>"
                      "<subbyteArray>1</subbyteArray>"),
       "exceed the 32-bit array sizes"},
      {"image side",
       imageDocument("<multibytesPerValue>1</multibytesPerValue><imageWidth>65536</imageWidth>"
                     "<imageHeight>1</imageHeight>"),
       "OxImage::read(): an image of 65536 x 1 pixels exceeds the cap of 65535 a side\n"},
      {"image bytes",
       imageDocument("<multibytesPerValue>4</multibytesPerValue><imageWidth>65535</imageWidth>"
                     "<imageHeight>65535</imageHeight>"),
       "exceed the cap"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image;
    OxSensorData data;
    Ox::PrintCapture capture;
    bool const isImage = c.document.rfind("<image>", 0) == 0;
    OxSensorData& target = isImage ? image : data;
    EXPECT_FALSE(target.readFromBuffer(c.document));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // A refused read leaves neither arrays nor sizes behind, so the object cannot claim pixels it
    // does not hold.
    EXPECT_EQ(target.multibytePointer(), nullptr);
    EXPECT_EQ(target.subbytePointer(), nullptr);
    EXPECT_EQ(target.multibyteArraySize(), 0u);
    EXPECT_EQ(target.subbyteArraySize(), 0u);
    // Tells something only for the image documents; in the other cases this image was never read
    // into.
    EXPECT_EQ(image.imageWidth(), 0u);
  }
}

TEST_F(Limits, TheCapsCanBeSet) {
  std::string const tenByTen = imageDocument(
      "<multibytesPerValue>1</multibytesPerValue><imageWidth>10</imageWidth><imageHeight>10</imageHeight>");
  OxImage image;
  // Ten by ten pixels of one byte need exactly 100 bytes. The cap is inclusive: 100 lets the image
  // in and 99 refuses it.
  OxSensCoreLimits::setMaxPixelBytes(100);
  EXPECT_TRUE(readImage(tenByTen, image));
  EXPECT_EQ(image.numChannelValues(), 100u);
  OxSensCoreLimits::setMaxPixelBytes(99);
  EXPECT_FALSE(readImage(tenByTen, image));
  // The byte cap goes back up first, so that the refusal below can come only from the side of 10
  // against a cap of 9.
  OxSensCoreLimits::setMaxPixelBytes(100);
  OxSensCoreLimits::setMaxImageSide(9);
  EXPECT_FALSE(readImage(tenByTen, image));
  // 2 to the 40th does not fit 32 bits. The setter holds it at the largest 32-bit value, where
  // plain truncation would give a cap of 0.
  OxSensCoreLimits::setMaxPixelBytes(std::uint64_t(1) << 40);
  EXPECT_EQ(OxSensCoreLimits::maxPixelBytes(), 0xffffffffu);
}

TEST(OxSensCoreDocument, AnImageReadsWithoutArraysOrNumValues) {
  OxImage image;
  std::string messages;
  ASSERT_TRUE(readImage(imageDocument("<multibytesPerValue>3</multibytesPerValue>"
                                      "<bitsPerSubbyteValue>1</bitsPerSubbyteValue>"
                                      "<imageWidth>4</imageWidth><imageHeight>2</imageHeight>"),
                        image, &messages));
  EXPECT_EQ(messages, "");
  // The number of values comes from the sides, 4 x 2 = 8. At three bytes each that makes 24 bytes,
  // and at one bit each a single byte of bits.
  EXPECT_EQ(image.numValues(), 8u);
  EXPECT_EQ(bytesOf(image), std::vector<unsigned char>(24, 0));
  ASSERT_NE(image.subbytePointer(), nullptr);
  EXPECT_EQ(image.subbytePointer()[0], 0);
  // Sets the last byte of the last pixel, which shows that the array is as large as the sides say.
  // The same 1 is what the second read below has to bring back.
  EXPECT_TRUE(image.setMultibyteValue(3, 1, 2, 1));
  // A read replaces a current flipped array's content and clears the flag.
  OxImage captured;
  // Has the same format as the document, but with zeros in its flipped array as the current
  // content. A flag left standing after the read would still name those zeros as the content to
  // copy.
  captured.zeroFlippedImage(3, 0, 4, 2);
  std::string text;
  ASSERT_TRUE(image.writeToBuffer(text, OxSensorCore::OxImageToken));
  ASSERT_TRUE(captured.readFromBuffer(text));
  EXPECT_FALSE(captured.needToCopyFromFlipped());
  EXPECT_EQ(captured.multibyteValue(3, 1, 2), 1);
}
