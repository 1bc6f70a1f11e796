#ifndef OX_CONTROL_OXCONTROLSELFTESTCHECKS_H
#define OX_CONTROL_OXCONTROLSELFTESTCHECKS_H

#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

/// Value checks of the control library's self tests. A result without the
/// entry asked for is a failed check, never an access past its end.
namespace OxControlSelfTest {

/// X(row, column) lies within tolerance of expected, both ends included.
inline bool entryWithin(OxReArray const& X, unsigned int row, unsigned int column, double expected,
                        double tolerance) {
  if (row >= X.rows() || column >= X[row].size()) return false;
  return OxXml::withinTolerance(X[row][column], expected, tolerance);
}

/// X(row, column) is exactly expected.
inline bool entryIs(OxReArray const& X, unsigned int row, unsigned int column, double expected) {
  return row < X.rows() && column < X[row].size() && X[row][column] == expected;
}

/// X has `rows` rows whose first entries all lie within tolerance of
/// expected; every row is compared whatever an earlier one gave.
inline bool columnWithin(OxReArray const& X, unsigned int rows, double expected, double tolerance) {
  bool result = X.rows() == rows;
  for (unsigned int i = 0; i < rows; ++i) result = entryWithin(X, i, 0, expected, tolerance) && result;
  return result;
}

}  // namespace OxControlSelfTest

#endif
