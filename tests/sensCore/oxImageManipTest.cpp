/*
 * Checks OxImageManip on small images whose results can be worked out by hand, or against a direct
 * sum over the pixels. The tests share the helpers block and ramp but no state, so they can run in
 * any order. Within a test the steps do build on each other: the image thresholded in place, for
 * example, is later the input of the histogram, the norm and the pixel count. Much of the checking
 * is at the edges, such as areas reaching outside the image, refused inputs and empty images.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "matrixUtilities/oxReArray.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/processing/oxImageManip.h"

namespace {

// Both corner pixels belong to the block: block(1, 1, 2, 2) is four pixels, the same area as the
// rectangle from point (1, 1) to point (3, 3).
OxImageBlock block(unsigned int x0, unsigned int y0, unsigned int x1, unsigned int y1) {
  return OxImageBlock(OxPixel(x0, y0), OxPixel(x1, y1));
}

// The largest ramp used here has 8 * 6 * 3 = 144 values, so the remainder never takes effect and
// each byte equals its index.
OxImage ramp(unsigned int bytes, unsigned int width, unsigned int height) {
  OxImage image(bytes, 0, width, height);
  for (unsigned int k = 0; k < image.numChannelValues(); ++k)
    image.multibytePointer()[k] = static_cast<unsigned char>(k % 251);
  return image;
}

}  // namespace

TEST(OxImageManip, SelfTestHolds) { EXPECT_TRUE(OxImageManip().selfTest()); }

TEST(OxImageManip, JoinsPadWhatAnInputLacks) {
  OxImage upper(1, 0, 2, 3);
  upper.setTo(7);
  OxImage lower(3, 0, 4, 2);
  lower.setTo(9);
  // The result takes the larger width, 4, and the larger byte count, 3, while the heights add up
  // to 3 + 2.
  OxImage const joined = OxImageManip::joinBottom(upper, lower);
  ASSERT_EQ(joined.imageWidth(), 4u);
  ASSERT_EQ(joined.imageHeight(), 5u);
  ASSERT_EQ(joined.multibytesPerValue(), 3u);
  for (unsigned int y = 0; y < 5; ++y)
    for (unsigned int x = 0; x < 4; ++x)
      for (unsigned int c = 0; c < 3; ++c) {
        // Rows 3 and 4 come from lower. Above them only byte 0 of columns 0 and 1 comes from
        // upper; the rest is padding and must be 0.
        int const expected = y >= 3 ? 9 : (x < 2 && c == 0 ? 7 : 0);
        EXPECT_EQ(joined.multibyteValue(x, y, c), expected) << x << ", " << y << ", " << c;
      }

  OxImage const a = ramp(3, 3, 4), b = ramp(3, 2, 4);
  OxImage const side = OxImageManip::joinRight(a, b);
  ASSERT_EQ(side.imageWidth(), 5u);
  EXPECT_EQ(side.multibyteValue(2, 3, 1), a.multibyteValue(2, 3, 1));
  EXPECT_EQ(side.multibyteValue(4, 3, 2), b.multibyteValue(1, 3, 2));
  OxImage bits(1, 2, 2, 2);
  bits.setSubbyteBit(1, 1, 1, true);
  // The second image lands in columns 3 and 4, so its bit at (1, 1) is found at (4, 1). It has two
  // rows against four in a, which makes (4, 3) padding.
  OxImage const withBits = OxImageManip::joinRight(a, bits);
  EXPECT_TRUE(withBits.subbyteBit(4, 1, 1));
  EXPECT_FALSE(withBits.subbyteBit(4, 1, 0));
  EXPECT_EQ(withBits.multibyteValue(4, 3, 0), 0);
  // One object passed as both inputs must give the same result as an object and its copy.
  EXPECT_TRUE(OxImageManip::joinBottom(a, a) == OxImageManip::joinBottom(a, OxImage(a)));
  EXPECT_EQ(OxImageManip::joinBottom(a, a).multibyteValue(1, 5, 2), a.multibyteValue(1, 1, 2));
}

TEST(OxImageManip, BlockStatisticsClipToTheImage) {
  OxImage image(2, 0, 6, 5);
  image.setTo(10);
  image.setMultibyteValue(5, 4, 1, 30);
  // Clipping leaves columns 4 to 5 and rows 3 to 4, four pixels of two bytes each: seven values of
  // 10 and one of 30, so the mean is 12.5 and the norm 40.
  EXPECT_DOUBLE_EQ(OxImageManip::blockMean(image, block(4, 3, 50, 60)), (7 * 10 + 30) / 8.0);
  EXPECT_DOUBLE_EQ(OxImageManip::blockNorm(image, block(4, 3, 50, 60)), std::sqrt(7 * 100.0 + 900.0));
  // A block outside the image, one with its corners swapped and an image without pixels leave
  // nothing to average; the mean is then 0, not the result of dividing by zero.
  EXPECT_EQ(OxImageManip::blockMean(image, block(6, 0, 8, 2)), 0.0);
  EXPECT_EQ(OxImageManip::blockMean(image, block(3, 3, 1, 1)), 0.0);
  EXPECT_EQ(OxImageManip::blockMean(OxImage(), block(0, 0, 1, 1)), 0.0);

  // A current bottom-up copy is measured in place, rows the right way up.
  OxImage captured;
  captured.zeroFlippedImage(1, 0, 4, 4);
  captured.flippedMultibytePointer()[0] = 40;  // bottom-left pixel of the image
  EXPECT_DOUBLE_EQ(OxImageManip::blockMean(captured, block(0, 3, 1, 3)), 20.0);
  EXPECT_EQ(OxImageManip::nonmatchingPixelCount(captured, {0}), 1u);
  // Still true after the mean and the count, so neither of them made the upright copy.
  EXPECT_TRUE(captured.needToCopyFromFlipped());
  EXPECT_EQ(OxImageManip::sum(captured), 40.0);
}

TEST(OxImageManip, RectangleMeansWeighByArea) {
  OxImage const image = ramp(3, 8, 6);
  double const blockValue = OxImageManip::blockMean(image, block(1, 1, 2, 2));
  EXPECT_NEAR(OxImageManip::rectangleMean(image, OxImageRectangle(OxImagePoint(1, 1), OxImagePoint(3, 3))),
              blockValue, 1e-12);
  // Against a direct weighted sum over every pixel.
  struct Case {
    double x0, y0, x1, y1;
  } const cases[] = {{0.3, 0.6, 6.7, 4.2}, {1.5, 1.5, 1.8, 4.9}, {-2, -1, 3.5, 2.5}, {6.5, 4.5, 9, 9}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.x0);
    double sum = 0.0, weight = 0.0;
    for (unsigned int y = 0; y < 6; ++y)
      for (unsigned int x = 0; x < 8; ++x) {
        // Area shared by the rectangle and this pixel; a negative length means no overlap and
        // becomes 0. In the first case pixel (0, 0) weighs 0.7 * 0.4 = 0.28.
        double const w = std::max(0.0, std::min<double>(c.x1, x + 1) - std::max<double>(c.x0, x)) *
                         std::max(0.0, std::min<double>(c.y1, y + 1) - std::max<double>(c.y0, y));
        sum += w * OxImageManip::pixelMean(image, OxPixel(x, y));
        weight += w;
      }
    OxImageRectangle const r(OxImagePoint(c.x0, c.y0), OxImagePoint(c.x1, c.y1));
    EXPECT_NEAR(OxImageManip::rectangleMean(image, r), sum / weight, 1e-9);
  }
  EXPECT_EQ(OxImageManip::rectangleMean(image, OxImageRectangle(OxImagePoint(9, 1), OxImagePoint(12, 3))),
            0.0);
}

TEST(OxImageManip, ThresholdsMasksAndHistograms) {
  OxImage image = ramp(2, 3, 2);  // bytes 0..11
  OxImage mask;
  // One channel above its level is enough here: pixel 3 holds (6, 7) and is on although 7 is not
  // above 9.
  ASSERT_TRUE(OxImageManip::threshold(image, {4, 9}, 4, mask));
  ASSERT_EQ(mask.multibytesPerValue(), 1u);
  // Pixel k holds (2k, 2k + 1): channel 0 above 4 from k = 3, channel 1 above 9 from k = 5.
  std::vector<int> const expected = {0, 0, 0, 255, 255, 255};
  EXPECT_EQ(std::vector<int>(mask.multibytePointer(), mask.multibytePointer() + 6), expected);
  ASSERT_TRUE(OxImageManip::threshold(image, {4, 9}, 6, mask));
  EXPECT_EQ(OxImageManip::sum(mask), 0.0);
  OxImage const kept = mask;
  // One level for a two-byte image is refused, and the mask keeps its contents.
  EXPECT_FALSE(OxImageManip::threshold(image, {4}, 4, mask));
  EXPECT_TRUE(mask == kept);
  // Source and result are one object that shrinks from two bytes a pixel to one, so the source
  // bytes must not be lost before they are compared.
  ASSERT_TRUE(OxImageManip::threshold(image, {4, 9}, 1, image)) << "in place into itself";
  EXPECT_EQ(image.multibytesPerValue(), 1u);
  EXPECT_EQ(image.multibyteValue(2, 0, 0), 255);

  OxImage levels = ramp(1, 4, 1);
  ASSERT_TRUE(OxImageManip::threshold(levels, 2.0, true));
  EXPECT_EQ(std::vector<int>(levels.multibytePointer(), levels.multibytePointer() + 4),
            (std::vector<int>{0, 0, 255, 255}));
  // Below the level the bound is kept too: a byte equal to the level is on.
  OxImage low = ramp(1, 4, 1);
  ASSERT_TRUE(OxImageManip::threshold(low, 2.0, false));
  EXPECT_EQ(std::vector<int>(low.multibytePointer(), low.multibytePointer() + 4),
            (std::vector<int>{255, 255, 255, 0}));
  // Wrong size and non-zero contents on purpose: the call has to resize to 256 and start counting
  // from 0.
  std::vector<unsigned int> counts(3, 5);
  ASSERT_TRUE(OxImageManip::histogram(levels, counts));
  ASSERT_EQ(counts.size(), 256u);
  EXPECT_EQ(counts[0], 2u);
  EXPECT_EQ(counts[255], 2u);
  EXPECT_FALSE(OxImageManip::histogram(ramp(2, 2, 2), counts));
  EXPECT_EQ(OxImageManip::norm(levels), std::sqrt(2 * 255.0 * 255.0));
  EXPECT_EQ(OxImageManip::nonmatchingPixelCount(levels, {300}), 4u);
}

TEST(OxImageManip, RadonBinsOfACross) {
  OxImage cross(1, 0, 3, 3);
  for (unsigned int k : {1u, 3u, 4u, 5u, 7u}) cross.multibytePointer()[k] = 9;
  OxReArray out;
  double const pi = 3.14159265358979323846;
  ASSERT_TRUE(OxImageManip::radon(cross, {0.0, pi / 2.0, pi / 4.0}, out));
  ASSERT_EQ(out.size(), 7u);
  ASSERT_EQ(out[0].size(), 3u);
  // Bin 3 is the middle of the seven. The bins hold 1, 3 and 1, the number of set pixels on each
  // line, not multiples of the pixel value 9.
  std::vector<double> const angleZero = {0, 0, 1, 3, 1, 0, 0};
  for (unsigned int i = 0; i < 7; ++i) {
    EXPECT_NEAR(out[i][0], angleZero[i], 1e-12) << i;
    EXPECT_NEAR(out[i][1], angleZero[i], 1e-12) << i;
  }
  double total = 0.0;
  for (unsigned int i = 0; i < 7; ++i) total += out[i][2];
  // On the diagonal only the total is fixed: the five set pixels, however they spread over the
  // bins.
  EXPECT_NEAR(total, 5.0, 1e-12);
  EXPECT_FALSE(OxImageManip::radon(OxImage(1, 1, 3, 3), {0.0}, out));
  ASSERT_TRUE(OxImageManip::radon(cross, {}, out));
  EXPECT_EQ(out.size(), 7u);
  ASSERT_TRUE(OxImageManip::radon(OxImage(1, 0, 0, 0), {0.0}, out));
}
