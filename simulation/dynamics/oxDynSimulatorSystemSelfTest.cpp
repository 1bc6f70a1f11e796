// The dynamic simulator system's self test: its document, bodies dropped on
// the table coming to rest, and one period of the pendulum demo.
#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxPendulumDemo.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// The objects-on-table simulation stepped through 2 s in calls 0.02 s
/// apart: the sphere, the capsule and the barbell, dropped 0.1 m, end at
/// rest on the table, near where they were let go.
bool objectsComeToRest() {
  OxVector const resting[3] = {OxVector(-0.15, -0.098, 1.25), OxVector(0.15, -0.109, 1.25),
                               OxVector(-0.45, -0.081, 1.25)};
  OxTestSimulationBuilder builder;
  OxSystemSimulation simulation = *builder.testObjectsOnTableDynamicSimulation();
  OxSystemSimulation readBack;
  bool result = OxXml::writeAndReadLiterally(simulation, readBack, OxXml::selfTestPath("ObjectsOnTable.xml"),
                                             OxSim::OxSimulationToken) &&
                simulation == readBack;
  OxManipulatorSystemState state;
  for (unsigned int i = 0; i < 100; ++i) result = simulation.calculateState(0.02 * i, state) && result;
  for (unsigned int i = 0; i < 3; ++i) {
    if (i >= state.positionStates().size()) return false;
    OxVector const& p = state.positionStates()[i].coordSysXForm().translation();
    if (!p.approxEq(resting[i], 0.011)) {
      Ox::Print::instance().write(
          4,
          "OxDynamicSimulatorSystem::selfTest(): body %u at (%g, %g, %g), expected (%g, %g, "
          "%g) within 0.011.\n",
          i, p.x, p.y, p.z, resting[i].x, resting[i].y, resting[i].z);
      result = false;
    }
  }
  return result;
}

}  // namespace

bool OxDynamicSimulatorSystem::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxDynamicSimulatorSystem.xml", classToken());
  result = objectsComeToRest() && result;
  OxSystemSimulation pendulum;
  if (!OxPendulumDemo::read(pendulum)) return false;
  return OxPendulumDemo::checkSystemPeriod(pendulum.statedSystem(), pendulum.dynamicSimulatorSystem()) &&
         result;
}
