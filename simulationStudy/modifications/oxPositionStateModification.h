#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXPOSITIONSTATEMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXPOSITIONSTATEMODIFICATION_H

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "simulationStudy/modifications/oxStateModification.h"

/// Sets one joint value, or for the base index the base placement, of one
/// manipulator. Values: the joint value ("Joint Position"), or for the base
/// translation x, y, z and the quaternion W, X, Y, Z. Element
/// "positionStateModification".
class OxPositionStateModification : public OxStateModification {
public:
  /// Identity base position, joint position 0, link index 0.
  OxPositionStateModification();
  OxPositionStateModification(OxPositionStateModification const& other);
  OxPositionStateModification& operator=(OxPositionStateModification const& other);
  ~OxPositionStateModification() override;

  bool operator==(OxPositionStateModification const& other) const;
  bool operator!=(OxPositionStateModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void setFromModificationValues() override;
  /// False, state unchanged, for a manipulator or joint index out of range.
  bool modifyState(OxManipulatorSystemState& state) const override;
  /// Relays out the values (7 for the base, else 1; leading values kept);
  /// the typed members stay as they are.
  void setLinkIndex(unsigned int index) override;
  virtual OxCoordinateSystemTransformation const& basePosition() const { return m_basePosition; }
  /// Only for the base index; otherwise nothing changes.
  virtual void setBasePosition(OxCoordinateSystemTransformation const& position);
  virtual double jointPosition() const { return m_jointPosition; }
  /// Only for a joint index; otherwise nothing changes.
  virtual void setJointPosition(double position);

  OxXmlObject* clone() const override { return new OxPositionStateModification(*this); }
  OxXmlObject* newObject() const override { return new OxPositionStateModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxPositionStateModification.xml", copies, and the
  /// sample applied to the sample simulation (joint 2 of manipulator 0 at 1.2).
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxPositionStateModification(); }
  static OxPositionStateModification nullObject() { return OxPositionStateModification(); }
  /// Manipulator 0, link 2, joint position 1.2.
  static OxPositionStateModification testObject();

private:
  OxCoordinateSystemTransformation m_basePosition;
  double m_jointPosition = 0.0;
};

#endif
