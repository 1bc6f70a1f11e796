// Cholesky factor and the triangular solves with it. Nothing here works in
// place; only positiveDefiniteCholesky reports a failure, elsewhere the guards
// stand in for it.

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundCore/oxMath.h"
#include "matrixUtilities/oxReArray.h"

namespace {

// Below this a diagonal entry of the factor divides the back substitution as
// this value instead.
constexpr double SmallDiagonal = 1e-300;

// x as r rows of c entries each, keeping the storage and whatever entries it
// holds: every caller below writes each entry before it reads it.
void shapeAs(OxReArray& x, unsigned int r, unsigned int c) {
  if (x.size() != r) x.resize(r);
  for (std::vector<double>& row : x)
    if (row.size() != c) row.resize(c, 0.0);
}

// x = L^-1 b, with right-hand side k of length n given by rhs(j, k). Each
// entry sums L(j, i) x(i, k) over i < j in increasing i, from 0.
template <class Rhs>
void forwardSubstitution(const OxReArray& l, unsigned int n, unsigned int count, Rhs rhs, OxReArray& x) {
  shapeAs(x, n, count);
  for (unsigned int j = 0; j < n; ++j) {
    const double* lj = l[j].data();
    double* xj = x[j].data();
    const double d = lj[j];
    for (unsigned int k = 0; k < count; ++k) {
      double s = 0.0;
      for (unsigned int i = 0; i < j; ++i) s += lj[i] * x[i][k];
      xj[k] = d == 0.0 ? 0.0 : (rhs(j, k) - s) / d;
    }
  }
}

// x = L^-T x in place, x n x count, L the leading n x n square of l.
void backSubstitution(const OxReArray& l, unsigned int n, unsigned int count, OxReArray& x) {
  for (unsigned int k = 0; k < count; ++k) {
    for (unsigned int j = n; j-- > 0;) {
      double s = 0.0;
      for (unsigned int i = j + 1; i < n; ++i) s += l[i][j] * x[i][k];
      const double ljj = l[j][j];
      // A NaN diagonal is used as it is.
      const double d = ljj < SmallDiagonal ? SmallDiagonal : ljj;
      x[j][k] = (x[j][k] - s) / d;
    }
  }
}

// The order of the leading square of a.
unsigned int leadingOrder(const OxReArray& a) { return std::min(a.rows(), a.columns()); }

// The factor of the leading square of a, column by column: each entry gets
// exactly the operations of the row-wise definition,
// out(i, j) = ((i, j) - sum over k < j of out(i, k) out(j, k)) / d,
// but the sums of one column are independent, and four rows at a time run as
// four chains of additions. With Check, stops at the first pivot that is not
// positive beyond rounding and returns its column (n when every pivot holds).
// out is n x n, its upper triangle zero; after a bad pivot at column j every
// entry from column j on is zero, as only the columns before it are factored.
template <bool Check>
unsigned int factorColumns(const OxReArray& a, unsigned int n, OxReArray& out, double& badPivot) {
  shapeAs(out, n, n);
  for (unsigned int i = 0; i < n; ++i) std::fill(out[i].begin() + i + 1, out[i].end(), 0.0);
  for (unsigned int j = 0; j < n; ++j) {
    double* lj = out[j].data();
    double s = 0.0;
    for (unsigned int k = 0; k < j; ++k) s += lj[k] * lj[k];
    const double pivot = a[j][j] - s;
    // Cancellation leaves a few ulps of a(j, j) where the exact pivot is 0;
    // NaN fails too.
    if (Check && !(pivot > 4.0 * n * std::numeric_limits<double>::epsilon() * std::fabs(a[j][j]) &&
                   pivot <= std::numeric_limits<double>::max())) {
      badPivot = pivot;
      for (unsigned int i = j; i < n; ++i) std::fill(out[i].begin() + j, out[i].begin() + i + 1, 0.0);
      return j;
    }
    lj[j] = OxMath::sqrt(pivot);
    const double d = OxMath::nonZeroPos(lj[j]);
    unsigned int i = j + 1;
    for (; i + 4 <= n; i += 4) {
      double* l0 = out[i].data();
      double* l1 = out[i + 1].data();
      double* l2 = out[i + 2].data();
      double* l3 = out[i + 3].data();
      double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
      for (unsigned int k = 0; k < j; ++k) {
        const double ljk = lj[k];
        s0 += l0[k] * ljk;
        s1 += l1[k] * ljk;
        s2 += l2[k] * ljk;
        s3 += l3[k] * ljk;
      }
      l0[j] = (a[i][j] - s0) / d;
      l1[j] = (a[i + 1][j] - s1) / d;
      l2[j] = (a[i + 2][j] - s2) / d;
      l3[j] = (a[i + 3][j] - s3) / d;
    }
    for (; i < n; ++i) {
      double* li = out[i].data();
      double si = 0.0;
      for (unsigned int k = 0; k < j; ++k) si += li[k] * lj[k];
      li[j] = (a[i][j] - si) / d;
    }
  }
  return n;
}

}  // namespace

bool OxReArray::choleskyDecomposition(OxReArray& out) const {
  double unused = 0.0;
  factorColumns<false>(*this, leadingOrder(*this), out, unused);
  return true;
}

bool OxReArray::positiveDefiniteCholesky(OxReArray& out, unsigned int& pivot, double& value) const {
  const unsigned int n = leadingOrder(*this);
  value = 0.0;
  pivot = factorColumns<true>(*this, n, out, value);
  return pivot == n;
}

bool OxReArray::lowerTriangularForwardSubstitution(const OxReArray& b, OxReArray& x) const {
  const unsigned int n = std::min(leadingOrder(*this), b.rows());
  forwardSubstitution(
      *this, n, b.columns(), [&b](unsigned int j, unsigned int k) { return b[j][k]; }, x);
  return true;
}

bool OxReArray::lowerTriangularForwardSubstitutionOnTranspose(const OxReArray& b, OxReArray& x) const {
  const unsigned int n = std::min(leadingOrder(*this), b.columns());
  forwardSubstitution(
      *this, n, b.rows(), [&b](unsigned int j, unsigned int k) { return b[k][j]; }, x);
  return true;
}

bool OxReArray::choleskyBackSubstitution(const OxReArray& b, OxReArray& x) const {
  const unsigned int n = std::min(leadingOrder(*this), b.rows());
  const unsigned int count = b.columns();
  forwardSubstitution(
      *this, n, count, [&b](unsigned int j, unsigned int k) { return b[j][k]; }, x);
  backSubstitution(*this, n, count, x);
  return true;
}

bool OxReArray::choleskyBackSubstitutionOnTranspose(const OxReArray& b, OxReArray& x) const {
  const unsigned int n = std::min(leadingOrder(*this), b.columns());
  const unsigned int count = b.rows();
  forwardSubstitution(
      *this, n, count, [&b](unsigned int j, unsigned int k) { return b[k][j]; }, x);
  backSubstitution(*this, n, count, x);
  return true;
}
