#ifndef OX_MEASURE_OXSTRENGTHOPTIMIZATIONFUNCTION_H
#define OX_MEASURE_OXSTRENGTHOPTIMIZATIONFUNCTION_H

#include <vector>

#include "measure/oxMeasureJacobian.h"
#include "measure/oxScalarManipulatorFunction.h"

class OxEndEffectorSet;
class OxIndividualManipulator;
class OxManipulatorEndEffectorForce;

/// How far the joint torques tau = -(J^T f) that hold the end-effector
/// forces f lie from the middle of the actuators' torque ranges: the sum
/// over joints of |x|^p with x = (tau - (M + m) / 2) / (2 (M - m)), M and m
/// the joint's largest and smallest actuator torque. x is 0 at the middle of
/// the range and 0.25 in size at its limits; base rows are not used.
class OxStrengthOptimizationFunction : public OxScalarManipulatorFunction {
public:
  OxStrengthOptimizationFunction() = default;
  /// Copies the manipulator and the set; not the forces or the norm degree.
  OxStrengthOptimizationFunction(OxStrengthOptimizationFunction const& other);
  OxStrengthOptimizationFunction& operator=(OxStrengthOptimizationFunction const& other);
  ~OxStrengthOptimizationFunction() override;

  /// 0 without a manipulator or joints; 0 with a message when a hard
  /// end-effector's force list does not hold its doc() values. Without
  /// forces (or a set) the forces are taken as 0.
  double evaluate(OxManipulatorActiveState& state) const override;
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  virtual OxEndEffectorSet const* endEffectorSet() const { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const* set) { m_endEffectorSet = set; }
  /// One force list per end-effector of the set, by position; the hard
  /// end-effectors' lists are read.
  virtual OxManipulatorEndEffectorForce const* endEffectorForces() const { return m_forces; }
  virtual void setEndEffectorForces(OxManipulatorEndEffectorForce const* forces) { m_forces = forces; }
  /// The power p; 2 until set.
  virtual void setNormDegree(double p) { m_normDegree = p; }
  virtual double getNormDegree() const { return m_normDegree; }
  virtual bool selfTest() const;

  static OxStrengthOptimizationFunction testObject() { return OxStrengthOptimizationFunction(); }

private:
  /// m_force = the hard end-effectors' lists, concatenated in the set's hard
  /// order; false, with a message, for a list of the wrong length.
  bool gatherHardForces() const;

  OxIndividualManipulator const* m_manipulator = nullptr;
  OxEndEffectorSet const* m_endEffectorSet = nullptr;
  OxManipulatorEndEffectorForce const* m_forces = nullptr;
  double m_normDegree = 2.0;
  mutable OxMeasureJacobian m_jacobian;
  mutable std::vector<double> m_force;
  mutable std::vector<double> m_torque;
};

#endif
