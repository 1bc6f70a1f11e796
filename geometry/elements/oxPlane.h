#ifndef OX_GEOMETRY_OXPLANE_H
#define OX_GEOMETRY_OXPLANE_H

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlCompoundType.h"

class OxCircle;
class OxCoordinateSystemTransformation;
class OxGeomTriangle;
class OxLineSegment;
class OxRectangle;

/// An infinite plane through the base point b ("planeBasePoint") with the unit
/// normal n ("planeNormalVector"); the constructors, `setNormalVector` and
/// `read` normalise n. Distances are signed: positive on the side n points to.
class OxPlane : public OxXmlCompoundType {
public:
  /// Base point (0, 0, 0), normal (1, 0, 0).
  OxPlane();
  OxPlane(OxVector const& basePoint, OxVector const& normal);
  OxPlane(OxPlane const& other);
  ~OxPlane() override;
  OxPlane& operator=(OxPlane const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// Reads the members, then normalises the normal.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxVector const& basePoint() const;
  virtual void setBasePoint(OxVector const& basePoint);
  virtual OxVector const& normal() const;
  /// Stores the normal normalised.
  virtual void setNormalVector(OxVector const& normal);
  /// 0 when the segment touches or crosses the plane, else the smaller signed
  /// distance of its end points (the nearer in front, the deeper behind).
  virtual double distanceTo(OxLineSegment const& segment) const;
  /// Signed distance of the point.
  virtual double distanceTo(OxVector const& p) const;
  /// The smallest segment value of the four edges, stopping at an exact 0.
  virtual double distanceTo(OxRectangle const& rectangle) const;
  /// The smallest segment value of the three edges, stopping at an exact 0.
  virtual double distanceTo(OxGeomTriangle const& triangle) const;
  /// Signed distance of the disk's lowest point; `direction` receives the unit
  /// direction from the centre to that rim point (zero when the disk is
  /// parallel to the plane), `planePoint` the foot of that point (of the
  /// centre when parallel) on the plane.
  virtual double distanceTo(OxCircle const& circle, OxVector& direction, OxVector& planePoint) const;
  /// True when some vertex lies on the plane or behind it.
  virtual bool checkIntersect(OxGeomTriangle const& triangle) const;
  /// out = p - (n . (p - b)) n.
  virtual void calculateProjectionPoint(OxVector const& p, OxVector& out) const;

  /// Exact comparison of base point and normal.
  bool operator==(OxPlane const& other) const;
  bool operator!=(OxPlane const& other) const { return !(*this == other); }

  static OxPlane nullObject() { return OxPlane(); }
  /// Base point OxVector::testObject(), normal (1, 0, 0).
  static OxPlane testObject();
  static OxXmlObject* creator() { return new OxPlane(); }

private:
  OxXmlVector m_basePoint;
  OxXmlVector m_normal;
};

/// Base point R b (rotated about the origin), normal R n.
OxPlane operator*(OxOrientation const& r, OxPlane const& plane);
/// Base point xf b, normal R n.
OxPlane operator*(OxCoordinateSystemTransformation const& xf, OxPlane const& plane);

#endif
