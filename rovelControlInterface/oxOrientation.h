#ifndef OX_ROVELCONTROLINTERFACE_OXORIENTATION_H
#define OX_ROVELCONTROLINTERFACE_OXORIENTATION_H

// Public header of the arm's control interface: it includes no toolkit
// header, so that applications build against the installed public headers
// alone.

#include <cassert>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "rovelControlInterface/oxVector.h"

namespace Ox {

/// Rotation of the arm's control interface: a unit quaternion (q0, q1, q2,
/// q3), q0 the scalar part. Angles are in radians.
///
/// - The rotation matrix R has the rows
///     1 - 2(q2^2 + q3^2), 2(q1q2 - q0q3),     2(q1q3 + q0q2)
///     2(q1q2 + q0q3),     1 - 2(q1^2 + q3^2), 2(q2q3 - q0q1)
///     2(q1q3 - q0q2),     2(q2q3 + q0q1),     1 - 2(q1^2 + q2^2)
///   taken from the stored components as they are. Rotating v gives R v: the
///   orientation maps local-frame coordinates into the reference frame, and
///   the columns of R are the local axes.
/// - a * b is the Hamilton product, R(a * b) = R(a) R(b): b applies first.
/// - Every operation that builds a quaternion from numbers ends with
///   `normalize`, which leaves a squared length within
///   [0.999999999999, 1.000000000001] untouched, so chains of products stay
///   cheap and bit-stable. The default constructor, copies and `invert`
///   keep the length they are given. q and -q are the same rotation; no
///   operation picks a sign.
/// - Quaternion rates and accelerations travel as lists (q0 to q3 first);
///   an output list shorter than four is extended with zeros, entries beyond
///   the fourth are kept.
///
/// Plain data: exactly four doubles, no virtual table; only `clone`
/// allocates.
class Orientation {
public:
  Orientation() : m_q{1.0, 0.0, 0.0, 0.0} {}
  Orientation(double const& q0, double const& q1, double const& q2, double const& q3) : m_q{q0, q1, q2, q3} {
    normalize();
  }
  Orientation(Orientation const& q) = default;
  Orientation& operator=(Orientation const& q) = default;
  ~Orientation() = default;

  /// A heap copy; the caller owns and deletes it.
  Orientation* clone() const;

  static Orientation const& identity() { return m_theIdentity; }
  static Orientation wQuaternion() { return Orientation(1.0, 0.0, 0.0, 0.0); }
  /// The half turns about x, y and z.
  static Orientation xQuaternion() { return Orientation(0.0, 1.0, 0.0, 0.0); }
  static Orientation yQuaternion() { return Orientation(0.0, 0.0, 1.0, 0.0); }
  static Orientation zQuaternion() { return Orientation(0.0, 0.0, 0.0, 1.0); }
  static Orientation xRotation(double angle);
  static Orientation yRotation(double angle);
  static Orientation zRotation(double angle);

  /// q0 to q3 from the first four values (missing ones 0, further ones
  /// ignored), then normalised: an empty list gives the identity.
  void set(std::vector<double> const& values);

  /// Component i in storage order; i must be 0 to 3.
  double const& operator[](unsigned int i) const {
    assert(i < 4);
    return m_q[i];
  }
  double magSquared() const { return m_q[0] * m_q[0] + m_q[1] * m_q[1] + m_q[2] * m_q[2] + m_q[3] * m_q[3]; }
  /// Restores unit length unless the squared length lies within the band
  /// (or is not a number). The zero quaternion becomes the identity;
  /// components too small or too large to square are first brought to
  /// order one.
  Orientation& normalize() {
    normalizeGiven(magSquared());
    return *this;
  }

