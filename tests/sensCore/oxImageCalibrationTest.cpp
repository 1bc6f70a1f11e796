// The calibration toolbox: marking, turning, checking and resampling images
// of a dot target, and the dot target itself written as "cal_target.tif".
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/camera/oxImageCalibration.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/processing/oxImageFilter.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Three equal bytes a pixel and no bit plane, so a pixel changed by a tool stands out against one
// known value.
OxImage uniform(unsigned int width, unsigned int height, unsigned char value) {
  OxImage image(3, 0, width, height);
  image.setTo(value);
  return image;
}

// Every byte a function of its position.
OxImage ramp(unsigned int width, unsigned int height) {
  OxImage image(3, 0, width, height);
  unsigned char* p = image.multibytePointer();
  // The k / 13 term shifts the pattern as it goes, so it does not simply repeat every 256 bytes as
  // k * 7 alone would. The cast wraps: k = 40 gives 280 + 3 = 283, stored as 27.
  for (unsigned int k = 0; k < image.numChannelValues(); ++k)
    p[k] = static_cast<unsigned char>(k * 7 + k / 13);
  return image;
}

void setPixel(OxImage& image, unsigned int x, unsigned int y, unsigned char r, unsigned char g,
              unsigned char b) {
  image.setMultibyteValue(x, y, 0, r);
  image.setMultibyteValue(x, y, 1, g);
  image.setMultibyteValue(x, y, 2, b);
}

// Every pixel (55, 55, 54): a mean of exactly 164 per pixel.
OxImage meanOf164(unsigned int width, unsigned int height) {
  // The mean is that of the three channels added together, so lowering blue by one takes 165 down
  // to 164, just across the limit tested below.
  OxImage image = uniform(width, height, 55);
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x) image.setMultibyteValue(x, y, 2, 54);
  return image;
}

// Expects rows packed without padding, three bytes a pixel, with the width in pixels of the buffer
// itself: pixel (2, 0) of a 3 wide buffer starts at byte 6. Returning a vector lets one
// expectation compare and print all three channels.
std::vector<unsigned char> pixelOf(unsigned char const* bytes, unsigned int width, unsigned int x,
                                   unsigned int y) {
  unsigned char const* p = bytes + 3 * (y * width + x);
  return {p[0], p[1], p[2]};
}

// Valid for three-byte images only, since the stride is fixed in the other overload.
std::vector<unsigned char> pixelOf(OxImage const& image, unsigned int x, unsigned int y) {
  return pixelOf(image.multibytePointer(), image.imageWidth(), x, y);
}

// The 2x2 maximum of grey images: the largest of the block, clamped at the
// edges.
unsigned char blockMaximum(OxImage const& image, unsigned int x, unsigned int y) {
  // In the last column x + 1 would leave the image, so x = 29 of a 30 wide image pairs with
  // itself. Reading channel 0 is enough because the callers pass images whose channels are equal.
  unsigned int const nx = std::min(x + 1, image.imageWidth() - 1),
                     ny = std::min(y + 1, image.imageHeight() - 1);
  return std::max(std::max(image.multibyteValue(x, y, 0), image.multibyteValue(nx, y, 0)),
                  std::max(image.multibyteValue(x, ny, 0), image.multibyteValue(nx, ny, 0)));
}

OxImage greyRamp(unsigned int width, unsigned int height) {
  OxImage image(3, 0, width, height);
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x) {
      // Different steps across and down make neighbours differ, so a sample taken one pixel off is
      // likely to show. The modulus keeps values in 0 to 250: (8, 4) gives 296 + 44 = 340, stored
      // as 89.
      unsigned char const v = static_cast<unsigned char>((x * 37 + y * 11) % 251);
      setPixel(image, x, y, v, v, v);
    }
  return image;
}

/// A printed target: dark dots of radius 3 every 40 pixels on white.
OxImage dotTarget(unsigned int width, unsigned int height) {
  // Centres start at 20 and keep 20 pixels to the far edges, so the radius of 3 never leaves the
  // image. At 1280 x 960 that makes 32 columns and 24 rows, 768 dots. Adding a negative dx to the
  // unsigned centre wraps back to the right column: 20 - 3 is 17.
  OxImage image = uniform(width, height, 255);
  for (unsigned int cy = 20; cy + 20 <= height; cy += 40)
    for (unsigned int cx = 20; cx + 20 <= width; cx += 40)
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
          if (dx * dx + dy * dy <= 9) setPixel(image, cx + dx, cy + dy, 20, 20, 20);
  return image;
}

