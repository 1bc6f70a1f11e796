#ifndef OX_GEOMETRY_OXROUNDPAIRS_H
#define OX_GEOMETRY_OXROUNDPAIRS_H

#include "foundCore/oxVector.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

class OxCircle;
class OxHalfSpace;
class OxShape;
class OxShapeProximityDescriptor;
class OxSystemShapeProximityState;

/// The pair steps that the cylinder and the cone share: both are bounded by
/// two parallel discs and a surface of revolution between them. Frames as in
/// the primitives' pair contract: xf maps the other shape's frame into the
/// computing shape's, the first witness is on the computing shape in its
/// frame, the second on the other in the other's frame.
namespace OxRoundPairs {

/// The shape framework's GJK distance for a convex partner; for any other
/// a message "<where>-->Distance from shapeID (%d) to shapeID (%d) not
/// supported" and failedDistance().
double generalDistance(OxShape const& self, OxShape const& other, OxCoordinateSystemTransformation const& xf,
                       OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                       char const* where);

/// The same with witness points: the closed form for a half space (capA and
/// capB the caps), GJK for every other convex partner.
double distanceAndWitnessPoints(OxShape const& self, OxCircle const& capA, OxCircle const& capB,
                                OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                OxShapeProximityDescriptor const& descriptor,
                                OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                OxVector& pointOnOther, char const* where);

/// A ball of radius rOther about `centre` (this frame) whose centre is at
/// the positive distance d from the solid, nearest point pointOnThis: the
/// distance d - rOther, the unit direction from the centre towards the
/// solid and the ball's witness in its own frame. True when in contact.
bool ballPenetration(OxCoordinateSystemTransformation const& xf, double d, double rOther,
                     OxVector const& centre, OxVector const& pointOnThis, OxVector& pointOnOther,
                     double& distance, OxVector& direction);

/// The closed form of a sphere or a capsule whose centre or axis stays
/// outside the solid (positive distance): pointDistance(p, nearest) and
/// segmentDistance(segment, t, nearest) measure the solid. False when the
/// other is neither or reaches inside: nothing but scratch is written then.
/// When true, `distance` is the gap (negative in overlap) and the rest as
/// for ballPenetration; t is the axis parameter of the capsule's point.
template <class PointDistance, class SegmentDistance>
bool ballPartnerPenetration(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                            PointDistance const& pointDistance, SegmentDistance const& segmentDistance,
                            OxVector& pointOnThis, OxVector& pointOnOther, double& distance,
                            OxVector& direction, double& t) {
  if (other.type() == OxShape::OxSphereType) {
    OxSphere const& s = static_cast<OxSphere const&>(other);
    OxVector const c = xf * s.center();
    double const d = pointDistance(c, pointOnThis);
    if (d <= 0.0) return false;
    ballPenetration(xf, d, s.radius(), c, pointOnThis, pointOnOther, distance, direction);
    return true;
  }
  if (other.type() == OxShape::OxCapsuleType) {
    OxCapsule const& c = static_cast<OxCapsule const&>(other);
    OxLineSegment const g = xf * c.lineSegment();
    double const d = segmentDistance(g, t, pointOnThis);
    if (d <= 0.0) return false;
    OxVector q;
    g.computePointOnLineSegment(t, q);
    ballPenetration(xf, d, c.radius(), q, pointOnThis, pointOnOther, distance, direction);
    return true;
  }
  return false;
}

/// The deepest point of the solid below the half space's boundary: the
/// lowest rim point of the two caps (the midpoint of both rims' when they
/// are equally deep, which keeps the witness in the middle of an axis that
/// lies along the boundary). Writes every output: the signed distance, the
/// witnesses and the boundary's unit normal as the direction. False, with a
/// message, only for a half space without a normal.
bool halfSpaceContact(OxCircle const& capA, OxCircle const& capB, OxHalfSpace const& halfSpace,
                      OxCoordinateSystemTransformation const& xf, OxVector& pointOnThis,
                      OxVector& pointOnOther, double& distance, OxVector& direction);

}  // namespace OxRoundPairs

#endif
