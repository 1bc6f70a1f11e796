#include "control/velocity/oxCoreVelocityControlTool.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActivePositionState.h"

namespace {

/// The shape of `a` unless it already has it; entries kept when it has.
void shape(OxReArray& a, unsigned int rows, unsigned int columns) {
  if (a.rows() == rows && (rows == 0 || (a[0].size() == columns && a.columns() == columns))) return;
  a.resizeArray(rows, columns);
  for (std::vector<double>& row : a) std::fill(row.begin(), row.end(), 0.0);
}

void identityRecord(std::vector<unsigned int>& record, unsigned int n) {
  record.resize(n);
  for (unsigned int i = 0; i < n; ++i) record[i] = i;
}

}  // namespace

OxCoreVelocityControlTool::OxCoreVelocityControlTool(OxCoreVelocityControlTool const& other)
    : m_primaryMatrix(other.m_primaryMatrix),
      m_nullSpace(other.m_nullSpace),
      m_weightedNullSpace(other.m_weightedNullSpace),
      m_weightFlag(other.m_weightFlag),
      m_indices(other.m_indices),
      m_n(other.m_n),
      m_m(other.m_m),
      m_nm(other.m_nm) {}

OxCoreVelocityControlTool& OxCoreVelocityControlTool::operator=(OxCoreVelocityControlTool const& other) {
  if (this != &other) {
    m_primaryMatrix = other.m_primaryMatrix;
    m_nullSpace = other.m_nullSpace;
    m_weightedNullSpace = other.m_weightedNullSpace;
    m_weightFlag = other.m_weightFlag;
    m_indices = other.m_indices;
    m_n = other.m_n;
    m_m = other.m_m;
    m_nm = other.m_nm;
  }
  return *this;
}

void OxCoreVelocityControlTool::resize() {
  shape(m_primaryMatrix, m_n, m_n);
  shape(m_nullSpace, m_n, m_nm);
  shape(m_weightedNullSpace, m_n, m_nm);
  if (m_indices.size() < m_n) m_indices.assign(m_n, 0);
}

bool OxCoreVelocityControlTool::calcJointRates(OxManipulatorActivePositionState* state, OxReArray const& J,
                                               OxReArray const& W, std::vector<double> const& F,
                                               double const& alpha, std::vector<double> const& V, unsigned int n,
                                               std::vector<double>& total, std::vector<double>& nullRates,
                                               double& determinant) {
  unsigned int const m = J.rows();
  if (!acceptSizes(n, m, F.size(), n, V.size(), total, false)) return false;
  resize();
  for (unsigned int i = 0; i < m; ++i)
    for (unsigned int j = 0; j < n; ++j) m_primaryMatrix[i][j] = j < J[i].size() ? J[i][j] : 0.0;
  if (!prep(state, m_primaryMatrix, m_indices, m, m_weightFlag, W, m_nullSpace, m_weightedNullSpace)) return false;
  m_rhs.assign(n, 0.0);
  for (unsigned int i = 0; i < m; ++i) m_rhs[i] = V[i];
  for (unsigned int k = 0; k < m_nm; ++k) {
    double s = 0.0;
    for (unsigned int j = 0; j < n; ++j) s += F[j] * m_nullSpace[j][k];
    m_rhs[m + k] = -alpha * s;
  }
  return solveBoth(m_primaryMatrix, n, total, nullRates, determinant,
                   "OxCoreVelocityControlTool::calcJointRates()");
}

bool OxCoreVelocityControlTool::calcJointRatesAB(OxManipulatorActivePositionState* state, OxReArray const& lower,
                                                 std::vector<double> const& projected, double const& alpha,
                                                 std::vector<double> const& V, unsigned int n,
                                                 std::vector<double>& total, std::vector<double>& nullRates,
                                                 double& determinant) {
  if (state == nullptr) return false;
  unsigned int const m = state->jacobian().rows();
  if (m > 0) {
    m_primaryMatrix = state->jacobianLU();
    m_nullSpace = state->nullSpace();
    m_indices = state->indices();
  } else {
    m_primaryMatrix.setToIdentity(n, n);
    m_nullSpace.setToIdentity(n, n);
    identityRecord(m_indices, n);
  }
  if (!acceptSizes(n, m, projected.size(), n >= m ? n - m : 0, V.size(), total, true)) return false;
  shape(m_primaryMatrix, n, n);
  prep(m_primaryMatrix, m_indices, m, n, lower);
  m_rhs.assign(n, 0.0);
  for (unsigned int i = 0; i < m; ++i) m_rhs[i] = V[i];
  for (unsigned int i = 0; i < m_nm; ++i) m_rhs[m + i] = -alpha * projected[i];
  return solveBoth(m_primaryMatrix, n, total, nullRates, determinant,
                   "OxCoreVelocityControlTool::calcJointRatesAB()");
}

