// Lower bounds of the distance of two primitives. Each bound is the gap of
// the two shapes' projections on one unit direction (or of their bounding
// balls), which never exceeds their distance; a bound above the reach
// proves the pair out of reach without measuring it.

#include "geometry/primitives/oxSeparationBound.h"

#include <cmath>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

/// A bound must beat the reach by this much relative to the pair's size, so
/// that the rounding of a bound and of the measured distance never splits
/// a pair at the reach: such pairs are measured.
double const kRelativeMargin = 1e-9;

/// Edge axes shorter than this (relative to the edge) come from nearly
/// parallel edges; their rounding is too large for a proof.
double const kParallelAxis = 1e-6;

/// A box with its centre and unit axes in the frame of the test.
struct PlacedBox {
  OxVector center;
  OxVector axes[3];
  OxVector extents;

  /// The box's projection radius on direction n.
  double radiusAlong(OxVector const& n) const {
    return extents.x * std::fabs(n.dot(axes[0])) + extents.y * std::fabs(n.dot(axes[1])) +
           extents.z * std::fabs(n.dot(axes[2]));
  }
};

/// A sphere, capsule or box reduced to what the separating axes read, in
/// the frame of the test: a box, or a segment (one point for a sphere) with
/// a radius.
struct Placed {
  bool isBox = false;
  PlacedBox box;
  OxVector p0, p1;
  double radius = 0.0;
};

/// The shape placed by X (into the frame of the test); false for a kind
/// without bounds.
bool place(OxShape const& shape, OxCoordinateSystemTransformation const* X, Placed& out) {
  switch (shape.type()) {
    case OxShape::OxSphereType: {
      OxSphere const& sphere = static_cast<OxSphere const&>(shape);
      out.p0 = out.p1 = X ? *X * sphere.center() : sphere.center();
      out.radius = sphere.radius();
      return true;
    }
    case OxShape::OxCapsuleType: {
      OxCapsule const& capsule = static_cast<OxCapsule const&>(shape);
      OxLineSegment const& axis = capsule.lineSegment();
      out.p0 = X ? *X * axis.endpoint0() : axis.endpoint0();
      out.p1 = X ? *X * axis.endpoint1() : axis.endpoint1();
      out.radius = capsule.radius();
      return true;
    }
    case OxShape::OxBoxType: {
      OxBox const& box = static_cast<OxBox const&>(shape);
      OxXmlVectorVector const& axes = box.axes();
      if (axes.size() < 3) return false;
      out.isBox = true;
      PlacedBox& placed = out.box;
      placed.extents = box.extents();
      placed.center = X ? *X * box.center() : box.center();
      for (unsigned int i = 0; i < 3; ++i) placed.axes[i] = X ? X->orientation() * axes[i] : axes[i];
      return true;
    }
    default:
      return false;
  }
}

/// The ball around a sphere, capsule or box (`type` being the shape's) in
/// the shape's own frame; false for a kind without bounds. These need no
/// placement of axes, so they come first. The calls are qualified: every
/// candidate pair of a collision check asks them, and no class overrides
/// these accessors.
bool ballOf(OxShape const& shape, unsigned int type, OxVector& center, double& radius) {
  switch (type) {
    case OxShape::OxSphereType: {
      OxSphere const& sphere = static_cast<OxSphere const&>(shape);
      center = sphere.OxSphere::center();
      radius = sphere.OxSphere::radius();
      return true;
    }
    case OxShape::OxCapsuleType: {
      OxCapsule const& capsule = static_cast<OxCapsule const&>(shape);
      OxLineSegment const& axis = capsule.OxCapsule::lineSegment();
      OxVector const& end0 = axis.OxLineSegment::endpoint0();
      OxVector const& end1 = axis.OxLineSegment::endpoint1();
      center = (end0 + end1) * 0.5;
      OxVector const half = (end1 - end0) * 0.5;
      radius = std::sqrt(half.dot(half)) + capsule.OxCapsule::radius();
      return true;
    }
    case OxShape::OxBoxType: {
      OxBox const& box = static_cast<OxBox const&>(shape);
      if (box.OxBox::axes().OxXmlVectorVector::size() < 3) return false;
      center = box.OxBox::center();
      radius = std::sqrt(box.extents().dot(box.extents()));
      return true;
    }
    default:
      return false;
  }
}

/// The box's face normals against a ball given in the box's frame.
bool facesClearBall(OxBox const& box, OxVector const& center, double radius, double reach) {
  OxXmlVectorVector const& axes = box.OxBox::axes();
  OxVector const& e = box.extents();
  OxVector const D = center - box.OxBox::center();
  double const grown = radius + reach;
  return std::fabs(axes[0].dot(D)) - e.x > grown || std::fabs(axes[1].dot(D)) - e.y > grown ||
         std::fabs(axes[2].dot(D)) - e.z > grown;
}

/// X⁻¹ p without building the inverse transformation.
OxVector inverseTransform(OxCoordinateSystemTransformation const& X, OxVector const& p) {
  switch (X.mode()) {
    case OxCoordinateSystemTransformation::General:
      return X.orientation().inverse() * (p - X.translation());
    case OxCoordinateSystemTransformation::RotationOnly:
      return X.orientation().inverse() * p;
    case OxCoordinateSystemTransformation::TranslationOnly:
      return p - X.translation();
    default:
      return p;
  }
}

