// LU decomposition with column pivoting, solves, determinant, inverse, null
// spaces, and the sparse (staircase) variants of OxReArray.

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"

namespace {

// Stands in for an exactly zero pivot so that no later division is by zero.
constexpr double ZeroPivot = OxReArray::m_theZeroPivot;

// From this many null-space vectors on, the back substitution advances them
// side by side.
constexpr unsigned int theRowWiseFromVectors = 3;

void setIdentity(std::vector<unsigned int>& p, unsigned int n) {
  p.resize(n);
  for (unsigned int k = 0; k < n; ++k) p[k] = k;
}

bool entriesBelow(const std::vector<unsigned int>& t, std::size_t limit) {
  for (unsigned int e : t)
    if (e >= limit) return false;
  return true;
}

// Turns q (q[k]: the starting position of the item that ends at k) into an
// exchange sequence whose exchanges, applied in order to the identity, give q.
void permutationToExchanges(const std::vector<unsigned int>& q, std::vector<unsigned int>& pos,
                            std::vector<unsigned int>& at, std::vector<unsigned int>& out) {
  const unsigned int n = static_cast<unsigned int>(q.size());
  setIdentity(pos, n);
  setIdentity(at, n);
  out.resize(n);
  for (unsigned int k = 0; k < n; ++k) {
    const unsigned int c = pos[q[k]];
    out[k] = c;
    pos[at[k]] = c;
    at[c] = at[k];
  }
}

}  // namespace

void OxReArray::factorRows(unsigned int n, std::vector<unsigned int>& p, const std::vector<unsigned int>* zs,
                           double* smallestPivot) {
  OxReArray& a = *this;
  // Every caller starts p as the identity over the columns.
  const unsigned int c = static_cast<unsigned int>(p.size());
  const unsigned int m = std::min(c, n);
  // With more rows than columns there is no pivot beyond the last column.
  const unsigned int steps = m;
  std::vector<double>& columnWork = work().luColumn;
  columnWork.resize(n);
  double* column = columnWork.data();
  double smallest = std::numeric_limits<double>::infinity();

  for (unsigned int i = 0; i < steps; ++i) {
    double* rowI = a[i].data();
    const unsigned int end = zs ? std::min((*zs)[i], c) : c;
    unsigned int q = i;
    if (i < end) {
      // Row i of U, (i, j) -= sum over k < i of (i, k) (k, j), each sum from
      // an explicit 0.0 + first term in order of k, and the pivot search in
      // the same pass. Two neighbouring entries are summed side by side: one
      // look-up of each row above serves both. Ties go to the later column; a
      // NaN never becomes the pivot.
      double largest = 0.0;
      const auto consider = [&](unsigned int j, double x) {
        const double mag = std::fabs(x);
        if (mag >= largest) {
          q = j;
          largest = mag;
        }
      };
      unsigned int j = i;
      if (i > 0) {
        const double first = rowI[0];
        for (; j + 1 < end; j += 2) {
          const double* above = a[0].data() + j;
          double s0 = 0.0 + first * above[0];
          double s1 = 0.0 + first * above[1];
          for (unsigned int k = 1; k < i; ++k) {
            const double f = rowI[k];
            above = a[k].data() + j;
            s0 += f * above[0];
            s1 += f * above[1];
          }
          const double x0 = rowI[j] - s0;
          const double x1 = rowI[j + 1] - s1;
          rowI[j] = x0;
          rowI[j + 1] = x1;
          consider(j, x0);
          consider(j + 1, x1);
        }
        if (j < end) {
          double s = 0.0 + first * a[0][j];
          for (unsigned int k = 1; k < i; ++k) s += rowI[k] * a[k][j];
          const double x = rowI[j] - s;
          rowI[j] = x;
          consider(j, x);
        }
      } else {
        for (; j < end; ++j) consider(j, rowI[j]);
      }
    }
    if (q != i)
      for (unsigned int r = 0; r < n; ++r) std::swap(a[r][i], a[r][q]);
    p[i] = q;

    const double pivot = rowI[i];
    const double mag = std::fabs(pivot);
    if (!(mag >= smallest)) smallest = mag;
    if (pivot == 0.0) rowI[i] = ZeroPivot;

    // Column i of L below the diagonal, (r, i) -= sum over k < i of (r, k)
    // (k, i), then the rows that have a multiplier divided by the pivot: one
    // pass, since the pivot row is final before either.
    const bool subtract = i > 0 && i + 1 < n;
    const bool divide = i != c - 1;
    const double inv = divide ? 1.0 / rowI[i] : 1.0;
    const unsigned int divided = divide ? m : 0;
    if (subtract) {
      // Two rows side by side: each entry of the column serves both.
      for (unsigned int k = 0; k < i; ++k) column[k] = a[k][i];
      unsigned int r = i + 1;
      for (; r + 1 < n; r += 2) {
        double* rowR = a[r].data();
        double* rowS = a[r + 1].data();
        double s = 0.0;
        double t = 0.0;
        for (unsigned int k = 0; k < i; ++k) {
          s += rowR[k] * column[k];
          t += rowS[k] * column[k];
        }
        const double x = rowR[i] - s;
        const double y = rowS[i] - t;
        rowR[i] = r < divided ? x * inv : x;
        rowS[i] = r + 1 < divided ? y * inv : y;
      }
      if (r < n) {
        double* rowR = a[r].data();
        double s = 0.0;
        for (unsigned int k = 0; k < i; ++k) s += rowR[k] * column[k];
        const double x = rowR[i] - s;
        rowR[i] = r < divided ? x * inv : x;
      }
    } else {
      for (unsigned int r = i + 1; r < divided; ++r) a[r][i] *= inv;
    }
  }
  if (smallestPivot) *smallestPivot = smallest;
}

