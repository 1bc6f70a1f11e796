#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXMASSPROPERTYMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXMASSPROPERTYMODIFICATION_H

#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "simulationStudy/modifications/oxSystemModification.h"

/// Replaces the rigid-body mass properties of one link. Values: "Mass", the
/// first moment x, y, z and the second moment XX, YY, ZZ, XY, XZ, YZ.
/// Element "massPropertyModification".
class OxMassPropertyModification : public OxSystemModification {
public:
  OxMassPropertyModification();
  OxMassPropertyModification(OxMassPropertyModification const& other);
  OxMassPropertyModification& operator=(OxMassPropertyModification const& other);
  ~OxMassPropertyModification() override;

  bool operator==(OxMassPropertyModification const& other) const;
  bool operator!=(OxMassPropertyModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// With ten values, the mass properties made valid (repaired).
  void setFromModificationValues() override;
  /// The link keeps its shapes. False for an index out of range.
  bool modifyStatedSystem(OxStatedSystem& statedSystem) const override;
  virtual OxRigidBodyMassProperties const& massProperties() const { return m_massProperties; }
  /// Stored as given, without repair.
  virtual void setMassProperties(OxRigidBodyMassProperties const& properties);

  OxXmlObject* clone() const override { return new OxMassPropertyModification(*this); }
  OxXmlObject* newObject() const override { return new OxMassPropertyModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxMassPropertyModification.xml", copies, and the
  /// sample applied to the sample simulation (mass 10).
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxMassPropertyModification(); }
  static OxMassPropertyModification nullObject() { return OxMassPropertyModification(); }
  /// Manipulator 0, link 2, a uniform solid sphere of mass 10 and radius 0.2.
  static OxMassPropertyModification testObject();

private:
  OxRigidBodyMassProperties m_massProperties;
};

#endif
