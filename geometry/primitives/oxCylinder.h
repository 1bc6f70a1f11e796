#ifndef OX_GEOMETRY_OXCYLINDER_H
#define OX_GEOMETRY_OXCYLINDER_H

#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/shapes/oxShape.h"
#include "xml/oxXmlBasicType.h"

class OxCircle;
class OxPolyPhysicalExtent;
class OxShapePointEvent;

/// The solid right circular cylinder (shape type 11) in the shape's own
/// frame: the axis runs from the centre A of cap 0 to the centre B of cap 1
/// and every point within the radius of it, between the two cap planes,
/// belongs to it. Nothing checks the radius or the axis length.
///
/// Point and segment distances are signed: negative inside, minus the depth
/// below the nearest face. Pair queries follow the primitives' contract;
/// spheres, capsules and half spaces have closed forms, every other convex
/// shape (cylinders and cones included) goes to the shape framework's GJK.
class OxCylinder : public OxShape {
public:
  OxCylinder();
  OxCylinder(OxLineSegment axis, double radius);
  OxCylinder(OxCylinder const& other);
  ~OxCylinder() override;
  OxCylinder& operator=(OxCylinder const& other);

  bool operator==(OxCylinder const& other) const;
  bool operator!=(OxCylinder const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxCylinder(); }
  static OxCylinder nullObject() { return OxCylinder(); }
  /// Axis (-1, 0, 0) to (1, 0, 0), radius 2.5.
  static OxCylinder testObject();

  OxToken token() const override;
  /// Spheres (an axis of length 0 at the centre), meshes (through their
  /// points) and cylinders; any other kind: false with a message.
  bool fitFromShape(OxShape const& shape) override;
  /// A rim point, or a cap centre for a direction along the axis; A for
  /// the zero direction.
  OxVector supportPoint(OxVector const& direction) const override;
  /// End points and radius times the factor.
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  double distanceTo(OxLineSegment const& segment) const override;
  double distanceTo(OxVector const& point) const override;
  /// The pair distance is at most 0.
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// The tube first, then the caps unless the tube gave 0.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// Inside or on the surface.
  bool checkIntersect(OxVector const& point) const override;
  /// Encloses the capsule fitted to the points: its axis lengthened by the
  /// radius at both ends. An empty list leaves the cylinder unchanged and
  /// answers false.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  /// 4 * 2^detailLevel sides, one rim ring on each cap; built on first use,
  /// dropped by every change of the geometry.
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxCylinderType; }
  /// Closed forms for spheres and capsules (whose centre or axis stays
  /// outside) and half spaces; the shape framework's GJK penetration for
  /// the rest. `direction` points from the other shape towards this one.
  bool computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                  OxCoordinateSystemTransformation const& xf,
                                                  OxVector& pointOnThis, OxVector& pointOnOther,
                                                  double& distance, OxVector& direction) const override;
  /// The half-space closed form with its witnesses; GJK for the other
  /// convex shapes.
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor,
                                    OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                    OxVector& pointOnOther) const override;

  virtual OxLineSegment const& lineSegment() const;
  virtual void setLineSegment(OxLineSegment const& axis);
  virtual double radius() const;
  virtual void setRadius(double radius);
  /// Signed distance to the segment; s on the axis, t on the segment,
  /// nearest on the cylinder (not written for an axis of length 0).
  virtual double distanceTo(OxLineSegment const& segment, double& s, double& t, OxVector& nearest) const;
  /// Signed distance to the point; s the unclamped axis parameter, nearest
  /// on the cylinder (not written for an axis of length 0).
  virtual double distanceTo(OxVector const& point, double& s, OxVector& nearest) const;
  virtual void intersectLineSegmentWithTube(OxLineSegment const& segment, OxShapePointEvent& event) const;
  virtual void intersectLineSegmentWithCaps(OxLineSegment const& segment, OxShapePointEvent& event) const;
  /// pi r^2 L.
  virtual double volume() const;
  /// Grows the radius (the axis stays) to reach each point in turn; true
  /// when it grew.
  virtual bool expandToInclude(OxXmlVectorVector const& points);
  /// Cap i (0 at A, 1 at B) with its normal pointing away from the cylinder.
  virtual OxCircle circularCap(unsigned int i) const;
  virtual double distanceToCircularCap(OxVector const& point, unsigned int i, OxVector& nearest) const;
  virtual double distanceToCircularCap(OxLineSegment const& segment, unsigned int i, double& t,
                                       OxVector& nearest) const;
  /// The generator of the lateral surface facing the point; false (nothing
  /// written) for a point on the axis line.
  virtual bool computeLineSegmentOnLateralSurface(OxVector const& point, OxLineSegment& generator) const;

  /// Records in the event where the segment first enters the open tube of
  /// the radius around the axis segment (lateral surface and the solid
  /// inside, no caps): the distance along the segment from its first end
  /// point, 0 when that point is inside. A miss leaves the event unchanged;
  /// an impacted event only takes a smaller distance. One common frame.
  static void intersectCylindricalTubeWithLineSegment(OxLineSegment axis, double radius,
                                                      OxLineSegment segment, OxShapePointEvent& event);

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  OxLineSegment m_axis;
  OxXmlBasicType<double> m_radius;
};

/// A new cylinder on the placed axis, same radius, default shape attributes.
OxCylinder operator*(OxCoordinateSystemTransformation const& xf, OxCylinder const& cylinder);

#endif