bool OxReArray::LUDecomposition(unsigned int n, std::vector<unsigned int>& p) {
  const unsigned int c = columns();
  bool failed = false;
  if (n == 0) n = rows();
  if (n > rows()) {
    Ox::Print::instance().write(4, "OxReArray::LUDecomposition(): the matrix does not have enough rows\n");
    failed = true;
  }
  setIdentity(p, c);
  if (failed) return false;
  factorRows(n, p, nullptr, nullptr);
  return true;
}

bool OxReArray::forwardAndBackSub(const std::vector<unsigned int>& p, const std::vector<double>& b,
                                  std::vector<double>& x, double& det) const {
  const OxReArray& a = *this;
  const unsigned int n = rows();
  // Factors narrower than their row count, pivots shorter than it, or pivots
  // pointing past the solution would index outside the arrays.
  bool fits = b.size() >= n && columns() >= n && p.size() >= n;
  const std::size_t xSize = std::max<std::size_t>(x.size(), n);
  for (unsigned int i = 0; fits && i < n; ++i) fits = p[i] < xSize;
  if (!fits) {
    Ox::Print::instance().write(4, "OxReArray::forwardAndBackSub(): bad dimensions on input\n");
    return false;
  }
  if (x.size() < n) x.assign(n, 0.0);

  if (n > 0) x[0] = b[0];
  for (unsigned int i = 1; i < n; ++i) {
    const double* row = a[i].data();
    double s = 0.0;
    for (unsigned int j = 0; j < i; ++j) s += row[j] * x[j];
    x[i] = b[i] - s;
  }
  for (unsigned int i = n; i-- > 0;) {
    const double* row = a[i].data();
    double s = 0.0;
    for (unsigned int j = i + 1; j < n; ++j) s += row[j] * x[j];
    x[i] = (x[i] - s) / row[i];
  }
  unsigned int exchanges = 0;
  for (unsigned int i = n; i-- > 0;) {
    if (p[i] != i) {
      std::swap(x[i], x[p[i]]);
      ++exchanges;
    }
  }
  double d = 1.0;
  for (unsigned int i = 0; i < n; ++i) d *= a[i][i];
  det = (exchanges % 2 == 1) ? -d : d;
  return true;
}

bool OxReArray::solve(const std::vector<double>& b, std::vector<double>& x, double* det) {
  // More rows than columns would leave factors that cannot be substituted.
  if (b.size() != rows() || columns() < rows()) return false;
  x.resize(columns(), 0.0);
  std::vector<unsigned int>& pivots = work().pivots;
  LUDecomposition(0, pivots);
  double d = 0.0;
  if (!forwardAndBackSub(pivots, b, x, d)) return false;
  if (det) *det = d;
  return true;
}

