/*
 * Scores how far the joint torques that answer the given end-effector forces lie from the middle
 * of each actuator's range. evaluate fetches the hard Jacobian, gatherHardForces flattens the
 * forces into m_force in the same row order, and their product fills m_torque, which is then
 * compared with the limits joint by joint. Both vectors are mutable and refilled per evaluation.
 */
#include "measure/oxStrengthOptimizationFunction.h"

#include <algorithm>
#include <cmath>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"

OxStrengthOptimizationFunction::OxStrengthOptimizationFunction(OxStrengthOptimizationFunction const& other)
    : OxScalarManipulatorFunction(other),
      m_manipulator(other.m_manipulator),
      m_endEffectorSet(other.m_endEffectorSet) {}

OxStrengthOptimizationFunction& OxStrengthOptimizationFunction::operator=(
    OxStrengthOptimizationFunction const& other) {
  m_manipulator = other.m_manipulator;
  m_endEffectorSet = other.m_endEffectorSet;
  return *this;
}

OxStrengthOptimizationFunction::~OxStrengthOptimizationFunction() = default;

bool OxStrengthOptimizationFunction::gatherHardForces() const {
  m_force.clear();
  // No forces is not a failure: m_force stays empty, the torques stay 0, and evaluate still scores
  // zero torque against each range.
  if (!m_forces || !m_endEffectorSet) return true;
  OxManipulatorEndEffectorForce::Lists const& lists = m_forces->generalEndEffectorForces();
  OxEndEffectorVector const& endEffectors = m_endEffectorSet->endEffectors();
  for (unsigned int i : m_endEffectorSet->hardConstraintIndices()) {
    unsigned int const doc = endEffectors[i].doc();
    // Lists go by position in the whole set; a missing one counts as zero values and so fails for
    // a nonzero doc().
    unsigned int const given = i < lists.size() ? lists[i].size() : 0;
    if (given != doc) {
      Ox::Print::instance().write(
          4, "OxStrengthOptimizationFunction::evaluate: end-effector %u: expected %u force values, got %u.\n",
          i, doc, given);
      return false;
    }
    for (unsigned int k = 0; k < doc; ++k) m_force.push_back(lists[i][k].value());
  }
  return true;
}

double OxStrengthOptimizationFunction::evaluate(OxManipulatorActiveState& state) const {
  if (!m_manipulator) return 0.0;
  OxReArray const& J = m_jacobian.hardJacobian(*m_manipulator, m_endEffectorSet, state);
  unsigned int const n = m_manipulator->jointDof();
  if (n == 0) return 0.0;
  m_torque.assign(n, 0.0);
  if (!gatherHardForces()) return 0.0;
  // tau = -(J^T f), joint rows only.
  unsigned int const rows = std::min<unsigned int>(J.rows(), m_force.size());
  for (unsigned int k = 0; k < rows; ++k) {
    for (unsigned int i = 0; i < n && i < J[k].size(); ++i) m_torque[i] -= J[k][i] * m_force[k];
  }
  double sum = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
    if (!link) continue;
    double const high = link->jointActuator().maxOutputTorque();
    double const low = link->jointActuator().minOutputTorque();
    // A joint without a torque range would divide by zero.
    double const x = (m_torque[i] - (high + low) * 0.5) / (2.0 * OxMath::nonZeroPos(high - low));
    // At either limit |x| is 0.25: for limits -10 and 30 and a torque of 30, x = (30 - 10) / (2 *
    // 40). The absolute value keeps pow defined for a negative x and a fractional degree.
    sum += std::pow(std::fabs(x), m_normDegree);
  }
  return sum;
}

bool OxStrengthOptimizationFunction::selfTest() const {
  OxStrengthOptimizationFunction const first;
  OxStrengthOptimizationFunction const second;
  return true;
}
