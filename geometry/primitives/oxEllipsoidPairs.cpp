// The ellipsoid's answers to pair queries: meshes, spheres, capsules and
// other ellipsoids, and its distances to triangles and rectangles.

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

namespace {

// A copy of the mesh with every point mapped by xf.
std::unique_ptr<OxBasePhysicalExtent> mappedCopy(OxBasePhysicalExtent const& mesh,
                                                 OxCoordinateSystemTransformation const& xf) {
  // The clone stays owned by copy until the cast succeeds, so a mesh whose clone has another type
  // is freed on the early return. Only then does release hand the pointer to result, which leaves
  // one owner at every step.
  std::unique_ptr<OxXmlObject> copy(mesh.clone());
  OxBasePhysicalExtent* typed = dynamic_cast<OxBasePhysicalExtent*>(copy.get());
  if (typed == nullptr) return nullptr;
  copy.release();
  std::unique_ptr<OxBasePhysicalExtent> result(typed);
  // The points are copied out, mapped and set back, so the caller's mesh stays as it was.
  OxXmlVectorVector points = mesh.points();
  for (unsigned int i = 0; i < points.size(); ++i) points[i] = xf * points[i];
  result->setPoints(points);
  result->setPointCollectionPointer();
  return result;
}

// A convex mesh of one or two points does not count here; checkIntersect then sends it to the
// facet test instead of GJK.
bool convexSolid(OxBasePhysicalExtent const& mesh) { return mesh.isConvex() && mesh.points().size() >= 3; }

}  // namespace

// --- dispatch by the other shape's type ---------------------------------------------------

double OxEllipsoid::convexGap(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                              OxShapeProximityDescriptor const& descriptor,
                              OxSystemShapeProximityState& state) const {
  // A state already initialized goes to the base class query, which takes the state. Otherwise the
  // distance is computed cold, without the state, and the witness points are dropped.
  if (state.isInitialized()) return OxShape::distanceTo(other, xf, descriptor, state);
  double distance = failedDistance();
  OxVector witness1, witness2;
  if (!coldConvexDistance(other, xf, true, distance, witness1, witness2)) {
    Ox::Print::instance().write(4, "OxShape::distanceTo-->GJK Failed\n");
    return failedDistance();
  }
  return distance;
}

// Finds the gap in two stages: GJK gives a distance and a witness pair, then the pair is walked
// closer by projecting onto each surface in turn. The walk only refines a positive gap.
double OxEllipsoid::ellipsoidGap(OxEllipsoid const& other, OxCoordinateSystemTransformation const& xf,
                                 OxShapeProximityDescriptor const& descriptor,
                                 OxSystemShapeProximityState& state) const {
  double distance = failedDistance();
  OxVector witness1, witness2;
  bool const found = state.isInitialized()
                         ? gjkDistanceAndWitnessPointsQuery(other, descriptor.key1(), descriptor.key2(), xf,
                                                            true, state, distance, witness1, witness2)
                         : coldConvexDistance(other, xf, true, distance, witness1, witness2);
  if (!found) {
    Ox::Print::instance().write(4, "OxShape::distanceTo-->GJK Failed\n");
    return failedDistance();
  }
  // Written as a negation so that NaN leaves here too, along with zero and negative results; the
  // walk below needs disjoint solids.
  if (!(distance > 0.0)) return distance;
  // Alternating projections between two disjoint convex solids only ever
  // shorten the distance of the pair, towards the nearest pair.
  OxCoordinateSystemTransformation const back = xf.inverse();
  // witness1 is in this ellipsoid's frame and witness2 in the other's, so only the second is
  // mapped by xf before the two are compared.
  OxVector p = witness1;
  double best = (p - xf * witness2).mag();
  for (int step = 0; step < 64; ++step) {
    OxVector onOther, onThis;
    // The other ellipsoid answers in its own frame: p goes there through back, and its nearest
    // point returns through xf before this ellipsoid projects it.
    other.distanceSquaredTo(back * p, onOther);
    OxVector const q = xf * onOther;
    distanceSquaredTo(q, onThis);
    double const next = (onThis - q).mag();
    // Stops when a round brings no gain, and also when next is NaN, so best never grows.
    if (!(next < best)) break;
    // Judged before best is overwritten, since it needs the old value. The tolerance is absolute
    // for small gaps and relative for large ones: at best = 3 a gain of 4e-15 or less ends the
    // walk.
    bool const settled = best - next <= 1e-15 * (1.0 + best);
    best = next;
    p = onThis;
    if (settled) break;
  }
  // The walk starts from the length of the witness pair, which may exceed the distance GJK
  // reported, so the smaller of the two is returned.
  return std::min(distance, best);
}

