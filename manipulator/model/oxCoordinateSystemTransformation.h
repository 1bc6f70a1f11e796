#ifndef OX_MANIPULATOR_OXCOORDINATESYSTEMTRANSFORMATION_H
#define OX_MANIPULATOR_OXCOORDINATESYSTEMTRANSFORMATION_H

#include <cstdint>
#include <iosfwd>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlOrientation.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlCompoundType.h"

class OxGeneralMotion;
class OxReArray;

/// Rigid transformation from an inner frame to an outer frame: a point p of
/// the inner frame maps to R p + t, with t the inner origin in outer
/// coordinates and R the rotation of the inner axes (unit quaternion, scalar
/// first). A*B applies B first.
///
/// The mode tells which part is trivial so that products, inverses and point
/// maps skip its work: 0 general, 1 rotation only (t is zero), 2 translation
/// only (R is the identity), 3 identity. The class's own operations keep the
/// mode true without looking at the values; only setMode can store a mode the
/// values contradict, and every operation then trusts the mode. A mode above 3
/// makes the mode-switched operations do nothing. Reading (XML or binary)
/// recomputes the mode from the values.
class OxCoordinateSystemTransformation : public OxXmlCompoundType {
public:
  enum Mode : std::uint32_t { General = 0, RotationOnly = 1, TranslationOnly = 2, Identity = 3 };

  /// The identity, mode 3.
  OxCoordinateSystemTransformation() : m_mode(Identity) {}
  /// Mode 0 whatever the values.
  OxCoordinateSystemTransformation(OxVector const& t, OxOrientation const& q)
      : m_translation(t), m_orientation(q), m_mode(General) {}
  /// Zero translation, mode 1 whatever q.
  explicit OxCoordinateSystemTransformation(OxOrientation const& q)
      : m_orientation(q), m_mode(RotationOnly) {}
  /// Identity orientation, mode 2 whatever t.
  explicit OxCoordinateSystemTransformation(OxVector const& t) : m_translation(t), m_mode(TranslationOnly) {}
  OxCoordinateSystemTransformation(OxCoordinateSystemTransformation const& other)
      : OxXmlCompoundType(other),
        m_translation(other.m_translation),
        m_orientation(other.m_orientation),
        m_mode(other.m_mode) {}
  ~OxCoordinateSystemTransformation() override = default;

  inline OxCoordinateSystemTransformation& operator=(OxCoordinateSystemTransformation const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The compound read, then the mode recomputed from the values.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// The shared identity; it must not be changed.
  static OxCoordinateSystemTransformation const& identity();
  static OxCoordinateSystemTransformation nullObject() { return identity(); }
  static OxCoordinateSystemTransformation testObject();
  static OxXmlObject* creator() { return new OxCoordinateSystemTransformation(); }

  std::uint32_t mode() const { return m_mode; }
  /// Stores the mode unchecked; the operations trust it from then on.
  void setMode(unsigned int mode) { m_mode = mode; }

  OxVector const& translation() const { return m_translation.value(); }
  OxOrientation const& orientation() const { return m_orientation.value(); }
  OxXmlVector const& xmlTranslation() const { return m_translation; }
  OxXmlOrientation const& xmlOrientation() const { return m_orientation; }

  /// These raise the mode (3 to 2, 1 to 0) without looking at the value.
  void setTranslation(OxVector const& t);
  void setTranslationX(double x);
  void setTranslationY(double y);
  void setTranslationZ(double z);
  /// Raises the mode (3 to 1, 2 to 0) without looking at the value.
  void setOrientation(OxOrientation const& q);
  void setToIdentity();

  // The operations below run for every link at every step; they are inline
  // so that the mode shortcuts cost no call.

  /// this = this * b.
  inline OxCoordinateSystemTransformation& operator*=(OxCoordinateSystemTransformation const& b);
  /// The product's step where neither side is an identity, on bare parts:
  /// t, r and mode are the left side's, updated in place. Placements held as
  /// plain values share it, so that their products keep these bits.
  static inline void composeNonTrivial(OxVector& t, OxOrientation& r, std::uint32_t& mode,
                                       OxVector const& bt, OxOrientation const& br, std::uint32_t modeB);
  OxCoordinateSystemTransformation operator*(OxCoordinateSystemTransformation const& b) const {
    OxCoordinateSystemTransformation result(*this);
    result *= b;
    return result;
  }
  inline OxCoordinateSystemTransformation inverse() const;
  inline OxCoordinateSystemTransformation& invert();

  /// out = R v + t (as far as the mode needs); out may be v.
  inline void transform(OxVector const& v, OxVector& out) const;
  void transform(OxVector& v) const { transform(v, v); }
  OxVector operator*(OxVector const& v) const {
    OxVector out(v);
    transform(v, out);
    return out;
  }
  /// Two points at once; each output may be its input.
  inline void transform(OxVector const& v1, OxVector& out1, OxVector const& v2, OxVector& out2) const;

  /// t = t + R v: moves the origin along v given in the inner frame.
  void outboardTransformBy(OxVector const& v);
  /// this = this * (v, q); mode 0.
  void outboardTransformBy(OxVector const& v, OxOrientation const& q);
  /// Translation linear and orientation spherical between a (s = 0) and b
  /// (s = 1), s not clamped; mode 0. Returns true.
  bool interpolation(OxCoordinateSystemTransformation const& a, OxCoordinateSystemTransformation const& b,
                     double const& s);
  /// One explicit step of length dt (s) with a velocity (linear m/s, angular
  /// rad/s) given in the outer frame; mode 0.
  void integrateReferenceFrameVelocity(OxGeneralMotion const& m, double dt);
  /// The same with the velocity given in the inner frame.
  void integrateLocalFrameVelocity(OxGeneralMotion const& m, double dt);

  /// Both parts within tol by the foundation types' tests; the mode is not
  /// compared.
  bool approxEq(OxCoordinateSystemTransformation const& b, double tol) const;
  /// XML base state and exact values; the mode is not compared.
  bool operator==(OxCoordinateSystemTransformation const& b) const;
  bool operator!=(OxCoordinateSystemTransformation const& b) const { return !(*this == b); }

  /// Column-major homogeneous matrix: element (i, j) at m[i + 4 j].
  void assign16(double* m) const;
  /// Reads the column-major matrix (entries 3, 7, 11, 15 ignored); mode 0.
  void setBy16(double const* m);
  /// Writes the homogeneous matrix into the top-left 4x4 block of a, which
  /// first becomes a 4x4 zero array when it is smaller.
  void assign4x4(OxReArray& a) const;
  OxReArray make4x4() const;

  /// 56 bytes: translation then orientation. Returns the stream's state.
  bool writeBin(std::ostream& out) const;
  /// Reads the 56-byte form and recomputes the mode. On a short read or a
  /// failed stream it returns false and leaves the transformation unchanged.
  bool readBin(std::istream& in);

private:
  void setModeFromValues();

  OxXmlVector m_translation;
  OxXmlOrientation m_orientation;
  std::uint32_t m_mode;
};

inline OxCoordinateSystemTransformation& OxCoordinateSystemTransformation::operator=(
    OxCoordinateSystemTransformation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_translation = other.m_translation;
    m_orientation = other.m_orientation;
    m_mode = other.m_mode;
  }
  return *this;
}

