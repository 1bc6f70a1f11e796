#ifndef OX_ROVELCONTROLINTERFACE_OXCOORDSYSXFORM_H
#define OX_ROVELCONTROLINTERFACE_OXCOORDSYSXFORM_H

// Public header of the arm's control interface: it includes no toolkit
// header, so that applications build against the installed public headers
// alone.

#include <cstdint>

#include "rovelControlInterface/oxOrientation.h"
#include "rovelControlInterface/oxVector.h"

namespace Ox {

class ReArray;

/// Rigid transformation (pose) of the arm's control interface: a point p of
/// the inner frame maps to R p + t in the outer frame; a * b applies b first
/// (t = t_a + R_a t_b, q = q_a q_b).
///
/// The mode says which part is trivial, so that composition, inversion and
/// point maps skip its work: 0 general, 1 rotation only (t is zero), 2
/// translation only (q is the identity), 3 identity. Constructors and
/// setters set the mode from the kind of change, never from the values;
/// `setMode` stores any value unchecked and the mode-switched operations then
/// trust it (a mode above 3 makes them leave everything alone; `inverse`
/// gives the identity). Equality, `approxEq`, `interpolation`,
/// `outboardTransformBy` and the matrix forms use both stored parts whatever
/// the mode.
///
/// Plain data: a vector, a quaternion and the mode; no virtual table, no heap
/// (only `make4x4` allocates, for its array).
class coordinateSystemTransformation {
public:
  enum Mode : std::uint32_t { General = 0, RotationOnly = 1, TranslationOnly = 2, Identity = 3 };

  coordinateSystemTransformation() : m_mode(Identity) {}
  /// Mode 2 whatever the value.
  explicit coordinateSystemTransformation(Vector const& t) : m_translation(t), m_mode(TranslationOnly) {}
  /// Mode 1 whatever the value.
  explicit coordinateSystemTransformation(Orientation const& q) : m_orientation(q), m_mode(RotationOnly) {}
  /// Mode 0 whatever the values.
  coordinateSystemTransformation(Vector const& t, Orientation const& q)
      : m_translation(t), m_orientation(q), m_mode(General) {}
  coordinateSystemTransformation(coordinateSystemTransformation const& x) = default;
  coordinateSystemTransformation& operator=(coordinateSystemTransformation const& x) = default;
  ~coordinateSystemTransformation() = default;

  static coordinateSystemTransformation const& identity() { return m_theIdentity; }
  static coordinateSystemTransformation nullObject() { return m_theIdentity; }

  Vector const& translation() const { return m_translation; }
  Orientation const& orientation() const { return m_orientation; }
  std::uint32_t mode() const;
  void setMode(unsigned int mode) { m_mode = mode; }

  /// These turn mode 3 into 2 and 1 into 0, whatever the value.
  void setTranslation(Vector const& t);
  void setTranslationX(double x);
  void setTranslationY(double y);
  void setTranslationZ(double z);
  /// Turns mode 3 into 1 and 2 into 0, whatever the value.
  void setOrientation(Orientation const& q);
  void setToIdentity();

  /// Exact values, q and -q different; the modes are not compared.
  bool operator==(coordinateSystemTransformation const& b) const {
    return m_translation == b.m_translation && m_orientation == b.m_orientation;
  }
  /// Both parts within the tolerance (q and -q alike); modes not compared.
  bool approxEq(coordinateSystemTransformation const& b, double tolerance) const;

  /// Maps p in place.
  inline void transform(Vector& p) const;
  /// out = the mapped input; out may be the input. A mode above 3 leaves
  /// out untouched.
  inline void transform(Vector const& in, Vector& out) const;
  /// Both points, the first pair first.
  void transform(Vector const& in1, Vector& out1, Vector const& in2, Vector& out2) const {
    transform(in1, out1);
    transform(in2, out2);
  }
  /// The mapped point, as the in-place form gives it.
  inline Vector operator*(Vector const& p) const;

  /// this = this * b; b may be this object.
  inline coordinateSystemTransformation& operator*=(coordinateSystemTransformation const& b);
  coordinateSystemTransformation operator*(coordinateSystemTransformation const& b) const {
    // Two general operands, the common case, are composed in registers
    // (the same operations as *=): a copy updated in place went through
    // memory. The other modes go out of line, so that their switch does not
    // merge into this path and spill it.
    return bothGeneral(m_mode, b.m_mode) ? composedGenerally(b) : composedByModes(b);
  }
  /// t = t + R d (the pure translation d applied first); mode 3 becomes 2,
  /// 1 becomes 0.
  void outboardTransformBy(Vector const& d);
  /// t = t + R d, q = q r (normalised); mode 0.
  void outboardTransformBy(Vector const& d, Orientation const& r);
  inline coordinateSystemTransformation& invert();
  inline coordinateSystemTransformation inverse() const;
  /// Translation linear and orientation spherical (shorter arc) the fraction
  /// s of the way from a to b, s not limited; mode 0. This object may be a
  /// or b. Returns true.
  bool interpolation(coordinateSystemTransformation const& a, coordinateSystemTransformation const& b,
                     double const& s);

