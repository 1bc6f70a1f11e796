// The self tests of the shape framework and of the mesh facet records, one
// test per class, each from a fresh working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "geometry/meshes/oxLineAndNeighbors.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxShapeSelfTest = OxSelfTestScratch;

// The path is relative, so this check needs the working folder that the fixture provides. It also
// requires the self test to leave its document behind when it returns.
TEST_F(OxShapeSelfTest, ShapeContainer) {
  EXPECT_TRUE(OxShapeContainer().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxShapeContainer.xml"));
}

TEST_F(OxShapeSelfTest, ExtentUnion) {
  EXPECT_TRUE(OxExtentUnion().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxExtentUnion.xml"));
}

// Only the result is checked here; unlike the container's test, this one expects no particular
// file. The next two tests do the same.
TEST_F(OxShapeSelfTest, ShapeProximityData) { EXPECT_TRUE(OxShapeProximityData().selfTest()); }

TEST_F(OxShapeSelfTest, SystemShapeProximityState) { EXPECT_TRUE(OxSystemShapeProximityState().selfTest()); }

TEST_F(OxShapeSelfTest, ShapeStateCacheKey) { EXPECT_TRUE(OxShapeStateCacheKey().selfTest()); }

// The facet records are also expected to leave a document named after their class, so renaming a
// class or its output file means changing the path here.
TEST_F(OxShapeSelfTest, Polygon) {
  EXPECT_TRUE(OxPolygon().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxPolygon.xml"));
}

TEST_F(OxShapeSelfTest, PolygonWithKey) {
  EXPECT_TRUE(OxPolygonWithKey().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxPolygonWithKey.xml"));
}

// A default-constructed record is enough to start from, as the self test is called on a temporary
// object.
TEST_F(OxShapeSelfTest, LineAndNeighbors) {
  EXPECT_TRUE(OxLineAndNeighbors().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxLineAndNeighbors.xml"));
}

}  // namespace
