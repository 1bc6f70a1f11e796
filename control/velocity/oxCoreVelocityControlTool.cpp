#include "control/velocity/oxCoreVelocityControlTool.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipActivePositionState.h"

namespace {

/// Whether `a` is rows x columns as rows() and columns() tell it: the first
/// row exactly `columns` long and none shorter.
bool hasShape(OxReArray const& a, unsigned int rows, unsigned int columns) {
  if (a.size() != rows) return false;
  if (rows == 0) return true;
  if (a[0].size() != columns) return false;
  for (std::vector<double> const& row : a)
    if (row.size() < columns) return false;
  return true;
}

/// The shape of `a` unless it already has it; entries kept when it has.
void shape(OxReArray& a, unsigned int rows, unsigned int columns) {
  if (hasShape(a, rows, columns)) return;
  a.resizeArray(rows, columns);
  for (std::vector<double>& row : a) std::fill(row.begin(), row.end(), 0.0);
}

/// The first n entries of `row` from `source`, zeros beyond its end; plain
/// loops, since library copies and fills of a few entries cost more than the
/// entries. The row and the source never partly overlap: told so, the compiler
/// copies two entries an instruction.
void copyRow(std::vector<double> const& source, unsigned int n, double* __restrict row) {
  unsigned int const given = std::min<std::size_t>(n, source.size());
  double const* __restrict from = source.data();
  unsigned int j = 0;
  for (; j < given; ++j) row[j] = from[j];
  for (; j < n; ++j) row[j] = 0.0;
}

// The two helpers below take parts of two different rows. Written two
// entries a pass, and told that the rows do not overlap, the compiler pairs
// the entries in one instruction: each entry keeps its own product and sum.

/// product[k] += weight row[k] for k < count.
void addScaledRow(double weight, double const* __restrict row, unsigned int count,
                  double* __restrict product) {
  unsigned int k = 0;
  for (; k + 1 < count; k += 2) {
    product[k] += weight * row[k];
    product[k + 1] += weight * row[k + 1];
  }
  if (k < count) product[k] += weight * row[k];
}

/// to[k] -= f from[k] for k < count.
void subtractScaledRow(double f, double const* __restrict from, unsigned int count, double* __restrict to) {
  unsigned int k = 0;
  for (; k + 1 < count; k += 2) {
    to[k] -= f * from[k];
    to[k + 1] -= f * from[k + 1];
  }
  if (k < count) to[k] -= f * from[k];
}

/// From this many unknowns on, the lower block is factorised along the rows.
constexpr unsigned int theRowWiseFromUnknowns = 10;

/// From this many null-space columns on, W N advances a row's entries side by
/// side; below it the short rows would cost more in loop set-up than they save.
constexpr unsigned int theRowWiseFromColumns = 4;

/// Whether the record has n entries, each k to n - 1 at position k: the one
/// exchange sequence of its permutation of that form.
bool inExchangeForm(std::vector<unsigned int> const& record, unsigned int n) {
  if (record.size() != n) return false;
  for (unsigned int k = 0; k < n; ++k)
    if (record[k] < k || record[k] >= n) return false;
  return true;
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
    m_shaped = false;
  }
  return *this;
}

void OxCoreVelocityControlTool::resize() {
  if (m_indices.size() < m_n) m_indices.assign(m_n, 0);
  if (shapedFor(m_n, m_nm)) return;
  shape(m_primaryMatrix, m_n, m_n);
  shape(m_nullSpace, m_n, m_nm);
  shape(m_weightedNullSpace, m_n, m_nm);
  m_shaped = true;
  m_shapedN = m_n;
  m_shapedNm = m_nm;
}

bool OxCoreVelocityControlTool::calcJointRates(OxManipulatorActivePositionState* state, OxReArray const& J,
                                               OxReArray const& W, std::vector<double> const& F,
                                               double const& alpha, std::vector<double> const& V,
                                               unsigned int n, std::vector<double>& total,
                                               std::vector<double>& nullRates, double& determinant) {
  unsigned int const m = J.rows();
  if (!acceptSizes(n, m, F.size(), n, V.size(), total, false)) return false;
  resize();
  for (unsigned int i = 0; i < m; ++i) copyRow(J[i], n, m_primaryMatrix[i].data());
  if (!prep(state, m_primaryMatrix, m_indices, m, m_weightFlag, W, m_nullSpace, m_weightedNullSpace))
    return false;
  m_rhs.resize(n);
  for (unsigned int i = 0; i < m; ++i) m_rhs[i] = V[i];
  // N^T F accumulated row by row of N: each entry still sums over j in order,
  // from zero (the explicit 0.0 + first term).
  double* projected = m_rhs.data() + m;
  unsigned int const nm = m_nm;
  if (nm > 0) {
    double const f = F[0];
    double const* row = m_nullSpace[0].data();
    for (unsigned int k = 0; k < nm; ++k) projected[k] = 0.0 + f * row[k];
  }
  for (unsigned int j = 1; j < n; ++j) {
    double const f = F[j];
    double const* row = m_nullSpace[j].data();
    for (unsigned int k = 0; k < nm; ++k) projected[k] += f * row[k];
  }
  for (unsigned int k = 0; k < nm; ++k) projected[k] = -alpha * projected[k];
  return solveBoth(m_primaryMatrix, n, total, nullRates, determinant,
                   "OxCoreVelocityControlTool::calcJointRates()");
}

