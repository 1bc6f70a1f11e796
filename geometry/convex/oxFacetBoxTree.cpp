#include "geometry/convex/oxFacetBoxTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

constexpr unsigned LeafSize = 4;

/// The rotation of xf as rows, and its translation.
struct Placement {
  double r[3][3];
  double t[3];

  explicit Placement(OxCoordinateSystemTransformation const& xf) {
    OxVector const o = xf * OxVector(0, 0, 0);
    OxVector const columns[3] = {xf * OxVector(1, 0, 0) - o, xf * OxVector(0, 1, 0) - o,
                                 xf * OxVector(0, 0, 1) - o};
    for (unsigned j = 0; j < 3; ++j) {
      r[0][j] = columns[j].x;
      r[1][j] = columns[j].y;
      r[2][j] = columns[j].z;
    }
    t[0] = o.x;
    t[1] = o.y;
    t[2] = o.z;
  }

  /// The box that holds the box (lo, hi) once it is moved.
  void moveBox(double const* lo, double const* hi, double* outLo, double* outHi) const {
    for (unsigned i = 0; i < 3; ++i) {
      double centre = t[i];
      double half = 0.0;
      for (unsigned j = 0; j < 3; ++j) {
        centre += r[i][j] * 0.5 * (lo[j] + hi[j]);
        half += std::fabs(r[i][j]) * 0.5 * (hi[j] - lo[j]);
      }
      // Rounding of the moved corners is covered by a relative margin.
      half += 1e-12 * (std::fabs(centre) + half);
      outLo[i] = centre - half;
      outHi[i] = centre + half;
    }
  }
};

bool overlap(double const* aLo, double const* aHi, double const* bLo, double const* bHi) {
  return aLo[0] <= bHi[0] && bLo[0] <= aHi[0] && aLo[1] <= bHi[1] && bLo[1] <= aHi[1] && aLo[2] <= bHi[2] &&
         bLo[2] <= aHi[2];
}

/// The box of n points.
void boxOf(OxVector const* p, unsigned n, double* box) {
  box[0] = box[2] = box[4] = 1e300;
  box[1] = box[3] = box[5] = -1e300;
  for (unsigned k = 0; k < n; ++k) {
    box[0] = std::min(box[0], p[k].x);
    box[1] = std::max(box[1], p[k].x);
    box[2] = std::min(box[2], p[k].y);
    box[3] = std::max(box[3], p[k].y);
    box[4] = std::min(box[4], p[k].z);
    box[5] = std::max(box[5], p[k].z);
  }
}

bool boxesMeet(double const* a, double const* b) {
  return a[0] <= b[1] && b[0] <= a[1] && a[2] <= b[3] && b[2] <= a[3] && a[4] <= b[5] && b[4] <= a[5];
}

/// True when an edge of the facet whose n corners `moved` holds (already in
/// the target's frame) touches facet (tg, tf) of the target, whose box is
/// `box`, by the target's own facet test.
bool edgesTouchFacet(OxVector const* moved, unsigned n, OxBasePhysicalExtent const& target, unsigned tg,
                     unsigned tf, double const* box, OxLineSegment& segment) {
  for (unsigned k = 0; k < n; ++k) {
    OxVector const& p = moved[k];
    OxVector const& q = moved[k + 1 < n ? k + 1 : 0];
    // Only a segment whose box meets the facet's can touch it.
    if (std::max(p.x, q.x) < box[0] || std::min(p.x, q.x) > box[1] || std::max(p.y, q.y) < box[2] ||
        std::min(p.y, q.y) > box[3] || std::max(p.z, q.z) < box[4] || std::min(p.z, q.z) > box[5])
      continue;
    segment.setEndpoints(p, q);
    if (target.checkFacetIntersect(tg, tf, segment)) return true;
  }
  return false;
}

}  // namespace

