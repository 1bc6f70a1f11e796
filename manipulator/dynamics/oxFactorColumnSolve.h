#ifndef OX_MANIPULATOR_DYNAMICS_OXFACTORCOLUMNSOLVE_H
#define OX_MANIPULATOR_DYNAMICS_OXFACTORCOLUMNSOLVE_H

#include <vector>

#include "matrixUtilities/oxReArray.h"

/// x = (L L^T)^-1 b for one column b, L the leading square of the
/// lower-triangular l of b.size() rows, with the very operations of
/// OxReArray::choleskyBackSubstitution: the same sums in the same order and
/// the same guards (a zero diagonal gives a zero in the forward pass; a
/// diagonal below 1e-300 divides the backward pass as 1e-300). For the
/// dynamics' solves at every step, without the general form's shaping and
/// the indirection of a one-entry row per value. b and x must differ.
inline void solveColumnWithFactor(OxReArray const& l, std::vector<double> const& b, std::vector<double>& x) {
  constexpr double smallDiagonal = 1e-300;
  unsigned int const n = static_cast<unsigned int>(b.size());
  x.resize(n);
  double* const y = x.data();
  for (unsigned int j = 0; j < n; ++j) {
    double const* lj = l[j].data();
    double const d = lj[j];
    double s = 0.0;
    for (unsigned int i = 0; i < j; ++i) s += lj[i] * y[i];
    y[j] = d == 0.0 ? 0.0 : (b[j] - s) / d;
  }
  for (unsigned int j = n; j-- > 0;) {
    double s = 0.0;
    for (unsigned int i = j + 1; i < n; ++i) s += l[i][j] * y[i];
    double const ljj = l[j][j];
    // A NaN diagonal is used as it is.
    double const d = ljj < smallDiagonal ? smallDiagonal : ljj;
    y[j] = (y[j] - s) / d;
  }
}

#endif
