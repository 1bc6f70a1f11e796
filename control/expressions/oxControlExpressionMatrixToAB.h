#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONMATRIXTOAB_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONMATRIXTOAB_H

#include "control/expressions/oxExpressionBaseUnary.h"
#include "control/velocity/oxJacobianTool.h"

/// The articulated-body form of a joint-space weighting
/// ("controlExpressionMatrixToAb"): with J the hard Jacobian held by the
/// manipulator's active position state (m rows; computed there when stale)
/// and N its null-space basis, an operand matrix W gives N^T W and an
/// operand column w the weights of a diagonal, N^T diag(w) (weights beyond
/// w's rows count as 0). Without hard rows W passes through and w becomes
/// the square diagonal matrix. The result stays as it was without a control
/// expression container, a velocity control system or an operand, and, with
/// a warning, for an index outside the active states.
class OxControlExpressionMatrixToAB : public OxExpressionBaseUnary {
public:
  OxControlExpressionMatrixToAB() = default;
  explicit OxControlExpressionMatrixToAB(OxExpressionContainer const* container)
      : OxExpressionBaseUnary(container) {}
  /// The operand is copied; the tool is working storage, fresh in a copy.
  OxControlExpressionMatrixToAB(OxControlExpressionMatrixToAB const& other) : OxExpressionBaseUnary(other) {}
  OxControlExpressionMatrixToAB& operator=(OxControlExpressionMatrixToAB const& other);
  ~OxControlExpressionMatrixToAB() override;

  bool operator==(OxControlExpressionMatrixToAB const& other) const {
    return OxExpressionBaseUnary::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionMatrixToAB(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionMatrixToAB(); }
  bool equality(OxXmlObject const* other) const override;
  /// Round trip inside a control expression container, which reads the operand.
  bool selfTest() const override;
  void setContainer(OxXmlBaseVariableCompoundType const* container) override {
    OxExpressionBaseUnary::setContainer(container);
  }

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionMatrixToAB(); }
  static OxControlExpressionMatrixToAB nullObject() { return OxControlExpressionMatrixToAB(); }
  /// An identity-matrix operand.
  static OxControlExpressionMatrixToAB testObject();

private:
  mutable OxJacobianTool m_tool;
};

#endif
