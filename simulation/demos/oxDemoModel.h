#ifndef OX_SIMULATION_DEMOS_OXDEMOMODEL_H
#define OX_SIMULATION_DEMOS_OXDEMOMODEL_H

#include <string>

class OxSystemSimulation;

/// The robot and object models of the demo data: a model lives in a folder
/// under "<data directory>/norix/" and is found through the file search
/// path, to which that folder is added for good.
class OxDemoModel {
public:
  /// Adds the model's folder ("tamsel" stands for
  /// "<data directory>/norix/tamsel") to the search path, looks `file` up
  /// there and loads it into `simulation` with the all-format loader. False
  /// when no such file is found (the simulation untouched) or it does not
  /// load; the loader reports why.
  static bool load(OxSystemSimulation& simulation, std::string const& folder, std::string const& file);
};

#endif
