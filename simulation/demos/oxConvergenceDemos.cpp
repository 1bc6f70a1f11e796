// The demos that write a test simulation, read it back, compare, and check
// that the read-back simulation drives its first end-effector to a moved
// target.
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

namespace {

/// Moves the first end-effector of the first manipulator by (-0.1, 0, 0.1)
/// and steps up to 20 times 0.15 s; false, with "\t\tConvergence failed\n",
/// when it does not come within 1e-5 of the target, or when there is no such
/// end-effector to move (a file that could not be read).
bool converges(OxSystemSimulation& simulation) {
  OxSystemSimulation::Placements placements = simulation.actualPlacementVector();
  if (placements.size() == 0 || placements[0].numEndEffectors() == 0) {
    Ox::Print::instance().write(4, "\t\tConvergence failed\n");
    return false;
  }
  OxVector const target = placements[0].offsetTransformations()[0].translation() + OxVector(-0.1, 0.0, 0.1);
  placements[0].setOffsetInSystem(0, OxCoordinateSystemTransformation(target, OxOrientation()));
  simulation.setDesiredPlacementVector(placements);
  OxManipulatorSystemState state;
  for (unsigned int i = 0; i < 20; ++i) {
    simulation.calculateState(0.15 * i, state);
    OxSystemSimulation::Placements const& actual = simulation.actualPlacementVector();
    if (actual.size() && actual[0].numEndEffectors() &&
        actual[0].offsetTransformations()[0].translation().approxEq(target, 1e-5))
      return true;
  }
  Ox::Print::instance().write(4, "\t\tConvergence failed\n");
  return false;
}

bool writeReadAndConverge(OxSystemSimulation const& written, char const* file, char const* failureLine) {
  OxSystemSimulation readBack;
  bool const equal = OxDemoFile::writeAndReadBack(written, file, nullptr, failureLine, readBack);
  // A failed comparison does not skip the check.
  bool const converged = converges(readBack);
  return equal && converged;
}

}  // namespace

bool OxTestSimulationBuilder::buildFloatingBaseDemo() {
  Ox::Print::instance().write(4, "\tTest Floating Base Simulation\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const written = *builder.testFloatingBaseSimulationMinPot();
  return writeReadAndConverge(written, "floatingBaseSimulation.xml", "\t\tFile comparison failed\n");
}

bool OxTestSimulationBuilder::buildFixedBaseDemo() {
  Ox::Print::instance().write(4, "\tTest Fixed Base Simulation\n");
  OxSystemSimulation const written = OxSystemSimulation::testObject();
  return writeReadAndConverge(written, "fixedBaseSimulation.xml", "\t\tFile comparison failed\n");
}

bool OxTestSimulationBuilder::buildFixedBaseAccelerationControlDemo() {
  Ox::Print::instance().write(4, "\tTest Fixed Base Simulation With Acceleration Control\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const written = *builder.testSimulationWithAccelerationControl();
  return writeReadAndConverge(written, "simulationWithAccelerationControl.xml",
                              "\t\tFile comparison failed\n");
}

bool OxTestSimulationBuilder::buildFixedBaseSimulationPositionControlDemo() {
  Ox::Print::instance().write(4, "\tTest Fixed Base Simulation With Position Simulation Control\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const written = *builder.testSimulationWithPositionSimulationControl();
  return writeReadAndConverge(written, "simulationWithPositionSimulationControl.xml",
                              "\t\tFile comparison failed\n");
}

bool OxTestSimulationBuilder::buildFixedBaseSimulationVelocityControlDemo() {
  Ox::Print::instance().write(4, "\tTest Fixed Base Simulation With Velocity Simulation Control\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const written = *builder.testSimulationWithVelocitySimulationControl();
  return writeReadAndConverge(written, "simulationWithVelocitySimulationControl.xml",
                              "\tFile comparison failed\n");
}
