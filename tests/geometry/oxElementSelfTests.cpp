// The self tests of the geometric elements and the sampling tables: one test
// per class, each from a scratch working folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/elements/ox600Cell.h"
#include "geometry/elements/oxCircle.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLine.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxTruncatedIcosahedron.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/oxGeomTokens.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using GeometryElementSelfTest = OxSelfTestScratch;

#define OX_ELEMENT_SELF_TEST(Class, File)                                    \
  TEST_F(GeometryElementSelfTest, Class) {                                   \
    EXPECT_TRUE(Class().selfTest());                                         \
    EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/" File)) << File; \
  }

OX_ELEMENT_SELF_TEST(OxLineSegment, "OxLineSegment.xml")
OX_ELEMENT_SELF_TEST(OxLine, "OxLine.xml")
OX_ELEMENT_SELF_TEST(OxPlane, "OxPlane.xml")
OX_ELEMENT_SELF_TEST(OxRectangle, "OxRectangle.xml")
OX_ELEMENT_SELF_TEST(OxCircle, "OxCircle.xml")
OX_ELEMENT_SELF_TEST(OxGeomTriangle, "OxGeomTriangle.xml")
OX_ELEMENT_SELF_TEST(OxTriangle, "OxTriangle.xml")

/// The plane's checks of rectangles use the test's own plane, so a plane
/// elsewhere passes too.
TEST_F(GeometryElementSelfTest, PlaneTestDoesNotDependOnThePlaneItRunsOn) {
  EXPECT_TRUE(OxPlane(OxVector(7, -3, 2), OxVector(0, 0, 1)).selfTest());
}

/// The degenerate flag is not written: reading rebuilds it from the edges, so
/// a flagged triangle reads back flagged and a stale flag does not survive.
TEST_F(GeometryElementSelfTest, TriangleReadingRebuildsTheDegenerateFlag) {
  std::string text;
  ASSERT_TRUE(OxGeomTriangle(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(1, 0, 0))
                  .writeToBuffer(text, OxGeom::OxGeometricTriangleToken));
  OxGeomTriangle back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back.isDegenerate());
  ASSERT_TRUE(OxGeomTriangle::testObject().writeToBuffer(text, OxGeom::OxGeometricTriangleToken));
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_FALSE(back.isDegenerate());
}

TEST_F(GeometryElementSelfTest, Ox600Cell) {
  Ox::PrintCapture capture;
  EXPECT_TRUE(Ox600Cell().selfTest());
  EXPECT_EQ(capture.count(), 0) << capture.text();
  // A sampling table writes no document.
  EXPECT_FALSE(std::filesystem::exists("selfTest"));
}

TEST_F(GeometryElementSelfTest, OxTruncatedIcosahedron) { EXPECT_TRUE(OxTruncatedIcosahedron().selfTest()); }

}  // namespace
