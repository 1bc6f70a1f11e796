// The self tests of the spatial algebra: one test per class, each from a
// scratch working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using GeometrySpatialSelfTest = OxSelfTestScratch;

TEST_F(GeometrySpatialSelfTest, OxSpatialMatrix) {
  EXPECT_TRUE(OxSpatialMatrix().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxSpatialMatrix.xml"));
}

TEST_F(GeometrySpatialSelfTest, OxGeneralMotion) {
  EXPECT_TRUE(OxGeneralMotion().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxGeneralMotion.xml"));
  // Six doubles, no header.
  EXPECT_EQ(std::filesystem::file_size("selfTest/test.bin"), 48u);
}

TEST_F(GeometrySpatialSelfTest, OxGeneralForce) {
  EXPECT_TRUE(OxGeneralForce().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxGeneralForce.xml"));
}

TEST_F(GeometrySpatialSelfTest, OxPlanarVector) {
  EXPECT_TRUE(OxPlanarVector().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxPlanarVector.xml"));
}

/// A folder in the way of the binary file fails the motion's test instead of
/// leaving it to whatever an earlier run wrote.
TEST_F(GeometrySpatialSelfTest, MotionFailsWhenItsBinaryFileCannotBeWritten) {
  std::filesystem::create_directories("selfTest/test.bin");
  EXPECT_FALSE(OxGeneralMotion().selfTest());
}

}  // namespace
