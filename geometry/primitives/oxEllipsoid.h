#ifndef OX_GEOMETRY_OXELLIPSOID_H
#define OX_GEOMETRY_OXELLIPSOID_H

#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"

class OxGeomTriangle;
class OxLineSegment;
class OxPlane;
class OxPolyPhysicalExtent;
class OxPolygon;
class OxRectangle;
class OxShapePointEvent;

/// The ellipsoid primitive (shape type 5): the points p of the shape's frame
/// whose local coordinates x = T^-1 p satisfy x^2/a^2 + y^2/b^2 + z^2/c^2 <= 1,
/// T the placement (its translation is the centre). Nothing checks the
/// semi-axes.
///
/// The point and segment distances are signed: positive outside, the
/// negative depth below the surface inside. Pairs without a closed form
/// (witness points, penetration, convex meshes) go through the shape
/// framework's GJK with the ellipsoid's support point.
///
/// The pair queries write two scratch lists from const operations, so an
/// ellipsoid is used by one thread at a time.
class OxEllipsoid : public OxShape {
public:
  OxEllipsoid();
  OxEllipsoid(double const& a, double const& b, double const& c);
  OxEllipsoid(double const& a, double const& b, double const& c,
              OxCoordinateSystemTransformation const& xform);
  /// The scratch lists start empty.
  OxEllipsoid(OxEllipsoid const& other);
  ~OxEllipsoid() override;
  /// The target's scratch lists stay as they were.
  OxEllipsoid& operator=(OxEllipsoid const& other);

  bool operator==(OxEllipsoid const& other) const;
  bool operator!=(OxEllipsoid const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  /// The axis matrices follow the semi-axes that were read.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxEllipsoid(); }
  static OxEllipsoid nullObject() { return OxEllipsoid(); }
  /// The unit sphere at the origin.
  static OxEllipsoid testObject();

  OxToken token() const override;
  /// No fit is defined: a message, the ellipsoid unchanged, false.
  bool fitFromShape(OxShape const& shape) override;
  OxVector supportPoint(OxVector const& direction) const override;
  /// Semi-axes and centre times the factor; the rotation stays.
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  /// Signed: the least signed point distance over the segment.
  double distanceTo(OxLineSegment const& segment) const override;
  /// Signed: negative inside.
  double distanceTo(OxVector const& point) const override;
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  /// Some point of the segment in the closed solid.
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// Records the distance along the segment to its first point in the solid.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// The point lies in the closed solid.
  bool checkIntersect(OxVector const& point) const override;
  /// No fit is defined: the ellipsoid unchanged, false.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  /// The subdivided icosahedron stretched onto the ellipsoid; built once,
  /// owned by the ellipsoid.
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxEllipsoidType; }

  virtual void setA(double const& a);
  virtual double const& a() const;
  virtual void setB(double const& b);
  virtual double const& b() const;
  virtual void setC(double const& c);
  virtual double const& c() const;
  virtual void setXform(OxCoordinateSystemTransformation const& xform);
  virtual OxCoordinateSystemTransformation const& xform() const;
  virtual OxVector const& center() const;
  /// diag(1/a^2, 1/b^2, 1/c^2), in local axes.
  virtual OxSpatialMatrix const& aMatrix() const;
  /// diag(a^2, b^2, c^2), in local axes.
  virtual OxSpatialMatrix const& inverseAMatrix() const;
  /// Squared distance from the segment to the surface (unsigned).
  virtual double distanceSquaredTo(OxLineSegment const& segment) const;
  /// Squared distance from the point to the surface (unsigned); `closest`
  /// gets the nearest surface point in the shape's frame.
  virtual double distanceSquaredTo(OxVector const& point, OxVector& closest) const;
  /// The ellipsoid reaches the plane.
  virtual bool checkIntersect(OxPlane const& plane) const;
  /// 0 when they meet, else the least distance to the rectangle.
  virtual double distanceTo(OxRectangle const& rectangle) const;
  /// 0 when they meet, else the least distance to the triangle.
  virtual double distanceTo(OxGeomTriangle const& triangle) const;
  virtual double volume() const;
  virtual void computeMatrix();
  /// One step of the two-surface closest-point walk: `point` on the surface
  /// moved by step times the tangential part of (target - point), pulled
  /// back onto the surface along the ray from the centre.
  virtual void updateClosestPoint(OxVector const& point, OxVector const& target, double& step,
                                  OxVector& result) const;

  /// Signed distance to the plane: the gap, positive on the normal's side
  /// and negative on the other; for an ellipsoid that crosses the plane,
  /// minus the least shift along the normal that clears it.
  double distanceTo(OxPlane const& plane) const;
  /// The crossings of the segment with the surface, in the shape's frame
  /// (see the source for the counts); `points` grows to `count` and never
  /// shrinks. False when the segment's line misses the surface within it.
  bool findIntersect(OxLineSegment const& segment, unsigned int& count, std::vector<OxVector>& points) const;

  /// Distance to a mesh given in a frame that xf maps into this one: 0 when
  /// they meet; a convex mesh through GJK.
  double distanceToPhysicalExtent(OxBasePhysicalExtent const& mesh,
                                  OxCoordinateSystemTransformation const& xf,
                                  OxShapeProximityDescriptor const& descriptor,
                                  OxSystemShapeProximityState& state) const;
  bool checkPhyExtIntersect(OxBasePhysicalExtent const& mesh, OxCoordinateSystemTransformation const& xf,
                            OxSystemShapeProximityState& state, ShapeKeyPairList* collisionPairs) const;
  /// The ellipsoid meets the polygon (given in this frame); false for a
  /// polygon without points.
  bool checkIntersect(OxPolygon const& polygon) const;

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  /// The convex distance of the pair through the proximity state when it is
  /// sized, else from a cold start: the ellipsoid answers its pairs itself,
  /// so an unsized database must not make them fail.
  double convexGap(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                   OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state) const;
  /// The gap to another ellipsoid that does not meet this one: the convex
  /// distance, its witness points then polished by projecting each onto the
  /// other surface in turn, which the convex engine's tolerance alone would
  /// leave about 1e-8 off on curved surfaces.
  double ellipsoidGap(OxEllipsoid const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state) const;
  /// Signed point distance; `closest` the nearest surface point.
  double signedDistanceTo(OxVector const& point, OxVector& closest) const;
  /// The distance to the points of a mesh already in this frame.
  double distanceToMappedMesh(OxBasePhysicalExtent& mesh, OxShapeProximityDescriptor const& descriptor,
                              OxSystemShapeProximityState& state) const;
  bool meetsMappedMesh(OxBasePhysicalExtent& mesh) const;

  OxXmlBasicType<double> m_a;
  OxXmlBasicType<double> m_b;
  OxXmlBasicType<double> m_c;
  OxCoordinateSystemTransformation m_xform;
  OxSpatialMatrix m_aMatrix;
  OxSpatialMatrix m_inverseAMatrix;
  // Scratch of the pair queries; not part of the value.
  mutable std::vector<OxVector> m_firstIntersections;
  mutable std::vector<OxVector> m_secondIntersections;
};

/// A copy of the ellipsoid (shape part included) placed at xf * T.
OxEllipsoid operator*(OxCoordinateSystemTransformation const& xf, OxEllipsoid const& ellipsoid);

#endif