  /// The homogeneous 4 x 4 matrix column by column: entry k is row k % 4,
  /// column k / 4 (translation in 12 to 14), whatever the mode.
  void assign16(double m[16]) const;
  /// Translation and orientation from such an array; entries 3, 7, 11 and
  /// 15 are not read, and the rotation block need not be orthonormal (a
  /// nearby unit quaternion results). Modes 0 to 3 end as 0.
  void setBy16(double const m[16]);
  /// The homogeneous matrix in the upper-left 4 x 4 block of a, row by row;
  /// an array of 3 rows or columns or fewer first becomes a 4 x 4 zero array,
  /// a larger one keeps its other entries.
  void assign4x4(ReArray& a) const;
  ReArray make4x4() const;

private:
  static bool bothGeneral(std::uint32_t modeA, std::uint32_t modeB) {
#if defined(__GNUC__)
    return __builtin_expect((modeA | modeB) == General, 1);
#else
    return (modeA | modeB) == General;
#endif
  }
  /// This object times b, both in mode 0.
  coordinateSystemTransformation composedGenerally(coordinateSystemTransformation const& b) const {
    // Both parts are stored before the product's length is tested: the
    // branch on that test waits for the longest chain of operations, and
    // with the stores behind it successive compositions overlapped less
    // (measured). The translation takes the rotation one component after the
    // other, which was quicker here than the paired one. The one named result
    // is built in place of the caller's.
    coordinateSystemTransformation r(m_translation + m_orientation.rotatedOneByOne(b.m_translation),
                                     m_orientation.productBeforeNormalize(b.m_orientation));
    r.m_orientation.normalizeProduct();
    return r;
  }
  /// A copy of this object updated by *= b.
  coordinateSystemTransformation composedByModes(coordinateSystemTransformation const& b) const;
  static Vector negated(Vector const& v) { return Vector(-1.0 * v.x(), -1.0 * v.y(), -1.0 * v.z()); }

  Vector m_translation;
  Orientation m_orientation;
  std::uint32_t m_mode;

  static coordinateSystemTransformation const m_theIdentity;
};

inline void coordinateSystemTransformation::transform(Vector& p) const {
  switch (m_mode) {
    case General:
      p = m_orientation * p + m_translation;
      break;
    case RotationOnly:
      p = m_orientation * p;
      break;
    case TranslationOnly:
      p = p + m_translation;
      break;
    default:
      break;
  }
}

// Returned from registers rather than mapped in place in a copy, which kept
// the point in memory.
inline Vector coordinateSystemTransformation::operator*(Vector const& p) const {
  switch (m_mode) {
    case General:
      return m_orientation * p + m_translation;
    case RotationOnly:
      return m_orientation * p;
    case TranslationOnly:
      return p + m_translation;
    default:
      return p;
  }
}

inline void coordinateSystemTransformation::transform(Vector const& in, Vector& out) const {
  switch (m_mode) {
    case General:
      out = m_orientation * in + m_translation;
      break;
    case RotationOnly:
      out = m_orientation * in;
      break;
    case TranslationOnly:
      out = in + m_translation;
      break;
    case Identity:
      out = in;
      break;
    default:
      break;
  }
}

inline coordinateSystemTransformation& coordinateSystemTransformation::operator*=(
    coordinateSystemTransformation const& b) {
  std::uint32_t const modeB = b.m_mode;
  switch (m_mode) {
    case General:
      // The translation is built before the orientation changes, also when b
      // is this object.
      if (modeB == General || modeB == TranslationOnly)
        m_translation = m_translation + m_orientation * b.m_translation;
      if (modeB == General || modeB == RotationOnly) m_orientation *= b.m_orientation;
      break;
    case RotationOnly:
      if (modeB == General || modeB == TranslationOnly) {
        m_translation = m_orientation * b.m_translation;
        m_mode = General;
      }
      if (modeB == General || modeB == RotationOnly) m_orientation *= b.m_orientation;
      break;
    case TranslationOnly:
      if (modeB == General || modeB == TranslationOnly) m_translation = m_translation + b.m_translation;
      if (modeB == General || modeB == RotationOnly) {
        m_orientation = b.m_orientation;
        m_mode = General;
      }
      break;
    case Identity:
      *this = b;
      break;
    default:
      break;
  }
  return *this;
}

inline coordinateSystemTransformation& coordinateSystemTransformation::invert() {
  switch (m_mode) {
    case General:
      m_translation = negated(m_translation);
      m_orientation.invert();
      m_translation = m_orientation * m_translation;
      break;
    case RotationOnly:
      m_orientation.invert();
      break;
    case TranslationOnly:
      m_translation = negated(m_translation);
      break;
    default:
      break;
  }
  return *this;
}

inline coordinateSystemTransformation coordinateSystemTransformation::inverse() const {
  switch (m_mode) {
    case General: {
      Orientation const q = m_orientation.inverse();
      return coordinateSystemTransformation(q * negated(m_translation), q);
    }
    case RotationOnly:
      return coordinateSystemTransformation(m_orientation.inverse());
    case TranslationOnly:
      return coordinateSystemTransformation(negated(m_translation));
    default:
      return coordinateSystemTransformation();
  }
}

}  // namespace Ox

#endif