void OxFacetBoxTree::build(OxBasePhysicalExtent const& mesh) {
  m_Nodes.clear();
  m_Facets.clear();
  m_Planes.clear();
  m_FacetBoxes.clear();
  m_CornerStarts.clear();
  m_Corners.clear();
  m_Closed = false;
  m_HintFacet = 0;
  OxXmlVectorVector const& points = mesh.points();
  unsigned const n = points.size();
  std::vector<double> boxes;
  std::vector<OxVector> centres;
  std::vector<std::pair<unsigned, unsigned>> facets;
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      double lo[3] = {1e300, 1e300, 1e300};
      double hi[3] = {-1e300, -1e300, -1e300};
      unsigned const c = mesh.numberOfPointsInFacet(g, f);
      double coordinate = 0.0;
      for (unsigned k = 0; k < c; ++k) {
        unsigned const v = mesh.getFacetPointIndex(g, f, k);
        if (v >= n) continue;
        double const p[3] = {points[v].x, points[v].y, points[v].z};
        for (unsigned a = 0; a < 3; ++a) {
          lo[a] = std::min(lo[a], p[a]);
          hi[a] = std::max(hi[a], p[a]);
          coordinate = std::max(coordinate, std::fabs(p[a]));
        }
      }
      if (lo[0] > hi[0]) continue;
      // The facet tests accept points within a small tolerance of the plane
      // (scaled to the facet's size and coordinates); the box must too.
      double const size = std::max(hi[0] - lo[0], std::max(hi[1] - lo[1], hi[2] - lo[2]));
      double const margin = 4e-9 * size + 64 * DBL_EPSILON * coordinate + 1e-300;
      for (unsigned a = 0; a < 3; ++a) {
        boxes.push_back(lo[a] - margin);
        boxes.push_back(hi[a] + margin);
      }
      centres.emplace_back(0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1]), 0.5 * (lo[2] + hi[2]));
      facets.emplace_back(g, f);
    }
  if (facets.empty()) return;
  std::vector<unsigned> order(facets.size());
  for (unsigned i = 0; i < order.size(); ++i) order[i] = i;
  m_Nodes.reserve(2 * facets.size() / LeafSize + 2);
  m_Facets.resize(facets.size());
  buildNode(order, 0, static_cast<unsigned>(order.size()), boxes, centres);
  m_FacetBoxes.resize(6 * facets.size());
  m_CornerStarts.assign(1, 0);
  m_Corners.clear();
  for (unsigned i = 0; i < order.size(); ++i) {
    auto const& facet = facets[order[i]];
    unsigned const c = mesh.numberOfPointsInFacet(facet.first, facet.second);
    for (unsigned k = 0; k < c; ++k) {
      unsigned const v = mesh.getFacetPointIndex(facet.first, facet.second, k);
      if (v < n) m_Corners.push_back(v);
    }
    m_CornerStarts.push_back(static_cast<unsigned>(m_Corners.size()));
  }
  for (unsigned i = 0; i < order.size(); ++i) {
    m_Facets[i] = facets[order[i]];
    std::copy(boxes.begin() + 6 * order[i], boxes.begin() + 6 * order[i] + 6, m_FacetBoxes.begin() + 6 * i);
  }
  m_Planes.reserve(6 * m_Facets.size());
  for (auto const& facet : m_Facets) {
    OxPlane const plane = mesh.getFacetPlane(facet.first, facet.second);
    OxVector const& normal = plane.normal();
    OxVector const& base = plane.basePoint();
    m_Planes.insert(m_Planes.end(), {normal.x, normal.y, normal.z, base.x, base.y, base.z});
  }
  std::unordered_map<std::uint64_t, unsigned> edges;
  for (auto const& facet : m_Facets) {
    unsigned const c = mesh.numberOfPointsInFacet(facet.first, facet.second);
    for (unsigned k = 0; k < c; ++k) {
      std::uint64_t const i = mesh.getFacetPointIndex(facet.first, facet.second, k);
      std::uint64_t const j = mesh.getFacetPointIndex(facet.first, facet.second, k + 1 < c ? k + 1 : 0);
      ++edges[i < j ? (i << 32) | j : (j << 32) | i];
    }
  }
  m_Closed = !edges.empty();
  for (auto const& edge : edges) m_Closed = m_Closed && edge.second == 2;
}

