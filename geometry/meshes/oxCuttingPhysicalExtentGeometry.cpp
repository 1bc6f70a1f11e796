// The path geometry of a cut: nearest vertices, the virtual proxy, node
// snapping, crossings of the tool path with the mesh edges, and the side of
// the path each vertex around a split vertex lies on.

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAABBCollisionDetection.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"

OxVector OxCuttingPhysicalExtent::pointNormal(unsigned vertex) const {
  if (vertex < m_NormalsOfPoints.size()) return m_NormalsOfPoints[vertex];
  return OxVector();
}

// The pointer goes into the group's vector, so it must not be kept across anything that grows or
// shrinks that group.
OxTriangle* OxCuttingPhysicalExtent::currentTriangle(unsigned g, unsigned f) {
  if (g >= m_SurfKeyTriVecPairVector.size()) return nullptr;
  std::vector<OxTriangle>& triangles = m_SurfKeyTriVecPairVector[g].second().vectorContainer();
  return f < triangles.size() ? &triangles[f] : nullptr;
}

// The comparison is strict, so of equally near vertices the lowest index wins. With no vertices
// the result is 0, which callers cannot tell from a real hit.
unsigned OxCuttingPhysicalExtent::pickNearestVertexIndex(OxVector const& point) {
  double best = 1e300;
  unsigned index = 0;
  unsigned const n = initialCount();
  for (unsigned i = 0; i < n; ++i) {
    double const d = (m_Points[i] - point).mag();
    if (best > d) {
      best = d;
      index = i;
    }
  }
  return index;
}

// Keeps the two smallest distances in one pass. For distances 5, 3, 4 the best moves from vertex 0
// to 1, pushing 0 down to second, and then vertex 2 replaces it, so 2 is returned. With a single
// vertex the result is 0, the same as the nearest, which is why nodeSnapping compares again.
unsigned OxCuttingPhysicalExtent::pick2ndNearestVertexIndex(OxVector const& point) {
  double best = 1e300, second = 1e300;
  unsigned bestIndex = 0, secondIndex = 0;
  unsigned const n = initialCount();
  for (unsigned i = 0; i < n; ++i) {
    double const d = (m_Points[i] - point).mag();
    // The negated form also skips a distance that is not a number.
    if (!(second > d)) continue;
    if (best > d) {
      second = best;
      secondIndex = bestIndex;
      best = d;
      bestIndex = i;
    } else {
      second = d;
      secondIndex = i;
    }
  }
  return secondIndex;
}

// Chooses the facet in one geometry and projects in another: the facets around `vertex` are
// compared using the original triangles and m_InitialCoord, then the tool is projected on the
// current triangle with the same group and index. The choice therefore does not depend on how the
// mesh is displaced now.
OxVector OxCuttingPhysicalExtent::findVirtualProxy(unsigned const& vertex, OxVector const& tool) {
  OxAABBCollisionDetection& detector = aabbCollisionDetection();
  OxTriangle normalMaker;
  OxVector nearest;
  double best = 1e300;
  unsigned bestGroup = 0, bestFacet = 0;
  bool found = false;
  unsigned const initial = m_InitialCoord.size();
  // Index check and lookup in one, because the two passes read different point arrays:
  // m_InitialCoord for the original triangles, m_Points for the current one, whose corners may be
  // cut-opening points.
  auto cornersOf = [](OxTriangle const& t, OxXmlVectorVector const& points, OxVector const*& a,
                      OxVector const*& b, OxVector const*& c) {
    unsigned const n = points.size();
    if (t.pointIndex(0) >= n || t.pointIndex(1) >= n || t.pointIndex(2) >= n) return false;
    a = &points[t.pointIndex(0)];
    b = &points[t.pointIndex(1)];
    c = &points[t.pointIndex(2)];
    return true;
  };
  if (vertex < m_VertexNeighborFacetsVector.size() && vertex < initial) {
    FacetPairVector const& facets = m_VertexNeighborFacetsVector[vertex];
    for (unsigned i = 0; i < facets.size(); ++i) {
      unsigned const g = facets[i].first().value(), k = facets[i].second().value();
      if (g >= m_OriginalCopyOfFacet.size() || k >= m_OriginalCopyOfFacet[g].second().size()) continue;
      OxVector const *a, *b, *c;
      if (!cornersOf(m_OriginalCopyOfFacet[g].second()[k], m_InitialCoord, a, b, c)) continue;
      OxVector const n = normalMaker.calculateNormalOfTriangle(*a, *b, *c);
      double const d = detector.distanceBetweenPointAndPolygon(tool, *a, *b, *c, n, nearest);
      if (d < best) {
        best = d;
        bestGroup = g;
        bestFacet = k;
        found = true;
      }
    }
  }
  if (!found) {
    Ox::Print::instance().write(4, "OxCuttingPhysicalExtent::findVirtualProxy no found Proxy point\n");
    // With no usable facet around the vertex, the projection falls back to the first triangle of
    // the first group.
    bestGroup = bestFacet = 0;
  }
  OxTriangle const* t = currentTriangle(bestGroup, bestFacet);
  OxVector const *a, *b, *c;
  // A mesh without triangles has no surface to project on.
  if (t == nullptr || !cornersOf(*t, m_Points, a, b, c)) return tool;
  OxVector const n = normalMaker.calculateNormalOfTriangle(*a, *b, *c);
  // Overwrites `nearest`, which still holds the result of the last facet compared above, not of
  // the best one.
  detector.distanceBetweenPointAndPolygon(tool, *a, *b, *c, n, nearest);
  return nearest;
}

