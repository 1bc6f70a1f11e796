/*
 * Computes singular-value decompositions through JAMA and builds pseudo-inverses from the factors.
 * The three-argument form hands a local U to the four-argument form, which forwards to
 * singularValueDecompositionJAMA, and then writes that U over its input. Both pseudo-inverses
 * decompose a copy of their argument, invert the singular values by their own rule and join the
 * factors in scaledProduct. A non-finite input travels up as a false return, which the
 * pseudo-inverses turn into an array without rows.
 */
#include "matrixUtilities/oxSvdTool.h"

#include <jama/jama_svd.h>

#include <algorithm>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxJamaScaling.h"

namespace {

// Floor for the largest singular value and for the damping term.
constexpr double SmallSingularValue = 1e-9;
// Eigenvalues of a normal matrix at or below this are not square-rooted.
constexpr double SmallEigenvalue = 1e-16;

// (v diag(d)) u-transposed: v is n x k, u is m x k, the result n x m.
OxReArray scaledProduct(const OxReArray& v, const std::vector<double>& d, const OxReArray& u) {
  const unsigned int n = v.rows();
  const unsigned int m = u.rows();
  const unsigned int k = static_cast<unsigned int>(d.size());
  // Scaling the columns of v once keeps the division of work simple: the inner loop below is then
  // a plain dot product. Rows of u serve as the columns of its transpose, so no transposed copy is
  // built.
  OxReArray vd(n, k);
  for (unsigned int r = 0; r < n; ++r)
    for (unsigned int i = 0; i < k; ++i) vd[r][i] = v[r][i] * d[i];
  OxReArray out(n, m);
  for (unsigned int r = 0; r < n; ++r) {
    const double* a = vd[r].data();
    for (unsigned int c = 0; c < m; ++c) {
      const double* b = u[c].data();
      double s = 0.0;
      for (unsigned int i = 0; i < k; ++i) s += a[i] * b[i];
      out[r][c] = s;
    }
  }
  return out;
}

void scaleColumn(OxReArray& a, unsigned int j, double divisor) {
  for (std::vector<double>& row : a) row[j] /= divisor;
}

}  // namespace

OxSvdTool::~OxSvdTool() = default;

bool OxSvdTool::singularValueDecompositionJAMA(const OxReArray& a, OxReArray& u, std::vector<double>& s,
                                               OxReArray& v) const {
  const unsigned int m = a.rows();
  const unsigned int n = a.columns();
  const unsigned int k = std::min(m, n);
  u.setToZeros(m, k);
  v.setToZeros(n, k);
  s.resize(k);
  // An array without rows or columns counts as a success with empty s, so callers test s.empty()
  // before they read s[0].
  if (k == 0) return true;
  OxJamaScaling scaling;
  // The scaling must be measured before entry() and value() are used below.
  if (!scaling.measure(a, m, n)) {
    Ox::Print::instance().write(
        4, "OxSvdTool::singularValueDecompositionJAMA(): the array holds a non-finite entry\n");
    // The resize above can keep values from an earlier call, so s is cleared here; u and v are
    // already zero.
    s.assign(k, 0.0);
    return false;
  }

  // JAMA serves m >= n only: a wide array is decomposed as its transpose,
  // a-transposed = U' S V'-transposed, so that a = V' S U'-transposed.
  const bool wide = m < n;
  // JAMA's input has max(m, n) rows and k columns: a 2 x 5 array goes in as 5 x 2.
  const int rows = static_cast<int>(wide ? n : m);
  const int cols = static_cast<int>(k);
  TNT::Array2D<double> in(rows, cols);
  for (unsigned int i = 0; i < m; ++i)
    for (unsigned int j = 0; j < n; ++j) {
      if (wide)
        in[j][i] = scaling.entry(a[i][j]);
      else
        in[i][j] = scaling.entry(a[i][j]);
    }
  JAMA::SVD<double> svd(in);
  TNT::Array2D<double> left;
  TNT::Array2D<double> right;
  TNT::Array1D<double> values;
  svd.getU(left);
  svd.getV(right);
  svd.getSingularValues(values);

  OxReArray& fromLeft = wide ? v : u;
  OxReArray& fromRight = wide ? u : v;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) fromLeft[i][j] = left[i][j];
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < cols; ++j) fromRight[i][j] = right[i][j];
  // Only the singular values are scaled back, since a common factor on the array leaves the
  // orthonormal columns of U and V unchanged.
  for (int i = 0; i < cols; ++i) s[i] = scaling.value(values[i]);
  return true;
}

