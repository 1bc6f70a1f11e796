// The bottom-up copy that GL windows read frames into.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundCore/oxPrint.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"

namespace {

/// A capture as a GL window makes it: row r of the frame holds r + 1 in every byte.
void capture(OxImage& image, unsigned int bytes, unsigned int width, unsigned int height) {
  // The call below then meets an array that already exists, so each capture goes through the reuse
  // of an array, even the first one of an image.
  if (!image.flippedMultibytePointer()) image.zeroFlippedImage(bytes, 0, width, height);
  image.zeroFlippedImage(bytes, 0, width, height);
  unsigned char* const frame = image.flippedMultibytePointer();
  // The frame is bottom-up, so image row y reads back as height - y: with 3 rows, image row 0
  // holds 3 and row 2 holds 1.
  for (unsigned int r = 0; r < height; ++r) std::memset(frame + r * width * bytes, int(r + 1), width * bytes);
}

}  // namespace

TEST(OxImageFlipped, TheFirstPixelReadTurnsTheRows) {
  OxImage image;
  ASSERT_TRUE(image.zeroFlippedImage(4, 0, 512, 512));
  unsigned char* const frame = image.flippedMultibytePointer();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(image.needToCopyFromFlipped());
  unsigned char const lastRow[4] = {1, 2, 3, 4};
  // The last row of the frame is the top row of the image. The frame's first row stays zero and
  // turns up as image row 511.
  std::memcpy(frame + 511u * 512u * 4u, lastRow, 4);
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 1);
  EXPECT_EQ(image.multibyteValue(0, 0, 3), 4);
  EXPECT_FALSE(image.needToCopyFromFlipped());
  EXPECT_EQ(image.multibyteValue(0, 511, 0), 0);
}

TEST(OxImageFlipped, RepeatedCapturesReuseOneArrayThatNeverShrinks) {
  OxImage image;
  image.zeroFlippedImage(4, 0, 512, 512);
  // The array is looked at through a const reference because the writable overload marks the
  // flipped rows as newer than the image.
  unsigned char const* const array = static_cast<OxImage const&>(image).flippedMultibytePointer();
  for (int i = 0; i < 30; ++i) {
    image.zeroFlippedImage(4, 0, 128, 128);
    // A smaller capture uses the front of the large array. An unchanged pointer shows that neither
    // shrinking nor growing back allocates again.
    EXPECT_EQ(static_cast<OxImage const&>(image).flippedMultibytePointer(), array);
    image.zeroFlippedImage(4, 0, 512, 512);
    EXPECT_EQ(static_cast<OxImage const&>(image).flippedMultibytePointer(), array);
  }
  std::memset(image.flippedMultibytePointer(), 1, 4u * 512u * 512u);
  ASSERT_TRUE(image.copyFromFlippedIfNeeded());
  EXPECT_EQ(image.multibyteValue(511, 511, 3), 1);
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 1);
  // The smaller capture after a larger one reads back at its own size.
  capture(image, 3, 100, 50);
  // Image row 0 comes from frame row 49, which holds 50, and image row 49 comes from frame row 0,
  // which holds 1.
  EXPECT_EQ(image.imageWidth(), 100u);
  EXPECT_EQ(image.multibyteValue(0, 0, 0), 50);
  EXPECT_EQ(image.multibyteValue(99, 49, 2), 1);
}

