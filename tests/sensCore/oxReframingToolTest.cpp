/*
 * Checks reframing on small images whose results can be worked out by hand, then on images used as
 * their own output. In the hand-worked cases the picture holds low values and the fill is red,
 * whose first byte is 255, so byte 0 tells picture from fill. resample is given its rectangle,
 * while reframeAndGetBounds and getBounds search the image for content. Several tests reuse one
 * output for successive calls, so each check depends on the call just before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxImageRegion.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/processing/oxReframingTool.h"
#include "visualization/oxColor.h"

namespace {

OxColor const red(1, 0, 0, 1);

/// Rows (or columns) of the output whose first pixel has the colour's red.
unsigned int filledRows(OxImage const& image) {
  unsigned int n = 0;
  // Adds the comparison as 0 or 1. Only column 0 is looked at, so bands at the top and bottom are
  // counted in full.
  for (unsigned int y = 0; y < image.imageHeight(); ++y) n += image.multibyteValue(0, y, 0) == 255;
  return n;
}

}  // namespace

TEST(OxReframingTool, SelfTestHolds) { EXPECT_TRUE(OxReframingTool().selfTest()); }

TEST(OxReframingTool, LetterboxBandsAreEqual) {
  OxReframingTool const tool;
  OxImage in(3, 0, 40, 40);
  in.setTo(9);
  OxImage out(3, 0, 20, 20);
  // Twice as wide as high: bands of 5 rows above and below.
  ASSERT_TRUE(tool.resample(in, out, OxImagePoint(0, 0), OxImagePoint(20, 10), nullptr, red));
  EXPECT_EQ(filledRows(out), 10u);
  // Rows 4 and 5, and rows 14 and 15, are the two seams, so a band that is one row off at either
  // end fails here.
  EXPECT_EQ(out.multibyteValue(0, 4, 0), 255);
  EXPECT_EQ(out.multibyteValue(0, 5, 0), 9);
  EXPECT_EQ(out.multibyteValue(0, 14, 0), 9);
  EXPECT_EQ(out.multibyteValue(0, 15, 0), 255);
  // Twice as high as wide: bands of 5 columns left and right.
  ASSERT_TRUE(tool.resample(in, out, OxImagePoint(0, 0), OxImagePoint(10, 20), nullptr, red));
  EXPECT_EQ(out.multibyteValue(4, 0, 0), 255);
  EXPECT_EQ(out.multibyteValue(5, 0, 0), 9);
  EXPECT_EQ(out.multibyteValue(14, 19, 0), 9);
  EXPECT_EQ(out.multibyteValue(15, 19, 0), 255);
}

TEST(OxReframingTool, ResampleChannelsAndRefusals) {
  OxReframingTool const tool;
  OxImage two(2, 0, 4, 4);
  OxImage out(3, 0, 5, 5);
  {
    // Holds back the printed refusal so that its count and exact text can be checked.
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.resample(two, out, OxImagePoint(0, 0), OxImagePoint(4, 4), nullptr, red));
    EXPECT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.text(), "OxReframingTool::resample do not handle this case. ");
  }
  // The refused call has already given the output the input's two bytes per value.
  EXPECT_EQ(out.multibytesPerValue(), 2u);
  EXPECT_EQ(out.multibyteValue(2, 2, 0), 0) << "re-created, not filled";

  OxImage rgb(3, 0, 4, 4);
  rgb.setTo(7);
  OxImage grey(1, 0, 6, 6);
  ASSERT_TRUE(tool.resample(rgb, grey, OxImagePoint(0, 0), OxImagePoint(4, 4), nullptr, red));
  // The one-byte output was re-created with the input's three bytes per value, so there is a third
  // byte at (5, 5) to read.
  EXPECT_EQ(grey.multibytesPerValue(), 3u);
  EXPECT_EQ(grey.multibyteValue(5, 5, 2), 7);

  // Both corners lie on row 2, so the rectangle has no height. The call fails, but only after the
  // output has been filled.
  EXPECT_FALSE(tool.resample(rgb, grey, OxImagePoint(0, 2), OxImagePoint(4, 2), nullptr, red));
  EXPECT_EQ(grey.multibyteValue(3, 3, 0), 255) << "filled with the colour";
}

TEST(OxReframingTool, SamplesOutsideTheInputRepeatItsBorder) {
  OxReframingTool const tool;
  OxImage in(1, 0, 4, 4);
  for (unsigned int x = 0; x < 4; ++x) in.setMultibyteValue(x, 3, 0, 50);
  OxImage out(1, 0, 8, 8);
  // Sixteen source units over eight pixels make a step of 2. Output row 0 samples at -3 and
  // repeats source row 0, while row 7 samples at 11 and repeats row 3, the one holding 50.
  ASSERT_TRUE(tool.resample(in, out, OxImagePoint(-4, -4), OxImagePoint(12, 12), nullptr, red));
  EXPECT_EQ(out.multibyteValue(0, 0, 0), 0);
  EXPECT_EQ(out.multibyteValue(7, 7, 0), 50);
  EXPECT_EQ(out.multibyteValue(0, 7, 0), 50);
  // The masked-out source pixels take the colour.
  OxImage mask(1, 0, 4, 4);
  mask.setTo(1);
  mask.setMultibyteValue(0, 0, 0, 0);
  ASSERT_TRUE(tool.resample(in, out, OxImagePoint(0, 0), OxImagePoint(4, 4), &mask, red));
  // Each source pixel covers two output pixels a side, so the masked-out corner takes output
  // columns 0 and 1. Column 2 samples at 1.25 and shows source column 1, which holds 0.
  EXPECT_EQ(out.multibyteValue(0, 0, 0), 255);
  EXPECT_EQ(out.multibyteValue(2, 0, 0), 0);
}

TEST(OxReframingTool, OnePixelAndMissingContent) {
  OxReframingTool const tool;
  OxImage in(3, 0, 30, 20);
  in.set3ByteValue(12, 7, 1, 2, 3);
  OxImage out(3, 0, 9, 6);
  OxImageBlock bounds;
  ASSERT_TRUE(tool.reframeAndGetBounds(in, out, bounds, {}, nullptr, red));
  // The corners are inclusive: a single pixel of content gives the same pixel twice.
  EXPECT_EQ(bounds.topLeft(), OxPixel(12, 7));
  EXPECT_EQ(bounds.bottomRight(), OxPixel(12, 7));
  for (unsigned int y = 0; y < 6; ++y)
    for (unsigned int x = 0; x < 9; ++x)
      if (x >= 2 && x <= 6) {
        EXPECT_EQ(out.multibyteValue(x, y, 2), 3) << x << ", " << y;
      }

  OxImage empty(3, 0, 30, 20);
  EXPECT_FALSE(tool.reframeAndGetBounds(empty, out, bounds, {}, nullptr, red));
  // Replaces the 12, 7 of the call before. The top row 1 lies below the bottom row 0, so these
  // corners are crossed and enclose nothing.
  EXPECT_EQ(bounds.topLeft(), OxPixel(0, 1)) << "set even on failure";
  EXPECT_EQ(bounds.bottomRight(), OxPixel(1, 0));
  EXPECT_EQ(out.multibyteValue(4, 4, 0), 255);
  OxImage none;
  EXPECT_FALSE(tool.reframe(none, out, {}, nullptr, red));
}

TEST(OxReframingTool, BoundsOfABottomUpCopyAreInImageRows) {
  OxReframingTool const tool;
  OxImage captured;
  captured.zeroFlippedImage(1, 0, 10, 8);
  captured.flippedMultibytePointer()[2 + 1 * 10] = 5;  // storage row 1 is image row 6
  OxPixel a, b;
  ASSERT_TRUE(tool.getBounds(captured, a, b, {}));
  EXPECT_EQ(a, OxPixel(2, 6));
  EXPECT_EQ(b, OxPixel(2, 6));
  EXPECT_TRUE(captured.needToCopyFromFlipped()) << "searched in place";
}

TEST(OxReframingTool, WindowSearchSquaresTheRun) {
  OxReframingTool const tool;
  OxImage in(3, 0, 60, 40);
  for (unsigned int y = 20; y < 24; ++y)
    for (unsigned int x = 30; x < 40; ++x) in.setMultibyteValue(x, y, 0, 1);
  // The corners go in as the window to search and come back as the result, so they must be set
  // before the call.
  OxPixel a(25, 15), b(45, 28);
  ASSERT_TRUE(tool.getBounds(in, a, b));
  // The run covers columns 30 to 39 and rows 20 to 23. The expected rows lie about its middle in
  // whole numbers: (20 + 23) / 2 is 21 and half of 39 - 30 is 4, which gives 17 to 25.
  EXPECT_EQ(a, OxPixel(30, 17));
  EXPECT_EQ(b, OxPixel(39, 25));
  EXPECT_TRUE(tool.masking(in, nullptr));
  EXPECT_TRUE(tool.edgeing(in));
  EXPECT_TRUE(tool == OxReframingTool());
}

// Here the widened side would leave the image. In the first case the middle row 37 and a half
// width of 14 give rows 23 to 51, cut to 39; in the second, columns 43 to 71 are cut to 59. The
// opposite edge does not move to make up for the cut, so the result is no longer square.
TEST(OxReframingTool, WindowSearchKeepsTheSquareInsideTheImage) {
  struct Case {
    char const* name;
    unsigned int x0, y0, x1, y1;  // the run, inclusive
    OxPixel topLeft, bottomRight;
  } const cases[] = {
      {"wide run on the last rows", 20, 36, 49, 39, OxPixel(20, 23), OxPixel(49, 39)},
      {"tall run on the last columns", 56, 5, 59, 34, OxPixel(43, 5), OxPixel(59, 34)},
  };
  OxReframingTool const tool;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage in(3, 0, 60, 40);
    for (unsigned int y = c.y0; y <= c.y1; ++y)
      for (unsigned int x = c.x0; x <= c.x1; ++x) in.setMultibyteValue(x, y, 0, 1);
    OxPixel a(c.x0, c.y0), b(c.x1, c.y1);
    ASSERT_TRUE(tool.getBounds(in, a, b));
    EXPECT_EQ(a, c.topLeft);
    EXPECT_EQ(b, c.bottomRight);
  }
}

TEST(OxReframingTool, AnImageWorkedIntoItselfGetsWhatASeparateOutputGets) {
  OxReframingTool const tool;
  OxImage pattern(3, 0, 128, 128);
  // The sums reach 127 + 381 + 100 = 608 and are kept modulo 256. Neighbouring pixels still
  // differ, so a shift by one row or column shows.
  for (unsigned int y = 0; y < 128; ++y)
    for (unsigned int x = 0; x < 128; ++x)
      for (unsigned int c = 0; c < 3; ++c)
        pattern.setMultibyteValue(x, y, c, static_cast<unsigned char>(x + 3 * y + 50 * c));

  OxImageRegion region;
  region.setBoundingRectangle(OxImageRectangle(OxImagePoint(60, 60), OxImagePoint(72, 73)));
  OxImage cut;
  ASSERT_TRUE(tool.extractSubimage(pattern, cut, region));
  OxImage image = pattern;
  // Input and output are one object, and the output takes a new size, so the source pixels must
  // not be lost before they have been copied.
  ASSERT_TRUE(tool.extractSubimage(image, image, region));
  EXPECT_TRUE(image == cut);

  // Twice as wide as high: the colour bands cover source rows before they are sampled.
  OxImage resampled(3, 0, 128, 128);
  ASSERT_TRUE(tool.resample(pattern, resampled, OxImagePoint(0, 0), OxImagePoint(64, 32), nullptr, red));
  image = pattern;
  // 64 x 32 into 128 x 128 leaves bands of 32 rows above and below. The upper band lies on rows 0
  // to 31, exactly the source rows the picture is sampled from.
  ASSERT_TRUE(tool.resample(image, image, OxImagePoint(0, 0), OxImagePoint(64, 32), nullptr, red));
  EXPECT_TRUE(image == resampled);
}
