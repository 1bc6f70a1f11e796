#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXDESIREDPLACEMENTMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXDESIREDPLACEMENTMODIFICATION_H

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "simulationStudy/modifications/oxSimulationModification.h"

/// Sets the desired placement (system frame) of one end-effector of one
/// manipulator in the simulation's position control. The minor index is the
/// end-effector index (element "endEffectorIndex"). Values: translation
/// x, y, z and the quaternion W, X, Y, Z. Element
/// "desiredPlacementModification".
class OxDesiredPlacementModification : public OxSimulationModification {
public:
  /// The identity placement.
  OxDesiredPlacementModification();
  OxDesiredPlacementModification(OxDesiredPlacementModification const& other);
  OxDesiredPlacementModification& operator=(OxDesiredPlacementModification const& other);
  ~OxDesiredPlacementModification() override;

  bool operator==(OxDesiredPlacementModification const& other) const;
  bool operator!=(OxDesiredPlacementModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// False, placements unchanged, for a manipulator index out of range or an
  /// end-effector index the placement rejects (which it reports).
  bool modifySimulation(OxSystemSimulation& simulation) const override;
  void setFromModificationValues() override;
  virtual unsigned int endEffectorIndex() const { return minorIndex(); }
  virtual void setEndEffectorIndex(unsigned int index) { setMinorIndex(index); }
  virtual OxCoordinateSystemTransformation const& desiredPlacement() const { return m_desiredPlacement; }
  virtual void setDesiredPlacement(OxCoordinateSystemTransformation const& placement);

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxDesiredPlacementModification(*this); }
  OxXmlObject* newObject() const override { return new OxDesiredPlacementModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxDesiredPlacementModification.xml", copies, and the
  /// sample applied to the sample simulation.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDesiredPlacementModification(); }
  static OxDesiredPlacementModification nullObject() { return OxDesiredPlacementModification(); }
  /// Manipulator 0, end-effector 0, the sample transformation moved to an x
  /// translation of 0.5.
  static OxDesiredPlacementModification testObject();

private:
  OxCoordinateSystemTransformation m_desiredPlacement;
};

#endif
