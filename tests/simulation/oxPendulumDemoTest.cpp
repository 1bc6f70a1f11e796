// The one-link pendulum demo of the data folder: built here, compared with
// the committed document, and swung by the dynamic simulators' checks.
// With OX_WRITE_DATA_FILES set, the test writes the document it builds into
// the source tree's data folder instead of comparing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxPendulumDemo.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/support/oxSelfTestScratch.h"
#include "tests/support/oxSourceDataDirectory.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

double const thePi = 3.14159265358979323846;

/// One revolute link whose body is m = 1 kg with its centre of mass c along
/// x and the given moment of inertia about the joint's z axis.
OxIndividualManipulator pendulum(double firstMoment, double jointMoment) {
  OxManipulatorLink link;
  link.setLabel("pendulum-link");
  link.setLinkKinematics(OxDenavitHartenberg());
  link.setShape(OxCapsule(OxLineSegment(OxVector(0.0, 0.0, 0.0), OxVector(firstMoment, 0.0, 0.0)), 0.03));
  // Spread 0.01 about x at the centre of mass; about z and y it is the rest
  // of the joint moment once the parallel-axis part is taken off.
  link.setMassProperties(
      OxRigidBodyMassProperties(OxNonNegReal(1.0), OxVector(firstMoment, 0.0, 0.0),
                                OxSecondMoment(0.01, jointMoment, jointMoment, 0.0, 0.0, 0.0)));
  // A direct drive: no motor inertia, friction or stops in the way.
  link.setJointActuator(
      OxJointActuator(0.0, 0.0, 1.0, -2.0 * thePi, 2.0 * thePi, 1000.0, 0.0, -1000.0, 1000.0, 0.0, 0.0));
  OxIndividualManipulator arm;
  arm.setLabel("pendulum");
  arm.addLinkToEndOfChain(link);
  return arm;
}

/// The pendulum under up-gravity 9.8 along y, its joint 10 degrees from hanging.
OxStatedSystem pendulumSystem(double firstMoment = 1.0 / 3.0, double jointMoment = 19.0 / 30.0) {
  OxManipulatorSystem system;
  system.setFromIndividualManipulator(pendulum(firstMoment, jointMoment));
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0.0, 9.8, 0.0));
  system.setEnvironment(environment);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  OxManipulatorSystemState state = stated.state();
  state.positionStates()[0].jointPositions()[0].value() = -4.0 * thePi / 9.0;
  stated.setState(state);
  return stated;
}

OxDynamicSimulatorSystem pendulumSimulators() {
  OxIndividualDynamicSimulator simulator;
  simulator.setTimeStep(0.001);
  simulator.setIntegrationOrder(4);
  simulator.setIntegrators(OxAdamsBashforthMoulton());
  OxDynamicSimulatorSystem simulators;
  simulators.pushIndividualSimulator(simulator);
  simulators.setDynamicSystemTimeStep(0.001);
  return simulators;
}

/// The demo as the data folder holds it: the pendulum swinging freely
/// under dynamic simulation, position control and joint controllers off.
OxSystemSimulation pendulumDemo() {
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(pendulumSystem(), 4.0);
  OxSystemSimulation demo;
  demo.setFromVisualizableStatedSystem(scene);
  OxPositionControlSystem off = demo.positionControlSystem();
  off.setIsOn(false);
  demo.setPositionControlSystem(off);
  demo.setDynamicSimulatorSystem(pendulumSimulators());
  demo.setDynamicallySimulate(true);
  demo.setTimeStep(0.005);
  return demo;
}

TEST(PendulumDemo, TheDataFolderHoldsTheBuiltDocument) {
  oxUseSourceDataDirectory();
  OxSystemSimulation const built = pendulumDemo();
  if (std::getenv("OX_WRITE_DATA_FILES")) {
    // Written in a scratch folder, then the document alone is copied: the
    // data folder carries no schema files.
    OxScratchFolder const scratch;
    std::filesystem::path const written = scratch.path() / "oneLinkPendulum.xml";
    ASSERT_TRUE(built.writeToFilePlain(written.string(), OxSim::OxSimulationToken));
    std::filesystem::copy_file(written, OxPendulumDemo::path(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  OxSystemSimulation read;
  ASSERT_TRUE(OxPendulumDemo::read(read));
  EXPECT_TRUE(read == built);
}

TEST(PendulumDemo, TheBuiltPendulumSwingsAsTheChecksExpect) {
  OxStatedSystem const stated = pendulumSystem();
  OxDynamicSimulatorSystem const simulators = pendulumSimulators();
  EXPECT_TRUE(OxPendulumDemo::checkIndividualSwing(stated, simulators.dynamicSimulators()[0]));
  EXPECT_TRUE(OxPendulumDemo::checkSystemPeriod(stated, simulators));
}

TEST(PendulumDemo, ChecksFailOnAPendulumOfOtherLength) {
  // Twice the first moment: a shorter equivalent pendulum, a shorter period.
  OxStatedSystem const stated = pendulumSystem(2.0 / 3.0, 19.0 / 30.0 + 1.0 / 3.0);
  OxDynamicSimulatorSystem const simulators = pendulumSimulators();
  EXPECT_FALSE(OxPendulumDemo::checkIndividualSwing(stated, simulators.dynamicSimulators()[0]));
  EXPECT_FALSE(OxPendulumDemo::checkSystemPeriod(stated, simulators));
  // No pendulum at all: refused before anything is indexed.
  EXPECT_FALSE(OxPendulumDemo::checkIndividualSwing(OxStatedSystem(), simulators.dynamicSimulators()[0]));
  EXPECT_FALSE(OxPendulumDemo::checkSystemPeriod(OxStatedSystem(), simulators));
}

TEST(PendulumDemo, PeriodGrowsWithTheAmplitude) {
  EXPECT_DOUBLE_EQ(OxPendulumDemo::period(0.0, 9.8), 2.0 * thePi * std::sqrt(1.9 / 9.8));
  EXPECT_GT(OxPendulumDemo::period(thePi / 18.0, 9.8), OxPendulumDemo::period(0.0, 9.8));
  EXPECT_EQ(OxPendulumDemo::period(0.2, 0.0), 10.0);
  EXPECT_EQ(OxPendulumDemo::period(0.2, -9.8), 10.0);
}

}  // namespace
