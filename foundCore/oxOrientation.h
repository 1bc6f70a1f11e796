#ifndef OX_FOUNDCORE_OXORIENTATION_H
#define OX_FOUNDCORE_OXORIENTATION_H

#include <cmath>

#include "foundCore/oxVector.h"

/// A rotation held as a unit quaternion (q0, q1, q2, q3), q0 the scalar part.
///
/// Conventions:
/// - The rotation matrix R has the rows
///     1 - 2(q2^2 + q3^2), 2(q1q2 - q0q3),     2(q1q3 + q0q2)
///     2(q1q2 + q0q3),     1 - 2(q1^2 + q3^2), 2(q2q3 - q0q1)
///     2(q1q3 - q0q2),     2(q2q3 + q0q1),     1 - 2(q1^2 + q2^2)
///   Rotating v gives R v: the orientation maps coordinates of the frame it
///   describes (local) into the frame it is expressed in (reference); the
///   columns of R are the local axes in reference coordinates.
/// - a * b is the Hamilton product with R(a * b) = R(a) R(b): b applies first.
/// - Rotations are right-handed; every angle is in radians.
/// - Every operation that builds a quaternion from numbers (the four-value
///   constructor, set, setFrom..., products, rotations, interpolation,
///   integration) normalises: the quaternion is rescaled to unit length
///   unless its squared norm is 1 up to rounding (|m - 1| <= UnitTolerance,
///   a few units in the last place); the zero quaternion becomes the
///   identity. Normalising is therefore idempotent: a unit quaternion, also
///   one read back from its printed digits, keeps its bits. q and -q are the same rotation; no operation picks a sign.
/// - `==` is exact; `approxEq` is tolerant and takes q and -q as equal.
class OxOrientation {
public:
  /// Squared norms within this distance of 1 count as unit length.
  static constexpr double UnitTolerance = 2e-15;

  OxOrientation() = default;
  /// Stores the four values, then normalises (so (1, 2, 3, 4) gives the unit
  /// quaternion of that direction and (0, 0, 0, 0) the identity).
  OxOrientation(double const& q0, double const& q1, double const& q2, double const& q3) : m_q{q0, q1, q2, q3} {
    normalize();
  }

  /// Same as the four-value constructor, on this object.
  void set(double q0, double q1, double q2, double q3);

  /// Component i: 0 gives q0 (the scalar part); the index is not checked.
  double const& operator[](unsigned int i) const { return m_q[i]; }
  double q0() const { return m_q[0]; }
  double q1() const { return m_q[1]; }
  double q2() const { return m_q[2]; }
  double q3() const { return m_q[3]; }

  double magSquared() const {
    return m_q[0] * m_q[0] + m_q[1] * m_q[1] + m_q[2] * m_q[2] + m_q[3] * m_q[3];
  }
  /// Rescales to unit length unless the squared norm is 1 up to
  /// UnitTolerance. A zero quaternion, or one whose squares underflow (even
  /// in part), becomes the identity or its unit direction respectively; a NaN or
  /// infinite one is left as it is.
  OxOrientation& normalize() {
    double const m = magSquared();
    if (!(m - 1.0 <= UnitTolerance && 1.0 - m <= UnitTolerance)) {
      rescale(m);
    }
    return *this;
  }

  static OxOrientation const& identity();
  /// Right-handed rotation by angle radians about the x, y or z axis.
  static OxOrientation xRotation(double angle);
  static OxOrientation yRotation(double angle);
  static OxOrientation zRotation(double angle);
  /// The sample rotation: 1 radian about the unit axis (1, 2, 2) / 3.
  static OxOrientation testObject();

  /// this * b, normalised: the rotation R_this R_b (b applied first).
  OxOrientation operator*(OxOrientation const& b) const {
    double const* a = m_q;
    double const* c = b.m_q;
    OxOrientation r = raw(a[0] * c[0] - a[1] * c[1] - a[2] * c[2] - a[3] * c[3],
                          a[0] * c[1] + a[1] * c[0] + a[2] * c[3] - a[3] * c[2],
                          a[0] * c[2] - a[1] * c[3] + a[2] * c[0] + a[3] * c[1],
                          a[0] * c[3] + a[1] * c[2] - a[2] * c[1] + a[3] * c[0]);
    r.normalize();
    return r;
  }
  /// this = this * b, normalised; b may be this object.
  OxOrientation& operator*=(OxOrientation const& b) { return *this = *this * b; }
  /// The conjugate (q0, -q1, -q2, -q3), the inverse rotation. It has the
  /// squared norm of this one, so it needs no normalising.
  OxOrientation inverse() const { return raw(m_q[0], -m_q[1], -m_q[2], -m_q[3]); }
  /// Conjugates in place, without normalising.
  OxOrientation& invert() {
    m_q[1] = -m_q[1];
    m_q[2] = -m_q[2];
    m_q[3] = -m_q[3];
    return *this;
  }

