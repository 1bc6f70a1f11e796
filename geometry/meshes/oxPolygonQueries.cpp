// Distance and intersection queries of the polygon record.
#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/meshes/oxFacetGeometry.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/spatial/oxXmlVectorVector.h"

namespace {

/// Whether the polygon can be measured: a point collection that holds every
/// vertex index and, when `minimum` asks for it, enough vertices for a plane.
/// Reports what stands in the way.
bool usable(OxPolygon const& polygon, char const* operation, unsigned int minimum) {
  // This test comes first because the loop below reads the size of the collection through this
  // pointer.
  OxXmlVectorVector const* points = polygon.pointCollectionPointer();
  if (points == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::%s -->m_pPointCollection NULL\n", operation);
    return false;
  }
  if (polygon.numPoints() < minimum) {
    Ox::Print::instance().write(4, "OxPolygon::%s -->%u vertices, a facet needs %u\n", operation,
                                polygon.numPoints(), minimum);
    return false;
  }
  // An index equal to the size is already outside: with 4 points the highest usable index is 3. A
  // polygon without vertices passes the loop, so with a minimum of 0 it counts as usable, and
  // callers that need vertex 0 must ask for more.
  for (unsigned int k = 0; k < polygon.numPoints(); ++k) {
    if (polygon.pointIndex(k) >= points->size()) {
      Ox::Print::instance().write(4, "OxPolygon::%s -->vertex index %u outside the %u points\n", operation,
                                  polygon.pointIndex(k), points->size());
      return false;
    }
  }
  return true;
}

/// The vertices of a polygon whose indices were checked against its points.
struct PolygonVertices {
  // Both members are references, so the view must not outlive the polygon or its points. The
  // collection is bound when the view is made; a pointer set on the polygon later is not followed.
  OxXmlVectorVector const& points;
  OxPolygon const& polygon;
  OxVector const& operator()(unsigned int i) const { return points[polygon.pointIndex(i)]; }
};

// Dereferences the collection pointer without a test, so usable() must have returned true for this
// polygon first.
PolygonVertices vertices(OxPolygon const& polygon) {
  return PolygonVertices{*polygon.pointCollectionPointer(), polygon};
}

/// The one-sided point test of a polygon: points up to 1e-9 above the plane
/// and any distance behind it pass the plane step.
bool pointInPolygon(OxPolygon const& polygon, OxVector const& normal, OxVector const& p) {
  PolygonVertices const v = vertices(polygon);
  // The signed height over the plane through vertex 0, for a unit normal. With normal (0,0,1) and
  // vertex 0 at z = 0, a point at z = 5 is rejected here, while one at z = -5 goes on to the
  // outline test.
  if (normal.dot(p - v(0)) >= 1e-9) return false;
  return OxFacetGeometry::inOutline(polygon.numPoints(), v, normal, p);
}

}  // namespace

bool OxPolygon::checkIntersect(OxVector const& p) const {
  // A missing collection answers true here, so it is handled before usable(), which would turn it
  // into false.
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::checkIntersect (point) -->m_pPointCollection NULL\n");
    return true;
  }
  if (!usable(*this, "checkIntersect (point)", 3)) return false;
  return pointInPolygon(*this, OxFacetGeometry::normal(vertices(*this)), p);
}

double OxPolygon::distanceTo(OxVector const& p) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::distanceTo (point) -->m_pPointCollection NULL\n");
    return OxFacetGeometry::NoDistance;
  }
  // An empty polygon is answered quietly; usable() would give the same result but write a message
  // about the vertex count.
  if (m_PointIndices.count == 0) return OxFacetGeometry::NoDistance;
  if (!usable(*this, "distanceTo (point)", 3)) return OxFacetGeometry::NoDistance;
  PolygonVertices const v = vertices(*this);
  OxVector const n = OxFacetGeometry::normal(v);
  // The normal is computed once and captured by the callback, so that the point test does not
  // derive it again for each point it is handed.
  return OxFacetGeometry::pointDistance(m_PointIndices.count, v, n, p,
                                        [&](OxVector const& q) { return pointInPolygon(*this, n, q); });
}

bool OxPolygon::checkIntersect(OxLineSegment const& segment) const {
  if (!usable(*this, "checkIntersect (line)", 3)) return false;
  PolygonVertices const v = vertices(*this);
  OxVector const n = OxFacetGeometry::normal(v);
  // The callback supplies the one-sided point test, which alone would also accept points far
  // behind the plane.
  return OxFacetGeometry::segmentTouches(m_PointIndices.count, v, n, segment,
                                         [&](OxVector const& q) { return pointInPolygon(*this, n, q); });
}

