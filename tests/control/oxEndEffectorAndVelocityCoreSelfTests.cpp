// The self tests of the end-effectors, their records, filters and tools, and
// of the velocity control core: one test per class, each run from a fresh
// working folder holding "selfTest", with the result it must give and the
// documents it must leave there.

#include <gtest/gtest.h>

#include <filesystem>

#include "control/endEffectors/oxCenterOfMassEndEffector.h"
#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorTool.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxFreeSpinInZEndEffector.h"
#include "control/endEffectors/oxGeneralMotionAccFilter.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/endEffectors/oxLookAtEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorAcceleration.h"
#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPlanarEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "control/endEffectors/oxSlideXSpinZEndEffector.h"
#include "control/endEffectors/oxSlidingEndEffector.h"
#include "control/endEffectors/oxSpatialMomentumEndEffector.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "control/velocity/oxCoreResult.h"
#include "control/velocity/oxCoreVelocityControlTool.h"
#include "control/velocity/oxFiniteDifferenceTool.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxJacobianTool.h"
#include "control/velocity/oxSoftConstraintHandlerContainer.h"
#include "control/velocity/oxVelocityControlData.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "tests/manipulator/oxSelfTestCases.h"

namespace {

// The three instantiations below share this fixture, so its setup and the single test body apply
// to each listed class. The check() that does the work is inherited.
class OxEndEffectorAndVelocityCoreSelfTest : public OxSelfTestRun {
protected:
  // The base setup runs first because "selfTest" is a relative path and must be created in the
  // folder the test then works in. create_directory() returns false for a folder that already
  // exists, so a leftover one counts as a failure too. A fatal failure here keeps gtest from
  // running the test body.
  void SetUp() override {
    OxSelfTestRun::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory("selfTest"));
  }
};

// The one body for all classes. What differs is the parameter: the class name, the function that
// runs its self test, the result expected and the documents it must leave.
TEST_P(OxEndEffectorAndVelocityCoreSelfTest, Holds) { check(); }

/// A self test that checks nothing and gives `result` whatever the class does.
#define OX_CONSTANT_SELF_TEST_CASE(Class, result) \
  OxSelfTestCase {                                \
#Class, &oxRunSelfTest < Class>, result, {}   \
  }

// Every kind here names one document, called after its class. A new kind needs its include above
// and an entry here; nothing collects classes automatically. The last argument turns a case into
// its test name, and gtest requires those names to be unique within an instantiation, so list a
// class once.
INSTANTIATE_TEST_SUITE_P(
    EndEffectors, OxEndEffectorAndVelocityCoreSelfTest,
    ::testing::Values(OX_SELF_TEST_CASE(OxPointEndEffector, "OxPointEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxCenterOfMassEndEffector, "OxCenterOfMassEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxSpatialMomentumEndEffector, "OxSpatialMomentumEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxFrameEndEffector, "OxFrameEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxOrientationEndEffector, "OxOrientationEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxLookAtEndEffector, "OxLookAtEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxXyEndEffector, "OxXyEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxSlidingEndEffector, "OxSlidingEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxPlanarEndEffector, "OxPlanarEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxSlideXSpinZEndEffector, "OxSlideXSpinZEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxFreeSpinInZEndEffector, "OxFreeSpinInZEndEffector.xml"),
                      OX_SELF_TEST_CASE(OxLinearConstraintEndEffector, "OxLinearConstraintEndEffector.xml")),
    oxSelfTestCaseName);

// OxEndEffectorTool names no document, while the others name one each. The last four documents
// follow the class name and not the header: oxManipEndEffectorForce.h declares the class whose
// document is OxManipulatorEndEffectorForce.xml.
INSTANTIATE_TEST_SUITE_P(
    EndEffectorRecordsFiltersAndTools, OxEndEffectorAndVelocityCoreSelfTest,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxEndEffectorTool),
        OX_SELF_TEST_CASE(OxPointMotionFilter, "OxPointMotionFilter.xml"),
        OX_SELF_TEST_CASE(OxGeneralMotionFilter, "OxGeneralMotionFilter.xml"),
        OX_SELF_TEST_CASE(OxGeneralMotionAccFilter, "OxGeneralMotionAccFilter.xml"),
        OX_SELF_TEST_CASE(OxEndEffectorRelativeLinkData, "OxEndEffectorRelativeLinkData.xml"),
        OX_SELF_TEST_CASE(OxEndEffectorVector, "OxEndEffectorVector.xml"),
        OX_SELF_TEST_CASE(OxEndEffectorSet, "OxEndEffectorSet.xml"),
        OX_SELF_TEST_CASE(OxManipulatorEndEffectorPlacement, "OxManipulatorEndEffectorPlacement.xml"),
        OX_SELF_TEST_CASE(OxManipulatorEndEffectorForce, "OxManipulatorEndEffectorForce.xml"),
        OX_SELF_TEST_CASE(OxManipulatorEndEffectorAcceleration, "OxManipulatorEndEffectorAcceleration.xml"),
        OX_SELF_TEST_CASE(OxManipulatorEndEffectorVelocity, "OxManipulatorEndEffectorVelocity.xml")),
    oxSelfTestCaseName);

INSTANTIATE_TEST_SUITE_P(
    VelocityControlCore, OxEndEffectorAndVelocityCoreSelfTest,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxJacobianTool), OX_CONSTANT_SELF_TEST_CASE(OxFiniteDifferenceTool, true),
        OX_SELF_TEST_CASE(OxCoreVelocityControlTool), OX_SELF_TEST_CASE(OxCoreResult, "OxCoreResult.xml"),
        OX_SELF_TEST_CASE(OxVelocityControlSystem, "OxVelocityControlSystem.xml"),
        OX_SELF_TEST_CASE(OxIndividualVelocityControlDescription,
                          "OxIndividualVelocityControlDescription.xml"),
        OX_SELF_TEST_CASE(OxWlsSoftConstraintHandler, "OxWlsSoftConstraintHandler.xml"),
        OX_SELF_TEST_CASE(OxSoftConstraintHandlerContainer, "OxSoftConstraintHandlerContainer.xml.gz"),
        OX_SELF_TEST_CASE(OxVelocityControlData)),
    oxSelfTestCaseName);

}  // namespace
