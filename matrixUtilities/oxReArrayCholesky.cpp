// Cholesky factor and the triangular solves with it. Nothing here works in
// place and nothing reports a failure: the guards stand in for it.

#include "matrixUtilities/oxReArray.h"

#include "foundCore/oxMath.h"

#include <algorithm>

namespace {

// Below this a diagonal entry of the factor divides the back substitution as
// this value instead.
constexpr double SmallDiagonal = 1e-300;

// x = L^-1 b, with right-hand side k of length n given by rhs(j, k).
template <class Rhs>
void forwardSubstitution(const OxReArray& l, unsigned int n, unsigned int count, Rhs rhs, OxReArray& x) {
  x.setToZeros(n, count);
  for (unsigned int j = 0; j < n; ++j) {
    const double* lj = l[j].data();
    // Row j of x first collects sum over i < j of L(j, i) x(i, k) for every k.
    double* xj = x[j].data();
    for (unsigned int i = 0; i < j; ++i) {
      const double f = lj[i];
      const double* xi = x[i].data();
      for (unsigned int k = 0; k < count; ++k) xj[k] += f * xi[k];
    }
    const double d = lj[j];
    for (unsigned int k = 0; k < count; ++k) xj[k] = d == 0.0 ? 0.0 : (rhs(j, k) - xj[k]) / d;
  }
}

// x = L^-T x in place, L the leading square of l that matches x's rows.
void backSubstitution(const OxReArray& l, OxReArray& x) {
  const unsigned int n = x.rows();
  const unsigned int count = x.columns();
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

} // namespace

bool OxReArray::choleskyDecomposition(OxReArray& out) const {
  const OxReArray& a = *this;
  const unsigned int n = std::min(rows(), columns());
  out.setToZeros(n, n);
  for (unsigned int i = 0; i < n; ++i) {
    double* li = out[i].data();
    for (unsigned int j = 0; j < i; ++j) {
      const double* lj = out[j].data();
      double s = 0.0;
      for (unsigned int k = 0; k < j; ++k) s += li[k] * lj[k];
      li[j] = (a[i][j] - s) / OxMath::nonZeroPos(lj[j]);
    }
    double s = 0.0;
    for (unsigned int k = 0; k < i; ++k) s += li[k] * li[k];
    li[i] = OxMath::sqrt(a[i][i] - s);
  }
  return true;
}

bool OxReArray::lowerTriangularForwardSubstitution(const OxReArray& b, OxReArray& x) const {
  const unsigned int n = std::min(std::min(rows(), columns()), b.rows());
  forwardSubstitution(*this, n, b.columns(), [&b](unsigned int j, unsigned int k) { return b[j][k]; }, x);
  return true;
}

bool OxReArray::lowerTriangularForwardSubstitutionOnTranspose(const OxReArray& b, OxReArray& x) const {
  const unsigned int n = std::min(std::min(rows(), columns()), b.columns());
  forwardSubstitution(*this, n, b.rows(), [&b](unsigned int j, unsigned int k) { return b[k][j]; }, x);
  return true;
}

bool OxReArray::choleskyBackSubstitution(const OxReArray& b, OxReArray& x) const {
  lowerTriangularForwardSubstitution(b, x);
  backSubstitution(*this, x);
  return true;
}

bool OxReArray::choleskyBackSubstitutionOnTranspose(const OxReArray& b, OxReArray& x) const {
  lowerTriangularForwardSubstitutionOnTranspose(b, x);
  backSubstitution(*this, x);
  return true;
}
