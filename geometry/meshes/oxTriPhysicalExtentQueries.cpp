// The geometric queries of the triangle mesh, all in the mesh's own frame.

#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAABBCollisionDetection.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxFacetGroupQueries.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

/// A proximity state of no system: its one record serves one query only.
double shapeDistance(OxTriPhysicalExtent const& mesh, OxShape const& other) {
  OxSystemShapeProximityState state;
  state.setIsInitialized(true);
  // The identity placement means that both shapes are given in the same frame, the mesh's own.
  return mesh.distanceTo(other, OxCoordinateSystemTransformation::identity(), OxShapeProximityDescriptor(),
                         state);
}

/// The one-triangle mesh of a geometric triangle.
OxTriPhysicalExtent triangleMesh(OxGeomTriangle const& triangle, bool convex) {
  OxTriPhysicalExtent mesh;
  OxXmlVectorVector corners;
  OxVector const origin = triangle.origin();
  corners.pushBack(origin);
  // Both edges start at the origin corner, so the third corner is origin + edge1, not a
  // continuation from the end of edge0.
  corners.pushBack(origin + triangle.edge0());
  corners.pushBack(origin + triangle.edge1());
  mesh.setPoints(corners);
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups(1);
  OxTriangle facet;
  facet.setPointIndices(0, 1, 2);
  groups[0].second().pushBack(facet);
  // The points must be in place before this call, because it refuses triangles that name a vertex
  // the mesh lacks. It also ends with init(), which ties the facet to the vertices and builds the
  // neighbour table.
  mesh.setSurfKeyTriVecPairVector(groups);
  mesh.setIsConvex(convex);
  return mesh;
}

}  // namespace

double OxTriPhysicalExtent::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                       OxShapeProximityDescriptor const& descriptor,
                                       OxSystemShapeProximityState& state) const {
  unsigned const otherType = other.type();
  if (otherType != 1 && otherType != 2) {
    Ox::Print::instance().write(
        4, "OxTriPhysicalExtent::distanceTO-->Check from shapeID (%d) to shapeID (%d) not supported",
        static_cast<int>(type()), static_cast<int>(otherType));
    return failedDistance();
  }
  return meshPairDistanceTo(other, xf, descriptor, state, "OxTriPhysicalExtent");
}

double OxTriPhysicalExtent::distanceTo(OxLineSegment const& segment) const {
  return OxFacetGroupQueries::vertexDistance(m_Points, segment);
}

// Only vertices count, not the inside of a facet: for a single facet (0,0,0), (4,0,0), (0,4,0) the
// point (1,1,0) lies on it, yet the result is about 1.41, the distance to the first corner.
double OxTriPhysicalExtent::distanceTo(OxVector const& point) const {
  return OxFacetGroupQueries::vertexDistance(m_Points, point);
}

double OxTriPhysicalExtent::distanceTo(OxRectangle const& rectangle) const {
  // Exactly three vertices are taken as one triangle and measured directly, without a temporary
  // mesh; the facet list is not consulted.
  if (m_Points.size() == 3)
    return OxGeomTriangle(m_Points[0], m_Points[1], m_Points[2]).distanceTo(rectangle);
  OxPolyPhysicalExtent temporary;
  OxXmlVectorVector corners;
  OxVector const origin = rectangle.origin();
  corners.pushBack(origin);
  corners.pushBack(origin + rectangle.edge0());
  corners.pushBack(origin + rectangle.edge1());
  corners.pushBack(origin + rectangle.edge1() + rectangle.edge0());
  temporary.setPoints(corners);
  OxPolyPhysicalExtent::KeyedPolygonVector polygons(1);
  polygons[0].setPointIndices(4, 0u, 1u, 2u, 3u);
  temporary.setPolygons(polygons);
  // The flag lets the pair be treated as convex when this mesh is convex too.
  temporary.setIsConvex(true);
  return shapeDistance(*this, temporary);
}

double OxTriPhysicalExtent::distanceTo(OxGeomTriangle const& triangle) const {
  if (m_Points.size() == 3) return OxGeomTriangle(m_Points[0], m_Points[1], m_Points[2]).distanceTo(triangle);
  // A single triangle is convex, hence the true; the contact test with a triangle passes false to
  // the same helper.
  return shapeDistance(*this, triangleMesh(triangle, true));
}

bool OxTriPhysicalExtent::checkIntersect(OxVector const& point) const {
  return OxFacetGroupQueries::holdsPoint(m_SurfKeyTriVecPairVector, isConvex(), point);
}

bool OxTriPhysicalExtent::checkIntersect(OxLineSegment const& segment) const {
  return OxFacetGroupQueries::touchesSegment(m_SurfKeyTriVecPairVector, isConvex(), segment);
}

