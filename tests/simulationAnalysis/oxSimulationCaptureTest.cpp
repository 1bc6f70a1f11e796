/*
 * Steps a test simulation and checks that its captures pick up the right numbers at the right
 * time. The captures are configured first and handed to the simulation, calculateState then
 * advances it, and only an explicit captureStorageData or captureDisplayData call fills in values.
 * Expected joint values are read through OxCaptureSources or straight from the stated system, so
 * they are compared with their source rather than with constants. The last test instead takes
 * fixed numbers from a simulation that has not been stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

namespace {

using namespace OxSim;

// Reads element 0 only, which suits joint kinds with one value per link. Both lookups return
// pointers that are dereferenced unchecked, so the link and the kind must have been added to the
// capture beforehand.
double valueOf(OxManipulatorDataCapture const& capture, std::string const& link, OxToken const& kind) {
  return capture.linkDataCapture(link)->dataCaptureType(kind)->data()[0].value();
}

/// The test simulation with its storage capture: every link of manipulator 0
/// with joint position and velocity, its base position, end-effector 0's
/// placement.
OxSystemSimulation capturingSimulation() {
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  // This reference points into the local simulation, so it is used only for the calls below and
  // must not outlive the function.
  OxIndividualManipulator const& arm = simulation.statedSystem().system().manipulators()[0];
  // The capture is edited as a copy. None of the additions reach the simulation until
  // setStorageSystemDataCapture hands the copy back.
  OxSystemDataCapture capture = simulation.storageSystemDataCapture();
  capture.addManipulatorDataCaptureType(0u, OxBasePositionDataCaptureTypeToken);
  capture.addLinkDataCaptureType(0u, OxJointPositionDataCaptureTypeToken, arm);
  capture.addLinkDataCaptureType(0u, OxJointVelocityDataCaptureTypeToken, arm);
  capture.addEndEffectorDataCaptureType(0u, 0u, OxEndEffectorPlacementDataCaptureTypeToken);
  simulation.setStorageSystemDataCapture(capture);
  return simulation;
}

TEST(OxSystemSimulationCapture, StorageCaptureReadsThePlantInEitherMode) {
  for (bool dynamic : {true, false}) {
    SCOPED_TRACE(dynamic ? "dynamic" : "kinematic");
    OxSystemSimulation simulation = capturingSimulation();
    simulation.setDynamicallySimulate(dynamic);
    // The stepped state is needed only as an output argument. The expectations read the
    // simulation's own states instead.
    OxManipulatorSystemState state;
    simulation.calculateState(0.02, state);
    Ox::PrintCapture messages;
    EXPECT_TRUE(simulation.captureStorageData());
    EXPECT_EQ(messages.count(), 0);

    OxManipulatorDataCapture const& captured =
        simulation.storageSystemDataCapture().manipulatorDataCaptureVector()[0];
    OxIndividualManipulator const& arm = simulation.statedSystem().system().manipulators()[0];
    OxCaptureSources const sources(simulation);
    // Guards against a vacuous pass, since with no joints the loop below would check nothing.
    ASSERT_GT(arm.jointDof(), 0u);
    for (unsigned int j = 0; j < arm.jointDof(); ++j) {
      std::string const& label = arm.linkByIndex(j)->label();
      SCOPED_TRACE(label);
      // The source depends on the mode: a dynamic run is compared with the simulated state, a
      // kinematic run with the control state. The comparison is exact, so the capture has to pass
      // the same double through without recomputing it.
      double const expected =
          dynamic ? sources.simulatedActiveState(0)->positionState().jointPositions()[j].value()
                  : sources.controlState()->positionStates()[0].jointPositions()[j].value();
      EXPECT_EQ(valueOf(captured, label, OxJointPositionDataCaptureTypeToken), expected);
    }
    // An element that was never captured would still hold 0.0, so a nonzero value shows that the
    // end-effector was filled in as well.
    EXPECT_NE(captured.endEffectorDataCapture(0u)->dataCaptureVector()[0].data()[3].value(), 0.0);
  }
}

TEST(OxSystemSimulationCapture, DisplayCapturesCaptureLeftAndRight) {
  OxSystemSimulation simulation = capturingSimulation();
  OxDisplaySystemDataCapture plot;
  OxSystemDataCapture left;
  left.addManipulatorDataCaptureType(0u, OxBasePositionDataCaptureTypeToken);
  OxSystemDataCapture right;
  right.addManipulatorDataCaptureType(0u, OxBaseVelocityDataCaptureTypeToken);
  right.addManipulatorDataCaptureType(9u, OxBaseVelocityDataCaptureTypeToken);  // no such manipulator
  plot.setLeftSystemDataCapture(left);
  plot.setRightSystemDataCapture(right);
  OxSystemSimulation::DisplayCaptures plots;
  plots.pushBack(plot);
  // The same plot is added twice so that the loop below also proves that capturing goes on past
  // the first plot.
  plots.pushBack(plot);
  simulation.setDisplaySystemDataCaptureVector(plots);

  Ox::PrintCapture messages;
  simulation.captureDisplayData();
  // The entry for manipulator 9 is passed over silently: no message is printed, and the entry for
  // manipulator 0 is still captured.
  EXPECT_EQ(messages.count(), 0);
  for (unsigned int i = 0; i < 2; ++i) {
    OxDisplaySystemDataCapture const& captured = simulation.displaySystemDataCaptureVector()[i];
    // q0 of the base is 1 in the test simulation's plant.
    EXPECT_EQ(captured.leftSystemDataCapture()
                  .manipulatorDataCaptureVector()[0]
                  .dataCaptureVector()[0]
                  .data()[3]
                  .value(),
              simulation.statedSystem().state().positionStates()[0].coordSysXForm().orientation().q0());
    // The right side is told apart by its size, six values for the base velocity, while the left
    // side is checked by value.
    EXPECT_EQ(captured.rightSystemDataCapture()
                  .manipulatorDataCaptureVector()[0]
                  .dataCaptureVector()[0]
                  .data()
                  .size(),
              6u);
  }
  // Nothing was captured by the stepping itself.
  OxSystemSimulation stepped = capturingSimulation();
  OxManipulatorSystemState state;
  stepped.calculateState(0.02, state);
  OxDataCaptureType const& untouched =
      stepped.storageSystemDataCapture().manipulatorDataCaptureVector()[0].dataCaptureVector()[0];
  // Capturing would have put the base's q0 of 1 here, so 0.0 shows that calculateState leaves the
  // storage capture alone.
  EXPECT_EQ(untouched.data()[3].value(), 0.0);
}

}  // namespace

namespace {

// No step is taken, so the values are those of the test simulation's initial state.
TEST(OxSystemSimulationCapture, TestCaptureOnTheTestSimulation) {
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  simulation.setStorageSystemDataCapture(OxSystemDataCapture::testObject());
  Ox::PrintCapture messages;
  EXPECT_TRUE(simulation.captureStorageData());
  EXPECT_EQ(messages.count(), 0);
  OxManipulatorDataCapture const& captured =
      simulation.storageSystemDataCapture().manipulatorDataCaptureVector()[0];
  // The expected value is written to six decimals, hence the tolerance of 1e-6 in place of exact
  // equality.
  EXPECT_NEAR(valueOf(captured, "link-3", OxJointPositionDataCaptureTypeToken), 0.994958, 1e-6);
  EXPECT_NEAR(valueOf(captured, "link-3", OxJointVelocityDataCaptureTypeToken), 0.0, 1e-6);
  EXPECT_NEAR(captured.dataCaptureType(OxBasePositionDataCaptureTypeToken)->data()[0].value(), 1.0, 1e-6);
}

}  // namespace