unsigned OxFacetBoxTree::buildNode(std::vector<unsigned>& order, unsigned begin, unsigned end,
                                   std::vector<double> const& boxes, std::vector<OxVector> const& centres) {
  unsigned const index = static_cast<unsigned>(m_Nodes.size());
  m_Nodes.emplace_back();
  Node node;
  double cLo[3] = {1e300, 1e300, 1e300};
  double cHi[3] = {-1e300, -1e300, -1e300};
  for (unsigned a = 0; a < 3; ++a) {
    node.lo[a] = 1e300;
    node.hi[a] = -1e300;
  }
  for (unsigned i = begin; i < end; ++i) {
    unsigned const j = order[i];
    double const c[3] = {centres[j].x, centres[j].y, centres[j].z};
    for (unsigned a = 0; a < 3; ++a) {
      node.lo[a] = std::min(node.lo[a], boxes[6 * j + 2 * a]);
      node.hi[a] = std::max(node.hi[a], boxes[6 * j + 2 * a + 1]);
      cLo[a] = std::min(cLo[a], c[a]);
      cHi[a] = std::max(cHi[a], c[a]);
    }
  }
  if (end - begin <= LeafSize) {
    node.leaf = true;
    node.first = begin;
    node.second = end;
    m_Nodes[index] = node;
    return index;
  }
  unsigned axis = 0;
  for (unsigned a = 1; a < 3; ++a)
    if (cHi[a] - cLo[a] > cHi[axis] - cLo[axis]) axis = a;
  unsigned const middle = begin + (end - begin) / 2;
  auto coordinate = [&](unsigned j) {
    return axis == 0 ? centres[j].x : axis == 1 ? centres[j].y : centres[j].z;
  };
  std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                   [&](unsigned x, unsigned y) { return coordinate(x) < coordinate(y); });
  node.leaf = false;
  node.first = buildNode(order, begin, middle, boxes, centres);
  node.second = buildNode(order, middle, end, boxes, centres);
  m_Nodes[index] = node;
  return index;
}

bool OxFacetBoxTree::insideConvex(OxVector const& p) const {
  // A convex mesh holds a point that no facet plane has strictly outside
  // (the facet plane's signed distance above 0). Neighbouring corners are
  // mostly refused by the same plane: that plane is tried first.
  unsigned const planes = static_cast<unsigned>(m_Planes.size() / 6);
  auto outside = [&](unsigned i) {
    double const* n = &m_Planes[6 * i];
    return n[0] * (p.x - n[3]) + n[1] * (p.y - n[4]) + n[2] * (p.z - n[5]) > 0.0;
  };
  // Facets in leaf order lie near each other: the scan goes on from the
  // hint.
  unsigned const start = m_HintFacet < planes ? m_HintFacet : 0;
  for (unsigned i = start; i < planes; ++i)
    if (outside(i)) {
      m_HintFacet = i;
      return false;
    }
  for (unsigned i = 0; i < start; ++i)
    if (outside(i)) {
      m_HintFacet = i;
      return false;
    }
  return true;
}

bool OxFacetBoxTree::holdsAnyCorner(OxBasePhysicalExtent const& cornerMesh,
                                    OxCoordinateSystemTransformation const& xf) const {
  OxXmlVectorVector const& points = cornerMesh.points();
  unsigned const n = points.size();
  // The corners are the vertices that some facet uses: those with an entry
  // in the vertex-to-facet table.
  OxBasePhysicalExtent::FacetPairTable const& table = cornerMesh.vertexNeighborFacetsVector();
  unsigned const used = std::min(n, table.size());
  for (unsigned v = 0; v < used; ++v)
    if (table[v].size() > 0 && insideConvex(xf * points[v])) return true;
  return false;
}

bool OxFacetBoxTree::holdsCornerNearby(OxBasePhysicalExtent const& cornerMesh, OxFacetBoxTree const& cornerTree,
                                       OxCoordinateSystemTransformation const& xf) const {
  if (m_Nodes.empty() || cornerTree.m_Nodes.empty()) return false;
  Placement const place(xf);
  Node const& root = m_Nodes[0];
  OxXmlVectorVector const& points = cornerMesh.points();
  std::vector<unsigned>& tested = cornerTree.m_Tested;
  if (tested.size() < points.size()) tested.assign(points.size(), 0);
  unsigned const query = ++cornerTree.m_Query;
  if (query == 0) std::fill(tested.begin(), tested.end(), 0);
  std::vector<std::pair<unsigned, unsigned>>& stack = m_Stack;
  stack.clear();
  stack.emplace_back(0u, 0u);
  while (!stack.empty()) {
    unsigned const i = stack.back().first;
    stack.pop_back();
    Node const& node = cornerTree.m_Nodes[i];
    double lo[3];
    double hi[3];
    place.moveBox(node.lo, node.hi, lo, hi);
    if (!overlap(root.lo, root.hi, lo, hi)) continue;
    if (!node.leaf) {
      stack.emplace_back(node.first, 0u);
      stack.emplace_back(node.second, 0u);
      continue;
    }
    for (unsigned r = cornerTree.m_CornerStarts[node.first]; r < cornerTree.m_CornerStarts[node.second]; ++r) {
      unsigned const v = cornerTree.m_Corners[r];
      if (v >= points.size() || tested[v] == query) continue;
      tested[v] = query;
      if (insideConvex(xf * points[v])) return true;
    }
  }
  return false;
}

