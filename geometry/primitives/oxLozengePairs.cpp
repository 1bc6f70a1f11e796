// The lozenge's answers to pair queries: closed forms over the rectangle's
// distances for spheres, capsules and lozenges, the lower primitives'
// rectangle queries for ellipsoids, tetrahedra and boxes, and the shape
// framework's GJK for meshes and the cases without a closed form.

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxPrimitiveSupport.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

// The witnesses and normal of a rectangle point q (this frame) nearest a
// point p of the other shape's core (also in this frame), the core swept by
// rOther: the unit vector from p towards q, where the two touch the
// rectangle's normal (either side is as deep).
void coreWitnesses(OxVector const& q, OxVector const& p, double r, double rOther, OxRectangle const& rectangle,
                   OxCoordinateSystemTransformation const& xf, OxVector& pointOnThis, OxVector& pointOnOther,
                   OxVector& normal) {
  // The unit vector n points from the other core's point p to q, so each witness steps along it
  // towards the opposite shape. With q = (0,0,0), p = (0,0,5), r = 1 and rOther = 2, n becomes
  // (0,0,-1), the witnesses lie at z = 1 and z = 3, and their gap of 2 equals 5 - 1 - 2.
  OxVector n = q - p;
  if (!(n.magSquared() > 0.0)) n = rectangle.edge0().cross(rectangle.edge1());
  // A rectangle with a zero edge, or with parallel edges, has a zero cross product, so a fixed
  // axis stands in and normalize never gets a zero vector.
  if (!(n.magSquared() > 0.0)) n = OxVector(0, 0, 1);
  n.normalize();
  pointOnThis = q - n * r;
  // The step along n is taken in this frame, where p and n live; the inverse comes last because
  // the other shape's witness is handed back in its own frame.
  pointOnOther = xf.inverse() * (p + n * rOther);
  normal = n;
}

}  // namespace

// Only spheres, capsules and lozenges are answered here. A false result sends the caller to a
// general routine, and no output has been written by then. On true, distance is the core distance
// less both radii, so it goes negative in overlap; with distanceOnly set the witnesses and the
// normal stay untouched.
bool OxLozenge::computeDistanceAndWitnessPoints(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                                bool distanceOnly, OxVector& pointOnThis,
                                                OxVector& pointOnOther, double& distance,
                                                OxVector& normal) const {
  double const r = radius();
  unsigned int const t = other.type();
  if (t == OxSphereType) {
    OxSphere const& sphere = static_cast<OxSphere const&>(other);
    OxVector const c = xf * sphere.center();
    double s = 0.0, u = 0.0;
    // A centre lying on the rectangle is accepted, since a point core leaves through either face
    // at the same cost: with r = 1 and a sphere of radius 2 the distance is -3, and coreWitnesses
    // takes the rectangle's normal.
    double const sq = m_rectangle.distanceSquaredTo(c, s, u);
    distance = (std::sqrt(sq) - sphere.radius()) - r;
    if (!distanceOnly) {
      OxVector q;
      m_rectangle.computePointOnRectangle(s, u, q);
      coreWitnesses(q, c, r, sphere.radius(), m_rectangle, xf, pointOnThis, pointOnOther, normal);
    }
    return true;
  }
  if (t == OxCapsuleType) {
    OxCapsule const& capsule = static_cast<OxCapsule const&>(other);
    OxLineSegment const axis = xf * capsule.lineSegment();
    double u = 0.0, s = 0.0, v = 0.0;
    // Here u is the parameter along the axis, while s and v belong to the rectangle; the two point
    // computations below depend on keeping them apart.
    double const sq = m_rectangle.distanceSquaredTo(axis, u, s, v);
    // A core that touches the rectangle gives no direction.
    if (!(sq > 0.0)) return false;
    distance = (std::sqrt(sq) - r) - capsule.radius();
    if (!distanceOnly) {
      OxVector q, p;
      m_rectangle.computePointOnRectangle(s, v, q);
      axis.computePointOnLineSegment(u, p);
      coreWitnesses(q, p, r, capsule.radius(), m_rectangle, xf, pointOnThis, pointOnOther, normal);
    }
    return true;
  }
  if (t == OxLozengeType) {
    OxLozenge const& lozenge = static_cast<OxLozenge const&>(other);
    // Placing the other rectangle in this frame first makes q2 a point of this frame, as
    // coreWitnesses requires.
    OxRectangle const placed = xf * lozenge.rectangle();
    double s1 = 0.0, t1 = 0.0, s2 = 0.0, t2 = 0.0;
    double const sq = m_rectangle.distanceSquaredTo(placed, s1, t1, s2, t2);
    // Rectangles that cross are at distance zero however far they reach through each other, so no
    // depth can be derived from it and the pair is declined.
    if (!(sq > 0.0)) return false;
    distance = (std::sqrt(sq) - r) - lozenge.radius();
    if (!distanceOnly) {
      OxVector q1, q2;
      m_rectangle.computePointOnRectangle(s1, t1, q1);
      placed.computePointOnRectangle(s2, t2, q2);
      coreWitnesses(q1, q2, r, lozenge.radius(), m_rectangle, xf, pointOnThis, pointOnOther, normal);
    }
    return true;
  }
  return false;
}

