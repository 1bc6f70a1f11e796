#ifndef OX_GEOMETRY_OXEXTENTEXPRESSIONBASEBINARY_H
#define OX_GEOMETRY_OXEXTENTEXPRESSIONBASEBINARY_H

#include <vector>

#include "geometry/shapes/oxShape.h"

/// A shape built from two shapes that it owns, left and right: the common
/// base of the union and the intersection. The operands share the
/// expression's frame. The XML form holds the operands and, optionally, the
/// bounding volume as nested elements named by their kinds; the OxShape
/// members of an expression live in memory only.
///
/// Pair queries go operand by operand, through the same dispatch as any
/// shape pair (the higher type id computes), and the two answers combine by
/// the kind's rule: the nearer operand for a union, the farther for an
/// intersection. An expression without operands is nowhere: its distances are
/// failedDistance() with a message.
class OxExtentExpressionBaseBinary : public OxShape {
public:
  OxExtentExpressionBaseBinary() = default;
  /// The OxShape part and clones of the present operands (whose container is
  /// not set).
  OxExtentExpressionBaseBinary(OxExtentExpressionBaseBinary const& other);
  ~OxExtentExpressionBaseBinary() override;
  /// The OxShape part; the own operands are deleted and the source's cloned
  /// (an operand the source lacks is left empty).
  OxExtentExpressionBaseBinary& operator=(OxExtentExpressionBaseBinary const& other);

  /// The OxShape equality, then each operand: both missing, or both present
  /// and equal by their own equality().
  bool operator==(OxExtentExpressionBaseBinary const& other) const;

  /// No member of its own (and none of OxShape's).
  void registerComponents() override;
  /// Deletes the operands and the bounding volume, then reads the children:
  /// the first shape is left, the second right, any further one the bounding
  /// volume (elements that make no shape are skipped). An expression built
  /// with one operand and a bounding volume reads back with the volume as its
  /// second operand.
  bool read(OxXmlReader& reader) override;
  /// The left operand, the right operand, then the bounding volume, each as
  /// an element named by its kind.
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  /// A child element created through the container; "Bad token: %s on line
  /// %d\n" and false without a container.
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;
  void setContainer(OxXmlBaseVariableCompoundType const* container) override;

  virtual OxShape const* left() const { return m_left; }
  /// Stores a clone of `shape` (none when the clone is not a shape) in the
  /// expression's container.
  virtual void setLeft(OxShape const& shape);
  virtual OxShape const* right() const { return m_right; }
  virtual void setRight(OxShape const& shape);

  /// Each present operand; the bounding volumes below the expression are not
  /// scaled.
  void scaleBy(double factor) override;
  /// The bounding chain, then each present operand.
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  /// The sum of the present operands'.
  unsigned int numberOfShapes() const override;
  /// For each present operand, left first: the operand, then its own child
  /// pointers.
  void collectChildPointers(std::vector<OxShape const*>& children) const override;
  /// Gathers the events of the operands into one list (cleared once, below
  /// the deepest pair of plain operands). False with a missing operand or
  /// with two expression operands.
  bool collisions(OxSystemActiveState& activeState, OxLinkStateCacheKey const& linkKey,
                  OxManipulatorSystem const& system, OxCollisionQueryOptions const& options,
                  double const& time, std::vector<OxShapeCollisionEvent>& events) const override;

