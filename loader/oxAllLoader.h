#ifndef OX_LOADER_OXALLLOADER_H
#define OX_LOADER_OXALLLOADER_H

#include <string>

#include "convertSimulation/loaders/oxSimulationAllLoader.h"

class OxSystemSimulation;

/// The application's entry for opening a file as a simulation: simulation
/// documents (plain or gzip) and every system or mesh format the simulation
/// loader knows. Names go through the file search, so a URL is not a file
/// here. Constructed for one load; it keeps nothing between loads.
class OxAllLoader {
public:
  OxAllLoader() = default;

  /// Fills `simulation` in place from the named file. False when the name
  /// does not resolve or the file does not load; the simulation then holds
  /// what the failed load left, untouched when nothing was read.
  bool loadSimulationFromFile(OxSystemSimulation& simulation, std::string const& name) const;

private:
  OxSimulationAllLoader m_loader;
};

#endif
