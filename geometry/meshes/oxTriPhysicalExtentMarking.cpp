// Surface marking, texture coordinates at a contact and the visible twitch of
// the triangle mesh. The corner positions come from the caller's vertex list
// (the current positions held by the deformation state), never from the
// mesh's own vertices; the triangles and texture points come from the mesh.

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAABBCollisionDetection.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"

namespace {

// Stands for a texture coordinate that is not known. It is assigned and later compared with ==,
// never computed with, so the exact comparison holds.
constexpr double Unset = 1e300;
/// Half length in uv units of a point mark.
constexpr double PointMarkHalfLength = 0.005;

OxTriPhysicalExtent::UvPair uv(double u, double v) {
  OxTriPhysicalExtent::UvPair pair;
  pair.first() = u;
  pair.second() = v;
  return pair;
}

/// Hands the renderer a segment to draw.
void publish(OxGeometryOverwriteDescriptor& descriptor, OxGeometryOverwriteDescriptor::UvSegment const& line,
             OxColor const& color, double width) {
  descriptor.setMarkedUvCoordinates(line);
  descriptor.setIsActivatedForMarking(true);
  // markingOnCollision reads this flag as "the renderer has drawn the segment". Clearing it marks
  // the segment as still waiting, so a further contact before the drawing keeps the segment's
  // start and moves only its end.
  descriptor.setOverWritten(false);
  descriptor.setUseTextureForMarkedLine(false);
  descriptor.setMarkedLineWidth(width);
  descriptor.setMarkedLinecolor(color);
}

}  // namespace

OxBasePhysicalExtent::FacetPair OxTriPhysicalExtent::findCollidedFacet(unsigned const&, OxVector const& p,
                                                                       OxVector const& q,
                                                                       OxXmlVectorVector const& points) {
  // The vertex argument is unnamed and plays no part: the facets searched are those around the
  // vertex of the caller's list nearest to p, while q decides among them.
  unsigned const v = pickNearestVertexIndex(p, points);
  double best = 1e300;
  FacetPair result;
  result.first() = 0u;
  result.second() = 0u;
  OxAABBCollisionDetection engine;
  if (v < m_VertexNeighborFacetsVector.size() && v < points.size()) {
    FacetPairVector const& facets = m_VertexNeighborFacetsVector[v];
    unsigned const n = points.size();
    for (unsigned e = 0; e < facets.size(); ++e) {
      unsigned const g = facets[e].first().value();
      unsigned const f = facets[e].second().value();
      OxTriangle const* triangle = triangleAt(g, f);
      // The triangles index the mesh's vertices, but the positions come from the caller's list,
      // which may be shorter. A facet with a corner beyond that list is passed over.
      if (triangle == nullptr || triangle->pointIndex(0) >= n || triangle->pointIndex(1) >= n ||
          triangle->pointIndex(2) >= n)
        continue;
      OxVector const& A = points[triangle->pointIndex(0)];
      OxVector const& B = points[triangle->pointIndex(1)];
      OxVector const& C = points[triangle->pointIndex(2)];
      OxVector const normal = OxTriangle().calculateNormalOfTriangle(A, B, C);
      OxVector nearest;
      double const d = engine.distanceBetweenPointAndPolygon(q, A, B, C, normal, nearest);
      // Neighbouring facets share edges, so equal distances are common; the strict comparison
      // keeps the facet listed first.
      if (d < best) {
        best = d;
        result = facets[e];
      }
    }
  }
  double const m = (p - q).mag();
  // The accepted distance scales with the gap between p and q: with the two 0.01 apart, a facet
  // 0.015 from q is taken and one 0.025 away is refused. When no facet could be measured, best is
  // still 1e300 and ends up here as well, so the (0, 0) set at the top is not mistaken for a hit.
  if (best > 2.0 * m || best < 0.0) {
    Ox::Print::instance().write(0, "OxTriPhysicalExtent::findCollidedFacet CAN'T FIND FACET\n");
    result.first() = m_TheNoIndex;
    result.second() = m_TheNoIndex;
  }
  return result;
}

