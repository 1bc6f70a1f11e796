#ifndef OX_ROVELCONTROLINTERFACE_OXREARRAY_H
#define OX_ROVELCONTROLINTERFACE_OXREARRAY_H

// Public header of the arm's control interface: it includes no toolkit
// header, so that applications build against the installed public headers
// alone.

#include <cassert>
#include <vector>

namespace Ox {

/// The dense real array of the arm's control interface, held as a list of
/// rows; element (i, j) is row i, column j. It stands apart from the
/// toolkit's own array so that the public headers need none of the toolkit.
class ReArray {
public:
  /// No rows (0 x 0).
  ReArray() = default;

  unsigned int rows() const { return static_cast<unsigned int>(m_rows.size()); }
  /// The length of the shortest row; 0 without rows.
  unsigned int columns() const;
  /// rows x columns, every element 0; an array of that size already keeps
  /// its storage.
  void setToZeros(unsigned int rows, unsigned int columns);

  /// Element (i, j); i must be below rows() and j below that row's length.
  double& operator()(unsigned int i, unsigned int j) {
    assert(i < m_rows.size() && j < m_rows[i].size());
    return m_rows[i][j];
  }
  double const& operator()(unsigned int i, unsigned int j) const {
    assert(i < m_rows.size() && j < m_rows[i].size());
    return m_rows[i][j];
  }

private:
  std::vector<std::vector<double>> m_rows;
};

}  // namespace Ox

#endif
