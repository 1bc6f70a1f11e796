// The demo that the simulation class runs as its own: three bodies dropped
// on a table under dynamic simulation, written for the viewer.
#include "foundCore/oxPrint.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

bool OxTestSimulationBuilder::buildObjectsOnTableDynamicSimulationDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate dynamic simulation demo with three objects dropped on a table\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& simulation = *builder.testObjectsOnTableDynamicSimulation();
  print.write(4, "\t\tWrite dynamic simulation demo with three objects dropped on a table Demo\n");
  return OxDemoFile::write(simulation, "simulationThreeObjectsOnTable.xml");
}