  /// The pair dispatch with this expression as the first shape: each operand
  /// against `other`, the combined answer with the witness points of the
  /// operand that gives it. False, outputs untouched, when an operand query
  /// fails. Pairs that the operands append to the collision list stay only
  /// when the expression itself touches `other`.
  bool distanceAndWitnessPointsQuery(OxShape const& other, OxLinkStateCacheKey const& linkKey1,
                                     OxLinkStateCacheKey const& linkKey2,
                                     OxCoordinateSystemTransformation const& xf, bool const& computePenetration,
                                     OxSystemShapeProximityState& state, bool distanceOnly, double& distance,
                                     OxVector& witness1, OxVector& witness2, ShapeKeyPairList* collisionPairs,
                                     std::vector<bool>* pairFlags) const override;
  bool distanceQuery(OxShape const& other, OxLinkStateCacheKey const& linkKey1,
                     OxLinkStateCacheKey const& linkKey2, OxCoordinateSystemTransformation const& xf,
                     bool const& computePenetration, OxSystemShapeProximityState& state, double& distance,
                     ShapeKeyPairList* collisionPairs, std::vector<bool>* pairFlags) const override;
  /// The pair dispatch with this expression as the second shape: `first`
  /// against each operand through first's own dispatch, combined as above;
  /// witness 1 on `first`, witness 2 on the operand, in the expression's
  /// frame.
  virtual bool partnerQuery(OxShape const& first, OxLinkStateCacheKey const& linkKey1,
                            OxLinkStateCacheKey const& linkKey2, OxCoordinateSystemTransformation const& xf,
                            bool const& computePenetration, OxSystemShapeProximityState& state,
                            bool distanceOnly, double& distance, OxVector& witness1, OxVector& witness2,
                            ShapeKeyPairList* collisionPairs, std::vector<bool>* pairFlags) const;
  /// `computing` (whose type id is above the operand's) answers the pair
  /// (operand, computing) in its own order: its point goes to witness2, the
  /// operand's to witness1, and the flags of the pairs this query appends are
  /// inverted (they come in the computing shape's key order).
  virtual bool safeDistanceAndWitnessPointsQuery(
      OxShape const& computing, OxShape const& operand, OxLinkStateCacheKey const& computingKey,
      OxLinkStateCacheKey const& operandKey, OxCoordinateSystemTransformation const& xf,
      bool const& computePenetration, OxSystemShapeProximityState& state, bool distanceOnly, double& distance,
      OxVector& witness1, OxVector& witness2, ShapeKeyPairList* collisionPairs,
      std::vector<bool>* pairFlags) const;

  /// The operands' witness-point distances to `other`, combined; each
  /// operand meets `other` in type-id order.
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor,
                                    OxSystemShapeProximityState& state, OxVector& witness1,
                                    OxVector& witness2) const override;
  /// Whether the operands meet `other` (each in type-id order): any for a
  /// union, both for an intersection (which may answer true for operands
  /// that meet `other` in different places).
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  bool checkIntersect(OxVector const& point) const override;

  /// Each operand's meshes, left first.
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  using OxShape::physicalExtent;
  /// Does nothing: an expression takes its shape from its operands.
  bool fitFromShape(OxShape const& shape) override;
  bool fitToPoints(OxXmlVectorVector const& points) override;

protected:
  /// True when the farther operand answers (intersection), false for the
  /// nearer one (union). Ties go to the right operand.
  virtual bool takesFartherOperand() const = 0;
  /// Called after every change of the operands.
  virtual void operandsChanged() {}
  /// The combined value of the present operands' values, or failedDistance()
  /// when there is none or one of them failed.
  double combine(double leftValue, double rightValue) const;
  /// True when `candidate` replaces `best` (the right one wins ties).
  bool prefers(double candidate, double best) const;
  /// The operand's distance to `other` for the distanceTo hook: the record of
  /// (operand, other) when current, else computed in type-id order and
  /// stored; `refused` is printed when the database takes no distance.
  double operandDistanceTo(OxShape const& operand, OxShape const& other,
                           OxCoordinateSystemTransformation const& xf,
                           OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                           char const* refused) const;
  /// Point and segment distances: the operands' combined; `empty` is printed
  /// without operands.
  double elementDistance(OxVector const& point, char const* empty) const;
  /// Gives `inner` two sample spheres, and `sample` the operands `inner` and
  /// a sample sphere.
  static void fillNestedSample(OxExtentExpressionBaseBinary& sample, OxExtentExpressionBaseBinary& inner);
  double elementDistance(OxLineSegment const& segment, char const* empty) const;

  OxShape* mutableLeft() { return m_left; }
  OxShape* mutableRight() { return m_right; }
  /// Takes ownership of `shape` as the left operand (the old one is deleted
  /// unless it is `shape`).
  void adoptLeft(OxShape* shape);
  /// Takes ownership of `shape` as the right operand (the old one is
  /// deleted unless it is `shape`).
  void adoptRight(OxShape* shape);
  /// Releases the right operand to the caller.
  OxShape* releaseRight();

private:
  template <class Element>
  double combinedDistanceTo(Element const& element, char const* empty) const;
  OxShape* cloneIntoContainer(OxShape const& shape) const;
  void deleteOperands();
  /// How many shapes of the document are read into this expression so far.
  unsigned int m_readCount = 0;
  OxShape* m_left = nullptr;
  OxShape* m_right = nullptr;
};

#endif
