/*
 * Runs the self tests of the link, kinematics, attachment, collision map and system classes from
 * one table of cases. Each entry joins a class with the file names listed for it, if any, and the
 * parameterised suite OxSelfTestRun, which comes from the included headers, runs once per entry.
 * What is particular to a class is in its entry, so no test body is needed here.
 */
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

// GoogleTest puts the prefix Model before the suite name and takes the end of each test name from
// oxSelfTestCaseName; two entries must not yield the same name. File names are written out and not
// derived from the class: OxLinkAttachment goes with OxAttachment.xml, OxIndividualManipulator
// with two .gz files, and OxTestManipulatorBuilder with none.
INSTANTIATE_TEST_SUITE_P(
    Model, OxSelfTestRun,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxCoordinateSystemTransformation, "OxCoordinateSystemTransformation.xml",
                          "test.bin"),
        OX_SELF_TEST_CASE(OxDenavitHartenberg, "OxDenavitHartenberg.xml"),
        OX_SELF_TEST_CASE(OxScrewTypeLink, "OxScrewTypeLink.xml"),
        OX_SELF_TEST_CASE(OxQuadrilateralTypeLink, "OxQuadrilateralTypeLink.xml"),
        OX_SELF_TEST_CASE(OxQuadrilateralFixedSliderJointOAObject,
                          "OxQuadrilateralFixedSliderJointOAObject.xml"),
        OX_SELF_TEST_CASE(OxQuadrilateralFixedSliderJointCBObject,
                          "OxQuadrilateralFixedSliderJointCBObject.xml"),
        OX_SELF_TEST_CASE(OxQuadrilateralPivotedSliderJointBObject,
                          "OxQuadrilateralPivotedSliderJointBObject.xml"),
        OX_SELF_TEST_CASE(OxQuadrilateralPivotedSliderJointCObject,
                          "OxQuadrilateralPivotedSliderJointCObject.xml"),
        OX_SELF_TEST_CASE(OxTestManipulatorBuilder),
        OX_SELF_TEST_CASE(OxIndividualManipulator, "OxIndividualManipulator.xml.gz", "bigManipulator.xml.gz"),
        OX_SELF_TEST_CASE(OxManipulatorLink, "OxManipulatorLink.xml"),
        OX_SELF_TEST_CASE(OxLinkAttachment, "OxAttachment.xml"),
        OX_SELF_TEST_CASE(OxManipulatorSystem, "OxManipulatorSystem.xml", "OxManipulatorSystem3.xml"),
        OX_SELF_TEST_CASE(OxManipulatorSelfCollisionLinkMap, "OxManipulatorSelfCollisionLinkMap.xml"),
        OX_SELF_TEST_CASE(OxSystemCollisionExclusionMap, "OxSystemCollisionExclusionMap.xml")),
    oxSelfTestCaseName);

}  // namespace
