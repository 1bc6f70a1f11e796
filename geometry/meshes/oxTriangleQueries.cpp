// Distance and intersection queries of the triangle record.
#include <cfloat>
#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxFacetGeometry.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/spatial/oxXmlVectorVector.h"

namespace {

/// The vertices of a triangle whose indices were checked against its points.
struct TriangleVertices {
  // Both members are references, so the accessor must not outlive the triangle or its point
  // collection; the queries use it only within one call.
  OxXmlVectorVector const& points;
  OxTriangle const& triangle;
  OxVector const& operator()(unsigned int i) const { return points[triangle.pointIndex(i)]; }
};

// Dereferences the collection pointer without a test, so usable() must have returned true for this
// triangle before.
TriangleVertices vertices(OxTriangle const& triangle) {
  return TriangleVertices{*triangle.pointCollectionPointer(), triangle};
}

// The polygon's counterpart of TriangleVertices, with the same call form, so that the edge routine
// can take either as an outline. It too relies on an earlier usable().
struct PolygonVertices {
  OxXmlVectorVector const& points;
  OxPolygon const& polygon;
  OxVector const& operator()(unsigned int i) const { return points[polygon.pointIndex(i)]; }
};

/// Whether the triangle can be measured: a point collection holding its three
/// vertex indices. Reports what stands in the way.
bool usable(OxTriangle const& triangle, char const* operation) {
  OxXmlVectorVector const* points = triangle.pointCollectionPointer();
  if (points == nullptr) {
    Ox::Print::instance().write(4, "OxTriangle::%s -->m_pPointCollection NULL\n", operation);
    return false;
  }
  // Checking all three indices here lets the accessors subscript the collection without a test of
  // their own.
  for (unsigned int k = 0; k < 3; ++k) {
    if (triangle.pointIndex(k) >= points->size()) {
      Ox::Print::instance().write(4, "OxTriangle::%s -->vertex index %u outside the %u points\n", operation,
                                  triangle.pointIndex(k), points->size());
      return false;
    }
  }
  return true;
}

// A polygon with a collection but no vertices passes, as the loop then has nothing to check; the
// caller has to deal with that case itself.
bool usable(OxPolygon const& polygon, char const* operation) {
  OxXmlVectorVector const* points = polygon.pointCollectionPointer();
  if (points == nullptr) {
    Ox::Print::instance().write(4, "OxTriangle::%s -->polygon without point collection\n", operation);
    return false;
  }
  for (unsigned int k = 0; k < polygon.numPoints(); ++k) {
    if (polygon.pointIndex(k) >= points->size()) {
      Ox::Print::instance().write(4, "OxTriangle::%s -->polygon vertex index %u outside the %u points\n",
                                  operation, polygon.pointIndex(k), points->size());
      return false;
    }
  }
  return true;
}

/// Points off the plane by more than a rounding error of the triangle's size
/// are not in it: the longest edge sets the scale, the largest coordinate the
/// rounding of positions far from the origin.
double tolerance(TriangleVertices const& v) {
  double edge = 0;
  double coordinate = 0;
  for (unsigned int i = 0; i < 3; ++i) {
    // The end vertex wraps round, so the edges measured are 0 to 1, 1 to 2 and 2 to 0.
    edge = std::fmax(edge, (v(i < 2 ? i + 1 : 0) - v(i)).mag());
    coordinate =
        std::fmax(coordinate, std::fmax(std::fabs(v(i).x), std::fmax(std::fabs(v(i).y), std::fabs(v(i).z))));
  }
  // Near the origin the edge term rules: edge 10 and coordinate 10 give about 1e-8. Far away the
  // other one does: edge 0.001 at coordinate 1e6 gives 1e-12 plus about 1.8e-9, without which the
  // rounding of the coordinates alone could put a vertex off its own plane.
  return 1e-9 * edge + 8 * DBL_EPSILON * coordinate;
}

// The offset from the plane is tested first, and only a point close enough goes on to the outline
// test. The dot product is compared with a length, so the normal is expected to have unit length.
bool pointInTriangle(TriangleVertices const& v, OxVector const& normal, double tol, OxVector const& p) {
  if (std::fabs(normal.dot(p - v(0))) > tol) return false;
  return OxFacetGeometry::inOutline(3, v, normal, p);
}

}  // namespace

// Needs a triangle that passed usable(), since vertices() dereferences the collection; the queries
// here call it only after that check.
double OxTriangle::planeTolerance() const { return tolerance(vertices(*this)); }

bool OxTriangle::checkIntersect(OxVector const& p) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxTriangle::checkIntersect (point) -->m_pPointCollection NULL");
    return true;
  }
  if (!usable(*this, "checkIntersect (point)")) return false;
  TriangleVertices const v = vertices(*this);
  return pointInTriangle(v, OxFacetGeometry::normal(v), planeTolerance(), p);
}

