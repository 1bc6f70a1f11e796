#ifndef OX_CONTROL_POSITION_OXPOSCONTSYSTEMWITHACC_H
#define OX_CONTROL_POSITION_OXPOSCONTSYSTEMWITHACC_H

#include "control/position/oxPosContSystem.h"

/// Position control whose commanded end-effector velocities are corrected
/// by half a control step of the end-effectors' current accelerations
/// ("positionControlSystemWithAcceleration"): v_cmd[k] -= 0.5 a[k] dt.
///
/// It remembers the last desired placements it was given: giving the same
/// vector again changes nothing, even after `setSafePlacementVector`.
/// "accContWeight" is stored, read, written, copied and compared only.
class OxPositionControlSystemWithAcceleration : public OxPositionControlSystem {
public:
  OxPositionControlSystemWithAcceleration() = default;
  /// The base part and the weight; the last desired placements and the
  /// scratch start empty.
  OxPositionControlSystemWithAcceleration(OxPositionControlSystemWithAcceleration const& other);
  OxPositionControlSystemWithAcceleration& operator=(OxPositionControlSystemWithAcceleration const& other);
  ~OxPositionControlSystemWithAcceleration() override = default;

  bool operator==(OxPositionControlSystemWithAcceleration const& other) const;
  bool operator!=(OxPositionControlSystemWithAcceleration const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxPositionControlSystemWithAcceleration(*this); }
  OxXmlObject* newObject() const override { return new OxPositionControlSystemWithAcceleration(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of the test object with copies.
  bool selfTest() const override;
  void registerComponents() override;
  OxToken const& token() const override { return classToken(); }

  /// Nothing when `placements` equals the last vector given; otherwise it
  /// becomes the last vector and the desired placements.
  void setDesiredPlacementVector(Placements const& placements) override;
  /// The base's commands of manipulator i (with its checks), each then
  /// corrected by -0.5 a dt; false when the base cannot form them.
  bool calculateGeneralMotion(unsigned int i) override;

  /// Desired placements := actual placements: the manipulators stay.
  virtual void setSafePlacementVector();
  virtual double accContWeight() const { return m_accContWeight.value(); }
  virtual void setAccContWeight(double weight);
  virtual bool calculateGeneralAcceleration(unsigned int) { return true; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxPositionControlSystemWithAcceleration(); }
  static OxPositionControlSystemWithAcceleration nullObject() {
    return OxPositionControlSystemWithAcceleration();
  }
  /// Time step 0.012, 16 iterations, two passes.
  static OxPositionControlSystemWithAcceleration testObject();

private:
  OxXmlBasicType<double> m_accContWeight{0.2};
  Placements m_lastDesiredPlacements;
  OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > m_endEffectorAccelerations;
};

#endif
