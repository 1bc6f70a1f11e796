// The self tests of the convex distance engine and the bounding volumes, one
// test per class, each from a fresh working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "geometry/convex/oxAABBCollisionDetection.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/convex/oxBoxTree.h"
#include "geometry/convex/oxConvexHull.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/convex/oxIntervalIntersectionProcessor.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxConvexSelfTest = OxSelfTestScratch;

// The returned flag is the whole check here; several tests below also look for a document on disk.
TEST_F(OxConvexSelfTest, GJK) { EXPECT_TRUE(OxGJK().selfTest()); }

TEST_F(OxConvexSelfTest, AxisAlignedBoundingBox) {
  EXPECT_TRUE(OxAxisAlignedBoundingBox().selfTest());
  // The path is relative, so it is resolved against the current working directory. A document left
  // there by an earlier run would satisfy this check too, which is why the folder has to be fresh.
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxAxisAlignedBoundingBox.xml"));
}

TEST_F(OxConvexSelfTest, BoxTreeNode) {
  EXPECT_TRUE(OxBoxTreeNode().selfTest());
  // The document is called OxBoundingBoxTree, not OxBoxTreeNode like the class under test.
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxBoundingBoxTree.xml"));
}

TEST_F(OxConvexSelfTest, IntervalIntersectionProcessor) {
  EXPECT_TRUE(OxIntervalIntersectionProcessor().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxIntervalIntersectionProcessor.xml"));
}

TEST_F(OxConvexSelfTest, AABBCollisionDetection) {
  OxAABBCollisionDetection engine;
  EXPECT_TRUE(engine.selfTest());
}

TEST_F(OxConvexSelfTest, ConvexHull) { EXPECT_TRUE(OxConvexHull().selfTest()); }

}  // namespace
