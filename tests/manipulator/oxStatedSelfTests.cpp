/*
 * Adds the classes from the stated headers to the shared self test run as one more list of cases.
 * The body that executes them is the TEST_P in oxStateSelfTests.cpp, so both files have to be
 * linked into the same test program for these cases to run.
 */
#include <gtest/gtest.h>

#include "manipulator/stated/oxKinematicsConversionTool.h"
#include "manipulator/stated/oxPropagationDescriptor.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"
#include "manipulator/stated/oxSystemActiveCollisionState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "manipulator/stated/oxSystemProcessingParameters.h"
#include "tests/manipulator/oxSelfTestCases.h"

namespace {

INSTANTIATE_TEST_SUITE_P(
    Stated, OxSelfTestRun,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxStatedSystem, "OxStatedSystem.xml", "graspingDemoSS.xml.gz",
                          "collisionReasoningDemoSS.xml.gz", "manipAndBall.xml.gz",
                          "quadrilateralJoint.xml.gz", "quadrilateralJointPivoted.xml.gz"),
        OX_SELF_TEST_CASE(OxKinematicsConversionTool, "OxKinematicsConversionTool.xml",
                          "convertedHIGHDOF.xml", "convertedHIGHDOF11.xml", "convertedHIGHDOF01.xml",
                          "convertedHIGHDOF10.xml", "convertedHIGHDOF00.xml", "convertedARTICULATED.xml"),
        OX_SELF_TEST_CASE(OxSystemActiveState, "OxSystemActiveState.xml"),
        OX_SELF_TEST_CASE(OxSystemActiveBoundingBoxState, "OxSystemActiveBoundingBoxState.xml"),
        OX_SELF_TEST_CASE(OxSystemActiveCollisionState),
        OX_SELF_TEST_CASE(OxSystemPointEvent, "OxSystemPointEvent.xml"),
        OX_SELF_TEST_CASE(OxSystemProcessingParameters, "OxSystemProcessingParameters.xml"),
        OX_SELF_TEST_CASE(OxPropagationResultData, "OxPropagationResultData.xml"),
        // Its self test is fixed to report false.
        OxSelfTestCase{"OxPropagationDescriptor", &oxRunSelfTest<OxPropagationDescriptor>, false, {}}),
    oxSelfTestCaseName);

}  // namespace
