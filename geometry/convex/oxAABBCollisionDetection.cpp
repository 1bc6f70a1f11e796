/*
 * Measures how far the tip vertex of one shape lies from the mesh of another, and on which side of
 * its surface. The caller keeps the nearest feature (vertex, line or facet) between queries, and
 * each query steps from it to a neighbour instead of searching the whole mesh; a vertex scan runs
 * when no usable feature is known. distance() brings the tip into the mesh's frame, takes one such
 * step, lets pointIntersectPolyhedron() decide by the bounding box whether the side matters, and
 * then takes the sign from the feature's normal. The last tool position and the projection flags
 * live in the object, so even the geometric helpers change it, and a flag must be read before the
 * next helper call overwrites it.
 */
#include "geometry/convex/oxAABBCollisionDetection.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

namespace {

using Pair = OxAABBCollisionDetection::Pair;

// What the two indices mean depends on the closest type that goes with them: a vertex or a line
// uses only the first and carries m_TheNoIndex in the second, while a facet needs both, the group
// and the facet within it. A pair must therefore never be read without its type.
Pair makePair(unsigned first, unsigned second) {
  Pair p;
  p.first().value() = first;
  p.second().value() = second;
  return p;
}

unsigned first(Pair const& p) { return p.first().value(); }
unsigned second(Pair const& p) { return p.second().value(); }

}  // namespace

// The first-check flag starts set, so that the first tool position, however far from the initial
// one, is not taken for a jump in distance(). The pair starts as (0, 0), whereas reset() stores
// m_TheNoIndex in both places.
OxAABBCollisionDetection::OxAABBCollisionDetection()
    : m_FirstCollisionCheck(true),
      m_NearestObjectPair(makePair(0, 0)),
      m_CollisionStatus(false),
      m_CanBeProjectedOnTri(false),
      m_CanBeProjectedOnLine(false),
      m_CollisionDistance(0.0),
      m_TooFarAway(false) {}

OxAABBCollisionDetection::OxAABBCollisionDetection(OxAABBCollisionDetection const& other) = default;

OxAABBCollisionDetection& OxAABBCollisionDetection::operator=(OxAABBCollisionDetection const& other) = default;

OxAABBCollisionDetection::~OxAABBCollisionDetection() = default;

// The comparison is exact, without tolerance, and includes the projection flags left by the last
// helper call. Two objects set up alike therefore stop being equal once their queries end
// differently.
bool OxAABBCollisionDetection::operator==(OxAABBCollisionDetection const& o) const {
  return m_FirstCollisionCheck == o.m_FirstCollisionCheck && m_NearestObjectPair == o.m_NearestObjectPair &&
         m_PrevPlacement == o.m_PrevPlacement && m_CollisionStatus == o.m_CollisionStatus &&
         m_NearestPointInB == o.m_NearestPointInB && m_CurrToolPosition == o.m_CurrToolPosition &&
         m_PrevToolPosition == o.m_PrevToolPosition && m_CanBeProjectedOnTri == o.m_CanBeProjectedOnTri &&
         m_CanBeProjectedOnLine == o.m_CanBeProjectedOnLine && m_PivotPosition == o.m_PivotPosition &&
         m_CollisionPt == o.m_CollisionPt && m_PreviousCollisionPt == o.m_PreviousCollisionPt &&
         m_CollisionDistance == o.m_CollisionDistance && m_TooFarAway == o.m_TooFarAway;
}

// The tool positions are left as they are: distance() stores the new position before it calls
// this, and the next query needs it as its starting point. The no-index pair makes featureExists()
// fail for an ordinary mesh, so that nearPointID() reports no vertex until a new pair is stored.
void OxAABBCollisionDetection::reset() {
  m_PrevPlacement = OxCoordinateSystemTransformation::identity();
  m_NearestObjectPair = makePair(m_TheNoIndex, m_TheNoIndex);
  m_CollisionStatus = false;
  m_FirstCollisionCheck = true;
  m_PreviousCollisionPt = OxVector::zeroVector();
}

