/*
 * Exercises an image as a block of bytes and a block of bits per pixel, from single-value access
 * through region copies, conversion, comparison and XML to the refusal of sizes that do not fit.
 * Values lie row by row, so a pixel's index is y * width + x, and several tests depend on that
 * index running on across row ends. Two rules recur: a refused operation on whole images leaves
 * its target as it was, and copies of an image stay independent once either is written. Equality
 * covers the comments as well as the data, which is why some tests set comments before comparing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"

namespace {

// Counts over the whole byte array, channels included, so one number shows both that the expected
// bytes were written and that no others took that value.
unsigned int countBytes(OxImage const& image, unsigned char value) {
  unsigned char const* const p = image.multibytePointer();
  unsigned int n = 0;
  for (unsigned int k = 0; k < image.numChannelValues(); ++k) n += p[k] == value;
  return n;
}

}  // namespace

TEST(OxImage, PixelTypeClassifiesCornersEdgesAndOutside) {
  OxImage const image(1, 0, 32, 32);
  struct Case {
    // The expected codes are 1, 0, 2 and 3 for the top-left, top-right, bottom-left and
    // bottom-right corners, 5, 4, 7 and 6 for the top, right, bottom and left edges, 8 for the
    // interior and 9 for outside.
    unsigned int x, y, type;
  } const cases[] = {{0, 0, 1},  {5, 0, 5}, {31, 0, 0},  {31, 5, 4}, {31, 31, 3}, {5, 31, 7},
                     {0, 31, 2}, {5, 5, 8}, {100, 5, 9}, {0, 5, 6},  {5, 32, 9}};
  for (Case const& c : cases) EXPECT_EQ(image.pixelType(OxPixel(c.x, c.y)), c.type) << c.x << ", " << c.y;
  // A single pixel is all four corners at once, and top-left is the class that wins.
  EXPECT_EQ(OxImage(1, 0, 1, 1).pixelType(OxPixel(0, 0)), 1u);
  EXPECT_EQ(OxImage(1, 0, 1, 5).pixelType(OxPixel(0, 4)), 2u);  // one wide: the left classes win
  EXPECT_EQ(OxImage(1, 0, 5, 1).pixelType(OxPixel(4, 0)), 0u);  // one high: the top classes win
}

TEST(OxImage, PixelAddressingRunsOnPastTheRowEnd) {
  OxImage byPixel(3, 1, 4, 3);
  OxImage byCoordinates(3, 1, 4, 3);
  ASSERT_TRUE(byPixel.setMultibyteValue(OxPixel(1, 2), 1, 9));
  ASSERT_TRUE(byCoordinates.setMultibyteValue(1, 2, 1, 9));
  EXPECT_TRUE(byPixel == byCoordinates);
  EXPECT_EQ(byPixel.multibyteValue(OxPixel(1, 2), 1), 9);
  // (width, y) is pixel (0, y + 1); a channel past the pixel's own is the next pixel's.
  ASSERT_TRUE(byPixel.setMultibyteValue(4, 0, 0, 5));
  EXPECT_EQ(byPixel.multibyteValue(0, 1, 0), 5);
  // Pixel (0, 1) has index 4, so its channel 3 is byte 4 * 3 + 3 = 15, which is also channel 0 of
  // pixel 5, that is (1, 1).
  EXPECT_EQ(byPixel.multibyteValue(0, 1, 3), byPixel.multibyteValue(1, 1, 0));
  // Index 12 is one past the last of the twelve pixels. The write is refused, and the read of the
  // same place gives 0 instead of touching memory beyond the array.
  EXPECT_FALSE(byPixel.setMultibyteValue(0, 3, 0, 1));
  EXPECT_EQ(byPixel.multibyteValue(0, 3, 0), 0);
  // A row far enough down would wrap into the array in 32 bits.
  EXPECT_FALSE(byPixel.setMultibyteValue(0, 1073741824u, 0, 1));
  EXPECT_TRUE(byPixel.setSubbyteBit(OxPixel(3, 2), 0, true));
  EXPECT_TRUE(byPixel.subbyteBit(3, 2, 0));
  // Twelve bits take two bytes: the four spare bits are reachable, the third byte is not.
  EXPECT_TRUE(byPixel.setSubbyteBit(0, 3, 3, true));
  // Pixel (0, 3) with bit 3 was bit 12 + 3 = 15, the last of the two bytes. Pixel (0, 4) is bit
  // 16, the first of a third byte.
  EXPECT_FALSE(byPixel.setSubbyteBit(0, 4, 0, true));
  EXPECT_FALSE(byPixel.subbyteBit(0, 4, 0));
}

TEST(OxImage, SettingSeveralChannels) {
  OxImage rgb(3, 0, 2, 2);
  EXPECT_TRUE(rgb.set3ByteValue(1, 1, 10, 20, 30));
  EXPECT_EQ(rgb.multibyteValue(1, 1, 2), 30);
  // An empty list has nothing that could fail, so it succeeds and writes nothing.
  EXPECT_TRUE(rgb.setMultibyteValues(OxPixel(0, 0), {}));
  // The fourth value spills over into channel 0 of the next pixel, because the values are written
  // to consecutive bytes.
  EXPECT_TRUE(rgb.setMultibyteValues(OxPixel(0, 0), {1, 2, 3, 4}));
  EXPECT_EQ(rgb.multibyteValue(1, 0, 0), 4);
  // Pixel (1, 1) starts at byte 9 of 12, so three values fit and the fourth falls off the end.
  EXPECT_FALSE(rgb.setMultibyteValues(OxPixel(1, 1), {7, 7, 7, 7}));
  EXPECT_EQ(rgb.multibyteValue(1, 1, 2), 7);  // the ones before the failure stay
  OxImage grey(1, 0, 2, 2);
  // Unlike the list form above, a three-byte write to a one-byte image must leave the pixel
  // unchanged when it is refused.
  EXPECT_FALSE(grey.set3ByteValue(0, 0, 1, 2, 3));
  EXPECT_EQ(grey.multibyteValue(0, 0, 0), 0);
}

TEST(OxImage, ConvertsToRGB) {
  struct Case {
    char const* name;
    unsigned int bytes;
    std::vector<unsigned char> pixel;
    // One byte is repeated in all three channels, missing channels are filled with 0, and a fourth
    // channel is dropped.
    std::vector<unsigned char> rgb;
  } const cases[] = {{"grey", 1, {17}, {17, 17, 17}},
                     {"two bytes", 2, {4, 5}, {4, 5, 0}},
                     {"rgb", 3, {1, 2, 3}, {1, 2, 3}},
                     {"rgba", 4, {1, 2, 3, 4}, {1, 2, 3}},
                     {"no bytes", 0, {}, {0, 0, 0}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image(c.bytes, 1, 125, 127);
    // This is the last pixel of the image, so an error in handling the end of the array shows up
    // here, while (3, 4) checks the middle.
    image.setMultibyteValues(OxPixel(124, 126), c.pixel);
    image.setMultibyteValues(OxPixel(3, 4), c.pixel);
    image.setSubbyteBit(3, 4, 0, true);
    // Taken before the conversion, so the checks at the end can show that converting one image
    // leaves its copy with the old byte count and values.
    OxImage const before = image;
    ASSERT_TRUE(image.convertSelfToRGB());
    EXPECT_EQ(image.multibytesPerValue(), 3u);
    EXPECT_EQ(image.numChannelValues(), 125u * 127u * 3u);
    for (unsigned int ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(image.multibyteValue(3, 4, ch), c.rgb[ch]);
      EXPECT_EQ(image.multibyteValue(124, 126, ch), c.rgb[ch]);
      EXPECT_EQ(image.multibyteValue(0, 0, ch), 0);
    }
    // The conversion changes the bytes alone; the bit plane must come through.
    EXPECT_TRUE(image.subbyteBit(3, 4, 0));
    EXPECT_EQ(before.multibytesPerValue(), c.bytes);  // the copy kept its bytes
    for (unsigned int ch = 0; ch < c.bytes; ++ch) EXPECT_EQ(before.multibyteValue(3, 4, ch), c.pixel[ch]);
  }
}

TEST(OxImage, EveryGreyPixelBecomesThreeEqualBytes) {
  // The 185 pixels are eleven runs of sixteen and nine over, so the remainder is covered too. The
  // pattern reaches 36 * 7 + 4 * 13 = 304, which the cast wraps to 48 both here and in the
  // expectation.
  OxImage image(1, 0, 37, 5);  // rows of an odd length, so runs of sixteen end mid-row
  for (unsigned int y = 0; y < 5; ++y)
    for (unsigned int x = 0; x < 37; ++x)
      image.setMultibyteValue(x, y, 0, static_cast<unsigned char>(x * 7 + y * 13));
  ASSERT_TRUE(image.convertSelfToRGB());
  for (unsigned int y = 0; y < 5; ++y)
    for (unsigned int x = 0; x < 37; ++x)
      for (unsigned int c = 0; c < 3; ++c)
        ASSERT_EQ(image.multibyteValue(x, y, c), static_cast<unsigned char>(x * 7 + y * 13))
            << x << ", " << y;
}

TEST(OxImage, InsertsOnlyWhatFits) {
  OxImage target(1, 0, 120, 120);
  OxImage patch(1, 0, 20, 20);
  patch.setTo(100);
  EXPECT_TRUE(target.insertImage(patch, OxPixel(0, 0)));
  // The patch covers 100 to 119 both ways and just fits; starting one pixel further on, as in the
  // next call, does not.
  EXPECT_TRUE(target.insertImage(patch, OxPixel(100, 100)));
  EXPECT_FALSE(target.insertImage(patch, OxPixel(101, 101)));
  EXPECT_FALSE(target.insertImage(patch, OxPixel(10000, 34)));
  EXPECT_FALSE(target.insertImage(patch, OxPixel(0xfffffff0u, 0)));  // the far corner would wrap
  OxImage rgb(3, 0, 2, 2);
  // The sizes would fit, but three bytes a value cannot go into a one-byte image.
  EXPECT_FALSE(target.insertImage(rgb, OxPixel(0, 0)));
  OxImage empty(1, 0, 0, 5);
  EXPECT_FALSE(target.insertImage(empty, OxPixel(5, 0)));
  EXPECT_FALSE(target.setSubimage(OxPixel(5, 0), empty));
  // Two patches of 400 pixels are in place, so none of the refused calls wrote part of a patch.
  EXPECT_EQ(countBytes(target, 100), 800u);
  EXPECT_EQ(target.multibyteValue(100, 100, 0), 100);
  EXPECT_EQ(target.multibyteValue(99, 100, 0), 0);
}

TEST(OxImage, SubimageThenSetSubimageLeavesTheImage) {
  OxImage image = OxImage::testObject2();
  OxImage const original = image;
  OxImage part;
  part.setComments("kept");
  // Both corners are included, so the part is 50 - 5 + 1 = 46 wide and 55 - 7 + 1 = 49 high. The
  // cut replaces the sizes and data of the part but not its comments.
  ASSERT_TRUE(image.getSubimage(OxImageBlock(OxPixel(5, 7), OxPixel(50, 55)), part));
  EXPECT_EQ(part.imageWidth(), 46u);
  EXPECT_EQ(part.imageHeight(), 49u);
  EXPECT_EQ(part.comments(), "kept");
  for (unsigned int ch = 0; ch < 4; ++ch) {
    EXPECT_EQ(part.multibyteValue(0, 0, ch), image.multibyteValue(5, 7, ch));
    EXPECT_EQ(part.multibyteValue(45, 48, ch), image.multibyteValue(50, 55, ch));
  }
  image.setTo(0);
  // An image of the same size placed at (0, 0) overwrites all the zeros, so equality with the
  // original is restored.
  ASSERT_TRUE(image.setSubimage(OxPixel(0, 0), original));
  OxImage cleared = image;
  cleared.setTo(1);
  ASSERT_TRUE(cleared.setSubimage(OxPixel(0, 0), image));  // sharing source and target
  EXPECT_TRUE(cleared == original);
  // Putting the part back where it was cut changes nothing, and the comments of the part do not
  // travel with it.
  ASSERT_TRUE(image.setSubimage(OxPixel(5, 7), part));
  EXPECT_TRUE(image == original);
}

TEST(OxImage, RegionOperationsRefuseBlocksOutsideOrReversed) {
  OxImage const image = OxImage::testObject2();
  OxImage target(1, 0, 3, 3);
  OxImage const before = target;
  struct Case {
    char const* name;
    OxImageBlock block;
  } const cases[] = {{"bottom-right outside", OxImageBlock(OxPixel(0, 0), OxPixel(256, 5))},
                     {"top-left outside", OxImageBlock(OxPixel(0, 128), OxPixel(5, 5))},
                     {"reversed columns", OxImageBlock(OxPixel(5, 0), OxPixel(3, 0))},
                     {"reversed rows", OxImageBlock(OxPixel(0, 9), OxPixel(3, 8))}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The target has another size and format than the source, so a refusal that came after the
    // target had been resized would show in the comparison.
    EXPECT_FALSE(image.getSubimage(c.block, target));
    EXPECT_TRUE(target == before);
  }
  // A block of one pixel is fine.
  ASSERT_TRUE(image.getSubimage(OxImageBlock(OxPixel(9, 9), OxPixel(9, 9)), target));
  EXPECT_EQ(target.imageWidth(), 1u);
  EXPECT_EQ(target.multibyteValue(0, 0, 0), 8);
  // Cutting into the image itself.
  OxImage self = OxImage::testObject2();
  // Source and target are one object, so the old pixels must stay available until the smaller
  // image has been filled from them.
  ASSERT_TRUE(self.getSubimage(OxImageBlock(OxPixel(8, 16), OxPixel(15, 23)), self));
  EXPECT_EQ(self.imageWidth(), 8u);
  EXPECT_EQ(self.multibyteValue(7, 7, 0), 8);
  // The expression comes to 5560 % 251 + 5 = 43, at what was pixel (15, 23) before the cut.
  EXPECT_EQ(self.multibyteValue(7, 7, 1), (229 * 8 + 233 * 16) % 251 + 5);
}

TEST(OxImage, ContainsPointsUpToTheFarEdges) {
  OxImage const image(1, 0, 20, 10);
  // Points are real coordinates and may lie on the far edge, so 20 is inside a width of 20. Pixels
  // are indices, so below the last column is 19.
  EXPECT_TRUE(image.containsImagePoint(OxImagePoint(20, 10)));
  EXPECT_TRUE(image.containsImagePoint(OxImagePoint(0, 0)));
  EXPECT_FALSE(image.containsImagePoint(OxImagePoint(20.5, 0)));
  EXPECT_FALSE(image.containsImagePoint(OxImagePoint(-0.1, 0)));
  // Comparisons with a NaN are false, so a check written as "not less than 0 and not greater than
  // the width" would let it in.
  EXPECT_FALSE(image.containsImagePoint(OxImagePoint(std::numeric_limits<double>::quiet_NaN(), 0)));
  EXPECT_TRUE(image.containsPixel(OxPixel(19, 9)));
  EXPECT_FALSE(image.containsPixel(OxPixel(20, 9)));
  EXPECT_TRUE(image.containsRectangle(OxImageRectangle(OxImagePoint(1, 1), OxImagePoint(20, 10))));
  EXPECT_FALSE(image.containsRectangle(OxImageRectangle(OxImagePoint(1, 1), OxImagePoint(20, 10.5))));
  EXPECT_TRUE(image.containsBlock(OxImageBlock(OxPixel(0, 0), OxPixel(19, 9))));
  // The far corner of a block is itself a pixel of the block, so row 10 is already outside a
  // height of 10.
  EXPECT_FALSE(image.containsBlock(OxImageBlock(OxPixel(0, 0), OxPixel(19, 10))));
}

TEST(OxImage, ApproxEqHoldsUpToTheTolerance) {
  OxImage a(3, 0, 4, 4);
  OxImage b(3, 0, 4, 4);
  a.setMultibyteValue(2, 3, 1, 10);
  b.setMultibyteValue(2, 3, 1, 12);
  EXPECT_TRUE(a.approxEq(b, 2));
  // Asked both ways round because a plain unsigned difference would wrap for one of the two
  // orders.
  EXPECT_TRUE(b.approxEq(a, 2));
  b.setMultibyteValue(2, 3, 1, 13);
  EXPECT_FALSE(a.approxEq(b, 2));
  // A tolerance of 255 accepts any two bytes, so what fails here is the comparison of the sizes.
  EXPECT_FALSE(a.approxEq(OxImage(3, 0, 4, 5), 255));
  EXPECT_FALSE(a.approxEq(OxImage(1, 0, 4, 4), 255));  // other bytes a value
  OxImage none;
  EXPECT_TRUE(none.approxEq(OxImage(), 0));
}

TEST(OxImage, SubtractClampsAtZero) {
  OxImage seven(2, 1, 3, 2);
  seven.setTo(7);
  OxImage ten(2, 1, 3, 2);
  ten.setTo(10);
  OxImage result;
  ASSERT_TRUE(seven.subtract(ten, result));
  // 3 by 2 values of two bytes are 12 bytes. Each would be 7 - 10 = -3, which becomes 0 and does
  // not wrap to 253.
  EXPECT_EQ(countBytes(result, 0), 12u);
  ASSERT_TRUE(ten.subtract(seven, result));
  EXPECT_EQ(countBytes(result, 3), 12u);
  // The operands carry one bit a value, but the difference is made of bytes alone.
  EXPECT_EQ(result.bitsPerSubbyteValue(), 0u);
  // The result may be one of the operands, so giving it a new array must not lose bytes that are
  // still to be read.
  ASSERT_TRUE(ten.subtract(seven, ten));  // into an operand
  EXPECT_EQ(countBytes(ten, 3), 12u);
  OxImage untouched(1, 0, 1, 1);
  EXPECT_FALSE(seven.subtract(OxImage(2, 1, 3, 3), untouched));
  EXPECT_FALSE(seven.subtract(OxImage(1, 1, 3, 2), untouched));
  EXPECT_EQ(untouched.imageWidth(), 1u);
}

TEST(OxImage, CopyDataFromTakesTheDataNotTheComments) {
  OxImage target = OxImage::testObject2();
  target.setComments("other");
  ASSERT_TRUE(target.copyDataFrom(OxImage::testObject()));
  EXPECT_EQ(target.comments(), "other");
  // The data already agree here. The comments alone make the difference, as the next two lines
  // show.
  EXPECT_FALSE(target == OxImage::testObject());
  target.setComments(OxImage::testObject().comments());
  EXPECT_TRUE(target == OxImage::testObject());
}

TEST(OxImage, CopiesStayIndependentAfterAWriteToEither) {
  OxImage const original = OxImage::testObject();
  OxImage viaSetter = original;
  // Four ways of writing follow, one on each copy: a byte setter, the writable pointer, a bit
  // setter and a fill. Each has to separate its image from the original before it writes.
  viaSetter.setMultibyteValue(0, 0, 0, 1);
  OxImage viaPointer(original);
  viaPointer.multibytePointer()[1] = 2;
  OxImage viaBits;
  viaBits = original;
  viaBits.setSubbyteBit(5, 5, 0, true);
  OxImage viaFill = original;
  viaFill.setTo(3);
  EXPECT_TRUE(original == OxImage::testObject());
  EXPECT_EQ(viaSetter.multibyteValue(0, 0, 0), 1);
  EXPECT_EQ(viaPointer.multibyteValue(1, 0, 0), 2);
  EXPECT_TRUE(viaBits.subbyteBit(5, 5, 0));
  EXPECT_EQ(viaFill.multibyteValue(2, 2, 0), 3);
  // And the other way round: the original changes, the copies keep theirs.
  OxImage source = OxImage::testObject();
  OxImage const copy = source;
  // The copy was made before the pointer was fetched, so fetching a writable pointer must itself
  // give the source its own bytes.
  source.multibytePointer()[0] = 9;
  EXPECT_EQ(copy.multibyteValue(0, 0, 0), 0);
}

TEST(OxImage, XmlGivesTheSizesInOrderWithoutNumValues) {
  OxImage image = OxImage::testObject();
  OxXmlVectorType<OxXmlBasicType<unsigned int> > groups;
  groups.pushBack(OxXmlBasicType<unsigned int>(2));
  image.setValueGroups(groups);
  std::string text;
  ASSERT_TRUE(image.writeToBuffer(text, OxSensorCore::OxImageToken));
  std::size_t at = 0;
  for (char const* name : {"<bitsPerSubbyteValue>", "<comments>", "<imageHeight>", "<imageWidth>",
                           "<multibytesPerValue>", "<valueGroups", "<multibyteArray>", "<subbyteArray>"}) {
    // The search starts where the previous name was found, so a name written out of order is not
    // found and fails the test.
    std::size_t const next = text.find(name, at);
    ASSERT_NE(next, std::string::npos) << name << " in\n" << text;
    at = next;
  }
  EXPECT_EQ(text.find("numValues"), std::string::npos);
  // Twenty items a line: the row of (2, 2).
  EXPECT_NE(text.find("\n      0   0  55   0   0"), std::string::npos) << text;
  OxImage back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == image);
  // The count is not in the text, so reading has to work it out again from the width and height.
  EXPECT_EQ(back.numValues(), 400u);
}

TEST(OxImage, PlainSensorDataCopiedInKeepsEveryAccessWithinTheArray) {
  OxImage image(1, 0, 4, 4);
  OxSensorData const data(3, 0, 2);  // 6 bytes, where the image's sizes call for 48
  ASSERT_TRUE(image.copyDataFrom(data));
  // The data bring three bytes a value while the image keeps its 4 by 4 size, hence 4 * 4 * 3 = 48
  // although six bytes came in.
  EXPECT_EQ(image.multibyteArraySize(), 48u);
  std::vector<double> values;
  image.copyDataTo(values);
  EXPECT_EQ(values, std::vector<double>(48, 0.0));
  // Byte 15 * 3 + 2 = 47 is within the reported size but past the six bytes held, so the write is
  // refused and the read gives 0.
  EXPECT_FALSE(image.setMultibyteValue(3, 3, 2, 1));
  EXPECT_EQ(image.multibyteValue(3, 3, 2), 0);
  std::string text;
  EXPECT_TRUE(image.writeToBuffer(text, OxSensorCore::OxImageToken));
  OxImage part;
  // The block lies inside the image by its coordinates, yet the bytes for it are not there.
  EXPECT_FALSE(image.getSubimage(OxImageBlock(OxPixel(0, 0), OxPixel(3, 3)), part));
  EXPECT_TRUE(image.convertSelfToRGB());
  EXPECT_EQ(image.numChannelValues(), 48u);
}

// Sizes whose value, byte or bit count passes 2^32 - 1 wrapped in the 32-bit
// sizes: the image allocated a small block, and the region operations and
// the flipped copy, which step by the width, ran past it.
TEST(OxImage, SizesWhoseCountsDoNotFitAreRefused) {
  struct Sizes {
    char const* name;
    // In 32 bits 65536 * 65536 wraps to 0, 3 * 1431655766 to 2 and 4 * 2^30 to 0. In the last case
    // the 2^31 values fit, but 16 bits for each make 2^35.
    unsigned int bytes, bits, width, height;
  } const refused[] = {
      {"2^32 values", 1, 0, 65536, 65536},
      {"2^32 values without bytes or bits", 0, 0, 65536, 65536},
      {"bytes wrapping to a few", 3, 0, 1431655766, 1},
      {"bytes wrapping to none", 4, 0, 1u << 15, 1u << 15},
      {"bits past 32 bits", 0, 16, 65536, 32768},
  };
  for (Sizes const& c : refused) {
    SCOPED_TRACE(c.name);
    {
      Ox::PrintCapture capture;
      OxImage const image(c.bytes, c.bits, c.width, c.height);
      EXPECT_NE(capture.text().find("exceed the 32-bit array sizes"), std::string::npos) << capture.text();
      EXPECT_EQ(capture.lastType(), 4);
      // A constructor has no result to return, so a refusal shows as a message and an image equal
      // to an empty one.
      EXPECT_TRUE(image == OxImage()) << image.imageWidth() << " x " << image.imageHeight();
    }
    OxImage const original = OxImage::testObject();
    // The names are compared with the printed text, so each setter has to report the refusal under
    // its own name even if it passes the work on to another.
    std::vector<std::pair<char const*, std::function<bool(OxImage&)> > > const setters = {
        {"initImage", [&](OxImage& i) { return i.initImage(c.bytes, c.bits, c.width, c.height, 7); }},
        {"zeroImage", [&](OxImage& i) { return i.zeroImage(c.bytes, c.bits, c.width, c.height); }},
        {"setImage",
         [&](OxImage& i) {
           return i.setImage({1, 2}, {}, c.bytes, c.bits, c.width, c.height);
         }},
        {"initFlippedImage",
         [&](OxImage& i) { return i.initFlippedImage(c.bytes, c.bits, c.width, c.height, 7); }},
        {"zeroFlippedImage",
         [&](OxImage& i) { return i.zeroFlippedImage(c.bytes, c.bits, c.width, c.height); }},
    };
    for (auto const& setter : setters) {
      SCOPED_TRACE(setter.first);
      OxImage image = original;
      Ox::PrintCapture capture;
      EXPECT_FALSE(setter.second(image));
      EXPECT_NE(capture.text().find(std::string("OxImage::") + setter.first + "()"), std::string::npos)
          << capture.text();
      EXPECT_TRUE(image == original);
      // No result is checked here; the rule is that the image keeps its sizes and data when the
      // request does not fit.
      image.prepareCopyTarget(c.bytes, c.bits, c.width, c.height);
      EXPECT_TRUE(image == original);
    }
  }

  // A run of values given as one row: the value count fits, the bytes or bits may not.
  OxImage const original = OxImage::testObject();
  // 2^31 values fit in 32 bits, but two bytes each make 2^32 bytes and sixteen bits each make 2^35
  // bits.
  for (unsigned int bytes : {2u, 0u}) {
    unsigned int const bits = bytes == 0 ? 16 : 0;
    OxImage image = original;
    Ox::PrintCapture capture;
    EXPECT_FALSE(image.zero(bytes, bits, 0x80000000u));
    EXPECT_FALSE(image.set({1}, {}, bytes, bits, 0x80000000u));
    // One message for each of the two refusals.
    EXPECT_EQ(capture.count(), 2);
    EXPECT_TRUE(image == original);
  }

  // The largest counts that fit still make images (without bytes, so that
  // nothing large is allocated), and ordinary sizes are untouched.
  Ox::PrintCapture capture;
  // 65535 * 65537 is exactly 2^32 - 1, the largest count that 32 bits can hold.
  OxImage wide(0, 0, 65535, 65537);
  EXPECT_EQ(wide.numValues(), 0xffffffffu);
  OxImage image(3, 1, 640, 480);
  EXPECT_EQ(image.numChannelValues(), 921600u);
  EXPECT_TRUE(image.initImage(4, 0, 1024, 768, 5));
  // The last channel of the last pixel, so the fill is known to reach the end of the array.
  EXPECT_EQ(image.multibyteValue(1023, 767, 3), 5);
  EXPECT_EQ(capture.text(), "");
}