// Chooses a method by the other shape's type, with xf carrying that shape into this ellipsoid's
// frame. Spheres and capsules reduce to a point or a segment less a radius, ellipsoids and other
// convex shapes go through GJK, and whatever is left is reported and gets failedDistance().
double OxEllipsoid::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                               OxShapeProximityDescriptor const& descriptor,
                               OxSystemShapeProximityState& state) const {
  unsigned int const t = other.type();
  if (t <= OxTriangleMeshType) {
    OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&other);
    // When the cast fails, the rest of the chain is skipped and control drops to the unsupported
    // message below.
    if (mesh != nullptr) return distanceToPhysicalExtent(*mesh, xf, descriptor, state);
  } else if (t == OxSphereType) {
    OxSphere const& s = static_cast<OxSphere const&>(other);
    // The result is signed: a centre 5 away with radius 2 gives 3, and a centre 1 away gives -1.
    return distanceTo(xf * s.center()) - s.radius();
  } else if (t == OxCapsuleType) {
    OxCapsule const& c = static_cast<OxCapsule const&>(other);
    return distanceTo(xf * c.lineSegment()) - c.radius();
  } else if (t == OxEllipsoidType) {
    // Overlap is settled first and answered with exactly 0. This does not recurse, because the
    // ellipsoid branch of checkIntersect asks convexGap, not this method.
    if (checkIntersect(other, xf, descriptor, state, nullptr)) return 0.0;
    // The walk of two surface points towards each other can settle on a
    // pair that is not the nearest one; GJK on the support points cannot,
    // and its pair is then polished.
    return ellipsoidGap(static_cast<OxEllipsoid const&>(other), xf, descriptor, state);
  } else if (other.isConvex()) {
    return convexGap(other, xf, descriptor, state);
  }
  Ox::Print::instance().write(
      4, "OxEllipsoid::distanceTo-->Distance from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return failedDistance();
}

bool OxEllipsoid::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                 OxShapeProximityDescriptor const& descriptor,
                                 OxSystemShapeProximityState& state, ShapeKeyPairList* collisionPairs) const {
  unsigned int const t = other.type();
  if (t <= OxTriangleMeshType) {
    OxBasePhysicalExtent const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&other);
    if (mesh != nullptr) {
      // Convex meshes are decided by their GJK distance. The others are tested facet by facet on a
      // mapped copy.
      if (convexSolid(*mesh))
        return meets(convexGap(other, xf, descriptor, state), other, xf, "OxEllipsoid::checkIntersect");
      return checkPhyExtIntersect(*mesh, xf, state, collisionPairs);
    }
  } else if (t == OxSphereType || t == OxCapsuleType) {
    return meets(distanceTo(other, xf, descriptor, state), other, xf, "OxEllipsoid::checkIntersect");
  } else if (t == OxEllipsoidType) {
    // Both ellipsoids are brought into this frame, so the segment of centres and the hits on
    // either surface can be compared directly.
    OxEllipsoid const placed = xf * static_cast<OxEllipsoid const&>(other);
    OxLineSegment const centres(center(), placed.center());
    unsigned int k1 = 0, k2 = 0;
    // The hits are written into members of this object although the query is const, so they hold
    // only until the next ellipsoid pair is tested. The hits on placed are kept here as well.
    findIntersect(centres, k1, m_firstIntersections);
    placed.findIntersect(centres, k2, m_secondIntersections);
    // The segment joins the two centres. If it crosses neither surface, each centre lies inside
    // both solids.
    if (k1 == 0 && k2 == 0) return true;
    // Say this surface is 3 from its centre along the line and the other reaches 2 back from its
    // own. With centres 4 apart the other's hit is 2 away, 4 < 9, and they meet. With centres 6
    // apart it is 4 away, 16 < 9 fails, and the distance decides.
    if (k1 == 1 && k2 == 1) {
      // A point of the other surface on the line of centres nearer to this
      // centre than this surface lies inside this ellipsoid.
      if ((center() - m_secondIntersections[0]).magSquared() <
          (center() - m_firstIntersections[0]).magSquared())
        return true;
      // Off the line of centres they can still cross.
      return meets(convexGap(other, xf, descriptor, state), other, xf, "OxEllipsoid::checkIntersect");
    }
    Ox::Print::instance().write(
        4, "OxEllipsoid::checkIntersect-->Ellipsoid:intersection points e0(%d) and e1(%d) should not occur\n",
        k1, k2);
    return false;
  } else if (other.isConvex()) {
    return meets(convexGap(other, xf, descriptor, state), other, xf, "OxEllipsoid::checkIntersect");
  }
  Ox::Print::instance().write(
      4, "OxEllipsoid::checkIntersect-->Check from shapeID (%d) to shapeID (%d) not supported", type(), t);
  return false;
}