/// `count` isolated dark pixels on white, three apart, so that each is one
/// dot of the diagonal point filter.
OxImage isolatedDots(unsigned int width, unsigned int height, unsigned int count) {
  // Fills row by row inside a 40 pixel border, and an image that is too small silently receives
  // fewer dots than asked. Writing x + 40 < width rather than x < width - 40 avoids unsigned
  // underflow on a narrow image. At width 1280 one row takes 400 dots, so 24000 need 60 rows,
  // which a height of 960 holds.
  OxImage image = uniform(width, height, 255);
  unsigned int placed = 0;
  for (unsigned int y = 40; y + 40 < height && placed < count; y += 3)
    for (unsigned int x = 40; x + 40 < width && placed < count; x += 3, ++placed)
      setPixel(image, x, y, 0, 0, 0);
  return image;
}

}  // namespace

TEST(OxImageCalibration, MarkImagePaintsAnEvenSquareInsideTheImage) {
  // The square reaches size / 2, rounded down, to either side, with the far end excluded: size 5
  // at 10 covers 8 to 11, and size 1 covers nothing. A centre closer than that to the left or top
  // edge paints nothing at all, whereas the right and bottom edges merely cut: 19 with size 6
  // would run from 16 to 21 and stops at 19.
  struct Case {
    char const* name;
    unsigned int x, y, size;
    unsigned int x0, y0, x1, y1;  // painted [x0, x1) x [y0, y1); x0 == x1 for nothing
  } const cases[] = {
      {"size 1 paints nothing", 10, 10, 1, 0, 0, 0, 0},
      {"x below half the size", 1, 10, 5, 0, 0, 0, 0},
      {"y below half the size", 10, 1, 5, 0, 0, 0, 0},
      {"size 5 paints 4 x 4", 10, 10, 5, 8, 8, 12, 12},
      {"cut at the right edge, not wrapped", 19, 10, 6, 16, 7, 20, 13},
      {"cut at the bottom", 10, 19, 6, 7, 16, 13, 20},
      {"wholly outside", 40, 40, 4, 0, 0, 0, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image = uniform(20, 20, 50);
    // Painting nothing still counts as success.
    EXPECT_TRUE(OxImageCalibration::markImage(image, c.x, c.y, c.size));
    for (unsigned int y = 0; y < 20; ++y)
      for (unsigned int x = 0; x < 20; ++x) {
        bool const painted = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        std::vector<unsigned char> const expected =
            painted ? std::vector<unsigned char>{0, 255, 0} : std::vector<unsigned char>{50, 50, 50};
        // An ASSERT ends the test at the first wrong pixel instead of reporting up to 400 of them.
        ASSERT_EQ(pixelOf(image, x, y), expected) << x << ", " << y;
      }
  }
  OxImage image = uniform(20, 20, 50);
  // The trailing values replace the default green. Size 2 at (5, 5) covers 4 and 5 in both
  // directions, so (6, 6) is already outside.
  OxImageCalibration::markImage(image, 5, 5, 2, 1, 2, 3);
  EXPECT_EQ(pixelOf(image, 4, 4), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(pixelOf(image, 5, 5), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(pixelOf(image, 6, 6), (std::vector<unsigned char>{50, 50, 50}));
}

TEST(OxImageCalibration, Rotate90TurnsAQuarterAndBack) {
  OxImage const image = ramp(5, 3);
  // The source is const, so the call is given a copy of it.
  OxImage image1 = image;
  // 5 x 3 pixels of three bytes make 45.
  std::vector<unsigned char> turned(45, 0);
  ASSERT_TRUE(OxImageCalibration::rotate90(image1, turned.data(), 1));
  // Clockwise: source (j, i) lands at (height - 1 - i, j) of a 3 wide image.
  EXPECT_EQ(pixelOf(turned.data(), 3, 2, 0), pixelOf(image, 0, 0));
  // The opposite corner: (4, 2) lands at (3 - 1 - 2, 4) = (0, 4).
  EXPECT_EQ(pixelOf(turned.data(), 3, 0, 4), pixelOf(image, 4, 2));
  // Width and height change places here; wrapping the turned bytes as 5 x 3 would scramble the
  // rows for the second call.
  OxImage turnedImage(3, 0, 3, 5);
  std::copy(turned.begin(), turned.end(), turnedImage.multibytePointer());
  std::vector<unsigned char> back(45, 0);
  // A last argument of 0 turns the other way, so both turns together must restore every byte.
  ASSERT_TRUE(OxImageCalibration::rotate90(turnedImage, back.data(), 0));
  EXPECT_EQ(back, std::vector<unsigned char>(image.multibytePointer(), image.multibytePointer() + 45));
}

TEST(OxImageCalibration, FindDotsRecoloursBrightGreenOfTheCentralSquareOnly) {
  OxImage image = uniform(40, 40, 0);
  // Column 25 has green 127 and column 24 has 128, the two sides of the limit; 200 elsewhere shows
  // where the square ends. Red 7 and blue 9 reveal whether a pixel was rewritten.
  for (unsigned int y = 0; y < 40; ++y)
    for (unsigned int x = 0; x < 40; ++x) setPixel(image, x, y, 7, x == 25 ? 127 : x == 24 ? 128 : 200, 9);
  ASSERT_TRUE(OxImageCalibration::findDots(image, 0, 0));
  // cx = cy = 19, h = 10: columns and rows 9 ... 28.
  EXPECT_EQ(pixelOf(image, 9, 9), (std::vector<unsigned char>{200, 0, 0}));
  EXPECT_EQ(pixelOf(image, 28, 28), (std::vector<unsigned char>{200, 0, 0}));
  EXPECT_EQ(pixelOf(image, 25, 20), (std::vector<unsigned char>{7, 127, 9}));
  // A recoloured pixel carries its old green in red and has the other two channels cleared.
  EXPECT_EQ(pixelOf(image, 24, 20), (std::vector<unsigned char>{128, 0, 0}));
  EXPECT_EQ(pixelOf(image, 29, 20), (std::vector<unsigned char>{7, 200, 9}));
  EXPECT_EQ(pixelOf(image, 8, 20), (std::vector<unsigned char>{7, 200, 9}));

  // A square wider than the image is cut to it.
  OxImage narrow = uniform(2, 40, 200);
  ASSERT_TRUE(OxImageCalibration::findDots(narrow, 0, 0));
  // Row 19 lies within the square and is recoloured from the first column on, while row 0 lies
  // above it and keeps its bytes.
  EXPECT_EQ(pixelOf(narrow, 0, 19), (std::vector<unsigned char>{200, 0, 0}));
  EXPECT_EQ(pixelOf(narrow, 1, 0), (std::vector<unsigned char>{200, 200, 200}));
}

TEST(OxImageCalibration, CheckLuminanceJudgesTheCentralWindow) {
  // The limit applies to the sum of the three channels: 3 x 55 = 165 passes, 164 does not. The 300
  // x 100 and 30 x 100 images are white and fail because of their shape, so a window with nothing
  // to average counts as not bright. One-byte images pass without being judged.
  struct Case {
    char const* name;
    OxImage image;
    bool bright;
  } const cases[] = {
      {"white", uniform(60, 40, 255), true},
      {"mean 165", uniform(60, 40, 55), true},
      {"mean 164", meanOf164(60, 40), false},
      {"mean 162", uniform(60, 40, 54), false},
      {"a window without pixels", uniform(300, 100, 255), false},
      {"too high for a window", uniform(30, 100, 255), false},
      {"other pixel sizes pass", OxImage(1, 0, 60, 40), true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image = c.image;
    EXPECT_EQ(OxImageCalibration::checkLuminance(image), c.bright);
  }
  // The border outside the window does not count.
  OxImage framed = uniform(60, 40, 0);
  for (unsigned int y = 10; y < 30; ++y)
    for (unsigned int x = 13; x < 47; ++x) setPixel(framed, x, y, 255, 255, 255);
  EXPECT_TRUE(OxImageCalibration::checkLuminance(framed));
}

TEST(OxImageCalibration, CheckStructureNeedsMoreThanOneEdgePixelInAThousand) {
  // 100 x 120 pixels: 12 needed. Each isolated white pixel gives 6 edge
  // pixels in each direction.
  struct Case {
    char const* name;
    unsigned int dots;
    bool structured;
  } const cases[] = {{"exactly 12", 2, false}, {"18", 3, true}};
  // The comparison is strict: two dots give 2 x 6 = 12 edge pixels, which equals the limit and
  // fails, while three give 18.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image = uniform(100, 120, 0);
    // Points 20 apart on a diagonal keep their edge responses from overlapping, so the counts
    // simply add up.
    for (unsigned int k = 0; k < c.dots; ++k) setPixel(image, 30 + 20 * k, 30 + 20 * k, 255, 255, 255);
    Ox::PrintCapture capture;
    EXPECT_EQ(OxImageCalibration::checkStructure(image), c.structured);
    std::string const count = std::to_string(6 * c.dots);
    // The counts are printed whether or not the check passes, and the whole text is compared,
    // including the blank before each line break.
    EXPECT_EQ(capture.text(), "checkStructure():  verticalStructureCnt = " + count +
                                  " \ncheckStructure():  horizontalStructureCnt = " + count + " \n");
    // These are plain messages of type 0, whereas the refusals tested further down report type 4.
    EXPECT_EQ(capture.lastType(), 0);
  }
}

TEST(OxImageCalibration, DualImagePointFilterMarksDarkPointsTwoPixelsUpAndLeft) {
  OxImage image = uniform(80, 100, 120);
  // The 7 is a marker: bytes that still hold it were never written.
  std::vector<unsigned char> response(80 * 100 * 3, 7);
  // A uniform image has no dark point, yet the inner area of the response is still written, with
  // zeros.
  EXPECT_EQ(OxImageCalibration::diagonalPointFilterDualImage(image, response.data()), 0);
  // Margins 8 and 10: the shifted inner area is columns 6 ... 69, rows 8 ... 87.
  EXPECT_EQ(pixelOf(response.data(), 80, 6, 8), (std::vector<unsigned char>{0, 0, 0}));
  EXPECT_EQ(pixelOf(response.data(), 80, 69, 87), (std::vector<unsigned char>{0, 0, 0}));
  EXPECT_EQ(pixelOf(response.data(), 80, 70, 87), (std::vector<unsigned char>{7, 7, 7}));
  EXPECT_EQ(pixelOf(response.data(), 80, 6, 7), (std::vector<unsigned char>{7, 7, 7}));

  setPixel(image, 40, 50, 0, 0, 0);
  OxImage const before = image;
  EXPECT_EQ(OxImageCalibration::diagonalPointFilterDualImage(image, response.data()), 1);
  // The point at (40, 50) is reported two pixels up and left, in green.
  EXPECT_EQ(pixelOf(response.data(), 80, 38, 48), (std::vector<unsigned char>{0, 255, 0}));
  // The marks go to the separate buffer, so the image itself must come through untouched.
  EXPECT_EQ(image, before);
  // A one-byte image is answered with a count of 0 rather than a failure code.
  OxImage grey(1, 0, 80, 100);
  EXPECT_EQ(OxImageCalibration::diagonalPointFilterDualImage(grey, response.data()), 0);
}

TEST(OxImageCalibration, BrightSpeckleRemoveReplacesIsolatedBrightValues) {
  // A value is replaced by the mean of its neighbours when it exceeds 240 and also exceeds the
  // ratio times that mean. With neighbours of 100, 250 passes 1.2 x 100 = 120 but not 3 x 100 =
  // 300. The value 240 stays although it is far above 120, and 241 is the first to go.
  struct Case {
    char const* name;
    unsigned char value;
    float ratio;
    unsigned char expected;
  } const cases[] = {
      {"speckle", 250, 1.2f, 100},         {"ratio 0 is 1.2", 250, 0.0f, 100},
      {"240 is kept", 240, 1.2f, 240},     {"below the ratio", 250, 3.0f, 250},
      {"dark neighbours", 241, 1.2f, 100},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image = uniform(80, 100, 100);
    // Blue is below its surroundings and must stay 30 while red and green change, which shows that
    // channels are treated separately.
    setPixel(image, 40, 50, c.value, c.value, 30);
    ASSERT_TRUE(OxImageCalibration::brightSpeckleRemove(image, c.ratio));
    EXPECT_EQ(pixelOf(image, 40, 50), (std::vector<unsigned char>{c.expected, c.expected, 30}));
  }
  OxImage zero = uniform(80, 100, 0);
  setPixel(zero, 40, 50, 250, 0, 0);
  OxImageCalibration::brightSpeckleRemove(zero, 1.2f);
  EXPECT_EQ(zero.multibyteValue(40, 50, 0), 0) << "a zero mean takes the value away";
}

TEST(OxImageCalibration, ScaleROICopiesTheRegionAsBlockMaxima) {
  OxImage image = greyRamp(30, 20);
  // Prefilled with 9 so that the zeros expected outside the region prove that the call clears the
  // buffer.
  std::vector<unsigned char> out(30 * 20 * 3, 9);
  // With one factor both axes share it; the overload used next takes a factor for each axis.
  ASSERT_TRUE(OxImageCalibration::scaleROI(image, out.data(), 1.0f, 5, 4, 10, 6));
  for (unsigned int y = 0; y < 20; ++y)
    for (unsigned int x = 0; x < 30; ++x) {
      bool const inside = x >= 5 && x < 15 && y >= 4 && y < 10;
      unsigned char const v = inside ? blockMaximum(image, x, y) : 0;
      ASSERT_EQ(pixelOf(out.data(), 30, x, y), (std::vector<unsigned char>{v, v, v})) << x << ", " << y;
    }
  // Twice the size: (5 + c, 4 + r) samples floor(5 + c / 2), floor(4 + r / 2).
  ASSERT_TRUE(OxImageCalibration::scaleROI(image, out.data(), 2.0f, 0.5f, 5, 4, 4, 6));
  // Column 12 is c = 7, and 5 + 7 / 2 truncates to 8; row 4 is the region's first.
  EXPECT_EQ(out[3 * (4 * 30 + 12)], blockMaximum(image, 8, 4));
  // Row 6 is r = 2. The vertical factor is 0.5, so it samples 4 + 2 / 0.5 = 8.
  EXPECT_EQ(out[3 * (6 * 30 + 12)], blockMaximum(image, 8, 8));
  // Six rows at a factor of 0.5 give 3, rows 4 to 6, and row 7 stays cleared.
  EXPECT_EQ(out[3 * (7 * 30 + 12)], 0) << "3 rows only";
  // A region reaching past the image is cut at its edges, the last column
  // and row sampling themselves.
  ASSERT_TRUE(OxImageCalibration::scaleROI(image, out.data(), 4.0f, 20, 10, 10, 10));
  // Ten columns at factor 4 would run on to column 59 but stop at 29. The last pixel is c = r = 9,
  // and 9 / 4 truncates to 2, giving (22, 12).
  EXPECT_EQ(out[3 * (19 * 30 + 29)], blockMaximum(image, 22, 12));
  OxImage grey(1, 0, 30, 20);
  // Nothing is resampled from a one-byte image, yet the call succeeds and clears 30 x 20 x 1 = 600
  // bytes, the size of that image.
  ASSERT_TRUE(OxImageCalibration::scaleROI(grey, out.data(), 1.0f, 0, 0, 30, 20));
  EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + 600), std::vector<unsigned char>(600, 0));
}

TEST(OxImageCalibration, RotateROIGivesTheBoxAndRefusesOneOutsideTheImage) {
  OxImage image = greyRamp(40, 30);
  std::vector<unsigned char> out(40 * 30 * 3, 9);
  // These four are outputs; the starting values merely make an unwritten one visible.
  unsigned int bx = 1, by = 1, bw = 1, bh = 1;
  ASSERT_TRUE(OxImageCalibration::rotateROI(image, out.data(), 0.0f, 5, 6, 10, 8, bx, by, bw, bh));
  EXPECT_EQ((std::vector<unsigned int>{bx, by, bw, bh}), (std::vector<unsigned int>{5, 6, 10, 8}));
  EXPECT_EQ(out[3 * (6 * 40 + 5)], blockMaximum(image, 5, 6));
  // The last pixel of the region: 5 + 10 - 1 = 14 and 6 + 8 - 1 = 13. The row below it must be
  // empty.
  EXPECT_EQ(out[3 * (13 * 40 + 14)], blockMaximum(image, 14, 13));
  EXPECT_EQ(out[3 * (14 * 40 + 14)], 0);

  // A quarter turn anticlockwise: the box rises above the region (the
  // single-precision cosine is slightly negative, so the width truncates to 3).
  ASSERT_TRUE(
      OxImageCalibration::rotateROI(image, out.data(), float(M_PI / 2), 10, 20, 10, 4, bx, by, bw, bh));
  // The region's 10 pixel width now runs upwards, so the box starts at 20 - 10 = 10 and is 10
  // high.
  EXPECT_EQ((std::vector<unsigned int>{bx, by, bw, bh}), (std::vector<unsigned int>{10, 10, 3, 10}));

  // A box starting above the image keeps what lies inside it.
  ASSERT_TRUE(
      OxImageCalibration::rotateROI(image, out.data(), float(M_PI / 2), 10, 5, 10, 4, bx, by, bw, bh));
  // The start row 5 - 10 = -5 is returned wrapped in an unsigned value, so a caller has to convert
  // it back to a signed one before using it.
  EXPECT_EQ(by, static_cast<unsigned int>(-5));
  // Row 0 is inside the image even though the box starts five rows higher.
  EXPECT_NE(out[3 * (0 * 40 + 11)], 0);

  Ox::PrintCapture capture;
  // 20 x sin 2 is about 18.19, so the box starts at 1 - 18.19, truncated to -17. Its height is
  // 18.19 + 4 x cos 2, about 16.52, truncated to 16. It therefore ends above row 0 with nothing
  // left to draw.
  EXPECT_FALSE(OxImageCalibration::rotateROI(image, out.data(), 2.0f, 10, 1, 20, 4, bx, by, bw, bh));
  EXPECT_EQ((std::vector<unsigned int>{by, bh}),
            (std::vector<unsigned int>{static_cast<unsigned int>(-17), 16}));
  // The same situation at the left edge: the height of 20 swings out to x = 1 - 18.19, and a width
  // of 16 does not reach column 0.
  EXPECT_FALSE(OxImageCalibration::rotateROI(image, out.data(), -2.0f, 1, 3, 4, 20, bx, by, bw, bh));
  EXPECT_EQ((std::vector<unsigned int>{bx, bw}),
            (std::vector<unsigned int>{static_cast<unsigned int>(-17), 16}));
  // Here the region starts at column 50 of a 40 wide image, so no rotation is needed to miss it.
  EXPECT_FALSE(OxImageCalibration::rotateROI(image, out.data(), 0.0f, 50, 3, 4, 20, bx, by, bw, bh));
  EXPECT_EQ(capture.count(), 3);
  EXPECT_EQ(capture.lastType(), 4);
  // The earlier successful call left pixels in the buffer, so all zeros here means that a box
  // outside the image is refused after the clearing, with the box values already set.
  EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.end()), std::vector<unsigned char>(out.size(), 0));
}