// Moves one vertex to `target` and hands the full coordinate set to both `points` and
// m_PointCoordArray. The same vertex is not snapped twice in a row: on later calls the second
// nearest to `target` steps in, and if that is again the last snapped one, the call fails. On
// failure `points` has been resized but not filled, and the snapped indices are unchanged.
bool OxCuttingPhysicalExtent::nodeSnapping(unsigned const& vertex, OxVector const& target,
                                           OxXmlVectorVector& points) {
  unsigned const n = initialCount();
  points.resize(m_InitialCoord.size());
  unsigned move = vertex;
  if (m_FirstSnapping) {
    // The first-call state is used up even if the snap then fails, so the next call takes the
    // other branch.
    m_FirstSnapping = false;
    m_AfterFirstSnapping = true;
    if (vertex == m_SnappedVertexID) {
      Ox::Print::instance().write(0, "OxCuttingPhysicalExtent::nodeSnapping couldn't snap\n");
      return false;
    }
  } else {
    m_AfterFirstSnapping = false;
    if (vertex == m_SnappedVertexID) {
      move = pick2ndNearestVertexIndex(target);
      if (move == m_SnappedVertexID) {
        Ox::Print::instance().write(0, "OxCuttingPhysicalExtent::nodeSnapping couldn't snap\n");
        return false;
      }
    }
  }
  // The old index must be saved before the next line replaces it.
  m_PreviousSnappedVertexID = m_SnappedVertexID;
  m_SnappedVertexID = move;
  m_PointCoordArray.resize(m_InitialCoord.size());
  for (unsigned i = 0; i < m_InitialCoord.size(); ++i) {
    // Three sources: the moved vertex takes the target, the others below initialCount() keep their
    // current place, and the rest return to m_InitialCoord.
    OxVector const& value = i == move ? target : i < n ? m_Points[i] : m_InitialCoord[i];
    m_PointCoordArray[i] = value;
    points[i] = value;
  }
  // Has to follow the loop, which fills m_PointCoordArray.
  changeCurrentCoords();
  return true;
}

// Builds the rectangle that stands on segment a-b and reaches half of `n` to either side. For a =
// (0,0,0), b = (1,0,0), n = (0,0,1), u is (0,-1,0) and the corners lie at z = 0.5 and -0.5. The
// segment must have length and not run along `n`, or the cross product vanishes and there is no
// plane.
OxCuttingPhysicalExtent::Quad OxCuttingPhysicalExtent::cuttingQuad(OxVector const& a, OxVector const& b,
                                                                   OxVector const& n) {
  Quad q;
  OxVector const c = b - a;
  q.u = c.cross(n).unitVector();
  // The quad starts a millionth of the segment's length past `a`, which leaves `a` itself just
  // outside.
  OxVector const f = a + c * 0.000001;
  OxVector const half = n * 0.5;
  q.g = f + half;
  q.h = f - half;
  q.l = b - half;
  q.m = b + half;
  // Plane constants for u·x + d = 0, one for each of the two triangles the quad is split into.
  q.d0 = -q.g.dot(q.u);
  q.d1 = -q.l.dot(q.u);
  return q;
}