// The queries share closest and pair on purpose: each one starts from the feature the one before
// it found, which exercises the walk and not only the first scan. The earlier result stands last
// in each && so that a failed check does not keep the later calls from running.
bool OxAABBCollisionDetection::selfTest() {
  auto const noPair = [] {
    Pair pair;
    pair.set(m_TheNoIndex, m_TheNoIndex);
    return pair;
  };
  // The box spanning -1 to 1 on each axis, through its mesh.
  OxBox box;
  box.setCenter(OxVector(0, 0, 0));
  box.setExtents(OxVector(1, 1, 1));
  box.setAxes(OxBox::unitAxes());
  box.setUseAABB(true);
  OxBasePhysicalExtent const* m1 = box.physicalExtent();
  if (!m1) return false;
  ClosestType closest = OxClosestUnknown;
  Pair pair = noPair();
  OxVector nearest;
  double d = 0.0;
  bool ok = true;
  // Diagonal to a corner: the corner point, 1 away.
  findNearestPointAndDistanceFromTool(OxVector(1, 2, 1), *m1, closest, pair, d, nearest);
  // With an unknown type the vertices are scanned. From (1, 2, 1) the corner (1, 1, 1) differs by
  // (0, -1, 0), which makes the distance exactly 1 and the comparison without tolerance possible.
  ok = closest == 0 && d == 1.0 && ok;
  // Straight above the face y = 1: a line or facet, 1 away.
  findNearestPointAndDistanceFromTool(OxVector(0, 2, 0), *m1, closest, pair, d, nearest);
  // The walk starts at the corner (1, 1, 1), which is sqrt(3) away from (0, 2, 0). A line along
  // the top face comes to sqrt(2), and a facet of that face, onto which the tool projects at (0,
  // 1, 0), to 1; so the type must have left the vertex.
  ok = closest != 0 && d == 1.0 && ok;
  // From outside into the box: the tool may be inside. The inside flag is
  // the state of the previous query, read and not set, so the answer is the
  // result.
  bool inside = false;
  ok =
      pointIntersectPolyhedron(*m1, OxVector(0, 2, 0), OxVector(0, 0.5, 0), closest, pair, inside, nearest) &&
      ok;

  // An open mesh of two folded strips: from one face through to the other.
  OxPolyPhysicalExtent open;
  open.setUseAABB(true);
  OxXmlVectorVector points;
  for (OxVector const& p : {OxVector(0, 0, 0), OxVector(-1, 1, 0), OxVector(-1, 1, 1), OxVector(0, 0, 1),
                            OxVector(0, 1, 0), OxVector(0, 1, 1)})
    points.pushBack(p);
  OxXmlVectorType<OxPolygonWithKey> triangles;
  // The first two triangles span the slanted strip x = -y, the last two the strip x = 0. They meet
  // in the edge between points 0 and 3, and nothing closes the mesh.
  unsigned int const corners[4][3] = {{0, 1, 3}, {1, 2, 3}, {0, 3, 4}, {3, 5, 4}};
  for (auto const& c : corners) {
    OxPolygonWithKey triangle;
    triangle.setPointIndices(3, c[0], c[1], c[2]);
    triangles.pushBack(triangle);
  }
  open.setPoints(points);
  open.setNormalsAndPolygons(OxXmlVectorVector(), triangles);
  OxBasePhysicalExtent const* m2 = open.physicalExtent();
  if (!m2) return false;
  closest = OxClosestUnknown;
  pair = noPair();
  findNearestPointAndDistanceFromTool(OxVector(0, 2, 0.5), *m2, closest, pair, d, nearest);
  // This point lies on the strip x = 0, and the end point (-0.5, 0.5, 0.5) on the slanted one, so
  // the move crosses the gap between them. The query before it began at a vertex; this one steps
  // on from there.
  OxVector const previous(0, 0.5, 0.5);
  findNearestPointAndDistanceFromTool(previous, *m2, closest, pair, d, nearest);
  inside = false;
  return pointIntersectPolyhedron(*m2, previous, OxVector(-0.5, 0.5, 0.5), closest, pair, inside, nearest) &&
         ok;
}

// Mesh look-ups.

