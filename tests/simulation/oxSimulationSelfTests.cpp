// Each class's own self test, in a fresh working folder.
#include <gtest/gtest.h>

#include "simulation/dynamics/oxActuatorDynSimulator.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/integrators/oxIntegratorContainer.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxSimulationSelfTest = OxSelfTestScratch;

TEST_F(OxSimulationSelfTest, AdamsBashforthMoulton) { EXPECT_TRUE(OxAdamsBashforthMoulton().selfTest()); }

TEST_F(OxSimulationSelfTest, IntegratorContainer) { EXPECT_TRUE(OxIntegratorContainer().selfTest()); }

TEST_F(OxSimulationSelfTest, ActuatorDynamicSimulator) { EXPECT_TRUE(OxActuatorDynamicSimulator().selfTest()); }

TEST_F(OxSimulationSelfTest, IndividualDynamicSimulator) { EXPECT_TRUE(OxIndividualDynamicSimulator().selfTest()); }

TEST_F(OxSimulationSelfTest, ManipulatorControlInput) { EXPECT_TRUE(OxManipulatorControlInput().selfTest()); }

}  // namespace
