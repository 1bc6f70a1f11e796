/*
 * Passes the load straight to the simulation loader and returns its result.
 */
#include "loader/oxAllLoader.h"

#include "simulation/oxSystemSimulation.h"

bool OxAllLoader::loadSimulationFromFile(OxSystemSimulation& simulation, std::string const& name) const {
  return m_loader.loadSimulationFromFile(simulation, name);
}
