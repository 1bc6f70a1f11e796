#ifndef OX_CONTROL_OXEXPRESSIONNODEDETAIL_H
#define OX_CONTROL_OXEXPRESSIONNODEDETAIL_H

#include <algorithm>

#include "control/velocity/oxVelocityControlData.h"

class OxExpressionElement;

/// Matrix steps that several node kinds share. Each writes the matrix part
/// of its output only and keeps the output's storage where the shape stays.
namespace OxExpressionTree {

/// Element (0, 0) of `value` into `first`; false when it has none.
inline bool firstElement(OxReArray const& value, double& first) {
  if (value.empty() || value[0].empty()) return false;
  first = value[0][0];
  return true;
}

/// x = f(x) for every entry.
template <class F>
void applyInPlace(OxReArray& a, F f) {
  for (std::vector<double>& row : a)
    for (double& x : row) x = f(x);
}

/// out = a with f(a(i, j), b(i, j)) where b reaches (the overlap of each
/// row), in one pass: the row lengths are a's, the determinant is a's.
template <class F>
void combineInto(OxVelocityControlData const& a, OxReArray const& b, OxVelocityControlData& out, F f) {
  std::size_t const r = a.size();
  out.resize(r);
  for (std::size_t i = 0; i < r; ++i) {
    std::vector<double> const& x = a[i];
    std::vector<double>& o = out[i];
    o.resize(x.size());
    std::size_t const overlap = i < b.size() ? std::min(x.size(), b[i].size()) : 0;
    double const* y = overlap ? b[i].data() : nullptr;
    for (std::size_t j = 0; j < overlap; ++j) o[j] = f(x[j], y[j]);
    for (std::size_t j = overlap; j < x.size(); ++j) o[j] = x[j];
  }
  out.copyPrimaryDeterminantOf(a);
}

/// out = a with every entry x replaced by f(x), in one pass; the row
/// lengths are a's, the determinant is a's.
template <class F>
void mapInto(OxVelocityControlData const& a, OxVelocityControlData& out, F f) {
  std::size_t const r = a.size();
  out.resize(r);
  for (std::size_t i = 0; i < r; ++i) {
    std::vector<double> const& x = a[i];
    std::vector<double>& o = out[i];
    o.resize(x.size());
    for (std::size_t j = 0; j < x.size(); ++j) o[j] = f(x[j]);
  }
  out.copyPrimaryDeterminantOf(a);
}

/// out = -a, rows() x columns() of a.
void negateInto(OxReArray const& a, OxReArray& out);

/// out = a b: a 1 x 1 operand scales the other (keeping its shape);
/// otherwise, when either has no rows, out is left as it was; otherwise out
/// is rows(a) x columns(b), summing over the shorter of columns(a) and
/// rows(b).
void productInto(OxReArray const& a, OxReArray const& b, OxReArray& out);

/// out (i, j) = pass(a(i, j), b(i, j)) ? 1.0 : 0.0 over the overlap of a and b.
template <class Pass>
void compareInto(OxReArray const& a, OxReArray const& b, OxReArray& out, Pass pass) {
  unsigned int const n = std::min(a.rows(), b.rows());
  unsigned int const m = std::min(a.columns(), b.columns());
  out.resizeArray(n, m);
  for (unsigned int i = 0; i < n; ++i) {
    double const* x = a[i].data();
    double const* y = b[i].data();
    double* o = out[i].data();
    for (unsigned int j = 0; j < m; ++j) o[j] = pass(x[j], y[j]) ? 1.0 : 0.0;
  }
}

/// Whether a matrix of rows x columns stays within what a node builds
/// (maxElements() entries); a message from `where` ("Class::value()") when not.
bool buildableSize(unsigned long long rows, unsigned long long columns, char const* where);
/// Entries of the largest matrix a node builds from its own parameters
/// (512 x 512, far beyond the joint spaces of any manipulator).
inline unsigned long long maxElements() { return 1ULL << 18; }

}  // namespace OxExpressionTree

#endif
