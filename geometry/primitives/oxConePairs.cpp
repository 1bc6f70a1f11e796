// The cone's pair queries and fitting.

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxCircle.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/primitives/oxRoundPairs.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

// The half-space closed form starts from the wider cap: its rim reaches
// lowest whenever the axis is not tilted towards the narrow end.
bool halfSpaceContact(OxCone const& cone, OxHalfSpace const& halfSpace,
                      OxCoordinateSystemTransformation const& xf, OxVector& pointOnThis,
                      OxVector& pointOnOther, double& distance, OxVector& direction) {
  // Equal radii fall to cap 1. Radii 3 and 1 give wide = 0, so cap 0 goes first and 1 - wide = 1
  // names the narrow one; the callee relies on this order of its first two arguments.
  unsigned int const wide = cone.radius0() > cone.radius1() ? 0 : 1;
  return OxRoundPairs::halfSpaceContact(cone.circularCap(wide), cone.circularCap(1 - wide), halfSpace, xf,
                                        pointOnThis, pointOnOther, distance, direction);
}

}  // namespace

// Only a half-space takes the closed form here; its witnesses and direction land in locals and are
// dropped. A false result from it is turned into failedDistance(), whatever d holds by then, so
// callers have one value to test for.
double OxCone::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                          OxShapeProximityDescriptor const& descriptor,
                          OxSystemShapeProximityState& state) const {
  if (other.type() == OxHalfSpaceType) {
    OxVector onThis, onOther, direction;
    double d = failedDistance();
    return halfSpaceContact(*this, static_cast<OxHalfSpace const&>(other), xf, onThis, onOther, d, direction)
               ? d
               : failedDistance();
  }
  return OxRoundPairs::generalDistance(*this, other, xf, descriptor, state, "OxCone::distanceTo");
}

double OxCone::distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                          OxShapeProximityDescriptor const& descriptor,
                                          OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                          OxVector& pointOnOther) const {
  // The caps are handed over wider first, the same order the half-space helper uses, so both
  // queries start from the same rim.
  unsigned int const wide = radius0() > radius1() ? 0 : 1;
  return OxRoundPairs::distanceAndWitnessPoints(*this, circularCap(wide), circularCap(1 - wide), other, xf,
                                                descriptor, state, pointOnThis, pointOnOther,
                                                "OxCone::distanceAndWitnessPointsTo");
}

// The answer comes from the distance query alone, with meets() judging the value. The key pair
// list is an unnamed parameter, so nothing is ever added to it.
bool OxCone::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                            OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                            ShapeKeyPairList*) const {
  return meets(distanceTo(other, xf, descriptor, state), other, xf, "OxCone::checkIntersect");
}

// Three routes are tried in order: the ball partner form, the half-space form, then the general
// routine. A true result means penetration or touching, since a distance of exactly 0 passes.
bool OxCone::computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                        OxCoordinateSystemTransformation const& xf,
                                                        OxVector& pointOnThis, OxVector& pointOnOther,
                                                        double& distance, OxVector& direction) const {
  // A centre or axis that stays outside has the closed form; one that
  // reaches inside gives no witness, and GJK answers.
  double t = 0.0;
  // The two lambdas pick one overload each of distanceTo, which an overloaded member name could
  // not do by itself, and hand the shared routine the cone's own point and segment distances.
  auto pointDistance = [&](OxVector const& p, OxVector& nearest) { return distanceTo(p, nearest); };
  auto segmentDistance = [&](OxLineSegment const& g, double& at, OxVector& nearest) {
    return distanceTo(g, at, nearest);
  };
  // A zero-length axis skips this route. Once the routine has answered, its result is final: a
  // positive distance returns false here and does not go on to the general routine.
  if (m_axis.lengthSquared() != 0.0 &&
      OxRoundPairs::ballPartnerPenetration(other, xf, pointDistance, segmentDistance, pointOnThis,
                                           pointOnOther, distance, direction, t))
    return distance <= 0.0;
  switch (other.type()) {
    case OxHalfSpaceType:
      // A failed half-space form also ends the query with false rather than falling through to the
      // general routine.
      return halfSpaceContact(*this, static_cast<OxHalfSpace const&>(other), xf, pointOnThis, pointOnOther,
                              distance, direction) &&
             distance <= 0.0;
    default:
      break;
  }
  return OxPrimitive::generalPenetration(*this, other, xf, pointOnThis, pointOnOther, distance, direction);
}

// --- fitting --------------------------------------------------------------------------

bool OxCone::fitToPoints(OxXmlVectorVector const&) { return false; }

// The points are ignored and the cone stays unchanged; false tells the caller that nothing was
// enclosed.
bool OxCone::expandToInclude(OxXmlVectorVector const&) { return false; }

// Another cone is copied whole, shape attributes included. For any other type the cone keeps its
// values, and the caller must heed the false result.
bool OxCone::fitFromShape(OxShape const& shape) {
  if (shape.type() == OxConeType) {
    *this = static_cast<OxCone const&>(shape);
    return true;
  }
  // A cone left as it was would not enclose the shape.
  Ox::Print::instance().write(4,
                              "OxCone::fitFromShape-->expand from shapeID (%d) to shapeID (%d) not supported",
                              type(), shape.type());
  return false;
}
