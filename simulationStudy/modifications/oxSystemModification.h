#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXSYSTEMMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXSYSTEMMODIFICATION_H

#include <string>

#include "simulationStudy/modifications/oxSimulationModification.h"

class OxIndividualManipulator;
class OxManipulatorLink;
class OxStatedSystem;

/// A modification of the manipulator system of a simulation. The minor index
/// is a link index (element "linkIndex"; BaseIndex for the manipulator's
/// own base link).
class OxSystemModification : public OxSimulationModification {
public:
  OxSystemModification() = default;
  OxSystemModification(OxSystemModification const& other) = default;
  OxSystemModification& operator=(OxSystemModification const& other) = default;
  ~OxSystemModification() override;

  /// Modifies a copy of the simulation's stated system and, on success,
  /// hands it back with setStatedSystem; on failure the simulation is
  /// untouched.
  bool modifySimulation(OxSystemSimulation& simulation) const override;
  /// False, with the stated system unchanged, when the modification does not
  /// apply.
  virtual bool modifyStatedSystem(OxStatedSystem& statedSystem) const = 0;
  virtual unsigned int linkIndex() const { return minorIndex(); }
  virtual void setLinkIndex(unsigned int index) { setMinorIndex(index); }

  void registerComponents() override;

protected:
  /// The addressed link of the stated system's manipulator, or null when
  /// either index is out of range or its label is not unique.
  OxManipulatorLink const* addressedLink(OxStatedSystem const& statedSystem) const;
  /// Whether at most one link of the manipulator (its base included) carries
  /// the label; otherwise a message. The stated system replaces a link's
  /// properties by label, so a shared label would send the change to the
  /// first link that carries it. `index` names the manipulator in the message.
  static bool labelIsUnique(OxIndividualManipulator const& manipulator, unsigned int index,
                            std::string const& label);
};

#endif
