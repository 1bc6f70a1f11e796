#ifndef OX_CONTROL_ENDEFFECTORS_OXFREESPININZENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXFREESPININZENDEFFECTOR_H

#include "control/endEffectors/oxFrameAxesEndEffector.h"

/// Constrains a frame fixed to a link like the frame end-effector but leaves
/// the spin about the frame's own z axis free. Five rows, all in the axes of
/// the current end-effector frame: linear velocity x, y, z of its origin,
/// then angular velocity about its x and y axes.
class OxFreeSpinInZEndEffector : public OxFrameAxesEndEffector {
public:
  OxFreeSpinInZEndEffector() = default;
  OxFreeSpinInZEndEffector(OxFreeSpinInZEndEffector const& other) = default;
  OxFreeSpinInZEndEffector& operator=(OxFreeSpinInZEndEffector const& other) = default;
  ~OxFreeSpinInZEndEffector() override = default;

  bool operator==(OxFreeSpinInZEndEffector const& other) const { return OxFrameAxesEndEffector::operator==(other); }
  bool operator!=(OxFreeSpinInZEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxFreeSpinInZEndEffector(*this); }
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxFreeSpinInZEndEffector(); }

  OxToken const& token() const override { return classToken(); }
  static OxToken const& classToken();
  static OxFreeSpinInZEndEffector nullObject() { return OxFreeSpinInZEndEffector(); }
  /// "testString" and the sample transformation as frame.
  static OxFreeSpinInZEndEffector testObject();
  static OxXmlObject* creator() { return new OxFreeSpinInZEndEffector(); }

protected:
  RowComponents const& rowComponents() const override;
  char const* kindName() const override { return "OxFreeSpinInZEndEffector"; }
  char const* jacobianWarningName() const override { return "OxFreeSpinInZEndEffector"; }
};

#endif
