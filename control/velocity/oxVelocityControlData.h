#ifndef OX_CONTROL_OXVELOCITYCONTROLDATA_H
#define OX_CONTROL_OXVELOCITYCONTROLDATA_H

#include <vector>

#include "matrixUtilities/oxReArray.h"

/// The value every control expression yields: a matrix with the signed
/// determinant of the square system whose solution it holds, when one was
/// stored. Not an XML object; the binary array form carries only the matrix.
///
/// Assigning a plain matrix (an array, a column, rows of an XML list)
/// replaces the matrix and keeps the determinant; copying another
/// OxVelocityControlData copies both.
class OxVelocityControlData : public OxReArray {
public:
  OxVelocityControlData() = default;
  OxVelocityControlData(OxVelocityControlData const& other) = default;
  ~OxVelocityControlData() override;

  OxVelocityControlData& operator=(OxVelocityControlData const& other) = default;
  OxVelocityControlData& operator=(OxReArray const& array);
  OxVelocityControlData& operator=(std::vector<double> const& column);
  OxVelocityControlData& operator=(OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > const& rows);

  /// Equal matrices, determinants and set flags.
  bool operator==(OxVelocityControlData const& other) const;
  bool operator!=(OxVelocityControlData const& other) const { return !(*this == other); }
  /// A default object equals its copy.
  bool selfTest() const override;

  virtual void setPrimaryDeterminant(double const& determinant);
  /// The stored determinant, or -1.0 while none was stored.
  virtual double primaryDeterminant() const;
  /// Whether a determinant was stored since construction.
  bool primaryDeterminantSet() const { return m_determinantSet; }
  /// Takes the other's determinant and flag, leaving the matrix.
  void copyPrimaryDeterminantOf(OxVelocityControlData const& other) {
    m_primaryDeterminant = other.m_primaryDeterminant;
    m_determinantSet = other.m_determinantSet;
  }

  static OxVelocityControlData nullObject() { return OxVelocityControlData(); }
  /// [[2, 1], [1, 2]] without a determinant.
  static OxVelocityControlData testObject();

private:
  double m_primaryDeterminant = 0.0;
  bool m_determinantSet = false;
};

#endif
