/*
 * Draws lines, rectangles, rings and polygons into small blank images and checks which pixels are
 * lit. litPixels lists the lit pixels for exact comparison or for a distance check, and litCount
 * is enough where nothing may be drawn. The cases separate three outcomes that callers must tell
 * apart: a figure drawn and clipped, a figure that lies outside or has no extent and still
 * succeeds, and a refusal that returns false and leaves the image alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/processing/oxImageDrawing.h"

namespace {

double const pi = 3.14159265358979323846;

/// The pixels whose first byte is set, as "x,y" texts in storage order.
std::vector<std::string> litPixels(OxImage const& image) {
  std::vector<std::string> lit;
  for (unsigned int y = 0; y < image.imageHeight(); ++y)
    for (unsigned int x = 0; x < image.imageWidth(); ++x)
      if (image.multibyteValue(x, y, 0) != 0) lit.push_back(std::to_string(x) + "," + std::to_string(y));
  return lit;
}

unsigned int litCount(OxImage const& image) { return static_cast<unsigned int>(litPixels(image).size()); }

}  // namespace

TEST(OxImageDrawing, EndPointLinesStopBeforeTheEndAndRefuseOutsidePoints) {
  OxImage image(1, 0, 4, 3);
  EXPECT_TRUE(OxImageDrawing::drawLine(image, 0, 0, 3, 0, 9, 0, 0, 0));
  EXPECT_EQ(litPixels(image), (std::vector<std::string>{"0,0", "1,0", "2,0"}));
  // One image takes all four refused calls, so a single count at the end shows that none of them
  // drew.
  OxImage untouched(1, 0, 4, 3);
  EXPECT_FALSE(OxImageDrawing::drawLine(untouched, 0, 0, 0, 0, 9, 0, 0, 0));
  // Column 4 is already outside an image 4 pixels wide, although the line would stop before it.
  EXPECT_FALSE(OxImageDrawing::drawLine(untouched, 0, 1, 4, 1, 9, 0, 0, 0));
  EXPECT_FALSE(OxImageDrawing::drawLine(untouched, -0.5, 1, 2, 1, 9, 0, 0, 0));
  EXPECT_FALSE(OxImageDrawing::drawLine(untouched, 0, 1, 2, std::nan(""), 9, 0, 0, 0));
  EXPECT_EQ(litCount(untouched), 0u);
}

TEST(OxImageDrawing, ColourBytesFollowTheBytesPerPixel) {
  // Pixels of one or two bytes take just the first colour, those of three or five the first three,
  // and four-byte pixels all four; the bytes left over are 0.
  struct Case {
    unsigned int bytes;
    std::vector<unsigned char> expected;
  } const cases[] = {{1, {1}}, {2, {1, 0}}, {3, {1, 2, 3}}, {4, {1, 2, 3, 4}}, {5, {1, 2, 3, 0, 0}}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.bytes);
    OxImage image(c.bytes, 0, 3, 1);
    ASSERT_TRUE(OxImageDrawing::drawLine(image, 0, 0, 2, 0, 1, 2, 3, 4));
    std::vector<unsigned char> pixel(image.multibytePointer(), image.multibytePointer() + c.bytes);
    EXPECT_EQ(pixel, c.expected);
  }
}

TEST(OxImageDrawing, NormalFormLinesAndTheirRefusals) {
  OxImage vertical(1, 0, 10, 8);
  // The normal form takes the distance from the origin and the angle of the normal: x cos(a) + y
  // sin(a) = d. Angle 0 with distance 5 is the column x = 5, and the last row, 7, stays dark
  // because the end point is left out.
  ASSERT_TRUE(OxImageDrawing::drawLine(vertical, 5.0, 0.0, 7, 7, 7, 7));
  std::vector<std::string> expected;
  for (int y = 0; y < 7; ++y) expected.push_back("5," + std::to_string(y));
  EXPECT_EQ(litPixels(vertical), expected);

  OxImage horizontal(1, 0, 10, 8);
  ASSERT_TRUE(OxImageDrawing::drawLine(horizontal, 7.0, pi / 2.0, 7, 7, 7, 7));
  expected.clear();
  // Column 9 is missing for the same reason: the end of the line is not drawn.
  for (int x = 0; x < 9; ++x) expected.push_back(std::to_string(x) + ",7");
  EXPECT_EQ(litPixels(horizontal), expected);

  OxImage diagonal(1, 0, 10, 8);
  // At 45 degrees, d = 3 / sqrt(2) is the line x + y = 3. Rounding to whole pixels may move a
  // pixel by one, which the check below allows.
  ASSERT_TRUE(OxImageDrawing::drawLine(diagonal, 3.0 / std::sqrt(2.0), pi / 4.0, 7, 7, 7, 7));
  EXPECT_GT(litCount(diagonal), 2u);
  for (std::string const& p : litPixels(diagonal)) {
    // stoi stops at the comma, so the whole text gives x and the part behind the comma gives y.
    int const x = std::stoi(p), y = std::stoi(p.substr(p.find(',') + 1));
    EXPECT_LE(std::abs(x + y - 3), 1) << p;
  }
  OxImage missed(1, 0, 10, 8);
  // This is x + y = 40 * sqrt(2), about 56.6, while the far corner of the image has 9 + 7 = 16. A
  // line that misses the image is a success, not an error.
  EXPECT_TRUE(OxImageDrawing::drawLine(missed, 40.0, pi / 4.0, 7, 7, 7, 7));
  EXPECT_EQ(litCount(missed), 0u);

  // The first three break the general limits on angle and distance. The last two are lines
  // parallel to an edge, lying past the last column, 9, or the last row, 7, and get the other
  // message.
  struct Refusal {
    double distance, angle;
    char const* message;
  } const refusals[] = {
      {5.0, -pi / 2.0, "OxImageDrawing::drawLine() angle or distance out of range\n"},
      {5.0, pi, "OxImageDrawing::drawLine() angle or distance out of range\n"},
      {-1.0, 0.3, "OxImageDrawing::drawLine() angle or distance out of range\n"},
      {9.5, 0.0, "OxImageDrawing::drawLine() distance out of range\n"},
      {7.5, pi / 2.0, "OxImageDrawing::drawLine() distance out of range\n"},
  };
  for (Refusal const& r : refusals) {
    SCOPED_TRACE(r.message);
    // A new capture for each case, so its text holds this refusal's message alone.
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxImageDrawing::drawLine(missed, r.distance, r.angle, 7, 7, 7, 7));
    EXPECT_EQ(capture.text(), r.message);
    EXPECT_EQ(capture.lastType(), 4);
  }
  EXPECT_EQ(litCount(missed), 0u);
}

TEST(OxImageDrawing, RectangleBandsAndTheirSkips) {
  OxImage thin(1, 0, 20, 20);
  // A thickness of 1 draws nothing and yet succeeds.
  EXPECT_TRUE(OxImageDrawing::drawRect(thin, 2, 2, 10, 10, 1, 9, 9, 9, 9));
  EXPECT_EQ(litCount(thin), 0u);
  // The second corner must lie beyond the first in both directions: here x is equal, in the next
  // call y runs backwards.
  EXPECT_FALSE(OxImageDrawing::drawRect(thin, 10, 2, 10, 10, 2, 9, 9, 9, 9));
  EXPECT_FALSE(OxImageDrawing::drawRect(thin, 2, 10, 10, 3, 2, 9, 9, 9, 9));

  OxImage frame(1, 0, 20, 20);
  // With thickness 2 a band covers the edge's own coordinate and the one before it: edge 4 lights
  // 3 and 4, edge 12 lights 11 and 12.
  ASSERT_TRUE(OxImageDrawing::drawRect(frame, 4, 4, 10, 12, 2, 9, 9, 9, 9));
  // Rows 3, 4 and 11, 12 from column 3 to 10; columns 3, 4 and 9, 10 from row 4 to 11.
  for (unsigned int y = 0; y < 20; ++y) {
    for (unsigned int x = 0; x < 20; ++x) {
      bool const row = (y == 3 || y == 4 || y == 11 || y == 12) && x >= 3 && x <= 10;
      bool const column = (x == 3 || x == 4 || x == 9 || x == 10) && y >= 4 && y <= 11;
      // Compared for equality at each pixel, so a stray lit pixel fails just as a missing one
      // does.
      EXPECT_EQ(frame.multibyteValue(x, y, 0) != 0, row || column) << x << ", " << y;
    }
  }
  OxImage atTop(1, 0, 20, 20);
  // The top band would cover rows -1 and 0. As one of them is outside, row 0 is not drawn either.
  ASSERT_TRUE(OxImageDrawing::drawRect(atTop, 4, 0, 10, 12, 2, 9, 9, 9, 9));
  EXPECT_EQ(atTop.multibyteValue(6, 0, 0), 0);   // the top band is skipped whole
  EXPECT_EQ(atTop.multibyteValue(6, 11, 0), 9);  // the bottom band stays
  EXPECT_EQ(atTop.multibyteValue(3, 5, 0), 9);
}

TEST(OxImageDrawing, RingsAreClippedToTheImage) {
  OxImage image(3, 0, 40, 30);
  // The ring reaches to about x = 45, past the last column, 39, so its right side is cut off.
  ASSERT_TRUE(OxImageDrawing::drawCircle(image, 35, 15, 10, 2, 5, 6, 7, 8));
  unsigned int const lit = litCount(image);
  EXPECT_GT(lit, 20u);
  for (std::string const& p : litPixels(image)) {
    int const x = std::stoi(p), y = std::stoi(p.substr(p.find(',') + 1));
    // Measured from the pixel's centre, hence the added halves.
    double const r = std::hypot(x + 0.5 - 35, y + 0.5 - 15);
    EXPECT_NEAR(r, 10.0, 2.0) << p;
  }
  // A negative radius adds no pixel and still counts as success.
  EXPECT_TRUE(OxImageDrawing::drawCircle(image, 0, 0, -5, 2, 5, 6, 7, 8));
  EXPECT_EQ(litCount(image), lit);

  OxImage ellipse(1, 0, 60, 40);
  // Turned by a quarter, the half axis of 20 runs along y and touches rows 0 and 40. Row 40 is
  // outside, so the next check accepts a pixel at either end.
  ASSERT_TRUE(OxImageDrawing::drawEllipse(ellipse, 30, 20, 20, 10, pi / 2.0, 1, 9, 9, 9, 9));
  EXPECT_NE(ellipse.multibyteValue(30, 0, 0) + ellipse.multibyteValue(30, 39, 0), 0);  // a along y
  EXPECT_EQ(ellipse.multibyteValue(10, 20, 0), 0);
  // The half axis of 10 now lies along x, ending near columns 20 and 40; a pixel next to the right
  // end is accepted too.
  EXPECT_NE(ellipse.multibyteValue(20, 20, 0) + ellipse.multibyteValue(39, 20, 0) +
                ellipse.multibyteValue(40, 20, 0),
            0);
  OxImage far(1, 0, 60, 40);
  EXPECT_TRUE(OxImageDrawing::drawEllipse(far, 500, 500, 20, 10, 0.0, 1, 9, 9, 9, 9));
  EXPECT_EQ(litCount(far), 0u);
}

TEST(OxImageDrawing, PolygonOutlineIsClosedAndClipped) {
  OxImage image(2, 0, 20, 20);
  // The outline has three corners, two of them outside the image, so clipping is tested on each
  // edge.
  OxXmlVectorType<OxPlanarVector> square;
  square.pushBack(OxPlanarVector(-5, 2));
  square.pushBack(OxPlanarVector(10, 2));
  square.pushBack(OxPlanarVector(10, 30));
  ASSERT_TRUE(OxImageDrawing::drawPolygon(image, square, 2, false, {9}));
  EXPECT_EQ(image.multibyteValue(5, 2, 0), 9);
  EXPECT_EQ(image.multibyteValue(5, 2, 1), 0);  // one colour byte only
  EXPECT_EQ(image.multibyteValue(10, 10, 0), 9);
  // The edge from (10, 30) back to (-5, 2) is halfway at y = 16, where x = 2.5.
  EXPECT_EQ(image.multibyteValue(2, 16, 0), 9);  // the closing edge
  EXPECT_EQ(image.multibyteValue(5, 10, 0), 0);  // inside stays empty
  OxXmlVectorType<OxPlanarVector> none;
  OxImage empty(1, 0, 5, 5);
  // A polygon without points succeeds and draws nothing.
  EXPECT_TRUE(OxImageDrawing::drawPolygon(empty, none, 2, true, {9}));
  EXPECT_EQ(litCount(empty), 0u);
}

TEST(OxImageDrawingGui, SelfTestShowsItsFigures) { EXPECT_TRUE(OxImageDrawing().selfTest()); }

// A figure whose loops count by ones past 2^53, or to an infinity, would
// never end (the counter stops moving): it is refused whole, nothing drawn.
TEST(OxImageDrawing, FiguresTooLargeToCountOutAreRefused) {
  // At 2^60 neighbouring doubles are already 256 apart, so adding 1 leaves such a counter where it
  // is. In the fourth call half the thickness is 2^60 + 512: added to the radius -2^60 it gives
  // 512, subtracted it gives about -2^61, so a limit on the outer radius alone would let the
  // figure through.
  double const inf = std::numeric_limits<double>::infinity();
  OxImage image(3, 0, 20, 20);
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxImageDrawing::drawCircle(image, 5, 5, inf, 2, 9, 9, 9, 9));
  EXPECT_FALSE(OxImageDrawing::drawCircle(image, 5, 5, 1e300, 2, 9, 9, 9, 9));
  EXPECT_FALSE(OxImageDrawing::drawCircle(image, 5, 5, 3, inf, 9, 9, 9, 9));
  // A ring of radius 512 as far as the steps go, but counted from -2^61.
  EXPECT_FALSE(
      OxImageDrawing::drawCircle(image, 5, 5, -std::ldexp(1.0, 60), std::ldexp(1.0, 61) + 1024, 9, 9, 9, 9));
  EXPECT_FALSE(OxImageDrawing::drawEllipse(image, 10, 10, inf, 3, 0.0, 1, 9, 9, 9, 9));
  EXPECT_FALSE(OxImageDrawing::drawEllipse(image, 10, 10, 1e300, 3, 0.0, 1, 9, 9, 9, 9));
  OxXmlVectorType<OxPlanarVector> far;
  far.pushBack(OxPlanarVector(2, 2));
  far.pushBack(OxPlanarVector(1e300, 2));
  EXPECT_FALSE(OxImageDrawing::drawPolygon(image, far, 2, false, {9}));
  OxXmlVectorType<OxPlanarVector> triangle;
  triangle.pushBack(OxPlanarVector(2, 2));
  triangle.pushBack(OxPlanarVector(15, 2));
  triangle.pushBack(OxPlanarVector(8, 15));
  // The corners are all small here; the thickness alone makes the figure too large.
  EXPECT_FALSE(OxImageDrawing::drawPolygon(image, triangle, inf, false, {9}));
  // Eight calls were refused and each printed one message.
  EXPECT_EQ(capture.count(), 8);
  EXPECT_NE(capture.text().find("too large to draw"), std::string::npos) << capture.text();
  EXPECT_EQ(litCount(image), 0u);
  // A NaN size still draws nothing and succeeds, as a size of 0 does, and an
  // ellipse whose inner bound holds the whole image is passed over at once.
  EXPECT_TRUE(OxImageDrawing::drawCircle(image, 5, 5, std::nan(""), 2, 9, 9, 9, 9));
  EXPECT_TRUE(OxImageDrawing::drawEllipse(image, 10, 10, 5, 1e300, 0.0, 1, 9, 9, 9, 9));
  EXPECT_EQ(litCount(image), 0u);
}
