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

/// A sphere, capsule or box reduced to what the bounds read, in the frame
/// of the test: a box, or a segment (one point for a sphere) with a radius.
/// The ball around it gives the first, cheapest bound.
struct Placed {
  bool isBox = false;
  PlacedBox box;
  OxVector p0, p1;
  double radius = 0.0;
  OxVector ballCenter;
  double ballRadius = 0.0;
};

/// The shape placed by X (into the frame of the test); false for a kind
/// without bounds.
bool place(OxShape const& shape, OxCoordinateSystemTransformation const* X, Placed& out) {
  switch (shape.type()) {
    case OxShape::OxSphereType: {
      OxSphere const& sphere = static_cast<OxSphere const&>(shape);
      out.p0 = out.p1 = X ? *X * sphere.center() : sphere.center();
      out.radius = sphere.radius();
      out.ballCenter = out.p0;
      out.ballRadius = out.radius;
      return true;
    }
    case OxShape::OxCapsuleType: {
      OxCapsule const& capsule = static_cast<OxCapsule const&>(shape);
      OxLineSegment const& axis = capsule.lineSegment();
      out.p0 = X ? *X * axis.endpoint0() : axis.endpoint0();
      out.p1 = X ? *X * axis.endpoint1() : axis.endpoint1();
      out.radius = capsule.radius();
      out.ballCenter = (out.p0 + out.p1) * 0.5;
      OxVector const half = (out.p1 - out.p0) * 0.5;
      out.ballRadius = std::sqrt(half.dot(half)) + out.radius;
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
      out.ballCenter = placed.center;
      out.ballRadius = std::sqrt(placed.extents.dot(placed.extents));
      return true;
    }
    default:
      return false;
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

}  // namespace

bool OxSeparationBound::apartBeyond(OxShape const& shape1, OxShape const& shape2,
                                    OxCoordinateSystemTransformation const& X_12, double reach) {
  // Everything is taken to shape 1's frame.
  Placed a, b;
  if (!place(shape1, nullptr, a) || !place(shape2, &X_12, b)) return false;
  OxVector const D = b.ballCenter - a.ballCenter;
  double const size = std::fabs(D.x) + std::fabs(D.y) + std::fabs(D.z) + a.ballRadius + b.ballRadius;
  double const bound = (reach > 0.0 ? reach : 0.0) + kRelativeMargin * (1.0 + size);
  double const balls = a.ballRadius + b.ballRadius + bound;
  if (balls >= 0.0 && D.dot(D) > balls * balls) return true;
  if (a.isBox && b.isBox) return boxesApart(a.box, b.box, bound);
  // A segment against a box; a segment pair has the ball bound only.
  if (a.isBox) return boxAndSegmentApart(a.box, b.p0, b.p1, b.radius + bound);
  if (b.isBox) return boxAndSegmentApart(b.box, a.p0, a.p1, a.radius + bound);
  return false;
}
