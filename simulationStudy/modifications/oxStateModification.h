#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXSTATEMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXSTATEMODIFICATION_H

#include "simulationStudy/modifications/oxSimulationModification.h"

class OxManipulatorSystemState;

/// A modification of the system state a simulation starts from. The minor
/// index is a link index (element "linkIndex"; BaseIndex for the base).
class OxStateModification : public OxSimulationModification {
public:
  OxStateModification() = default;
  OxStateModification(OxStateModification const& other) = default;
  OxStateModification& operator=(OxStateModification const& other) = default;
  ~OxStateModification() override;

  /// Modifies a copy of the simulation's state and, on success, hands it
  /// back with setCurrentState; on failure the simulation is untouched.
  bool modifySimulation(OxSystemSimulation& simulation) const override;
  /// False, with the state unchanged, when the modification does not apply.
  virtual bool modifyState(OxManipulatorSystemState& state) const = 0;
  virtual unsigned int linkIndex() const { return minorIndex(); }
  virtual void setLinkIndex(unsigned int index) { setMinorIndex(index); }

  void registerComponents() override;
};

#endif
