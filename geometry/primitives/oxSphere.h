#ifndef OX_GEOMETRY_OXSPHERE_H
#define OX_GEOMETRY_OXSPHERE_H

#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlBasicType.h"

class OxLineSegment;
class OxPolyPhysicalExtent;
class OxShapePointEvent;

/// The sphere primitive (shape type 3): a centre and a radius in the shape's
/// own frame. Nothing checks the radius.
///
/// Pair queries (the contract every primitive follows): `xf` maps a point of
/// the other shape's frame into this one's; distances are signed (negative
/// overlap, 0 touching); the first witness is on this shape in this frame,
/// the second on the other shape in the other's own frame. A pair without a
/// branch prints its message and answers false, or failedDistance() where
/// the signature has no flag; a convex pair without a closed form goes to
/// the shape framework's GJK path.
class OxSphere : public OxShape {
public:
  OxSphere();
  /// The third argument is the shape's detail level.
  OxSphere(OxVector center, double radius, int detailLevel);
  OxSphere(OxSphere const& other);
  ~OxSphere() override;
  OxSphere& operator=(OxSphere const& other);

  bool operator==(OxSphere const& other) const;
  bool operator!=(OxSphere const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSphere(); }
  static OxSphere nullObject() { return OxSphere(); }
  /// Centre (-1, 0, 0), radius 2.5.
  static OxSphere testObject();

  OxToken token() const override;
  bool fitFromShape(OxShape const& shape) override;
  OxVector supportPoint(OxVector const& direction) const override;
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  /// The segment's distance from the centre minus the radius.
  double distanceTo(OxLineSegment const& segment) const override;
  /// |c - p| - r: negative inside.
  double distanceTo(OxVector const& point) const override;
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  bool checkIntersect(OxLineSegment const& segment) const override;
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// Strictly inside: a point on the surface does not intersect.
  bool checkIntersect(OxVector const& point) const override;
  /// The incremental enclosing sphere of the points in their order; an empty
  /// list leaves the sphere unchanged and answers false.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxSphereType; }
  /// Direction: the unit vector from the other centre to this one (this
  /// frame). True when the distance is not positive.
  bool computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                  OxCoordinateSystemTransformation const& xf,
                                                  OxVector& pointOnThis, OxVector& pointOnOther,
                                                  double& distance, OxVector& direction) const override;
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor,
                                    OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                    OxVector& pointOnOther) const override;

  virtual OxVector const& center() const;
  virtual void setCenter(OxVector const& center);
  virtual double radius() const;
  virtual void setRadius(double radius);
  /// r >= |c - c_o| + r_o, both in one frame, no tolerance.
  virtual bool contains(OxSphere const& other) const;
  /// |c - p| - r <= 1e-12.
  virtual bool contains(OxVector const& point) const;
  /// The smallest sphere holding this one and the other (same frame).
  virtual void expandSelfToInclude(OxSphere const& other);
  virtual double volume() const;

  /// The sphere-sphere closed form; false (nothing written) when the other
  /// shape is not a sphere.
  bool computeDistanceAndWitnessPoints(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                       bool distanceOnly, OxVector& pointOnThis, OxVector& pointOnOther,
                                       double& distance, OxVector& direction) const;

  /// Records in the event the distance along the segment from its first end
  /// point to the first point of the segment in the closed ball (0 when the
  /// first end point is inside); a miss leaves the event unchanged.
  static void intersectSphereWithLineSegment(OxVector const& center, double radius, OxLineSegment segment,
                                             OxShapePointEvent& event);

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  OxXmlVector m_center;
  OxXmlBasicType<double> m_radius;
};

/// A new sphere (xf c, r) at detail level 3; no shape attribute carried over.
OxSphere operator*(OxCoordinateSystemTransformation const& xf, OxSphere const& sphere);

#endif
