#ifndef OX_MANIPULATOR_DYNAMICS_OXFACTORCOLUMNSOLVE_H
#define OX_MANIPULATOR_DYNAMICS_OXFACTORCOLUMNSOLVE_H

#include <vector>

#include "matrixUtilities/oxReArray.h"

/// x = (L L^T)^-1 b for one column b of n rows, L the leading n x n of the
/// lower-triangular l, with the very operations of
/// OxReArray::choleskyBackSubstitution: the same sums in the same order and
/// the same guards (a zero diagonal gives a zero in the forward pass; a
/// diagonal below 1e-300 divides the backward pass as 1e-300). For the
/// dynamics' solves at every step, without the general form's shaping and
/// per-entry indirection. x becomes n rows of one entry; b and x must differ.
inline void solveColumnWithFactor(OxReArray const& l, OxReArray const& b, unsigned int n, OxReArray& x) {
  constexpr double smallDiagonal = 1e-300;
  if (x.size() != n) x.resize(n);
  for (std::vector<double>& row : x)
    if (row.size() != 1) row.resize(1, 0.0);
  for (unsigned int j = 0; j < n; ++j) {
    double const* lj = l[j].data();
    double const d = lj[j];
    double s = 0.0;
    for (unsigned int i = 0; i < j; ++i) s += lj[i] * x[i][0];
    x[j][0] = d == 0.0 ? 0.0 : (b[j][0] - s) / d;
  }
  for (unsigned int j = n; j-- > 0;) {
    double s = 0.0;
    for (unsigned int i = j + 1; i < n; ++i) s += l[i][j] * x[i][0];
    double const ljj = l[j][j];
    // A NaN diagonal is used as it is.
    double const d = ljj < smallDiagonal ? smallDiagonal : ljj;
    x[j][0] = (x[j][0] - s) / d;
  }
}

#endif
