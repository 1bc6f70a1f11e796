// Each solid primitive's own self test, run from a fresh working folder: the
// document round trip and the class's numeric checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxSolidSelfTest = OxSelfTestScratch;

TEST_F(OxSolidSelfTest, Cylinder) {
  EXPECT_TRUE(OxCylinder().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxCylinder.xml"));
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxCapsuleWitBoundingCylinder.xml"));
}

TEST_F(OxSolidSelfTest, AFolderThatCannotBeMadeFailsEvenADefaultRoundTrip) {
  // The box writes a default box: a reader left with its default object
  // would compare equal, so only the checked write can fail the test.
  std::ofstream("selfTest") << "in the way";
  EXPECT_FALSE(OxBox().selfTest());
  EXPECT_FALSE(OxHalfSpace().selfTest());
}

TEST_F(OxSolidSelfTest, Cone) {
  EXPECT_TRUE(OxCone().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxCone.xml"));
}

TEST_F(OxSolidSelfTest, Box) {
  EXPECT_TRUE(OxBox().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxBox.xml"));
}

TEST_F(OxSolidSelfTest, HalfSpace) {
  EXPECT_TRUE(OxHalfSpace().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxHalfSpace.xml"));
}

TEST_F(OxSolidSelfTest, Tetrahedron) {
  EXPECT_TRUE(OxTetrahedron().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxTetrahedron.xml"));
}

TEST_F(OxSolidSelfTest, Capsule) {
  EXPECT_TRUE(OxCapsule().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxCapsule.xml"));
}

TEST_F(OxSolidSelfTest, Lozenge) {
  EXPECT_TRUE(OxLozenge().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxLozenge.xml"));
}

}  // namespace