bool OxFacetBoxTree::meshesTouch(OxBasePhysicalExtent const& a, OxFacetBoxTree const& treeA,
                                 OxBasePhysicalExtent const& b, OxFacetBoxTree const& treeB,
                                 OxCoordinateSystemTransformation const& xf) {
  OxCoordinateSystemTransformation const inverse = xf.inverse();
  if (!treeA.empty() && !treeB.empty()) {
    Placement const place(xf);
    std::vector<std::pair<unsigned, unsigned>>& stack = treeA.m_Stack;
    stack.clear();
    stack.emplace_back(0u, 0u);
    OxLineSegment segment;
    while (!stack.empty()) {
      auto const [ia, ib] = stack.back();
      stack.pop_back();
      Node const& na = treeA.m_Nodes[ia];
      Node const& nb = treeB.m_Nodes[ib];
      double lo[3];
      double hi[3];
      place.moveBox(nb.lo, nb.hi, lo, hi);
      if (!overlap(na.lo, na.hi, lo, hi)) continue;
      if (na.leaf && nb.leaf) {
        // Both leaves' corners carried into the other frame once.
        std::vector<OxVector>& moved = treeA.m_Moved;
        unsigned const aStart = treeA.m_CornerStarts[na.first];
        unsigned const aCount = treeA.m_CornerStarts[na.second] - aStart;
        unsigned const bStart = treeB.m_CornerStarts[nb.first];
        unsigned const bCount = treeB.m_CornerStarts[nb.second] - bStart;
        moved.resize(aCount + bCount);
        OxXmlVectorVector const& pa = a.points();
        OxXmlVectorVector const& pb = b.points();
        for (unsigned r = 0; r < aCount; ++r) moved[r] = inverse * pa[treeA.m_Corners[aStart + r]];
        for (unsigned r = 0; r < bCount; ++r) moved[aCount + r] = xf * pb[treeB.m_Corners[bStart + r]];
        for (unsigned j = nb.first; j < nb.second; ++j) {
          OxVector const* cornersB = &moved[aCount + treeB.m_CornerStarts[j] - bStart];
          unsigned const countB = treeB.m_CornerStarts[j + 1] - treeB.m_CornerStarts[j];
          double movedBoxB[6];
          boxOf(cornersB, countB, movedBoxB);
          auto const& fb = treeB.m_Facets[j];
          for (unsigned i = na.first; i < na.second; ++i) {
            double const* boxA = &treeA.m_FacetBoxes[6 * i];
            // Facets whose boxes do not meet cannot touch.
            if (!boxesMeet(movedBoxB, boxA)) continue;
            auto const& fa = treeA.m_Facets[i];
            OxVector const* cornersA = &moved[treeA.m_CornerStarts[i] - aStart];
            unsigned const countA = treeA.m_CornerStarts[i + 1] - treeA.m_CornerStarts[i];
            if (edgesTouchFacet(cornersB, countB, a, fa.first, fa.second, boxA, segment) ||
                edgesTouchFacet(cornersA, countA, b, fb.first, fb.second, &treeB.m_FacetBoxes[6 * j], segment))
              return true;
          }
        }
        continue;
      }
      // Descend the larger box (or the only inner node).
      double const sizeA = (na.hi[0] - na.lo[0]) + (na.hi[1] - na.lo[1]) + (na.hi[2] - na.lo[2]);
      double const sizeB = (hi[0] - lo[0]) + (hi[1] - lo[1]) + (hi[2] - lo[2]);
      if (nb.leaf || (!na.leaf && sizeA >= sizeB)) {
        stack.emplace_back(na.first, ib);
        stack.emplace_back(na.second, ib);
      } else {
        stack.emplace_back(ia, nb.first);
        stack.emplace_back(ia, nb.second);
      }
    }
  }
  // Without crossing surfaces a convex mesh meets the other only by holding
  // its corners.
  // A closed convex mesh holds no point outside its box, so only the corners
  // near it need the test.
  auto holds = [](OxBasePhysicalExtent const& convex, OxFacetBoxTree const& tree, OxBasePhysicalExtent const& other,
                  OxFacetBoxTree const& otherTree, OxCoordinateSystemTransformation const& place) {
    if (!convex.isConvex()) return false;
    if (tree.m_Closed) return tree.holdsCornerNearby(other, otherTree, place);
    return tree.holdsAnyCorner(other, place);
  };
  return holds(a, treeA, b, treeB, xf) || holds(b, treeB, a, treeA, inverse);
}
