// The self tests of the meshes and their records: one test per class, each
// from a scratch working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxBrick.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxGeometryOverwriteDescriptor.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxMFS.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using GeometryExtentSelfTest = OxSelfTestScratch;

TEST_F(GeometryExtentSelfTest, OxPolyPhysicalExtent) {
  EXPECT_TRUE(OxPolyPhysicalExtent().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxPolyPhysicalExtent.xml"));
}

TEST_F(GeometryExtentSelfTest, OxTriPhysicalExtent) {
  EXPECT_TRUE(OxTriPhysicalExtent().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxTriPhysicalExtent.xml"));
}

TEST_F(GeometryExtentSelfTest, OxGridPhysicalExtent) {
  EXPECT_TRUE(OxGridPhysicalExtent().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxGridPhysicalExtent.xml"));
}

TEST_F(GeometryExtentSelfTest, OxBrick) {
  EXPECT_TRUE(OxBrick().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxBrick.xml"));
}

/// The tests of the classes without a document write none.
TEST_F(GeometryExtentSelfTest, OxCuttingPhysicalExtent) {
  EXPECT_TRUE(OxCuttingPhysicalExtent().selfTest());
  EXPECT_FALSE(std::filesystem::exists("selfTest"));
}

TEST_F(GeometryExtentSelfTest, OxBasePhysicalExtent) {
  EXPECT_TRUE(OxPolyPhysicalExtent().OxBasePhysicalExtent::selfTest());
  EXPECT_FALSE(std::filesystem::exists("selfTest"));
}

TEST_F(GeometryExtentSelfTest, OxGeometryOverwriteDescriptor) {
  EXPECT_TRUE(OxGeometryOverwriteDescriptor().selfTest());
  EXPECT_FALSE(std::filesystem::exists("selfTest"));
}

TEST_F(GeometryExtentSelfTest, OxMFS) {
  EXPECT_TRUE(OxMFS().selfTest());
  EXPECT_FALSE(std::filesystem::exists("selfTest"));
}

}  // namespace
