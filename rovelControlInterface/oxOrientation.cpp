#include "rovelControlInterface/oxOrientation.h"

#include <cmath>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"

namespace Ox {

Orientation const Orientation::m_theIdentity = Orientation::wQuaternion();

namespace {

/// cos(a2) below which get321Euler reads the pitch from the small entries
/// R00 and R10 and fits a3 to a1: above it the entries divided by c carry
/// errors of at most about 4e-16 / c.
constexpr double theNearGimbalLockCosine = 1e-6;

/// The first four entries of a rate or acceleration list, which is extended
/// with zeros when shorter and keeps its further entries.
void store(std::vector<double>& out, double r0, double r1, double r2, double r3) {
  if (out.size() < 4) out.resize(4, 0.0);
  out[0] = r0;
  out[1] = r1;
  out[2] = r2;
  out[3] = r3;
}

/// The 3-2-1 angles within rounding of the gimbal lock, from the rows of R.
/// There 1 - R20^2 is rounding noise, while R00 and R10 (c cos a1 and
/// c sin a1) are small with errors of rounding size: the pitch taken from
/// their length keeps full precision, and a1 from their ratio may be off,
/// but a3 is fitted to the a1 taken, so the three angles still give R. At
/// the lock itself (a pitch of exactly +-pi/2) a1 is 0 and a3 comes from
/// R12 and R11.
void nearGimbalLock321(Vector const& row0, Vector const& row1, Vector const& row2, double& a1, double& a2,
                       double& a3) {
  a2 = OxMath::atan2(-row2.x(), std::hypot(row0.x(), row1.x()));
  if (std::fabs(a2) == 0.5 * M_PI) {
    if (!(-row1.z() == 0.0 && row1.y() == 0.0)) a3 = OxMath::atan2(-row1.z(), row1.y());
    return;
  }
  a1 = OxMath::atan2(row1.x(), row0.x());
  // Row 1 of Rz(a1)^T R is (0, cos a3, -sin a3).
  double const s1 = std::sin(a1), c1 = std::cos(a1);
  a3 = OxMath::atan2(s1 * row0.z() - c1 * row1.z(), c1 * row1.y() - s1 * row0.y());
}

}  // namespace

void Orientation::rescale(double m) {
  for (;;) {
    if (m != 0.0 && !std::isinf(m)) {
      double const k = 1.0 / std::sqrt(m);
      for (double& c : m_q) c *= k;
      return;
    }
    // The squares underflow to 0 or overflow to infinity: bring the
    // components to order one and start again.
    double largest = 0.0;
    for (double c : m_q) largest = std::fabs(c) > largest ? std::fabs(c) : largest;
    if (largest == 0.0) {
      m_q[0] = 1.0;
      return;
    }
    // A true infinity has no direction to keep.
    if (std::isinf(largest)) return;
    double const k = 1.0 / largest;
    if (std::isinf(k)) {
      // Subnormal components: the reciprocal overflows, the quotients do not.
      for (double& c : m_q) c /= largest;
    } else {
      for (double& c : m_q) c *= k;
    }
    m = magSquared();
    if (m >= 0.999999999999 && m <= 1.000000000001) return;
  }
}

Orientation* Orientation::clone() const { return new Orientation(*this); }

Orientation Orientation::xRotation(double angle) {
  return Orientation(std::cos(0.5 * angle), std::sin(0.5 * angle), 0.0, 0.0);
}

Orientation Orientation::yRotation(double angle) {
  return Orientation(std::cos(0.5 * angle), 0.0, std::sin(0.5 * angle), 0.0);
}

Orientation Orientation::zRotation(double angle) {
  return Orientation(std::cos(0.5 * angle), 0.0, 0.0, std::sin(0.5 * angle));
}

void Orientation::set(std::vector<double> const& values) {
  for (unsigned int i = 0; i < 4; ++i) m_q[i] = i < values.size() ? values[i] : 0.0;
  normalize();
}

Vector Orientation::xAxis() const {
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  return Vector(1.0 - 2.0 * (q2 * q2 + q3 * q3), 2.0 * (q1 * q2 + q0 * q3), 2.0 * (q1 * q3 - q0 * q2));
}

Vector Orientation::yAxis() const {
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  return Vector(2.0 * (q1 * q2 - q0 * q3), 1.0 - 2.0 * (q1 * q1 + q3 * q3), 2.0 * (q2 * q3 + q0 * q1));
}

Vector Orientation::zAxis() const {
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  return Vector(2.0 * (q1 * q3 + q0 * q2), 2.0 * (q2 * q3 - q0 * q1), 1.0 - 2.0 * (q1 * q1 + q2 * q2));
}

void Orientation::getDcmRows(Vector& row0, Vector& row1, Vector& row2) const {
  Vector const c0 = xAxis();
  Vector const c1 = yAxis();
  Vector const c2 = zAxis();
  row0 = Vector(c0.x(), c1.x(), c2.x());
  row1 = Vector(c0.y(), c1.y(), c2.y());
  row2 = Vector(c0.z(), c1.z(), c2.z());
}

void Orientation::getDcmColumns(Vector& column0, Vector& column1, Vector& column2) const {
  // Built apart first: an output may alias another.
  Vector const c0 = xAxis();
  Vector const c1 = yAxis();
  Vector const c2 = zAxis();
  column0 = c0;
  column1 = c1;
  column2 = c2;
}

void Orientation::setFromDcmRows(Vector const& row0, Vector const& row1, Vector const& row2) {
  double const r00 = row0.x(), r01 = row0.y(), r02 = row0.z();
  double const r10 = row1.x(), r11 = row1.y(), r12 = row1.z();
  double const r20 = row2.x(), r21 = row2.y(), r22 = row2.z();
  double const t1 = 1.0 + r00 - r11 - r22, t2 = 1.0 - r00 + r11 - r22, t3 = 1.0 - r00 - r11 + r22;
  // The largest of the four (4 qk^2 for a rotation matrix); ties go to the
  // later candidate. The value is carried along with its index, so that the
  // root does not wait for a reload.
  unsigned int k = 0;
  double largest = 1.0 + r00 + r11 + r22;
  if (largest <= t1) {
    k = 1;
    largest = t1;
  }
  if (!(largest > t2)) {
    k = 2;
    largest = t2;
  }
  if (!(largest > t3)) {
    k = 3;
    largest = t3;
  }
  // The four sum to 4, so the largest is at least 1: its root needs no guard
  // and 4 qk is never 0.
  double const root = std::sqrt(largest);
  double const qk = 0.5 * root;
  // One division, then products: the three quotients by 4 qk = 2 root, the
  // division beside the halving rather than after it.
  double const k4 = 0.5 / root;
  switch (k) {
    case 0:
      m_q[0] = qk;
      m_q[1] = (r21 - r12) * k4;
      m_q[2] = (r02 - r20) * k4;
      m_q[3] = (r10 - r01) * k4;
      break;
    case 1:
      m_q[1] = qk;
      m_q[0] = (r21 - r12) * k4;
      m_q[2] = (r10 + r01) * k4;
      m_q[3] = (r20 + r02) * k4;
      break;
    case 2:
      m_q[2] = qk;
      m_q[0] = (r02 - r20) * k4;
      m_q[1] = (r10 + r01) * k4;
      m_q[3] = (r21 + r12) * k4;
      break;
    default:
      m_q[3] = qk;
      m_q[0] = (r10 - r01) * k4;
      m_q[1] = (r20 + r02) * k4;
      m_q[2] = (r21 + r12) * k4;
      break;
  }
  normalize();
}

void Orientation::setFromDcmColumns(Vector const& column0, Vector const& column1, Vector const& column2) {
  setFromDcmRows(Vector(column0.x(), column1.x(), column2.x()), Vector(column0.y(), column1.y(), column2.y()),
                 Vector(column0.z(), column1.z(), column2.z()));
}

void Orientation::setFrom321Euler(double const& a1, double const& a2, double const& a3) {
  double const c1 = std::cos(0.5 * a1), s1 = std::sin(0.5 * a1);
  double const c2 = std::cos(0.5 * a2), s2 = std::sin(0.5 * a2);
  double const c3 = std::cos(0.5 * a3), s3 = std::sin(0.5 * a3);
  m_q[0] = c1 * c2 * c3 + s1 * s2 * s3;
  m_q[1] = c1 * c2 * s3 - s1 * s2 * c3;
  m_q[2] = c1 * s2 * c3 + s1 * c2 * s3;
  m_q[3] = s1 * c2 * c3 - c1 * s2 * s3;
  normalize();
}

void Orientation::get321Euler(double& a1, double& a2, double& a3) const {
  a1 = 0.0;
  a2 = 0.0;
  a3 = 0.0;
  Vector row0, row1, row2;
  getDcmRows(row0, row1, row2);
  double const r20 = row2.x();
  // Rounding can carry R20^2 just above 1; the guarded root gives 0 then.
  double const c = OxMath::sqrt(1.0 - r20 * r20);
  if (c < theNearGimbalLockCosine) {
    nearGimbalLock321(row0, row1, row2, a1, a2, a3);
    return;
  }
  a2 = OxMath::atan2(-r20, c);
  double const k = 1.0 / c;
  double const y3 = row2.y() * k, x3 = row2.z() * k;
  if (!(y3 == 0.0 && x3 == 0.0)) a3 = OxMath::atan2(y3, x3);
  double const y1 = row1.x() * k, x1 = row0.x() * k;
  if (!(y1 == 0.0 && x1 == 0.0)) a1 = OxMath::atan2(y1, x1);
}

void Orientation::setFrom123Euler(double const& a1, double const& a2, double const& a3) {
  setFrom321Euler(-a3, -a2, -a1);
  *this = inverse();
}

void Orientation::get123Euler(double& a1, double& a2, double& a3) const {
  double b1, b2, b3;
  inverse().get321Euler(b1, b2, b3);
  a1 = -b3;
  a2 = -b2;
  a3 = -b1;
}

void Orientation::setFrom231Euler(double const& a1, double const& a2, double const& a3) {
  *this = yRotation(a1) * zRotation(a2) * xRotation(a3);
}

void Orientation::getAngleAxis(double& angle, Vector& axis) const {
  double const sign = m_q[0] < 0.0 ? -1.0 : 1.0;
  double const s = OxMath::sqrt(m_q[1] * m_q[1] + m_q[2] * m_q[2] + m_q[3] * m_q[3]);
  angle = 2.0 * OxMath::atan2(s, sign * m_q[0]);
  double const k = sign / OxMath::nonZeroPos(s);
  axis = Vector(m_q[1] * k, m_q[2] * k, m_q[3] * k);
}

void Orientation::setFromAngleAxis(double angle, Vector const& axis) {
  double const h = 0.5 * angle;
  double const s = std::sin(h);
  m_q[0] = std::cos(h);
  m_q[1] = axis.x() * s;
  m_q[2] = axis.y() * s;
  m_q[3] = axis.z() * s;
  normalize();
}

bool Orientation::angleAxisBetween(Orientation const& b, double& angle, Vector& axis) const {
  if (*this == b) {
    angle = 0.0;
    axis = Vector(1.0, 0.0, 0.0);
    return true;
  }
  double const* a = m_q;
  double const* c = b.m_q;
  // (p, v) = b * conj(a): the rotation that carries this orientation onto b.
  double p = a[0] * c[0] + a[1] * c[1] + a[2] * c[2] + a[3] * c[3];
  Vector const va(a[1], a[2], a[3]);
  Vector const vb(c[1], c[2], c[3]);
  Vector const bxa = vb.cross(va);
  double vx = a[0] * c[1] - c[0] * a[1] - bxa.x();
  double vy = a[0] * c[2] - c[0] * a[2] - bxa.y();
  double vz = a[0] * c[3] - c[0] * a[3] - bxa.z();
  if (p < 0.0) {
    p = -p;
    vx = -vx;
    vy = -vy;
    vz = -vz;
  }
  // Rounding can carry p just above 1; the guarded arc cosine gives 0 then.
  double const h = OxMath::acos(p);
  angle = 2.0 * h;
  double const sinHalf = std::sin(h);
  if (sinHalf != 0.0) {
    double const k = 1.0 / sinHalf;
    vx *= k;
    vy *= k;
    vz *= k;
  }
  Vector v(vx, vy, vz);
  double const length = v.mag();
  if (length != 0.0) {
    // The division keeps a subnormal length's quotients finite.
    v = v / length;
  } else {
    v = Vector(1.0, vy, vz);
  }
  axis = v;
  return true;
}

void Orientation::getRodriguesVector(Vector& r) {
  // -q is the same rotation: a negative scalar part divides by its own
  // magnitude with the sign carried, instead of by the tiny stand-in that
  // nonZeroPos gives for it.
  double const k = m_q[0] < 0.0 ? -1.0 / OxMath::nonZeroPos(-m_q[0]) : 1.0 / OxMath::nonZeroPos(m_q[0]);
  r = Vector(m_q[1] * k, m_q[2] * k, m_q[3] * k);
}

void Orientation::setFromRodriguesVector(Vector const& r) {
  double const squared = r.dot(r);
  // Beyond a length of about 1.3e154 the square overflows and s would be 0,
  // which turned a near half turn into the identity; there 1/|r| is s to
  // double precision.
  double const s = std::isinf(squared) ? 1.0 / r.mag() : OxMath::sqrt(1.0 / (squared + 1.0));
  m_q[0] = s;
  m_q[1] = s * r.x();
  m_q[2] = s * r.y();
  m_q[3] = s * r.z();
  normalize();
}

bool Orientation::approxEq(Orientation const& b, double tolerance) const {
  double const t2 = tolerance * tolerance;
  double minus = 0.0, plus = 0.0;
  for (unsigned int i = 0; i < 4; ++i) {
    double const d = m_q[i] - b.m_q[i];
    double const s = m_q[i] + b.m_q[i];
    minus += d * d;
    plus += s * s;
  }
  return minus <= t2 || plus <= t2;
}

void Orientation::interpolation(Orientation const& a, Orientation const& b, double const& t) {
  if (a == b) {
    *this = a;
    return;
  }
  // The weighted sum of the two ends on the great circle through them, b
  // turned to a's side of it: the same rotation as turning a by the fraction
  // t of the rotation between them, without forming that rotation's axis and
  // the product with a.
  double const* qa = a.m_q;
  double const* qb = b.m_q;
  double p = qa[0] * qb[0] + qa[1] * qb[1] + qa[2] * qb[2] + qa[3] * qb[3];
  double side = 1.0;
  if (p < 0.0) {
    p = -p;
    side = -1.0;
  }
  // Rounding can carry p to 1 or just above; the ends are then one rotation.
  double const sinSquared = (1.0 - p) * (1.0 + p);
  if (sinSquared <= 0.0) {
    *this = a;
    return;
  }
  // With h = acos(p), sin h = sqrt(1 - p^2) (1 - p is exact near 1) and
  // sin((1 - t) h) = sin h cos th - p sin th: one sine and cosine of the same
  // argument, which the library computes together, in place of three sines.
  double const half = OxMath::acos(p);
  double const k = 1.0 / std::sqrt(sinSquared);
  double const th = t * half;
  double const sinTh = std::sin(th) * k;
  double const wa = std::cos(th) - p * sinTh;
  double const wb = side * sinTh;
  // Built before it is stored: this object may be a or b.
  *this = Orientation(wa * qa[0] + wb * qb[0], wa * qa[1] + wb * qb[1], wa * qa[2] + wb * qb[2],
                      wa * qa[3] + wb * qb[3]);
}

void Orientation::quaternionRateFromLocalFrameAngularVelocity(Vector const& w,
                                                              std::vector<double>& rate) const {
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  double const x = w.x(), y = w.y(), z = w.z();
  store(rate, 0.5 * (-q1 * x - q2 * y - q3 * z), 0.5 * (q0 * x - q3 * y + q2 * z),
        0.5 * (q3 * x + q0 * y - q1 * z), 0.5 * (-q2 * x + q1 * y + q0 * z));
}

void Orientation::quaternionRateFromReferenceFrameAngularVelocity(Vector const& w,
                                                                  std::vector<double>& rate) const {
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  double const x = w.x(), y = w.y(), z = w.z();
  store(rate, 0.5 * (-q1 * x - q2 * y - q3 * z), 0.5 * (q0 * x + q3 * y - q2 * z),
        0.5 * (-q3 * x + q0 * y + q1 * z), 0.5 * (q2 * x - q1 * y + q0 * z));
}

void Orientation::quaternionAccelerationFromLocalFrameAngularMotion(Vector const& w, Vector const& a,
                                                                    std::vector<double>& acceleration) const {
  quaternionRateFromLocalFrameAngularVelocity(a, acceleration);
  double const k = 0.25 * w.dot(w);
  for (unsigned int i = 0; i < 4; ++i) acceleration[i] -= k * m_q[i];
}

void Orientation::quaternionAccelerationFromReferenceFrameAngularMotion(
    Vector const& w, Vector const& a, std::vector<double>& acceleration) const {
  quaternionRateFromReferenceFrameAngularVelocity(a, acceleration);
  double const k = 0.25 * w.dot(w);
  for (unsigned int i = 0; i < 4; ++i) acceleration[i] -= k * m_q[i];
}

void Orientation::localFrameAngularVelocityFromQuaternionRate(std::vector<double> const& rate,
                                                              Vector& w) const {
  if (rate.size() < 4) {
    Ox::Print::instance().write(4,
                                "Orientation::localFrameAngularVelocityFromQuaternionRate(): quaterion rate "
                                "size, %d, is too small.\n",
                                static_cast<int>(rate.size()));
    return;
  }
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  double const d0 = rate[0], d1 = rate[1], d2 = rate[2], d3 = rate[3];
  w = Vector(2.0 * (q0 * d1 - q1 * d0 + q3 * d2 - q2 * d3), 2.0 * (q0 * d2 - q2 * d0 + q1 * d3 - q3 * d1),
             2.0 * (q0 * d3 - q3 * d0 + q2 * d1 - q1 * d2));
}

void Orientation::referenceFrameAngularVelocityFromQuaternionRate(std::vector<double> const& rate,
                                                                  Vector& w) const {
  if (rate.size() < 4) {
    Ox::Print::instance().write(4,
                                "Orientation::referenceFrameAngularVelocityFromQuaternionRate(): quaterion "
                                "rate size, %d, is too small.\n",
                                static_cast<int>(rate.size()));
    return;
  }
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  double const d0 = rate[0], d1 = rate[1], d2 = rate[2], d3 = rate[3];
  w = Vector(2.0 * (q0 * d1 - q1 * d0 - q3 * d2 + q2 * d3), 2.0 * (q0 * d2 - q2 * d0 + q3 * d1 - q1 * d3),
             2.0 * (q0 * d3 - q3 * d0 - q2 * d1 + q1 * d2));
}

void Orientation::integrateLocalFrameAngularVelocity(Vector const& w, double dt) {
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  double const x = w.x(), y = w.y(), z = w.z();
  double const h = 0.5 * dt;
  m_q[0] = q0 + h * (-q1 * x - q2 * y - q3 * z);
  m_q[1] = q1 + h * (q0 * x - q3 * y + q2 * z);
  m_q[2] = q2 + h * (q3 * x + q0 * y - q1 * z);
  m_q[3] = q3 + h * (-q2 * x + q1 * y + q0 * z);
  normalize();
}

void Orientation::integrateReferenceFrameAngularVelocity(Vector const& w, double dt) {
  double const q0 = m_q[0], q1 = m_q[1], q2 = m_q[2], q3 = m_q[3];
  double const x = w.x(), y = w.y(), z = w.z();
  double const h = 0.5 * dt;
  m_q[0] = q0 + h * (-q1 * x - q2 * y - q3 * z);
  m_q[1] = q1 + h * (q0 * x + q3 * y - q2 * z);
  m_q[2] = q2 + h * (-q3 * x + q0 * y + q1 * z);
  m_q[3] = q3 + h * (q2 * x - q1 * y + q0 * z);
  normalize();
}

}  // namespace Ox
