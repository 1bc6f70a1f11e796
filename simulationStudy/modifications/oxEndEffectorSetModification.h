#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXENDEFFECTORSETMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXENDEFFECTORSETMODIFICATION_H

#include "control/endEffectors/oxEndEffectorSet.h"
#include "simulationStudy/modifications/oxRunTimeSimulationModification.h"

/// Switches one manipulator's end-effector set: entry k, set k, from
/// times[k] on. Element "endEffectorSetModification".
class OxEndEffectorSetModification : public OxRunTimeSimulationModification {
public:
  typedef OxXmlVectorType<OxEndEffectorSet> EndEffectorSets;

  OxEndEffectorSetModification() = default;
  OxEndEffectorSetModification(OxEndEffectorSetModification const& other);
  OxEndEffectorSetModification& operator=(OxEndEffectorSetModification const& other);
  ~OxEndEffectorSetModification() override;

  bool operator==(OxEndEffectorSetModification const& other) const;
  bool operator!=(OxEndEffectorSetModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// Installs the next set when it is due (which re-initialises the
  /// simulation's components). False, nothing changed, once every entry is
  /// used; true otherwise, also when the entry is not yet due.
  bool modifySimulation(double t, OxSystemSimulation& simulation) const override;
  virtual EndEffectorSets const& endEffectorSets() const { return m_endEffectorSets; }
  /// Both lists take the leading entries, as many as the shorter one holds.
  virtual void setTimesAndEndEffectorSets(Times const& times, EndEffectorSets const& sets);

  /// The compound read; times and sets of different lengths are cut to the
  /// shorter, with a message.
  bool read(OxXmlReader& reader) override;
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxEndEffectorSetModification(*this); }
  OxXmlObject* newObject() const override { return new OxEndEffectorSetModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxEndEffectorSetModification.xml", copies, and the
  /// sample applied to the sample simulation.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxEndEffectorSetModification(); }
  static OxEndEffectorSetModification nullObject() { return OxEndEffectorSetModification(); }
  /// Manipulator 0 at times 0 and 1, each time the sample end-effector set.
  static OxEndEffectorSetModification testObject();

private:
  EndEffectorSets m_endEffectorSets;
};

#endif
