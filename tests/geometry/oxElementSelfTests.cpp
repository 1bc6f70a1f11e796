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
#include "tests/geometry/oxSelfTestCases.h"

namespace {

using GeometryElementSelfTest = OxSelfTestScratch;

OX_SELF_TEST_WITH_DOCUMENT(GeometryElementSelfTest, OxLineSegment, "OxLineSegment.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryElementSelfTest, OxLine, "OxLine.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryElementSelfTest, OxPlane, "OxPlane.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryElementSelfTest, OxRectangle, "OxRectangle.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryElementSelfTest, OxCircle, "OxCircle.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryElementSelfTest, OxGeomTriangle, "OxGeomTriangle.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryElementSelfTest, OxTriangle, "OxTriangle.xml")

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
                  .writeToBuffer(text, OxGeom::OxGeomTriangleToken));
  OxGeomTriangle back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back.isDegenerate());
  ASSERT_TRUE(OxGeomTriangle::testObject().writeToBuffer(text, OxGeom::OxGeomTriangleToken));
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

OX_SELF_TEST_WITHOUT_DOCUMENT(GeometryElementSelfTest, OxTruncatedIcosahedron)

}  // namespace