bool OxCoreVelocityControlTool::calcJointRatesAB(OxManipulatorActivePositionState* state,
                                                 OxReArray const& lower, std::vector<double> const& projected,
                                                 double const& alpha, std::vector<double> const& V,
                                                 unsigned int n, std::vector<double>& total,
                                                 std::vector<double>& nullRates, double& determinant) {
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
  m_shaped = false;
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
    Ox::Print::instance().write(
        4, "OxCoreVelocityControlTool::calcJointRates(): n=%d is not greater than or equal to m=%d\n", n, m);
    m_nm = 0;
    if (!onlyGrow || total.size() < n) total.resize(n, 0.0);
    return false;
  }
  m_nm = n - m;
  if (gradient < gradientNeeded || desired < m) {
    Ox::Print::instance().write(
        4, "OxCoreVelocityControlTool::calcJointRates(): incorrectly dimensioned vector.\n");
    return false;
  }
  return true;
}

bool OxCoreVelocityControlTool::solveBoth(OxReArray const& A, unsigned int n, std::vector<double>& total,
                                          std::vector<double>& nullRates, double& determinant,
                                          char const* context) {
  solvePair(A, total, nullRates, determinant);
  bool finite = std::isfinite(determinant);
  for (unsigned int i = 0; finite && i < n; ++i)
    finite = std::isfinite(total[i]) && std::isfinite(nullRates[i]);
  if (!m_zeroPivot && finite) return true;
  // A singular system has no rates to command: hold still and report it.
  Ox::Print::instance().write(4, "%s: the system is singular; the rates are set to zero.\n", context);
  total.assign(n, 0.0);
  nullRates.assign(n, 0.0);
  determinant = 0.0;
  return false;
}

void OxCoreVelocityControlTool::solvePair(OxReArray const& A, std::vector<double>& total,
                                          std::vector<double>& nullRates, double& determinant) const {
  unsigned int const k = A.rows();
  assert(m_rhs.size() >= k);
  if (total.size() < k) total.assign(k, 0.0);
  if (nullRates.size() < k) nullRates.assign(k, 0.0);
  double* y = total.data();
  double* z = nullRates.data();
  double const* b = m_rhs.data();
  // z's right side is y's with the first m entries zero.
  for (unsigned int i = 0; i < k; ++i) {
    double const* row = A[i].data();
    double s = b[i], t = i < m_m ? 0.0 : b[i];
    // Two terms a pass: on rows of a few terms the loop's tests cost as much
    // as the terms.
#pragma GCC unroll 2
    for (unsigned int j = 0; j < i; ++j) {
      s -= row[j] * y[j];
      t -= row[j] * z[j];
    }
    y[i] = s;
    z[i] = t;
  }
  for (unsigned int i = k; i-- > 0;) {
    double const* row = A[i].data();
    double s = y[i], t = z[i];
#pragma GCC unroll 2
    for (unsigned int j = i + 1; j < k; ++j) {
      s -= row[j] * y[j];
      t -= row[j] * z[j];
    }
    if (row[i] != 0.0) {
      y[i] = s / row[i];
      z[i] = t / row[i];
    }
  }
  unsigned int swaps = 0;
  for (unsigned int i = k; i-- > 0;) {
    unsigned int const r = i < m_indices.size() ? m_indices[i] : i;
    if (r == i) continue;
    if (r < total.size()) std::swap(y[i], y[r]);
    if (r < nullRates.size()) {
      std::swap(z[i], z[r]);
      ++swaps;
    }
  }
  double d = 1.0;
  for (unsigned int i = 0; i < k; ++i) d *= A[i][i];
  determinant = swaps % 2 == 1 ? -d : d;
}