// The quad is tested as triangles g-h-m and l-m-h, which share the diagonal h-m. The second is
// tried only when the first is missed.
bool OxCuttingPhysicalExtent::edgeCrossesQuad(Quad const& q, OxVector const& e0, OxVector const& e1,
                                              OxVector& x) const {
  OxAABBCollisionDetection const& detector = aabbCollisionDetection();
  return detector.edgeIntersectsWithTriangle(e0, e1, q.g, q.h, q.m, q.u, q.d0, x) ||
         detector.edgeIntersectsWithTriangle(e0, e1, q.l, q.m, q.h, q.u, q.d1, x);
}

// Returns the first crossing in facet and edge order, which need not be the one closest to `a`.
// `x` is written only on success.
bool OxCuttingPhysicalExtent::intersectOfLines(unsigned const& vertex, OxVector const& a, OxVector const& b,
                                               OxVector& x) {
  if (vertex >= m_VertexNeighborFacetsVector.size()) return false;
  Quad const q = cuttingQuad(a, b, pointNormal(vertex));
  FacetPairVector const& facets = m_VertexNeighborFacetsVector[vertex];
  unsigned const n = m_Points.size();
  for (unsigned i = 0; i < facets.size(); ++i) {
    OxTriangle const* t = currentTriangle(facets[i].first().value(), facets[i].second().value());
    if (t == nullptr || t->pointIndex(0) >= n || t->pointIndex(1) >= n || t->pointIndex(2) >= n) continue;
    OxVector const& p0 = m_Points[t->pointIndex(0)];
    OxVector const& p1 = m_Points[t->pointIndex(1)];
    OxVector const& p2 = m_Points[t->pointIndex(2)];
    OxVector crossing;
    if (edgeCrossesQuad(q, p0, p1, crossing) || edgeCrossesQuad(q, p1, p2, crossing) ||
        edgeCrossesQuad(q, p2, p0, crossing)) {
      x = crossing;
      return true;
    }
  }
  return false;
}

// Same search as intersectOfLines, but through the edge tables, so it can also report which edge
// was hit. `x` and `line` keep their values when nothing is found.
bool OxCuttingPhysicalExtent::intersectOfLines2(unsigned const& vertex, OxVector const& a, OxVector const& b,
                                                OxVector& x, unsigned& line) {
  if (vertex >= m_VertexNeighborFacetsVector.size()) return false;
  // The edge tables are built on first use; without them the loop below would find no edges.
  if (!m_FacetNeighborLinesBuilt) findFacetNeighborLinesVector();
  Quad const q = cuttingQuad(a, b, pointNormal(vertex));
  FacetPairVector const& facets = m_VertexNeighborFacetsVector[vertex];
  unsigned const n = m_Points.size();
  for (unsigned i = 0; i < facets.size(); ++i) {
    unsigned const g = facets[i].first().value(), k = facets[i].second().value();
    if (g >= m_FacetNeighborLinesVector.size() || k >= m_FacetNeighborLinesVector[g].size()) continue;
    IndexVector const& lines = m_FacetNeighborLinesVector[g][k];
    for (unsigned j = 0; j < lines.size(); ++j) {
      unsigned const e = lines[j].value();
      if (e >= m_LineAndNeighborsVector.size()) continue;
      unsigned const v0 = m_LineAndNeighborsVector[e].vertexIndex0();
      unsigned const v1 = m_LineAndNeighborsVector[e].vertexIndex1();
      if (v0 >= n || v1 >= n) continue;
      OxVector crossing;
      if (edgeCrossesQuad(q, m_Points[v0], m_Points[v1], crossing)) {
        x = crossing;
        line = e;
        return true;
      }
    }
  }
  return false;
}

bool OxCuttingPhysicalExtent::intersectOfLines3(unsigned const& vertex, OxVector const& a, OxVector const& b,
                                                OxVector& x, unsigned& /*line*/) {
  // The segment lies in its own quad's plane, which the edge test reads as
  // no crossing.
  Quad const q = cuttingQuad(a, b, pointNormal(vertex));
  OxVector crossing;
  // As u has unit length, both sums are distances from the quad's plane. The edge test runs only
  // if rounding puts an end more than 1e-12 away from it.
  if (std::fabs(q.u.dot(a) + q.d0) <= 1e-12 && std::fabs(q.u.dot(b) + q.d0) <= 1e-12) return false;
  if (!edgeCrossesQuad(q, a, b, crossing)) return false;
  x = crossing;
  return true;
}

