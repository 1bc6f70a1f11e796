// What a cut step does to the facets: the triangles around the split vertex
// are re-attached to the cut-opening point on their side, and the valley
// under the cut grows by one segment.

#include "geometry/meshes/oxCuttingPhysicalExtent.h"

namespace {

// Index of corner `b` among the triangle's corners, or 3.
unsigned cornerOf(unsigned const (&corners)[3], unsigned b) {
  for (unsigned k = 0; k < 3; ++k)
    if (corners[k] == b) return k;
  return 3;
}

}  // namespace

// A vertex past the end of the table reads as m_TheNoIndex, so callers can pass corner indices
// without a bounds check of their own.
unsigned OxCuttingPhysicalExtent::positionOf(unsigned vertex) const {
  return vertex < m_PositionOfVertexWRTtoolPath.size() ? m_PositionOfVertexWRTtoolPath[vertex] : m_TheNoIndex;
}

// Corners are taken from m_OriginalCopyOfFacet, which stays unchanged, and written to the current
// triangle with the same group and index. The rule edits `corners` in place, and `at` tells it
// which of the three holds the split vertex. Since only indices are swapped, the corner order
// survives.
template <class Rule>
void OxCuttingPhysicalExtent::reattachAroundSplit(Rule const& rule) {
  unsigned const b = m_SplitVertexID;
  for (unsigned g = 0; g < m_OriginalCopyOfFacet.size(); ++g) {
    std::vector<OxTriangle> const& copy = m_OriginalCopyOfFacet[g].second().vectorContainer();
    for (unsigned k = 0; k < copy.size(); ++k) {
      OxTriangle* target = currentTriangle(g, k);
      // The current mesh may hold fewer groups or triangles than the copy.
      if (target == nullptr) continue;
      unsigned corners[3] = {copy[k].pointIndex(0), copy[k].pointIndex(1), copy[k].pointIndex(2)};
      bool const flagged =
          g < m_IsFacetNearCut.size() && k < m_IsFacetNearCut[g].size() && m_IsFacetNearCut[g][k];
      unsigned const at = cornerOf(corners, b);
      // A flagged triangle without the split vertex keeps what an earlier
      // step wrote; every other one starts again from the copy.
      if (flagged && at == 3) continue;
      // Here `at` is 0, 1 or 2, so a rule may index with it and step round the corners modulo 3.
      if (flagged) rule(corners, at);
      target->setPointIndices(corners[0], corners[1], corners[2]);
    }
  }
  setPointCollectionPointer();
  markModified();
}

// Reads the last two entries of m_Points as the pair of cut-opening points, so it has to run while
// that pair is still at the end, before appendNewGeometryToObject adds more. With 10 points,
// positive is 8 and negative is 9.
void OxCuttingPhysicalExtent::updateFacetAfterFirstCut() {
  unsigned const count = m_Points.size();
  if (count < 2) return;
  unsigned const positive = count - 2, negative = count - 1;
  reattachAroundSplit([&](unsigned(&corners)[3], unsigned at) {
    // Only the corner after the split vertex is examined. Start (0) and tip (4) lie on the path
    // itself, so for them the winding decides: start next goes to the positive point, tip next to
    // the negative one.
    corners[at] = positionOf(corners[(at + 1) % 3]) <= 1 ? positive : negative;
  });
}

// Works on the last four points: m and m + 1 are the earlier opening pair, m + 2 and m + 3 the new
// one. Fewer than four would make the unsigned subtraction wrap.
void OxCuttingPhysicalExtent::updateFacetAfterNextCut() {
  unsigned const count = m_Points.size();
  if (count < 4) return;
  unsigned const m = count - 4;
  reattachAroundSplit([&](unsigned(&corners)[3], unsigned at) {
    unsigned const x = (at + 1) % 3, y = (at + 2) % 3;
    unsigned const px = positionOf(corners[x]);
    if (px == 1) {
      corners[at] = m + 2;
    } else if (px == 2) {
      // Two corners on side 2 both stay; otherwise the other corner moves to the earlier pair.
      // With 24 points, m is 20, and a triangle (split, side 2, position 3) becomes (23,
      // unchanged, 21).
      if (positionOf(corners[y]) != 2) corners[y] = m + 1;
      corners[at] = m + 3;
    } else if (px == 3) {
      // A neighbour at position 3 is a split vertex of an earlier step, so it too must move to its
      // opening point on this side.
      corners[x] = m;
      corners[at] = m + 2;
    } else {
      corners[at] = m + 3;
    }
  });
}

