#ifndef OX_MATRIXUTILITIES_OXREARRAYCOPY_H
#define OX_MATRIXUTILITIES_OXREARRAYCOPY_H

#include <algorithm>
#include <cstddef>
#include <vector>

#include "matrixUtilities/oxReArray.h"

/// to = from, keeping to's storage when it already has from's shape: the same
/// result as the assignment without its per-row work, for arrays copied at
/// every evaluation. One pass: each row's length is checked as it is copied;
/// a row of one entry, as in a one-dimensional null space, without the
/// library copy call, which costs more than the entry.
inline void copyKeepingStorage(OxReArray const& from, OxReArray& to) {
  std::size_t const rows = from.size();
  if (to.size() == rows) {
    std::size_t i = 0;
    for (; i < rows; ++i) {
      std::vector<double> const& row = from[i];
      std::size_t const length = row.size();
      if (to[i].size() != length) break;
      double const* source = row.data();
      double* target = to[i].data();
      if (length == 1)
        *target = *source;
      else
        std::copy(source, source + length, target);
    }
    if (i == rows) return;
  }
  to = from;
}

#endif