bool OxCoreVelocityControlTool::acceptSizes(unsigned int n, unsigned int m, std::size_t gradient,
                                            std::size_t gradientNeeded, std::size_t desired,
                                            std::vector<double>& total, bool onlyGrow) {
  m_n = n;
  m_m = m;
  if (n < m) {
    Ox::Print::instance().write(4, "OxCoreVelocityControlTool::calcJointRates(): n=%d is not greater than or equal to m=%d\n",
                                n, m);
    m_nm = 0;
    if (!onlyGrow || total.size() < n) total.resize(n, 0.0);
    return false;
  }
  m_nm = n - m;
  if (gradient < gradientNeeded || desired < m) {
    Ox::Print::instance().write(4, "OxCoreVelocityControlTool::calcJointRates(): incorrectly dimensioned vector.\n");
    return false;
  }
  return true;
}

bool OxCoreVelocityControlTool::solveBoth(OxReArray const& A, unsigned int n, std::vector<double>& total,
                                          std::vector<double>& nullRates, double& determinant, char const* context) {
  calc(A, m_indices, m_rhs, total, determinant);
  std::fill(m_rhs.begin(), m_rhs.begin() + m_m, 0.0);
  calc(A, m_indices, m_rhs, nullRates, determinant);
  bool finite = std::isfinite(determinant);
  for (unsigned int i = 0; finite && i < n; ++i) finite = std::isfinite(total[i]) && std::isfinite(nullRates[i]);
  if (!m_zeroPivot && finite) return true;
  // A singular system has no rates to command: hold still and report it.
  Ox::Print::instance().write(4, "%s: the system is singular; the rates are set to zero.\n", context);
  total.assign(n, 0.0);
  nullRates.assign(n, 0.0);
  determinant = 0.0;
  return false;
}

bool OxCoreVelocityControlTool::prep(OxManipulatorActivePositionState* state, OxReArray& A,
                                     std::vector<unsigned int>& record, unsigned int m, bool weightFlag,
                                     OxReArray const& W, OxReArray& N, OxReArray& WN) {
  unsigned int const n = A.columns();
  record.resize(n);
  if (m != 0 && W.rows() == 0) return false;
  m_zeroPivot = false;
  if (m == 0) {
    N.setToIdentity(n, n);
    identityRecord(record, n);
  } else {
    if (state != nullptr && state->isSparse())
      A.nullSpaceSparse(N, m, record, state->sparsityIndices(), state->zeroStart());
    else
      A.nullSpace(N, m, record);
    for (unsigned int l = 0; l < m && l < n; ++l)
      if (std::fabs(A[l][l]) <= OxReArray::m_theZeroPivot) m_zeroPivot = true;
  }
  unsigned int const nm = n - m;
  shape(WN, n, nm);
  unsigned int const f = std::min(n, W.rows());
  unsigned int const h = std::min(n, W.columns());
  bool const diagonal = W.rows() > 0 && W.columns() == 1;
  for (unsigned int k = 0; k < nm; ++k) {
    bool zero = true;
    for (unsigned int r = 0; r < n; ++r) {
      double v = 0.0;
      if (!weightFlag) {
        v = N[r][k];
      } else if (r < f) {
        if (diagonal) {
          v = W[r][0] * N[r][k];
        } else {
          for (unsigned int i = 0; i < h; ++i) v += W[r][i] * N[i][k];
        }
      }
      WN[r][k] = v;
      A[m + k][r] = v;
      if (v != 0.0) zero = false;
    }
    if (zero) Ox::Print::instance().write(4, "OxCoreVelocityControlTool::prep(): M.nj has zero column\n");
  }
  if (n == 0) Ox::Print::instance().write(4, "OxCoreVelocityControlTool::prep(): M.nj has zero column\n");
  factorLowerBlock(A, record, m, n, false);
  return true;
}