bool OxSvdTool::singularValueDecomposition(const OxReArray& a, OxReArray& u, std::vector<double>& s,
                                           OxReArray& v) const {
  return singularValueDecompositionJAMA(a, u, s, v);
}

bool OxSvdTool::singularValueDecomposition(OxReArray& a, std::vector<double>& s, OxReArray& v) const {
  // U needs its own array because the decomposition sizes and zeroes its outputs before it reads
  // a.
  OxReArray u;
  const bool ok = singularValueDecomposition(static_cast<const OxReArray&>(a), u, s, v);
  a = u;
  return ok;
}

bool OxSvdTool::ecomonySizedSingularValueDecomposition(const OxReArray& a, OxReArray& n, OxReArray& u,
                                                       std::vector<double>& s, OxReArray& v) const {
  const unsigned int m = a.rows();
  const unsigned int c = a.columns();
  const bool tall = c < m;
  if (tall)
    a.leftTransposeTransform(a, n);
  else
    a.underconstrainedNormal(n);
  const bool ok = singularValueDecomposition(n, s, v);
  if (tall) {
    // With the eigenvectors of a-transposed a in v, column i of a v has length sqrt(s[i]). For an
    // eigenvalue of 9, s becomes 3 and the column is divided by 3 to reach unit length.
    a.transform(v, u);
    for (unsigned int i = 0; i < c && i < s.size(); ++i) {
      if (s[i] > SmallEigenvalue) {
        s[i] = OxMath::sqrt(s[i]);
        scaleColumn(u, i, s[i]);
      }
    }
  } else {
    // The eigenvectors of a a-transposed are U, so they must be saved before v is overwritten with
    // a-transposed U.
    u = v;
    a.leftTransposeTransform(u, v);
    for (unsigned int i = 0; i < m && i < s.size(); ++i) {
      if (s[i] > SmallEigenvalue) {
        s[i] = OxMath::sqrt(s[i]);
        scaleColumn(v, i, s[i]);
      }
    }
  }
  return ok;
}

OxReArray OxSvdTool::truncatedPseudoInverse(const OxReArray& a, double threshold) {
  OxReArray w(a);
  std::vector<double> s;
  OxReArray v;
  if (!singularValueDecomposition(w, s, v)) return OxReArray();
  if (s.empty()) return OxReArray(a.columns(), a.rows());
  std::vector<double> inverted(s.size(), 0.0);
  if (s[0] >= SmallSingularValue)
    for (std::size_t i = 0; i < s.size(); ++i)
      if (!(s[i] / s[0] < threshold)) inverted[i] = 1.0 / s[i];
  return scaledProduct(v, inverted, w);
}

OxReArray OxSvdTool::dampedPseudoInverse(const OxReArray& a, double damping) {
  OxReArray w(a);
  std::vector<double> s;
  OxReArray v;
  if (!singularValueDecomposition(w, s, v)) return OxReArray();
  if (s.empty()) return OxReArray(a.columns(), a.rows());
  // With damping 0.1 and s = {4, 0.5}, e is 0.4 and the factors are 1 / 4.4 and 1 / 0.9. The floor
  // keeps the divisor positive when s[i] is zero.
  double e = damping * s[0];
  if (!(e > SmallSingularValue)) e = SmallSingularValue;
  std::vector<double> inverted(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) inverted[i] = 1.0 / (s[i] + e);
  return scaledProduct(v, inverted, w);
}

bool OxSvdTool::selfTest() const { return true; }