bool OxAABBCollisionDetection::facetCorners(OxBasePhysicalExtent const& mesh, unsigned g, unsigned f,
                                            OxVector const*& a, OxVector const*& b, OxVector const*& c,
                                            OxVector const*& n) {
  // The outputs are set only on success and point into the mesh's own tables, so they hold only as
  // long as those tables stay unchanged. A facet with more than three corners is represented by
  // its first three, and one without a stored normal is refused, because the callers dereference
  // all four pointers.
  if (mesh.numberOfPointsInFacet(g, f) < 3) return false;
  OxXmlVectorVector const& points = mesh.points();
  unsigned const i0 = mesh.getFacetPointIndex(g, f, 0);
  unsigned const i1 = mesh.getFacetPointIndex(g, f, 1);
  unsigned const i2 = mesh.getFacetPointIndex(g, f, 2);
  if (i0 >= points.size() || i1 >= points.size() || i2 >= points.size()) return false;
  OxBasePhysicalExtent::FacetNormals const& normals = mesh.normalsOfFacets();
  if (g >= normals.size() || f >= normals[g].size()) return false;
  a = &points[i0];
  b = &points[i1];
  c = &points[i2];
  n = &normals[g][f];
  return true;
}

// This is the precondition of the walk: the cases for a vertex and a line index the tables with
// the pair unchecked. For a line, both end points are checked as well as the line's own index,
// since they are used to index the vertices straight away.
bool OxAABBCollisionDetection::featureExists(OxBasePhysicalExtent const& mesh, ClosestType type,
                                             Pair const& pair) {
  unsigned const n = mesh.points().size();
  switch (static_cast<unsigned>(type)) {
    case 0:
      return first(pair) < n;
    case 1: {
      OxBasePhysicalExtent::LineTable const& lines = mesh.lineAndNeighborsVector();
      if (first(pair) >= lines.size()) return false;
      OxLineAndNeighbors const& line = lines[first(pair)];
      return line.vertexIndex0() < n && line.vertexIndex1() < n;
    }
    case 2: {
      OxVector const* a = nullptr;
      OxVector const* b = nullptr;
      OxVector const* c = nullptr;
      OxVector const* normal = nullptr;
      return facetCorners(mesh, first(pair), second(pair), a, b, c, normal);
    }
    default:
      return false;
  }
}

// Only vertices are compared, so above the middle of a face the result is one of its corners, and
// later queries step from there onto the face. The strict comparison keeps the lowest index among
// equally near vertices. On an empty mesh the type still becomes a point, while pair, distance and
// nearestPoint keep their old values.
void OxAABBCollisionDetection::scanVertices(OxBasePhysicalExtent const& mesh, OxVector const& tool,
                                            ClosestType& closestType, Pair& pair, double& distance,
                                            OxVector& nearestPoint) {
  OxXmlVectorVector const& points = mesh.points();
  double best = 1e300;
  for (unsigned i = 0; i < points.size(); ++i) {
    double const d = (points[i] - tool).mag();
    if (d < best) {
      best = d;
      pair = makePair(i, m_TheNoIndex);
      nearestPoint = points[i];
      distance = d;
    }
  }
  closestType = OxShapeProximityData::OxClosestPoint;
}

// Geometric routines.

bool OxAABBCollisionDetection::pointIsWithinTriangle(OxVector const& p, OxVector const& a, OxVector const& b,
                                                     OxVector const& c, OxVector const& n) const {
  OxVector const u = a - p;
  OxVector const v = b - p;
  OxVector const w = c - p;
  // Each value is twice the signed area of the triangle that p forms with one edge, seen along n.
  // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and n = (0, 0, 1), the point (0.25, 0.25, 0)
  // gives 0.25, 0.5 and 0.25, all of one sign; the point (1, 1, 0) gives 1, -1 and 1 and is
  // refused. Only agreement counts, not which sign, so either winding of the corners works.
  double const s[3] = {u.cross(v).dot(n), v.cross(w).dot(n), w.cross(u).dot(n)};
  int sign[3];
  for (unsigned i = 0; i < 3; ++i) {
    if (s[i] >= -1e-9 && s[i] <= 1e-9) return true;
    sign[i] = s[i] > 1e-9 ? 1 : -1;
  }
  return sign[0] == sign[1] && sign[1] == sign[2];
}

