#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONABCORE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONABCORE_H

#include "control/expressions/oxControlExpressionCoreBase.h"

/// The articulated-body core ("controlCoreAb"): like the joint-space core,
/// but its matrix and vector sub-trees give the weighting and gradient
/// already projected into the null space of J (N^T W and N^T F), and it
/// reuses the factorised Jacobian and null space that the manipulator's
/// active position state holds. It needs a velocity control system.
class OxControlExpressionABCore : public OxControlExpressionCoreBase {
public:
  OxControlExpressionABCore() = default;
  explicit OxControlExpressionABCore(OxControlExpressionContainer const* container)
      : OxControlExpressionCoreBase(container) {}
  OxControlExpressionABCore(OxControlExpressionABCore const& other) : OxControlExpressionCoreBase(other) {}
  OxControlExpressionABCore& operator=(OxControlExpressionABCore const& other) = default;
  ~OxControlExpressionABCore() override = default;

  bool operator==(OxControlExpressionABCore const& other) const {
    return OxControlExpressionCoreBase::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionABCore(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionABCore(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  /// Every early return leaves the previous result.
  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionABCore(); }
  static OxControlExpressionABCore nullObject() { return OxControlExpressionABCore(); }
  /// The joint-space core's sample weighting on this kind.
  static OxControlExpressionABCore testObject();
};

#endif
