// The cylinder's pair queries and fitting.

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxCircle.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/primitives/oxRoundPairs.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

// Tries the closed forms in turn and leaves the remaining pairs to the shared general routine.
// failedDistance() marks a query that gave no answer, so a caller has to tell that value from a
// real gap.
double OxCylinder::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                              OxShapeProximityDescriptor const& descriptor,
                              OxSystemShapeProximityState& state) const {
  double d = failedDistance();
  if (OxPrimitive::ballPartnerDistance(*this, other, xf, d)) return d;
  if (other.type() == OxHalfSpaceType) {
    OxVector onThis, onOther, direction;
    // The two end circles are enough here: the cylinder is the convex hull of its end discs, and
    // height above a plane is linear, so its extreme lies on a rim. The contact points and
    // direction are dropped.
    bool const ok =
        OxRoundPairs::halfSpaceContact(circularCap(0), circularCap(1), static_cast<OxHalfSpace const&>(other),
                                       xf, onThis, onOther, d, direction);
    return ok ? d : failedDistance();
  }
  return OxRoundPairs::generalDistance(*this, other, xf, descriptor, state, "OxCylinder::distanceTo");
}

double OxCylinder::distanceAndWitnessPointsTo(OxShape const& other,
                                              OxCoordinateSystemTransformation const& xf,
                                              OxShapeProximityDescriptor const& descriptor,
                                              OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                              OxVector& pointOnOther) const {
  return OxRoundPairs::distanceAndWitnessPoints(*this, circularCap(0), circularCap(1), other, xf, descriptor,
                                                state, pointOnThis, pointOnOther,
                                                "OxCylinder::distanceAndWitnessPointsTo");
}

bool OxCylinder::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                OxShapeProximityDescriptor const& descriptor,
                                OxSystemShapeProximityState& state, ShapeKeyPairList*) const {
  // This relies on the mesh kinds sitting at or below OxTriangleMeshType in the type order. The
  // axis goes through the inverse because the other shape measures in its own frame. With the axis
  // 0.8 from the mesh and a radius of 1, -0.2 <= 0 reports a hit; exact touch counts too.
  if (other.type() <= OxTriangleMeshType && !other.isConvex()) {
    // No GJK for a mesh that is not convex: its own distance to the axis
    // (from its vertices) against the radius, as for a capsule.
    return other.distanceTo(xf.inverse() * m_axis) - radius() <= 0.0;
  }
  return meets(distanceTo(other, xf, descriptor, state), other, xf, "OxCylinder::checkIntersect");
}

// True means touching or overlapping. Where a closed form applies, its distance settles the
// answer, so a positive gap returns false without GJK being tried.
bool OxCylinder::computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                            OxCoordinateSystemTransformation const& xf,
                                                            OxVector& pointOnThis, OxVector& pointOnOther,
                                                            double& distance, OxVector& direction) const {
  // A centre or axis that stays outside has the closed form; one that
  // reaches inside gives no witness, and GJK answers.
  double axial = 0.0, t = 0.0;
  auto pointDistance = [&](OxVector const& p, OxVector& nearest) { return distanceTo(p, axial, nearest); };
  auto segmentDistance = [&](OxLineSegment const& g, double& at, OxVector& nearest) {
    return distanceTo(g, axial, at, nearest);
  };
  // A cylinder whose axis has no length skips this path and goes on to the switch below.
  if (m_axis.lengthSquared() != 0.0 &&
      OxRoundPairs::ballPartnerPenetration(other, xf, pointDistance, segmentDistance, pointOnThis,
                                           pointOnOther, distance, direction, t))
    return distance <= 0.0;
  switch (other.type()) {
    case OxHalfSpaceType:
      // The && keeps distance from being read unless the contact was found.
      return OxRoundPairs::halfSpaceContact(circularCap(0), circularCap(1),
                                            static_cast<OxHalfSpace const&>(other), xf, pointOnThis,
                                            pointOnOther, distance, direction) &&
             distance <= 0.0;
    default:
      break;
  }
  return OxPrimitive::generalPenetration(*this, other, xf, pointOnThis, pointOnOther, distance, direction);
}

// --- fitting --------------------------------------------------------------------------

bool OxCylinder::fitToPoints(OxXmlVectorVector const& points) {
  // Nothing is written to the cylinder before the capsule fit has succeeded, so a failure leaves
  // it as it was.
  if (points.size() == 0) return false;
  OxCapsule capsule;
  if (!capsule.fitToPoints(points)) return false;
  OxVector const& q0 = capsule.lineSegment().endpoint0();
  OxVector const& q1 = capsule.lineSegment().endpoint1();
  double const rho = capsule.radius();
  OxVector w = (q1 - q0).unitVector();
  // A capsule that is a ball still needs a height of a diameter.
  if (w.magSquared() == 0.0) w = OxVector(0, 0, 1);
  // The axis grows by the radius at both ends so that the flat caps clear the capsule's round
  // ones. For ends (0,0,0) and (0,0,4) with radius 1 it runs from (0,0,-1) to (0,0,5). For a ball
  // of radius 2 at the origin it runs from z = -2 to z = 2.
  setLineSegment(OxLineSegment(q0 - w * rho, q1 + w * rho));
  setRadius(rho);
  return true;
}

bool OxCylinder::fitFromShape(OxShape const& shape) {
  switch (shape.type()) {
    case OxSphereType: {
      // The ball's own height: a flat cylinder would not enclose it.
      OxSphere const& s = static_cast<OxSphere const&>(shape);
      // The axis is laid along z, though for a ball any direction would do. A ball of radius 2 at
      // (1,0,0) gives an axis from (1,0,-2) to (1,0,2).
      OxVector const h(0, 0, s.radius());
      setLineSegment(OxLineSegment(s.center() - h, s.center() + h));
      setRadius(s.radius());
      return true;
    }
    case OxBaseMeshType:
    case OxPolygonMeshType:
    case OxTriangleMeshType: {
      OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&shape);
      // A mesh without points drops to the message below, while a fit that fails returns false
      // without one.
      if (mesh != nullptr && mesh->points().size() > 0) return fitToPoints(mesh->points());
      break;
    }
    case OxCylinderType:
      *this = static_cast<OxCylinder const&>(shape);
      return true;
    default:
      break;
  }
  Ox::Print::instance().write(
      4, "OxCylinder::fitFromShape-->expand from shapeID (%d) to shapeID (%d) not supported", type(),
      shape.type());
  return false;
}

// Only the radius changes; the axis stays where it is. Each point is measured against the radius
// that earlier points may already have enlarged. An empty list returns false.
bool OxCylinder::expandToInclude(OxXmlVectorVector const& points) {
  bool grew = false;
  for (unsigned int i = 0; i < points.size(); ++i) {
    double const d = distanceTo(points[i]);
    if (d > 0.0) {
      setRadius(radius() + d);
      grew = true;
    }
  }
  return grew;
}