// A NaN or infinite angle has no sine or cosine to size the box by, and
// converting what it gives to integers is undefined.
TEST(OxImageCalibration, RotateROIRefusesAnAngleThatIsNotFinite) {
  OxImage image = greyRamp(40, 30);
  std::vector<unsigned char> out(40 * 30 * 3, 9);
  for (float angle : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(angle);
    // Four different values, so that a write to any of these outputs would be noticed.
    unsigned int bx = 1, by = 2, bw = 3, bh = 4;
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxImageCalibration::rotateROI(image, out.data(), angle, 5, 6, 10, 8, bx, by, bw, bh));
    EXPECT_NE(capture.text().find("OxImageCalibration::rotateROI - the angle"), std::string::npos)
        << capture.text();
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ((std::vector<unsigned int>{bx, by, bw, bh}), (std::vector<unsigned int>{1, 2, 3, 4}));
    // Unlike a box outside the image, a bad angle is refused before anything is touched: the box
    // keeps its values and the buffer its 9s.
    EXPECT_EQ(out, std::vector<unsigned char>(out.size(), 9));
  }
}

TEST(OxImageCalibration, OverlayROITintsByTheSourceBrightness) {
  OxImage image = uniform(20, 10, 100);
  std::vector<unsigned char> source(20 * 10 * 3, 0);
  for (unsigned int k = 0; k < source.size(); k += 3) source[k] = 255;  // brightness 1 / 3
  // The first pair of positions belongs to the source and the second to the image, followed by the
  // shared size, the tint and the alpha.
  ASSERT_TRUE(OxImageCalibration::overlayROI(image, source.data(), 0, 0, 2, 3, 4, 2, 255, 0, 90, 0.5f));
  // 0.5 x 255 x 1/3 + 0.5 x 100 = 92.5, 0.5 x 0 + 50, 0.5 x 90 / 3 + 50 = 65.
  EXPECT_EQ(pixelOf(image, 2, 3), (std::vector<unsigned char>{92, 50, 65}));
  // The last pixel of the 4 x 2 region at (2, 3); the two expectations after it look just beyond
  // its right and bottom edges.
  EXPECT_EQ(pixelOf(image, 5, 4), (std::vector<unsigned char>{92, 50, 65}));
  EXPECT_EQ(pixelOf(image, 6, 4), (std::vector<unsigned char>{100, 100, 100}));
  EXPECT_EQ(pixelOf(image, 2, 5), (std::vector<unsigned char>{100, 100, 100}));
  // Regions past the edges are cut, on the source's side as on the image's.
  ASSERT_TRUE(OxImageCalibration::overlayROI(image, source.data(), 17, 0, 0, 8, 50, 50, 0, 0, 0, 1.0f));
  EXPECT_EQ(pixelOf(image, 2, 9), (std::vector<unsigned char>{0, 0, 0}));
  EXPECT_EQ(pixelOf(image, 3, 9), (std::vector<unsigned char>{100, 100, 100}));
}

