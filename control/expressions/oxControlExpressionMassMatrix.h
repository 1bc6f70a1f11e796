#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONMASSMATRIX_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONMASSMATRIX_H

#include "control/expressions/oxExpressionElement.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"

/// The mass matrix of the context's manipulator ("massMatrix"), the usual
/// weighting of the core expression: n x n over the joints for a fixed base,
/// (n + 6) x (n + 6) with the base's linear and angular variables after the
/// joints (system axes) for a free base. Each joint's diagonal entry also
/// holds its actuator's reflected rotor inertia, as the inverse dynamics
/// (and so the articulated-body form) sees it. It is computed at the manipulator's
/// active state in the velocity control system, or, without one, at the
/// context's position state. The result stays as it was without a control
/// expression container or a manipulator, and, with a warning, for an index
/// outside the active states.
class OxControlExpressionMassMatrix : public OxExpressionElement {
public:
  /// Provided, not defaulted: value-initialisation (`new T()`, as the
  /// reader's creator makes each expression) would zero the whole object, the
  /// mass-matrix tool's work members included, before building it.
  OxControlExpressionMassMatrix();
  explicit OxControlExpressionMassMatrix(OxExpressionContainer const* container)
      : OxExpressionElement(container) {}
  /// The tool is working storage: a copy starts with a fresh one.
  OxControlExpressionMassMatrix(OxControlExpressionMassMatrix const& other) : OxExpressionElement(other) {}
  OxControlExpressionMassMatrix& operator=(OxControlExpressionMassMatrix const& other);
  ~OxControlExpressionMassMatrix() override;

  bool operator==(OxControlExpressionMassMatrix const& other) const {
    return OxExpressionElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionMassMatrix(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionMassMatrix(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  OxVelocityControlData const& value() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionMassMatrix(); }
  static OxControlExpressionMassMatrix nullObject() { return OxControlExpressionMassMatrix(); }
  static OxControlExpressionMassMatrix testObject() { return OxControlExpressionMassMatrix(); }

private:
  /// Adds every joint's actuator inertia, at the joint position of
  /// `position` (0 without one), to the result's diagonal.
  void addActuatorInertia(OxIndividualManipulator const& manipulator, OxPositionState const* position) const;

  mutable OxMassMatrixTool m_tool;
};

#endif
