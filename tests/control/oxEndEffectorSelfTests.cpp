/*
 * Runs the built-in self tests of the end-effector classes, and of two classes that work with
 * them, as separate gtest cases. Each case builds a default object, calls its self test and
 * expects true. The cases share no objects, so any one of them can be run alone.
 */
#include <gtest/gtest.h>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorTool.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxFreeSpinInZEndEffector.h"
#include "control/endEffectors/oxGeneralMotionAccFilter.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxLookAtEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorAcceleration.h"
#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/velocity/oxJacobianTool.h"
#include "tests/support/oxSelfTestScratch.h"

// Each class's own self test, one test per class, each in a fresh folder.

namespace {

using OxEndEffectorSelfTest = OxSelfTestScratch;

// The first macro argument is both the fixture class and the suite name in the report. The alias
// therefore gives these cases their own suite name while the shared scratch fixture does the work.
TEST_F(OxEndEffectorSelfTest, RelativeLinkData) { EXPECT_TRUE(OxEndEffectorRelativeLinkData().selfTest()); }
TEST_F(OxEndEffectorSelfTest, PointEndEffector) { EXPECT_TRUE(OxPointEndEffector().selfTest()); }
TEST_F(OxEndEffectorSelfTest, FrameEndEffector) { EXPECT_TRUE(OxFrameEndEffector().selfTest()); }
TEST_F(OxEndEffectorSelfTest, FreeSpinInZEndEffector) { EXPECT_TRUE(OxFreeSpinInZEndEffector().selfTest()); }
TEST_F(OxEndEffectorSelfTest, LookAtEndEffector) { EXPECT_TRUE(OxLookAtEndEffector().selfTest()); }
TEST_F(OxEndEffectorSelfTest, OrientationEndEffector) { EXPECT_TRUE(OxOrientationEndEffector().selfTest()); }
TEST_F(OxEndEffectorSelfTest, PointMotionFilter) { EXPECT_TRUE(OxPointMotionFilter().selfTest()); }
TEST_F(OxEndEffectorSelfTest, GeneralMotionFilter) { EXPECT_TRUE(OxGeneralMotionFilter().selfTest()); }
TEST_F(OxEndEffectorSelfTest, GeneralMotionAccFilter) { EXPECT_TRUE(OxGeneralMotionAccFilter().selfTest()); }
TEST_F(OxEndEffectorSelfTest, Placement) { EXPECT_TRUE(OxManipulatorEndEffectorPlacement().selfTest()); }
TEST_F(OxEndEffectorSelfTest, Velocity) { EXPECT_TRUE(OxManipulatorEndEffectorVelocity().selfTest()); }
// A false result says only that some check in the class failed; the details have to come from what
// the self test itself prints.
TEST_F(OxEndEffectorSelfTest, Acceleration) {
  EXPECT_TRUE(OxManipulatorEndEffectorAcceleration().selfTest());
}
TEST_F(OxEndEffectorSelfTest, Force) { EXPECT_TRUE(OxManipulatorEndEffectorForce().selfTest()); }
// The containers and the tool follow the single kinds. gtest runs cases in the order they are
// defined unless told to shuffle, so a broken kind is reported before the classes built on it.
TEST_F(OxEndEffectorSelfTest, EndEffectorVector) { EXPECT_TRUE(OxEndEffectorVector().selfTest()); }
TEST_F(OxEndEffectorSelfTest, EndEffectorSet) { EXPECT_TRUE(OxEndEffectorSet().selfTest()); }
TEST_F(OxEndEffectorSelfTest, EndEffectorTool) { EXPECT_TRUE(OxEndEffectorTool().selfTest()); }
TEST_F(OxEndEffectorSelfTest, JacobianTool) { EXPECT_TRUE(OxJacobianTool().selfTest()); }
// A new class with a self test joins as one more case like this one.
TEST_F(OxEndEffectorSelfTest, ControlExpressionContainer) {
  EXPECT_TRUE(OxControlExpressionContainer().selfTest());
}

}  // namespace