// The answer is the return value alone: the descriptor, the state and the list of pairs are left
// untouched. Since only surfaces are compared, a mesh lying wholly inside the other without
// touching it gives false.
bool OxTriPhysicalExtent::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                         OxShapeProximityDescriptor const&, OxSystemShapeProximityState&,
                                         ShapeKeyPairList*) const {
  auto const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&other);
  // Both conditions are needed: the type names a triangle mesh, and the cast gives access to its
  // facet box tree, which is used below through `mesh`.
  if (other.type() != 2 || mesh == nullptr) {
    Ox::Print::instance().write(
        4, "OxTriPhysicalExtent::checkIntersect-->Check from shapeID (%d) to shapeID (%d) not supported",
        static_cast<int>(type()), static_cast<int>(other.type()));
    return false;
  }
  // Two surfaces meet exactly when an edge of one touches a facet of the
  // other; each mesh's edges are carried into the other's frame by the
  // placement.
  return OxFacetBoxTree::meshesTouch(*this, facetBoxTree(), *mesh, mesh->facetBoxTree(), xf);
}

bool OxTriPhysicalExtent::checkIntersect(OxGeomTriangle const& triangle) const {
  // The mesh is a named local because it is passed twice, once for its facets and once for its box
  // tree, and must live through the whole call.
  OxTriPhysicalExtent const temporary = triangleMesh(triangle, false);
  return OxFacetBoxTree::meshesTouch(*this, facetBoxTree(), temporary, temporary.facetBoxTree(),
                                     OxCoordinateSystemTransformation::identity());
}

bool OxTriPhysicalExtent::checkFacetIntersect(unsigned g, unsigned f, OxVector const& point) const {
  OxTriangle const* triangle = triangleAt(g, f);
  if (triangle == nullptr) {
    Ox::Print::instance().write(4, "OxTriPhysicalExtent::checkFacetIntersect out of bound \n");
    return false;
  }
  // The triangle reads its corners through its link to the mesh's vertices, which init() sets; the
  // indices alone would not be enough.
  return triangle->checkIntersect(point);
}

bool OxTriPhysicalExtent::checkFacetIntersect(unsigned g, unsigned f, OxLineSegment const& segment) const {
  OxTriangle const* triangle = triangleAt(g, f);
  if (triangle == nullptr) {
    Ox::Print::instance().write(4, "OxTriPhysicalExtent::checkFacetIntersect out of bound \n");
    return false;
  }
  return triangle->checkIntersect(segment);
}

void OxTriPhysicalExtent::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const {
  OxVector const& e0 = segment.endpoint0();
  OxVector const& e1 = segment.endpoint1();
  double const length = (e1 - e0).mag();
  // Hits are kept as fractions of the segment, from 0 to 1, so 2.0 stands for "no hit yet" and
  // loses to any real one.
  double best = 2.0;
  OxAABBCollisionDetection engine;
  unsigned const n = m_Points.size();
  for (unsigned g = 0; g < m_SurfKeyTriVecPairVector.size(); ++g)
    for (OxTriangle const& triangle : m_SurfKeyTriVecPairVector[g].second().vectorContainer()) {
      unsigned const i0 = triangle.pointIndex(0);
      unsigned const i1 = triangle.pointIndex(1);
      unsigned const i2 = triangle.pointIndex(2);
      if (i0 >= n || i1 >= n || i2 >= n) continue;
      OxVector const& A = m_Points[i0];
      OxVector const& B = m_Points[i1];
      OxVector const& C = m_Points[i2];
      OxVector const normal = OxTriangle().calculateNormalOfTriangle(A, B, C);
      // The offset completes the plane equation x.dot(normal) + d = 0: a facet in the plane z = 3
      // with normal (0,0,1) has d = -3.
      double const d = -A.dot(normal);
      OxVector x;
      if (!engine.edgeIntersectsWithTriangle(e0, e1, A, B, C, normal, d, x)) continue;
      // For a segment from (0,0,5) to (0,0,-5) and a facet at z = 3, the length is 10, t = 2 / 10
      // = 0.2 and the recorded distance is 2. A segment of zero length makes t a NaN or infinite,
      // which the range test below rejects, so it records nothing.
      double const t = (x - e0).mag() / length;
      if (t >= 0.0 && t <= 1.0 && !(t > best)) best = t;
    }
  if (!(best >= 0.0 && best <= 1.0)) return;
  double const distance = length * best;
  // The event may already hold a hit from elsewhere, and its distance counts only once it is
  // marked as impacted. A nearer earlier hit is therefore kept, and the first hit is stored
  // without comparison.
  if (event.isImpacted()) {
    if (event.distance() > distance) event.setDistance(distance);
  } else {
    event.setDistance(distance);
    event.setIsImpacted(true);
  }
}

