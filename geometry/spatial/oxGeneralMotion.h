#ifndef OX_GEOMETRY_OXGENERALMOTION_H
#define OX_GEOMETRY_OXGENERALMOTION_H

#include <iosfwd>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlCompoundType.h"

class OxReArray;

/// Six-dimensional motion of a rigid body (a twist): linear part v and angular
/// part w, referred to the origin of the frame both are expressed in. For a
/// velocity v is the velocity of that point and w the angular velocity.
/// Scalar index 0-2 is linear x, y, z; 3-5 angular x, y, z.
class OxGeneralMotion : public OxXmlCompoundType {
public:
  OxGeneralMotion() = default;
  OxGeneralMotion(OxVector const& linear, OxVector const& angular) : m_linear(linear), m_angular(angular) {}
  // Copying and destruction are inline: dynamics loops make these per link.
  OxGeneralMotion(OxGeneralMotion const& other)
      : OxXmlCompoundType(other), m_linear(other.m_linear), m_angular(other.m_angular) {}
  ~OxGeneralMotion() override = default;

  OxGeneralMotion& operator=(OxGeneralMotion const& other) {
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

  bool operator==(OxGeneralMotion const& other) const;
  bool operator!=(OxGeneralMotion const& other) const { return !(*this == other); }
  bool approxEq(OxGeneralMotion const& other, double tolerance) const;

  /// Scalar i; 0 for i above 5.
  double operator[](unsigned int i) const;
  /// Sets scalar i; an index above 5 is ignored.
  void setScalarValue(unsigned int i, double value);
  /// The array becomes 6 x 1 holding the six scalars.
  void copyToArray(OxReArray& a) const;
  /// Scalars from column 0 of the first min(rows, 6) rows; nothing without a
  /// column.
  void copyFromArray(OxReArray const& a);

  OxGeneralMotion operator+(OxGeneralMotion const& other) const;
  OxGeneralMotion operator-(OxGeneralMotion const& other) const;
  OxGeneralMotion& operator+=(OxGeneralMotion const& other);
  OxGeneralMotion& operator-=(OxGeneralMotion const& other);
  OxGeneralMotion& operator*=(double s);
  OxGeneralMotion operator*(double const& s) const;

  /// Re-expresses both parts in the frame rotated by q (v' = R v, w' = R w).
  // The transforms are inline: dynamics loops call them for every link.
  inline OxGeneralMotion& transformBy(OxOrientation const& q);
  /// Moves the reference point: v' = v - w x r (the old point lies at r from
  /// the new one).
  inline OxGeneralMotion& transformBy(OxVector const& r);
  /// From T's inner frame to its outer frame: w' = R w, v' = R v - w' x t, as
  /// far as T's mode needs.
  inline OxGeneralMotion& transformBy(OxCoordinateSystemTransformation const& t);

  /// 48 bytes: linear then angular part. Returns the stream's state.
  bool writeBin(std::ostream& out) const;
  /// Reads the 48-byte form. On a short read or a failed stream it returns
  /// false and leaves the motion unchanged.
  bool readBin(std::istream& in);

  /// The shared zero motion.
  static OxGeneralMotion const& nullObject() { return m_theZeroGeneralMotion; }
  static OxGeneralMotion testObject();
  static OxXmlObject* creator() { return new OxGeneralMotion(); }

  static OxGeneralMotion const m_theZeroGeneralMotion;

private:
  OxXmlVector m_linear;
  OxXmlVector m_angular;
};

OxGeneralMotion operator*(double s, OxGeneralMotion const& m);
OxGeneralMotion operator-(OxGeneralMotion const& m);
inline OxGeneralMotion operator*(OxOrientation const& q, OxGeneralMotion const& m);
inline OxGeneralMotion operator*(OxCoordinateSystemTransformation const& t, OxGeneralMotion const& m);

inline OxGeneralMotion& OxGeneralMotion::transformBy(OxOrientation const& q) {
  m_linear.value() = q * m_linear.value();
  m_angular.value() = q * m_angular.value();
  return *this;
}

inline OxGeneralMotion& OxGeneralMotion::transformBy(OxVector const& r) {
  OxVector& v = m_linear.value();
  OxVector const& w = m_angular.value();
  v.x -= w.y * r.z - w.z * r.y;
  v.y -= w.z * r.x - w.x * r.z;
  v.z -= w.x * r.y - w.y * r.x;
  return *this;
}

inline OxGeneralMotion& OxGeneralMotion::transformBy(OxCoordinateSystemTransformation const& t) {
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

inline OxGeneralMotion operator*(OxOrientation const& q, OxGeneralMotion const& m) {
  OxGeneralMotion result(m);
  result.transformBy(q);
  return result;
}

inline OxGeneralMotion operator*(OxCoordinateSystemTransformation const& t, OxGeneralMotion const& m) {
  OxGeneralMotion result(m);
  result.transformBy(t);
  return result;
}

#endif