OxTriPhysicalExtent::UvPair OxTriPhysicalExtent::uvCoordsAtCollisionPoint(unsigned const& index,
                                                                         OxVector const& p, OxVector const& q,
                                                                         OxXmlVectorVector const& points) {
  FacetPair const facet = findCollidedFacet(index, p, q, points);
  if (facet.first().value() == m_TheNoIndex) return uv(Unset, Unset);
  OxTriangle const* triangle = triangleAt(facet.first().value(), facet.second().value());
  unsigned const raster = m_RasterMapPoints.size();
  // findCollidedFacet has already held the facet's corner indices against `points`, so only the
  // texture indices remain to be checked before the lists are read.
  if (triangle == nullptr || triangle->rasterMapIndex(0) >= raster || triangle->rasterMapIndex(1) >= raster ||
      triangle->rasterMapIndex(2) >= raster) {
    Ox::Print::instance().write(
        4, "OxTriPhysicalExtent::uvCoordsAtCollisionPoint the facet has no texture points in the mesh\n");
    return uv(Unset, Unset);
  }
  OxVector const& A = points[triangle->pointIndex(0)];
  OxVector const& B = points[triangle->pointIndex(1)];
  OxVector const& C = points[triangle->pointIndex(2)];
  OxPlanarVector const& RA = m_RasterMapPoints[triangle->rasterMapIndex(0)];
  OxPlanarVector const& RB = m_RasterMapPoints[triangle->rasterMapIndex(1)];
  OxPlanarVector const& RC = m_RasterMapPoints[triangle->rasterMapIndex(2)];
  OxAABBCollisionDetection engine;
  OxVector X;
  // Only X is wanted here, the facet point that belongs to the distance; the distance itself is
  // dropped. The weights are taken at X because p may lie off the facet.
  engine.distanceBetweenPointAndPolygon(p, A, B, C, OxTriangle().calculateNormalOfTriangle(A, B, C), X);
  // Barycentric weights of X: the texture is affine over the facet, so the
  // weights of the position are the weights of the texture point.
  OxVector const e0 = B - A;
  OxVector const e1 = C - A;
  OxVector const e2 = X - A;
  double const d00 = e0.dot(e0);
  double const d01 = e0.dot(e1);
  double const d11 = e1.dot(e1);
  double const d20 = e2.dot(e0);
  double const d21 = e2.dot(e1);
  // This equals the squared length of e0 x e1, so it is zero for a facet without area. With A
  // (0,0,0), B (2,0,0), C (0,1,0) and X (0.5,0.5,0): d00 = 4, d01 = 0, d11 = 1, d20 = 1, d21 =
  // 0.5. The denominator is 4, wb = 1/4 = 0.25, wc = 2/4 = 0.5 and wa = 0.25.
  double const denominator = d00 * d11 - d01 * d01;
  // A facet without area has no weights: its first corner's texture point.
  if (!(denominator > 0.0)) return uv(RA.x(), RA.y());
  double const wb = (d11 * d20 - d01 * d21) / denominator;
  double const wc = (d00 * d21 - d01 * d20) / denominator;
  double const wa = 1.0 - wb - wc;
  return uv(wa * RA.x() + wb * RB.x() + wc * RC.x(), wa * RA.y() + wb * RB.y() + wc * RC.y());
}

bool OxTriPhysicalExtent::markingOnCollisionPoint(bool const&, unsigned const& closest, OxVector const& p,
                                                  OxVector const& q, OxXmlVectorVector const& points,
                                                  OxColor const& color, double const& width) {
  // The vertex is searched afresh from q. The caller's index serves only the comparison below: a
  // mismatch is reported and the marking goes on.
  unsigned const a = pickNearestVertexIndex(q, points);
  if (a != closest)
    Ox::Print::instance().write(4, "OxTriPhysicalExtent::markingOnCollisionPoint 'We get wrong closestPtID' \n");
  UvPair const at = uvCoordsAtCollisionPoint(a, p, q, points);
  OxGeometryOverwriteDescriptor& descriptor = m_GeometryOverwriteDescriptor;
  double const u = at.first().value();
  double const v = at.second().value();
  // Testing u alone is enough, since uvCoordsAtCollisionPoint gives back both coordinates unset or
  // neither.
  if (u == Unset) {
    descriptor.setIsActivatedForMarking(false);
    return false;
  }
  OxGeometryOverwriteDescriptor::UvSegment line;
  // The mark runs along u at constant v: a contact at (0.5, 0.25) gives the segment from (0.495,
  // 0.25) to (0.505, 0.25).
  line.first() = uv(u - PointMarkHalfLength, v);
  line.second() = uv(u + PointMarkHalfLength, v);
  // The descriptor is the one that also holds a stroke in progress, so a point mark replaces the
  // stroke's current segment.
  publish(descriptor, line, color, width);
  return true;
}

