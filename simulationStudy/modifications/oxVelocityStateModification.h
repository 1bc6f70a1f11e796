#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXVELOCITYSTATEMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXVELOCITYSTATEMODIFICATION_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "simulationStudy/modifications/oxStateModification.h"

/// Sets one joint rate, or for the base index the base velocity, of one
/// manipulator. Values: the joint rate ("Joint Velocity"), or for the base
/// linear x, y, z and angular x, y, z. Element "velocityStateModification".
class OxVelocityStateModification : public OxStateModification {
public:
  /// Zero base velocity, joint velocity 0, link index 0.
  OxVelocityStateModification();
  OxVelocityStateModification(OxVelocityStateModification const& other);
  OxVelocityStateModification& operator=(OxVelocityStateModification const& other);
  ~OxVelocityStateModification() override;

  bool operator==(OxVelocityStateModification const& other) const;
  bool operator!=(OxVelocityStateModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void setFromModificationValues() override;
  /// False, state unchanged, for a manipulator or joint index out of range.
  bool modifyState(OxManipulatorSystemState& state) const override;
  /// Relays out the values (6 for the base, else 1; leading values kept);
  /// the typed members stay as they are.
  void setLinkIndex(unsigned int index) override;
  virtual OxGeneralMotion const& baseVelocity() const { return m_baseVelocity; }
  /// Only for the base index; otherwise nothing changes.
  virtual void setBaseVelocity(OxGeneralMotion const& velocity);
  virtual double jointVelocity() const { return m_jointVelocity; }
  /// Only for a joint index; otherwise nothing changes.
  virtual void setJointVelocity(double velocity);

  OxXmlObject* clone() const override { return new OxVelocityStateModification(*this); }
  OxXmlObject* newObject() const override { return new OxVelocityStateModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxVelocityStateModification.xml", copies, and the
  /// sample applied to the sample simulation (joint 2 of manipulator 0 at 0.5).
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxVelocityStateModification(); }
  static OxVelocityStateModification nullObject() { return OxVelocityStateModification(); }
  /// Manipulator 0, link 2, joint velocity 0.5.
  static OxVelocityStateModification testObject();

private:
  OxGeneralMotion m_baseVelocity;
  double m_jointVelocity = 0.0;
};

#endif
