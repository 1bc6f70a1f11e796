#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONPOTENTIALENERGYGRADIENT_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONPOTENTIALENERGYGRADIENT_H

#include "control/expressions/oxExpressionElement.h"
#include "manipulator/dynamics/oxGravitationalTorqueTool.h"
#include "manipulator/state/oxManipActiveState.h"

/// The gradient of the manipulator's potential energy in the environment's
/// gravity ("potentialEnergyGradient"): the joint gravitational torques, one
/// row per joint, and for a free base six more rows, the derivatives by a
/// translation of the base (M g) and by a small rotation of the base about
/// its frame's origin ((c - o) M x g), system axes; M the whole mass, c its
/// centre, o the base origin, g the up-gravity vector.
///
/// It is computed at the manipulator's active state in the velocity control
/// system, or, without one, at the context's position state. The result
/// stays as it was without a control expression container, a manipulator or
/// a state to compute at, and, with a warning, for an index outside the
/// active states.
class OxControlExpressionPotentialEnergyGradient : public OxExpressionElement {
public:
  OxControlExpressionPotentialEnergyGradient() = default;
  explicit OxControlExpressionPotentialEnergyGradient(OxExpressionContainer const* container)
      : OxExpressionElement(container) {}
  /// The tool and the own state are working storage, fresh in a copy.
  OxControlExpressionPotentialEnergyGradient(OxControlExpressionPotentialEnergyGradient const& other)
      : OxExpressionElement(other) {}
  OxControlExpressionPotentialEnergyGradient& operator=(
      OxControlExpressionPotentialEnergyGradient const& other);
  ~OxControlExpressionPotentialEnergyGradient() override;

  bool operator==(OxControlExpressionPotentialEnergyGradient const& other) const {
    return OxExpressionElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionPotentialEnergyGradient(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionPotentialEnergyGradient(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionPotentialEnergyGradient(); }
  static OxControlExpressionPotentialEnergyGradient nullObject() {
    return OxControlExpressionPotentialEnergyGradient();
  }
  static OxControlExpressionPotentialEnergyGradient testObject() {
    return OxControlExpressionPotentialEnergyGradient();
  }

private:
  mutable OxGravitationalTorqueTool m_tool;
  mutable OxManipulatorActiveState m_ownState;
};

#endif