double OxPolygon::distanceTo(OxLineSegment const& segment) const {
  // Without a collection the result is 0, whereas a polygon refused by usable() gives NoDistance.
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::distanceTo (line) -->m_pPointCollection NULL\n");
    return 0;
  }
  if (!usable(*this, "distanceTo (line)", 3)) return OxFacetGeometry::NoDistance;
  PolygonVertices const v = vertices(*this);
  OxVector const n = OxFacetGeometry::normal(v);
  return OxFacetGeometry::segmentDistance(m_PointIndices.count, v, n, segment,
                                          [&](OxVector const& q) { return pointInPolygon(*this, n, q); });
}

bool OxPolygon::checkIntersect(OxPolygon const& other) const {
  if (m_PointIndices.count == 0) return false;
  // Only the edges of this polygon are used, so no plane is needed and a minimum of 0 is enough.
  // The other polygon is checked by its own segment test, which asks for three vertices.
  if (!usable(*this, "checkIntersect (polygon)", 0)) return false;
  PolygonVertices const v = vertices(*this);
  // The test runs one way: edges of this polygon against the facet of the other. A large facet
  // pierced by a small one can give false here and true with the roles exchanged. The first hit
  // ends the loop.
  for (unsigned int i = 0; i < m_PointIndices.count; ++i)
    if (other.checkIntersect(OxFacetGeometry::edge(m_PointIndices.count, v, i))) return true;
  return false;
}

double OxPolygon::distanceTo(OxPolygon const& other) const {
  // Either polygon being empty leaves no edge to measure, and this is settled before a collection
  // is required of either.
  if (m_PointIndices.count == 0 || other.numPoints() == 0) return OxFacetGeometry::NoDistance;
  if (!usable(*this, "distanceTo (polygon)", 0) || !usable(other, "distanceTo (polygon)", 0))
    return OxFacetGeometry::NoDistance;
  return OxFacetGeometry::edgeEdgeDistance(m_PointIndices.count, vertices(*this), other.numPoints(),
                                           vertices(other));
}

bool OxPolygon::checkIntersect(OxGeomTriangle const& triangle) const {
  // The temporary polygon keeps only a pointer to these corners, so they are declared before it
  // and live until the query has returned.
  OxXmlVectorVector corners;
  corners.pushBack(triangle.origin());
  corners.pushBack(triangle.origin() + triangle.edge0());
  corners.pushBack(triangle.origin() + triangle.edge1());
  OxPolygon other;
  // The indices pass through a variable argument list that is read as unsigned, hence the u
  // suffixes; the compiler does not convert them.
  other.setPointIndices(3, 0u, 1u, 2u);
  other.setPointCollectionPointer(&corners);
  return checkIntersect(other);
}

double OxPolygon::distanceTo(OxGeomTriangle const& triangle) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPhysicalExtent::distanceTo triangle-->m_pPointCollection NULL\n");
    return 0;
  }
  if (!usable(*this, "distanceTo (OxGeomTriangle)", 0)) return OxFacetGeometry::NoDistance;
  // Three vertices go to the triangle's own distance routine. Other counts continue to the
  // edge-to-edge distance between polygons, where an empty polygon ends as NoDistance.
  if (m_PointIndices.count == 3) {
    PolygonVertices const v = vertices(*this);
    return OxGeomTriangle(v(0), v(1), v(2)).distanceTo(triangle);
  }
  OxXmlVectorVector corners;
  corners.pushBack(triangle.origin());
  corners.pushBack(triangle.origin() + triangle.edge0());
  corners.pushBack(triangle.origin() + triangle.edge1());
  OxPolygon other;
  other.setPointIndices(3, 0u, 1u, 2u);
  other.setPointCollectionPointer(&corners);
  return distanceTo(other);
}

double OxPolygon::distanceTo(OxRectangle const& rectangle) const {
  if (m_pPointCollection == nullptr) {
    Ox::Print::instance().write(4, "OxPolygon::distanceTo (OxRectangle)-->m_pPointCollection NULL\n");
    return 1;
  }
  if (!usable(*this, "distanceTo (OxRectangle)", 0)) return OxFacetGeometry::NoDistance;
  if (m_PointIndices.count == 3) {
    PolygonVertices const v = vertices(*this);
    return OxGeomTriangle(v(0), v(1), v(2)).distanceTo(rectangle);
  }
  // The corners in outline order, so that the temporary polygon's edges are
  // the rectangle's four sides.
  OxVector const o = rectangle.origin();
  OxXmlVectorVector corners;
  corners.pushBack(o);
  corners.pushBack(o + rectangle.edge0());
  // With origin (0,0,0) and edges (2,0,0) and (0,1,0) the corners run (0,0,0), (2,0,0), (2,1,0),
  // (0,1,0). Exchanging the last two would turn two sides into diagonals.
  corners.pushBack(o + rectangle.edge0() + rectangle.edge1());
  corners.pushBack(o + rectangle.edge1());
  OxPolygon other;
  other.setPointIndices(4, 0u, 1u, 2u, 3u);
  other.setPointCollectionPointer(&corners);
  return distanceTo(other);
}
