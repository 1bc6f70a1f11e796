#ifndef OX_MEASURE_OXERRORREDUCTIONFUNCTION_H
#define OX_MEASURE_OXERRORREDUCTIONFUNCTION_H

#include "matrixUtilities/oxReArray.h"
#include "measure/oxMeasureJacobian.h"
#include "measure/oxScalarManipulatorFunction.h"

class OxEndEffectorSet;
class OxIndividualManipulator;
class OxManipulatorEndEffectorForce;

/// An error measure: trace(J^T A J C) with J (m x n) the Jacobian of the
/// set's hard end-effectors, A a task-space weighting (m x m, or m x 1 for a
/// diagonal) and C a joint-space covariance (n x n, or n x 1 for a
/// diagonal). With both given as columns it is the C-weighted diagonal of
/// J^T A J.
class OxErrorReductionFunction : public OxScalarManipulatorFunction {
public:
  OxErrorReductionFunction() = default;
  /// Copies the manipulator, the set and both matrix pointers; not the
  /// forces pointer.
  OxErrorReductionFunction(OxErrorReductionFunction const& other);
  OxErrorReductionFunction& operator=(OxErrorReductionFunction const& other);
  ~OxErrorReductionFunction() override;

  /// 0 without a manipulator, A or C (no message); 0 with a message when A
  /// or C is smaller than the Jacobian asks.
  double evaluate(OxManipulatorActiveState& state) const override;
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  virtual OxEndEffectorSet const* endEffectorSet() const { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const* set) { m_endEffectorSet = set; }
  /// Held for the caller; the evaluation does not read them.
  virtual OxManipulatorEndEffectorForce const* endEffectorForces() const { return m_forces; }
  virtual void setEndEffectorForces(OxManipulatorEndEffectorForce const* forces) { m_forces = forces; }
  virtual void setCovMatrix(OxReArray* c) { m_c = c; }
  /// A copy of C; empty when none is set.
  virtual OxReArray getCovMatrix() const { return m_c ? *m_c : OxReArray(); }
  virtual void setAMatrix(OxReArray* a) { m_a = a; }
  /// A copy of A; empty when none is set.
  virtual OxReArray getAMatrix() const { return m_a ? *m_a : OxReArray(); }
  virtual bool selfTest() const;

  static OxErrorReductionFunction testObject() { return OxErrorReductionFunction(); }

private:
  /// False, with a message, when A does not cover m task rows or C not n
  /// joint-space rows (and columns, when full).
  bool checkSizes(unsigned int m, unsigned int n) const;

  OxIndividualManipulator const* m_manipulator = nullptr;
  OxEndEffectorSet const* m_endEffectorSet = nullptr;
  OxManipulatorEndEffectorForce const* m_forces = nullptr;
  OxReArray* m_c = nullptr;
  OxReArray* m_a = nullptr;
  mutable OxMeasureJacobian m_jacobian;
  /// J^T A, n x m.
  mutable OxReArray m_jta;
};

#endif
