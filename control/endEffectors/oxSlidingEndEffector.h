#ifndef OX_CONTROL_ENDEFFECTORS_SLIDINGENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_SLIDINGENDEFFECTOR_H

#include "control/endEffectors/oxFrameAxesEndEffector.h"

/// Controls a frame fixed to a link in all but translation along its own x
/// axis, along which it may slide: five rows in the frame's current axes, the
/// linear velocity along y and z and the angular velocity about x, y and z.
class OxSlidingEndEffector : public OxFrameAxesEndEffector {
public:
  OxSlidingEndEffector() = default;
  OxSlidingEndEffector(OxSlidingEndEffector const& other) = default;
  OxSlidingEndEffector& operator=(OxSlidingEndEffector const& other) = default;
  ~OxSlidingEndEffector() override = default;

  bool operator==(OxSlidingEndEffector const& other) const { return OxFrameAxesEndEffector::operator==(other); }
  bool operator!=(OxSlidingEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxSlidingEndEffector(*this); }
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxSlidingEndEffector(); }

  OxToken const& token() const override { return classToken(); }
  /// The placement P * F in the system, or false (placement unchanged, no
  /// message) when the link is missing.
  virtual bool calculateFrameInSystem(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                      OxCoordinateSystemTransformation& placement) const {
    return findFrameInSystem(manipulator, state, placement);
  }

  static OxToken const& classToken();
  static OxSlidingEndEffector nullObject() { return OxSlidingEndEffector(); }
  /// "testString" and the sample transformation as frame.
  static OxSlidingEndEffector testObject();
  static OxXmlObject* creator() { return new OxSlidingEndEffector(); }

protected:
  RowComponents const& rowComponents() const override;
  char const* kindName() const override { return "OxSlidingEndEffector"; }
};

#endif
