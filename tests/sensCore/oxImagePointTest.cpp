/*
 * Checks how OxImagePoint converts between real image coordinates and whole pixels, measures
 * distances and survives a trip through XML text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/oxSensCoreTokens.h"

TEST(OxImagePoint, CornersAndCentreOfAPixel) {
  OxPixel const pixel(3, 4);
  OxImagePoint point;
  // Pixel (3, 4) spans 3 to 4 across and 4 to 5 down, so its bottom-right corner is also the
  // top-left corner of pixel (4, 5).
  point.setToTopLeftCorner(pixel);
  EXPECT_NEAR(point.x(), 3.0, 1e-9);
  EXPECT_NEAR(point.y(), 4.0, 1e-9);
  point.setToCenter(pixel);
  EXPECT_NEAR(point.x(), 3.5, 1e-9);
  EXPECT_NEAR(point.y(), 4.5, 1e-9);
  point.setToBottomRightCorner(pixel);
  EXPECT_NEAR(point.x(), 4.0, 1e-9);
  EXPECT_NEAR(point.y(), 5.0, 1e-9);
}

TEST(OxImagePoint, PixelContainingTruncatesAndClampsAtZero) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    char const* name;
    double x, y;
    unsigned int px, py;
  } const cases[] = {
      {"top-left corner", 5.0, 6.0, 5, 6},
      {"centre", 5.5, 6.5, 5, 6},
      {"bottom-right corner is the next pixel", 6.0, 7.0, 6, 7},
      {"negative x", -0.5, 2.7, 0, 2},
      {"not a number", nan, 1.0, 0, 1},
      {"infinite", inf, -inf, 0, 0},
      {"2^32 wraps", 4294967296.0 + 3.5, 1.0, 3, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no case expects, so a coordinate left unset would show. Infinity gives 0,
    // not the largest pixel.
    OxPixel pixel(99, 99);
    OxImagePoint(c.x, c.y).getPixelContaining(pixel);
    EXPECT_EQ(pixel, OxPixel(c.px, c.py));
  }
}

TEST(OxImagePoint, DistanceIsEuclidean) {
  EXPECT_DOUBLE_EQ(OxImagePoint(0, 5).distanceTo(OxImagePoint(3, 1)), 5.0);
}

TEST(OxImagePoint, XmlRoundTripKeepsRealsExactly) {
  OxImagePoint const point(0.1, -2.25e-7);
  std::string text;
  ASSERT_TRUE(point.writeToBuffer(text, OxSensorCore::OxImagePointToken));
  // The nearest double to 0.1 needs 17 significant digits to be restored exactly; the text carries
  // 20, which lets the comparison below be exact.
  EXPECT_NE(text.find("x=\"0.10000000000000000555\""), std::string::npos) << text;
  OxImagePoint back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, point);
}
