/*
 * Sizes and zeroes an array stored as one vector per row.
 */
#include "rovelControlInterface/oxReArray.h"

namespace Ox {

unsigned int ReArray::columns() const {
  // front() below needs at least one row.
  if (m_rows.empty()) return 0;
  std::size_t shortest = m_rows.front().size();
  for (std::vector<double> const& row : m_rows) shortest = row.size() < shortest ? row.size() : shortest;
  return static_cast<unsigned int>(shortest);
}

void ReArray::setToZeros(unsigned int rows, unsigned int columns) {
  m_rows.resize(rows);
  // Rows kept by resize are overwritten too, reusing their capacity where it suffices.
  for (std::vector<double>& row : m_rows) row.assign(columns, 0.0);
}

}  // namespace Ox