bool OxAABBCollisionDetection::edgeIntersectsWithTriangle(OxVector const& e0, OxVector const& e1,
                                                          OxVector const& a, OxVector const& b,
                                                          OxVector const& c, OxVector const& n,
                                                          double const& d, OxVector& q) const {
  // The plane is n·x + d = 0, and s0 and s1 tell how far each end lies from it, in units of n's
  // length. Equal values mean an edge parallel to the plane and would divide by zero below. With
  // s0 = 2 and s1 = -2, t is 2 / 4 = 0.5, the middle of the edge. q is written only when the edge
  // hits.
  double const s0 = n.dot(e0) + d;
  double const s1 = n.dot(e1) + d;
  if (s1 == s0) return false;
  double const t = s0 / (s0 - s1);
  if (t < 0.0 || t > 1.0) return false;
  OxVector const x = e0 + (e1 - e0) * t;
  if (!pointIsWithinTriangle(x, a, b, c, n)) return false;
  q = x;
  return true;
}

// The line is a segment: beyond either end the nearest point is that end, and
// m_CanBeProjectedOnLine stays false to tell the caller so. The flag is true only for a foot
// strictly between the ends.
double OxAABBCollisionDetection::distanceBetweenPointAndLine(OxVector const& p, OxVector const& a,
                                                             OxVector const& b, OxVector& q) {
  m_CanBeProjectedOnLine = false;
  OxVector const ab = b - a;
  double const length = ab.mag();
  if (length == 0.0) {
    q = a;
    return (p - a).mag();
  }
  // t is a length along the segment, not a fraction, which is why it is compared with length and
  // divided by it again below. For a = (0, 0, 0), b = (2, 0, 0) and p = (0.5, 1, 0), t is 1 / 2 =
  // 0.5 and q becomes (0.5, 0, 0), at distance 1. A segment of zero length has been handled before
  // this division.
  double const t = (p - a).dot(ab) / length;
  if (t <= 0.0) {
    q = a;
    return (p - a).mag();
  }
  if (t >= length) {
    q = b;
    return (p - b).mag();
  }
  q = a + (ab * t) / length;
  m_CanBeProjectedOnLine = true;
  return (p - q).mag();
}

double OxAABBCollisionDetection::distanceBetweenPointAndPolygon(OxVector const& p, OxVector const& a,
                                                                OxVector const& b, OxVector const& c,
                                                                OxVector const& n, OxVector& q) {
  // h is the signed height over the plane only if n has unit length; with another length both the
  // projection s and the returned distance would be off. The result is unsigned, and distance()
  // finds the side later.
  double const h = (p - a).dot(n);
  OxVector const s = p - n * h;
  m_CanBeProjectedOnTri = false;
  if (pointIsWithinTriangle(s, a, b, c, n)) {
    q = s;
    m_CanBeProjectedOnTri = true;
    return std::fabs(h);
  }
  // Outside the triangle the nearest corner is only the starting value; an edge replaces it when
  // it is strictly nearer. For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and p = (0.5, -1, 0),
  // corner a gives about 1.118 and edge ab then gives 1 at (0.5, 0, 0). The edge calls overwrite
  // m_CanBeProjectedOnLine, so that flag tells nothing about an earlier line query afterwards.
  OxVector const* corner = nullptr;
  if ((s - a).mag() > (s - b).mag())
    corner = (s - c).mag() < (s - b).mag() ? &c : &b;
  else
    corner = (s - c).mag() < (s - a).mag() ? &c : &a;
  q = *corner;
  double result = (p - *corner).mag();
  OxVector const* edges[3][2] = {{&a, &b}, {&b, &c}, {&a, &c}};
  for (auto const& edge : edges) {
    OxVector onEdge;
    double const d = distanceBetweenPointAndLine(p, *edge[0], *edge[1], onEdge);
    if (d < result) {
      q = onEdge;
      result = d;
    }
  }
  return result;
}

// The walk.