double OxReArray::determinant() {
  const unsigned int n = rows();
  if (n != columns()) {
    Ox::Print::instance().write(4, "OxReArray::determinant: Not a square matrix.");
    return 0.0;
  }
  std::vector<unsigned int>& pivots = work().pivots;
  LUDecomposition(0, pivots);
  if (n == 0) return 1.0;
  double d = 1.0;
  for (unsigned int i = 0; i < n; ++i) {
    d *= (*this)[i][i];
    if (pivots[i] != i) d = -d;
  }
  return d;
}

bool OxReArray::invertSquareMatrix() {
  const unsigned int n = columns();
  if (n != rows() || n == 0) return false;
  const double norm = infinityNorm();

  Work& w = work();
  w.inverse.resize(n);
  for (std::vector<double>& row : w.inverse) row.resize(n);
  std::vector<unsigned int>& pivots = w.indexWork0;
  setIdentity(pivots, n);
  double smallest = 0.0;
  factorRows(n, pivots, nullptr, &smallest);

  w.unit.assign(n, 0.0);
  double det = 0.0;
  for (unsigned int j = 0; j < n; ++j) {
    if (j > 0) w.unit[j - 1] = 0.0;
    w.unit[j] = 1.0;
    forwardAndBackSub(pivots, w.unit, w.solution, det);
    for (unsigned int i = 0; i < n; ++i) w.inverse[i][j] = w.solution[i];
  }
  for (unsigned int i = 0; i < n; ++i)
    std::copy(w.inverse[i].begin(), w.inverse[i].end(), (*this)[i].begin());

  // Singular to working precision: the inverse above is still delivered, but
  // its entries are dominated by rounding.
  return smallest > n * std::numeric_limits<double>::epsilon() * norm;
}

void OxReArray::nullSpaceBasis(OxReArray& out, unsigned int n, const std::vector<unsigned int>& p,
                               unsigned int unscrambleCount) const {
  const OxReArray& a = *this;
  // The exchanges of a successful decomposition cover every column.
  const unsigned int c = static_cast<unsigned int>(p.size());
  const unsigned int k = n >= c ? 0 : c - n;
  if (out.rows() != c || out.columns() != k) out.setToZeros(c, k);
  if (k > 0) {
    for (unsigned int j = n; j < c; ++j) {
      std::vector<double>& o = out[j];
      for (std::size_t i = 0; i < o.size(); ++i) o[i] = i == j - n ? -1.0 : 0.0;
    }
    // Back substitution through U1:
    // out(r, i) = ((r, n+i) - sum over c > r of (r, c) out(c, i)) / (r, r).
    // The sums start from zero as an explicit 0.0 + first term, and the last
    // row, without terms, subtracts nothing (x - 0.0 is x): no library fill
    // for a few entries. A few basis vectors (a redundant arm has one) are
    // summed one entry at a time, where loops over the vectors would each run
    // once or twice; more of them advance side by side, row by row.
    if (k < theRowWiseFromVectors) {
      for (unsigned int i = 0; i < k; ++i) {
        for (unsigned int r = n; r-- > 0;) {
          const double* row = a[r].data();
          if (r + 1 == n) {
            out[r][i] = row[n + i] / row[r];
            continue;
          }
          double sum = 0.0 + row[r + 1] * out[r + 1][i];
          for (unsigned int col = r + 2; col < n; ++col) sum += row[col] * out[col][i];
          out[r][i] = (row[n + i] - sum) / row[r];
        }
      }
    } else {
      for (unsigned int r = n; r-- > 0;) {
        const double* row = a[r].data();
        double* o = out[r].data();
        const double diag = row[r];
        if (r + 1 == n) {
          for (unsigned int i = 0; i < k; ++i) o[i] = row[n + i] / diag;
          continue;
        }
        const double f0 = row[r + 1];
        const double* o0 = out[r + 1].data();
        for (unsigned int i = 0; i < k; ++i) o[i] = 0.0 + f0 * o0[i];
        for (unsigned int col = r + 2; col < n; ++col) {
          const double f = row[col];
          const double* oc = out[col].data();
          for (unsigned int i = 0; i < k; ++i) o[i] += f * oc[i];
        }
        for (unsigned int i = 0; i < k; ++i) o[i] = (row[n + i] - o[i]) / diag;
      }
    }
  }
  for (unsigned int i = unscrambleCount; i-- > 0;)
    if (p[i] != i) out[i].swap(out[p[i]]);
}

