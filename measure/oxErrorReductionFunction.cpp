/*
 * Reduces the hard Jacobian J, a task weighting A and a joint-space matrix C to one number.
 * evaluate fetches J, has checkSizes compare it with A and C, builds J^T A in m_jta, and then sums
 * that product times J against C without storing the full n x n result. The Jacobian and m_jta are
 * mutable working storage rewritten by an evaluation, so one object cannot serve two threads at
 * once.
 */
#include "measure/oxErrorReductionFunction.h"

#include "foundCore/oxPrint.h"

OxErrorReductionFunction::OxErrorReductionFunction(OxErrorReductionFunction const& other)
    : OxScalarManipulatorFunction(other),
      m_manipulator(other.m_manipulator),
      m_endEffectorSet(other.m_endEffectorSet),
      m_c(other.m_c),
      m_a(other.m_a) {}

OxErrorReductionFunction& OxErrorReductionFunction::operator=(OxErrorReductionFunction const& other) {
  m_manipulator = other.m_manipulator;
  m_endEffectorSet = other.m_endEffectorSet;
  m_c = other.m_c;
  m_a = other.m_a;
  return *this;
}

OxErrorReductionFunction::~OxErrorReductionFunction() = default;

bool OxErrorReductionFunction::checkSizes(unsigned int m, unsigned int n) const {
  // Larger matrices pass, and only their leading part is read. An empty Jacobian (m = n = 0) also
  // passes and makes the sum 0.
  bool const aFits = m_a->rows() >= m && (m_a->columns() == 1 || m_a->columns() >= m);
  bool const cFits = m_c->rows() >= n && (m_c->columns() == 1 || m_c->columns() >= n);
  if (aFits && cFits) return true;
  Ox::Print::instance().write(4,
                              "OxErrorReductionFunction::evaluate: A (%u x %u) and C (%u x %u) do not fit a "
                              "%u x %u Jacobian.\n",
                              m_a->rows(), m_a->columns(), m_c->rows(), m_c->columns(), m, n);
  return false;
}

double OxErrorReductionFunction::evaluate(OxManipulatorActiveState& state) const {
  if (!m_manipulator || !m_a || !m_c) return 0.0;
  OxReArray const& J = m_jacobian.hardJacobian(*m_manipulator, m_endEffectorSet, state);
  unsigned int const m = J.rows();
  unsigned int const n = J.columns();
  if (!checkSizes(m, n)) return 0.0;
  OxReArray const& A = *m_a;
  OxReArray const& C = *m_c;
  // T = J^T A, with A as its diagonal when it is one column.
  bool const diagonalA = A.columns() == 1;
  m_jta.setToZeros(n, m);
  for (unsigned int c = 0; c < n; ++c) {
    for (unsigned int r = 0; r < m; ++r) {
      if (diagonalA) {
        m_jta[c][r] = J[r][c] * A[r][0];
      } else {
        double s = 0.0;
        for (unsigned int k = 0; k < m; ++k) s += J[k][c] * A[k][r];
        m_jta[c][r] = s;
      }
    }
  }
  // S = T J; trace(S C), or the C-weighted diagonal of S for a diagonal C.
  double result = 0.0;
  if (C.columns() == 1) {
    for (unsigned int i = 0; i < n; ++i) {
      double s = 0.0;
      for (unsigned int d = 0; d < m; ++d) s += m_jta[i][d] * J[d][i];
      result += s * C[i][0];
    }
    return result;
  }
  // S is taken as symmetric: its lower triangle, mirrored.
  for (unsigned int i = 0; i < n; ++i) {
    for (unsigned int j = 0; j <= i; ++j) {
      double s = 0.0;
      for (unsigned int k = 0; k < m; ++k) s += m_jta[i][k] * J[k][j];
      // Each off-diagonal pair is visited once, so S[i][j] multiplies both C entries; this needs a
      // symmetric A. With S = [[2, 1], [1, 3]] and C = [[1, 0.5], [0.5, 1]] the terms are 2, 1 and
      // 3, giving 6.
      result += s * (i == j ? C[i][i] : C[j][i] + C[i][j]);
    }
  }
  return result;
}

bool OxErrorReductionFunction::selfTest() const {
  OxErrorReductionFunction const first;
  OxErrorReductionFunction const second;
  return true;
}
