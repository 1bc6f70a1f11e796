#ifndef OX_GEOMETRY_OXSPATIALMATRIX_H
#define OX_GEOMETRY_OXSPATIALMATRIX_H

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlCompoundType.h"

class OxReArray;

/// 3 x 3 real matrix of the spatial algebra (inertia tensors, articulated
/// blocks, skew and rotation matrices), stored as three XML rows. Element
/// (i, j) is component j of row i.
class OxSpatialMatrix : public OxXmlCompoundType {
public:
  /// The zero matrix.
  OxSpatialMatrix() = default;
  /// Row by row: m00, m01, m02, m10, ...
  OxSpatialMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                  double m21, double m22);
  OxSpatialMatrix(OxVector const& r0, OxVector const& r1, OxVector const& r2)
      : m_row0(r0), m_row1(r1), m_row2(r2) {}
  OxSpatialMatrix(OxSpatialMatrix const& other);
  ~OxSpatialMatrix() override;

  OxSpatialMatrix& operator=(OxSpatialMatrix const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// M^T v.
  virtual OxVector transposeTimes(OxVector const& v) const;
  virtual OxVector const& row0() const { return m_row0.value(); }
  virtual OxVector& row0() { return m_row0.value(); }
  virtual void setRow0(OxVector const& r) { m_row0 = r; }
  virtual OxVector const& row1() const { return m_row1.value(); }
  virtual OxVector& row1() { return m_row1.value(); }
  virtual void setRow1(OxVector const& r) { m_row1 = r; }
  virtual OxVector const& row2() const { return m_row2.value(); }
  virtual OxVector& row2() { return m_row2.value(); }
  virtual void setRow2(OxVector const& r) { m_row2 = r; }
  virtual void setRows(OxVector const& r0, OxVector const& r1, OxVector const& r2);
  /// Element (i, j) = component i of column j.
  virtual void setColumns(OxVector const& c0, OxVector const& c1, OxVector const& c2);
  virtual void setToZeros();
  /// The rotation matrix of q.
  virtual void setToDcm(OxOrientation const& q);
  virtual OxSpatialMatrix transpose() const;
  virtual void setToTranspose();
  /// M = [v]x, so that M w = v x w.
  virtual void setToCrossProductMatrix(OxVector const& v);
  /// M = M N (N taken by value, so it may be M itself).
  virtual void multiplyOnRightBy(OxSpatialMatrix n);
  /// M = N M.
  virtual void multiplyOnLeftBy(OxSpatialMatrix n);
  /// out = v^T M.
  virtual void multiplyOnLeftBy(OxVector const& v, OxVector& out) const;
  /// M = M [v]x: every row r becomes r x v.
  virtual void multiplyOnRightByCrossProductMatrix(OxVector const& v);
  /// M = [v]x M: every column c becomes v x c.
  virtual void multiplyOnLeftByCrossProductMatrix(OxVector const& v);
  /// M = M + v v^T.
  virtual void addSelfOuterProduct(OxVector const& v);
  /// M = M + w v v^T.
  virtual void addWeightedSelfOuterProduct(OxVector const& v, double w);
  /// M = R M R^T: a tensor given in the frame rotated by q expressed in the
  /// outer frame.
  virtual OxSpatialMatrix& transformBy(OxOrientation const& q);
  virtual bool approxEq(OxSpatialMatrix const& n, double tolerance) const;
  /// The array becomes 3 x 3 holding the elements.
  virtual void getArray(OxReArray& a) const;
  /// Lower-triangular L with M = L L^T, from the lower triangle of M, which is
  /// taken to be symmetric positive definite; a non-positive pivot is
  /// replaced by a small positive divisor. Always true.
  virtual bool choleskyDecomposition(OxSpatialMatrix& l) const;
  /// M^-1 through the Cholesky factor; true unless the factorisation fails.
  virtual bool getSymmetricPositiveDefiniteInverse(OxSpatialMatrix& inverse) const;
  /// Closed-form eigensystem of the symmetric matrix given by the upper
  /// triangle: values in descending order, axis i the unit eigenvector of
  /// value i, axis0 x axis1 = axis2. Always true.
  virtual bool getSymmetricEigensystem(OxVector& values, OxVector& axis0, OxVector& axis1,
                                       OxVector& axis2) const;
  /// M = sum of value i times the outer product of unit axis i with itself.
  virtual void setFromSymmetricEigensystem(OxVector const& values, OxVector const& axis0,
                                           OxVector const& axis1, OxVector const& axis2);

  /// Row i; any i above 1 gives row 2.
  OxVector const& operator[](unsigned int i) const { return i == 0 ? row0() : i == 1 ? row1() : row2(); }
  OxVector& operator[](unsigned int i) { return i == 0 ? row0() : i == 1 ? row1() : row2(); }

  OxSpatialMatrix operator*(OxSpatialMatrix const& n) const;
  OxSpatialMatrix& operator*=(OxSpatialMatrix const& n);
  OxVector operator*(OxVector const& v) const;
  OxSpatialMatrix operator+(OxSpatialMatrix const& n) const;
  OxSpatialMatrix operator-(OxSpatialMatrix const& n) const;
  OxSpatialMatrix& operator+=(OxSpatialMatrix const& n);
  OxSpatialMatrix& operator-=(OxSpatialMatrix const& n);
  OxSpatialMatrix& operator*=(double s);

  bool operator==(OxSpatialMatrix const& n) const;
  bool operator!=(OxSpatialMatrix const& n) const { return !(*this == n); }

  static OxSpatialMatrix diagonal(double a, double b, double c);
  static OxSpatialMatrix identity() { return diagonal(1.0, 1.0, 1.0); }
  static OxSpatialMatrix crossProductMatrix(OxVector const& v);
  static OxSpatialMatrix nullObject() { return OxSpatialMatrix(); }
  static OxSpatialMatrix testObject() { return OxSpatialMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9); }
  static OxXmlObject* creator() { return new OxSpatialMatrix(); }

private:
  OxXmlVector m_row0;
  OxXmlVector m_row1;
  OxXmlVector m_row2;
};

#endif
