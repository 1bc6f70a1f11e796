#ifndef OX_GEOMETRY_OXGENERALFORCE_H
#define OX_GEOMETRY_OXGENERALFORCE_H

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlCompoundType.h"

class OxReArray;

/// Six-dimensional force on a rigid body (a wrench): force f and moment n
/// about the origin of the frame both are expressed in. Scalar index 0-2 is
/// the force x, y, z; 3-5 the moment x, y, z.
class OxGeneralForce : public OxXmlCompoundType {
public:
  OxGeneralForce() = default;
  OxGeneralForce(OxVector const& force, OxVector const& moment) : m_linear(force), m_angular(moment) {}
  // Copying and destruction are inline: dynamics loops make these per link.
  OxGeneralForce(OxGeneralForce const& other)
      : OxXmlCompoundType(other), m_linear(other.m_linear), m_angular(other.m_angular) {}
  ~OxGeneralForce() override = default;

  OxGeneralForce& operator=(OxGeneralForce const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_linear = other.m_linear;
      m_angular = other.m_angular;
    }
    return *this;
  }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxVector const& linear() const { return m_linear.value(); }
  OxVector& linear() { return m_linear.value(); }
  OxVector const& angular() const { return m_angular.value(); }
  OxVector& angular() { return m_angular.value(); }
  void setToZero();

  bool operator==(OxGeneralForce const& other) const;
  bool operator!=(OxGeneralForce const& other) const { return !(*this == other); }
  bool approxEq(OxGeneralForce const& other, double tolerance) const;

  /// Scalar i; 0 for i above 5.
  double operator[](unsigned int i) const;
  /// Sets scalar i; an index above 5 is ignored.
  void setScalarValue(unsigned int i, double value);
  /// The array becomes 6 x 1 holding the six scalars.
  void copyToArray(OxReArray& a) const;
  /// Scalars from column 0 of the first min(rows, 6) rows; nothing without a
  /// column.
  void copyFromArray(OxReArray const& a);

  OxGeneralForce operator+(OxGeneralForce const& other) const;
  OxGeneralForce operator-(OxGeneralForce const& other) const;
  OxGeneralForce& operator+=(OxGeneralForce const& other);
  OxGeneralForce& operator-=(OxGeneralForce const& other);
  OxGeneralForce& operator*=(double s);
  OxGeneralForce operator*(double const& s) const;

  /// Re-expresses both parts in the frame rotated by q.
  // The transforms are inline: dynamics loops call them for every link.
  inline OxGeneralForce& transformBy(OxOrientation const& q);
  /// Moves the reference point: n' = n + r x f (the old point lies at r from
  /// the new one); the force stays.
  inline OxGeneralForce& transformBy(OxVector const& r);
  /// From T's inner frame to its outer frame: f' = R f, n' = R n + t x f', as
  /// far as T's mode needs.
  inline OxGeneralForce& transformBy(OxCoordinateSystemTransformation const& t);

  /// The shared zero force.
  static OxGeneralForce const& nullObject() { return m_theZeroGeneralForce; }
  static OxGeneralForce testObject();
  static OxXmlObject* creator() { return new OxGeneralForce(); }

  static OxGeneralForce const m_theZeroGeneralForce;

private:
  friend OxGeneralForce operator*(OxCoordinateSystemTransformation const& t, OxGeneralForce const& f);

  /// n + r x f.
  static OxVector shiftedMoment(OxVector const& n, OxVector const& r, OxVector const& f) {
    return OxVector(n.x + (r.y * f.z - r.z * f.y), n.y + (r.z * f.x - r.x * f.z),
                    n.z + (r.x * f.y - r.y * f.x));
  }

  OxXmlVector m_linear;
  OxXmlVector m_angular;
};

OxGeneralForce operator-(OxGeneralForce const& f);
inline OxGeneralForce operator*(OxOrientation const& q, OxGeneralForce const& f);
inline OxGeneralForce operator*(OxCoordinateSystemTransformation const& t, OxGeneralForce const& f);

inline OxGeneralForce& OxGeneralForce::transformBy(OxOrientation const& q) {
  m_linear.value() = q * m_linear.value();
  m_angular.value() = q * m_angular.value();
  return *this;
}

inline OxGeneralForce& OxGeneralForce::transformBy(OxVector const& r) {
  OxVector const& f = m_linear.value();
  OxVector& n = m_angular.value();
  n.x += r.y * f.z - r.z * f.y;
  n.y += r.z * f.x - r.x * f.z;
  n.z += r.x * f.y - r.y * f.x;
  return *this;
}

inline OxGeneralForce& OxGeneralForce::transformBy(OxCoordinateSystemTransformation const& t) {
  switch (t.mode()) {
    case OxCoordinateSystemTransformation::General:
      transformBy(t.orientation());
      transformBy(t.translation());
      break;
    case OxCoordinateSystemTransformation::RotationOnly:
      transformBy(t.orientation());
      break;
    case OxCoordinateSystemTransformation::TranslationOnly:
      transformBy(t.translation());
      break;
    default:
      break;
  }
  return *this;
}

inline OxGeneralForce operator*(OxOrientation const& q, OxGeneralForce const& f) {
  return OxGeneralForce(q * f.linear(), q * f.angular());
}

inline OxGeneralForce operator*(OxCoordinateSystemTransformation const& t, OxGeneralForce const& f) {
  switch (t.mode()) {
    case OxCoordinateSystemTransformation::General: {
      OxVector const force = t.orientation() * f.linear();
      return OxGeneralForce(
          force, OxGeneralForce::shiftedMoment(t.orientation() * f.angular(), t.translation(), force));
    }
    case OxCoordinateSystemTransformation::RotationOnly:
      return OxGeneralForce(t.orientation() * f.linear(), t.orientation() * f.angular());
    case OxCoordinateSystemTransformation::TranslationOnly:
      return OxGeneralForce(f.linear(),
                            OxGeneralForce::shiftedMoment(f.angular(), t.translation(), f.linear()));
    default:
      return f;
  }
}

#endif
