// Each class's own self test, in a fresh working folder.
#include <gtest/gtest.h>

#include "simulation/control/oxControlInputConverterContainer.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxIndividualJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointController.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "simulation/deformation/oxCuttingProcessor.h"
#include "simulation/deformation/oxDeformationProcessorContainer.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "simulation/deformation/oxInsertionProcessor.h"
#include "simulation/deformation/oxMethodOfFiniteSphereProcessor.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "simulation/deformation/oxRegionsOfVisibleTwitchProcessor.h"
#include "simulation/dynamics/oxActuatorDynSimulator.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/integrators/oxIntegratorContainer.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/viewer/oxDataPlotParameters.h"
#include "simulation/viewer/oxViewerParameters.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxSimulationSelfTest = OxSelfTestScratch;

// The alias of the scratch fixture serves as the suite name, so these tests are reported and
// filtered together. GoogleTest builds a new fixture object for each test, so none may rely on
// files left by an earlier one.
TEST_F(OxSimulationSelfTest, AdamsBashforthMoulton) { EXPECT_TRUE(OxAdamsBashforthMoulton().selfTest()); }

// The object under test is a default-constructed temporary that lives until the end of the
// statement, so the self test has to start from default values.
TEST_F(OxSimulationSelfTest, IntegratorContainer) { EXPECT_TRUE(OxIntegratorContainer().selfTest()); }

TEST_F(OxSimulationSelfTest, ActuatorDynamicSimulator) {
  EXPECT_TRUE(OxActuatorDynamicSimulator().selfTest());
}

TEST_F(OxSimulationSelfTest, IndividualDynamicSimulator) {
  EXPECT_TRUE(OxIndividualDynamicSimulator().selfTest());
}

// Kept apart from the test of the individual simulator: if both fail, look at the individual one
// first, and if this one fails alone, look at the system.
TEST_F(OxSimulationSelfTest, DynamicSimulatorSystem) { EXPECT_TRUE(OxDynamicSimulatorSystem().selfTest()); }

TEST_F(OxSimulationSelfTest, ManipulatorControlInput) { EXPECT_TRUE(OxManipulatorControlInput().selfTest()); }

TEST_F(OxSimulationSelfTest, DeformationProcessorInput) {
  EXPECT_TRUE(OxDeformationProcessorInput().selfTest());
}

// Tests the container itself; the processor classes have their own tests below, so a fault in one
// of them can be told from a fault in the container.
TEST_F(OxSimulationSelfTest, DeformationProcessorContainer) {
  EXPECT_TRUE(OxDeformationProcessorContainer().selfTest());
}

TEST_F(OxSimulationSelfTest, CuttingProcessor) { EXPECT_TRUE(OxCuttingProcessor().selfTest()); }

TEST_F(OxSimulationSelfTest, RadiusOfInfluenceDeformationProcessor) {
  EXPECT_TRUE(OxRadiusOfInfluenceDeformationProcessor().selfTest());
}

TEST_F(OxSimulationSelfTest, InsertionProcessor) { EXPECT_TRUE(OxInsertionProcessor().selfTest()); }

TEST_F(OxSimulationSelfTest, MethodOfFiniteSphereProcessor) {
  EXPECT_TRUE(OxMethodOfFiniteSphereProcessor().selfTest());
}

TEST_F(OxSimulationSelfTest, RegionsOfVisibleTwitchProcessor) {
  EXPECT_TRUE(OxRegionsOfVisibleTwitchProcessor().selfTest());
}

// From here the control classes follow from small to large: a single joint, a manipulator, a
// vector of manipulator controllers, then the system and its container.
TEST_F(OxSimulationSelfTest, IndividualJointController) {
  EXPECT_TRUE(OxIndividualJointController().selfTest());
}

TEST_F(OxSimulationSelfTest, ManipulatorJointController) {
  EXPECT_TRUE(OxManipulatorJointController().selfTest());
}

// Run in addition to the plain manipulator controller's test, since selfTest is called on this
// concrete type and passing there says nothing about it.
TEST_F(OxSimulationSelfTest, FeedforwardManipulatorJointController) {
  EXPECT_TRUE(OxFeedforwardManipulatorJointController().selfTest());
}

TEST_F(OxSimulationSelfTest, ManipulatorJointControllerVector) {
  EXPECT_TRUE(OxManipulatorJointControllerVector().selfTest());
}

TEST_F(OxSimulationSelfTest, JointControllerSystem) { EXPECT_TRUE(OxJointControllerSystem().selfTest()); }

// This container, like the vector above, also has a row in the registered-kinds round trip, which
// checks the kinds it registers; here its own selfTest is called.
TEST_F(OxSimulationSelfTest, JointControllerSystemContainer) {
  EXPECT_TRUE(OxJointControllerSystemContainer().selfTest());
}

// This container has no row in the registered-kinds table, so a passing round trip there tells
// nothing about it.
TEST_F(OxSimulationSelfTest, ControlInputConverterContainer) {
  EXPECT_TRUE(OxControlInputConverterContainer().selfTest());
}

TEST_F(OxSimulationSelfTest, DataPlotParameters) { EXPECT_TRUE(OxDataPlotParameters().selfTest()); }

TEST_F(OxSimulationSelfTest, ViewerParameters) { EXPECT_TRUE(OxViewerParameters().selfTest()); }

// The result is a single bool, so a failure names the class but not the step that broke. This
// class and the two parameter classes above also go through the document round trip, which helps
// to narrow a failure down.
TEST_F(OxSimulationSelfTest, SystemSimulation) { EXPECT_TRUE(OxSystemSimulation().selfTest()); }

}  // namespace
