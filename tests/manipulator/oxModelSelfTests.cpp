// The self tests of the property maps and the model records, each run from a
// fresh working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDeformableManipulatorLink.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxLabelAssociatedRealMap.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxLinkReferenceDescription.h"
#include "manipulator/model/oxManipulatorConstraintTool.h"
#include "manipulator/model/oxManipulatorLinkIdentifier.h"
#include "manipulator/model/oxManipulatorPointEvent.h"
#include "manipulator/model/oxManipulatorReferenceDescription.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using ModelSelfTest = OxSelfTestScratch;

// The paths are relative to the fresh working folder, so selfTest() has to run before the lines
// that look for files.
TEST_F(ModelSelfTest, DataMap) {
  EXPECT_TRUE(OxDataMap().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxDataMap.xml"));
  OxDataMap bounding;
  // A failed read ends the test here, as comparing an unread map would say nothing. The content is
  // held against the map that boundingColor() gives, which checks more than that the file exists.
  ASSERT_TRUE(bounding.readFromFile("./selfTest/BoundingColor.xml"));
  EXPECT_TRUE(bounding == OxDataMap::boundingColor());
}

// The check lies wholly in selfTest() of a default object; this line only turns a false result
// into a failed test.
TEST_F(ModelSelfTest, LabelAssociatedRealMap) { EXPECT_TRUE(OxLabelAssociatedRealMap().selfTest()); }

TEST_F(ModelSelfTest, DeformableManipulatorLink) { EXPECT_TRUE(OxDeformableManipulatorLink().selfTest()); }

TEST_F(ModelSelfTest, GeneralBoundObjectVector) { EXPECT_TRUE(OxGeneralBoundObjectVector().selfTest()); }

TEST_F(ModelSelfTest, LinkKinematicsContainer) { EXPECT_TRUE(OxLinkKinematicsContainer().selfTest()); }

TEST_F(ModelSelfTest, LinkReferenceDescription) { EXPECT_TRUE(OxLinkReferenceDescription().selfTest()); }

TEST_F(ModelSelfTest, ManipulatorReferenceDescription) {
  EXPECT_TRUE(OxManipulatorReferenceDescription().selfTest());
}

TEST_F(ModelSelfTest, ManipulatorConstraintTool) { EXPECT_TRUE(OxManipulatorConstraintTool().selfTest()); }

TEST_F(ModelSelfTest, ManipulatorLinkIdentifier) { EXPECT_TRUE(OxManipulatorLinkIdentifier().selfTest()); }

TEST_F(ModelSelfTest, ManipulatorPointEvent) { EXPECT_TRUE(OxManipulatorPointEvent().selfTest()); }

TEST_F(ModelSelfTest, SystemEnvironment) {
  EXPECT_TRUE(OxSystemEnvironment().selfTest());
  // The file is looked for as well, since a true result alone does not show that it was written.
  // This has to stay in the same test as selfTest(), because another test starts in a fresh folder
  // of its own.
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxSystemEnvironment.xml"));
}

}  // namespace
