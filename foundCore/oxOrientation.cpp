/*
 * Holds a rotation as a unit quaternion, scalar part first, and converts it to and from matrices,
 * Euler angles and angle with axis. The matrix is the hub: axes, rows, columns and Euler angles
 * are read from getMatrix(), and setFromMatrix() takes them back. The formulas in getMatrix() hold
 * only at unit length, so set() and the integration steps normalize what they store. A quaternion
 * and its negative are the same rotation, which the angle, difference and comparison methods allow
 * for.
 */
#include "foundCore/oxOrientation.h"

#include "foundCore/oxMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Below this cosine of the middle angle, sqrt(1 - s^2) has lost half its
// digits and the first and last angles taken apart rest on rounding noise:
// the middle angle then comes from the two small matrix entries, one outer
// angle from its entries and the other fitted to it, so that the three give
// back the rotation.
constexpr double NearGimbalLock = 1e-6;
}  // namespace

void OxOrientation::set(double q0, double q1, double q2, double q3) {
  m_q[0] = q0;
  m_q[1] = q1;
  m_q[2] = q2;
  m_q[3] = q3;
  normalize();
}

// Brings the quaternion to unit length, given its squared magnitude m. A NaN magnitude or an
// infinite component leaves it unchanged, as no direction can be recovered. For (3e-200, 4e-200,
// 0, 0) the squares underflow to 0; dividing by the largest component gives (0.75, 1, 0, 0), m
// becomes 1.5625 and the result is (0.6, 0.8, 0, 0).
void OxOrientation::rescale(double m) {
  if (std::isnan(m)) {
    return;
  }
  // Below this the squares have lost digits to underflow (a subnormal sum or
  // terms), and 1 / sqrt(m) would leave the quaternion off unit length.
  constexpr double SmallestExactSquares = std::numeric_limits<double>::min() / std::numeric_limits<double>::epsilon();
  if (m < SmallestExactSquares || std::isinf(m)) {
    double const largest = std::max({std::fabs(m_q[0]), std::fabs(m_q[1]), std::fabs(m_q[2]), std::fabs(m_q[3])});
    // Four zeros have no direction and become the identity.
    if (largest == 0.0) {
      m_q[0] = 1.0;
      return;
    }
    if (std::isinf(largest)) {
      return;
    }
    // Components too small or too large to square: bring them to order one.
    for (double& c : m_q) {
      c /= largest;
    }
    m = magSquared();
  }
  double const k = 1.0 / std::sqrt(m);
  for (double& c : m_q) {
    c *= k;
  }
}

OxOrientation const& OxOrientation::identity() {
  static OxOrientation const theIdentity;
  return theIdentity;
}

// Half the angle goes in because a quaternion acts twice on a vector: a turn of 90 degrees stores
// cos 45 and sin 45, both about 0.7071.
OxOrientation OxOrientation::xRotation(double angle) {
  return OxOrientation(std::cos(0.5 * angle), std::sin(0.5 * angle), 0.0, 0.0);
}

OxOrientation OxOrientation::yRotation(double angle) {
  return OxOrientation(std::cos(0.5 * angle), 0.0, std::sin(0.5 * angle), 0.0);
}

OxOrientation OxOrientation::zRotation(double angle) {
  return OxOrientation(std::cos(0.5 * angle), 0.0, 0.0, std::sin(0.5 * angle));
}

OxOrientation OxOrientation::testObject() {
  OxOrientation q;
  q.setFromAngleAxis(1.0, OxVector(1.0, 2.0, 2.0));
  return q;
}

// out1 is written before in2 is read, so the two must be separate objects.
void OxOrientation::transform(OxVector const& in1, OxVector& out1, OxVector const& in2, OxVector& out2) const {
  out1 = *this * in1;
  out2 = *this * in2;
}

