#ifndef OX_MANIPULATOR_DYNAMICS_OXFACTORCOLUMNSOLVE_H
#define OX_MANIPULATOR_DYNAMICS_OXFACTORCOLUMNSOLVE_H

#include <vector>

#include "matrixUtilities/oxReArray.h"

namespace OxFactorColumnSolveDetail {

/// The solve of solveColumnWithFactor on n rows, or on Fixed rows when
/// Fixed is not 0: with the size known when compiling, the loops unroll
/// (a body without joints solves six rows at every step).
template <unsigned int Fixed>
inline void solveRows(OxReArray const& l, double const* b, double* y, unsigned int size) {
  constexpr double smallDiagonal = 1e-300;
  unsigned int const n = Fixed != 0 ? Fixed : size;
  // The rows' addresses once, in a local table that no store to y can
  // change.
  double const* rows[Fixed != 0 ? Fixed : 1];
  auto row = [&](unsigned int i) { return Fixed != 0 ? rows[i] : l[i].data(); };
  if (Fixed != 0)
#pragma GCC unroll 8
    for (unsigned int i = 0; i < n; ++i) rows[i] = l[i].data();
#pragma GCC unroll 8
  for (unsigned int j = 0; j < n; ++j) {
    double const* lj = row(j);
    double const d = lj[j];
    double s = 0.0;
#pragma GCC unroll 8
    for (unsigned int i = 0; i < j; ++i) s += lj[i] * y[i];
    y[j] = d == 0.0 ? 0.0 : (b[j] - s) / d;
  }
#pragma GCC unroll 8
  for (unsigned int k = 1; k <= n; ++k) {
    unsigned int const j = n - k;
    double s = 0.0;
#pragma GCC unroll 8
    for (unsigned int i = j + 1; i < n; ++i) s += row(i)[j] * y[i];
    double const ljj = row(j)[j];
    // A NaN diagonal is used as it is.
    double const d = ljj < smallDiagonal ? smallDiagonal : ljj;
    y[j] = (y[j] - s) / d;
  }
}

}  // namespace OxFactorColumnSolveDetail

/// x = (L L^T)^-1 b for one column b, L the leading square of the
/// lower-triangular l of b.size() rows, with the very operations of
/// OxReArray::choleskyBackSubstitution: the same sums in the same order and
/// the same guards (a zero diagonal gives a zero in the forward pass; a
/// diagonal below 1e-300 divides the backward pass as 1e-300). For the
/// dynamics' solves at every step, without the general form's shaping and
/// the indirection of a one-entry row per value. b and x must differ.
inline void solveColumnWithFactor(OxReArray const& l, std::vector<double> const& b, std::vector<double>& x) {
  unsigned int const n = static_cast<unsigned int>(b.size());
  x.resize(n);
  if (n == 6)
    OxFactorColumnSolveDetail::solveRows<6>(l, b.data(), x.data(), n);
  else
    OxFactorColumnSolveDetail::solveRows<0>(l, b.data(), x.data(), n);
}

#endif
