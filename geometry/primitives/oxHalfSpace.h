#ifndef OX_GEOMETRY_OXHALFSPACE_H
#define OX_GEOMETRY_OXHALFSPACE_H

#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxXmlVector.h"

class OxLineSegment;
class OxPlane;
class OxPolyPhysicalExtent;
class OxShapePointEvent;

/// The half-space primitive (shape type 9), a floor: the points p of the
/// shape's frame with n . (p - b) <= 0 for the base point b and the normal
/// n, which points out of the solid. The normal need not have unit length
/// (a document gives it as written); a zero normal describes nothing and is
/// refused by setNormal and by reading.
///
/// Its own point and segment distances are never negative. Pair queries
/// follow the primitives' contract; every pair is one plane test of the
/// other shape, never a GJK run on the large box that stands in for the
/// half space as its mesh. A default half space (zero normal) reports every
/// query and answers failedDistance() or false.
class OxHalfSpace : public OxShape {
public:
  OxHalfSpace();
  OxHalfSpace(OxVector const& basePoint, OxVector const& normal);
  OxHalfSpace(OxHalfSpace const& other);
  ~OxHalfSpace() override;
  OxHalfSpace& operator=(OxHalfSpace const& other);

  bool operator==(OxHalfSpace const& other) const;
  bool operator!=(OxHalfSpace const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  /// False, with a message, for a document without a normal or with a zero
  /// one.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxHalfSpace(); }
  static OxHalfSpace nullObject() { return OxHalfSpace(); }
  /// Base point (0, 0, 0), normal (1, 0, 0).
  static OxHalfSpace testObject();

  OxToken token() const override;
  /// No fit is defined: false with a message, nothing changes.
  bool fitFromShape(OxShape const& shape) override;
  /// The base point scales about the frame's origin; the normal stays.
  void scaleBy(double factor) override;
  /// Base point placed, normal rotated.
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  /// By the other's type: meshes by their vertices' least plane distance
  /// (negative below the boundary), spheres and capsules signed, ellipsoids
  /// signed, tetrahedra, boxes and lozenges at least 0, half spaces 0 unless
  /// they face each other apart.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  /// The smaller distance of the end points: 0 when the segment reaches the
  /// solid.
  double distanceTo(OxLineSegment const& segment) const override;
  /// The height above the boundary; 0 in the solid.
  double distanceTo(OxVector const& point) const override;
  /// The pair distance is at most 0.
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// Distance 0 when the first end point is in the solid, else where the
  /// segment crosses the boundary; a miss leaves the event unchanged.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// In the solid or on its boundary.
  bool checkIntersect(OxVector const& point) const override;
  /// No fit is defined: false, nothing changes.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  /// A box 2e12 wide with its top face on the boundary; null for a zero
  /// normal.
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxHalfSpaceType; }
  /// The other's deepest point and its foot on the boundary: exact for
  /// every convex shape and for the vertices of any mesh.
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor,
                                    OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                    OxVector& pointOnOther) const override;
  /// The same deepest point: the distance is minus the depth below the
  /// boundary; `direction` is -n (unit, from the other shape towards the
  /// half space). True when the distance is not positive.
  bool computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                  OxCoordinateSystemTransformation const& xf,
                                                  OxVector& pointOnThis, OxVector& pointOnOther,
                                                  double& distance, OxVector& direction) const override;

  virtual OxVector const& basePoint() const;
  virtual OxVector const& normal() const;
  virtual void setBasePoint(OxVector const& basePoint);
  /// Stores the unit vector; a zero vector is refused with a message
  /// (false, nothing changes).
  virtual bool setNormal(OxVector const& normal);
  /// 1e300.
  virtual double volume() const;

  /// False for a zero normal.
  bool hasNormal() const;
  /// The boundary plane in the frame that xf maps into this one.
  OxPlane boundaryIn(OxCoordinateSystemTransformation const& xf) const;
  /// Signed distance of the other shape from the boundary: that of its
  /// point deepest along -n (a mesh: of its lowest vertex). pointOnOther is
  /// that point in the other's frame, pointOnThis its foot on the boundary.
  /// False, with a message, for a zero normal, a mesh without vertices or a
  /// shape that is neither convex nor a mesh.
  bool deepestPoint(OxShape const& other, OxCoordinateSystemTransformation const& xf, double& distance,
                    OxVector& pointOnThis, OxVector& pointOnOther) const;

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  /// The pair distance of two half spaces: 0 unless they face each other
  /// apart.
  double distanceToHalfSpace(OxHalfSpace const& other, OxCoordinateSystemTransformation const& xf) const;
  bool reportNoNormal(char const* where) const;

  OxXmlVector m_basePoint;
  OxXmlVector m_normal;
};

/// The half space placed by xf (base point mapped, normal rotated), the
/// shape attributes kept.
OxHalfSpace operator*(OxCoordinateSystemTransformation const& xf, OxHalfSpace const& halfSpace);

#endif