// The stroke's state lives in the descriptor between calls, as a segment whose ends may be unset.
// For contacts a, b, c with newLine on the first: a stores (a, unset) and returns false, b
// publishes (a, b), and c publishes (b, c) if the renderer has drawn the previous segment, or (a,
// c) if it has not.
bool OxTriPhysicalExtent::markingOnCollision(bool const& newLine, unsigned const& closest, OxVector const& p,
                                             OxVector const& q, OxXmlVectorVector const& points,
                                             OxColor const& color, double const& width) {
  unsigned const a = pickNearestVertexIndex(q, points);
  if (a != closest)
    Ox::Print::instance().write(4, "OxTriPhysicalExtent::markingOnCollision 'We got wrong closestPtID' \n");
  UvPair const at = uvCoordsAtCollisionPoint(a, p, q, points);
  OxGeometryOverwriteDescriptor& descriptor = m_GeometryOverwriteDescriptor;
  if (at.first().value() == Unset && at.second().value() == Unset) {
    descriptor.setIsActivatedForMarking(false);
    return false;
  }
  OxGeometryOverwriteDescriptor::UvSegment line = descriptor.markedUvCoordinates();
  bool const startSet = line.first().first().value() != Unset;
  bool const endSet = line.second().first().value() != Unset;
  if (newLine || (!startSet && !endSet)) {
    // A new stroke starts here: only its start is known.
    line.first() = at;
    // The unset end is what sends the next contact into the branch that completes the first
    // segment.
    line.second() = uv(Unset, Unset);
    descriptor.setMarkedUvCoordinates(line);
    descriptor.setIsActivatedForMarking(false);
    return false;
  }
  if (startSet && !endSet) {
    line.second() = at;
  } else {
    // Once the renderer has drawn a segment the next one starts at its end,
    // so that the segments form one polyline.
    if (descriptor.overWritten()) line.first() = line.second();
    // While the previous segment is undrawn its start is kept and only the end moves on, so the
    // stroke has no gap, though the contact in between is dropped.
    line.second() = at;
  }
  publish(descriptor, line, color, width);
  return true;
}

// Each active call adds its move to the current positions, so displacements build up from call to
// call until an inactive call puts the vertices back on `points`.
bool OxTriPhysicalExtent::twitchInRegionOfVisibleTwitch(unsigned const& index, OxVector const& centre,
                                                        double const& radius, OxVector const& displacement,
                                                        double const& maxAmplitude,
                                                        OxXmlVectorVector const& points, bool const& active) {
  // The index is only checked against the vertex count; which vertices move is decided by the
  // centre and the radius.
  unsigned const n = m_Points.size();
  if (index > n) return false;
  // The rest positions are the caller's list; a shorter one would be read
  // past its end.
  if (points.size() < n) {
    Ox::Print::instance().write(
        4, "OxTriPhysicalExtent::twitchInRegionOfVisibleTwitch %u rest positions for %u vertices\n",
        points.size(), n);
    return false;
  }
  double const r2 = radius * radius;
  if (m_DeformedMarks.size() != n) m_DeformedMarks.assign(n, false);
  // Vertices that no triangle uses have no entry in the table.
  auto recordFacets = [&](unsigned i) {
    if (i >= m_VertexNeighborFacetsVector.size()) return;
    FacetPairVector const& facets = m_VertexNeighborFacetsVector[i];
    // Vertices of one facet each report it, and checkModifiedFacetIndices drops the repeats.
    for (unsigned e = 0; e < facets.size(); ++e) checkModifiedFacetIndices(facets[e]);
  };
  for (unsigned i = 0; i < n; ++i) {
    if (!active) {
      // The deformed marks stay set here, so the next active call still records the facets of a
      // marked vertex that lies outside its region.
      m_Points[i] = points[i];
      continue;
    }
    // A vertex outside the region has this default value added to it below, so the step relies on
    // a new OxVector being zero.
    OxVector move;
    double const d2 = (points[i] - centre).magSquared();
    if (d2 < r2) {
      // Distance is measured from the rest position, so the region does not drift with the
      // deformation. With radius 2 and a vertex 1 away, d2 / r2 = 1/4 and it takes 0.75 of the
      // displacement; at the rim the share falls to zero. A zero radius never gets here, so there
      // is no division by zero.
      move = displacement * (1.0 - d2 / r2);
      m_DeformedMarks[i] = true;
      markModified();
      recordFacets(i);
    } else if (m_DeformedMarks[i]) {
      // The vertex has just left the region: its facets are recorded this once more, and with the
      // mark gone later calls pass it by.
      m_DeformedMarks[i] = false;
      markModified();
      recordFacets(i);
    }
    // The test looks at the offset built up by earlier calls, before this call's move is added. On
    // false the vertices before i have already been moved and stay so.
    if ((m_Points[i] - points[i]).mag() > maxAmplitude) {
      Ox::Print::instance().write(0, "OxTriPhysicalExtent::twitchInRegionOfVisibleTwitch exceed maxAmp\n");
      Ox::Print::instance().write(0, "maxAmplitude= %f \n", maxAmplitude);
      return false;
    }
    m_Points[i] = m_Points[i] + move;
  }
  // The inactive call moved the vertices back without the flag: the drawn
  // mesh must follow.
  if (!active) markModified();
  return true;
}