  Orientation operator*(Orientation const& b) const {
    Orientation r = productBeforeNormalize(b);
    r.normalizeProduct();
    return r;
  }
  /// this = this * b, normalised; b may be this object.
  Orientation& operator*=(Orientation const& b) {
    *this = *this * b;
    return *this;
  }
  /// The conjugate, normalised.
  Orientation inverse() const { return Orientation(m_q[0], -m_q[1], -m_q[2], -m_q[3]); }
  /// Conjugates in place without normalising.
  Orientation& invert() {
    m_q[1] = -m_q[1];
    m_q[2] = -m_q[2];
    m_q[3] = -m_q[3];
    return *this;
  }

  /// R v.
  Vector operator*(Vector const& v) const {
#if defined(__GNUC__) && !defined(OX_SCALAR_QUATERNIONS)
    // x and y together, in the order of operations of rotatedOneByOne (the
    // same bits).
    double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
    double const x = v.x(), y = v.y(), z = v.z();
    typedef double Pair __attribute__((vector_size(16)));
    Pair const q23 = {q2, q3}, q31 = {q3, q1};
    Pair const wxy = q23 * Pair{z, x} - q31 * Pair{y, z};
    double const wz = q1 * y - q2 * x;
    Pair const sxy = q0 * wxy + (q23 * Pair{wz, wxy[0]} - q31 * Pair{wxy[1], wz});
    double const sz = q0 * wz + (q1 * wxy[1] - q2 * wxy[0]);
    Pair const rxy = Pair{x, y} + (sxy + sxy);
    return Vector(rxy[0], rxy[1], z + (sz + sz));
#else
    return rotatedOneByOne(v);
#endif
  }
  void transform(Vector& v) const { v = *this * v; }
  /// out = R in; out may be in.
  void transform(Vector const& in, Vector& out) const { out = *this * in; }
  /// out1 = R in1, then out2 = R in2 (in2 is read after out1 is written).
  void transform(Vector const& in1, Vector& out1, Vector const& in2, Vector& out2) const {
    out1 = *this * in1;
    out2 = *this * in2;
  }

  /// The columns of R: the local axes in reference coordinates.
  Vector xAxis() const;
  Vector yAxis() const;
  Vector zAxis() const;
  void getDcmRows(Vector& row0, Vector& row1, Vector& row2) const;
  void getDcmColumns(Vector& column0, Vector& column1, Vector& column2) const;
  /// The quaternion of the matrix with these rows (or columns). A matrix
  /// that is not exactly orthonormal still gives a unit quaternion, of a
  /// nearby rotation.
  void setFromDcmRows(Vector const& row0, Vector const& row1, Vector const& row2);
  void setFromDcmColumns(Vector const& column0, Vector const& column1, Vector const& column2);

  /// R = Rz(a1) Ry(a2) Rx(a3).
  void setFrom321Euler(double const& a1, double const& a2, double const& a3);
  /// The angles of the same sequence, a2 in [-pi/2, pi/2]; at the gimbal
  /// lock a1 is 0.
  void get321Euler(double& a1, double& a2, double& a3) const;
  /// R = Rx(a1) Ry(a2) Rz(a3).
  void setFrom123Euler(double const& a1, double const& a2, double const& a3);
  /// The angles of the same sequence; at its gimbal lock a3 is 0.
  void get123Euler(double& a1, double& a2, double& a3) const;
  /// R = Ry(a1) Rz(a2) Rx(a3).
  void setFrom231Euler(double const& a1, double const& a2, double const& a3);

  /// Angle in [0, pi] and unit axis; the identity gives 0 and (0, 0, 0).
  void getAngleAxis(double& angle, Vector& axis) const;
  /// (cos(angle/2), axis sin(angle/2)), then normalised: the axis is used
  /// as given, so one not of unit length changes the angle of the result.
  void setFromAngleAxis(double angle, Vector const& axis);
  /// The rotation D with D * this = b (reference frame), along the shorter
  /// arc, as angle in [0, pi] and unit axis; (0, (1, 0, 0)) when there is
  /// none. Always true.
  bool angleAxisBetween(Orientation const& b, double& angle, Vector& axis) const;
  /// (q1, q2, q3) / q0, q0 kept away from 0: the axis times tan(angle/2),
  /// alike for q and -q.
  void getRodriguesVector(Vector& r);
  void setFromRodriguesVector(Vector const& r);