bool OxCoreVelocityControlTool::prep(OxManipulatorActivePositionState* state, OxReArray& A,
                                     std::vector<unsigned int>& record, unsigned int m, bool weightFlag,
                                     OxReArray const& W, OxReArray& N, OxReArray& WN) {
  // The tool's own work arrays, once shaped, keep their shapes through the
  // factorisation: neither A's columns nor W N's shape need a look then.
  bool const ownShaped = &A == &m_primaryMatrix && &WN == &m_weightedNullSpace && shapedFor(m_n, m_nm);
  unsigned int const n = ownShaped ? m_n : A.columns();
  if (m > n || A.rows() < n) {
    Ox::Print::instance().write(
        4, "OxCoreVelocityControlTool::prep(): %u constraint rows for a %u x %u array.\n", m, A.rows(), n);
    return false;
  }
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
  if (!ownShaped || nm != m_nm) shape(WN, n, nm);
  unsigned int const wRows = W.rows();
  unsigned int const wColumns = W.columns();
  unsigned int const f = std::min(n, wRows);
  unsigned int const h = std::min(n, wColumns);
  bool const diagonal = wRows > 0 && wColumns == 1;
  // A few null-space columns against a full W: each entry of W N is the
  // inner product of a row of W with a column of N, summed over i in order;
  // the column is gathered once for all the rows.
  bool const byColumns = weightFlag && !diagonal && nm < theRowWiseFromColumns;
  if (byColumns) {
    m_column.resize(h);
    double* column = m_column.data();
    for (unsigned int k = 0; k < nm; ++k) {
      for (unsigned int i = 0; i < h; ++i) column[i] = N[i][k];
      for (unsigned int r = 0; r < f; ++r) {
        double const* weights = W[r].data();
        double v = 0.0;
        // Unrolled: the sum stays one chain in order, the loop tests go.
#pragma GCC unroll 4
        for (unsigned int i = 0; i < h; ++i) v += weights[i] * column[i];
        WN[r][k] = v;
      }
    }
  }
  // Otherwise W N row by row: each entry still sums over i in order, with the
  // n - m entries of a row advancing side by side along the rows of N. The
  // columns above gave the rows that W has.
  for (unsigned int r = byColumns ? f : 0; r < n; ++r) {
    double* product = WN[r].data();
    double const* row = N[r].data();
    if (!weightFlag) {
      std::copy(row, row + nm, product);
    } else if (r >= f) {
      std::fill(product, product + nm, 0.0);
    } else if (diagonal) {
      double const weight = W[r][0];
      for (unsigned int k = 0; k < nm; ++k) product[k] = weight * row[k];
    } else {
      std::fill(product, product + nm, 0.0);
      double const* weights = W[r].data();
      for (unsigned int i = 0; i < h; ++i) addScaledRow(weights[i], N[i].data(), nm, product);
    }
  }
  // One warning a vanishing column; a system without rates (a jointless
  // manipulator) has no column and solves silently.
  for (unsigned int k = 0; k < nm; ++k) {
    double* lower = A[m + k].data();
    bool zero = true;
    for (unsigned int r = 0; r < n; ++r) {
      double const v = WN[r][k];
      lower[r] = v;
      if (v != 0.0) zero = false;
    }
    if (zero) Ox::Print::instance().write(4, "OxCoreVelocityControlTool::prep(): M.nj has zero column\n");
  }
  factorLowerBlock(A, record, m, n, false);
  return true;
}

bool OxCoreVelocityControlTool::prep(OxReArray& A, std::vector<unsigned int>& record, unsigned int m,
                                     unsigned int n, OxReArray const& lower) {
  if (m > n || A.rows() < n || A.columns() < n) {
    Ox::Print::instance().write(
        4, "OxCoreVelocityControlTool::prep(): %u constraint rows for a %u x %u array of %u unknowns.\n", m,
        A.rows(), A.columns(), n);
    return false;
  }
  if (record.size() < n) record.resize(n, 0);
  m_zeroPivot = false;
  for (unsigned int i = 0; i + m < n && i < lower.rows(); ++i) copyRow(lower[i], n, A[m + i].data());
  for (unsigned int l = 0; l < m && l < n; ++l)
    if (std::fabs(A[l][l]) <= OxReArray::m_theZeroPivot) m_zeroPivot = true;
  factorLowerBlock(A, record, m, n, true);
  return true;
}