// After k cuts the valley has k + 2 floor points, 3k + 4 surface points and 4k + 4 triangles. Each
// step adds to the arrays of the step before, so it must run once per cut, in order.
void OxCuttingPhysicalExtent::creatNewFacetForValley() {
  unsigned const k = m_NumberOfCuts;
  if (k == 0) return;
  unsigned const count = m_Points.size();
  unsigned const a = m_StartVertexID, b = m_SplitVertexID, c = m_TipVertexID;
  if (a >= count || b >= count || c >= count || m_CutOpeningPoints.size() < 2 * k) return;
  auto valley = [&](unsigned v) { return m_Points[v] - pointNormal(v) * 0.1; };
  m_ValleyPoints.resize(k + 2);
  if (m_NewFacetAfterCut.size() == 0) m_NewFacetAfterCut.resize(1);
  std::vector<OxTriangle>& triangles = m_NewFacetAfterCut[0].second().vectorContainer();
  triangles.resize(4 * k + 4);
  if (k == 1) m_ValleyPoints[0] = valley(a);
  // This slot held the tip's floor point in the previous step; the split vertex now takes it over.
  m_ValleyPoints[k] = valley(b);
  m_ValleyPoints[k + 1] = valley(c);

  OxXmlVectorVector& points = m_NewPointsForNewFacetAfterCut;
  if (k == 1) {
    points.resize(7);
    points[0] = m_Points[a];
    points[1] = m_ValleyPoints[0];
    points[2] = m_ValleyPoints[1];
    points[3] = m_CutOpeningPoints[0];
    points[4] = m_CutOpeningPoints[1];
    points[5] = m_ValleyPoints[2];
    points[6] = m_Points[c];
    static unsigned const first[8][3] = {{3, 1, 0}, {4, 0, 1}, {3, 2, 1}, {4, 1, 2},
                                         {3, 5, 2}, {4, 2, 5}, {3, 6, 5}, {4, 5, 6}};
    for (unsigned i = 0; i < 8; ++i) triangles[i].setPointIndices(first[i][0], first[i][1], first[i][2]);
  } else {
    // A valley that was not grown step by step cannot be extended.
    if (points.size() < 4) return;
    unsigned const n = points.size();
    points.resize(n + 3);
    // For k = 2, n is 7: slot 6, the old tip, is overwritten by an opening point, slots 7 and 8
    // take the other opening point and the new floor end, and slot 9 the new tip.
    points[n - 1] = m_CutOpeningPoints[2 * k - 2];
    points[n] = m_CutOpeningPoints[2 * k - 1];
    points[n + 1] = m_ValleyPoints[k + 1];
    points[n + 2] = m_Points[c];
    unsigned const t = 4 * k + 4;
    unsigned const last[6][3] = {{n - 4, n - 1, n - 2}, {n - 3, n - 2, n},     {n - 1, n + 1, n - 2},
                                 {n, n - 2, n + 1},     {n - 1, n + 2, n + 1}, {n, n + 1, n + 2}};
    // The two triangles that closed the old end are replaced and four are added, so writing starts
    // at 4k - 2: for k = 2, triangles 6 to 11 of 12.
    for (unsigned i = 0; i < 6; ++i) triangles[t - 6 + i].setPointIndices(last[i][0], last[i][1], last[i][2]);
  }
  m_NewFacetAfterCut[0].first() = std::string("New");
  m_NewNormalsForNewFacetAfterCut.resize(4 * k + 4);
  for (unsigned i = 0; i < triangles.size(); ++i) {
    triangles[i].setPointCollectionPointer(&points);
    triangles[i].calculateNormal(points, m_NewNormalsForNewFacetAfterCut[i], i);
  }
}

void OxCuttingPhysicalExtent::appendNewGeometryToObject() {
  // Sizes before appending serve as offsets: with 100 points already present, valley corner 5
  // becomes 105. Each call appends the whole valley, not just its newest segment.
  unsigned const p0 = m_Points.size(), n0 = m_Normals.size(), r0 = m_RasterMapPoints.size();
  OxXmlVectorVector const& points = m_NewPointsForNewFacetAfterCut;
  m_Points.reserve(p0 + points.size());
  for (unsigned i = 0; i < points.size(); ++i) m_Points.pushBack(points[i]);
  m_Normals.reserve(n0 + m_NewNormalsForNewFacetAfterCut.size());
  for (unsigned i = 0; i < m_NewNormalsForNewFacetAfterCut.size(); ++i)
    m_Normals.pushBack(m_NewNormalsForNewFacetAfterCut[i]);
  m_RasterMapPoints.reserve(r0 + m_NewRasterMapPointsForNewFacetAfterCut.size());
  for (unsigned i = 0; i < m_NewRasterMapPointsForNewFacetAfterCut.size(); ++i)
    m_RasterMapPoints.pushBack(m_NewRasterMapPointsForNewFacetAfterCut[i]);
  // A mesh without groups gets one for the valley.
  if (m_SurfKeyTriVecPairVector.size() == 0) {
    m_SurfKeyTriVecPairVector.resize(1);
    m_SurfKeyTriVecPairVector[0].first() = std::string("New");
  }
  // The reference is taken after the resize above, which could have moved the groups.
  std::vector<OxTriangle>& target =
      m_SurfKeyTriVecPairVector[m_SurfKeyTriVecPairVector.size() - 1].second().vectorContainer();
  if (m_NewFacetAfterCut.size() > 0) {
    std::vector<OxTriangle> const& valley = m_NewFacetAfterCut[0].second().vectorContainer();
    target.reserve(target.size() + valley.size());
    for (OxTriangle const& t : valley) {
      // A new triangle is built because the valley's own must keep their local indices and point
      // list for the next step to extend.
      OxTriangle added;
      added.setPointIndices(t.pointIndex(0) + p0, t.pointIndex(1) + p0, t.pointIndex(2) + p0);
      added.setNormalIndices(t.normalIndex(0) + n0, t.normalIndex(1) + n0, t.normalIndex(2) + n0);
      added.setRasterMapIndices(t.rasterMapIndex(0) + r0, t.rasterMapIndex(1) + r0, t.rasterMapIndex(2) + r0);
      added.setPointCollectionPointer(&m_Points);
      target.push_back(added);
    }
  }
  setPointCollectionPointer();
  // The neighbour table has to be rebuilt, as the appended points and triangles are not in it yet.
  findVertexNeighborFacetsVector();
  validateNormals();
  m_VisitedMarks.clear();
  m_DeformedMarks.clear();
  markModified();
}
