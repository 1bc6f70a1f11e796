#ifndef OX_GEOMETRY_OXLOZENGE_H
#define OX_GEOMETRY_OXLOZENGE_H

#include <vector>

#include "geometry/elements/oxRectangle.h"
#include "geometry/shapes/oxShape.h"
#include "xml/oxXmlBasicType.h"

class OxLineSegment;
class OxPolyPhysicalExtent;
class OxShapePointEvent;

/// The lozenge primitive (shape type 8): every point within the radius of a
/// rectangle o + s e0 + t e1 (s, t in [0, 1]), in the shape's own frame: a
/// slab over the rectangle, half cylinders along its edges and quarter balls
/// at its corners. The edges are meant to be perpendicular and the radius
/// non-negative; nothing checks either.
///
/// Point and segment distances are signed (negative inside). Pair queries
/// follow the primitives' contract (`xf` maps the other shape's frame into
/// this one's; the first witness is on the lozenge in its frame, the second
/// on the other shape in the other's frame, the normal points from the other
/// shape towards the lozenge). Spheres, capsules and lozenges are closed
/// forms over the rectangle's distances; the other pairs go through the
/// lower primitives' rectangle queries or the shape framework's GJK.
class OxLozenge : public OxShape {
public:
  OxLozenge();
  OxLozenge(OxRectangle const& rectangle, double radius);
  OxLozenge(OxLozenge const& other);
  ~OxLozenge() override;
  OxLozenge& operator=(OxLozenge const& other);

  bool operator==(OxLozenge const& other) const;
  bool operator!=(OxLozenge const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxLozenge(); }
  static OxLozenge nullObject() { return OxLozenge(); }
  /// The unit square at the origin (e0 along x, e1 along y), radius 2.5.
  static OxLozenge testObject();

  OxToken token() const override;
  /// No fit is defined: a message, the lozenge unchanged, false (so no
  /// lozenge of zero size is linked as a bounding volume).
  bool fitFromShape(OxShape const& shape) override;
  /// The corner farthest along the direction (o + e0 + e1, o + e1, o + e0, o
  /// in this order, ties keep the earlier) pushed out by the radius; the
  /// origin corner for the zero direction.
  OxVector supportPoint(OxVector const& direction) const override;
  /// Origin, edges and radius times the factor.
  void scaleBy(double factor) override;
  /// The origin by xf, the edges by its rotation.
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  /// The rectangle's distance minus the radius: negative inside.
  double distanceTo(OxLineSegment const& segment) const override;
  /// The rectangle's distance minus the radius: negative inside.
  double distanceTo(OxVector const& point) const override;
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  /// Some point of the segment in the closed solid.
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// The first hit of the segment on the corner balls, the edge tubes and
  /// the slab; a miss leaves the event unchanged.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// The point lies in the closed solid.
  bool checkIntersect(OxVector const& point) const override;
  /// No fit is defined: the lozenge unchanged, false.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  /// Corner caps, edge bands and the two flat faces; built once, owned by
  /// the lozenge.
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxLozengeType; }
  /// Closed form for spheres, capsules and lozenges whose core keeps off the
  /// rectangle; the shape framework's GJK penetration otherwise.
  bool computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                  OxCoordinateSystemTransformation const& xf,
                                                  OxVector& pointOnThis, OxVector& pointOnOther,
                                                  double& distance, OxVector& normal) const override;
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor,
                                    OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                    OxVector& pointOnOther) const override;

  virtual void setRectangle(OxRectangle const& rectangle);
  virtual OxRectangle const& rectangle() const;
  virtual void setRadius(double radius);
  virtual double radius() const;
  /// The slab, the four half cylinders and the four quarter balls.
  virtual double volume() const;

  /// Closed forms against spheres (always), capsules and lozenges (when
  /// their axis or rectangle keeps off this rectangle): true when handled;
  /// then the distance, and unless distanceOnly the witnesses and the
  /// normal, are written. False, nothing written, otherwise.
  bool computeDistanceAndWitnessPoints(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                       bool distanceOnly, OxVector& pointOnThis, OxVector& pointOnOther,
                                       double& distance, OxVector& normal) const;

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  /// Distance between the rectangle and a mesh given in a frame that xf
  /// maps into this one, over the mesh's facets.
  double facetDistance(OxBasePhysicalExtent const& mesh, OxCoordinateSystemTransformation const& xf) const;

  OxRectangle m_rectangle;
  OxXmlBasicType<double> m_radius;
};

/// A new lozenge of z's radius and z's rectangle moved by xf (origin by xf,
/// edges by its rotation); default shape part.
OxLozenge operator*(OxCoordinateSystemTransformation const& xf, OxLozenge const& lozenge);

#endif
