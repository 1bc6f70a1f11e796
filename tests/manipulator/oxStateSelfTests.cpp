/*
 * Runs the self tests of the manipulator state classes and of their random variations under Google
 * Test. One parameterised body is fed by two lists, States and RandomVariations, in which a case
 * names a class and, for most, one or more files. A separate fixture test seeds the random
 * generator that callers share and checks that two of the variation self tests leave it at the
 * same point of its sequence.
 */
#include <gtest/gtest.h>

#include "foundCore/oxRandom.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/state/oxDeformationStatusState.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "manipulator/state/oxJointActuatorRandomVariation.h"
#include "manipulator/state/oxLinkKinematicsRandomVariation.h"
#include "manipulator/state/oxLinkPropertyRandomVariation.h"
#include "manipulator/state/oxManipActiveAccelerationState.h"
#include "manipulator/state/oxManipActiveDynamicsStates.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipActiveVelocityState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxMassPropertyRandomVariation.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxPositionStateRandomVariation.h"
#include "manipulator/state/oxStateRandomVariation.h"
#include "manipulator/state/oxSurfacePropertyRandomVariation.h"
#include "manipulator/state/oxSystemRandomVariation.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/state/oxVelocityStateRandomVariation.h"
#include "tests/manipulator/oxSelfTestCases.h"

namespace {

// Google Test combines this body with each instantiation of OxSelfTestRun linked into the same
// program, wherever it is written. The Stated list in oxStatedSelfTests.cpp has no TEST_P beside
// it and depends on this one. The case under test comes from the fixture's parameter, so the body
// needs no arguments.
TEST_P(OxSelfTestRun, Holds) { check(); }

INSTANTIATE_TEST_SUITE_P(
    States, OxSelfTestRun,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxAccelerationState, "OxAccelerationState.xml"),
        OX_SELF_TEST_CASE(OxActuatorState, "OxActuatorState.xml"),
        OX_SELF_TEST_CASE(OxDeformationState, "OxDeformationState.xml"),
        OX_SELF_TEST_CASE(OxDeformationStatusState), OX_SELF_TEST_CASE(OxExternalForceDescription),
        OX_SELF_TEST_CASE(OxLinkAccelerationState, "OxLinkAccelerationState.xml"),
        OX_SELF_TEST_CASE(OxLinkArticulationState, "OxLinkArticulationState.xml"),
        OX_SELF_TEST_CASE(OxLinkForceState, "OxLinkForceState.xml"),
        OX_SELF_TEST_CASE(OxLinkMassState, "OxLinkMassState.xml"),
        OX_SELF_TEST_CASE(OxLinkPositionState, "OxLinkPositionState.xml"),
        OX_SELF_TEST_CASE(OxLinkVelocityState, "OxLinkVelocityState.xml"),
        OX_SELF_TEST_CASE(OxManipulatorActiveAccelerationState, "OxManipulatorActiveAccelerationState.xml"),
        OX_SELF_TEST_CASE(OxManipulatorActiveArticulationState, "OxManipulatorActiveArticulationState.xml"),
        OX_SELF_TEST_CASE(OxManipulatorActiveForceState, "OxManipulatorActiveForceState.xml"),
        OX_SELF_TEST_CASE(OxManipulatorActiveMassState, "OxManipulatorActiveMassState.xml"),
        OX_SELF_TEST_CASE(OxManipulatorActivePositionState, "OxManipulatorActivePositionState.xml"),
        OX_SELF_TEST_CASE(OxManipulatorActiveVelocityState, "OxManipulatorActiveVelocityState.xml"),
        OX_SELF_TEST_CASE(OxManipulatorActiveState, "OxManipulatorActiveState.xml"),
        OX_SELF_TEST_CASE(OxManipulatorExternalForce, "OxManipulatorExternalForce.xml"),
        OX_SELF_TEST_CASE(OxManipulatorTorque, "OxManipulatorTorque.xml"),
        OX_SELF_TEST_CASE(OxPositionState, "OxPositionState.xml", "test.bin"),
        OX_SELF_TEST_CASE(OxVelocityState, "OxVelocityState.xml", "test.bin"),
        OX_SELF_TEST_CASE(OxManipulatorSystemState, "OxManipulatorSystemState.xml", "test.bin")),
    oxSelfTestCaseName);

INSTANTIATE_TEST_SUITE_P(
    RandomVariations, OxSelfTestRun,
    ::testing::Values(
        OX_SELF_TEST_CASE(OxJointActuatorRandomVariation, "OxJointActuatorRandomVariation.xml"),
        OX_SELF_TEST_CASE(OxLinkKinematicsRandomVariation, "OxLinkKinematicsRandomVariation.xml"),
        OX_SELF_TEST_CASE(OxLinkPropertyRandomVariation, "OxLinkPropertyRandomVariation.xml"),
        OX_SELF_TEST_CASE(OxMassPropertyRandomVariation, "OxMassPropertyRandomVariation.xml"),
        OX_SELF_TEST_CASE(OxPositionStateRandomVariation, "OxPositionStateRandomVariation.xml"),
        OX_SELF_TEST_CASE(OxStateRandomVariation, "OxStateRandomVariation.xml"),
        OX_SELF_TEST_CASE(OxSurfacePropertyRandomVariation, "OxSurfacePropertyRandomVariation.xml"),
        OX_SELF_TEST_CASE(OxSystemRandomVariation, "OxSystemRandomVariation.xml"),
        OX_SELF_TEST_CASE(OxVelocityStateRandomVariation, "OxVelocityStateRandomVariation.xml")),
    oxSelfTestCaseName);

// The variation self tests draw from a seeded generator and put the caller's
// generator back, so a caller's sequence is the same with or without them.
using OxRandomVariationSelfTest = OxSelfTestScratch;

// The first draw after seeding with 7 is the reference. After seeding with 7 again and running two
// self tests, the next draw must still be that first number; a self test that used up a single
// draw without restoring the generator would yield a later one.
TEST_F(OxRandomVariationSelfTest, LeavesTheCallersGeneratorWhereItWas) {
  OxRandom::seed(7u);
  double const expected = OxRandom::uniformRandom();
  // Needed because taking the reference value has already moved the generator on by one draw.
  OxRandom::seed(7u);
  EXPECT_TRUE(OxMassPropertyRandomVariation().selfTest());
  EXPECT_TRUE(OxLinkPropertyRandomVariation().selfTest());
  // Exact comparison is right here: the same generator state repeats the same calculation, so no
  // rounding difference can arise.
  EXPECT_EQ(OxRandom::uniformRandom(), expected);
}

}  // namespace
