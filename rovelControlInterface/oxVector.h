#ifndef OX_ROVELCONTROLINTERFACE_OXVECTOR_H
#define OX_ROVELCONTROLINTERFACE_OXVECTOR_H

// Public header of the arm's control interface: it includes no toolkit
// header, so that applications build against the installed public headers
// alone.

#include <cmath>

namespace Ox {

/// Three-component real vector of the arm's control interface: a position,
/// translation, direction or angular velocity (no unit of its own).
///
/// Plain data: exactly three doubles x, y, z, no virtual table, no heap.
/// `==` is exact; `approxEq` compares the Euclidean distance with a
/// tolerance. No operation reports an error: division by 0 and the unit
/// vector of the zero vector give the zero vector.
class Vector {
public:
  Vector() : m_x(0.0), m_y(0.0), m_z(0.0) {}
  Vector(double const& x, double const& y, double const& z) : m_x(x), m_y(y), m_z(z) {}
  Vector(Vector const& v) = default;
  Vector& operator=(Vector const& v) = default;
  ~Vector() = default;

  static Vector const& zeroVector() { return m_theZeroVector; }
  static Vector xVector(double const& a) { return Vector(a, 0.0, 0.0); }
  static Vector yVector(double const& a) { return Vector(0.0, a, 0.0); }
  static Vector zVector(double const& a) { return Vector(0.0, 0.0, a); }

  double x() const { return m_x; }
  double y() const { return m_y; }
  double z() const { return m_z; }

  double dot(Vector const& v) const { return m_x * v.m_x + m_y * v.m_y + m_z * v.m_z; }
  /// The plain sum of squares: it overflows for components above about 1e154.
  double magSquared() const { return m_x * m_x + m_y * m_y + m_z * m_z; }
  /// The length, scaled by the largest component so that it neither
  /// overflows nor underflows where the length itself is representable.
  double mag() const;
  double distanceSquaredTo(Vector const& v) const {
    double const dx = m_x - v.m_x;
    double const dy = m_y - v.m_y;
    double const dz = m_z - v.m_z;
    return dx * dx + dy * dy + dz * dz;
  }
  double distanceTo(Vector const& v) const;
  double prod() const { return m_x * m_y * m_z; }
  /// This vector scaled to length 1; the zero vector for a zero length.
  Vector unitVector() const;

  Vector operator+(Vector const& v) const { return Vector(m_x + v.m_x, m_y + v.m_y, m_z + v.m_z); }
  Vector operator-(Vector const& v) const { return Vector(m_x - v.m_x, m_y - v.m_y, m_z - v.m_z); }
  /// Each component times 1/s; the zero vector when s is exactly 0.
  Vector operator/(double const& s) const {
    if (s == 0.0) return Vector();
    double const k = 1.0 / s;
    // A subnormal divisor: its reciprocal overflows, the quotients do not.
    if (std::isinf(k)) return Vector(m_x / s, m_y / s, m_z / s);
    return Vector(m_x * k, m_y * k, m_z * k);
  }

  /// The right-handed cross product this x v.
  Vector cross(Vector const& v) const {
    return Vector(m_y * v.m_z - m_z * v.m_y, m_z * v.m_x - m_x * v.m_z, m_x * v.m_y - m_y * v.m_x);
  }
  /// w = this x v; w may be this vector or v.
  void cross(Vector const& v, Vector& w) const { w = cross(v); }

  bool operator==(Vector const& v) const { return m_x == v.m_x && m_y == v.m_y && m_z == v.m_z; }
  /// True when the Euclidean distance to v is at most the tolerance.
  bool approxEq(Vector const& v, double tolerance) const;

  /// out = the point at distance d from this point towards the target; this
  /// point itself when the target equals it. out may be the target or this
  /// vector.
  void computeDirectionalVector(Vector const& target, double d, Vector& out) const;

  /// Scales to length 1; a vector of squared length exactly 1 keeps its bits
  /// and the zero vector stays zero.
  Vector& normalize();
  /// Adds a random displacement of length fraction x (this vector's length),
  /// in a direction uniform within a cube, drawn with the C library's rand()
  /// (three draws; seed with srand for a repeatable sequence). The zero
  /// vector stays zero.
  void perturb(double fraction);

private:
  double m_x;
  double m_y;
  double m_z;

  static Vector const m_theZeroVector;
};

}  // namespace Ox

#endif