// The columns are the rotated x, y and z axes. For a 90 degree turn about z, q0 and q3 are 0.7071,
// so r[0][0] is 1 - 2 * 0.5 = 0 and r[1][0] is 2 * 0.5 = 1: the x axis lands on y.
void OxOrientation::getMatrix(double r[3][3]) const {
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  r[0][0] = 1.0 - 2.0 * (q2 * q2 + q3 * q3);
  r[0][1] = 2.0 * (q1 * q2 - q0 * q3);
  r[0][2] = 2.0 * (q1 * q3 + q0 * q2);
  r[1][0] = 2.0 * (q1 * q2 + q0 * q3);
  r[1][1] = 1.0 - 2.0 * (q1 * q1 + q3 * q3);
  r[1][2] = 2.0 * (q2 * q3 - q0 * q1);
  r[2][0] = 2.0 * (q1 * q3 - q0 * q2);
  r[2][1] = 2.0 * (q2 * q3 + q0 * q1);
  r[2][2] = 1.0 - 2.0 * (q1 * q1 + q2 * q2);
}

OxVector OxOrientation::xAxis() const {
  double r[3][3];
  getMatrix(r);
  return OxVector(r[0][0], r[1][0], r[2][0]);
}

OxVector OxOrientation::yAxis() const {
  double r[3][3];
  getMatrix(r);
  return OxVector(r[0][1], r[1][1], r[2][1]);
}

OxVector OxOrientation::zAxis() const {
  double r[3][3];
  getMatrix(r);
  return OxVector(r[0][2], r[1][2], r[2][2]);
}

void OxOrientation::getDcmRows(OxVector& row0, OxVector& row1, OxVector& row2) const {
  double r[3][3];
  getMatrix(r);
  row0.set(r[0][0], r[0][1], r[0][2]);
  row1.set(r[1][0], r[1][1], r[1][2]);
  row2.set(r[2][0], r[2][1], r[2][2]);
}

void OxOrientation::getDcmColumns(OxVector& col0, OxVector& col1, OxVector& col2) const {
  double r[3][3];
  getMatrix(r);
  col0.set(r[0][0], r[1][0], r[2][0]);
  col1.set(r[0][1], r[1][1], r[2][1]);
  col2.set(r[0][2], r[1][2], r[2][2]);
}

void OxOrientation::setFromMatrix(double const r[3][3]) {
  // Shepperd: take the largest of the four 4 qi^2 and derive the others from it.
  double const t[4] = {1.0 + r[0][0] + r[1][1] + r[2][2], 1.0 + r[0][0] - r[1][1] - r[2][2],
                       1.0 - r[0][0] + r[1][1] - r[2][2], 1.0 - r[0][0] - r[1][1] + r[2][2]};
  int k = 0;
  for (int i = 1; i < 4; ++i) {
    if (t[i] > t[k]) {
      k = i;
    }
  }
  // The four values of t add up to 4, so for a rotation matrix the largest is at least 1 and the
  // division below is by no small number. A half turn about x, with diagonal (1, -1, -1), gives t
  // = (0, 4, 0, 0), k = 1, qk = 1 and the quaternion (0, 1, 0, 0).
  double const qk = 0.5 * OxMath::sqrt(t[k]);
  double const d = 1.0 / (4.0 * OxMath::nonZeroPos(qk));
  double q[4];
  q[k] = qk;
  switch (k) {
  case 0:
    q[1] = (r[2][1] - r[1][2]) * d;
    q[2] = (r[0][2] - r[2][0]) * d;
    q[3] = (r[1][0] - r[0][1]) * d;
    break;
  case 1:
    q[0] = (r[2][1] - r[1][2]) * d;
    q[2] = (r[1][0] + r[0][1]) * d;
    q[3] = (r[2][0] + r[0][2]) * d;
    break;
  case 2:
    q[0] = (r[0][2] - r[2][0]) * d;
    q[1] = (r[1][0] + r[0][1]) * d;
    q[3] = (r[2][1] + r[1][2]) * d;
    break;
  default:
    q[0] = (r[1][0] - r[0][1]) * d;
    q[1] = (r[2][0] + r[0][2]) * d;
    q[2] = (r[2][1] + r[1][2]) * d;
    break;
  }
  set(q[0], q[1], q[2], q[3]);
}