// --- meshes -----------------------------------------------------------------------------------

double OxEllipsoid::distanceToPhysicalExtent(OxBasePhysicalExtent const& mesh,
                                             OxCoordinateSystemTransformation const& xf,
                                             OxShapeProximityDescriptor const& descriptor,
                                             OxSystemShapeProximityState& state) const {
  // Meshes of one or two points are answered as a point or a segment, before the convex flag is
  // looked at. From three points on, convex meshes go to GJK and the rest to the facet search.
  unsigned int const n = mesh.points().size();
  if (n == 0) {
    Ox::Print::instance().write(4, "OxEllipsoid::distanceTo-->POINT_POLYGON NULL POLYGON");
    return failedDistance();
  }
  if (n == 1) return distanceTo(xf * mesh.point(0));
  if (n == 2) return distanceTo(OxLineSegment(xf * mesh.point(0), xf * mesh.point(1)));
  if (mesh.isConvex()) return convexGap(mesh, xf, descriptor, state);
  // The mesh is moved into this ellipsoid's frame once, so the facet loops need no transformation.
  std::unique_ptr<OxBasePhysicalExtent> mapped = mappedCopy(mesh, xf);
  if (!mapped) return failedDistance();
  return distanceToMappedMesh(*mapped, descriptor, state);
}

double OxEllipsoid::distanceToMappedMesh(OxBasePhysicalExtent& mesh, OxShapeProximityDescriptor const&,
                                         OxSystemShapeProximityState&) const {
  // Contact is ruled out first; the search below then measures a positive gap, as the least over
  // all edges and facet interiors.
  if (meetsMappedMesh(mesh)) return 0.0;
  double best = 1e300;
  bool any = false;
  for (unsigned int g = 0; g < mesh.numberOfGroups(); ++g) {
    for (unsigned int f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      any = true;
      unsigned int const k = mesh.numberOfPointsInFacet(g, f);
      // The modulo closes the loop from the last point back to the first. A distance of 0 cannot
      // be beaten, so it ends the edge tests.
      for (unsigned int j = 0; j < k && best != 0.0; ++j) {
        OxVector const& p = mesh.point(mesh.getFacetPointIndexNoCheck(g, f, j));
        OxVector const& q = mesh.point(mesh.getFacetPointIndexNoCheck(g, f, (j + 1) % k));
        double const d = distanceTo(OxLineSegment(p, q));
        if (d < best) best = d;
      }
      if (k < 3) continue;
      // The nearest point of the ellipsoid to the facet's plane, when it
      // projects into the facet, is the nearest point to the facet. Either
      // side of the plane counts: the facet normal may face away.
      OxPlane const plane = mesh.getFacetPlane(g, f);
      double const m = distanceTo(plane);
      // A plane that cuts the ellipsoid is skipped: the facet itself is clear of the solid, so its
      // nearest point lies on an edge, already measured. A plane no nearer than best cannot help
      // either.
      if (checkIntersect(plane) || !(std::fabs(m) < best)) continue;
      OxVector const normal = plane.normal().unitVector();
      // The support direction points from the ellipsoid towards the plane. With the plane z = 0,
      // normal +z and an ellipsoid spanning z = 4 to 6, m is 4, the direction is -z and the point
      // found is at z = 4.
      OxVector const nearest = supportPoint(m > 0.0 ? -normal : normal);
      OxVector projected;
      plane.calculateProjectionPoint(nearest, projected);
      if (mesh.checkFacetIntersect(g, f, projected)) best = std::fabs(m);
    }
  }
  // A mesh with points but no facets never lowers best, and 0.0 is returned in place of the
  // starting 1e300.
  return any ? best : 0.0;
}

bool OxEllipsoid::checkPhyExtIntersect(OxBasePhysicalExtent const& mesh,
                                       OxCoordinateSystemTransformation const& xf,
                                       OxSystemShapeProximityState&, ShapeKeyPairList*) const {
  std::unique_ptr<OxBasePhysicalExtent> mapped = mappedCopy(mesh, xf);
  // A mesh that could not be copied counts as not meeting.
  return mapped && meetsMappedMesh(*mapped);
}

