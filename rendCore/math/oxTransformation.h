#ifndef OX_RENDCORE_MATH_OXTRANSFORMATION_H
#define OX_RENDCORE_MATH_OXTRANSFORMATION_H

#include "foundCore/oxVector.h"

/// A homogeneous 4 x 4 transformation held as 16 doubles in the element order
/// of osg::Matrixd: column by column, entry (r, c) is e[4c + r]. The upper-left
/// 3 x 3 block R is the rotation part, (e12, e13, e14) the translation t, and
/// a point p maps to R p + t. The default is the identity.
///
/// Rotations (`rotateX/Y/Z`) pre-multiply, about the fixed axes, so they turn
/// the translation too; `translate` post-multiplies, along the
/// transformation's own axes.
class OxTransformation {
public:
  OxTransformation();
  OxTransformation(OxTransformation const& other);
  OxTransformation& operator=(OxTransformation const& other);
  virtual ~OxTransformation() = default;

  /// The 16 entries compared exactly; a NaN entry never equals.
  bool operator==(OxTransformation const& other) const;
  bool operator!=(OxTransformation const& other) const { return !(*this == other); }

  /// The identity equals its copy.
  virtual bool selfTest() const;
  virtual OxTransformation& identity();
  /// Copies 16 entries in storage order.
  virtual void assign(double* entries);
  /// M = Rx(a) M, a in radians.
  virtual void rotateX(double a);
  virtual void rotateY(double a);
  virtual void rotateZ(double a);
  /// M = M T(x, y, z).
  virtual void translate(double x, double y, double z);
  /// R v; the translation is not added.
  virtual OxVector operator*(OxVector const& v) const;
  /// this * other: other applied first.
  virtual OxTransformation operator*(OxTransformation const& other) const;
  /// R_this R_other with zero translation.
  virtual OxTransformation multiply3x3(OxTransformation const& other) const;
  /// out = the inverse. The rotation part must be invertible: a singular one
  /// gives non-finite entries.
  virtual void inverse(OxTransformation& out) const;
  /// The 16 entries, writable, in storage order.
  virtual double* getEntry();
  double const* getEntry() const { return m_entries; }
  virtual void getTranslate(double* t) const;
  virtual void getTranslate(OxVector& t) const;
  virtual void setTranslate(double* t);
  virtual void setTranslate(OxVector const& t);
  /// R row by row: out[3r + c] = R(r, c).
  virtual void getRotation(double* out) const;
  /// Euler angles in degrees, each in [0, 360) (see Clamp): for a y angle in
  /// (-90, 90), R = Ry(-y) Rx(-x) Rz(-z).
  virtual void getRotation(float& x, float& y, float& z) const;
  /// R row by row: R(r, c) = in[3r + c].
  virtual void setRotation(double const* in);
  /// x, y and z become the rows of R.
  virtual void setRotation(OxVector const& x, OxVector const& y, OxVector const& z);
  /// Gram-Schmidt over the columns of R; a degenerate column becomes zero.
  virtual void orthoNormal();

private:
  /// out = a b for two 4 x 4 matrices in storage order.
  static void multiply4x4(double const* a, double const* b, double* out);
  /// M = rotation M, the rotation given by its rows.
  void preMultiply(double const (&rotationRows)[9]);

  double m_entries[16];
};

/// An angle in degrees wrapped once into [0, 360): d < 0 gives d + 360,
/// d >= 360 gives d - 360, in single precision (-400 gives -40).
float Clamp(double d);

#endif