// A blend alpha outside [0, 1] takes bytes out of their range (1.5 x 255
// over a black pixel, or a negative share of the old value); converting
// those is undefined, so nothing is blended.
TEST(OxImageCalibration, OverlayROIRefusesAnAlphaOutsideZeroToOne) {
  std::vector<unsigned char> source(8 * 6 * 3, 255);
  // NaN fails every ordered comparison, so a check written as alpha < 0 or alpha > 1 would let it
  // through.
  for (float alpha : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), -0.5f, 1.5f}) {
    SCOPED_TRACE(alpha);
    OxImage image = ramp(8, 6);
    OxImage const before = image;
    Ox::PrintCapture capture;
    EXPECT_FALSE(
        OxImageCalibration::overlayROI(image, source.data(), 0, 0, 0, 0, 8, 6, 255, 255, 255, alpha));
    EXPECT_NE(capture.text().find("OxImageCalibration::overlayROI - the blend alpha"), std::string::npos)
        << capture.text();
    EXPECT_EQ(capture.lastType(), 4);
    // Compared byte by byte with the copy taken beforehand: a refused blend may not leave even a
    // partial result.
    EXPECT_EQ(std::vector<unsigned char>(image.multibytePointer(), image.multibytePointer() + 8 * 6 * 3),
              std::vector<unsigned char>(before.multibytePointer(), before.multibytePointer() + 8 * 6 * 3));
  }
  // The ends of the range blend: 0 keeps the old bytes.
  OxImage image = ramp(8, 6);
  OxImage const before = image;
  EXPECT_TRUE(OxImageCalibration::overlayROI(image, source.data(), 0, 0, 0, 0, 8, 6, 255, 255, 255, 0.0f));
  EXPECT_EQ(pixelOf(image, 3, 2), pixelOf(before, 3, 2));
}

