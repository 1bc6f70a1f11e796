#ifndef OX_CONVERTSIMULATION_LOADERS_OXBASESIMULATIONLOADER_H
#define OX_CONVERTSIMULATION_LOADERS_OXBASESIMULATIONLOADER_H

#include <string>

#include "convertSimulation/loaders/oxSimulationExpander.h"
#include "convertSystem/loaders/oxBaseSystemLoader.h"

class OxSystemSimulation;

/// A system loader that also makes simulations: what the system loader
/// reads is expanded by the held simulation expander. Only the expander is
/// written and read; the system-loader base's members are not.
class OxBaseSimulationLoader : public OxBaseSystemLoader {
public:
  OxBaseSimulationLoader();
  OxBaseSimulationLoader(OxBaseSimulationLoader const& other);
  ~OxBaseSimulationLoader() override;
  OxBaseSimulationLoader& operator=(OxBaseSimulationLoader const& other);

  /// The expander under "simulationExpander" only.
  void registerComponents() override;

  virtual OxSimulationExpander const& simulationExpander() const;
  virtual void setSimulationExpander(OxSimulationExpander const& expander);
  /// Loads a visualizable stated system with the virtual system loader and,
  /// when that succeeds, expands it into `simulation` (left untouched
  /// otherwise). The load's result.
  virtual bool loadSimulationFromFile(OxSystemSimulation& simulation, std::string const& fileName) const;

  bool operator==(OxBaseSimulationLoader const& other) const;
  bool operator!=(OxBaseSimulationLoader const& other) const { return !(*this == other); }

private:
  OxSimulationExpander m_simulationExpander;
};

#endif
