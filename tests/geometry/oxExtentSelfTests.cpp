// The self tests of the meshes and their records: one test per class, each
// from a scratch working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxBrick.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxGeometryOverwriteDescriptor.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxMFS.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "tests/geometry/oxSelfTestCases.h"

namespace {

using GeometryExtentSelfTest = OxSelfTestScratch;

// The WITH_DOCUMENT cases also name an XML document for the class under test; the WITHOUT_DOCUMENT
// cases give the class alone.
OX_SELF_TEST_WITH_DOCUMENT(GeometryExtentSelfTest, OxPolyPhysicalExtent, "OxPolyPhysicalExtent.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryExtentSelfTest, OxTriPhysicalExtent, "OxTriPhysicalExtent.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryExtentSelfTest, OxGridPhysicalExtent, "OxGridPhysicalExtent.xml")
OX_SELF_TEST_WITH_DOCUMENT(GeometryExtentSelfTest, OxBrick, "OxBrick.xml")
OX_SELF_TEST_WITHOUT_DOCUMENT(GeometryExtentSelfTest, OxCuttingPhysicalExtent)
OX_SELF_TEST_WITHOUT_DOCUMENT(GeometryExtentSelfTest, OxGeometryOverwriteDescriptor)
OX_SELF_TEST_WITHOUT_DOCUMENT(GeometryExtentSelfTest, OxMFS)

TEST_F(GeometryExtentSelfTest, OxBasePhysicalExtent) {
  // The qualified name runs the base class's own selfTest() on a poly object, even where the
  // derived class overrides it. An unqualified call could end in the override and test the wrong
  // code.
  EXPECT_TRUE(OxPolyPhysicalExtent().OxBasePhysicalExtent::selfTest());
  // The path is relative, so this looks in the current working folder, and only after the call
  // could have left something there.
  EXPECT_FALSE(std::filesystem::exists("selfTest"));
}

}  // namespace