TEST(OxImageCalibration, BarrelDewarpResamplesRadially) {
  OxImage image = greyRamp(80, 100);
  std::vector<unsigned char> out(80 * 100 * 3, 9);
  // A coefficient of 0 maps each pixel onto itself, leaving just the block maximum to see.
  ASSERT_TRUE(OxImageCalibration::barrelDewarp(image, out.data(), 0.0f));
  EXPECT_EQ(out[3 * (10 * 80 + 8)], blockMaximum(image, 8, 10));
  // Together with (8, 10) this marks the corners of the area that is filled; it leaves a border of
  // a tenth of each side, 8 columns and 10 rows.
  EXPECT_EQ(out[3 * (89 * 80 + 71)], blockMaximum(image, 71, 89));
  // Row 9 belongs to the border, which is set to 0 rather than left at 9.
  EXPECT_EQ(out[3 * (9 * 80 + 8)], 0);
  // Anchors far outside the image leave their pixels cleared.
  ASSERT_TRUE(OxImageCalibration::barrelDewarp(image, out.data(), 1.0f));
  // This pixel had a value after the previous call, so the 0 shows that the buffer is cleared anew
  // each time.
  EXPECT_EQ(out[3 * (10 * 80 + 8)], 0);
  EXPECT_NE(out[3 * (50 * 80 + 40)], 9);
}

