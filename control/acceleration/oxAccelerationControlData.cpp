/*
 * Carries a result matrix together with a determinant and a flag that tells whether one was
 * stored. Matrix work is passed on to OxReArray, and only setPrimaryDeterminant raises the flag.
 * It therefore has to run before primaryDeterminant can return a stored value.
 */
#include "control/acceleration/oxAccelerationControlData.h"

#include "foundCore/oxPrint.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

OxAccelerationControlData::~OxAccelerationControlData() = default;

OxAccelerationControlData& OxAccelerationControlData::operator=(OxReArray const& array) {
  OxReArray::operator=(array);
  return *this;
}

OxAccelerationControlData& OxAccelerationControlData::operator=(std::vector<double> const& column) {
  OxReArray::operator=(column);
  return *this;
}

OxAccelerationControlData& OxAccelerationControlData::operator=(
    OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > const& rows) {
  OxReArray::operator=(rows);
  return *this;
}

bool OxAccelerationControlData::operator==(OxAccelerationControlData const& other) const {
  // An exact comparison without tolerance. The determinant member counts even when neither object
  // is marked valid.
  return OxReArray::operator==(other) && m_primaryDeterminant == other.m_primaryDeterminant &&
         m_isValid == other.m_isValid;
}

void OxAccelerationControlData::setPrimaryDeterminant(double const& determinant) {
  m_primaryDeterminant = determinant;
  m_isValid = true;
}

double OxAccelerationControlData::primaryDeterminant() const {
  if (m_isValid) return m_primaryDeterminant;
  Ox::Print::instance().write(4, "OxAccelerationControlData::primaryDeterminant: determinant not valid.\n");
  return -1.0;
}

OxAccelerationControlData OxAccelerationControlData::testObject() {
  OxAccelerationControlData data;
  // The cast selects the base assignment, which sizes the matrix to 2 by 2 before the elements are
  // set.
  static_cast<OxReArray&>(data) = OxReArray(2, 2);
  data[0][0] = 2.0;
  data[0][1] = 1.0;
  data[1][0] = 1.0;
  data[1][1] = 2.0;
  return data;
}