  /// Exact, component by component: q and -q differ.
  bool operator==(Orientation const& b) const {
    return m_q[0] == b.m_q[0] && m_q[1] == b.m_q[1] && m_q[2] == b.m_q[2] && m_q[3] == b.m_q[3];
  }
  /// Within the tolerance (Euclidean, over the four components) of b or of
  /// -b.
  bool approxEq(Orientation const& b, double tolerance) const;

  /// This becomes the orientation the fraction t of the way from a to b
  /// along the shorter arc, the angle growing linearly with t (not limited
  /// to [0, 1]). This object may be a or b.
  void interpolation(Orientation const& a, Orientation const& b, double const& t);

  /// The rate 1/2 q (0, w) of an angular velocity w in the local frame.
  void quaternionRateFromLocalFrameAngularVelocity(Vector const& w, std::vector<double>& rate) const;
  /// The rate 1/2 (0, w) q of an angular velocity w in the reference frame.
  void quaternionRateFromReferenceFrameAngularVelocity(Vector const& w, std::vector<double>& rate) const;
  /// 1/2 q (0, a) - 1/4 (w.w) q for angular velocity w and acceleration a
  /// in the local frame.
  void quaternionAccelerationFromLocalFrameAngularMotion(Vector const& w, Vector const& a,
                                                         std::vector<double>& acceleration) const;
  /// 1/2 (0, a) q - 1/4 (w.w) q in the reference frame.
  void quaternionAccelerationFromReferenceFrameAngularMotion(Vector const& w, Vector const& a,
                                                             std::vector<double>& acceleration) const;
  /// w = 2 vec(q* rate). A rate of fewer than four values is reported
  /// (warning) and w is left unchanged.
  void localFrameAngularVelocityFromQuaternionRate(std::vector<double> const& rate, Vector& w) const;
  /// w = 2 vec(rate q*); the same check.
  void referenceFrameAngularVelocityFromQuaternionRate(std::vector<double> const& rate, Vector& w) const;
  /// One explicit first-order step of length dt, then normalised.
  void integrateLocalFrameAngularVelocity(Vector const& w, double dt);
  void integrateReferenceFrameAngularVelocity(Vector const& w, double dt);

private:
  struct Unnormalized {};
  Orientation(double q0, double q1, double q2, double q3, Unnormalized) : m_q{q0, q1, q2, q3} {}

  // The transformation composes its two parts before it normalises the
  // product.
  friend class coordinateSystemTransformation;

  /// R v, one component after the other: R v = v + 2 (q0 w + u x w) with
  /// u = (q1, q2, q3) and w = u x v, the same matrix for any stored
  /// components in fewer products than its nine entries take.
  Vector rotatedOneByOne(Vector const& v) const {
    double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
    double const x = v.x(), y = v.y(), z = v.z();
    double const wx = q2 * z - q3 * y, wy = q3 * x - q1 * z, wz = q1 * y - q2 * x;
    double const sx = q0 * wx + (q2 * wz - q3 * wy);
    double const sy = q0 * wy + (q3 * wx - q1 * wz);
    double const sz = q0 * wz + (q1 * wy - q2 * wx);
    return Vector(x + (sx + sx), y + (sy + sy), z + (sz + sz));
  }