bool OxEllipsoid::meetsMappedMesh(OxBasePhysicalExtent& mesh) const {
  if (!mesh.isConvex()) {
    for (unsigned int g = 0; g < mesh.numberOfGroups(); ++g)
      for (unsigned int f = 0; f < mesh.numberOfFacetsInGroup(g); ++f)
        if (checkIntersect(mesh.getPolygon(g, f))) return true;
    return false;
  }
  unsigned int inside = 0, outside = 0;
  for (unsigned int g = 0; g < mesh.numberOfGroups(); ++g) {
    for (unsigned int f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      if (distanceTo(mesh.getFacetPlane(g, f)) < 0.0)
        ++inside;
      else
        ++outside;
      if (inside != 0 && outside != 0) return false;
    }
  }
  return inside != 0 && outside == 0;
}

// Works from cheap to costly: the edges, then the plane, then the centre of the section the plane
// cuts from the solid. A single point or segment is settled without a plane.
bool OxEllipsoid::checkIntersect(OxPolygon const& polygon) const {
  unsigned int const n = polygon.numPoints();
  if (n == 0) return false;
  if (n == 1) return checkIntersect(polygon.point(0));
  for (unsigned int j = 0; j < n; ++j)
    if (checkIntersect(OxLineSegment(polygon.point(j), polygon.point((j + 1) % n)))) return true;
  if (n < 3) return false;
  OxPlane const plane = polygon.plane();
  if (!checkIntersect(plane)) return false;
  // With no edge in the solid, the polygon meets it only when the whole
  // section of the solid by the plane lies inside the polygon, and then so
  // does the section's centre: the point of the plane where x^T A x is least.
  OxVector const normal = plane.normal().unitVector();
  // The normal is turned into the ellipsoid's local frame, where A is defined. The least x^T A x
  // on the plane is at A^-1 n scaled to reach it. With semi-axes 2, 1, 1 and the plane x + y = 1
  // that point is (0.8, 0.2, 0), not the foot of the perpendicular (0.5, 0.5, 0).
  OxVector const nl = m_xform.orientation().inverse() * normal;
  OxVector const spread = inverseAMatrix() * nl;
  double const denominator = nl.dot(spread);
  // Guards the division below; NaN is turned away as well.
  if (!(denominator > 0.0)) return false;
  // Signed height of the plane over the ellipsoid's centre, along the unit normal.
  double const h = normal.dot(plane.basePoint()) - normal.dot(center());
  OxVector const sectionCentre = m_xform * (spread * (h / denominator));
  return polygon.checkIntersect(sectionCentre);
}

// --- triangles and rectangles -------------------------------------------------------------------

namespace {

double distanceToFacet(OxEllipsoid const& e, OxXmlVectorVector const& points) {
  OxPolyPhysicalExtent mesh;
  mesh.setPoints(points);
  OxPolygonWithKey facet;
  for (unsigned int i = 0; i < points.size(); ++i) facet.addPointIndex(i);
  OxXmlVectorType<OxPolygonWithKey> facets;
  facets.pushBack(facet);
  mesh.setNormalsAndPolygons(OxXmlVectorVector(), facets);
  // Marked as not convex on purpose: distanceToPhysicalExtent would otherwise send a facet of
  // three or more points to GJK.
  mesh.setIsConvex(false);
  // The open facet takes the edge and interior search, which keeps no
  // proximity state.
  OxSystemShapeProximityState scratch;
  return e.distanceToPhysicalExtent(mesh, OxCoordinateSystemTransformation(), OxShapeProximityDescriptor(),
                                    scratch);
}

}  // namespace

// Builds the corners from the origin and the two edges leaving it, then measures them as a mesh of
// one facet.
double OxEllipsoid::distanceTo(OxGeomTriangle const& triangle) const {
  OxXmlVectorVector points;
  points.pushBack(triangle.origin());
  points.pushBack(triangle.origin() + triangle.edge0());
  points.pushBack(triangle.origin() + triangle.edge1());
  return distanceToFacet(*this, points);
}

double OxEllipsoid::distanceTo(OxRectangle const& rectangle) const {
  OxXmlVectorVector points;
  // The corners must run round the outline, because consecutive points become edges. Edges (2,0,0)
  // and (0,1,0) from the origin give (0,0), (2,0), (2,1), (0,1); swapping the last two would
  // measure the diagonals instead of two sides.
  points.pushBack(rectangle.origin());
  points.pushBack(rectangle.origin() + rectangle.edge0());
  points.pushBack(rectangle.origin() + rectangle.edge0() + rectangle.edge1());
  points.pushBack(rectangle.origin() + rectangle.edge1());
  return distanceToFacet(*this, points);
}