// An access that skipped the refresh would return old pixels, and a write made without it would be
// lost when a later refresh copied the frame over it. Each entry is therefore run on a fresh
// capture that nothing has read yet.
TEST(OxImageFlipped, EveryPixelAccessRefreshesFirst) {
  struct Case {
    char const* name;
    void (*access)(OxImage&);
  } const cases[] = {
      {"multibyteValue", [](OxImage& i) { i.multibyteValue(0, 0, 0); }},
      {"setMultibyteValue", [](OxImage& i) { i.setMultibyteValue(1, 0, 0, 1); }},
      {"constant pointer", [](OxImage& i) { static_cast<OxImage const&>(i).multibytePointer(); }},
      {"writable pointer", [](OxImage& i) { i.multibytePointer(); }},
      {"write",
       [](OxImage& i) {
         std::string text;
         i.writeToBuffer(text, OxSensorCore::OxImageToken);
       }},
      {"getSubimage",
       [](OxImage& i) {
         OxImage part;
         i.getSubimage(OxImageBlock(), part);
       }},
      {"setSubimage", [](OxImage& i) { i.setSubimage(OxPixel(0, 0), OxImage(3, 0, 1, 1)); }},
      {"copyFromFlippedIfNeeded", [](OxImage& i) { i.copyFromFlippedIfNeeded(); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image;
    capture(image, 3, 4, 3);
    c.access(image);
    EXPECT_FALSE(image.needToCopyFromFlipped());
    // The two pixels checked are ones that no entry writes: the writing entries touch only (0, 0)
    // and (1, 0).
    EXPECT_EQ(image.multibyteValue(0, 2, 0), 1);
    EXPECT_EQ(image.multibyteValue(3, 0, 2), 3);
  }
}

// New content replaces a frame that was never read, so the flag has to go or the old rows would
// come back at the next read. The array itself survives only if the byte count stays at 3 x 4 x 3
// = 36: 12 values of 3 bytes keep it, while 5 x 3 pixels need 45 bytes, and 12 values of one byte
// need 12. Sub-bytes do not enter the count.
TEST(OxImageFlipped, ContentOperationsClearTheFlagAndDropAnArrayOfAnotherSize) {
  struct Case {
    char const* name;
    void (*operation)(OxImage&);
    bool flippedKept;
  } const cases[] = {
      {"initImage same sizes", [](OxImage& i) { i.initImage(3, 0, 4, 3, 5); }, true},
      {"zeroImage other sizes", [](OxImage& i) { i.zeroImage(3, 0, 5, 3); }, false},
      {"setTo", [](OxImage& i) { i.setTo(5); }, true},
      {"zero", [](OxImage& i) { i.zero(); }, true},
      {"zero as a row of the same byte count", [](OxImage& i) { i.zero(3, 0, 12); }, true},
      {"set as a row of another count", [](OxImage& i) { i.set({1}, {}, 3, 0, 2); }, false},
      {"setImage", [](OxImage& i) { i.setImage({1}, {}, 1, 0, 4, 3); }, false},
      // Through the sensor data, with the image's own count of values.
      {"sensor-data init of the same byte count",
       [](OxImage& i) { static_cast<OxSensorData&>(i).init(3, 1, 12, 5); }, true},
      {"sensor-data init of another byte count",
       [](OxImage& i) { static_cast<OxSensorData&>(i).init(1, 0, 12, 5); }, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image;
    capture(image, 3, 4, 3);
    c.operation(image);
    EXPECT_FALSE(image.needToCopyFromFlipped());
    EXPECT_EQ(static_cast<OxImage const&>(image).flippedMultibytePointer() != nullptr, c.flippedKept);
  }
  // The capture is never read before the fill, so a flag left set would bring back its rows of 1
  // to 3 in place of the 5.
  OxImage filled;
  capture(filled, 3, 4, 3);
  filled.setTo(5);
  EXPECT_EQ(filled.multibyteValue(3, 2, 2), 5);
  EXPECT_EQ(filled.multibyteValue(0, 0, 0), 5);
}

TEST(OxImageFlipped, FillingTheFlippedArrayFromTheImage) {
  OxImage image = OxImage::testObject2();
  OxImage original = image;
  // The argument gives the direction: true refreshes the image from the flipped array, false fills
  // the flipped array from the image. An empty image has nothing to fill it with.
  EXPECT_FALSE(image.copyFromOrToFlipped(true));  // nothing to refresh from
  EXPECT_FALSE(OxImage().copyFromOrToFlipped(false));
  ASSERT_TRUE(image.copyFromOrToFlipped(false));
  EXPECT_TRUE(image.needToCopyFromFlipped());
  unsigned int const row = 256 * 4;
  unsigned char const* const flipped = static_cast<OxImage const&>(image).flippedMultibytePointer();
  // Row 0 of the flipped array has to match row 127 of the image, and the other way round.
  EXPECT_EQ(std::memcmp(flipped, original.multibytePointer() + 127 * row, row), 0);
  EXPECT_EQ(std::memcmp(flipped + 127 * row, original.multibytePointer(), row), 0);
  // The own array is stale now: the next read turns the flipped rows back.
  std::memset(image.OxSensorData::multibytePointer(), 0, 128 * row);
  // The zeros were written through the base class's pointer, which does not refresh, so the flag
  // is still set. This read then replaces them with the flipped rows.
  EXPECT_EQ(image.multibyteValue(255, 127, 2), original.multibyteValue(255, 127, 2));
  EXPECT_TRUE(image.approxEq(original, 0));
}

TEST(OxImageFlipped, ACopyOfACurrentFlippedArrayHasItsOwn) {
  OxImage source;
  capture(source, 1, 2, 2);
  OxImage copy(source);
  OxImage assigned;
  assigned = source;
  for (OxImage const* image : {&copy, &assigned}) {
    EXPECT_TRUE(image->needToCopyFromFlipped());
    // A shared array would let a frame written into one image show up in the other.
    EXPECT_NE(image->flippedMultibytePointer(),
              static_cast<OxImage const&>(source).flippedMultibytePointer());
    EXPECT_EQ(std::memcmp(image->flippedMultibytePointer(),
                          static_cast<OxImage const&>(source).flippedMultibytePointer(), 4),
              0);
  }
  EXPECT_TRUE(copy == source);
  // Byte 0 of the frame belongs to the bottom row, so it is pixel (0, 1) of a 2 x 2 image.
  copy.flippedMultibytePointer()[0] = 77;
  EXPECT_EQ(source.multibyteValue(0, 1, 0), 1);
  EXPECT_EQ(copy.multibyteValue(0, 1, 0), 77);
  EXPECT_EQ(assigned.multibyteValue(0, 1, 0), 1);
  // A copy made once the image is refreshed has no flipped array.
  OxImage const plain(source);
  EXPECT_EQ(plain.flippedMultibytePointer(), nullptr);
  EXPECT_FALSE(plain.needToCopyFromFlipped());
}

TEST(OxImageFlipped, ARefreshLeavesImagesSharingTheStaleArray) {
  OxImage image(1, 0, 2, 2);
  image.copyFromOrToFlipped(false);
  image.copyFromFlippedIfNeeded();
  // The copy is made after a refresh and holds the image's current bytes. Writing through the
  // flipped pointer makes those bytes stale for the image alone, so the next refresh must not
  // write the 50 into anything the copy still uses.
  OxImage const sharer = image;
  image.flippedMultibytePointer()[0] = 50;
  EXPECT_EQ(image.multibyteValue(0, 1, 0), 50);
  EXPECT_EQ(sharer.multibyteValue(0, 1, 0), 0);
}

TEST(OxImageFlipped, AssigningAPlainImageOfOtherSizeDropsAShortFlippedArray) {
  OxImage image;
  capture(image, 1, 2, 2);
  image.copyFromFlippedIfNeeded();
  // The flipped array left from the capture has 4 bytes, while the new size needs 4 x 64 x 64 =
  // 16384. Keeping it would let a frame run past its end, so it has to be dropped.
  image = OxImage(4, 0, 64, 64);
  // A window would read a 64 x 64 frame into what it is handed here.
  EXPECT_EQ(static_cast<OxImage const&>(image).flippedMultibytePointer(), nullptr);
}

TEST(OxImageFlipped, CopyingTheDataOfACaptureLargerThanItsOwnArrays) {
  // A small frame looked at, then a large one captured into the flipped
  // array it left: the own arrays still have the small frame's length.
  OxImage image;
  // The order matters: the first call makes the flipped array large, the second reuses it for a
  // single pixel, and the refresh gives the own arrays that length. The third call finds the
  // flipped array big enough and leaves the own arrays short.
  image.zeroFlippedImage(4, 1, 2048, 2048);
  image.zeroFlippedImage(4, 1, 1, 1);
  ASSERT_TRUE(image.copyFromFlippedIfNeeded());
  ASSERT_TRUE(image.zeroFlippedImage(4, 1, 2048, 2048));
  unsigned char* const frame = image.flippedMultibytePointer();
  // Here memset keeps only the low 8 bits of r + 1, so values repeat every 256 rows. Image row 1
  // comes from frame row 2046 and holds 2047 mod 256 = 255.
  for (unsigned int r = 0; r < 2048; ++r) std::memset(frame + r * 2048u * 4u, int(r + 1), 2048u * 4u);
  OxImage copy;
  ASSERT_TRUE(copy.copyDataFrom(image));
  EXPECT_TRUE(copy.needToCopyFromFlipped());
  for (unsigned int y : {0u, 1u, 1000u, 2047u})
    for (unsigned int x : {0u, 2047u}) {
      EXPECT_EQ(copy.multibyteValue(x, y, 3), image.multibyteValue(x, y, 3)) << x << ", " << y;
      // The frame carries no sub-bytes, yet the copy must have them for every pixel, all clear, up
      // to the far corner.
      EXPECT_FALSE(copy.subbyteBit(x, y, 0));
    }
  EXPECT_EQ(copy.multibyteValue(5, 2047, 0), 1);
  EXPECT_TRUE(copy == image);
}

TEST(OxImageFlipped, TakingAFlagWithoutAFlippedArrayDropsAnOlderOne) {
  // The flag set where no flipped array exists: the image's own bytes stay current.
  OxImage source(1, 0, 2, 2);
  source.setMultibyteValue(0, 0, 0, 5);
  // The pointer is null, but asking for it through the writable overload still sets the flag,
  // which is the state this test needs.
  ASSERT_EQ(source.flippedMultibytePointer(), nullptr);
  for (bool assign : {true, false}) {
    OxImage target;
    capture(target, 1, 2, 2);
    ASSERT_TRUE(target.copyFromFlippedIfNeeded());
    if (assign)
      target = source;
    else
      target.copyDataFrom(source);
    // If the target took over the flag and kept its own old array, this read would turn the
    // captured rows back and give 2 in place of the 5.
    EXPECT_EQ(target.multibyteValue(0, 0, 0), source.multibyteValue(0, 0, 0)) << assign;
    EXPECT_EQ(target.multibyteValue(1, 1, 0), source.multibyteValue(1, 1, 0)) << assign;
  }
}

// The sensor-data init left the flag set and a flipped array of the old byte
// count: a copy then read the new byte count from the shorter array, and a
// refresh from a longer one turned the stale rows into the new pixels. A
// count other than the image's pixels has no place in its dimensions.
TEST(OxImageFlipped, TheSensorDataInitOfAnImageGivesItNewContent) {
  OxImage grown;
  capture(grown, 1, 4, 3);
  OxSensorData& grownData = grown;
  // The capture has 12 bytes, and the new content needs 4 x 12 = 48. The 12 values still match the
  // 4 x 3 pixels, so the dimensions stay valid.
  ASSERT_TRUE(grownData.init(4, 0, 12, 9));
  // Both copies are made before any pixel of the image is read, so they take its state just as the
  // init left it.
  OxImage const copy(grown);
  OxImage assigned;
  assigned = grown;
  for (OxImage const* image :
       {static_cast<OxImage const*>(&grown), &copy, static_cast<OxImage const*>(&assigned)}) {
    EXPECT_EQ(image->multibyteValue(3, 2, 3), 9);
    EXPECT_EQ(image->multibyteValue(0, 0, 0), 9);
  }

  OxImage shrunk;
  capture(shrunk, 4, 4, 3);
  OxSensorData& shrunkData = shrunk;
  // The opposite direction: 48 captured bytes for 12 new ones.
  ASSERT_TRUE(shrunkData.init(1, 0, 12, 9));
  EXPECT_EQ(shrunk.multibyteValue(0, 0, 0), 9);
  EXPECT_EQ(shrunk.multibyteValue(3, 2, 0), 9);

  OxImage const original = OxImage::testObject();
  // None of these counts matches the image's pixels, so the init must be refused with the image
  // unchanged. The message shows that a call through the base class still ends up in the image's
  // own init.
  for (unsigned int values : {7u, 401u, 0u}) {
    SCOPED_TRACE(values);
    OxImage image = original;
    Ox::PrintCapture messages;
    EXPECT_FALSE(static_cast<OxSensorData&>(image).init(3, 0, values, 1));
    EXPECT_NE(messages.text().find("OxImage::init(): "), std::string::npos) << messages.text();
    EXPECT_EQ(messages.lastType(), 4);
    EXPECT_TRUE(image == original);
  }
}