  /// The Hamilton product this * b as computed, not yet normalised.
  Orientation productBeforeNormalize(Orientation const& b) const {
    double const* a = m_q;
    double const* c = b.m_q;
#if defined(__SSE2__) && !defined(OX_SCALAR_QUATERNIONS)
    // Two components at a time (SSE2; define OX_SCALAR_QUATERNIONS for the
    // written-out form below), in the same order of operations, so with the
    // same bits. The signs go with the scalar factor (exact), so that each
    // pair of b is used as loaded or swapped; the terms of -a3 and of
    // -(a2 * minusPlus) are subtracted instead (x - y is x + (-y) exactly).
    // The halves are swapped and spread by pshufd, which writes a new
    // register: the double shuffles overwrite their input and needed a copy
    // of it first.
    __m128d const a01 = _mm_loadu_pd(a), a23 = _mm_loadu_pd(a + 2);
    __m128d const c01 = _mm_loadu_pd(c), c23 = _mm_loadu_pd(c + 2);
    __m128d const c10 = halves<0x4e>(c01), c32 = halves<0x4e>(c23);
    __m128d const minusPlus = _mm_set_pd(1.0, -1.0);
    __m128d const a0 = halves<0x44>(a01), a3 = halves<0xee>(a23);
    __m128d const a1 = _mm_mul_pd(halves<0xee>(a01), minusPlus), a2 = _mm_mul_pd(halves<0x44>(a23), minusPlus);
    __m128d const low = _mm_sub_pd(
        _mm_add_pd(_mm_add_pd(_mm_mul_pd(a0, c01), _mm_mul_pd(a1, c10)), _mm_mul_pd(a2, c23)), _mm_mul_pd(a3, c32));
    __m128d const high = _mm_add_pd(
        _mm_sub_pd(_mm_add_pd(_mm_mul_pd(a0, c23), _mm_mul_pd(a1, c32)), _mm_mul_pd(a2, c01)), _mm_mul_pd(a3, c10));
    Orientation r;
    _mm_storeu_pd(r.m_q, low);
    _mm_storeu_pd(r.m_q + 2, high);
    return r;
#else
    return Orientation(a[0] * c[0] - a[1] * c[1] - a[2] * c[2] - a[3] * c[3],
                       a[0] * c[1] + a[1] * c[0] + a[2] * c[3] - a[3] * c[2],
                       a[0] * c[2] - a[1] * c[3] + a[2] * c[0] + a[3] * c[1],
                       a[0] * c[3] + a[1] * c[2] - a[2] * c[1] + a[3] * c[0], Unnormalized());
#endif
  }
  /// normalize for a product: a quicker test first.
  void normalizeProduct() {
#if defined(__SSE2__) && !defined(OX_SCALAR_QUATERNIONS)
    // The squared length summed by pairs differs from magSquared's order by
    // less than 1e-15: well inside the band it decides alike, nearer its
    // edges normalize decides (and rescales by magSquared's factor). m - 1
    // is exact there, so one comparison of its size tests both edges, at
    // least 1e-15 inside them (1 - 0.999999999999 is 9.99978e-13).
    __m128d const low = _mm_loadu_pd(m_q), high = _mm_loadu_pd(m_q + 2);
    __m128d const squares = _mm_add_pd(_mm_mul_pd(low, low), _mm_mul_pd(high, high));
    double const m = _mm_cvtsd_f64(_mm_add_sd(squares, halves<0xee>(squares)));
    if (!(__builtin_fabs(m - 1.0) <= 0.000000000001 - 2e-15)) normalize();
#else
    normalize();
#endif
  }
#if defined(__SSE2__) && !defined(OX_SCALAR_QUATERNIONS)
  /// The two halves of v picked by pshufd's selector: 0x4e swaps them, 0x44
  /// and 0xee repeat the low and the high one.
  template <int selector>
  static __m128d halves(__m128d v) {
    return _mm_castsi128_pd(_mm_shuffle_epi32(_mm_castpd_si128(v), selector));
  }
#endif

  /// normalize, with the squared length m already at hand.
  void normalizeGiven(double m) {
    if (!(m >= 0.999999999999 && m <= 1.000000000001) && m == m) rescale(m);
  }
  void rescale(double magSquared);

  double m_q[4];

  static Orientation const m_theIdentity;
};

}  // namespace Ox

#endif
