#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXSTATERANDOMMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXSTATERANDOMMODIFICATION_H

#include "manipulator/state/oxStateRandomVariation.h"
#include "simulationStudy/modifications/oxStateModification.h"

/// Replaces every manipulator's position and velocity state by a random
/// variation of it: all position states first, then all velocity states,
/// manipulators in index order, each with its own variation or the default
/// one past the per-manipulator list. Draws from the calling thread's
/// generator (OxRandom), so a seeded thread repeats its draws. No values; the
/// indices are carried but not used. Element "stateRandomModification".
class OxStateRandomModification : public OxStateModification {
public:
  OxStateRandomModification() = default;
  OxStateRandomModification(OxStateRandomModification const& other);
  OxStateRandomModification& operator=(OxStateRandomModification const& other);
  ~OxStateRandomModification() override;

  bool operator==(OxStateRandomModification const& other) const;
  bool operator!=(OxStateRandomModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void setFromModificationValues() override {}
  /// Always true.
  bool modifyState(OxManipulatorSystemState& state) const override;
  virtual OxStateRandomVariation const& stateRandomVariation() const { return m_variation; }
  virtual void setStateRandomVariation(OxStateRandomVariation const& variation) { m_variation = variation; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxStateRandomModification(*this); }
  OxXmlObject* newObject() const override { return new OxStateRandomModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxStateRandomModification.xml", copies, and the
  /// object read back applied to the sample simulation.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStateRandomModification(); }
  static OxStateRandomModification nullObject() { return OxStateRandomModification(); }
  static OxStateRandomModification testObject() { return OxStateRandomModification(); }

private:
  OxStateRandomVariation m_variation;
};

#endif