// Tries the edges around each neighbour of `vertex`, and not those around `vertex` itself, until
// one crosses. The return value is false even after a crossing was appended, so a caller has to
// look at whether `crossings` grew, which it does by one at most.
bool OxCuttingPhysicalExtent::intersectOfLinesWithPlane(unsigned const& vertex, OxVector const& a,
                                                        OxVector const& b, std::vector<OxVector>& crossings) {
  if (vertex >= m_VertexNeighborVerticesVector.size()) return false;
  IndexVector const& neighbours = m_VertexNeighborVerticesVector[vertex];
  for (unsigned i = 0; i < neighbours.size(); ++i) {
    OxVector x;
    unsigned line = m_TheNoIndex;
    if (intersectOfLines2(neighbours[i].value(), a, b, x, line)) {
      crossings.push_back(x);
      break;
    }
  }
  // The facets next to the found line would be followed with the segment
  // test of intersectOfLines3, which reports nothing for a segment in its
  // own plane: nothing more is appended.
  return false;
}

// Gives each vertex around the split a position: 0 start, 1 the side `w` points to, 2 the opposite
// side, 3 split, 4 tip. The updateFacet methods choose opening points from these and from the
// facet flags set here, so this must run before them. The position table must already have its
// size, since vertices beyond it are ignored.
void OxCuttingPhysicalExtent::findNeighborhoodOfCut(unsigned const& start, unsigned const& split,
                                                    unsigned const& tip, OxVector const& p0,
                                                    OxVector const& /*p1*/, OxVector const& /*u*/,
                                                    OxVector const& w) {
  unsigned const n = m_PositionOfVertexWRTtoolPath.size();
  if (m_IsVertexNearCut.size() != n) m_IsVertexNearCut.resize(n, false);
  auto place = [&](unsigned v, unsigned position) {
    if (v >= n) return;
    m_PositionOfVertexWRTtoolPath[v] = position;
    m_IsVertexNearCut[v] = true;
  };
  place(start, 0);
  place(split, 3);
  place(tip, 4);
  bool const first = m_NumberOfCuts == 1;
  if (split < m_VertexNeighborVerticesVector.size()) {
    IndexVector const& neighbours = m_VertexNeighborVerticesVector[split];
    for (unsigned j = 0; j < neighbours.size(); ++j) {
      unsigned const i = neighbours[j].value();
      if (i == tip || i == start || i >= n || i >= m_Points.size()) continue;
      // After the first cut, a vertex already marked keeps its position. An earlier split vertex
      // thus stays at 3, unless it is now `start`, and updateFacetAfterNextCut recognises it by
      // that.
      if (!first && m_IsVertexNearCut[i]) continue;
      m_IsVertexNearCut[i] = true;
      // Only the sign matters. With p0 at the origin and w = (0,1,0), a vertex at (2,3,0) gives
      // about 0.83 and gets 1. At exactly 0 the vertex is marked but its position stays as it was.
      double const side = w.dot((m_Points[i] - p0).unitVector());
      if (side > 0)
        m_PositionOfVertexWRTtoolPath[i] = 1;
      else if (side < 0)
        m_PositionOfVertexWRTtoolPath[i] = 2;
      else if (first)
        Ox::Print::instance().write(
            4,
            "OxCuttingPhysicalExtent::findNeighborhoodOfCut wrong to define m_PositionOfVertexWRTtoolPath.");
      else
        Ox::Print::instance().write(4,
                                    "OxCuttingPhysicalExtent::findNeighborhoodOfCut wrong to define "
                                    "m_PositionOfVertexWRTtoolPath.\n");
    }
  }
  // Only the facets around the split are flagged for re-attachment; those around start and tip are
  // merely passed to checkModifiedFacetIndices. Flags from earlier steps are not cleared here.
  auto facetsOf = [&](unsigned v, bool flag) {
    if (v >= m_VertexNeighborFacetsVector.size()) return;
    FacetPairVector const& facets = m_VertexNeighborFacetsVector[v];
    for (unsigned i = 0; i < facets.size(); ++i) {
      unsigned const g = facets[i].first().value(), k = facets[i].second().value();
      if (flag && g < m_IsFacetNearCut.size() && k < m_IsFacetNearCut[g].size())
        m_IsFacetNearCut[g][k] = true;
      checkModifiedFacetIndices(facets[i]);
    }
  };
  facetsOf(split, true);
  facetsOf(start, false);
  facetsOf(tip, false);
}

