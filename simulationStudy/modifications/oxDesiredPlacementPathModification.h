#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXDESIREDPLACEMENTPATHMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXDESIREDPLACEMENTPATHMODIFICATION_H

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "simulationStudy/modifications/oxRunTimeSimulationModification.h"

/// Moves one end-effector's desired placement (system frame): entry k from
/// times[k] on. The minor index is the end-effector index (element
/// "endEffectorIndex"). Element "desiredPlacementPathModification".
class OxDesiredPlacementPathModification : public OxRunTimeSimulationModification {
public:
  typedef OxXmlVectorType<OxCoordinateSystemTransformation> Path;

  OxDesiredPlacementPathModification() = default;
  OxDesiredPlacementPathModification(OxDesiredPlacementPathModification const& other);
  OxDesiredPlacementPathModification& operator=(OxDesiredPlacementPathModification const& other);
  ~OxDesiredPlacementPathModification() override;

  bool operator==(OxDesiredPlacementPathModification const& other) const;
  bool operator!=(OxDesiredPlacementPathModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// Sets the next placement when it is due. False, counter kept, for a
  /// manipulator index out of range; false, placement unchanged but counter
  /// advanced, for an end-effector index the placement rejects (reported by
  /// it); true otherwise, also when nothing was due or left.
  bool modifySimulation(double t, OxSystemSimulation& simulation) const override;
  virtual unsigned int endEffectorIndex() const { return minorIndex(); }
  virtual void setEndEffectorIndex(unsigned int index) { setMinorIndex(index); }
  virtual Path const& desiredPlacementPath() const { return m_path; }
  /// Both lists take the leading entries, as many as the shorter one holds.
  virtual void setTimesAndDesiredPlacementPath(Times const& times, Path const& path);

  /// The compound read; times and a path of different lengths are cut to
  /// the shorter, with a message.
  bool read(OxXmlReader& reader) override;
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxDesiredPlacementPathModification(*this); }
  OxXmlObject* newObject() const override { return new OxDesiredPlacementPathModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxDesiredPlacementPathModification.xml", copies, and
  /// the sample applied at 0 and 1.2 (x translations 0.5, then 0.75).
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDesiredPlacementPathModification(); }
  static OxDesiredPlacementPathModification nullObject() { return OxDesiredPlacementPathModification(); }
  /// End-effector 0 of manipulator 0 at times 0 and 1 to the sample
  /// transformation with x translations 0.5 and 0.75.
  static OxDesiredPlacementPathModification testObject();

private:
  Path m_path;
};

#endif
