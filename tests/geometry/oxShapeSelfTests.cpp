// The self tests of the shape framework and of the mesh facet records, one
// test per class, each from a fresh working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "geometry/meshes/oxLineAndNeighbors.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxShapeSelfTest = OxSelfTestScratch;

TEST_F(OxShapeSelfTest, Polygon) {
  EXPECT_TRUE(OxPolygon().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxPolygon.xml"));
}

TEST_F(OxShapeSelfTest, PolygonWithKey) {
  EXPECT_TRUE(OxPolygonWithKey().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxPolygonWithKey.xml"));
}

TEST_F(OxShapeSelfTest, LineAndNeighbors) {
  EXPECT_TRUE(OxLineAndNeighbors().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxLineAndNeighbors.xml"));
}

}  // namespace