OxPlane OxTriPhysicalExtent::plane() const {
  OxPlane result;
  if (m_Points.size() < 3) return result;
  result.setBasePoint(m_Points[0]);
  // The first three vertices of the list are used, whatever the facets say. For (0,0,0), (1,0,0),
  // (0,1,0) the product is (0,0,1); three vertices on one line give a zero vector.
  result.setNormalVector((m_Points[1] - m_Points[0]).cross(m_Points[2] - m_Points[0]));
  return result;
}

std::string const& OxTriPhysicalExtent::impactedSurface(unsigned int const& index) const {
  return OxFacetGroupQueries::impactedSurface(m_SurfKeyTriVecPairVector, m_VertexNeighborFacetsVector, m_Points,
                                              index, m_TheNullMaterialType, "");
}

bool OxTriPhysicalExtent::bestNeighbor(OxVector const& direction, double& best, unsigned& index) const {
  return climbStep(direction, best, index);
}

unsigned OxTriPhysicalExtent::getClosestPointID(OxVector const& point, unsigned const& start) const {
  unsigned const n = m_Points.size();
  // An index out of range gives 0, which the caller cannot tell from vertex 0 being the nearest.
  if (start >= n) return 0;
  // Marks left by an earlier search stay: only a missing mark table is made.
  if (m_VisitedMarks.size() != n) clearVisitedMarks();
  // Squared distances are enough, as they are only compared with each other.
  double best = (m_Points[start] - point).magSquared();
  unsigned result = start;
  // The start is a corner of every facet in its own ring, so it is marked first to keep it from
  // being measured again.
  m_VisitedMarks[start] = true;
  if (start >= m_VertexNeighborFacetsVector.size()) return result;
  FacetPairVector const& facets = m_VertexNeighborFacetsVector[start];
  for (unsigned e = 0; e < facets.size(); ++e) {
    OxTriangle const* triangle = triangleAt(facets[e].first().value(), facets[e].second().value());
    if (triangle == nullptr) continue;
    for (unsigned k = 0; k < 3; ++k) {
      unsigned const v = triangle->pointIndex(k);
      if (v >= n || m_VisitedMarks[v]) continue;
      m_VisitedMarks[v] = true;
      double const d = (m_Points[v] - point).magSquared();
      // On a tie the earlier candidate stays, so the start wins over a neighbour at equal
      // distance.
      if (d < best) {
        best = d;
        result = v;
      }
    }
  }
  return result;
}

bool OxTriPhysicalExtent::nearNeighbor(unsigned const& a, OxVector const& point, OxXmlVectorVector const& points,
                                       double& distance, unsigned& index) {
  // These values stand when no unvisited corner is found. In getNearestVertexIndex 1e300 is then
  // not below the best distance, and the walk ends without using the index 0.
  distance = 1e300;
  index = 0;
  if (a >= m_VertexNeighborFacetsVector.size()) return true;
  // The marks cover the walk's list; a shorter mark table would be read past.
  if (m_VisitedMarks.size() < points.size()) m_VisitedMarks.resize(points.size(), false);
  FacetPairVector const& facets = m_VertexNeighborFacetsVector[a];
  for (unsigned e = 0; e < facets.size(); ++e) {
    OxTriangle const* triangle = triangleAt(facets[e].first().value(), facets[e].second().value());
    if (triangle == nullptr) continue;
    for (unsigned k = 0; k < 3; ++k) {
      unsigned const v = triangle->pointIndex(k);
      if (v >= points.size()) {
        Ox::Print::instance().write(4, "Error");
        continue;
      }
      if (m_VisitedMarks[v]) continue;
      double const d = (points[v] - point).mag();
      // Corners that are not chosen are marked too. They are no nearer than the chosen one, so the
      // later steps of the walk need not measure them again.
      m_VisitedMarks[v] = true;
      if (d < distance) {
        distance = d;
        index = v;
      }
    }
  }
  return true;
}

unsigned OxTriPhysicalExtent::getNearestVertexIndex(unsigned const& start, OxVector const& point,
                                                    OxXmlVectorVector const& points) {
  // On a mesh that is not convex the walk could stop at a vertex that is nearest only among its
  // neighbours, so every vertex is compared. A start outside the list, an empty list included,
  // also goes this way.
  if (!isConvex() || start >= points.size()) return pickNearestVertexIndex(point, points);
  // The walk needs cleared marks: nearNeighbor skips marked vertices, and marks left by an earlier
  // search would hide part of the mesh.
  m_VisitedMarks.assign(points.size(), false);
  double best = (points[start] - point).mag();
  m_VisitedMarks[start] = true;
  unsigned current = start;
  for (;;) {
    double distance = 1e300;
    unsigned index = 0;
    nearNeighbor(current, point, points, distance, index);
    // Only a strictly nearer vertex is accepted, so the distance shrinks with each step and the
    // loop must end. From a vertex at distance 5 with a best neighbour at 3 the walk moves there;
    // if the best one left around it is at 4, it stops and returns the vertex at 3.
    if (!(distance < best)) break;
    best = distance;
    current = index;
  }
  return current;
}
