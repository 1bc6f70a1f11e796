#include <gtest/gtest.h>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkAttachment.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "tests/manipulator/oxSelfTestCases.h"

namespace {

using OxModelSelfTest = OxSelfTestRun;

TEST_P(OxModelSelfTest, Holds) { check(); }

#define OX_CASE(Class, ...) OxSelfTestCase{#Class, &oxRunSelfTest<Class>, true, {__VA_ARGS__}}

INSTANTIATE_TEST_SUITE_P(
    Model, OxModelSelfTest,
    ::testing::Values(OX_CASE(OxCoordinateSystemTransformation, "OxCoordinateSystemTransformation.xml", "test.bin"),
                      OX_CASE(OxDenavitHartenberg, "OxDenavitHartenberg.xml"),
                      OX_CASE(OxScrewTypeLink, "OxScrewTypeLink.xml"),
                      OX_CASE(OxQuadrilateralTypeLink, "OxQuadrilateralTypeLink.xml"),
                      OX_CASE(OxQuadrilateralFixedSliderJointOAObject, "OxQuadrilateralFixedSliderJointOAObject.xml"),
                      OX_CASE(OxQuadrilateralFixedSliderJointCBObject, "OxQuadrilateralFixedSliderJointCBObject.xml"),
                      OX_CASE(OxQuadrilateralPivotedSliderJointBObject, "OxQuadrilateralPivotedSliderJointBObject.xml"),
                      OX_CASE(OxQuadrilateralPivotedSliderJointCObject, "OxQuadrilateralPivotedSliderJointCObject.xml"),
                      OX_CASE(OxTestManipulatorBuilder),
                      OX_CASE(OxIndividualManipulator, "OxIndividualManipulator.xml.gz", "bigManipulator.xml.gz"),
                      OX_CASE(OxManipulatorLink, "OxManipulatorLink.xml"),
                      OX_CASE(OxLinkAttachment, "OxAttachment.xml"),
                      OX_CASE(OxManipulatorSystem, "OxManipulatorSystem.xml", "OxManipulatorSystem3.xml"),
                      OX_CASE(OxManipulatorSelfCollisionLinkMap, "OxManipulatorSelfCollisionLinkMap.xml"),
                      OX_CASE(OxSystemCollisionExclusionMap, "OxSystemCollisionExclusionMap.xml")),
    oxSelfTestCaseName);

}  // namespace
