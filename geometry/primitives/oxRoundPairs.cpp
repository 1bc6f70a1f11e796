/*
 * Answers distance and contact queries for a solid described by its two cap circles. A half space
 * is measured in closed form from the cap rims, other accepted convex partners go to the shape
 * framework's base routines, and the rest get a message and failedDistance(). Contact with a ball
 * starts from a distance the caller has already measured.
 */
#include "geometry/primitives/oxRoundPairs.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxCircle.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/shapes/oxShape.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace OxRoundPairs {

namespace {

bool convexPartner(OxShape const& other) {
  // Being convex is not enough: the type must also come before OxUnionType and not be a grid mesh,
  // so the order of the type constants matters here.
  return other.isConvex() && other.type() < OxShape::OxUnionType && other.type() != OxShape::OxGridMeshType;
}

void reportUnsupported(OxShape const& self, OxShape const& other, char const* where) {
  Ox::Print::instance().write(4, "%s-->Distance from shapeID (%d) to shapeID (%d) not supported", where,
                              self.type(), other.type());
}

}  // namespace

double generalDistance(OxShape const& self, OxShape const& other, OxCoordinateSystemTransformation const& xf,
                       OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                       char const* where) {
  if (convexPartner(other)) return self.OxShape::distanceTo(other, xf, descriptor, state);
  reportUnsupported(self, other, where);
  return OxShape::failedDistance();
}

double distanceAndWitnessPoints(OxShape const& self, OxCircle const& capA, OxCircle const& capB,
                                OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                OxShapeProximityDescriptor const& descriptor,
                                OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                OxVector& pointOnOther, char const* where) {
  if (other.type() == OxShape::OxHalfSpaceType) {
    double d = OxShape::failedDistance();
    OxVector direction;
    // Local witnesses keep the caller's points unchanged when the half space is refused.
    OxVector onThis, onOther;
    if (!halfSpaceContact(capA, capB, static_cast<OxHalfSpace const&>(other), xf, onThis, onOther, d,
                          direction))
      return OxShape::failedDistance();
    pointOnThis = onThis;
    pointOnOther = onOther;
    return d;
  }
  if (convexPartner(other))
    return self.OxShape::distanceAndWitnessPointsTo(other, xf, descriptor, state, pointOnThis, pointOnOther);
  reportUnsupported(self, other, where);
  return OxShape::failedDistance();
}

// The distance is written even when the result is false, but direction and pointOnOther are not.
// Since d must be positive, the vector from the centre to pointOnThis has a direction. With d =
// 0.8 and rOther = 1 the distance is -0.2 and the ball's witness lies 0.2 past pointOnThis.
bool ballPenetration(OxCoordinateSystemTransformation const& xf, double d, double rOther,
                     OxVector const& centre, OxVector const& pointOnThis, OxVector& pointOnOther,
                     double& distance, OxVector& direction) {
  distance = d - rOther;
  if (distance > 0.0) return false;
  direction = (pointOnThis - centre).unitVector();
  pointOnOther = xf.inverse() * (centre + direction * rOther);
  return true;
}

bool halfSpaceContact(OxCircle const& capA, OxCircle const& capB, OxHalfSpace const& halfSpace,
                      OxCoordinateSystemTransformation const& xf, OxVector& pointOnThis,
                      OxVector& pointOnOther, double& distance, OxVector& direction) {
  if (!halfSpace.hasNormal()) {
    Ox::Print::instance().write(4, "OxHalfSpace::contact-->the half space has no normal\n");
    return false;
  }
  // The base point takes the whole transformation, the normal only its rotation.
  OxPlane const boundary(xf * halfSpace.basePoint(), xf.orientation() * halfSpace.normal());
  OxVector dir, foot;
  distance = boundary.distanceTo(capA, dir, foot);
  capA.pointOnEdge(dir, pointOnThis);
  OxVector onB;
  // The caps are parallel, so the direction found for capA also leads to the lowest rim point of
  // capB.
  capB.pointOnEdge(dir, onB);
  double const g = boundary.distanceTo(onB);
  // At ordinary magnitudes 1e-300 vanishes in rounding, so only equal depths count as a tie.
  if (g < distance - 1e-300) {
    distance = g;
    pointOnThis = onB;
  } else if (std::fabs(g - distance) <= 1e-300) {
    pointOnThis = (pointOnThis + onB) * 0.5;
  }
  // The foot is projected after the witness is settled, so that both points face each other across
  // the boundary even for the midpoint.
  boundary.calculateProjectionPoint(pointOnThis, foot);
  pointOnOther = xf.inverse() * foot;
  direction = boundary.normal();
  return true;
}

}  // namespace OxRoundPairs
