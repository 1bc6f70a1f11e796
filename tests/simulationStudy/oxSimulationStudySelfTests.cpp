// Each class's own self test, in a fresh working folder.
#include <gtest/gtest.h>

#include "simulationStudy/modifications/oxDesiredPlacementModification.h"
#include "simulationStudy/modifications/oxDesiredPlacementPathModification.h"
#include "simulationStudy/modifications/oxEndEffectorSetModification.h"
#include "simulationStudy/modifications/oxJointActuatorModification.h"
#include "simulationStudy/modifications/oxLinkKinematicsModification.h"
#include "simulationStudy/modifications/oxMassPropertyModification.h"
#include "simulationStudy/modifications/oxPositionStateModification.h"
#include "simulationStudy/modifications/oxRunTimeSimulationModificationVector.h"
#include "simulationStudy/modifications/oxSimulationModificationVector.h"
#include "simulationStudy/modifications/oxStateRandomModification.h"
#include "simulationStudy/modifications/oxSurfacePropertyModification.h"
#include "simulationStudy/modifications/oxSystemRandomModification.h"
#include "simulationStudy/modifications/oxVelocityStateModification.h"
#include "simulationStudy/paths/oxBoxEndEffectorPathGenerator.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxSimulationStudySelfTest = OxSelfTestScratch;

// The fixture's name is also the suite name for test filters. A new fixture is built for each
// test, so the self tests share no fixture object and can run singly or in any order.
TEST_F(OxSimulationStudySelfTest, PositionStateModification) {
  // Only a bool comes back, so a failure here tells which class failed but not which of its
  // checks.
  EXPECT_TRUE(OxPositionStateModification().selfTest());
}
TEST_F(OxSimulationStudySelfTest, VelocityStateModification) {
  EXPECT_TRUE(OxVelocityStateModification().selfTest());
}
TEST_F(OxSimulationStudySelfTest, StateRandomModification) {
  EXPECT_TRUE(OxStateRandomModification().selfTest());
}
TEST_F(OxSimulationStudySelfTest, JointActuatorModification) {
  EXPECT_TRUE(OxJointActuatorModification().selfTest());
}
TEST_F(OxSimulationStudySelfTest, LinkKinematicsModification) {
  EXPECT_TRUE(OxLinkKinematicsModification().selfTest());
}
TEST_F(OxSimulationStudySelfTest, MassPropertyModification) {
  EXPECT_TRUE(OxMassPropertyModification().selfTest());
}
TEST_F(OxSimulationStudySelfTest, SurfacePropertyModification) {
  EXPECT_TRUE(OxSurfacePropertyModification().selfTest());
}
TEST_F(OxSimulationStudySelfTest, SystemRandomModification) {
  EXPECT_TRUE(OxSystemRandomModification().selfTest());
}
// This covers the class's own checks; the effect on a simulation and the layout of the values are
// tested together with the modification vector.
TEST_F(OxSimulationStudySelfTest, DesiredPlacementModification) {
  EXPECT_TRUE(OxDesiredPlacementModification().selfTest());
}
// The vector holds elements of the kinds above, so when one of those fails too, start with the
// element.
TEST_F(OxSimulationStudySelfTest, SimulationModificationVector) {
  EXPECT_TRUE(OxSimulationModificationVector().selfTest());
}
TEST_F(OxSimulationStudySelfTest, EndEffectorSetModification) {
  EXPECT_TRUE(OxEndEffectorSetModification().selfTest());
}
// This kind and the end effector set are not among the nine in the vector's round trip, so that
// test does not notice changes to them.
TEST_F(OxSimulationStudySelfTest, DesiredPlacementPathModification) {
  EXPECT_TRUE(OxDesiredPlacementPathModification().selfTest());
}
TEST_F(OxSimulationStudySelfTest, RunTimeSimulationModificationVector) {
  EXPECT_TRUE(OxRunTimeSimulationModificationVector().selfTest());
}
// Tests are listed by hand: a further class with a self test needs its include and its own entry
// here.
TEST_F(OxSimulationStudySelfTest, BoxEndEffectorPathGenerator) {
  EXPECT_TRUE(OxBoxEndEffectorPathGenerator().selfTest());
}

}  // namespace