void OxAABBCollisionDetection::pointClosestTypeCase(OxBasePhysicalExtent const& mesh, OxVector const& tool,
                                                    Pair& pair, ClosestType& closestType, double& distance,
                                                    OxVector& nearestPoint) {
  OxXmlVectorVector const& points = mesh.points();
  // The index is copied first because pair is overwritten below while the neighbours of the old
  // vertex are still being visited. The caller must have checked it with featureExists().
  unsigned const v = first(pair);
  closestType = OxShapeProximityData::OxClosestPoint;
  nearestPoint = points[v];
  double best = (points[v] - tool).mag();
  distance = best;
  pair = makePair(v, m_TheNoIndex);
  OxBasePhysicalExtent::IndexTable const& vertexLines = mesh.vertexNeighborLinesVector();
  OxBasePhysicalExtent::LineTable const& lines = mesh.lineAndNeighborsVector();
  if (v < vertexLines.size())
    for (unsigned k = 0; k < vertexLines[v].size(); ++k) {
      unsigned const l = vertexLines[v][k].value();
      if (l >= lines.size() || lines[l].vertexIndex0() >= points.size() ||
          lines[l].vertexIndex1() >= points.size())
        continue;
      OxVector q;
      double const d =
          distanceBetweenPointAndLine(tool, points[lines[l].vertexIndex0()], points[lines[l].vertexIndex1()], q);
      // An equal distance still moves on to the line, but only if the foot lies between its ends.
      // Otherwise the nearest point is an end point, and the line would gain nothing over the
      // vertex.
      if (best >= d && m_CanBeProjectedOnLine) {
        pair = makePair(l, m_TheNoIndex);
        nearestPoint = q;
        distance = best = d;
        closestType = OxShapeProximityData::OxClosestLine;
      }
    }
  OxBasePhysicalExtent::FacetPairTable const& vertexFacets = mesh.vertexNeighborFacetsVector();
  if (v < vertexFacets.size())
    for (unsigned k = 0; k < vertexFacets[v].size(); ++k) {
      unsigned const g = vertexFacets[v][k].first().value();
      unsigned const f = vertexFacets[v][k].second().value();
      OxVector const *a, *b, *c, *n;
      if (!facetCorners(mesh, g, f, a, b, c, n)) continue;
      OxVector q;
      double const d = distanceBetweenPointAndPolygon(tool, *a, *b, *c, *n, q);
      // A facet nearer than the vertex without the projection falling inside
      // it has its nearest point on its far edge: stepping onto it lets the
      // next query reach that edge instead of stopping at this vertex.
      if ((best >= d && m_CanBeProjectedOnTri) || d < best) {
        pair = makePair(g, f);
        nearestPoint = q;
        distance = best = d;
        closestType = OxShapeProximityData::OxClosestFacet;
      }
    }
}

void OxAABBCollisionDetection::lineClosestTypeCase(OxBasePhysicalExtent const& mesh, OxVector const& tool,
                                                   Pair& pair, ClosestType& closestType, double& distance,
                                                   OxVector& nearestPoint) {
  OxXmlVectorVector const& points = mesh.points();
  unsigned const l = first(pair);
  OxLineAndNeighbors const& line = mesh.lineAndNeighborsVector()[l];
  unsigned const i0 = line.vertexIndex0();
  unsigned const i1 = line.vertexIndex1();
  closestType = OxShapeProximityData::OxClosestLine;
  OxVector q;
  double const d = distanceBetweenPointAndLine(tool, points[i0], points[i1], q);
  nearestPoint = q;
  distance = d;
  pair = makePair(l, m_TheNoIndex);
  unsigned const nearer = (points[i1] - tool).mag() > (points[i0] - tool).mag() ? i0 : i1;
  double const dv = (points[nearer] - tool).mag();
  // When the foot falls beyond an end, the line's distance is exactly that of the end point, so
  // the test for equality hands the walk over to the vertex, whose other lines and facets the next
  // query can try.
  if (d >= dv) {
    pair = makePair(nearer, m_TheNoIndex);
    nearestPoint = points[nearer];
    distance = dv;
    closestType = OxShapeProximityData::OxClosestPoint;
  }
  OxBasePhysicalExtent::FacetPairVector const& facets = line.facetIndexVector();
  for (unsigned k = 0; k < facets.size(); ++k) {
    unsigned const g = facets[k].first().value();
    unsigned const f = facets[k].second().value();
    OxVector const *a, *b, *c, *n;
    if (!facetCorners(mesh, g, f, a, b, c, n)) continue;
    double const dq = distanceBetweenPointAndPolygon(tool, *a, *b, *c, *n, q);
    // As for a vertex: a strictly nearer facet beside the line leads on to
    // its nearer edge or corner; otherwise the walk stalls at this line.
    if ((distance >= dq && m_CanBeProjectedOnTri) || dq < distance) {
      pair = makePair(g, f);
      nearestPoint = q;
      distance = dq;
      closestType = OxShapeProximityData::OxClosestFacet;
    }
  }
}