TEST(OxImageCalibration, TransformDepthCoordsFollowsItsFormulas) {
  OxImage image;
  int xs[2] = {3, 0}, ys[2] = {4, 2};
  float angles[2] = {0.0f, float(M_PI / 2)}, a[2] = {}, b[2] = {};
  // Some arrays may be null: the three before the angles and the last one are left out here, and
  // the call still succeeds.
  ASSERT_TRUE(OxImageCalibration::transformDepthCoords(image, 2, xs, ys, nullptr, nullptr, nullptr, angles,
                                                       5.0f, a, b, nullptr));
  EXPECT_FLOAT_EQ(a[0], 3.0f);
  EXPECT_FLOAT_EQ(b[0], 4.0f);
  // At angle 0 the point (3, 4) passes unchanged. After a quarter turn (0, 2) gives -2 from its y,
  // and the 5.0 argument, without effect at angle 0, appears as -5 in the second result.
  EXPECT_NEAR(a[1], -2.0f, 1e-6);
  EXPECT_NEAR(b[1], -5.0f, 1e-6);
  Ox::PrintCapture capture;
  // The y array is required, so leaving it out is refused and reported.
  EXPECT_FALSE(OxImageCalibration::transformDepthCoords(image, 2, xs, nullptr, nullptr, nullptr, nullptr,
                                                        angles, 5.0f, a, b, nullptr));
  EXPECT_EQ(capture.lastType(), 4);

  double o1 = 0, o2 = 0, o3 = 0;
  ASSERT_TRUE(
      OxImageCalibration::transformDepthCoords(image, 1.0, 0.0, 2.0, 0.0, 99.0, 0.0, 1.0, o1, o2, o3));
  // The scalar overload returns its three results by reference; the 99.0 shows up in none of them.
  EXPECT_DOUBLE_EQ(o3, 2.0);
  EXPECT_DOUBLE_EQ(o1, 2.0);
  EXPECT_NEAR(o2, 0.0, 1e-15);
  EXPECT_TRUE(OxImageCalibration().selfTest());
}

