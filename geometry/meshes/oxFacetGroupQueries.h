#ifndef OX_GEOMETRY_OXFACETGROUPQUERIES_H
#define OX_GEOMETRY_OXFACETGROUPQUERIES_H

// Queries that the polygon and triangle meshes answer alike over their
// surface-keyed facet groups (a vector of pairs: key, facet records). The
// facet record gives plane(), checkIntersect of a point and of a segment and
// distanceTo of a point.

#include <string>

#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/spatial/oxXmlVectorVector.h"

namespace OxFacetGroupQueries {

/// Smallest distance from the point to a vertex; 1e300 without vertices.
inline double vertexDistance(OxXmlVectorVector const& points, OxVector const& point) {
  double best = 1e300;
  for (OxVector const& p : points.vectorContainer()) {
    double const d = p.distanceTo(point);
    if (d < best) best = d;
  }
  return best;
}

/// Smallest distance from the segment to a vertex; 1e300 without vertices.
inline double vertexDistance(OxXmlVectorVector const& points, OxLineSegment const& segment) {
  double best = 1e300;
  for (OxVector const& p : points.vectorContainer()) {
    double const d = segment.distanceTo(p);
    if (d < best) best = d;
  }
  return best;
}

/// Convex: no facet plane has the point strictly outside (true without
/// facets). Otherwise: some facet holds the point.
template <class Groups>
bool holdsPoint(Groups const& groups, bool convex, OxVector const& point) {
  for (unsigned g = 0; g < groups.size(); ++g)
    for (auto const& facet : groups[g].second().vectorContainer()) {
      if (convex) {
        if (facet.plane().distanceTo(point) > 0.0) return false;
      } else if (facet.checkIntersect(point)) {
        return true;
      }
    }
  return convex;
}

/// The segment touches the mesh: an endpoint inside, or a facet it meets.
template <class Groups>
bool touchesSegment(Groups const& groups, bool convex, OxLineSegment const& segment) {
  OxVector const& a = segment.endpoint0();
  OxVector const& b = segment.endpoint1();
  if (a == b) return holdsPoint(groups, convex, a);
  if (holdsPoint(groups, convex, a) || holdsPoint(groups, convex, b)) return true;
  for (unsigned g = 0; g < groups.size(); ++g)
    for (auto const& facet : groups[g].second().vectorContainer())
      if (facet.checkIntersect(segment)) return true;
  return false;
}

/// The key of the group of the facet that holds the vertex (or lies nearest
/// to it) among the facets of its vertex-to-facet entry. The two messages end
/// with `lineEnd`. The result refers to a group key or to `nullName`.
template <class Groups, class FacetTable>
std::string const& impactedSurface(Groups const& groups, FacetTable const& vertexFacets,
                                   OxXmlVectorVector const& points, unsigned index, std::string const& nullName,
                                   char const* lineEnd) {
  if (index >= vertexFacets.size() || index >= points.size()) {
    Ox::Print::instance().write(4, "OxBasePhysicalExtent::impactedSurface-->No polygons in physical extent%s",
                                lineEnd);
    return nullName;
  }
  OxVector const& vertex = points[index];
  auto const& facets = vertexFacets[index];
  auto valid = [&](unsigned g, unsigned f) { return g < groups.size() && f < groups[g].second().size(); };
  for (unsigned k = 0; k < facets.size(); ++k) {
    unsigned const g = facets[k].first().value();
    unsigned const f = facets[k].second().value();
    if (valid(g, f) && groups[g].second()[f].checkIntersect(vertex)) return groups[g].first().value();
  }
  double best = 1e300;
  unsigned bestGroup = 0;
  for (unsigned k = 0; k < facets.size(); ++k) {
    unsigned const g = facets[k].first().value();
    unsigned const f = facets[k].second().value();
    if (!valid(g, f)) continue;
    double const d = groups[g].second()[f].distanceTo(vertex);
    if (d < best) {
      best = d;
      bestGroup = g;
    }
  }
  if (best < 1e300) return groups[bestGroup].first().value();
  Ox::Print::instance().write(4, "OxBasePhysicalExtent::impactedSurface-->No closest polygon found%s", lineEnd);
  if (groups.size() == 0) return nullName;
  return groups[0].first().value();
}

}  // namespace OxFacetGroupQueries

#endif
