#ifndef OX_GEOMETRY_OXCONE_H
#define OX_GEOMETRY_OXCONE_H

#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/shapes/oxShape.h"
#include "xml/oxXmlBasicType.h"

class OxCircle;
class OxPolyPhysicalExtent;
class OxShapePointEvent;

/// The solid truncated cone (shape type 12) in the shape's own frame: the
/// axis runs from the centre A of cap 0 (radius0) to the centre B of cap 1
/// (radius1), and the radius at axis parameter t is r0 + t (r1 - r0); a
/// radius of 0 makes that end an apex. Nothing checks the radii or the axis.
///
/// Point and segment distances are never negative: 0 inside. Being the
/// highest primitive type, the cone computes every pair it belongs to:
/// spheres, capsules and half spaces in closed form where they allow it,
/// every other convex shape (cylinders and cones included) through the
/// shape framework's GJK.
class OxCone : public OxShape {
public:
  OxCone();
  OxCone(OxLineSegment const& axis, double const& radius0, double const& radius1);
  OxCone(OxCone const& other);
  ~OxCone() override;
  OxCone& operator=(OxCone const& other);

  bool operator==(OxCone const& other) const;
  bool operator!=(OxCone const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxCone(); }
  static OxCone nullObject() { return OxCone(); }
  /// Axis (-1, 0, 0) to (1, 0, 0), radius0 2.5, radius1 5.
  static OxCone testObject();

  OxToken token() const override;
  /// Only from another cone; any other kind cannot be enclosed: false with
  /// a message, nothing changes.
  bool fitFromShape(OxShape const& shape) override;
  /// The farther cap rim (cap 0 on a tie); A for the zero direction.
  OxVector supportPoint(OxVector const& direction) const override;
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
  /// 0 when the first end point is inside, else the body's and the caps'
  /// first hit.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// Inside or on the surface.
  bool checkIntersect(OxVector const& point) const override;
  /// No fit of a cone to points is defined: false, nothing changes.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  /// 4 * 2^detailLevel sides; built on first use, dropped by every change
  /// of the geometry.
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxConeType; }
  /// Closed forms for spheres and capsules outside the cone and for half
  /// spaces; the shape framework's GJK penetration for the rest.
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
  virtual double const& radius0() const;
  virtual void setRadius0(double const& radius);
  virtual double const& radius1() const;
  virtual void setRadius1(double const& radius);
  /// Distance to the segment, 0 when it reaches inside; t on the segment,
  /// nearest on the cone (neither written inside).
  virtual double distanceTo(OxLineSegment const& segment, double& t, OxVector& nearest) const;
  /// Distance to the point, 0 inside; nearest on the cone (not written
  /// inside or for an axis of length 0).
  virtual double distanceTo(OxVector const& point, OxVector& nearest) const;
  virtual void intersectLineSegmentWithBody(OxLineSegment const& segment, OxShapePointEvent& event) const;
  virtual void intersectLineSegmentWithCaps(OxLineSegment const& segment, OxShapePointEvent& event) const;
  /// (pi/3) L (r0^2 + r0 r1 + r1^2).
  virtual double volume() const;
  /// The same solid with the ends exchanged.
  virtual void swapInternals();
  /// The apex of the full cone; false (nothing written) for equal radii.
  virtual bool getTip(OxVector& tip) const;
  /// Does nothing: false.
  virtual bool expandToInclude(OxXmlVectorVector const& points);
  virtual bool computeLineSegmentOnLateralSurface(OxVector const& point, OxLineSegment& generator) const;
  /// The generator facing the point (false, nothing written, for a point
  /// on the axis line); inside tells whether the point lies strictly within
  /// the radius between the cap planes (on the axis: between them).
  virtual bool computeLineSegmentOnLateralSurface(OxVector const& point, OxLineSegment& generator,
                                                  bool& inside) const;
  /// Cap i (0 at A with radius0, 1 at B with radius1), its normal pointing
  /// away from the cone.
  virtual OxCircle circularCap(unsigned int i) const;

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  OxLineSegment m_axis;
  OxXmlBasicType<double> m_radius0;
  OxXmlBasicType<double> m_radius1;
};

/// A new cone on the placed axis, same radii, default shape attributes.
OxCone operator*(OxCoordinateSystemTransformation const& xf, OxCone const& cone);

#endif