// Tests the edges of each triangle against the face of the other. Both directions are needed: when
// a small triangle pierces a large one, the large one's edges can miss the small one entirely.
// `dp` and `dq` are plane constants, minus the dot product of a corner and the normal.
bool OxCuttingPhysicalExtent::intersectBetweenTriangles(OxVector const& p0, OxVector const& p1,
                                                        OxVector const& p2, OxVector const& np,
                                                        double const& dp, OxVector const& q0,
                                                        OxVector const& q1, OxVector const& q2,
                                                        OxVector const& nq, double const& dq) {
  OxAABBCollisionDetection const& detector = aabbCollisionDetection();
  OxVector x;
  return detector.edgeIntersectsWithTriangle(q0, q1, p0, p1, p2, np, dp, x) ||
         detector.edgeIntersectsWithTriangle(q1, q2, p0, p1, p2, np, dp, x) ||
         detector.edgeIntersectsWithTriangle(q2, q0, p0, p1, p2, np, dp, x) ||
         detector.edgeIntersectsWithTriangle(p0, p1, q0, q1, q2, nq, dq, x) ||
         detector.edgeIntersectsWithTriangle(p1, p2, q0, q1, q2, nq, dq, x) ||
         detector.edgeIntersectsWithTriangle(p2, p0, q0, q1, q2, nq, dq, x);
}

namespace {

// All three corners strictly below the minimum or above the maximum on some
// axis.
bool outsideBox(OxAxisAlignedBoundingBox const& box, OxVector const& a, OxVector const& b,
                OxVector const& c) {
  // False does not prove an overlap; it only means this quick test cannot rule one out. For a box
  // from 0 to 1 in x, corners at 2, 3 and 4 are outside, while -1, 2 and 3 are not. Touching the
  // limit does not count as outside.
  return (a.x < box.xMin() && b.x < box.xMin() && c.x < box.xMin()) ||
         (a.x > box.xMax() && b.x > box.xMax() && c.x > box.xMax()) ||
         (a.y < box.yMin() && b.y < box.yMin() && c.y < box.yMin()) ||
         (a.y > box.yMax() && b.y > box.yMax() && c.y > box.yMax()) ||
         (a.z < box.zMin() && b.z < box.zMin() && c.z < box.zMin()) ||
         (a.z > box.zMax() && b.z > box.zMax() && c.z > box.zMax());
}

}  // namespace

// Looks for a crossing with the surface, so a triangle lying wholly inside the mesh without
// touching a facet gives false. Boxes and facet normals have to match the current m_Points,
// because a box left from older positions could discard a facet that is really hit.
bool OxCuttingPhysicalExtent::triangleIntersectsWithPolyhedron(OxVector const& a, OxVector const& b,
                                                               OxVector const& c) {
  if (outsideBox(AABBGen().wholeAABB(), a, b, c)) return false;
  OxVector const n = calcuPolygonNormal(a, b, c);
  // `n` is not normalised, so `d` carries the same scale; the two must be used together.
  double const d = -a.dot(n);
  auto const& boxes = AABBGen().facetAABBVectorVector();
  unsigned const count = m_Points.size();
  for (unsigned g = 0; g < m_OriginalCopyOfFacet.size(); ++g) {
    std::vector<OxTriangle> const& triangles = m_OriginalCopyOfFacet[g].second().vectorContainer();
    for (unsigned k = 0; k < triangles.size(); ++k) {
      // Without the facet's box or normal the facet cannot be tested.
      if (g >= boxes.size() || k >= boxes[g].size()) continue;
      if (outsideBox(boxes[g][k], a, b, c)) continue;
      if (g >= m_NormalsOfFacets.size() || k >= m_NormalsOfFacets[g].size()) continue;
      OxTriangle const& t = triangles[k];
      if (t.pointIndex(0) >= count || t.pointIndex(1) >= count || t.pointIndex(2) >= count) continue;
      OxVector const& q0 = m_Points[t.pointIndex(0)];
      OxVector const& q1 = m_Points[t.pointIndex(1)];
      OxVector const& q2 = m_Points[t.pointIndex(2)];
      OxVector const& nf = m_NormalsOfFacets[g][k];
      // The facet's plane constant is computed from its current first corner, while its normal
      // comes from the stored table.
      if (intersectBetweenTriangles(a, b, c, n, d, q0, q1, q2, nf, -q0.dot(nf))) return true;
    }
  }
  return false;
}

// The result is not a unit vector: its length is twice the triangle's area, and it is zero for
// corners on one line. For (0,0,0), (2,0,0), (0,2,0) it is (0,0,4).
OxVector OxCuttingPhysicalExtent::calcuPolygonNormal(OxVector const& a, OxVector const& b,
                                                     OxVector const& c) {
  return (b - a).cross(c - a);
}
