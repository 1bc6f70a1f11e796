/*
 * Runs selfTest() on a default object of the listed classes through one macro, then checks apart
 * what the macro cannot: a descriptor whose self test returns false, and the files a self test
 * leaves behind. The file checks use paths relative to the working folder, so they rely on the
 * fixture's folder holding no output of an earlier test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxDissipativeForceInput.h"
#include "manipulator/actuators/oxDissipativeForceOutput.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxDissipativeForceProcessorContainer.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxLinkCollisionEvent.h"
#include "manipulator/actuators/oxLinkPointEvent.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "tests/support/oxSelfTestScratch.h"

// The self tests of the contact, friction and collision-force classes, one
// test per class, each in a fresh working folder.
namespace {

using OxContactSelfTest = OxSelfTestScratch;

// The class name is both the test name and the type constructed, so a class can be listed once
// only; a second entry would define the same test twice.
#define OX_CONTACT_SELF_TEST(Class) \
  TEST_F(OxContactSelfTest, Class) { EXPECT_TRUE(Class().selfTest()); }

OX_CONTACT_SELF_TEST(OxFrictionCoefficientLookupTool)
OX_CONTACT_SELF_TEST(OxDissipativeForceProcessor)
OX_CONTACT_SELF_TEST(OxDissipativeForceProcessorContainer)
OX_CONTACT_SELF_TEST(OxDissipativeForceInput)
OX_CONTACT_SELF_TEST(OxDissipativeForceOutput)
OX_CONTACT_SELF_TEST(OxContactRegion)
OX_CONTACT_SELF_TEST(OxShapeCollisionEvent)
OX_CONTACT_SELF_TEST(OxLinkCollisionEvent)
OX_CONTACT_SELF_TEST(OxLinkPointEvent)
OX_CONTACT_SELF_TEST(OxMassSpringCollisionForceProcessor)

TEST_F(OxContactSelfTest, OxCollisionDescriptorChecksNothingAndFails) {
  EXPECT_FALSE(OxCollisionDescriptor().selfTest());
  EXPECT_FALSE(OxCollisionDescriptor::testObject().selfTest());
}

TEST_F(OxContactSelfTest, TheRecordsWithoutADocumentWriteNoFile) {
  EXPECT_TRUE(OxDissipativeForceInput().selfTest());
  EXPECT_TRUE(OxDissipativeForceOutput().selfTest());
  EXPECT_TRUE(OxLinkCollisionEvent().selfTest());
  // The folder itself is tested, so even an empty one would fail.
  EXPECT_FALSE(std::filesystem::exists("selfTest"));
}

TEST_F(OxContactSelfTest, FilesAreNamedAfterTheClass) {
  // The path checks below mean something only after both self tests have passed, hence the
  // ASSERTs.
  ASSERT_TRUE(OxContactRegion().selfTest());
  ASSERT_TRUE(OxFrictionCoefficientLookupTool().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxContactRegion.xml"));
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxFrictionCoefficientLookupTool.xml"));
}

}  // namespace
