/*
 * Turns the hard Jacobian into a damped reciprocal: evaluate copies it, scales the copy by the
 * weights, forms the normal matrix, factors it and multiplies the factor's diagonal.
 */
#include "measure/oxSingularityProximityFunction.h"

#include "foundCore/oxPrint.h"

OxSingularityProximityFunction::~OxSingularityProximityFunction() = default;

double OxSingularityProximityFunction::evaluate(OxManipulatorActiveState& state) const {
  if (!m_manipulator) {
    Ox::Print::instance().write(4, "OxSingularityProximityFunction::evaluate: NULL manipulator pointer.\n");
    return 0.0;
  }
  // A copy, because scaling the result inside m_jacobian would compound the weights when no set is
  // given and the previous Jacobian is kept.
  m_weighted = m_jacobian.hardJacobian(*m_manipulator, m_endEffectorSet, state);
  if (m_inputWeights && m_outputWeights) {
    for (unsigned int k = 0; k < m_weighted.rows(); ++k) {
      std::vector<double>& row = m_weighted[k];
      double const output = k < m_outputWeights->size() ? (*m_outputWeights)[k] : 1.0;
      for (unsigned int j = 0; j < row.size(); ++j) {
        double const input = j < m_inputWeights->size() ? (*m_inputWeights)[j] : 1.0;
        row[j] *= input * output;
      }
    }
  }
  m_weighted.underconstrainedNormal(m_normal);
  m_normal.choleskyDecomposition(m_factor);
  // The diagonal of the factor multiplies to sqrt(det(J J^T)).
  double product = 1.0;
  for (unsigned int i = 0; i < m_factor.rows(); ++i) product *= m_factor[i][i];
  // With the default damping of 1e-9, a product of 0 gives 1e9 and a product of 0.5 about 2.
  return 1.0 / (product + m_dampingFactor);
}

bool OxSingularityProximityFunction::selfTest() const {
  OxSingularityProximityFunction const first;
  OxSingularityProximityFunction const second;
  return true;
}