// Finds the least distance from the bare rectangle to the facets of all groups. The lozenge's
// radius is not taken off, so the caller must do that; a mesh without usable facets yields
// failedDistance().
double OxLozenge::facetDistance(OxBasePhysicalExtent const& mesh, OxCoordinateSystemTransformation const& xf) const {
  // The facets are measured in the mesh's frame, against the rectangle
  // carried there.
  OxRectangle const carried = xf.inverse() * m_rectangle;
  double best = failedDistance();
  for (unsigned int g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned int f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      // Fan triangles, whose rectangle distance sees a rectangle through
      // the facet's interior too.
      OxPolygon const& facet = mesh.getPolygon(g, f);
      unsigned int const n = facet.numPoints();
      if (n == 0) continue;
      // Facets of one or two points span no triangle and are measured as a point or a segment
      // instead.
      if (n < 3) {
        double const d = n == 1 ? carried.distanceTo(facet.point(0))
                                : carried.distanceTo(OxLineSegment(facet.point(0), facet.point(1)));
        if (d < best) best = d;
        continue;
      }
      // The fan turns about point 0: five points give the triangles (0,1,2), (0,2,3) and (0,3,4).
      for (unsigned int k = 1; k + 1 < n; ++k) {
        double const d = OxGeomTriangle(facet.point(0), facet.point(k), facet.point(k + 1)).distanceTo(carried);
        if (d < best) best = d;
      }
    }
  return best;
}

