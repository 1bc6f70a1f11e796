/*
 * Finds a model file of the demo data and loads it, the lookup handing its path to the loader,
 * which is not called when the path is empty.
 */
#include "simulation/demos/oxDemoModel.h"

#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "foundCore/oxFileUtil.h"
#include "simulation/oxSystemSimulation.h"

std::string OxDemoModel::find(std::string const& folder, std::string const& file) {
  std::string directory = OxFileUtil::getDataDirectory() + "/norix/" + folder;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  OxFileUtil::addDirectory(directory);
  // Leading slashes are dropped before joining, so "/a.oxz" is looked up as "a.oxz"; a name that
  // is empty or all slashes names no file.
  std::size_t const start = file.find_first_not_of('/');
  if (start == std::string::npos) return std::string();
  std::string const own = OxFileUtil::findFile(directory + "/" + file.substr(start));
  return own.empty() ? OxFileUtil::findFile(file) : own;
}

bool OxDemoModel::load(OxSystemSimulation& simulation, std::string const& folder, std::string const& file) {
  std::string const path = find(folder, file);
  if (path.empty()) return false;
  return OxSimulationAllLoader().loadSimulationFromFile(simulation, path);
}
