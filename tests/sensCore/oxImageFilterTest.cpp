/*
 * Checks the image filters against values worked out by hand, plain loops written in the tests and
 * OpenCV's own Canny. Small flat, random or step images are built in memory and filtered, then
 * compared pixel by pixel or by the count a filter returns. Output buffers are often filled
 * beforehand with a marker such as 7 or 9, so that a border left alone or a refused call can be
 * told from a written zero. The last test differs: it writes sample files into a data folder,
 * names that folder in an environment variable and runs the filter class's self test on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/processing/oxImageFilter.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxColor.h"

namespace {

OxImage uniform(unsigned int bytes, unsigned int width, unsigned int height, unsigned char value) {
  OxImage image(bytes, 0, width, height);
  image.setTo(value);
  return image;
}

// The bytes depend on the seed and the sizes alone, since std::mt19937 gives the same sequence on
// every platform. The thread test relies on this to rebuild the same input in each round. The cast
// keeps the low 8 bits of each 32-bit draw.
OxImage randomImage(unsigned int bytes, unsigned int width, unsigned int height, unsigned int seed) {
  std::mt19937 random(seed);
  OxImage image(bytes, 0, width, height);
  unsigned char* p = image.multibytePointer();
  for (unsigned int k = 0; k < image.numChannelValues(); ++k) p[k] = static_cast<unsigned char>(random());
  return image;
}

}  // namespace

// The impulse is 220 because every weight then gives a whole number: 3 taps at 1/4, 1/2, 1/4 give
// 55, 110, 55, and 6 taps at 1/22, 2/22, 8/22 and their mirror give 10, 20, 80, 80, 20, 10. An
// even window starts taps / 2 pixels left of its output pixel, so with 2 taps output x averages x
// - 1 and x, and the impulse at column 10 lands in columns 10 and 11.
TEST(OxImageFilter, TapWeightsSpreadAnImpulse) {
  struct Case {
    unsigned int taps;
    std::vector<int> plane;  // columns 7..13 of the row
  } const cases[] = {{1, {0, 0, 0, 220, 0, 0, 0}},    {2, {0, 0, 0, 110, 110, 0, 0}},
                     {3, {0, 0, 55, 110, 55, 0, 0}},  {4, {0, 0, 22, 88, 88, 22, 0}},
                     {5, {0, 22, 44, 88, 44, 22, 0}}, {6, {0, 10, 20, 80, 80, 20, 10}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.taps);
    OxImage image(3, 0, 21, 2);
    image.setMultibyteValue(10, 1, 1, 220);
    // The plane holds one byte a pixel, unlike the three-byte image, so row 1 starts at index 21.
    std::vector<unsigned char> plane(21 * 2, 7);
    ASSERT_TRUE(OxImageFilter::lpfX(image, image.multibytePointer(), plane.data(), 1, c.taps, 1));
    EXPECT_EQ(std::vector<int>(plane.begin() + 21 + 7, plane.begin() + 21 + 14), c.plane);
    // With 1 tap the half width is 0, so there is no border and column 0 is written with the
    // image's 0.
    EXPECT_EQ(plane[0], c.taps / 2 > 0 ? 7 : 0) << "the border columns are not written";
  }
}

TEST(OxImageFilter, LowPassOfABrightColumnAndItsRefusals) {
  OxImage image(3, 0, 12, 12);
  for (unsigned int y = 0; y < 12; ++y) image.setMultibyteValue(5, y, 0, 200);
  // Three taps across turn the 200 into 50, 100, 50. The vertical pass changes nothing at row 6,
  // because the column is constant along y.
  ASSERT_TRUE(OxImageFilter::lowPassFilter(image, 1, 3, 3, 0));
  EXPECT_EQ(image.multibyteValue(4, 6, 0), 50);
  EXPECT_EQ(image.multibyteValue(5, 6, 0), 100);
  EXPECT_EQ(image.multibyteValue(6, 6, 0), 50);
  EXPECT_EQ(image.multibyteValue(5, 6, 1), 0);

  Ox::PrintCapture capture;
  std::vector<unsigned char> plane(144, 7);
  // A refused tap count has to return before the first write, which the plane of sevens shows.
  EXPECT_FALSE(OxImageFilter::lpfX(image, image.multibytePointer(), plane.data(), 1, 16, 0));
  EXPECT_EQ(capture.text(), "OxImageFilter::lpfX -- requested nTaps 16 exceeds maxNumTaps 15\n");
  EXPECT_EQ(plane, std::vector<unsigned char>(144, 7));
  capture.clear();
  EXPECT_FALSE(OxImageFilter::lpfY(image, plane.data(), image.multibytePointer(), 1, 16, 0));
  EXPECT_EQ(capture.text(), "OxImageFilter::lpfY -- requested nTaps 16 exceeds maxNumTaps 15\n");

  // A one-byte image is accepted and left as it was: the call returns true without smoothing
  // anything.
  OxImage grey = randomImage(1, 9, 9, 3);
  OxImage const before = grey;
  EXPECT_TRUE(OxImageFilter::lowPassFilter(grey, 1, 5, 5, 0));
  EXPECT_TRUE(grey == before);
}

TEST(OxImageFilterThreads, LowPassPlanesArePerThread) {
  // Images of different sizes at once: a shared plane would be resized and
  // overwritten under another thread's passes.
  std::vector<OxImage> expected;
  // The expected images are made one after another before any thread starts, so they come from
  // passes that nothing could disturb. The sizes run from 40 x 30 to 79 x 51, and the channels are
  // 0, 1, 2 and 0.
  for (unsigned int t = 0; t < 4; ++t) {
    OxImage image = randomImage(3, 40 + 13 * t, 30 + 7 * t, t);
    OxImageFilter::lowPassFilter(image, 1, 5, 5, t % 3);
    expected.push_back(image);
  }
  // One byte a thread: the bits of a vector<bool> share words, so writing
  // them from several threads would race in the test itself.
  std::vector<char> same(4, 0);
  std::vector<std::thread> threads;
  for (unsigned int t = 0; t < 4; ++t) {
    // The index t is captured by value because the loop goes on changing it while the thread runs.
    // The threads only read expected, and each writes its own element of same.
    threads.emplace_back([t, &expected, &same] {
      bool ok = true;
      for (int round = 0; round < 50; ++round) {
        OxImage image = randomImage(3, 40 + 13 * t, 30 + 7 * t, t);
        OxImageFilter::lowPassFilter(image, 1, 5, 5, t % 3);
        // One mismatch makes ok false for the remaining rounds, so a rare collision in any of the
        // 50 is still reported.
        ok = ok && image == expected[t];
      }
      same[t] = ok;
    });
  }
  // The results may be read only after the joins, which order each thread's write before the
  // checks below.
  for (std::thread& thread : threads) thread.join();
  for (unsigned int t = 0; t < 4; ++t) EXPECT_TRUE(same[t]) << t;
}

TEST(OxImageFilter, GradientsOfAStepAndOfAFlatImage) {
  OxImage step(3, 0, 40, 40);
  for (unsigned int y = 0; y < 40; ++y)
    for (unsigned int x = 20; x < 40; ++x) step.set3ByteValue(x, y, 255, 255, 255);
  std::vector<float> gx(1600, -7.0f), gy(1600, -7.0f);
  // The margin of 8 pixels leaves rows 8 to 31, which is 24 rows. Only columns 19 and 20 have the
  // step between their neighbours, hence 2 x 24 = 48 counted pixels.
  EXPECT_EQ(OxImageFilter::gradX(step, gx.data()), 2u * 24u);
  // A white pixel's three bytes add up to 765, and 3060 is four times that. The quotient is 4/3,
  // the factor the Sobel test below uses again.
  EXPECT_FLOAT_EQ(gx[19 + 20 * 40], 3060.0f / 2295.0f);
  EXPECT_FLOAT_EQ(gx[20 + 20 * 40], 3060.0f / 2295.0f);
  // Column 18 has black on both sides. It lies inside the margin, so it is written as 0 and does
  // not keep the -7.
  EXPECT_FLOAT_EQ(gx[18 + 20 * 40], 0.0f);
  EXPECT_FLOAT_EQ(gx[7 + 20 * 40], -7.0f) << "the border margin is not written";
  EXPECT_EQ(OxImageFilter::gradY(step, gy.data()), 0u);

  OxImage const flat = uniform(3, 40, 40, 90);
  // The buffer still holds the step's gradients, so the 0 at column 19 shows that pixels without a
  // gradient are overwritten too.
  EXPECT_EQ(OxImageFilter::gradX(flat, gx.data()), 0u);
  EXPECT_FLOAT_EQ(gx[19 + 20 * 40], 0.0f);
  // Offsets reaching past the 8-pixel margin would sample outside the image.
  std::vector<float> untouched(1600, -7.0f);
  EXPECT_EQ(OxImageFilter::gradX(step, untouched.data(), 9), 0u);
  EXPECT_EQ(OxImageFilter::gradY(step, untouched.data(), -9), 0u);
  EXPECT_EQ(untouched, std::vector<float>(1600, -7.0f));
  // An offset equal to the margin is the largest that fits: column 8 then reaches column 0, and
  // column 31 reaches column 39.
  EXPECT_GT(OxImageFilter::gradX(step, gx.data(), 8), 0u);
}

TEST(OxImageFilter, SobelEdgesAndSmallImages) {
  OxImage step(3, 0, 40, 40);
  for (unsigned int y = 0; y < 40; ++y)
    for (unsigned int x = 20; x < 40; ++x) step.set3ByteValue(x, y, 255, 255, 255);
  std::vector<unsigned char> edges(3 * 1600, 9);
  EXPECT_EQ(OxImageFilter::sobelFilter(step, edges.data()), 48u);
  // The exact value is 170.67 and the fraction is cut off.
  EXPECT_EQ(edges[3 * (19 + 20 * 40)], 170);  // 128 x 4/3
  EXPECT_EQ(edges[3 * (18 + 20 * 40) + 2], 0);
  EXPECT_EQ(edges[0], 9);
  // The edge filter counts 96 pixels on this step, twice the Sobel count, which comes to four for
  // each of the 24 rows.
  EXPECT_EQ(OxImageFilter::edgeFilter(step, edges.data()), 4u * 24u);
  EXPECT_EQ(OxImageFilter::sobelFilter(step, edges.data(), 9), 0u);

  // At 16 x 16 the two margins of 8 meet and no pixel is left to process, so the count is 0 and
  // the buffer keeps its nines.
  std::vector<unsigned char> small(3 * 256, 9);
  EXPECT_EQ(OxImageFilter::sobelFilter(uniform(3, 16, 16, 0), small.data()), 0u);
  EXPECT_EQ(small, std::vector<unsigned char>(3 * 256, 9));
}

// Channel 0 is a clean step from 20 to 240 while the other channels stay random. The plain 5-tap
// weights would give 0.7 x 20 + 0.3 x 240 = 86 at column 19, so an exact 20 there shows that the
// far side of the step was kept out of the average. The random channel 1 shows that only the
// requested channel is changed.
TEST(OxImageFilter, EdgePreservingLowPassKeepsTheStep) {
  OxImage image = randomImage(3, 40, 40, 5);
  for (unsigned int y = 0; y < 40; ++y)
    for (unsigned int x = 0; x < 40; ++x) image.setMultibyteValue(x, y, 0, x < 20 ? 20 : 240);
  OxImage smoothed = image;
  ASSERT_TRUE(OxImageFilter::edgePreservingLPF(smoothed, 1, 5, 5, 0));
  EXPECT_EQ(smoothed.multibyteValue(19, 20, 0), 20);
  EXPECT_EQ(smoothed.multibyteValue(20, 20, 0), 240);
  EXPECT_EQ(smoothed.multibyteValue(19, 20, 1), image.multibyteValue(19, 20, 1));
}

// The diagonal point filter works in place: each pixel's response is
// written two pixels up and left while the pixels still to come read their
// neighbours. A direct pixel-by-pixel pass is the reference.
TEST(OxImageFilter, DiagonalPointFilterMatchesADirectInPlacePass) {
  for (bool const polarity : {true, false}) {
    SCOPED_TRACE(polarity);
    OxImage image = randomImage(3, 97, 83, 11);
    OxImage expected = image;
    unsigned char* p = expected.multibytePointer();
    // Signed types keep the coordinate arithmetic with its negative offsets free of unsigned
    // wrap-around.
    long long const width = 97, mx = 8, my = 8;
    unsigned int expectedCount = 0;
    auto sum = [&](long long x, long long y) {
      return p[3 * (y * width + x)] + p[3 * (y * width + x) + 1] + p[3 * (y * width + x) + 2];
    };
    for (long long y = my; y < 83 - my; ++y)
      for (long long x = mx; x < width - mx; ++x) {
        int const corners = sum(x - 2, y - 2) + sum(x + 2, y - 2) + sum(x - 2, y + 2) + sum(x + 2, y + 2);
        int const centre = sum(x, y);
        // Here corners is the sum of four pixels, so an even area gives q = 0. A true polarity
        // responds to a centre darker than its corners, a false one to a brighter centre.
        double const q = (polarity ? 1 : -1) * double(corners - 4 * centre) / (corners + centre);
        unsigned char v = 0;
        // An all-black neighbourhood would divide 0 by 0; the test on the sum keeps it at no
        // response.
        if (corners + centre != 0 && q > 0.1) {
          ++expectedCount;
          // Responses start at floor(12.8 + 128) = 140. For a bright centre q can reach 4, which
          // would give 640, so the value is capped before it goes into a byte.
          v = static_cast<unsigned char>(std::min(255.0, std::floor(128.0 * q + 128.0)));
        }
        // The pixel written is the current pixel's upper left corner. In this scan order no later
        // pixel reads it again, so the write must follow the sums above but cannot disturb the
        // ones to come.
        unsigned char* out = p + 3 * ((y - 2) * width + x - 2);
        out[0] = 0;
        out[1] = v;
        out[2] = 0;
      }
    EXPECT_EQ(OxImageFilter::diagonalPointFilter(image, polarity), expectedCount);
    EXPECT_GT(expectedCount, 0u);
    EXPECT_EQ(image, expected);
  }
}

TEST(OxImageFilter, PointFiltersFindSpots) {
  OxImage image = uniform(3, 40, 40, 50);
  image.set3ByteValue(20, 20, 200, 200, 200);
  // The four corners sum to 600 and so does the centre, so q = (2400 - 600) / 1200 = 1.5 and the
  // value is capped at 255. A pixel that has the spot as a corner gets a negative q, hence a count
  // of exactly 1.
  EXPECT_EQ(OxImageFilter::diagonalPointFilter(image, false), 1u);
  EXPECT_EQ(image.multibyteValue(18, 18, 1), 255);
  EXPECT_EQ(image.multibyteValue(18, 18, 0), 0);
  // Inside the written block a pixel without a response becomes 0; it does not keep its old 50.
  EXPECT_EQ(image.multibyteValue(19, 18, 1), 0);
  EXPECT_EQ(image.multibyteValue(0, 0, 1), 50) << "outside the processed block";

  OxImage black = uniform(3, 40, 40, 0);
  EXPECT_EQ(OxImageFilter::diagonalPointFilter(black, true), 0u);
  EXPECT_EQ(black, uniform(3, 40, 40, 0));

  OxImage flat = uniform(3, 40, 40, 50);
  // Column 6 still shows what the horizontal pass wrote, while column 20 was gone over by the
  // vertical pass as well. The same q of 0 therefore reads 64 in one place and 0 in the other.
  ASSERT_TRUE(OxImageFilter::pointFilter(flat, true));
  EXPECT_EQ(flat.multibyteValue(6, 20, 1), 64) << "horizontal pass only: q = 0";
  EXPECT_EQ(flat.multibyteValue(20, 20, 1), 0) << "vertical pass: q at or below 0.1";
  EXPECT_EQ(flat.multibyteValue(2, 20, 1), 50);
}

TEST(OxImageFilter, DilateIsTheWindowMaximum) {
  OxImage const image = randomImage(3, 23, 17, 11);
  struct Case {
    unsigned int w, h;
  } const cases[] = {{3, 3}, {4, 5}, {1, 6}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    std::vector<unsigned char> out(3 * 23 * 17, 1);
    ASSERT_TRUE(OxImageFilter::dilate(image, c.w, c.h, out.data()));
    // The window starts w / 2 pixels left of the output pixel, so a width of 4 covers x - 2 to x +
    // 1. The border is w / 2 wide on both sides all the same: column 21 of 23 is not written,
    // although its window would still fit.
    int const fx = c.w / 2, ey = c.h / 2;
    for (int y = 0; y < 17; ++y) {
      for (int x = 0; x < 23; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
          int expected = 1;
          if (x >= fx && x < 23 - fx && y >= ey && y < 17 - ey) {
            expected = 0;
            for (int j = 0; j < int(c.h); ++j)
              for (int i = 0; i < int(c.w); ++i)
                expected = std::max<int>(expected, image.multibyteValue(x - fx + i, y - ey + j, ch));
          }
          ASSERT_EQ(out[3 * (x + 23 * y) + ch], expected) << x << ", " << y;
        }
      }
    }
  }
}

// The output has width / 2 columns and (height - 1) / 2 rows, so 8 x 8 becomes 4 x 3. With an even
// width the last column would be centred on source column 2 x 3 + 2 = 8, which is outside the
// image, and it is set to 0.
TEST(OxImageFilter, ReduceHalvesWithSmoothing) {
  struct Case {
    unsigned int width, height, columns, rows;
    bool lastColumnZero;
  } const cases[] = {{7, 7, 3, 3, false}, {8, 8, 4, 3, true}, {3, 3, 1, 1, false}, {4, 4, 2, 1, true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // One extra pixel of nines follows the expected output to catch a row too many.
    std::vector<unsigned char> out(3 * c.columns * c.rows + 3, 9);
    ASSERT_TRUE(OxImageFilter::reduce2(uniform(3, c.width, c.height, 100), out.data()));
    for (unsigned int k = 0; k < c.rows; ++k)
      for (unsigned int i = 0; i < c.columns; ++i)
        EXPECT_EQ(out[3 * (i + k * c.columns)], c.lastColumnZero && i + 1 == c.columns ? 0 : 100)
            << i << ", " << k;
    EXPECT_EQ(out[3 * c.columns * c.rows], 9) << "nothing past the halved rows";
  }
  // A ramp: column i of the output is centred on source column 2i + 2.
  OxImage ramp(3, 0, 9, 5);
  for (unsigned int y = 0; y < 5; ++y)
    for (unsigned int x = 0; x < 9; ++x) ramp.setMultibyteValue(x, y, 0, static_cast<unsigned char>(10 * x));
  std::vector<unsigned char> out(3 * 4 * 2);
  ASSERT_TRUE(OxImageFilter::reduce2(ramp, out.data()));
  // Smoothing a linear ramp leaves its value at the centre: column 2 holds 20 and column 4 holds
  // 40. Output column 3 is centred on column 8, the last one, and has no right neighbour.
  EXPECT_EQ(out[0], 20);
  EXPECT_EQ(out[3], 40);
  EXPECT_EQ(out[9], 75);  // the last pair, (70 + 80) / 2

  std::vector<unsigned char> untouched(12, 9);
  // A side of 2 pixels is refused before anything is written; 3 x 3 above is accepted and gives a
  // single pixel.
  EXPECT_FALSE(OxImageFilter::reduce2(uniform(3, 2, 9, 1), untouched.data()));
  EXPECT_FALSE(OxImageFilter::reduce2(uniform(3, 9, 2, 1), untouched.data()));
  EXPECT_EQ(untouched, std::vector<unsigned char>(12, 9));
}

TEST(OxImageFilter, FramesRoundTrip) {
  OxImage const image = randomImage(4, 7, 5, 2);
  OxImage framed, back;
  ASSERT_TRUE(OxImageFilter::addFrame(image, framed, 3));
  // The frame is added on both sides: 7 + 2 x 3 = 13 and 5 + 2 x 3 = 11.
  EXPECT_EQ(framed.imageWidth(), 13u);
  EXPECT_EQ(framed.imageHeight(), 11u);
  EXPECT_EQ(framed.multibyteValue(2, 2, 0), 0);
  EXPECT_EQ(framed.multibyteValue(3, 3, 2), image.multibyteValue(0, 0, 2));
  ASSERT_TRUE(OxImageFilter::deFrame(framed, back, 3));
  EXPECT_TRUE(back == image);
  OxImage const kept = back;
  // Removing 3 pixels on each side needs a height above 6, and the image has 5. The refusal has to
  // leave the earlier result in the destination.
  EXPECT_FALSE(OxImageFilter::deFrame(image, back, 3));
  EXPECT_TRUE(back == kept);
  EXPECT_TRUE(OxImageFilter::deFrame(image, back, 2));
  EXPECT_EQ(back.imageWidth(), 3u);
  EXPECT_EQ(back.imageHeight(), 1u);
}

// Source and destination are the same object here, so the old pixels must be read before the
// resize discards them. The result with a separate destination is the reference.
TEST(OxImageFilter, FramesAddedAndRemovedInPlace) {
  OxImage const image = randomImage(4, 7, 5, 3);
  OxImage framed;
  ASSERT_TRUE(OxImageFilter::addFrame(image, framed, 3));
  OxImage work = image;
  ASSERT_TRUE(OxImageFilter::addFrame(work, work, 3));
  EXPECT_TRUE(work == framed);
  ASSERT_TRUE(OxImageFilter::deFrame(work, work, 3));
  EXPECT_TRUE(work == image);
}

TEST(OxImageFilter, BlocksAreFilledUpToTheImageEdge) {
  OxImage image(4, 0, 10, 8);
  OxXmlVectorType<OxImageBlock> blocks;
  // The second corner lies outside the 10 x 8 image and is cut back to (9, 7), the last pixel.
  blocks.pushBack(OxImageBlock(OxPixel(7, 6), OxPixel(30, 40)));
  blocks.pushBack(OxImageBlock(OxPixel(20, 1), OxPixel(2, 1)));
  ASSERT_TRUE(OxImageFilter::fillBlocks(image, blocks, OxColor(1.0, 0.5, 0.0, 0.2)));
  EXPECT_EQ(image.multibyteValue(9, 7, 0), 255);
  // Colour parts are scaled by 255 and cut off: 0.5 gives 127.5 and so 127, while 0.2 gives 51.
  EXPECT_EQ(image.multibyteValue(9, 7, 1), 127);
  EXPECT_EQ(image.multibyteValue(9, 7, 3), 51);
  EXPECT_EQ(image.multibyteValue(6, 7, 0), 0);
  EXPECT_EQ(image.multibyteValue(2, 1, 0), 255) << "a corner beyond the other shrinks to it";
  EXPECT_EQ(image.multibyteValue(3, 1, 0), 0);
  Ox::PrintCapture capture;
  OxImage empty(3, 0, 0, 5);
  EXPECT_FALSE(OxImageFilter::fillBlocks(empty, blocks, OxColor(1.0, 0.5, 0.0, 0.2)));
  EXPECT_EQ(capture.text(), "OxImageFilter::filBlocks - Improperly formed OxImage.\n");
}

TEST(OxImageFilter, CannyMatchesOpenCvForEveryWidth) {
  // Odd widths would reveal any padding between rows, as the whole image is compared as one run of
  // bytes. A cv::Mat that allocates its own data has none either.
  for (unsigned int width : {7u, 8u, 9u, 1001u}) {
    SCOPED_TRACE(width);
    unsigned int const height = 13;
    OxImage image(1, 0, width, height);
    std::mt19937 random(width);
    // Cells of 3 x 4 pixels alternate between 0 and 200, with noise of up to 39 on top, so the
    // largest value is 239 and fits a byte.
    for (unsigned int y = 0; y < height; ++y)
      for (unsigned int x = 0; x < width; ++x)
        image.setMultibyteValue(x, y, 0,
                                static_cast<unsigned char>(((x / 3 + y / 4) % 2) * 200 + random() % 40));
    cv::Mat source(static_cast<int>(height), static_cast<int>(width), CV_8UC1);
    std::memcpy(source.data, image.multibytePointer(), width * height);
    cv::Mat expected;
    cv::Canny(source, expected, 75, 250, 3);
    // The destination starts with another pixel size and other dimensions, so the call has to
    // reshape it. The two asserts on its shape come before the memcmp, which would otherwise read
    // past a smaller array.
    OxImage edges(3, 0, 2, 2);
    ASSERT_TRUE(OxImageFilter::cannyEdge(image, edges, 75, 250));
    ASSERT_EQ(edges.multibytesPerValue(), 1u);
    ASSERT_EQ(edges.imageWidth(), width);
    EXPECT_EQ(std::memcmp(edges.multibytePointer(), expected.data, width * height), 0);
    // Without a single edge the comparison above would hold for two blank images.
    EXPECT_GT(cv::countNonZero(expected), 0);
  }
  OxImage edges;
  EXPECT_FALSE(OxImageFilter::cannyEdge(OxImage(3, 0, 8, 8), edges, 75, 250));
}

// A threshold above every gradient finds no edge, also where it does not
// fit OpenCV's integer thresholds; a threshold that is not a number means
// nothing and is refused.
TEST(OxImageFilter, CannyThresholdsBeyondTheGradients) {
  OxImage image(1, 0, 16, 12);
  for (unsigned int y = 0; y < 12; ++y)
    for (unsigned int x = 0; x < 16; ++x) image.setMultibyteValue(x, y, 0, ((x / 4 + y / 4) % 2) * 255);
  double const infinity = std::numeric_limits<double>::infinity();
  // The values go from one that fits an int to ones far beyond it and to infinity. A Canny edge
  // has to start at a gradient above the high threshold, so a low threshold of 75 alone yields
  // nothing.
  for (double high : {1e6, 1e10, 1e300, infinity}) {
    SCOPED_TRACE(high);
    OxImage edges;
    ASSERT_TRUE(OxImageFilter::cannyEdge(image, edges, 75, high));
    ASSERT_TRUE(OxImageFilter::cannyEdge(image, edges, high, high));
    std::vector<unsigned char> const bytes(edges.multibytePointer(), edges.multibytePointer() + 16 * 12);
    EXPECT_EQ(bytes, std::vector<unsigned char>(16 * 12, 0));
  }
  // Comparisons with a NaN are false, so an ordinary range check could let it through. Each
  // threshold is tried in turn, and the sevens show that a refusal leaves the destination alone.
  double const nan = std::numeric_limits<double>::quiet_NaN();
  for (std::pair<double, double> thresholds : {std::make_pair(nan, 250.0), std::make_pair(75.0, nan)}) {
    OxImage edges(1, 0, 16, 12);
    edges.setTo(7);
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxImageFilter::cannyEdge(image, edges, thresholds.first, thresholds.second));
    EXPECT_EQ(capture.text(), "OxImageFilter::cannyEdge -- a threshold is not a number\n");
    EXPECT_EQ(edges.multibyteValue(3, 3, 0), 7);
  }
}

/// The self test reads its sample images from the data folder and shows them.
class OxImageFilterGui : public OxSelfTestScratch {};

TEST_F(OxImageFilterGui, SelfTestRunsOnTheSampleImages) {
  std::filesystem::create_directories("data/render");
  std::filesystem::create_directories("data/sensor");
  OxImage sample = uniform(3, 200, 180, 30);
  for (unsigned int y = 40; y < 140; ++y)
    for (unsigned int x = 50; x < 150; ++x) sample.set3ByteValue(x, y, 220, 200, 40);
  ASSERT_TRUE(OxImageReaderWriter::write(sample, "data/render/Space_Shuttle.jpg"));
  ASSERT_TRUE(OxImageReaderWriter::write(sample, "data/sensor/cal_target.tif"));
  // The path is made absolute so that it does not depend on the working directory when it is used.
  std::string const data = (std::filesystem::current_path() / "data").string();
  setenv("OX_DATA_DIRECTORY", data.c_str(), 1);
  bool const result = OxImageFilter().selfTest();
  unsetenv("OX_DATA_DIRECTORY");
  EXPECT_TRUE(result);
  EXPECT_TRUE(std::filesystem::exists("selfTest/oxImageFilter_shuttleEdge.jpg"));
  EXPECT_TRUE(std::filesystem::exists("selfTest/oxImageFilter_block.jpg"));
  // The second run must fail because one of its two inputs is gone, even though the first is still
  // there.
  std::filesystem::remove("data/sensor/cal_target.tif");
  setenv("OX_DATA_DIRECTORY", data.c_str(), 1);
  EXPECT_FALSE(OxImageFilter().selfTest()) << "without the target image";
  unsetenv("OX_DATA_DIRECTORY");
}