TEST(OxImageCalibration, AGeneratedDotTargetPassesTheChecks) {
  OxScratchFolder const scratch;
  // Without a usable scratch folder the test ends here, before any file is written.
  ASSERT_FALSE(scratch.path().empty());
  ASSERT_TRUE(OxImageReaderWriter::write(dotTarget(1280, 960), "cal_target.tif"));
  OxImage target;
  ASSERT_TRUE(OxImageReaderWriter::read(target, "cal_target.tif"));
  ASSERT_EQ(target.multibytesPerValue(), 3u);
  EXPECT_TRUE(OxImageCalibration::checkLuminance(target));
  // checkStructure prints its counts even on success; the capture collects them.
  Ox::PrintCapture quiet;
  EXPECT_TRUE(OxImageCalibration::checkStructure(target));
  unsigned int const dots = OxImageFilter::diagonalPointFilter(target, true);
  // 13 and 23999 are the outermost counts that calibrateCameraLens accepts, since 12 and 24000 are
  // refused in the test below. The target is drawn with 768 dots.
  EXPECT_GE(dots, 13u);
  EXPECT_LE(dots, 23999u);
  // 3 x 40 = 120 lies well under the limit of 164.
  OxImage dark = uniform(1280, 960, 40);
  EXPECT_FALSE(OxImageCalibration::checkLuminance(dark));
}

