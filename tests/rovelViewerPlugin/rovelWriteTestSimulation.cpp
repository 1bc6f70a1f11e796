// Writes the toolkit's test simulation to the file named by the argument,
// for the test that shows it in the viewer program.
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return OxSystemSimulation::testObject().writeToFile(argv[1], OxSim::OxSimulationToken) ? 0 : 1;
}
