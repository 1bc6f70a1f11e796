#ifndef OX_GEOMETRY_OXFACETGEOMETRY_H
#define OX_GEOMETRY_OXFACETGEOMETRY_H

#include <cmath>

#include "foundCore/oxVector.h"
#include "geometry/elements/oxLineSegment.h"

/// The geometry that the polygon and triangle records share: a facet is seen
/// through `vertex(i)`, i below n, edge i running from vertex i to vertex
/// i + 1 (the last back to vertex 0). Callers check the vertex indices first.
namespace OxFacetGeometry {

/// Marker of a missing distance.
double const NoDistance = 1e300;

inline int sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

/// Unit normal of the first three vertices (right-hand rule); the zero vector
/// for collinear vertices.
template <class Vertex>
OxVector normal(Vertex const& vertex) {
  OxVector const& p0 = vertex(0);
  return (vertex(1) - p0).cross(vertex(2) - p0).unitVector();
}

/// Same-side test of q against the facet outline, projected along the
/// dominant axis of the normal so that no square root is needed. A point on
/// an edge strictly between its ends is inside, a vertex is not. A zero
/// normal (a facet without area) holds no point.
template <class Vertex>
bool inOutline(unsigned int n, Vertex const& vertex, OxVector const& normal, OxVector const& q) {
  double const ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
  double const m = std::fmax(ax, std::fmax(ay, az));
  if (!(m > 0)) return false;
  int const axis = ax == m ? 0 : (ay == m ? 1 : 2);
  auto project = [axis](OxVector const& v, double& u, double& w) {
    switch (axis) {
      case 0:
        u = v.z;
        w = v.y;
        break;
      case 1:
        u = v.x;
        w = v.z;
        break;
      default:
        u = v.x;
        w = v.y;
        break;
    }
  };
  double qu, qv;
  project(q, qu, qv);
  int previous = 0;
  for (unsigned int i = 0; i < n; ++i) {
    double au, av, bu, bv;
    project(vertex(i), au, av);
    project(vertex(i + 1 < n ? i + 1 : 0), bu, bv);
    double const eu = bu - au, ev = bv - av, wu = qu - au, wv = qv - av;
    double const c = eu * wv - ev * wu;
    if (c == 0) return sign(wu) == sign(eu) && sign(wv) == sign(ev) && eu * eu + ev * ev > wu * wu + wv * wv;
    int const side = c > 0 ? 1 : -1;
    if (i > 0 && side != previous) return false;
    previous = side;
  }
  return true;
}

template <class Vertex>
OxLineSegment edge(unsigned int n, Vertex const& vertex, unsigned int i) {
  return OxLineSegment(vertex(i), vertex(i + 1 < n ? i + 1 : 0));
}

/// Least distance from p to an edge; NoDistance without vertices.
template <class Vertex>
double edgeDistance(unsigned int n, Vertex const& vertex, OxVector const& p) {
  double m = NoDistance;
  for (unsigned int i = 0; i < n; ++i) m = std::fmin(m, edge(n, vertex, i).distanceTo(p));
  return m;
}

/// Least distance from the segment to an edge; NoDistance without vertices.
template <class Vertex>
double edgeDistance(unsigned int n, Vertex const& vertex, OxLineSegment const& s) {
  double m = NoDistance;
  for (unsigned int i = 0; i < n; ++i) m = std::fmin(m, s.distanceTo(edge(n, vertex, i)));
  return m;
}

/// Least distance between the edges of two facets.
template <class VertexA, class VertexB>
double edgeEdgeDistance(unsigned int na, VertexA const& a, unsigned int nb, VertexB const& b) {
  double m = NoDistance;
  for (unsigned int i = 0; i < na; ++i) {
    OxLineSegment const ea = edge(na, a, i);
    for (unsigned int j = 0; j < nb; ++j) m = std::fmin(m, ea.distanceTo(edge(nb, b, j)));
  }
  return m;
}

/// Signed distance of p from the facet: the plane distance where p lies over
/// the facet, else the nearest edge's distance with the sign of p's side (a
/// point in the plane, or a facet without area, counts as on the normal's
/// side). `inFacet` is the facet's point test.
template <class Vertex, class InFacet>
double pointDistance(unsigned int n, Vertex const& vertex, OxVector const& normal, OxVector const& p,
                     InFacet const& inFacet) {
  double const d = normal.dot(p - vertex(0));
  double const m = edgeDistance(n, vertex, p);
  double r = d < 0 ? -m : m;
  if (std::fabs(r) > std::fabs(d) && inFacet(p - normal * d)) r = d;
  return r;
}

/// Segment test: whether the segment touches the facet. `inFacet` is the
/// facet's point test.
template <class Vertex, class InFacet>
bool segmentTouches(unsigned int n, Vertex const& vertex, OxVector const& normal, OxLineSegment const& s,
                    InFacet const& inFacet) {
  OxVector const& a = s.endpoint0();
  OxVector const& b = s.endpoint1();
  if (a == b) return inFacet(a);
  OxVector const dir = b - a;
  double const num = (vertex(0) - a).dot(normal);
  double const den = dir.dot(normal);
  if (std::fabs(den) > 1e-300) {
    double const t = num / den;
    if (t > 1 || t < 0) return false;
    return inFacet(a + dir * t);
  }
  if (std::fabs(num) > 1e-300) return false;
  bool const atA = inFacet(a);
  bool const atB = inFacet(b);
  if (atA || atB) return true;
  for (unsigned int i = 0; i < n; ++i)
    if (edge(n, vertex, i).distanceSquaredTo(s) == 0) return true;
  return false;
}

/// Signed distance of the segment from the facet, 0 when it touches.
template <class Vertex, class InFacet>
double segmentDistance(unsigned int n, Vertex const& vertex, OxVector const& normal, OxLineSegment const& s,
                       InFacet const& inFacet) {
  if (segmentTouches(n, vertex, normal, s, inFacet)) return 0;
  OxVector const& a = s.endpoint0();
  OxVector const& b = s.endpoint1();
  double const d0 = normal.dot(a - vertex(0));
  double const d1 = normal.dot(b - vertex(0));
  double const m = edgeDistance(n, vertex, s);
  // The side of endpoint 0, or of endpoint 1 when endpoint 0 lies in the plane.
  double const side = d0 != 0 ? d0 : d1;
  double r = side < 0 ? -m : m;
  if (std::fabs(r) > std::fabs(d0) && inFacet(a - normal * d0)) r = d0;
  if (std::fabs(r) > std::fabs(d1) && inFacet(b - normal * d1)) r = d1;
  return r;
}

}  // namespace OxFacetGeometry

#endif
