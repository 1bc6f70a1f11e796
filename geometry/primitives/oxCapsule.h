#ifndef OX_GEOMETRY_OXCAPSULE_H
#define OX_GEOMETRY_OXCAPSULE_H

#include <cmath>
#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlBasicType.h"

class OxPolyPhysicalExtent;
class OxShapePointEvent;

/// The capsule primitive (shape type 4): every point within the radius of
/// the axis segment, in the shape's own frame. A zero-length axis makes it a
/// sphere about endpoint0. It also serves as a bounding volume (fitting,
/// growing, volume). The pair queries follow the sphere's contract.
class OxCapsule : public OxShape {
public:
  OxCapsule();
  OxCapsule(OxLineSegment const& axis, double radius);
  /// The scratch list of the mesh fit is not copied.
  OxCapsule(OxCapsule const& other);
  ~OxCapsule() override;
  OxCapsule& operator=(OxCapsule const& other);

  bool operator==(OxCapsule const& other) const;
  bool operator!=(OxCapsule const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxCapsule(); }
  static OxCapsule nullObject() { return OxCapsule(); }
  /// Axis (-1, 0, 0) to (1, 0, 0), radius 2.5.
  static OxCapsule testObject();

  OxToken token() const override;
  bool fitFromShape(OxShape const& shape) override;
  OxVector supportPoint(OxVector const& direction) const override;
  /// The support point of the capsule with the axis end points e0, e1 and
  /// the radius r in direction d (e0 for d = 0). GJK calls it per
  /// iteration: the plain root of the squared length.
  static OxVector supportPointOf(OxVector const& e0, OxVector const& e1, double r, OxVector const& d) {
    double const l = std::sqrt(d.magSquared());
    if (l == 0.0) return e0;
    OxVector const& e = e0.dot(d) >= e1.dot(d) ? e0 : e1;
    return e + d * (r / l);
  }
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  double distanceTo(OxLineSegment const& segment) const override;
  /// The axis distance minus the radius: negative inside.
  double distanceTo(OxVector const& point) const override;
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// First hit of the segment on the end balls and the tube.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  bool checkIntersect(OxVector const& point) const override;
  /// Principal-axis fit, then grown to hold every point; no points give the
  /// degenerate capsule at the origin.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxCapsuleType; }
  bool computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                  OxCoordinateSystemTransformation const& xf,
                                                  OxVector& pointOnThis, OxVector& pointOnOther,
                                                  double& distance, OxVector& normal) const override;
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor,
                                    OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                    OxVector& pointOnOther) const override;

  virtual OxLineSegment const& lineSegment() const;
  virtual void setLineSegment(OxLineSegment const& axis);
  virtual double radius() const;
  virtual void setRadius(double radius);
  /// pi L r^2 + 4/3 pi r^3.
  virtual double volume() const;
  /// Grows the radius (the axis stays) to hold the points; true when it grew.
  virtual bool expandToInclude(OxXmlVectorVector const& points);
  /// Grows the radius to hold the other capsule; true when it grew.
  virtual bool expandToInclude(OxCapsule const& other);

  /// Closed forms against spheres and capsules: true when handled (then the
  /// distance, and unless distanceOnly the witnesses and the normal from the
  /// other shape towards this one, are written); false for other types.
  bool computeDistanceAndWitnessPoints(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                       bool distanceOnly, OxVector& pointOnThis, OxVector& pointOnOther,
                                       double& distance, OxVector& normal) const;

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  OxLineSegment m_axis;
  OxXmlBasicType<double> m_radius;
  // Scratch of the mesh fit; not copied, compared or written.
  OxXmlVectorVector m_scratch;
};

/// A new capsule of xf applied to the axis, same radius, default shape part.
OxCapsule operator*(OxCoordinateSystemTransformation const& xf, OxCapsule const& capsule);

#endif