void OxAABBCollisionDetection::facetClosestTypeCase(OxBasePhysicalExtent const& mesh, OxVector const& tool,
                                                    Pair& pair, ClosestType& closestType, double& distance,
                                                    OxVector& nearestPoint) {
  OxXmlVectorVector const& points = mesh.points();
  unsigned const g = first(pair);
  unsigned const f = second(pair);
  OxVector const *a, *b, *c, *n;
  if (!facetCorners(mesh, g, f, a, b, c, n)) return;
  closestType = OxShapeProximityData::OxClosestFacet;
  OxVector q;
  distance = distanceBetweenPointAndPolygon(tool, *a, *b, *c, *n, q);
  nearestPoint = q;
  // While the tool projects onto the facet, the walk stays here and tries no neighbour.
  if (m_CanBeProjectedOnTri) return;
  // The search starts afresh instead of from the facet's own distance: the nearest point already
  // lies on the facet's border, so an edge or corner is usually no nearer than the facet, and the
  // pair would otherwise never leave it. If no neighbour is usable, the facet and its distance
  // stand.
  double best = 1e300;
  OxBasePhysicalExtent::FacetLineTable const& facetLines = mesh.facetNeighborLinesVector();
  OxBasePhysicalExtent::LineTable const& lines = mesh.lineAndNeighborsVector();
  if (g < facetLines.size() && f < facetLines[g].size())
    for (unsigned k = 0; k < facetLines[g][f].size(); ++k) {
      unsigned const l = facetLines[g][f][k].value();
      if (l >= lines.size() || lines[l].vertexIndex0() >= points.size() ||
          lines[l].vertexIndex1() >= points.size())
        continue;
      double const dl =
          distanceBetweenPointAndLine(tool, points[lines[l].vertexIndex0()], points[lines[l].vertexIndex1()], q);
      if (best >= dl && m_CanBeProjectedOnLine) {
        pair = makePair(l, m_TheNoIndex);
        nearestPoint = q;
        distance = best = dl;
        closestType = OxShapeProximityData::OxClosestLine;
      }
    }
  unsigned const corners = mesh.numberOfPointsInFacet(g, f);
  for (unsigned j = 0; j < corners; ++j) {
    unsigned const v = mesh.getFacetPointIndex(g, f, j);
    if (v >= points.size()) continue;
    double const dv = (points[v] - tool).mag();
    // The strict comparison keeps a line found above when a corner is merely as near. This loop
    // takes in every corner of the facet, also those beyond the three that facetCorners()
    // delivers.
    if (best > dv) {
      pair = makePair(v, m_TheNoIndex);
      nearestPoint = points[v];
      distance = best = dv;
      closestType = OxShapeProximityData::OxClosestPoint;
    }
  }
}

// One call makes at most one step, to a neighbour of the given feature, so after a large move the
// result may need further calls to settle. closestType and pair are both input and output and must
// be handed back unchanged together for the next query.
void OxAABBCollisionDetection::findNearestPointAndDistanceFromTool(OxVector const& tool,
                                                                   OxBasePhysicalExtent const& mesh,
                                                                   ClosestType& closestType, Pair& pair,
                                                                   double& distance, OxVector& nearestPoint) {
  // A stored type or pair can name a feature this mesh lacks (stale or
  // hostile proximity data): the walk would read past the tables. Such a
  // feature is treated as unknown.
  if (closestType != OxClosestUnknown && !featureExists(mesh, closestType, pair)) closestType = OxClosestUnknown;
  switch (static_cast<unsigned>(closestType)) {
    case 0:
      pointClosestTypeCase(mesh, tool, pair, closestType, distance, nearestPoint);
      return;
    case 1:
      lineClosestTypeCase(mesh, tool, pair, closestType, distance, nearestPoint);
      return;
    case 2:
      facetClosestTypeCase(mesh, tool, pair, closestType, distance, nearestPoint);
      return;
    default:
      scanVertices(mesh, tool, closestType, pair, distance, nearestPoint);
      return;
  }
}

