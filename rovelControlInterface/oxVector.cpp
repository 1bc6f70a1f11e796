#include "rovelControlInterface/oxVector.h"

#include <cmath>
#include <cstdlib>

#include "foundCore/oxMath.h"

namespace Ox {

Vector const Vector::m_theZeroVector;

double Vector::mag() const {
  double const ax = std::fabs(m_x);
  double const ay = std::fabs(m_y);
  double const az = std::fabs(m_z);
  double m = ax > ay ? ax : ay;
  if (az > m) m = az;
  // A not-a-number component loses the comparisons above and may leave m
  // at 0: the sum is then not a number too, and 0 only for the zero vector.
  if (m == 0.0) return ax + ay + az;
  double const k = 1.0 / m;
  if (std::isinf(k)) {
    // A subnormal largest component: its reciprocal overflows, the quotients
    // do not.
    double const sx = m_x / m;
    double const sy = m_y / m;
    double const sz = m_z / m;
    return m * OxMath::sqrt(sx * sx + sy * sy + sz * sz);
  }
  double const sx = k * m_x;
  double const sy = k * m_y;
  double const sz = k * m_z;
  return m * OxMath::sqrt(sx * sx + sy * sy + sz * sz);
}

double Vector::distanceTo(Vector const& v) const { return OxMath::sqrt(distanceSquaredTo(v)); }

Vector Vector::unitVector() const {
  double const length = mag();
  if (length == 0.0) return Vector();
  double const k = 1.0 / length;
  if (std::isinf(k)) return Vector(m_x / length, m_y / length, m_z / length);
  return Vector(m_x * k, m_y * k, m_z * k);
}

bool Vector::approxEq(Vector const& v, double tolerance) const {
  // Each component alone rejects most unequal pairs (and any not-a-number).
  double const ax = std::fabs(m_x - v.m_x);
  double const ay = std::fabs(m_y - v.m_y);
  double const az = std::fabs(m_z - v.m_z);
  if (!(ax <= tolerance && ay <= tolerance && az <= tolerance)) return false;
  // The length of the difference, scaled as mag() scales it, since plain
  // squares underflow for tiny differences and overflow for huge ones.
  return Vector(ax, ay, az).mag() <= tolerance;
}

void Vector::computeDirectionalVector(Vector const& target, double d, Vector& out) const {
  Vector u = target - *this;
  u.normalize();
  out = Vector(m_x + d * u.m_x, m_y + d * u.m_y, m_z + d * u.m_z);
}

Vector& Vector::normalize() {
  if (magSquared() == 1.0) return *this;
  double const length = mag();
  if (length == 0.0) return *this;
  double const k = 1.0 / length;
  if (std::isinf(k)) {
    // A subnormal length: its reciprocal overflows, the quotients do not.
    m_x /= length;
    m_y /= length;
    m_z /= length;
    return *this;
  }
  m_x *= k;
  m_y *= k;
  m_z *= k;
  return *this;
}

void Vector::perturb(double fraction) {
  // Centred on the middle of rand()'s range 0 to 2147483647; no integer draw
  // equals the centre, so p is never the zero vector.
  auto draw = [] { return (static_cast<double>(std::rand()) - 1073741823.5) / 2147483647.0; };
  double const px = draw();
  double const py = draw();
  double const pz = draw();
  Vector const p(px, py, pz);
  double const s = (mag() * fraction) / p.mag();
  m_x += s * px;
  m_y += s * py;
  m_z += s * pz;
}

}  // namespace Ox