// Each call shows its image twice for 2 s.
TEST(OxImageCalibrationGui, CalibrateCameraLensFromTheDotCount) {
  // The figure depends on the image width: 2 x 22.54 / 1280 is about 0.0352 and 2 x 27.4 / 1360
  // about 0.0403. At 1300 it is 0, and a dot count out of range gives -1 whatever the width
  // offers.
  struct Case {
    char const* name;
    OxImage image;
    float figure;
  } const cases[] = {
      {"1280 wide", isolatedDots(1280, 300, 100), 2.0f * 22.54f / 1280.0f},
      {"1360 wide", isolatedDots(1360, 300, 100), 2.0f * 27.4f / 1360.0f},
      {"1300 wide", isolatedDots(1300, 300, 100), 0.0f},
      {"12 dots", isolatedDots(1280, 300, 12), -1.0f},
      {"24000 dots", isolatedDots(1280, 960, 24000), -1.0f},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImage image = c.image;
    Ox::PrintCapture capture;
    EXPECT_NEAR(OxImageCalibration::calibrateCameraLens(image, 0, 0, 1.0f, 2.0f), c.figure, 1e-6);
    bool const reported = capture.text().find(
                              "OxImageCalibration::calibrateCameraLens() Consistent target dot "
                              "set not found") != std::string::npos;
    // The message must come with -1 and with nothing else; the 0 for a width of 1300 goes
    // unreported.
    EXPECT_EQ(reported, c.figure < 0) << capture.text();
  }
  // The lowest accepted count, one above the refused 12.
  OxImage thirteen = isolatedDots(1280, 300, 13);
  EXPECT_GT(OxImageCalibration::calibrateCameraLens(thirteen, 0, 0, 1.0f, 2.0f), 0.0f);
}
