#ifndef OX_GEOMETRY_OXEXTENTINTERSECTION_H
#define OX_GEOMETRY_OXEXTENTINTERSECTION_H

#include <vector>

#include "geometry/shapes/oxExtentExpressionBaseBinary.h"

/// The intersection of two shapes (type 14): the points inside both.
///
/// Its distance to anything is the larger of its operands' distances: the
/// intersection lies inside each operand, so it is never nearer than either.
/// That is a lower bound of the true distance: two operands that both touch
/// a shape in different places make the intersection report contact. Points
/// inside both operands get the larger (shallower) of the two depths.
///
/// An intersection has no support mapping of its own, so it is not convex to
/// the GJK engine: pairs go through its operands. Its mesh is an empty
/// polygon mesh; its operands are numbered in its place.
class OxExtentIntersection : public OxExtentExpressionBaseBinary {
public:
  OxExtentIntersection() = default;
  OxExtentIntersection(OxExtentIntersection const& other) = default;
  ~OxExtentIntersection() override;
  OxExtentIntersection& operator=(OxExtentIntersection const& other) = default;

  OxToken token() const override;
  static OxToken const& classToken();
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// False for an object that is not an intersection.
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  static OxXmlObject* creator() { return new OxExtentIntersection(); }
  static OxExtentIntersection nullObject() { return OxExtentIntersection(); }
  /// The intersection of (an intersection of two sample spheres) and a
  /// sample sphere.
  static OxExtentIntersection testObject();

  unsigned int type() const override { return OxIntersectionType; }
  /// False: the intersection has no support mapping for the GJK engine.
  bool isConvex() const override { return false; }
  /// Not available: the zero vector, with a message.
  OxVector supportPoint(OxVector const& direction) const override;
  OxBasePhysicalExtent* physicalExtent() const override;
  using OxExtentExpressionBaseBinary::physicalExtent;
  /// Numbers the operands (left, then right), then the intersection's own
  /// bounding-volume chain; the intersection itself takes no index.
  void setIndexAndBackPointer(unsigned int& next, OxManipulatorLink const* link,
                              ShapeByIdentifierMap& byIdentifier, std::vector<OxShape*>& shapes) override;

  /// The larger of the operands' distances (the right one when equal); one
  /// operand: its distance; none: failedDistance() with a message.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  double distanceTo(OxLineSegment const& segment) const override;
  double distanceTo(OxVector const& point) const override;
  using OxExtentExpressionBaseBinary::checkIntersect;
  /// Whether some point of the segment lies in both operands.
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// Records the segment's entry into both operands, when there is one.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;

protected:
  bool takesFartherOperand() const override { return true; }

private:
  /// The distance along the segment at which it enters both operands; false
  /// when it does not.
  bool entryIntoBoth(OxLineSegment const& segment, double& entry) const;
};

#endif
