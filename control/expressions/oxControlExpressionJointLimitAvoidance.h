#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONJOINTLIMITAVOIDANCE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONJOINTLIMITAVOIDANCE_H

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"

/// The joint-limit avoidance gradient ("jointLimitAvoidance"): a column
/// with one row per joint (six more, always 0, for a free base) that pushes
/// every joint standing in a zone next to one of its limits back towards the
/// inside of its range.
///
/// A zone is `avoidanceZone` wide (in joint units, or as a fraction of the
/// joint's range when `fractional`), at most half the range. A joint at
/// depth d inside its lower zone gets +A d^(p+1) / S, inside its upper zone
/// -A d^(p+1) / S, with A = max / z^p, p the exponent and S the sum of the
/// depths of all joints in a zone; a single joint in a zone thus gets
/// +-max (d / z)^p, max on the limit itself. Joints outside the zones get 0.
///
/// The result stays as it was without a control expression container, a
/// manipulator or a position state; the position state supplies the joint
/// positions (missing ones count as inside the range).
class OxControlExpressionJointLimitAvoidance : public OxExpressionElement {
public:
  OxControlExpressionJointLimitAvoidance() = default;
  explicit OxControlExpressionJointLimitAvoidance(OxExpressionContainer const* container)
      : OxExpressionElement(container) {}
  OxControlExpressionJointLimitAvoidance(OxControlExpressionJointLimitAvoidance const& other);
  OxControlExpressionJointLimitAvoidance& operator=(OxControlExpressionJointLimitAvoidance const& other);
  ~OxControlExpressionJointLimitAvoidance() override;

  /// The element part and the four parameters.
  bool operator==(OxControlExpressionJointLimitAvoidance const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionJointLimitAvoidance(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionJointLimitAvoidance(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;
  /// The power p of the penetration depth.
  virtual double exponent() const { return m_exponent.value(); }
  virtual void setExponent(double exponent) { m_exponent = exponent; }
  /// The width of each zone: joint units, or a fraction of the range.
  virtual double avoidanceZone() const { return m_avoidanceZone.value(); }
  virtual void setAvoidanceZone(double zone) { m_avoidanceZone = zone; }
  virtual bool const& fractional() const { return m_fractional.value(); }
  virtual void setFractional(bool const& fractional) { m_fractional = fractional; }
  /// The gradient's magnitude on a limit, for a single joint in a zone.
  virtual double maximum() const { return m_maximum.value(); }
  virtual void setMaximum(double maximum) { m_maximum = maximum; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionJointLimitAvoidance(); }
  static OxControlExpressionJointLimitAvoidance nullObject() {
    return OxControlExpressionJointLimitAvoidance();
  }
  /// Exponent 2, zone 0.75, max 50.
  static OxControlExpressionJointLimitAvoidance testObject();

private:
  OxXmlBasicType<double> m_exponent{3.0};
  OxXmlBasicType<double> m_avoidanceZone{0.5};
  OxXmlBasicType<double> m_maximum{50.0};
  OxXmlBasicType<bool> m_fractional{false};
};

#endif
