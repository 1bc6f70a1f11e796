/*
 * Turns a file into a simulation in two stages: the inherited system loader fills a temporary
 * visualizable stated system, and the held expander converts that into the caller's simulation. A
 * derived loader changes the first stage by overriding the file load, and the second by setting
 * another expander.
 */
#include "convertSimulation/loaders/oxBaseSimulationLoader.h"

#include "convertSimulation/oxConvertSimTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

OxBaseSimulationLoader::OxBaseSimulationLoader() = default;

OxBaseSimulationLoader::OxBaseSimulationLoader(OxBaseSimulationLoader const& other) = default;

OxBaseSimulationLoader::~OxBaseSimulationLoader() = default;

OxBaseSimulationLoader& OxBaseSimulationLoader::operator=(OxBaseSimulationLoader const& other) = default;

void OxBaseSimulationLoader::registerComponents() {
  registerComponent(OxConvertSim::OxSimulationExpanderToken, &m_simulationExpander);
}

OxSimulationExpander const& OxBaseSimulationLoader::simulationExpander() const {
  return m_simulationExpander;
}

void OxBaseSimulationLoader::setSimulationExpander(OxSimulationExpander const& expander) {
  m_simulationExpander = expander;
}

bool OxBaseSimulationLoader::loadSimulationFromFile(OxSystemSimulation& simulation,
                                                    std::string const& fileName) const {
  OxVisualizableStatedSystem document;
  if (!loadVisualizableStatedSystemFromFile(document, fileName)) return false;
  // Reached only after a successful load, so a failed one leaves nothing but the local document
  // half filled.
  m_simulationExpander.convertVisualizableStatedSystemToSimulation(document, simulation);
  return true;
}

bool OxBaseSimulationLoader::operator==(OxBaseSimulationLoader const& other) const {
  // The base comparison is included, so two loaders with equal expanders still differ when their
  // system-loader parts do.
  return OxBaseSystemLoader::operator==(other) && m_simulationExpander == other.m_simulationExpander;
}