// True means that the side still has to be determined, not that the tool is inside; distance()
// settles that with the normal. `inside` is the answer of the previous query and is only read
// here.
bool OxAABBCollisionDetection::pointIntersectPolyhedron(OxBasePhysicalExtent const& mesh,
                                                        OxVector const& previousTool, OxVector const& tool,
                                                        ClosestType& closestType, Pair& pair, bool& inside,
                                                        OxVector& nearestPoint) {
  bool const known = closestType != OxClosestUnknown && featureExists(mesh, closestType, pair);
  // After a query that ended inside, the bounding box is not consulted; the walk just goes on, and
  // the sign in distance() shows whether the tool has come out.
  if (inside) {
    if (!known) return false;
    double ignored = 0.0;
    findNearestPointAndDistanceFromTool(tool, mesh, closestType, pair, ignored, nearestPoint);
    return true;
  }
  if (mesh.AABBGen().outsideBoundingCube(previousTool, tool)) {
    m_FirstCollisionCheck = true;
    return false;
  }
  OxXmlVectorVector const& points = mesh.points();
  if (!known) {
    double ignored = 0.0;
    scanVertices(mesh, tool, closestType, pair, ignored, nearestPoint);
    return true;
  }
  // The feature is kept and only its nearest point is worked out again for this tool position; the
  // distances returned by the helpers are dropped because distance() derives its own from
  // nearestPoint.
  switch (static_cast<unsigned>(closestType)) {
    case 0:
      nearestPoint = points[first(pair)];
      break;
    case 1: {
      OxLineAndNeighbors const& line = mesh.lineAndNeighborsVector()[first(pair)];
      distanceBetweenPointAndLine(tool, points[line.vertexIndex0()], points[line.vertexIndex1()], nearestPoint);
      break;
    }
    default: {
      OxVector const *a, *b, *c, *n;
      // The result can be ignored because `known` has already shown, through featureExists(), that
      // this same look-up succeeds; without that the four pointers would be uninitialised.
      facetCorners(mesh, first(pair), second(pair), a, b, c, n);
      distanceBetweenPointAndPolygon(tool, *a, *b, *c, *n, nearestPoint);
      break;
    }
  }
  return true;
}

// On false, the tip index or a mesh was unusable, and the output arguments have not been touched.
// On success tip is in the frame of a's mesh and nearestPoint in that of b's; distance is negative
// when the tip counts as inside.
bool OxAABBCollisionDetection::distance(OxShape const& a, OxShape const& b,
                                        OxCoordinateSystemTransformation const& xf,
                                        OxCoordinateSystemTransformation&, OxVector& tip,
                                        ClosestType& closestType, Pair& pair, bool& inside, double& distance,
                                        OxVector& nearestPoint) {
  // The flag tells of this query's jump only.
  m_TooFarAway = false;
  OxBasePhysicalExtent const* meshA = a.physicalExtent();
  OxBasePhysicalExtent const* meshB = b.physicalExtent();
  unsigned const tipIndex = meshA ? meshA->tipPointIndex().value() : m_TheNoIndex;
  if (tipIndex == m_TheNoIndex) {
    Ox::Print::instance().write(4, "OxAABBCollisionDetection::distance tipPointIndex() wasn't set\n");
    return false;
  }
  if (tipIndex >= meshA->points().size()) {
    Ox::Print::instance().write(4, "OxAABBCollisionDetection::distance tip point %u, the mesh has %u vertices\n",
                                tipIndex, meshA->points().size());
    return false;
  }
  if (meshB == nullptr) {
    Ox::Print::instance().write(4, "OxAABBCollisionDetection::distance the measured shape has no mesh\n");
    return false;
  }
  tip = meshA->points()[tipIndex];
  OxVector const old = m_CurrToolPosition;
  // The tip is given in a's coordinates and the inverse takes it into b's, so xf maps from b to a.
  // All that follows happens in b's frame, and a motion of either shape appears as a motion of the
  // tool.
  OxVector const tool = xf.inverse() * tip;
  m_CurrToolPosition = tool;
  // The step is measured from the position of the previous call, which was saved before being
  // replaced: from (0, 2, 0) to (0, 2.03, 0) is 0.03 and exceeds the limit. m_TooFarAway reports
  // such a jump until the next call clears it.
  if ((tool - old).mag() > 0.02 && !m_FirstCollisionCheck) {
    reset();
    m_FirstCollisionCheck = true;
    m_TooFarAway = true;
  }
  findNearestPointAndDistanceFromTool(tool, *meshB, closestType, pair, distance, nearestPoint);
  if (pointIntersectPolyhedron(*meshB, old, tool, closestType, pair, inside, nearestPoint)) {
    OxVector const* normal = nullptr;
    unsigned const i = first(pair);
    // The normal must come from the table that matches the feature's type, as the same index names
    // different things in each. Each table's size is checked separately from the feature itself.
    switch (static_cast<unsigned>(closestType)) {
      case 1:
        if (i < meshB->normalsOfLines().size()) normal = &meshB->normalsOfLines()[i];
        break;
      case 2:
        if (i < meshB->normalsOfFacets().size() && second(pair) < meshB->normalsOfFacets()[i].size())
          normal = &meshB->normalsOfFacets()[i][second(pair)];
        break;
      default:
        if (i < meshB->normalsOfPoints().size()) normal = &meshB->normalsOfPoints()[i];
        break;
    }
    OxVector const r = nearestPoint - tool;
    double const length = r.mag();
    // Without a normal the side cannot be told: the tip counts as outside.
    if (normal == nullptr || normal->dot(r) < 0.0) {
      distance = length;
      inside = false;
    } else {
      distance = -length;
      inside = true;
    }
    m_CollisionDistance = distance;
  } else {
    // No sign is needed here, so the query uses the call for a second step of the walk, which
    // brings the feature closer to the true nearest one.
    findNearestPointAndDistanceFromTool(tool, *meshB, closestType, pair, distance, nearestPoint);
    m_CollisionDistance = distance;
    inside = false;
  }
  return true;
}