double OxTriangle::distanceTo(OxVector const& p) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxTriangle::distanceTo (point) -->m_pPointCollection NULL");
    return OxFacetGeometry::NoDistance;
  }
  // Covers what the null test above does not: a collection that is present but too short for one
  // of the vertex indices.
  if (!usable(*this, "distanceTo (point)")) return OxFacetGeometry::NoDistance;
  TriangleVertices const v = vertices(*this);
  OxVector const n = OxFacetGeometry::normal(v);
  double const tol = planeTolerance();
  // The inside test is handed over as a callable. Normal and tolerance are computed once
  // beforehand and captured by reference, so testing several points does not repeat that work.
  return OxFacetGeometry::pointDistance(3, v, n, p,
                                        [&](OxVector const& q) { return pointInTriangle(v, n, tol, q); });
}

bool OxTriangle::checkIntersect(OxLineSegment const& segment) const {
  // A missing collection and an index out of range are both reported by usable() and both count as
  // no intersection.
  if (!usable(*this, "checkIntersect (line)")) return false;
  TriangleVertices const v = vertices(*this);
  OxVector const n = OxFacetGeometry::normal(v);
  double const tol = planeTolerance();
  return OxFacetGeometry::segmentTouches(3, v, n, segment,
                                         [&](OxVector const& q) { return pointInTriangle(v, n, tol, q); });
}

double OxTriangle::distanceTo(OxLineSegment const& segment) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxTriangle::distanceTo (line) -->m_pPointCollection NULL");
    return 0;
  }
  if (!usable(*this, "distanceTo (line)")) return OxFacetGeometry::NoDistance;
  TriangleVertices const v = vertices(*this);
  OxVector const n = OxFacetGeometry::normal(v);
  double const tol = planeTolerance();
  // Uses the same inside test, with the same tolerance, as checkIntersect() for a segment, so both
  // judge a point of the plane alike.
  return OxFacetGeometry::segmentDistance(3, v, n, segment,
                                          [&](OxVector const& q) { return pointInTriangle(v, n, tol, q); });
}

bool OxTriangle::checkIntersect(OxTriangle const& other) const {
  if (!usable(*this, "checkIntersect (triangle)")) return false;
  TriangleVertices const v = vertices(*this);
  // Each edge of this triangle is handed as a segment to the other one, and the first that touches
  // ends the search. The other triangle is checked for usability inside that call, once for each
  // edge tried.
  for (unsigned int i = 0; i < 3; ++i)
    if (other.checkIntersect(OxFacetGeometry::edge(3, v, i))) return true;
  return false;
}

double OxTriangle::distanceTo(OxTriangle const& other) const {
  // Both triangles are checked before either is measured; if this one fails, the other is not
  // examined or reported.
  if (!usable(*this, "distanceTo (triangle)") || !usable(other, "distanceTo (triangle)"))
    return OxFacetGeometry::NoDistance;
  // Each accessor reads from its own triangle's collection, so the two may belong to different
  // meshes.
  return OxFacetGeometry::edgeEdgeDistance(3, vertices(*this), 3, vertices(other));
}

double OxTriangle::distanceTo(OxPolygon const& polygon) const {
  // An empty polygon has no edge to measure and is answered without a message, before usable(),
  // which could let it pass.
  if (polygon.numPoints() == 0) return OxFacetGeometry::NoDistance;
  if (!usable(*this, "distanceTo (polygon)") || !usable(polygon, "distanceTo (polygon)"))
    return OxFacetGeometry::NoDistance;
  return OxFacetGeometry::edgeEdgeDistance(3, vertices(*this), polygon.numPoints(),
                                           PolygonVertices{*polygon.pointCollectionPointer(), polygon});
}

bool OxTriangle::checkIntersect(OxGeomTriangle const& triangle) const {
  OxXmlVectorVector corners;
  // Turns origin and edge vectors into three corner positions: origin (1,0,0) with edges (2,0,0)
  // and (0,3,0) gives (1,0,0), (3,0,0) and (1,3,0).
  corners.pushBack(triangle.origin());
  corners.pushBack(triangle.origin() + triangle.edge0());
  corners.pushBack(triangle.origin() + triangle.edge1());
  OxTriangle other;
  other.setPointIndices(0, 1, 2);
  // The temporary triangle points at the local corner list, which is declared before it and lives
  // until the query has returned.
  other.setPointCollectionPointer(&corners);
  return checkIntersect(other);
}

double OxTriangle::distanceTo(OxGeomTriangle const& triangle) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPhysicalExtent::distanceTo triangle-->m_pPointCollection NULL");
    return 0;
  }
  if (!usable(*this, "distanceTo (OxGeomTriangle)")) return OxFacetGeometry::NoDistance;
  TriangleVertices const v = vertices(*this);
  // The vertices are looked up in the collection and handed over as positions, so the measuring
  // itself is left to OxGeomTriangle.
  return OxGeomTriangle(v(0), v(1), v(2)).distanceTo(triangle);
}

double OxTriangle::distanceTo(OxRectangle const& rectangle) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxTriangle::distanceTo (OxRectangle)-->m_pPointCollection NULL");
    return 1;
  }
  if (!usable(*this, "distanceTo (OxRectangle)")) return OxFacetGeometry::NoDistance;
  TriangleVertices const v = vertices(*this);
  // Takes the same route as the query for an OxGeomTriangle: a geometric triangle is built from
  // the checked vertices and does the measuring.
  return OxGeomTriangle(v(0), v(1), v(2)).distanceTo(rectangle);
}
