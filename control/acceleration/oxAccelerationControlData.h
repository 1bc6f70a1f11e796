#ifndef OX_CONTROL_ACCELERATION_OXACCELERATIONCONTROLDATA_H
#define OX_CONTROL_ACCELERATION_OXACCELERATIONCONTROLDATA_H

#include <vector>

#include "matrixUtilities/oxReArray.h"

/// A result matrix of acceleration control with the primary determinant of
/// the system it solves, once one is stored. Not an XML object.
///
/// Assigning a plain matrix (a column, rows of an XML list, an array)
/// replaces the matrix only; copying another OxAccelerationControlData takes
/// the matrix, the determinant and its validity.
class OxAccelerationControlData : public OxReArray {
public:
  OxAccelerationControlData() = default;
  OxAccelerationControlData(OxAccelerationControlData const& other) = default;
  ~OxAccelerationControlData() override;

  OxAccelerationControlData& operator=(OxAccelerationControlData const& other) = default;
  OxAccelerationControlData& operator=(OxReArray const& array);
  OxAccelerationControlData& operator=(std::vector<double> const& column);
  OxAccelerationControlData& operator=(
      OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > const& rows);

  /// Equal matrices, determinants and validity.
  bool operator==(OxAccelerationControlData const& other) const;
  bool operator!=(OxAccelerationControlData const& other) const { return !(*this == other); }

  /// Stores the determinant and marks it valid.
  virtual void setPrimaryDeterminant(double const& determinant);
  /// The stored determinant; while none is valid, a message and -1.
  virtual double primaryDeterminant() const;

  /// A default object and its copy compare equal.
  bool selfTest() const override;

  static OxAccelerationControlData nullObject() { return OxAccelerationControlData(); }
  /// [[2, 1], [1, 2]], determinant 0, not valid.
  static OxAccelerationControlData testObject();

private:
  double m_primaryDeterminant = 0.0;
  bool m_isValid = false;
};

#endif