// Sphere, capsule and lozenge results are core distances less the radii and may be negative,
// whereas ellipsoid and box results stop at zero. Callers can therefore read a depth only from
// some kinds.
double OxLozenge::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                             OxShapeProximityDescriptor const& descriptor,
                             OxSystemShapeProximityState& state) const {
  unsigned int const t = other.type();
  double const r = radius();
  // Naming the base class matters: an unqualified call would come straight back to this override.
  if (t <= OxTriangleMeshType) return OxShape::distanceTo(other, xf, descriptor, state);
  if (t == OxSphereType) {
    OxSphere const& sphere = static_cast<OxSphere const&>(other);
    return m_rectangle.distanceTo(xf * sphere.center()) - (r + sphere.radius());
  }
  if (t == OxCapsuleType) {
    OxCapsule const& capsule = static_cast<OxCapsule const&>(other);
    return m_rectangle.distanceTo(xf * capsule.lineSegment()) - (r + capsule.radius());
  }
  if (t == OxEllipsoidType) {
    // The ellipsoid measures in its own frame, so the rectangle is carried there. A rectangle 0.3
    // away with r = 0.5 gives -0.2, which is returned as 0.
    double const d =
        static_cast<OxEllipsoid const&>(other).distanceTo(xf.inverse() * m_rectangle) - r;
    return d < 0.0 ? 0.0 : d;
  }
  if (t == OxTetrahedronType) {
    OxTetrahedron const& tetrahedron = static_cast<OxTetrahedron const&>(other);
    OxRectangle const carried = xf.inverse() * m_rectangle;
    // The intersection test comes first, so a rectangle that meets the tetrahedron answers 0
    // before any distance is measured.
    if (tetrahedron.checkIntersect(carried) != 0.0) return 0.0;
    return tetrahedron.distanceTo(carried) - r;
  }
  if (t == OxBoxType) {
    // Exact: the box's distance to the rectangle.
    double const d = static_cast<OxBox const&>(other).distanceTo(xf.inverse() * m_rectangle) - r;
    return d > 0.0 ? d : 0.0;
  }
  if (t == OxLozengeType) {
    OxLozenge const& lozenge = static_cast<OxLozenge const&>(other);
    return m_rectangle.distanceTo(xf * lozenge.rectangle()) - (r + lozenge.radius());
  }
  if (other.isConvex()) return OxShape::distanceTo(other, xf, descriptor, state);
  Ox::Print::instance().write(
      4, "OxLozenge::distanceTo-->Distance from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return failedDistance();
}

double OxLozenge::distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                             OxShapeProximityDescriptor const& descriptor,
                                             OxSystemShapeProximityState& state, OxVector& pointOnThis,
                                             OxVector& pointOnOther) const {
  unsigned int const t = other.type();
  if (t == OxSphereType || t == OxCapsuleType || t == OxLozengeType) {
    double d = 0.0;
    OxVector normal;
    // For a sphere this always returns. A capsule or lozenge whose core touches the rectangle
    // falls through to the framework's routine below.
    if (computeDistanceAndWitnessPoints(other, xf, false, pointOnThis, pointOnOther, d, normal)) return d;
  }
  if (t <= OxLozengeType || other.isConvex())
    return OxShape::distanceAndWitnessPointsTo(other, xf, descriptor, state, pointOnThis, pointOnOther);
  Ox::Print::instance().write(
      4, "OxLozenge::distanceAndWitnessPointsTo-->Distance from shapeID (%d) to shapeID (%d) not supported",
      type(), t);
  return failedDistance();
}

bool OxLozenge::computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                           OxCoordinateSystemTransformation const& xf,
                                                           OxVector& pointOnThis, OxVector& pointOnOther,
                                                           double& distance, OxVector& normal) const {
  // When the closed form applies, its verdict is final and touching at exactly zero counts as
  // contact. The outputs are filled even for separated shapes, with a positive distance; the
  // general routine runs only for pairs the closed form declined.
  if (computeDistanceAndWitnessPoints(other, xf, false, pointOnThis, pointOnOther, distance, normal))
    return !(distance > 0.0);
  return OxPrimitive::generalPenetration(*this, other, xf, pointOnThis, pointOnOther, distance, normal);
}

bool OxLozenge::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                               OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                               ShapeKeyPairList*) const {
  unsigned int const t = other.type();
  // This range test relies on the order of the shape type constants, so moving one changes which
  // pairs are routed through the lozenge's own distanceTo.
  if (t >= OxSphereType && t <= OxLozengeType)
    return meets(distanceTo(other, xf, descriptor, state), other, xf, "OxLozenge::checkIntersect");
  if (t <= OxTriangleMeshType) {
    OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&other);
    // A convex mesh is a solid: GJK sees a lozenge wholly inside it. An open
    // or concave one is its facets.
    if (mesh == nullptr || other.isConvex())
      return meets(OxShape::distanceTo(other, xf, descriptor, state), other, xf, "OxLozenge::checkIntersect");
    // facetDistance measures the bare rectangle, so the radius comes off here: a facet 0.4 away
    // from it with radius 0.5 gives -0.1, an intersection.
    return facetDistance(*mesh, xf) - radius() <= 0.0;
  }
  if (other.isConvex())
    return meets(OxShape::distanceTo(other, xf, descriptor, state), other, xf, "OxLozenge::checkIntersect");
  Ox::Print::instance().write(
      4, "OxLozenge::checkIntersect-->Check from shapeID (%d) to shapeID (%d) not supported", type(), t);
  // This false stands for a pair that was not tested, which only the message tells apart from a
  // measured gap.
  return false;
}