// index keeps the caller's value for an unknown type or an unusable line, so it must be
// initialised beforehand. A vertex index is passed on without a range check, and a facet without a
// usable corner gives 0.
void OxAABBCollisionDetection::findClosestVertex(OxBasePhysicalExtent const& mesh,
                                                 ClosestType const& closestType, Pair const& pair,
                                                 OxVector const& point, unsigned int& index) const {
  OxXmlVectorVector const& points = mesh.points();
  switch (static_cast<unsigned>(closestType)) {
    case 0:
      index = first(pair);
      return;
    case 1: {
      if (first(pair) >= mesh.lineAndNeighborsVector().size()) return;
      OxLineAndNeighbors const& line = mesh.lineAndNeighborsVector()[first(pair)];
      if (line.vertexIndex0() >= points.size() || line.vertexIndex1() >= points.size()) return;
      index = (points[line.vertexIndex1()] - point).mag() > (points[line.vertexIndex0()] - point).mag()
                  ? line.vertexIndex0()
                  : line.vertexIndex1();
      return;
    }
    case 2: {
      double best = 1e300;
      unsigned result = 0;
      unsigned const corners = mesh.numberOfPointsInFacet(first(pair), second(pair));
      for (unsigned j = 0; j < corners; ++j) {
        unsigned const v = mesh.getFacetPointIndex(first(pair), second(pair), j);
        if (v >= points.size()) continue;
        double const d = (points[v] - point).mag();
        if (best > d) {
          best = d;
          result = v;
        }
      }
      index = result;
      return;
    }
    default:
      return;
  }
}

// The type comes from `data`, but the pair and the point it is combined with come from this
// object, so both must describe the same query.
unsigned int OxAABBCollisionDetection::nearPointID(OxShape const& shape, OxShapeProximityData const& data) const {
  OxBasePhysicalExtent const* mesh = shape.physicalExtent();
  unsigned const type = data.closestPoint2();
  if (type == 3) return m_TheNoIndex;
  if (type > 3) return 0;
  if (mesh == nullptr) return m_TheNoIndex;
  // A feature the mesh lacks has no nearest vertex.
  if (!featureExists(*mesh, static_cast<ClosestType>(type), m_NearestObjectPair)) return m_TheNoIndex;
  unsigned index = 0;
  if (type == 2) {
    // Only the facet's first three corners count here.
    OxXmlVectorVector const& points = mesh->points();
    double best = 1e300;
    for (unsigned j = 0; j < 3; ++j) {
      // featureExists() has already shown that the facet has three corners and that their indices
      // are in range, so the vertices are read without a further check.
      unsigned const v = mesh->getFacetPointIndex(first(m_NearestObjectPair), second(m_NearestObjectPair), j);
      double const d = (points[v] - m_NearestPointInB).mag();
      if (best > d) {
        best = d;
        index = v;
      }
    }
    return index;
  }
  findClosestVertex(*mesh, static_cast<ClosestType>(type), m_NearestObjectPair, m_NearestPointInB, index);
  return index;
}
