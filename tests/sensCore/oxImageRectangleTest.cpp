/*
 * Checks the geometry of rectangles given by a top-left and a bottom-right corner: overlap,
 * scaling, containment, distance and growth. A pixel (x, y) counts as the unit square from (x, y)
 * to (x + 1, y + 1), which ties whole-numbered pixels and blocks to real-valued rectangles. The
 * last test stores such a rectangle in a region and compares whole regions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxImageRegion.h"
#include "sensCore/image/oxPixel.h"

namespace {

OxImageRectangle rectangle(double l, double t, double r, double b) {
  return OxImageRectangle(OxImagePoint(l, t), OxImagePoint(r, b));
}

}  // namespace

TEST(OxImageRectangle, OverlapWithAPixel) {
  struct Case {
    char const* name;
    OxImageRectangle r;
    OxPixel pixel;
    // The shared area. In the last case pixel (2, 3) spans 2 to 3 across and 3 to 4 down, so the
    // rectangle covers 0.5 by 0.75 of it, 0.375.
    double expected;
  } const cases[] = {
      {"the pixel itself", rectangle(0, 0, 1, 1), OxPixel(0, 0), 1},
      {"lower half", rectangle(0, 0.5, 10, 10), OxPixel(0, 0), 0.5},
      {"around it", rectangle(-10, -10, 10, 10), OxPixel(0, 0), 1},
      {"far away", rectangle(9, 9, 10, 10), OxPixel(0, 0), 0},
      {"inside it", rectangle(0.1, 0.1, 0.2, 0.2), OxPixel(0, 0), 0.01},
      {"shares an edge", rectangle(1, 0, 2, 1), OxPixel(0, 0), 0},
      {"shares a corner", rectangle(1, 1, 2, 2), OxPixel(0, 0), 0},
      {"partly over another pixel", rectangle(2.5, 3.25, 10, 10), OxPixel(2, 3), 0.375},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxImageRectangle r = c.r;
    EXPECT_NEAR(r.overlapWith(c.pixel), c.expected, 1e-6);
  }
}

TEST(OxImageRectangle, FromABlockCoversItsPixelsAndScalesAboutTheCentre) {
  // Both corner pixels belong to the block, so columns 2 to 4 and rows 2 to 3 give a far corner of
  // (5, 4).
  OxImageRectangle r(OxImageBlock(OxPixel(2, 2), OxPixel(4, 3)));
  EXPECT_EQ(r, rectangle(2, 2, 5, 4));
  EXPECT_DOUBLE_EQ(r.area(), 6.0);
  // The centre (3.5, 3) stays put while the half sizes 1.5 and 1 double to 3 and 2.
  r.scaleSelfBy(2);
  EXPECT_NEAR(r.topLeft().x(), 0.5, 1e-6);
  EXPECT_NEAR(r.topLeft().y(), 1, 1e-6);
  EXPECT_NEAR(r.bottomRight().x(), 6.5, 1e-6);
  EXPECT_NEAR(r.bottomRight().y(), 5, 1e-6);
  EXPECT_FALSE(r.contains(OxImagePoint(0.2, 2)));
  EXPECT_FALSE(r.contains(OxImagePoint(1.2, 10)));
  EXPECT_TRUE(r.contains(OxImagePoint(1.2, 2)));
  OxImageRectangle same = r;
  same.scaleSelfBy(1);
  EXPECT_EQ(same, r);
  // Scaling by zero leaves a point at the centre, which still contains itself because the borders
  // count as inside.
  r.scaleSelfBy(0);
  EXPECT_EQ(r, rectangle(3.5, 3, 3.5, 3));
  EXPECT_DOUBLE_EQ(r.area(), 0.0);
  EXPECT_TRUE(r.contains(OxImagePoint(3.5, 3)));
  EXPECT_FALSE(r.contains(OxImagePoint(3.5, 3.001)));
}

TEST(OxImageRectangle, DistanceFromEachSide) {
  OxImageRectangle const unit = rectangle(3, 3, 4, 4);
  struct Case {
    // Diagonally off a corner both offsets count, as for (0, 7): 3 left and 3 below give 3 *
    // sqrt(2). Beside an edge one offset counts, and inside or on the border the distance is 0.
    double x, y, expected;
  } const cases[] = {{2, 2, std::sqrt(2.0)},
                     {2, 5, std::sqrt(2.0)},
                     {5, 2, std::sqrt(2.0)},
                     {5, 5, std::sqrt(2.0)},
                     {2, 3.5, 1},
                     {5, 3.5, 1},
                     {3.5, 2, 1},
                     {3.5, 5, 1},
                     {3.5, 3.5, 0},
                     {3, 4, 0},
                     {0, 7, 3 * std::sqrt(2.0)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_NEAR(unit.distanceTo(OxImagePoint(c.x, c.y)), c.expected, 1e-10);
  }
}

TEST(OxImageRectangle, ExpandsToHoldBoth) {
  OxImageRectangle r = rectangle(0, 0, 1, 1);
  r.expandSelfToInclude(rectangle(0.25, 0.25, 0.5, 0.5));
  EXPECT_EQ(r, rectangle(0, 0, 1, 1));
  // Each side moves outwards or stays: left goes to -1 and bottom to 2, while top 0 and right 1
  // already reach far enough.
  r.expandSelfToInclude(rectangle(-1, 0.5, 0.5, 2));
  EXPECT_EQ(r, rectangle(-1, 0, 1, 2));
}

TEST(OxImageRegion, HoldsItsBoundingRectangle) {
  OxImageRegion region;
  EXPECT_EQ(region.boundingRectangle(), OxImageRectangle());
  region.setBoundingRectangle(rectangle(1, 2, 3, 4));
  EXPECT_EQ(region, OxImageRegion::testObject());
  EXPECT_NE(region, OxImageRegion());
}
