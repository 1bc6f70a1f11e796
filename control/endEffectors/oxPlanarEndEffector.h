#ifndef OX_CONTROL_ENDEFFECTORS_PLANARENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_PLANARENDEFFECTOR_H

#include "control/endEffectors/oxFrameAxesEndEffector.h"

/// Keeps a frame fixed to a link moving in its own x-y plane: three rows in
/// the frame's current axes, the linear velocity along z and the angular
/// velocity about x and y. Translation in the plane and spin about z are free.
class OxPlanarEndEffector : public OxFrameAxesEndEffector {
public:
  OxPlanarEndEffector() = default;
  OxPlanarEndEffector(OxPlanarEndEffector const& other) = default;
  OxPlanarEndEffector& operator=(OxPlanarEndEffector const& other) = default;
  ~OxPlanarEndEffector() override = default;

  bool operator==(OxPlanarEndEffector const& other) const { return OxFrameAxesEndEffector::operator==(other); }
  bool operator!=(OxPlanarEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxPlanarEndEffector(*this); }
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxPlanarEndEffector(); }

  OxToken const& token() const override { return classToken(); }
  static OxToken const& classToken();
  static OxPlanarEndEffector nullObject() { return OxPlanarEndEffector(); }
  /// "testString" and the sample transformation as frame.
  static OxPlanarEndEffector testObject();
  static OxXmlObject* creator() { return new OxPlanarEndEffector(); }

protected:
  RowComponents const& rowComponents() const override;
  char const* kindName() const override { return "OxPlanarEndEffector"; }
};

#endif
