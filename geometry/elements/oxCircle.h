#ifndef OX_GEOMETRY_OXCIRCLE_H
#define OX_GEOMETRY_OXCIRCLE_H

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxProximityCore.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;
class OxLineSegment;
class OxShapePointEvent;

/// A flat disk: its plane ("plane", base point = centre c, unit normal n) and
/// its radius R ("radius"). Below, the rim point toward x is the point at
/// distance R from c in the direction of x.
class OxCircle : public OxXmlCompoundType {
public:
  /// Default plane, radius 0.
  OxCircle();
  OxCircle(OxPlane const& plane, double radius);
  OxCircle(OxCircle const& other);
  ~OxCircle() override;
  OxCircle& operator=(OxCircle const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxPlane const& plane() const;
  virtual void setPlane(OxPlane const& plane);
  virtual double radius() const;
  virtual void setRadius(double radius);
  virtual OxVector const& center() const;
  virtual OxVector const& normal() const;
  /// Distance (never negative) between the segment and the disk.
  virtual double distanceTo(OxLineSegment const& segment) const;
  /// The same with the segment parameter r of the closest segment point and
  /// the nearest disk point. A segment that meets the disk gives 0 with the
  /// meeting point. One parallel to the plane gives, over the disk, r at the
  /// middle of its part over the disk and beside it r = the unclamped
  /// projection parameter of the centre. A segment of zero length is the point
  /// query of its end point 0 with r = 0.
  virtual double distanceTo(OxLineSegment const& segment, double& r, OxVector& nearest) const;
  virtual double distanceTo(OxVector const& q) const;
  /// Signed distance from q (negative below the plane when q lies over the
  /// disk) with the nearest disk point.
  virtual double distanceTo(OxVector const& q, OxVector& nearest) const;
  /// foot = projection of q on the plane; true when it lies on the disk.
  virtual bool calculateProjectionPoint(OxVector const& q, OxVector& foot) const;
  /// Where the segment's carrier line meets the plane: false (r and x
  /// untouched) when parallel; else r (unclamped), x, and inside when x lies
  /// strictly within the rim.
  virtual bool lineIntersectionWithPlane(OxLineSegment const& segment, bool& inside, double& r,
                                         OxVector& x) const;
  /// Records a crossing of the disk (strictly inside the rim) in the event,
  /// when nearer than a hit it already holds.
  virtual void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const;
  /// point = c + R direction (direction not normalised).
  virtual void pointOnEdge(OxVector const& direction, OxVector& point) const;

  /// Planes and radii compared exactly.
  bool operator==(OxCircle const& other) const;
  bool operator!=(OxCircle const& other) const { return !(*this == other); }

  static OxCircle nullObject() { return OxCircle(); }
  /// Centre OxVector::testObject(), normal (1, 0, 0), radius 1.
  static OxCircle testObject();
  static OxXmlObject* creator() { return new OxCircle(); }

private:
  OxProximity::Disk disk() const;

  OxPlane m_plane;
  OxXmlBasicType<double> m_radius;
};

/// The plane rotated, the radius kept.
OxCircle operator*(OxOrientation const& r, OxCircle const& circle);
/// The plane transformed, the radius kept.
OxCircle operator*(OxCoordinateSystemTransformation const& xf, OxCircle const& circle);

#endif