void OxOrientation::setFromDcmRows(OxVector const& row0, OxVector const& row1, OxVector const& row2) {
  double const r[3][3] = {{row0.x, row0.y, row0.z}, {row1.x, row1.y, row1.z}, {row2.x, row2.y, row2.z}};
  setFromMatrix(r);
}

void OxOrientation::setFromDcmColumns(OxVector const& col0, OxVector const& col1, OxVector const& col2) {
  double const r[3][3] = {{col0.x, col1.x, col2.x}, {col0.y, col1.y, col2.y}, {col0.z, col1.z, col2.z}};
  setFromMatrix(r);
}

// The rightmost factor acts first on a vector: a3 about x, then a2 about y, then a1 about z.
void OxOrientation::setFrom321Euler(double const& a1, double const& a2, double const& a3) {
  *this = zRotation(a1) * yRotation(a2) * xRotation(a3);
}

void OxOrientation::get321Euler(double& a1, double& a2, double& a3) const {
  double r[3][3];
  getMatrix(r);
  // r[2][0] is -sin(a2), so c is the cosine of a2 taken as not negative, which keeps a2 within
  // -pi/2 to pi/2. With r[2][0] = -0.5, c is 0.866 and a2 is 30 degrees.
  double const c = OxMath::sqrt(1.0 - r[2][0] * r[2][0]);
  if (c >= NearGimbalLock) {
    a2 = std::atan2(-r[2][0], c);
    a1 = std::atan2(r[1][0], r[0][0]);
    a3 = std::atan2(r[2][1], r[2][2]);
    return;
  }
  a2 = std::atan2(-r[2][0], std::hypot(r[0][0], r[1][0]));
  // Here the first and last angles turn about the same line and only their combination is
  // determined, so a1 is set to 0 and a3 carries the whole turn.
  if (std::fabs(a2) == M_PI / 2) {
    a1 = 0.0;
    a3 = std::atan2(-r[1][2], r[1][1]);
    return;
  }
  a1 = std::atan2(r[1][0], r[0][0]);
  // Row 1 of Rz(a1)^T R is (0, c3, -s3).
  double const s1 = std::sin(a1), c1 = std::cos(a1);
  a3 = std::atan2(s1 * r[0][2] - c1 * r[1][2], c1 * r[1][1] - s1 * r[0][1]);
}

void OxOrientation::setFrom123Euler(double const& a1, double const& a2, double const& a3) {
  *this = xRotation(a1) * yRotation(a2) * zRotation(a3);
}

void OxOrientation::get123Euler(double& a1, double& a2, double& a3) const {
  double r[3][3];
  getMatrix(r);
  // The same scheme as get321Euler(), with r[0][2] = sin(a2).
  double const c = OxMath::sqrt(1.0 - r[0][2] * r[0][2]);
  if (c >= NearGimbalLock) {
    a2 = std::atan2(r[0][2], c);
    a1 = std::atan2(-r[1][2], r[2][2]);
    a3 = std::atan2(-r[0][1], r[0][0]);
    return;
  }
  a2 = std::atan2(r[0][2], std::hypot(r[0][0], r[0][1]));
  if (std::fabs(a2) == M_PI / 2) {
    // In this order the last angle is the one set to 0, and a1 carries the combined turn.
    a3 = 0.0;
    a1 = std::atan2(r[2][1], r[1][1]);
    return;
  }
  a3 = std::atan2(-r[0][1], r[0][0]);
  // Column 1 of R Rz(a3)^T is (0, c1, s1).
  double const s3 = std::sin(a3), c3 = std::cos(a3);
  a1 = std::atan2(r[2][0] * s3 + r[2][1] * c3, r[1][0] * s3 + r[1][1] * c3);
}

void OxOrientation::setFrom231Euler(double const& a1, double const& a2, double const& a3) {
  *this = yRotation(a1) * zRotation(a2) * xRotation(a3);
}