bool OxReArray::nullSpace(OxReArray& out, unsigned int n, std::vector<unsigned int>& p) {
  if (n == 0)
    n = rows();
  else if (n > rows())
    Ox::Print::instance().write(4, "OxReArray::nullSpace(): the matrix does not have enough rows\n");
  if (!LUDecomposition(n, p)) return false;
  nullSpaceBasis(out, n, p, std::min<unsigned int>(n, p.size()));
  return true;
}

bool OxReArray::LUDecompositionSparse(unsigned int n, std::vector<unsigned int>& p,
                                      const std::vector<unsigned int>& s,
                                      const std::vector<unsigned int>& zs) {
  OxReArray& a = *this;
  const unsigned int c = columns();
  bool failed = false;
  if (n == 0) {
    n = rows();
  } else if (n > rows()) {
    Ox::Print::instance().write(4, "OxReArray::LUDecomposition(): the matrix does not have enough rows\n");
    failed = true;
  }
  setIdentity(p, c);
  if (s.size() != c || !entriesBelow(s, c)) {
    Ox::Print::instance().write(4, "OxReArray::LUDecompositionSparse(): sparse indices wrong size\n");
    failed = true;
  }
  if (zs.size() < n) {
    Ox::Print::instance().write(4, "OxReArray::LUDecompositionSparse(): zero start wrong size\n");
    return false;
  }
  if (failed) return false;

  for (unsigned int i = 0; i < c; ++i)
    if (s[i] != i)
      for (unsigned int r = 0; r < n; ++r) std::swap(a[r][i], a[r][s[i]]);
  factorRows(n, p, &zs, nullptr);

  // Report s followed by the pivots as one exchange sequence.
  Work& w = work();
  setIdentity(w.indexWork0, c);
  for (unsigned int k = 0; k < c; ++k) std::swap(w.indexWork0[k], w.indexWork0[s[k]]);
  const unsigned int pivotSteps = std::min(n, c);
  for (unsigned int k = 0; k < pivotSteps; ++k) std::swap(w.indexWork0[k], w.indexWork0[p[k]]);
  permutationToExchanges(w.indexWork0, w.indexWork1, w.indexWork2, p);
  return true;
}

bool OxReArray::combineIndices(const std::vector<unsigned int>& a, const std::vector<unsigned int>& b,
                               std::vector<unsigned int>& out) const {
  const std::size_t n = a.size();
  if (b.size() != n || !entriesBelow(a, n) || !entriesBelow(b, n)) return false;
  Work& w = work();
  setIdentity(w.indexWork0, static_cast<unsigned int>(n));
  for (std::size_t k = 0; k < n; ++k) std::swap(w.indexWork0[k], w.indexWork0[a[k]]);
  for (std::size_t k = 0; k < n; ++k) std::swap(w.indexWork0[k], w.indexWork0[b[k]]);
  permutationToExchanges(w.indexWork0, w.indexWork1, w.indexWork2, out);
  return true;
}

bool OxReArray::nullSpaceSparse(OxReArray& out, unsigned int n, std::vector<unsigned int>& p,
                                const std::vector<unsigned int>& s, const std::vector<unsigned int>& zs) {
  if (n == 0)
    n = rows();
  else if (n > rows())
    Ox::Print::instance().write(4, "OxReArray::nullSpace(): this matrix does not have enough rows\n");
  if (!LUDecompositionSparse(n, p, s, zs)) return false;
  // The combined exchanges reach beyond the decomposed rows.
  nullSpaceBasis(out, n, p, p.size());
  return true;
}

bool OxReArray::calculateZeroStartIndices(std::vector<unsigned int>& zs) const {
  const unsigned int r = rows();
  zs.resize(r, 0);
  unsigned int limit = std::numeric_limits<unsigned int>::max();
  for (unsigned int i = 0; i < r; ++i) {
    const std::vector<double>& row = (*this)[i];
    const unsigned int len = static_cast<unsigned int>(row.size());
    zs[i] = len;
    const unsigned int m = std::min(len, limit);
    if (m == 0) continue;
    // A NaN counts as non-zero.
    if (!(row[len - 1] == 0.0)) {
      limit = 0;
      continue;
    }
    for (unsigned int t = 1;; ++t) {
      --zs[i];
      if (t + 1 > m) break;
      if (!(row[len - 1 - t] == 0.0)) {
        limit = t;
        break;
      }
    }
  }
  return true;
}
