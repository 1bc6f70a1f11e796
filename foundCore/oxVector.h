#ifndef OX_FOUNDCORE_OXVECTOR_H
#define OX_FOUNDCORE_OXVECTOR_H

/// A three-vector of 64-bit reals (x, y, z; index 0, 1, 2), plain data with
/// value semantics. The default is the zero vector.
///
/// Comparison: `==` is exact, component by component; `approxEq` is the
/// tolerant one and compares component by component.
class OxVector {
public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  OxVector() = default;
  OxVector(double const& xValue, double const& yValue, double const& zValue) : x(xValue), y(yValue), z(zValue) {}

  void set(double xValue, double yValue, double zValue) {
    x = xValue;
    y = yValue;
    z = zValue;
  }

  /// Component i (0 x, 1 y, 2 z); the index is not checked.
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double const& operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  OxVector operator+(OxVector const& v) const { return OxVector(x + v.x, y + v.y, z + v.z); }
  OxVector operator-(OxVector const& v) const { return OxVector(x - v.x, y - v.y, z - v.z); }
  OxVector operator-() const { return OxVector(-x, -y, -z); }
  OxVector operator*(double s) const { return OxVector(x * s, y * s, z * s); }
  /// Division by a scalar; division by exactly 0 gives the zero vector, never
  /// infinities.
  OxVector operator/(double const& s) const;
  OxVector& operator+=(OxVector const& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  OxVector& operator-=(OxVector const& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  OxVector& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  /// In-place division; by exactly 0 the vector becomes zero.
  OxVector& operator/=(double const& s);

  bool operator==(OxVector const& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(OxVector const& v) const { return !(*this == v); }
  /// True when every component differs from v's by at most tolerance.
  bool approxEq(OxVector const& v, double tolerance) const;

  double dot(OxVector const& v) const { return x * v.x + y * v.y + z * v.z; }
  /// Right-handed cross product this x v.
  /// Inline: it sits in the innermost loops of the dynamics recursions.
  OxVector cross(OxVector const& v) const {
    return OxVector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  /// Writes this x v into out; out may be this vector or v.
  void cross(OxVector const& v, OxVector& out) const;

  /// Euclidean length, computed with scaling so that components near the
  /// overflow or underflow limits still give their true length.
  double mag() const;
  double magSquared() const { return x * x + y * y + z * z; }
  double distanceTo(OxVector const& v) const;
  double distanceSquaredTo(OxVector const& v) const;
  /// Product of the three components, x * y * z.
  double prod() const { return x * y * z; }

  /// Scales to unit length in place; a zero vector stays zero and a vector of
  /// squared length exactly 1 is left bit for bit unchanged.
  OxVector& normalize();
  /// A unit-length copy; the zero vector for a zero vector.
  OxVector unitVector() const;

  /// Moves the vector by a random displacement of length fraction * mag(),
  /// drawn from the calling thread's generator (OxRandom). A zero vector
  /// stays zero.
  void perturb(double fraction);

  /// out = this + d * (target - this) / |target - this|: the point at
  /// distance d from this point towards target. When target equals this
  /// point, out is this point. out may be target, but not this vector.
  void computeDirectionalVector(OxVector const& target, double d, OxVector& out) const;

  static OxVector const& zeroVector();
  /// (s, 0, 0), (0, s, 0) and (0, 0, s).
  static OxVector xVector(double const& s = 1.0) { return OxVector(s, 0.0, 0.0); }
  static OxVector yVector(double const& s = 1.0) { return OxVector(0.0, s, 0.0); }
  static OxVector zVector(double const& s = 1.0) { return OxVector(0.0, 0.0, s); }
  /// The sample vector (1.5, -2.25, 3.125): no zero, no repeated component,
  /// exactly representable.
  static OxVector testObject();
};

inline OxVector operator*(double s, OxVector const& v) { return v * s; }

#endif
