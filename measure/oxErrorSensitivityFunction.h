#ifndef OX_MEASURE_OXERRORSENSITIVITYFUNCTION_H
#define OX_MEASURE_OXERRORSENSITIVITYFUNCTION_H

#include <vector>

#include "measure/oxMeasureJacobian.h"
#include "measure/oxScalarManipulatorFunction.h"

class OxEndEffectorSet;
class OxIndividualManipulator;

/// How strongly one joint moves the hard end-effectors: the weighted sum,
/// over the set's hard end-effectors, of the squared entries of the focus
/// column in the first three rows (fewer for a smaller end-effector) of
/// each one's block of the hard Jacobian.
class OxErrorSensitivityFunction : public OxScalarManipulatorFunction {
public:
  typedef std::vector<double> Weights;

  OxErrorSensitivityFunction() = default;
  /// Copies the manipulator, the set and the weights; not the focus joint.
  OxErrorSensitivityFunction(OxErrorSensitivityFunction const& other);
  OxErrorSensitivityFunction& operator=(OxErrorSensitivityFunction const& other);
  ~OxErrorSensitivityFunction() override;

  /// 0 with a message without a manipulator or for a focus beyond the
  /// Jacobian's columns (a base link has none); 0 without a set, weights or
  /// end-effectors.
  double evaluate(OxManipulatorActiveState& state) const override;
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  virtual OxEndEffectorSet const* endEffectorSet() const { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const* set) { m_endEffectorSet = set; }
  /// One weight per end-effector of the set, by its position in the set; a
  /// missing weight counts as 1.
  virtual Weights const* endEffectorWeights() const { return m_weights; }
  virtual void setEndEffectorWeights(Weights const* weights) { m_weights = weights; }
  /// A column of the Jacobian: the link index of the joint. 0 until set.
  virtual unsigned int focusJoint() const { return m_focusJoint; }
  virtual void setFocusJoint(unsigned int joint) { m_focusJoint = joint; }
  virtual bool selfTest() const;

  static OxErrorSensitivityFunction testObject() { return OxErrorSensitivityFunction(); }

private:
  OxIndividualManipulator const* m_manipulator = nullptr;
  OxEndEffectorSet const* m_endEffectorSet = nullptr;
  Weights const* m_weights = nullptr;
  unsigned int m_focusJoint = 0;
  mutable OxMeasureJacobian m_jacobian;
};

#endif