inline OxCoordinateSystemTransformation& OxCoordinateSystemTransformation::operator*=(
    OxCoordinateSystemTransformation const& b) {
  std::uint32_t const modeB = b.m_mode;
  // A trusted identity on the right changes nothing, also when this one is
  // the identity too.
  if (modeB >= Identity || m_mode > Identity) return *this;
  if (m_mode == Identity) return *this = b;
  composeNonTrivial(m_translation.value(), m_orientation.value(), m_mode, b.translation(), b.orientation(), modeB);
  return *this;
}

inline void OxCoordinateSystemTransformation::composeNonTrivial(OxVector& t, OxOrientation& r, std::uint32_t& mode,
                                                                OxVector const& bt, OxOrientation const& br,
                                                                std::uint32_t modeB) {
  switch (mode) {
    case General:
      if (modeB != RotationOnly) t = t + r * bt;
      if (modeB != TranslationOnly) r = r * br;
      break;
    case RotationOnly:
      // The stored translation is zero: it is overwritten, not added to.
      if (modeB != RotationOnly) {
        t = r * bt;
        mode = General;
      }
      if (modeB != TranslationOnly) r = r * br;
      break;
    default:  // TranslationOnly: the stored orientation is the identity and is replaced.
      if (modeB != RotationOnly) t = t + bt;
      if (modeB != TranslationOnly) {
        r = br;
        mode = General;
      }
      break;
  }
}

inline OxCoordinateSystemTransformation OxCoordinateSystemTransformation::inverse() const {
  switch (m_mode) {
    case General: {
      OxOrientation const rInverse = orientation().inverse();
      return OxCoordinateSystemTransformation(rInverse * -translation(), rInverse);
    }
    case RotationOnly:
      return OxCoordinateSystemTransformation(orientation().inverse());
    case TranslationOnly:
      return OxCoordinateSystemTransformation(-translation());
    default:
      return OxCoordinateSystemTransformation();
  }
}

inline OxCoordinateSystemTransformation& OxCoordinateSystemTransformation::invert() {
  OxVector& t = m_translation.value();
  OxOrientation& r = m_orientation.value();
  switch (m_mode) {
    case General: {
      // The conjugate is built beside r rather than flipped in place, so that
      // the rotation below reads values still in registers.
      OxOrientation const conjugate = r.inverse();
      t = conjugate * -t;
      r = conjugate;
      break;
    }
    case RotationOnly:
      r.invert();
      break;
    case TranslationOnly:
      t = -t;
      break;
    default:
      break;
  }
  return *this;
}

inline void OxCoordinateSystemTransformation::transform(OxVector const& v, OxVector& out) const {
  switch (m_mode) {
    case General:
      out = orientation() * v + translation();
      break;
    case RotationOnly:
      out = orientation() * v;
      break;
    case TranslationOnly:
      out = v + translation();
      break;
    case Identity:
      out = v;
      break;
    default:
      break;
  }
}

inline void OxCoordinateSystemTransformation::transform(OxVector const& v1, OxVector& out1,
                                                        OxVector const& v2, OxVector& out2) const {
  switch (m_mode) {
    case General:
    case RotationOnly:
    case TranslationOnly:
    case Identity:
      transform(v1, out1);
      transform(v2, out2);
      break;
    default:
      break;
  }
}

#endif
