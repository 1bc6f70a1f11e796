// The self tests of the actuators, motors and power converters, each run from
// a fresh working folder.

#include <gtest/gtest.h>

#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxHydraulicCylinder.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxJointActuatorContainer.h"
#include "manipulator/actuators/oxManufacturerData.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/actuators/oxPassThroughPowerConverter.h"
#include "manipulator/actuators/oxPowerConverterContainer.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using ActuatorSelfTest = OxSelfTestScratch;

// The object under test is a default-constructed temporary that lives until the end of the
// EXPECT_TRUE statement, so selfTest gets no setup beyond the default constructor and the fixture.
// gtest builds a new fixture object for each TEST_F, so no fixture state passes from one test to
// the next.
TEST_F(ActuatorSelfTest, JointActuator) { EXPECT_TRUE(OxJointActuator().selfTest()); }

TEST_F(ActuatorSelfTest, PassThroughPowerConverter) { EXPECT_TRUE(OxPassThroughPowerConverter().selfTest()); }

TEST_F(ActuatorSelfTest, JointActuatorContainer) { EXPECT_TRUE(OxJointActuatorContainer().selfTest()); }

// selfTest gives back one bool, so a failure here says only which class failed, through the test
// name; keep one class per test for that reason.
TEST_F(ActuatorSelfTest, MechanicalActuatorComponentContainer) {
  EXPECT_TRUE(OxMechanicalActuatorComponentContainer().selfTest());
}

TEST_F(ActuatorSelfTest, PowerConverterContainer) { EXPECT_TRUE(OxPowerConverterContainer().selfTest()); }

TEST_F(ActuatorSelfTest, ManufacturerData) { EXPECT_TRUE(OxManufacturerData().selfTest()); }

TEST_F(ActuatorSelfTest, DcElectricMotor) { EXPECT_TRUE(OxDcElectricMotor().selfTest()); }

TEST_F(ActuatorSelfTest, HydraulicCylinder) { EXPECT_TRUE(OxHydraulicCylinder().selfTest()); }

TEST_F(ActuatorSelfTest, MechanicalActuatorComponent) {
  EXPECT_TRUE(OxMechanicalActuatorComponent().selfTest());
}

// EXPECT_TRUE records a false result without ending the run, so one failing class does not hide
// the others.
TEST_F(ActuatorSelfTest, OldJointActuator) { EXPECT_TRUE(OxOldJointActuator().selfTest()); }

}  // namespace
