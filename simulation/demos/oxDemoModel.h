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
  /// Adds the model's folder to the search path as load() does and gives
  /// the path of `file` in it; when it is not there, wherever the search
  /// path finds it; "" when nowhere. Models of different folders share file
  /// names ("kelsa.s3ds"), so a folder added for another model earlier must
  /// not supply this one.
  static std::string find(std::string const& folder, std::string const& file);
};

#endif
