#include "control/velocity/oxVelocityControlData.h"

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

OxVelocityControlData::~OxVelocityControlData() = default;

OxVelocityControlData& OxVelocityControlData::operator=(OxReArray const& array) {
  OxReArray::operator=(array);
  return *this;
}

OxVelocityControlData& OxVelocityControlData::operator=(std::vector<double> const& column) {
  OxReArray::operator=(column);
  return *this;
}

OxVelocityControlData& OxVelocityControlData::operator=(
    OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > const& rows) {
  OxReArray::operator=(rows);
  return *this;
}

bool OxVelocityControlData::operator==(OxVelocityControlData const& other) const {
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