void OxCoreVelocityControlTool::factorLowerBlock(OxReArray& A, std::vector<unsigned int>& record,
                                                 unsigned int m, unsigned int n, bool lastOfEqualPivots) {
  // The lower rows in the column order of J's factorisation.
  for (unsigned int c = 0; c < n; ++c)
    if (record[c] != c)
      for (unsigned int r = m; r < n; ++r) std::swap(A[r][c], A[r][record[c]]);
  // Every entry below takes its terms in the order of its inner product.
  // On a large system the entries of a row advance together along the rows
  // of U above, read along their storage; on a small one, one entry at a time
  // (a few terms an entry), since loops along the rows would spend more on
  // their set-up than on the terms.
  bool const rowWise = n >= theRowWiseFromUnknowns;
  // Multipliers of the lower-left block against J's upper factor: entry l
  // less the multipliers left of it times column l of U, over the pivot. Row
  // wise, once multiplier k is final its multiple of row k of U leaves the
  // entries to its right, which still meet their terms in order of k.
  for (unsigned int i = m; i < n; ++i) {
    double* row = A[i].data();
    if (rowWise) {
      for (unsigned int k = 0; k < m; ++k) {
        double const* upper = A[k].data();
        double const x = row[k] / upper[k];
        row[k] = x;
        subtractScaledRow(x, upper + k + 1, m - k - 1, row + k + 1);
      }
      continue;
    }
    for (unsigned int l = 0; l < m; ++l) {
      double s = row[l];
      for (unsigned int k = 0; k < l; ++k) s -= row[k] * A[k][l];
      row[l] = s / A[l][l];
    }
  }
  identityRecord(m_pivots, n);
  bool interchanged = false;
  m_column.resize(n);
  double* column = m_column.data();
  for (unsigned int t = m; t < n; ++t) {
    // Row t of U: entry v less rowT[i] times row i's entry v, in order of i.
    double* rowT = A[t].data();
    if (rowWise) {
      for (unsigned int i = 0; i < t; ++i) subtractScaledRow(rowT[i], A[i].data() + t, n - t, rowT + t);
    } else {
      for (unsigned int v = t; v < n; ++v) {
        double s = rowT[v];
        for (unsigned int i = 0; i < t; ++i) s -= rowT[i] * A[i][v];
        rowT[v] = s;
      }
    }
    unsigned int p = t;
    double largest = std::fabs(rowT[t]);
    for (unsigned int v = t + 1; v < n; ++v) {
      double const mag = std::fabs(rowT[v]);
      if (mag > largest || (lastOfEqualPivots && mag == largest)) {
        p = v;
        largest = mag;
      }
    }
    if (p != t) {
      for (unsigned int r = 0; r < n; ++r) std::swap(A[r][p], A[r][t]);
      interchanged = true;
    }
    m_pivots[t] = p;
    // Column t gathered once for the rows below, when there are any.
    if (t + 1 < n)
      for (unsigned int i = 0; i < t; ++i) column[i] = A[i][t];
    for (unsigned int d = t + 1; d < n; ++d) {
      double* rowD = A[d].data();
      double s = rowD[t];
      for (unsigned int i = 0; i < t; ++i) s -= rowD[i] * column[i];
      rowD[t] = s;
    }
    if (rowT[t] == 0.0) {
      rowT[t] = OxReArray::m_theZeroPivot;
      m_zeroPivot = true;
    }
    if (t != n - 1) {
      double const inv = 1.0 / rowT[t];
      for (unsigned int d = t + 1; d < n; ++d) A[d][t] *= inv;
    }
  }
  // Without an interchange here the combination is the record itself when
  // the record is already in the form combineIndices gives (each entry at or
  // after its own position, within n): that form is unique.
  if (!interchanged && inExchangeForm(record, n)) return;
  m_nullSpaceIndices = record;
  A.combineIndices(m_nullSpaceIndices, m_pivots, record);
}

bool OxCoreVelocityControlTool::calc(OxReArray const& A, std::vector<unsigned int> const& record,
                                     std::vector<double> const& b, std::vector<double>& x,
                                     double& determinant) {
  unsigned int const k = A.rows();
  if (b.size() < k) {
    Ox::Print::instance().write(4, "OxCoreVelocityControlTool::calc(): bad dimensions on input...\n");
    Ox::Print::instance().write(4, " problem dimension %d, right-hand-side dimension %d.\n", k,
                                static_cast<int>(b.size()));
    return false;
  }
  if (x.size() < k) x.assign(k, 0.0);
  double* y = x.data();
  for (unsigned int i = 0; i < k; ++i) {
    double const* row = A[i].data();
    double s = b[i];
    for (unsigned int j = 0; j < i; ++j) s -= row[j] * y[j];
    y[i] = s;
  }
  for (unsigned int i = k; i-- > 0;) {
    double const* row = A[i].data();
    double s = y[i];
    for (unsigned int j = i + 1; j < k; ++j) s -= row[j] * y[j];
    if (row[i] != 0.0) y[i] = s / row[i];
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
