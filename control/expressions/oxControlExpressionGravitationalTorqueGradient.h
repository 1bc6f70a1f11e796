#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONGRAVITATIONALTORQUEGRADIENT_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONGRAVITATIONALTORQUEGRADIENT_H

#include <string>

#include "control/expressions/oxExpressionElement.h"
#include "manipulator/dynamics/oxGravitationalTorqueTool.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxXmlBasicType.h"

/// The gradient over the joints of half the squared gravitational torque
/// of one joint ("gravitationalTorqueGradient"): tau_a d(tau_a)/dq, a
/// column of one row per joint (also for a free base), a the joint of the
/// link named by `linkIdentifier` in the context's manipulator of the
/// stated system. The base link names no joint and gives zeros; an
/// identifier that names no link gives zeros and a warning.
///
/// It is computed at the manipulator's active state in the velocity control
/// system, or, without one, at the context's position state. The result
/// stays as it was without a control expression container, a stated system,
/// a manipulator or a state to compute at, and, with a warning, for an
/// index outside the active states.
class OxControlExpressionGravitationalTorqueGradient : public OxExpressionElement {
public:
  OxControlExpressionGravitationalTorqueGradient() = default;
  explicit OxControlExpressionGravitationalTorqueGradient(OxExpressionContainer const* container)
      : OxExpressionElement(container) {}
  /// The identifier is copied; the tool and the own state are fresh.
  OxControlExpressionGravitationalTorqueGradient(OxControlExpressionGravitationalTorqueGradient const& other)
      : OxExpressionElement(other), m_linkIdentifier(other.m_linkIdentifier) {}
  OxControlExpressionGravitationalTorqueGradient& operator=(
      OxControlExpressionGravitationalTorqueGradient const& other);
  ~OxControlExpressionGravitationalTorqueGradient() override;

  /// The element part and the link identifier.
  bool operator==(OxControlExpressionGravitationalTorqueGradient const& other) const {
    return OxExpressionElement::operator==(other) && m_linkIdentifier == other.m_linkIdentifier;
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionGravitationalTorqueGradient(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionGravitationalTorqueGradient(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;
  virtual std::string const& linkIdentifier() const { return m_linkIdentifier.value(); }
  virtual void setLinkIdentifier(std::string const& identifier) { m_linkIdentifier = identifier; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionGravitationalTorqueGradient(); }
  static OxControlExpressionGravitationalTorqueGradient nullObject() {
    return OxControlExpressionGravitationalTorqueGradient();
  }
  /// Link identifier "test".
  static OxControlExpressionGravitationalTorqueGradient testObject();

private:
  OxXmlBasicType<std::string> m_linkIdentifier;
  mutable OxGravitationalTorqueTool m_tool;
  mutable OxManipulatorActiveState m_ownState;
};

#endif
