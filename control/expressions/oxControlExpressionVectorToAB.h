#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONVECTORTOAB_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONVECTORTOAB_H

#include "control/expressions/oxExpressionBaseUnary.h"
#include "control/velocity/oxJacobianTool.h"

/// The articulated-body form of a joint-space gradient
/// ("controlExpressionVectorToAb"): N^T g for the operand column g, with N
/// the null-space basis of the hard Jacobian held by the manipulator's
/// active position state (the Jacobian computed there when stale), n - m
/// entries; without hard rows g passes through. The result stays as it was
/// without a control expression container, a velocity control system or an
/// operand, and, with a warning, for an index outside the active states.
class OxControlExpressionVectorToAB : public OxExpressionBaseUnary {
public:
  OxControlExpressionVectorToAB() = default;
  explicit OxControlExpressionVectorToAB(OxExpressionContainer const* container)
      : OxExpressionBaseUnary(container) {}
  /// The operand is copied; the tool is working storage, fresh in a copy.
  OxControlExpressionVectorToAB(OxControlExpressionVectorToAB const& other) : OxExpressionBaseUnary(other) {}
  OxControlExpressionVectorToAB& operator=(OxControlExpressionVectorToAB const& other);
  ~OxControlExpressionVectorToAB() override;

  bool operator==(OxControlExpressionVectorToAB const& other) const {
    return OxExpressionBaseUnary::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionVectorToAB(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionVectorToAB(); }
  bool equality(OxXmlObject const* other) const override;
  /// Round trip inside a control expression container, which reads the operand.
  bool selfTest() const override;
  void setContainer(OxXmlBaseVariableCompoundType const* container) override {
    OxExpressionBaseUnary::setContainer(container);
  }

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionVectorToAB(); }
  static OxControlExpressionVectorToAB nullObject() { return OxControlExpressionVectorToAB(); }
  /// A single-element column operand of size 12, the element at 2.
  static OxControlExpressionVectorToAB testObject();

private:
  mutable OxJacobianTool m_tool;
};

#endif
