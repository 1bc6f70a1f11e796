#ifndef OX_MEASURE_OXSINGULARITYPROXIMITYFUNCTION_H
#define OX_MEASURE_OXSINGULARITYPROXIMITYFUNCTION_H

#include <vector>

#include "measure/oxMeasureJacobian.h"
#include "measure/oxScalarManipulatorFunction.h"

class OxEndEffectorSet;
class OxIndividualManipulator;

/// The reciprocal of the manipulability: 1 / (sqrt(det(J J^T)) + damping)
/// with J the Jacobian of the set's hard end-effectors, optionally weighted
/// column by column (input weights, one per joint and base degree of
/// freedom) and row by row (output weights, one per task coordinate). It is
/// 1 / damping at an exact singularity and falls as the manipulability
/// grows.
class OxSingularityProximityFunction : public OxScalarManipulatorFunction {
public:
  typedef std::vector<double> Weights;

  OxSingularityProximityFunction() = default;
  OxSingularityProximityFunction(OxSingularityProximityFunction const&) = default;
  OxSingularityProximityFunction& operator=(OxSingularityProximityFunction const&) = default;
  ~OxSingularityProximityFunction() override;

  /// 0 with a message without a manipulator. The weights apply only when
  /// both vectors are set; a missing entry counts as 1.
  double evaluate(OxManipulatorActiveState& state) const override;
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  virtual OxEndEffectorSet const* endEffectorSet() const { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const* set) { m_endEffectorSet = set; }
  virtual Weights const* inputWeights() const { return m_inputWeights; }
  virtual void setInputWeights(Weights const* weights) { m_inputWeights = weights; }
  virtual Weights const* outputWeights() const { return m_outputWeights; }
  virtual void setOutputWeights(Weights const* weights) { m_outputWeights = weights; }
  virtual double dampingFactor() const { return m_dampingFactor; }
  virtual void setDampingFactor(double damping) { m_dampingFactor = damping; }
  virtual bool selfTest() const;

  static OxSingularityProximityFunction testObject() { return OxSingularityProximityFunction(); }

private:
  OxIndividualManipulator const* m_manipulator = nullptr;
  OxEndEffectorSet const* m_endEffectorSet = nullptr;
  Weights const* m_inputWeights = nullptr;
  Weights const* m_outputWeights = nullptr;
  double m_dampingFactor = 1e-9;
  mutable OxMeasureJacobian m_jacobian;
  mutable OxReArray m_weighted;
  mutable OxReArray m_normal;
  mutable OxReArray m_factor;
};

#endif
