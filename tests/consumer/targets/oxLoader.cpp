#include "loader/oxAllLoader.h"
#include "simulation/oxSystemSimulation.h"

// A missing file fails to load without touching the simulation.
int main() {
  OxSystemSimulation simulation;
  return OxAllLoader().loadSimulationFromFile(simulation, "missing.xml") ? 1 : 0;
}