void OxOrientation::get231Euler(double& a1, double& a2, double& a3) const {
  double r[3][3];
  getMatrix(r);
  // In this order the sine of the middle angle is r[1][0].
  double const c = OxMath::sqrt(1.0 - r[1][0] * r[1][0]);
  if (c >= NearGimbalLock) {
    a2 = std::atan2(r[1][0], c);
    a1 = std::atan2(-r[2][0], r[0][0]);
    a3 = std::atan2(-r[1][2], r[1][1]);
    return;
  }
  a2 = std::atan2(r[1][0], std::hypot(r[1][1], r[1][2]));
  if (std::fabs(a2) == M_PI / 2) {
    a3 = 0.0;
    a1 = std::atan2(r[0][2], r[2][2]);
    return;
  }
  a3 = std::atan2(-r[1][2], r[1][1]);
  // Column 2 of R Rx(a3)^T is (s1, 0, c1).
  double const s3 = std::sin(a3), c3 = std::cos(a3);
  a1 = std::atan2(r[0][1] * s3 + r[0][2] * c3, r[2][1] * s3 + r[2][2] * c3);
}

// Gives an angle from 0 to pi by switching to the negated quaternion when the scalar part is
// negative: (-0.5, 0.866, 0, 0) gives 120 degrees about -x. Only ratios of the components count,
// so the quaternion need not have unit length, which angleAxisBetween() relies on. With no vector
// part the angle is 0 and the x axis stands in.
void OxOrientation::getAngleAxis(double& angle, OxVector& axis) const {
  double const sign = m_q[0] < 0.0 ? -1.0 : 1.0;
  OxVector const v(m_q[1], m_q[2], m_q[3]);
  double const s = v.mag();
  angle = 2.0 * std::atan2(s, sign * m_q[0]);
  axis = s == 0.0 ? OxVector::xVector(1.0) : v * (sign / s);
}

void OxOrientation::setFromAngleAxis(double angle, OxVector const& axis) {
  OxVector const u = axis.unitVector();
  // An axis without a direction gives the identity, whatever the angle.
  if (u == OxVector::zeroVector()) {
    *this = identity();
    return;
  }
  double const s = std::sin(0.5 * angle);
  set(std::cos(0.5 * angle), u.x * s, u.y * s, u.z * s);
}

// Finds the rotation that, applied after this one, gives b; its axis is therefore in the reference
// frame.
bool OxOrientation::angleAxisBetween(OxOrientation const& b, double& angle, OxVector& axis) const {
  // D = b * conj(this), unnormalised; its sign is chosen for the shorter arc.
  double const* a = m_q;
  double const* c = b.m_q;
  // Equal and opposite quaternions are one rotation, so they get an exact zero angle instead of an
  // axis taken from rounding noise.
  if (*this == b || (a[0] == -c[0] && a[1] == -c[1] && a[2] == -c[2] && a[3] == -c[3])) {
    angle = 0.0;
    axis = OxVector::xVector(1.0);
    return true;
  }
  OxOrientation const d = raw(c[0] * a[0] + c[1] * a[1] + c[2] * a[2] + c[3] * a[3],
                              -c[0] * a[1] + c[1] * a[0] - c[2] * a[3] + c[3] * a[2],
                              -c[0] * a[2] + c[1] * a[3] + c[2] * a[0] - c[3] * a[1],
                              -c[0] * a[3] - c[1] * a[2] + c[2] * a[1] + c[3] * a[0]);
  d.getAngleAxis(angle, axis);
  return true;
}

// Turns a by the fraction t of the shorter arc towards b, at an even rate. From the identity to 90
// degrees about z, t = 0.5 gives 45 degrees; t outside 0 to 1 continues along the same arc. This
// object is assigned last, so it may itself be a or b.
void OxOrientation::interpolation(OxOrientation const& a, OxOrientation const& b, double const& t) {
  if (a == b) {
    *this = a;
    return;
  }
  double angle = 0.0;
  OxVector axis;
  a.angleAxisBetween(b, angle, axis);
  OxOrientation delta;
  delta.setFromAngleAxis(t * angle, axis);
  *this = delta * a;
}