  /// R v.
  OxVector operator*(OxVector const& v) const {
    // v' = v + q0 t + u x t with t = 2 u x v, u the vector part.
    double const ux = m_q[1], uy = m_q[2], uz = m_q[3];
    double const tx = 2.0 * (uy * v.z - uz * v.y);
    double const ty = 2.0 * (uz * v.x - ux * v.z);
    double const tz = 2.0 * (ux * v.y - uy * v.x);
    return OxVector(v.x + m_q[0] * tx + (uy * tz - uz * ty), v.y + m_q[0] * ty + (uz * tx - ux * tz),
                    v.z + m_q[0] * tz + (ux * ty - uy * tx));
  }
  /// v = R v in place.
  void transform(OxVector& v) const { v = *this * v; }
  /// out = R in; out may be in.
  void transform(OxVector const& in, OxVector& out) const { out = *this * in; }
  /// out1 = R in1, then out2 = R in2; each output may be its own input
  /// (in2 is read after out1 is written).
  void transform(OxVector const& in1, OxVector& out1, OxVector const& in2, OxVector& out2) const;

  /// Columns 0, 1, 2 of R: the local axes in reference coordinates.
  OxVector xAxis() const;
  OxVector yAxis() const;
  OxVector zAxis() const;

  /// Rows of R.
  void getDcmRows(OxVector& row0, OxVector& row1, OxVector& row2) const;
  /// Columns of R.
  void getDcmColumns(OxVector& col0, OxVector& col1, OxVector& col2) const;
  /// The rotation of the matrix with these rows (or columns). A matrix that is
  /// not exactly orthonormal gives the unit quaternion of a nearby rotation.
  void setFromDcmRows(OxVector const& row0, OxVector const& row1, OxVector const& row2);
  void setFromDcmColumns(OxVector const& col0, OxVector const& col1, OxVector const& col2);

  /// 3-2-1 (yaw, pitch, roll): R = Rz(a1) Ry(a2) Rx(a3): a1 about z, then a2
  /// about the new y, then a3 about the newest x. The getter gives a2 in
  /// [-pi/2, pi/2], a1 and a3 in [-pi, pi]; at gimbal lock (|a2| = pi/2) a1 = 0.
  void setFrom321Euler(double const& a1, double const& a2, double const& a3);
  void get321Euler(double& a1, double& a2, double& a3) const;
  /// 1-2-3: R = Rx(a1) Ry(a2) Rz(a3). The getter gives a2 in [-pi/2, pi/2];
  /// at gimbal lock a3 = 0.
  void setFrom123Euler(double const& a1, double const& a2, double const& a3);
  void get123Euler(double& a1, double& a2, double& a3) const;
  /// 2-3-1: R = Ry(a1) Rz(a2) Rx(a3). The getter gives a2 in [-pi/2, pi/2];
  /// at gimbal lock a3 = 0.
  void setFrom231Euler(double const& a1, double const& a2, double const& a3);
  void get231Euler(double& a1, double& a2, double& a3) const;

  /// Angle in [0, pi] and unit axis of the rotation; the identity gives
  /// angle 0 and axis (1, 0, 0). q and -q give the same angle and axis.
  void getAngleAxis(double& angle, OxVector& axis) const;
  /// The rotation by angle about the direction of axis (the axis need not be
  /// of unit length); a zero axis gives the identity.
  void setFromAngleAxis(double angle, OxVector const& axis);
  /// The rotation D that carries this orientation onto b (D * this = b, D
  /// expressed in the reference frame), as angle in [0, pi] and unit axis;
  /// the shorter of the two equivalent rotations. Equal orientations (also
  /// q and -q) give angle 0 and axis (1, 0, 0). Always true.
  bool angleAxisBetween(OxOrientation const& b, double& angle, OxVector& axis) const;

  /// Spherical linear interpolation along the shorter arc: this becomes a at
  /// t = 0 and b (up to sign) at t = 1; t outside [0, 1] continues the same
  /// rotation. a or b may be this object.
  void interpolation(OxOrientation const& a, OxOrientation const& b, double const& t);

  /// One step of the exact exponential map: rotates by |w| dt about w, with
  /// w (rad/s) given in the reference frame (this = exp(w dt) * this) or in
  /// the local, rotated frame (this = this * exp(w dt)). dt in seconds.
  void integrateReferenceFrameAngularVelocity(OxVector const& w, double dt);
  void integrateLocalFrameAngularVelocity(OxVector const& w, double dt);
  /// The angular velocity w (rad/s, reference frame) that goes with the
  /// quaternion rate (q0 first) at this orientation: [0, w] = 2 rate * q^-1,
  /// the inverse of the rate q' = w * q / 2 of reference-frame integration.
  void referenceFrameAngularVelocityFromQuaternionRate(double const (&rate)[4], OxVector& w) const;

  bool operator==(OxOrientation const& b) const {
    return m_q[0] == b.m_q[0] && m_q[1] == b.m_q[1] && m_q[2] == b.m_q[2] && m_q[3] == b.m_q[3];
  }
  bool operator!=(OxOrientation const& b) const { return !(*this == b); }
  /// True when every component of this differs from b's, or from -b's, by at
  /// most tolerance.
  bool approxEq(OxOrientation const& b, double tolerance) const;

private:
  /// Stores the four values without normalising.
  static OxOrientation raw(double q0, double q1, double q2, double q3) {
    OxOrientation q;
    q.m_q[0] = q0;
    q.m_q[1] = q1;
    q.m_q[2] = q2;
    q.m_q[3] = q3;
    return q;
  }
  /// The rescaling of normalize for a squared norm m outside the unit band.
  void rescale(double m);
  void setFromMatrix(double const r[3][3]);
  void getMatrix(double r[3][3]) const;

  double m_q[4] = {1.0, 0.0, 0.0, 0.0};
};

#endif
