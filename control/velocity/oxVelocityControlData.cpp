/*
 * Keeps a matrix together with an optional determinant. The plain assignments replace only the
 * matrix through the base class, so a determinant stored earlier survives them and describes the
 * new matrix only once it is set again.
 */
#include "control/velocity/oxVelocityControlData.h"

#include <cstddef>
#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

OxVelocityControlData::~OxVelocityControlData() = default;

OxVelocityControlData& OxVelocityControlData::operator=(OxReArray const& array) {
  OxReArray::operator=(array);
  return *this;
}

OxVelocityControlData& OxVelocityControlData::operator=(std::vector<double> const& column) {
  // The core solve hands the same number of rates every step: a column of
  // that shape is refilled in place, without the shape checks and resizing
  // of the general assignment, which takes any other shape.
  std::size_t const n = column.size();
  // size() counts rows here; an empty column meeting an empty matrix returns at once.
  if (size() == n) {
    std::size_t i = 0;
    for (; i < n; ++i) {
      std::vector<double>& row = (*this)[i];
      // A row of another width ends the refill halfway; the general assignment below then replaces
      // everything, including the rows already written.
      if (row.size() != 1) break;
      row[0] = column[i];
    }
    if (i == n) return *this;
  }
  OxReArray::operator=(column);
  return *this;
}

OxVelocityControlData& OxVelocityControlData::operator=(
    OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > const& rows) {
  OxReArray::operator=(rows);
  return *this;
}

bool OxVelocityControlData::operator==(OxVelocityControlData const& other) const {
  // The comparison is exact, and the flag separates a stored 0.0 from the initial 0.0.
  return OxReArray::operator==(other) && m_primaryDeterminant == other.m_primaryDeterminant &&
         m_determinantSet == other.m_determinantSet;
}

bool OxVelocityControlData::selfTest() const {
  OxVelocityControlData const a;
  OxVelocityControlData const d(a);
  return a == d;
}

void OxVelocityControlData::setPrimaryDeterminant(double const& determinant) {
  m_primaryDeterminant = determinant;
  m_determinantSet = true;
}

double OxVelocityControlData::primaryDeterminant() const {
  // A stored determinant may itself be -1.0, so only primaryDeterminantSet() tells the two cases
  // apart.
  return m_determinantSet ? m_primaryDeterminant : -1.0;
}

OxVelocityControlData OxVelocityControlData::testObject() {
  OxVelocityControlData data;
  static_cast<OxReArray&>(data) = OxReArray(2, 2);
  data[0][0] = 2.0;
  data[0][1] = 1.0;
  data[1][0] = 1.0;
  data[1][1] = 2.0;
  return data;
}