/// Separating axes of two boxes, each grown by `reach`: the three face
/// normals of each and the nine edge cross products.
bool boxesApart(PlacedBox const& a, PlacedBox const& b, double reach) {
  OxVector const D = b.center - a.center;
  for (unsigned int i = 0; i < 3; ++i)
    if (std::fabs(a.axes[i].dot(D)) - a.extents[i] - b.radiusAlong(a.axes[i]) > reach) return true;
  for (unsigned int j = 0; j < 3; ++j)
    if (std::fabs(b.axes[j].dot(D)) - a.radiusAlong(b.axes[j]) - b.extents[j] > reach) return true;
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) {
      OxVector const n = a.axes[i].cross(b.axes[j]);
      double const length = std::sqrt(n.dot(n));
      if (length < kParallelAxis) continue;
      if (std::fabs(n.dot(D)) - a.radiusAlong(n) - b.radiusAlong(n) > reach * length) return true;
    }
  return false;
}

/// A box against a segment grown by `grown`: the box's face normals and
/// the crosses of the segment with the box's edges.
bool boxAndSegmentApart(PlacedBox const& box, OxVector const& p0, OxVector const& p1, double grown) {
  OxVector const half = (p1 - p0) * 0.5;
  OxVector const D = (p0 + p1) * 0.5 - box.center;
  for (unsigned int i = 0; i < 3; ++i)
    if (std::fabs(box.axes[i].dot(D)) - box.extents[i] - std::fabs(box.axes[i].dot(half)) > grown)
      return true;
  double const halfLength = std::sqrt(half.dot(half));
  for (unsigned int i = 0; i < 3; ++i) {
    OxVector const n = half.cross(box.axes[i]);
    double const length = std::sqrt(n.dot(n));
    if (length == 0.0 || length < kParallelAxis * halfLength) continue;
    if (std::fabs(n.dot(D)) - box.radiusAlong(n) > grown * length) return true;
  }
  return false;
}

/// What the ball tests leave: proven apart, or open with the reach and
/// margin that the separating axes must beat.
enum class BallVerdict { Apart, Open, Unbounded };

/// The balls, then each box's faces against the other's ball. Shape 1 is
/// placed by X_C1 and shape 2 by X_C2 in a common frame; a null placement
/// is the identity.
BallVerdict ballTests(OxShape const& shape1, OxShape const& shape2,
                      OxCoordinateSystemTransformation const* X_C1,
                      OxCoordinateSystemTransformation const* X_C2, double reach, double& bound) {
  // Most pairs of a collision check end here: each shape's kind is asked
  // once.
  unsigned int const type1 = shape1.type();
  unsigned int const type2 = shape2.type();
  OxVector c1, c2;
  double r1 = 0.0, r2 = 0.0;
  if (!ballOf(shape1, type1, c1, r1) || !ballOf(shape2, type2, c2, r2)) return BallVerdict::Unbounded;
  OxVector const c1InC = X_C1 ? *X_C1 * c1 : c1;
  OxVector const c2InC = X_C2 ? *X_C2 * c2 : c2;
  OxVector const D = c2InC - c1InC;
  double const size = std::fabs(D.x) + std::fabs(D.y) + std::fabs(D.z) + r1 + r2;
  bound = (reach > 0.0 ? reach : 0.0) + kRelativeMargin * (1.0 + size);
  double const balls = r1 + r2 + bound;
  if (balls >= 0.0 && D.dot(D) > balls * balls) return BallVerdict::Apart;
  auto facesOf1 = [&]() {
    return type1 == OxShape::OxBoxType &&
           facesClearBall(static_cast<OxBox const&>(shape1), X_C1 ? inverseTransform(*X_C1, c2InC) : c2InC, r2,
                          bound);
  };
  auto facesOf2 = [&]() {
    return type2 == OxShape::OxBoxType &&
           facesClearBall(static_cast<OxBox const&>(shape2), X_C2 ? inverseTransform(*X_C2, c1InC) : c1InC, r1,
                          bound);
  };
  // A box's faces clear a small ball far more often than a large one (a
  // link beside a table): that test goes first, the verdict is the same.
  bool const apart = r1 < r2 ? facesOf2() || facesOf1() : facesOf1() || facesOf2();
  return apart ? BallVerdict::Apart : BallVerdict::Open;
}

}  // namespace

bool OxSeparationBound::apartBeyond(OxShape const& shape1, OxShape const& shape2,
                                    OxCoordinateSystemTransformation const& X_12, double reach) {
  double bound = 0.0;
  BallVerdict const verdict = ballTests(shape1, shape2, nullptr, &X_12, reach, bound);
  if (verdict != BallVerdict::Open) return verdict == BallVerdict::Apart;
  // Only the pairs that the balls leave open are placed in shape 1's frame
  // for their separating axes.
  Placed a, b;
  if (!place(shape1, nullptr, a) || !place(shape2, &X_12, b)) return false;
  if (a.isBox && b.isBox) return boxesApart(a.box, b.box, bound);
  // A segment against a box; a segment pair has the ball bound only.
  if (a.isBox) return boxAndSegmentApart(a.box, b.p0, b.p1, b.radius + bound);
  if (b.isBox) return boxAndSegmentApart(b.box, a.p0, a.p1, a.radius + bound);
  return false;
}

bool OxSeparationBound::ballsApartBeyond(OxShape const& shape1, OxShape const& shape2,
                                         OxCoordinateSystemTransformation const& X_S1,
                                         OxCoordinateSystemTransformation const& X_S2, double reach) {
  double bound = 0.0;
  return ballTests(shape1, shape2, &X_S1, &X_S2, reach, bound) == BallVerdict::Apart;
}
