// The self tests of the dynamics records and tools, each run from a fresh
// working folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "manipulator/dynamics/oxArbiAccelerationTool.h"
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"
#include "manipulator/dynamics/oxArticulatedBodyInertia.h"
#include "manipulator/dynamics/oxCrbiAccelerationTool.h"
#include "manipulator/dynamics/oxGravitationalTorqueTool.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"
#include "manipulator/dynamics/oxMatrixDTool.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using DynamicsSelfTest = OxSelfTestScratch;

// The self test leaves a file under ./selfTest, which is then read back into a separate record.
// The path is relative, so the check leans on the fresh working folder: a file found there cannot
// be left over from an earlier run.
TEST_F(DynamicsSelfTest, RigidBodyMassProperties) {
  EXPECT_TRUE(OxRigidBodyMassProperties().selfTest());
  OxRigidBodyMassProperties written;
  // A failed load ends the test here, because the comparisons below would otherwise look at a
  // record that was never filled.
  ASSERT_TRUE(written.readFromFile("./selfTest/OxRigidBodyMassProperties.xml"));
  EXPECT_EQ(written.mass().value(), 10.0);
  EXPECT_TRUE(written.firstMoment() == OxVector(1, 2, 3));
}

TEST_F(DynamicsSelfTest, SecondMoment) {
  EXPECT_TRUE(OxSecondMoment::testObject().selfTest());
  OxSecondMoment written;
  ASSERT_TRUE(written.readFromFile("./selfTest/OxSecondMoment.xml"));
  // The last three values span 1e-100 to 1e-300, still within the normal range of a double, which
  // ends near 2.2e-308. Text with a fixed number of decimals would bring them back as 0.
  EXPECT_TRUE(written == OxSecondMoment(1, 2, 3, 1e-100, 1e-200, 1e-300));
}

TEST_F(DynamicsSelfTest, ArticulatedBodyInertia) {
  EXPECT_TRUE(OxArticulatedBodyInertia().selfTest());
  // Only the presence of the file is checked; its content is not read back here.
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxArticulatedBodyInertia.xml"));
}

TEST_F(DynamicsSelfTest, ArticulatedBodyDynamics) {
  EXPECT_TRUE(OxArticulatedBodyDynamics().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxArticulatedBodyDynamics.xml"));
}

// The tools have no document: their self tests compare with closed forms.
TEST_F(DynamicsSelfTest, MassMatrixTool) { EXPECT_TRUE(OxMassMatrixTool().selfTest()); }

TEST_F(DynamicsSelfTest, MatrixDTool) { EXPECT_TRUE(OxMatrixDTool().selfTest()); }

TEST_F(DynamicsSelfTest, TotalTorqueTool) { EXPECT_TRUE(OxTotalTorqueTool().selfTest()); }

TEST_F(DynamicsSelfTest, GravitationalTorqueTool) { EXPECT_TRUE(OxGravitationalTorqueTool().selfTest()); }

// The two named cases run on their own before the general self test. EXPECT lets all three run
// even if one fails, so the report shows which case broke.
TEST_F(DynamicsSelfTest, CrbiAccelerationTool) {
  OxCrbiAccelerationTool const tool;
  EXPECT_TRUE(tool.testSimpleArm());
  EXPECT_TRUE(tool.testFloatingSphere());
  EXPECT_TRUE(tool.selfTest());
}

TEST_F(DynamicsSelfTest, ArbiAccelerationTool) {
  OxArbiAccelerationTool const tool;
  EXPECT_TRUE(tool.testSimpleArm());
  EXPECT_TRUE(tool.testFloatingSphere());
  EXPECT_TRUE(tool.selfTest());
}

}  // namespace
