/*
 * Supplies steps that primitive shapes use for hit events, distances, penetration and meshes. The
 * functions keep no state of their own; results go out through return values and reference
 * arguments. The pair routines take the other shape's placement as xf and bring its points into
 * the computing shape's frame before measuring or comparing. Mesh building runs in one chain: a
 * round solid is laid out along z, rotationOntoAxis turns it onto its axis, and finishMesh sets
 * its surface and convexity last.
 */
#include "geometry/primitives/oxPrimitiveSupport.h"

#include <cmath>
#include <string>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "xml/oxXmlVectorType.h"

namespace OxPrimitive {

// The stored distance is not consulted until the event is marked impacted, so its earlier value
// does not matter. Hits at 5, 3 and 4 leave 3.
void recordHit(OxShapePointEvent& event, double distance) {
  if (!event.isImpacted()) {
    event.setDistance(distance);
    event.setIsImpacted(true);
  } else if (event.distance() > distance) {
    event.setDistance(distance);
  }
}

// The result turns negative once the ball's radius exceeds the distance of its core. On false,
// distance is left as it was.
bool ballPartnerDistance(OxShape const& solid, OxShape const& other,
                         OxCoordinateSystemTransformation const& xf, double& distance) {
  if (other.type() == OxShape::OxSphereType) {
    OxSphere const& s = static_cast<OxSphere const&>(other);
    distance = solid.distanceTo(xf * s.center()) - s.radius();
    return true;
  }
  if (other.type() == OxShape::OxCapsuleType) {
    OxCapsule const& c = static_cast<OxCapsule const&>(other);
    distance = solid.distanceTo(xf * c.lineSegment()) - c.radius();
    return true;
  }
  return false;
}

bool generalPenetration(OxShape const& shape, OxShape const& other,
                        OxCoordinateSystemTransformation const& xf, OxVector& pointOnThis,
                        OxVector& pointOnOther, double& distance, OxVector& direction) {
  // The qualified call runs the base routine directly. A virtual call would reach overrides such
  // as the lozenge's, which itself calls this function, and never end.
  bool const ok = shape.OxShape::computePenetrationDistanceAndSupportPoints(
      other, xf, pointOnThis, pointOnOther, distance, direction);
  if (!ok) return false;
  // GJK's vector runs from the other shape's witness to this one's; an
  // overlap turns it round.
  OxVector const closest = pointOnThis - xf * pointOnOther;
  // Witnesses that coincide give no direction, so the vector left by the general routine is used
  // instead.
  OxVector const away = closest.magSquared() > 0.0 ? closest : direction;
  // In overlap each witness lies inside the opposite shape. If this shape ends at x = 1 and the
  // other starts at x = 0.8, the difference is +0.2 along x, yet the other-to-this direction is
  // -x, hence the sign change.
  direction = (distance < 0.0 ? -away : away).unitVector();
  return true;
}

OxVector across(OxVector const& u) {
  // The helper is kept well away from u, so the cross product cannot vanish: its length is above
  // 0.43 in the first case and at least 0.9 in the second. For u = (1,0,0) the result is (0,0,1).
  OxVector const helper = std::fabs(u.x) < 0.9 ? OxVector(1, 0, 0) : OxVector(0, 1, 0);
  return u.cross(helper).unitVector();
}

OxOrientation rotationOntoAxis(OxVector const& u) {
  double const halfPi = 1.5707963267948966;
  double const phi = (u.x == 0.0 && u.y == 0.0) ? halfPi : std::atan2(u.y, u.x);
  // Rounding can push a unit vector's z slightly past 1, where asin would return NaN, so the poles
  // are set directly.
  double const elevation = std::fabs(u.z) < 1.0 ? std::asin(u.z) : (u.z > 0.0 ? halfPi : -halfPi);
  // The tilt about y acts first, then the azimuth. For u = (0,1,0), z tilts by pi/2 onto x and the
  // turn by pi/2 carries it to y.
  return OxOrientation::zRotation(phi) * OxOrientation::yRotation(halfPi - elevation);
}

void finishMesh(OxShape const& shape, OxPolyPhysicalExtent& mesh) {
  if (shape.bvhLevel() != 0) {
    std::string const bounding = "Bounding";
    mesh.setPolygonSurface(bounding);
    OxShape::SurfaceMap surfaces;
    surfaces.add(bounding, OxDataMap::boundingColor());
    mesh.setSurfaces(surfaces);
  } else {
    mesh.setPolygonSurface(shape.surfaceProperty());
  }
  mesh.setIsConvex(true);
}

void buildRoundMesh(OxShape const& shape, OxLineSegment const& axis, double r0, double r1,
                    bool cap1CentreFirst, OxPolyPhysicalExtent& mesh) {
  unsigned int const n = 4u << shape.detailLevel();
  double const L = axis.length();
  // Side normals lean towards cap 1 when the solid narrows towards it.
  double const psi = std::atan2(r0 - r1, L);
  unsigned int const c1 = cap1CentreFirst ? 0 : 1;
  unsigned int const c0 = 1 - c1;
  // Slots 0 and 1 hold the centres, so cap 1's rim starts at index 2 and cap 0's at n + 2. Side
  // normals also start at 2, one per column, shared by both rims.
  OxXmlVectorVector points(2), normals(2);
  points[c1] = OxVector(0, 0, L);
  points[c0] = OxVector(0, 0, 0);
  normals[c1] = OxVector(0, 0, 1);
  normals[c0] = OxVector(0, 0, -1);
  double const step = 6.283185307179586 / n;
  for (unsigned int i = 0; i < n; ++i) {
    double const a = i * step;
    points.pushBack(OxVector(r1 * std::cos(a), r1 * std::sin(a), L));
    normals.pushBack(OxVector(std::cos(a) * std::cos(psi), std::sin(a) * std::cos(psi), std::sin(psi)));
  }
  for (unsigned int i = 0; i < n; ++i) {
    double const a = i * step;
    points.pushBack(OxVector(r0 * std::cos(a), r0 * std::sin(a), 0));
  }
  OxXmlVectorType<OxPolygonWithKey> facets;
  auto add = [&facets, &points](unsigned int const(&p)[3], unsigned int const(&q)[3]) {
    // An end of radius 0 (an apex) gives triangles of no area, whose plane
    // has no normal: they are left out.
    if ((points[p[1]] - points[p[0]]).cross(points[p[2]] - points[p[0]]).magSquared() == 0.0) return;
    OxPolygonWithKey facet;
    for (unsigned int k = 0; k < 3; ++k) {
      facet.addPointIndex(p[k]);
      facet.addNormalIndex(q[k]);
    }
    facets.pushBack(facet);
  };
  for (unsigned int i = 0; i < n; ++i) {
    // The last column wraps to the first, closing the seam without duplicate rim points.
    unsigned int const j = i + 1 == n ? 0 : i + 1;
    add({2 + i, 2 + j, c1}, {c1, c1, c1});
    add({n + 2 + i, c0, n + 2 + j}, {c0, c0, c0});
    add({2 + i, n + 2 + i, 2 + j}, {2 + i, 2 + i, 2 + j});
    add({n + 2 + i, n + 2 + j, 2 + j}, {2 + i, 2 + j, 2 + j});
  }
  OxOrientation const R = rotationOntoAxis(axis.delta().unitVector());
  // Normals are only rotated; the move to endpoint0 applies to points alone.
  for (unsigned int i = 0; i < normals.size(); ++i) normals[i] = R * normals[i];
  for (unsigned int i = 0; i < points.size(); ++i) points[i] = R * points[i] + axis.endpoint0();
  mesh.setPoints(points);
  mesh.setNormalsAndPolygons(normals, facets);
  finishMesh(shape, mesh);
}

}  // namespace OxPrimitive
