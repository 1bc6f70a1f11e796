#ifndef OX_GEOMETRY_OXEXTENTUNION_H
#define OX_GEOMETRY_OXEXTENTUNION_H

#include <vector>

#include "geometry/shapes/oxExtentExpressionBaseBinary.h"

class OxShapeAccumulator;

/// The union of two shapes (type 13); unions nest, so one union holds any
/// number of shapes. Its distance to anything is the smaller of its
/// operands' distances, with the witness points of the nearer operand.
///
/// Inside a link the union is no shape of the proximity database itself:
/// its leaves are (the operands, and the operands of nested union operands,
/// that are not unions), numbered in pre-order. A leaf at bounding-volume
/// level 0 is a plain shape of the union, any other a bounding shape.
///
/// The merged mesh of the plain shapes and the bounding capsule around them
/// are built on first use and dropped after every change of the operands
/// through this union, so that they always describe its present shapes.
class OxExtentUnion : public OxExtentExpressionBaseBinary {
public:
  OxExtentUnion() = default;
  OxExtentUnion(OxExtentUnion const& other) = default;
  ~OxExtentUnion() override;
  OxExtentUnion& operator=(OxExtentUnion const& other) = default;

  OxToken token() const override;
  static OxToken const& classToken();
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// False for an object that is not a union.
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  static OxXmlObject* creator() { return new OxExtentUnion(); }
  static OxExtentUnion nullObject() { return OxExtentUnion(); }
  /// The union of (a union of two sample spheres) and a sample sphere.
  static OxExtentUnion testObject();
  /// The union of (a union of unit spheres at (-3, -3, 0) and (3, -3, 0)) and
  /// a sample sphere.
  static OxExtentUnion testObject2();

  unsigned int type() const override { return OxUnionType; }
  /// Only a union of one operand, when that operand is convex: two convex
  /// operands do not make a convex whole.
  bool isConvex() const override;
  /// The operand support point farthest along the direction: the support
  /// point of the convex hull of the union; zero without operands.
  OxVector supportPoint(OxVector const& direction) const override;

  /// The smaller of the operands' distances (the right one when equal), each
  /// served from the record of (operand, other) when current; one operand:
  /// its distance; none: failedDistance() with a message.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  double distanceTo(OxLineSegment const& segment) const override;
  double distanceTo(OxVector const& point) const override;
  using OxExtentExpressionBaseBinary::checkIntersect;
  /// Whether either operand meets the segment.
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// The left operand's hit, then the right's, on the same event.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;

  /// The merged mesh of the plain shapes (of both operands when there is
  /// none); null with a message without operands.
  OxBasePhysicalExtent* physicalExtent() const override;
  using OxExtentExpressionBaseBinary::physicalExtent;
  /// The first capsule of the union's own chain, else the default capsule
  /// grown around the plain shapes' mesh points.
  OxCapsule const* capsuleBoundingVolume() const override;
  /// The given axis and radius, grown around the plain shapes' mesh points.
  void setCapsuleBoundingVolume(OxCapsule const& capsule) override;
  void capsuleBoundingVolumeVectorInPrimary(OxXmlVectorType<OxCapsule>& capsules,
                                            std::vector<unsigned int>& ids) const override;
  /// Numbers the operands, left first, then the union's own chain; the union
  /// itself takes no index.
  void setIndexAndBackPointer(unsigned int& next, OxManipulatorLink const* link,
                              ShapeByIdentifierMap& byIdentifier, std::vector<OxShape*>& shapes) override;
  /// Sets the operands' level, not the union's.
  void setBVHLevel(unsigned int const& level) override;
  /// Each present operand gets a volume of the kind fitted to itself; the
  /// union gets none. True when any operand got one.
  bool addBoundingVolume(OxShapeValues const& kind) override;
  /// The union's own chain, then the left operand's, then the right's.
  void boundingVolumes(std::vector<OxShape const*>& list, unsigned int level) const override;

  virtual unsigned int numShapesInUnion() const;
  virtual unsigned int numBoundingShapesInUnion() const;
  virtual unsigned int numNonBoundingShapesInUnion() const;
  /// The n-th plain shape in pre-order, counting from `counter`; null when
  /// there is none.
  virtual OxShape const* getNthNonBoundingShape(unsigned int n, unsigned int& counter) const;
  /// Fills the left slot, then the right; then hands the shape to a union
  /// operand (left first); otherwise the right operand becomes the union of
  /// itself and the shape.
  virtual void addShapeToUnion(OxShape const& shape);
  virtual void countShapes(unsigned int& counter) const;
  virtual void countNonBoundingShapes(unsigned int& counter) const;
  /// Grows the capsule to hold every plain shape's mesh points.
  virtual void expandCapsuleToBound(OxCapsule& capsule) const;

protected:
  bool takesFartherOperand() const override { return false; }
  void operandsChanged() override;

private:
  friend class OxShapeAccumulator;
  /// The operands' meshes merged, which physicalExtent() builds on first use
  /// and caches; null without operands.
  OxBasePhysicalExtent* buildMergedMesh() const;
  /// The right operand becomes the union of itself (moved, not copied) and a
  /// clone of `shape`; that new union is returned.
  OxExtentUnion* splitRight(OxShape const& shape);
  OxExtentUnion* rightUnion();
};

#endif