bool OxCoreVelocityControlTool::prep(OxReArray& A, std::vector<unsigned int>& record, unsigned int m, unsigned int n,
                                     OxReArray const& lower) {
  if (record.size() < n) record.resize(n, 0);
  m_zeroPivot = false;
  for (unsigned int i = 0; i + m < n && i < lower.rows(); ++i)
    for (unsigned int j = 0; j < n; ++j) A[m + i][j] = j < lower[i].size() ? lower[i][j] : 0.0;
  for (unsigned int l = 0; l < m && l < n; ++l)
    if (std::fabs(A[l][l]) <= OxReArray::m_theZeroPivot) m_zeroPivot = true;
  factorLowerBlock(A, record, m, n, true);
  return true;
}

void OxCoreVelocityControlTool::factorLowerBlock(OxReArray& A, std::vector<unsigned int>& record, unsigned int m,
                                                 unsigned int n, bool lastOfEqualPivots) {
  // The lower rows in the column order of J's factorisation.
  for (unsigned int c = 0; c < n; ++c)
    if (record[c] != c)
      for (unsigned int r = m; r < n; ++r) std::swap(A[r][c], A[r][record[c]]);
  // Multipliers of the lower-left block against J's upper factor.
  for (unsigned int l = 0; l < m; ++l)
    for (unsigned int i = m; i < n; ++i) {
      double s = A[i][l];
      for (unsigned int k = 0; k < l; ++k) s -= A[i][k] * A[k][l];
      A[i][l] = s / A[l][l];
    }
  m_nullSpaceIndices = record;
  identityRecord(m_pivots, n);
  for (unsigned int t = m; t < n; ++t) {
    for (unsigned int v = t; v < n; ++v) {
      double s = A[t][v];
      for (unsigned int i = 0; i < t; ++i) s -= A[t][i] * A[i][v];
      A[t][v] = s;
    }
    unsigned int p = t;
    double largest = std::fabs(A[t][t]);
    for (unsigned int v = t + 1; v < n; ++v) {
      double const mag = std::fabs(A[t][v]);
      if (mag > largest || (lastOfEqualPivots && mag == largest)) {
        p = v;
        largest = mag;
      }
    }
    if (p != t)
      for (unsigned int r = 0; r < n; ++r) std::swap(A[r][p], A[r][t]);
    m_pivots[t] = p;
    for (unsigned int d = t + 1; d < n; ++d) {
      double s = A[d][t];
      for (unsigned int i = 0; i < t; ++i) s -= A[d][i] * A[i][t];
      A[d][t] = s;
    }
    if (A[t][t] == 0.0) {
      A[t][t] = OxReArray::m_theZeroPivot;
      m_zeroPivot = true;
    }
    if (t != n - 1) {
      double const inv = 1.0 / A[t][t];
      for (unsigned int d = t + 1; d < n; ++d) A[d][t] *= inv;
    }
  }
  A.combineIndices(m_nullSpaceIndices, m_pivots, record);
}

bool OxCoreVelocityControlTool::calc(OxReArray const& A, std::vector<unsigned int> const& record,
                                     std::vector<double> const& b, std::vector<double>& x, double& determinant) {
  unsigned int const k = A.rows();
  if (b.size() < k) {
    Ox::Print::instance().write(4, "OxCoreVelocityControlTool::calc(): bad dimensions on input...\n");
    Ox::Print::instance().write(4, " problem dimension %d, right-hand-side dimension %d.\n", k,
                                static_cast<int>(b.size()));
    return false;
  }
  if (x.size() < k) x.assign(k, 0.0);
  for (unsigned int i = 0; i < k; ++i) {
    double s = b[i];
    for (unsigned int j = 0; j < i; ++j) s -= A[i][j] * x[j];
    x[i] = s;
  }
  for (unsigned int i = k; i-- > 0;) {
    double s = x[i];
    for (unsigned int j = i + 1; j < k; ++j) s -= A[i][j] * x[j];
    if (A[i][i] != 0.0) x[i] = s / A[i][i];
  }
  unsigned int swaps = 0;
  for (unsigned int i = k; i-- > 0;)
    if (i < record.size() && record[i] != i && record[i] < x.size()) {
      std::swap(x[i], x[record[i]]);
      ++swaps;
    }
  double d = 1.0;
  for (unsigned int i = 0; i < k; ++i) d *= A[i][i];
  determinant = swaps % 2 == 1 ? -d : d;
  return true;
}
