/*
 * Computes the statistics of a 4 x 3 image with three altered pixels and compares count, bounding
 * box, centroid and channel means with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/oxImageStatistics.h"

namespace {

// The statistics every drawing test judges screenshots by.
TEST(OxImageStatistics, FindsThePixelsThatDifferFromTheBackground) {
  unsigned int const width = 4, height = 3;
  std::vector<unsigned char> pixels(width * height * 3, 10);
  auto set = [&](unsigned int x, unsigned int y, unsigned char r, unsigned char g, unsigned char b) {
    unsigned char* pixel = &pixels[(y * width + x) * 3];
    pixel[0] = r, pixel[1] = g, pixel[2] = b;
  };
  set(1, 1, 250, 10, 10);
  set(2, 1, 10, 10, 250);
  set(3, 2, 13, 10, 10);  // within the tolerance

  // The tolerance of 4 passes over pixel (3, 2), whose red is off by 3, so 2 of 12 pixels differ.
  OxImageStatistics const stats = OxImageStatistics::of(pixels.data(), width, height, 3, {10, 10, 10}, 4);
  EXPECT_EQ(stats.differingCount, 2u);
  EXPECT_DOUBLE_EQ(stats.differingFraction, 2.0 / 12.0);
  EXPECT_EQ(stats.minX, 1u);
  EXPECT_EQ(stats.maxX, 2u);
  EXPECT_EQ(stats.minY, 1u);
  EXPECT_EQ(stats.maxY, 1u);
  EXPECT_DOUBLE_EQ(stats.centroidX, 1.5);
  EXPECT_DOUBLE_EQ(stats.centroidY, 1.0);
  ASSERT_EQ(stats.channelMeans.size(), 3u);
  // The means cover the whole image, including the pixel within the tolerance: its 13 is part of
  // the red sum.
  EXPECT_DOUBLE_EQ(stats.channelMeans[0], (10.0 * 9 + 250 + 10 + 13) / 12.0);
  EXPECT_DOUBLE_EQ(stats.channelMeans[2], (10.0 * 11 + 250) / 12.0);

  // No two byte values differ by more than 255, so nothing counts and the box falls back to zeros.
  OxImageStatistics const none = OxImageStatistics::of(pixels.data(), width, height, 3, {10, 10, 10}, 255);
  EXPECT_EQ(none.differingCount, 0u);
  EXPECT_EQ(none.minX, 0u);
  EXPECT_EQ(none.maxX, 0u);
}

}  // namespace
