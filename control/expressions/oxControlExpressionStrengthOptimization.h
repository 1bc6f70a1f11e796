#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONSTRENGTHOPTIMIZATION_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONSTRENGTHOPTIMIZATION_H

#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxFiniteDifferenceTool.h"
#include "measure/oxStrengthOptimizationFunction.h"
#include "xml/oxXmlBasicType.h"

/// Strength optimisation ("strengthOptimization"): the gradient over the
/// joints (n rows, also for a free base) of how far the joint torques that
/// hold the given end-effector forces lie from the middle of the actuators'
/// torque ranges, summed as |x|^p. Equality compares the element part only.
class OxControlExpressionStrengthOptimization : public OxExpressionElement {
public:
  OxControlExpressionStrengthOptimization();
  OxControlExpressionStrengthOptimization(OxControlExpressionStrengthOptimization const& other);
  OxControlExpressionStrengthOptimization& operator=(OxControlExpressionStrengthOptimization const& other);
  ~OxControlExpressionStrengthOptimization() override = default;

  bool operator==(OxControlExpressionStrengthOptimization const& other) const {
    return OxExpressionElement::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionStrengthOptimization(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionStrengthOptimization(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// Outside a control expression container the result is left as it was;
  /// without an active state, a warning and n zeros.
  OxVelocityControlData const& value() const override;

  virtual void setManipulatorEndEffectorForces(OxManipulatorEndEffectorForce const& forces) {
    m_forces = forces;
  }
  virtual OxManipulatorEndEffectorForce const& manipulatorEndEffectorForces() const { return m_forces; }
  /// The norm degree p.
  virtual void setNormOrder(OxXmlBasicType<double> order) { m_order = order; }
  virtual OxXmlBasicType<double> normOrder() const { return m_order; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionStrengthOptimization(); }
  static OxControlExpressionStrengthOptimization nullObject() {
    return OxControlExpressionStrengthOptimization();
  }
  /// Holds the test object of the end-effector forces.
  static OxControlExpressionStrengthOptimization testObject();

private:
  OxXmlBasicType<double> m_order;
  OxManipulatorEndEffectorForce m_forces;
  mutable OxStrengthOptimizationFunction m_measure;
  mutable OxFiniteDifferenceTool m_tool;
};

#endif