namespace {

// exp(w dt / 2) as four raw components: the rotation by |w| dt about w.
// False when there is no rotation to apply.
bool stepRotation(OxVector const& w, double dt, double step[4]) {
  double const squared = w.magSquared();
  if (squared == 0.0 || dt == 0.0) {
    return false; // also a rate whose squares underflow: its angle is negligible
  }
  // The square root of an infinite sum would make the angle infinite and its sine NaN.
  double const rate = std::isinf(squared) ? w.mag() : std::sqrt(squared);
  double const half = 0.5 * rate * dt;
  // Dividing by the rate here also scales w to a unit axis. For w = (0, 0, 2) and dt = 0.5, half
  // is 0.5, s is 0.2397 and the step is (0.8776, 0, 0, 0.4794), a turn of 1 radian.
  double const s = std::sin(half) / rate;
  step[0] = std::cos(half);
  step[1] = w.x * s;
  step[2] = w.y * s;
  step[3] = w.z * s;
  return true;
}

} // namespace

// The step multiplies from the left because w is given in the reference frame. It is the exact
// rotation for a w that is constant over dt, and normalizing keeps rounding from building up over
// many steps.
void OxOrientation::integrateReferenceFrameAngularVelocity(OxVector const& w, double dt) {
  double d[4];
  if (stepRotation(w, dt, d)) {
    double const* q = m_q;
    *this = raw(d[0] * q[0] - d[1] * q[1] - d[2] * q[2] - d[3] * q[3], d[0] * q[1] + d[1] * q[0] + d[2] * q[3] - d[3] * q[2],
                d[0] * q[2] - d[1] * q[3] + d[2] * q[0] + d[3] * q[1], d[0] * q[3] + d[1] * q[2] - d[2] * q[1] + d[3] * q[0]);
    normalize();
  }
}

// Inverts rate = w * q / 2. A part of the rate along q only changes its length and cancels out; a
// zero quaternion gives zero. For q = (1, 0, 0, 0) and rate = (0, 0, 0, 0.5), f is 2 and w is (0,
// 0, 1).
void OxOrientation::referenceFrameAngularVelocityFromQuaternionRate(double const (&rate)[4], OxVector& w) const {
  double const* q = m_q;
  double const n = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
  // The vector part of rate * conj(q), scaled by 2 / |q|^2.
  double const f = n > 0.0 ? 2.0 / n : 0.0;
  w = OxVector(f * (q[0] * rate[1] - rate[0] * q[1] + q[2] * rate[3] - q[3] * rate[2]),
               f * (q[0] * rate[2] - rate[0] * q[2] + q[3] * rate[1] - q[1] * rate[3]),
               f * (q[0] * rate[3] - rate[0] * q[3] + q[1] * rate[2] - q[2] * rate[1]));
}

// Here w is given in the rotated body's own axes, so the step multiplies from the right.
void OxOrientation::integrateLocalFrameAngularVelocity(OxVector const& w, double dt) {
  double d[4];
  if (stepRotation(w, dt, d)) {
    double const* q = m_q;
    *this = raw(q[0] * d[0] - q[1] * d[1] - q[2] * d[2] - q[3] * d[3], q[0] * d[1] + q[1] * d[0] + q[2] * d[3] - q[3] * d[2],
                q[0] * d[2] - q[1] * d[3] + q[2] * d[0] + q[3] * d[1], q[0] * d[3] + q[1] * d[2] - q[2] * d[1] + q[3] * d[0]);
    normalize();
  }
}

// The tolerance applies to each component, not to the angle. Two flags are kept because one sign
// must fit all four components; a NaN component makes both false.
bool OxOrientation::approxEq(OxOrientation const& b, double tolerance) const {
  bool same = true;
  bool opposite = true;
  for (int i = 0; i < 4; ++i) {
    same = same && std::fabs(m_q[i] - b.m_q[i]) <= tolerance;
    opposite = opposite && std::fabs(m_q[i] + b.m_q[i]) <= tolerance;
  }
  return same || opposite;
}
