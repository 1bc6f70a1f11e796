#ifndef OX_CONTROL_ENDEFFECTORS_SLIDEXSPINZENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_SLIDEXSPINZENDEFFECTOR_H

#include "control/endEffectors/oxFrameAxesEndEffector.h"

/// The sliding end-effector with its spin about the frame's own z axis free
/// too: four rows in the frame's current axes, the linear velocity along y
/// and z and the angular velocity about x and y.
class OxSlideXSpinZEndEffector : public OxFrameAxesEndEffector {
public:
  OxSlideXSpinZEndEffector() = default;
  OxSlideXSpinZEndEffector(OxSlideXSpinZEndEffector const& other) = default;
  OxSlideXSpinZEndEffector& operator=(OxSlideXSpinZEndEffector const& other) = default;
  ~OxSlideXSpinZEndEffector() override = default;

  bool operator==(OxSlideXSpinZEndEffector const& other) const { return OxFrameAxesEndEffector::operator==(other); }
  bool operator!=(OxSlideXSpinZEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxSlideXSpinZEndEffector(*this); }
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxSlideXSpinZEndEffector(); }

  OxToken const& token() const override { return classToken(); }
  static OxToken const& classToken();
  static OxSlideXSpinZEndEffector nullObject() { return OxSlideXSpinZEndEffector(); }
  /// "testString" and the sample transformation as frame.
  static OxSlideXSpinZEndEffector testObject();
  static OxXmlObject* creator() { return new OxSlideXSpinZEndEffector(); }

protected:
  RowComponents const& rowComponents() const override;
  char const* kindName() const override { return "OxSlideXSpinZEndEffector"; }
};

#endif
