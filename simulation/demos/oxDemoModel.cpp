#include "simulation/demos/oxDemoModel.h"

#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "foundCore/oxFileUtil.h"
#include "simulation/oxSystemSimulation.h"

bool OxDemoModel::load(OxSystemSimulation& simulation, std::string const& folder, std::string const& file) {
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/norix/" + folder);
  std::string const path = OxFileUtil::findFile(file);
  if (path.empty()) return false;
  return OxSimulationAllLoader().loadSimulationFromFile(simulation, path);
}
