#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONMASSMATRIXAB_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONMASSMATRIXAB_H

#include "control/expressions/oxExpressionElement.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"

/// The mass matrix in articulated-body form ("massMatrixAb"): N^T M, with
/// N the null-space basis that the manipulator's active position state
/// holds, one row per column of N. Row i is the inverse dynamics (no
/// velocity, gravity or external force) of the i-th null-space column taken
/// as joint accelerations, so M itself is never formed. Without a null
/// space and without hard constraints N is the identity and the result is
/// the mass matrix. The result stays as it was without a control expression
/// container or a manipulator, and, with a warning, for an index outside
/// the active states or without an end-effector set.
class OxControlExpressionMassMatrixAB : public OxExpressionElement {
public:
  OxControlExpressionMassMatrixAB() = default;
  explicit OxControlExpressionMassMatrixAB(OxExpressionContainer const* container)
      : OxExpressionElement(container) {}
  /// The tool is working storage: a copy starts with a fresh one.
  OxControlExpressionMassMatrixAB(OxControlExpressionMassMatrixAB const& other)
      : OxExpressionElement(other) {}
  OxControlExpressionMassMatrixAB& operator=(OxControlExpressionMassMatrixAB const& other);
  ~OxControlExpressionMassMatrixAB() override;

  bool operator==(OxControlExpressionMassMatrixAB const& other) const {
    return OxExpressionElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionMassMatrixAB(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionMassMatrixAB(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionMassMatrixAB(); }
  static OxControlExpressionMassMatrixAB nullObject() { return OxControlExpressionMassMatrixAB(); }
  static OxControlExpressionMassMatrixAB testObject() { return OxControlExpressionMassMatrixAB(); }

private:
  mutable OxMassMatrixTool m_tool;
};

#endif
