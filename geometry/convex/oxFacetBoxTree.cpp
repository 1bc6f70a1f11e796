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

  OxVector move(OxVector const& p) const {
    return OxVector(r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z + t[0],
                    r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z + t[1],
                    r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z + t[2]);
  }
};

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
                     unsigned tf, double const* box, double const* plane, double margin,
                     OxLineSegment& segment) {
  for (unsigned k = 0; k < n; ++k) {
    OxVector const& p = moved[k];
    OxVector const& q = moved[k + 1 < n ? k + 1 : 0];
    // Only a segment whose box meets the facet's can touch it.
    if (std::max(p.x, q.x) < box[0] || std::min(p.x, q.x) > box[1] || std::max(p.y, q.y) < box[2] ||
        std::min(p.y, q.y) > box[3] || std::max(p.z, q.z) < box[4] || std::min(p.z, q.z) > box[5])
      continue;
    // Nor one that stays on one side of a triangle's plane, beyond the
    // distance the facet test tolerates (a negative margin: no such test).
    if (margin >= 0.0) {
      double const dp =
          plane[0] * (p.x - plane[3]) + plane[1] * (p.y - plane[4]) + plane[2] * (p.z - plane[5]);
      double const dq =
          plane[0] * (q.x - plane[3]) + plane[1] * (q.y - plane[4]) + plane[2] * (q.z - plane[5]);
      if ((dp > margin && dq > margin) || (dp < -margin && dq < -margin)) continue;
    }
    segment.setEndpoints(p, q);
    if (target.checkFacetIntersect(tg, tf, segment)) return true;
  }
  return false;
}

}  // namespace

void OxFacetBoxTree::build(OxBasePhysicalExtent const& mesh) {
  m_Nodes.clear();
  m_Depth = 0;
  m_Facets.clear();
  m_Planes.clear();
  m_FacetBoxes.clear();
  m_Margins.clear();
  m_PieceCorners.clear();
  m_CornerStarts.clear();
  m_Corners.clear();
  m_Closed = false;
  m_HintFacet = 0;
  OxXmlVectorVector const& points = mesh.points();
  unsigned const n = points.size();
  std::vector<double> boxes;
  std::vector<double> margins;
  std::vector<double> boxMargins;
  std::vector<OxVector> centres;
  std::vector<std::pair<unsigned, unsigned>> facets;
  std::vector<unsigned> cornerStarts(1, 0);
  std::vector<OxVector> corners;
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      double lo[3] = {1e300, 1e300, 1e300};
      double hi[3] = {-1e300, -1e300, -1e300};
      unsigned const c = mesh.numberOfPointsInFacet(g, f);
      double coordinate = 0.0;
      unsigned const firstCorner = static_cast<unsigned>(corners.size());
      for (unsigned k = 0; k < c; ++k) {
        unsigned const v = mesh.getFacetPointIndex(g, f, k);
        if (v >= n) continue;
        double const p[3] = {points[v].x, points[v].y, points[v].z};
        corners.push_back(points[v]);
        for (unsigned a = 0; a < 3; ++a) {
          lo[a] = std::min(lo[a], p[a]);
          hi[a] = std::max(hi[a], p[a]);
          coordinate = std::max(coordinate, std::fabs(p[a]));
        }
      }
      if (lo[0] > hi[0]) {
        corners.resize(firstCorner);
        continue;
      }
      cornerStarts.push_back(static_cast<unsigned>(corners.size()));
      // The facet tests accept points within a small tolerance of the plane
      // (scaled to the facet's size and coordinates); the boxes must too.
      double const size = std::max(hi[0] - lo[0], std::max(hi[1] - lo[1], hi[2] - lo[2]));
      double const margin = 4e-9 * size + 64 * DBL_EPSILON * coordinate + 1e-300;
      for (unsigned a = 0; a < 3; ++a) {
        boxes.push_back(lo[a] - margin);
        boxes.push_back(hi[a] + margin);
      }
      boxMargins.push_back(margin);
      // The plane test is only for triangles, whose test uses their plane.
      margins.push_back(c == 3 ? 4 * margin : -1.0);
      centres.emplace_back(0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1]), 0.5 * (lo[2] + hi[2]));
      facets.emplace_back(g, f);
    }
  if (facets.empty()) return;
  std::vector<unsigned> order(facets.size());
  for (unsigned i = 0; i < order.size(); ++i) order[i] = i;
  m_Nodes.reserve(2 * facets.size() / LeafSize + 2);
  m_Facets.resize(facets.size());
  std::vector<OxVector> scratch;
  scratch.reserve(corners.size());
  BuildInput const input{centres, boxMargins, cornerStarts, corners, scratch};
  buildNode(order, 0, static_cast<unsigned>(order.size()), 0, input);
  m_FacetBoxes.resize(6 * facets.size());
  m_Margins.resize(facets.size());
  for (unsigned i = 0; i < order.size(); ++i) m_Margins[i] = margins[order[i]];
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
  // The pieces: corners joined through their facets.
  std::vector<unsigned> parent(n);
  for (unsigned v = 0; v < n; ++v) parent[v] = v;
  auto find = [&](unsigned v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  };
  for (unsigned i = 0; i + 1 < m_CornerStarts.size(); ++i)
    for (unsigned r = m_CornerStarts[i] + 1; r < m_CornerStarts[i + 1]; ++r)
      parent[find(m_Corners[r])] = find(m_Corners[m_CornerStarts[i]]);
  m_PieceCorners.clear();
  std::vector<bool> seen(n, false);
  for (unsigned v : m_Corners) {
    unsigned const root = find(v);
    if (seen[root]) continue;
    seen[root] = true;
    m_PieceCorners.push_back(v);
  }
  m_Closed = !edges.empty();
  for (auto const& edge : edges) m_Closed = m_Closed && edge.second == 2;
}

unsigned OxFacetBoxTree::buildNode(std::vector<unsigned>& order, unsigned begin, unsigned end, unsigned depth,
                                   BuildInput const& input) {
  unsigned const index = static_cast<unsigned>(m_Nodes.size());
  m_Nodes.emplace_back();
  m_Depth = std::max(m_Depth, depth);
  Node node;
  // The box holds every corner, grown by the largest margin the facet tests
  // allow: a point a facet test accepts lies in the box of its facet's node.
  std::vector<OxVector>& scratch = input.scratch;
  scratch.clear();
  double margin = 0.0;
  for (unsigned i = begin; i < end; ++i) {
    unsigned const j = order[i];
    scratch.insert(scratch.end(), input.corners.begin() + input.cornerStarts[j],
                   input.corners.begin() + input.cornerStarts[j + 1]);
    margin = std::max(margin, input.margins[j]);
  }
  node.box.fit(scratch.data(), static_cast<unsigned>(scratch.size()), margin);
  if (end - begin <= LeafSize) {
    node.leaf = true;
    node.first = begin;
    node.second = end;
    m_Nodes[index] = node;
    return index;
  }
  // Halves of equal count across the direction of the largest spread.
  double const* axis = node.box.axes[0];
  unsigned const middle = begin + (end - begin) / 2;
  auto coordinate = [&](unsigned j) {
    OxVector const& c = input.centres[j];
    return axis[0] * c.x + axis[1] * c.y + axis[2] * c.z;
  };
  std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                   [&](unsigned x, unsigned y) { return coordinate(x) < coordinate(y); });
  node.leaf = false;
  node.first = buildNode(order, begin, middle, depth + 1, input);
  node.second = buildNode(order, middle, end, depth + 1, input);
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
  // A point outside lies beyond the plane of a facet near it (one holding
  // its nearest point on the mesh), and facets in leaf order lie near each
  // other: the scan starts at the leaf nearest to the point, found by
  // descending towards it, after the plane that refused the previous point.
  if (m_HintFacet < planes && outside(m_HintFacet)) return false;
  unsigned node = 0;
  while (!m_Nodes[node].leaf) {
    Node const& first = m_Nodes[m_Nodes[node].first];
    Node const& second = m_Nodes[m_Nodes[node].second];
    node = first.box.gapSquared(p) <= second.box.gapSquared(p) ? m_Nodes[node].first : m_Nodes[node].second;
  }
  unsigned const start = m_Nodes[node].first;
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

bool OxFacetBoxTree::holdsAPiece(OxBasePhysicalExtent const& cornerMesh, OxFacetBoxTree const& cornerTree,
                                 OxCoordinateSystemTransformation const& xf) const {
  if (m_Nodes.empty()) return false;
  OxOrientedBox const& root = m_Nodes[0].box;
  OxXmlVectorVector const& points = cornerMesh.points();
  for (unsigned v : cornerTree.m_PieceCorners) {
    if (v >= points.size()) continue;
    OxVector const p = xf * points[v];
    // A closed convex mesh holds nothing outside its box.
    if (!root.holds(p)) continue;
    if (insideConvex(p)) return true;
  }
  return false;
}

bool OxFacetBoxTree::meshesTouch(OxBasePhysicalExtent const& a, OxFacetBoxTree const& treeA,
                                 OxBasePhysicalExtent const& b, OxFacetBoxTree const& treeB,
                                 OxCoordinateSystemTransformation const& xf) {
  OxCoordinateSystemTransformation const inverse = xf.inverse();
  if (!treeA.empty() && !treeB.empty()) {
    Placement const place(xf);
    Placement const back(inverse);
    // Each step takes one pair off and puts at most two on, one level
    // deeper in one tree: the stack never holds more than the two depths
    // and one.
    std::vector<std::pair<unsigned, unsigned>>& stack = treeA.m_Stack;
    std::size_t const need = treeA.m_Depth + treeB.m_Depth + 2;
    if (stack.size() < need) stack.resize(need);
    std::pair<unsigned, unsigned>* const pairs = stack.data();
    std::size_t top = 0;
    pairs[top++] = {0u, 0u};
    OxLineSegment segment;
    OxXmlVectorVector const& pa = a.points();
    OxXmlVectorVector const& pb = b.points();
    std::vector<OxVector>& moved = treeA.m_Moved;
    while (top > 0) {
      auto const [ia, ib] = pairs[--top];
      Node const& na = treeA.m_Nodes[ia];
      Node const& nb = treeB.m_Nodes[ib];
      if (!na.box.meets(nb.box, place.r, place.t)) continue;
      if (na.leaf && nb.leaf) {
        // b's corners carried into a's frame for the facet boxes; a's
        // carried into b's frame only once a pair of facet boxes meets.
        unsigned const aStart = treeA.m_CornerStarts[na.first];
        unsigned const aCount = treeA.m_CornerStarts[na.second] - aStart;
        unsigned const bStart = treeB.m_CornerStarts[nb.first];
        unsigned const bCount = treeB.m_CornerStarts[nb.second] - bStart;
        if (moved.size() < aCount + bCount) moved.resize(aCount + bCount);
        for (unsigned r = 0; r < bCount; ++r) moved[aCount + r] = place.move(pb[treeB.m_Corners[bStart + r]]);
        bool aMoved = false;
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
            if (!aMoved) {
              for (unsigned r = 0; r < aCount; ++r) moved[r] = back.move(pa[treeA.m_Corners[aStart + r]]);
              aMoved = true;
            }
            auto const& fa = treeA.m_Facets[i];
            OxVector const* cornersA = &moved[treeA.m_CornerStarts[i] - aStart];
            unsigned const countA = treeA.m_CornerStarts[i + 1] - treeA.m_CornerStarts[i];
            if (edgesTouchFacet(cornersB, countB, a, fa.first, fa.second, boxA, &treeA.m_Planes[6 * i],
                                treeA.m_Margins[i], segment) ||
                edgesTouchFacet(cornersA, countA, b, fb.first, fb.second, &treeB.m_FacetBoxes[6 * j],
                                &treeB.m_Planes[6 * j], treeB.m_Margins[j], segment))
              return true;
          }
        }
        continue;
      }
      // Descend the larger box (or the only inner node).
      double const sizeA = na.box.half[0] + na.box.half[1] + na.box.half[2];
      double const sizeB = nb.box.half[0] + nb.box.half[1] + nb.box.half[2];
      // The child nearer to the other box goes on top, so that a contact is
      // reached sooner.
      auto nearerFirst = [](std::vector<Node> const& nodes, Node const& parent, Placement const& move,
                            Node const& other) {
        double target[3];
        double const* c = other.box.centre;
        for (unsigned k = 0; k < 3; ++k)
          target[k] = move.t[k] + move.r[k][0] * c[0] + move.r[k][1] * c[1] + move.r[k][2] * c[2];
        auto gap = [&](Node const& x) {
          return std::fabs(x.box.centre[0] - target[0]) + std::fabs(x.box.centre[1] - target[1]) +
                 std::fabs(x.box.centre[2] - target[2]);
        };
        return gap(nodes[parent.first]) < gap(nodes[parent.second]);
      };
      if (nb.leaf || (!na.leaf && sizeA >= sizeB)) {
        bool const first = nearerFirst(treeA.m_Nodes, na, place, nb);
        pairs[top++] = {first ? na.second : na.first, ib};
        pairs[top++] = {first ? na.first : na.second, ib};
      } else {
        bool const first = nearerFirst(treeB.m_Nodes, nb, back, na);
        pairs[top++] = {ia, first ? nb.second : nb.first};
        pairs[top++] = {ia, first ? nb.first : nb.second};
      }
    }
  }
  // No surfaces cross: a piece of one mesh lies wholly inside a closed
  // convex mesh or wholly outside, so one corner tells for the piece. An
  // open convex mesh's inside is bounded by planes beyond its facets too:
  // every corner is tried.
  auto holds = [](OxBasePhysicalExtent const& convex, OxFacetBoxTree const& tree,
                  OxBasePhysicalExtent const& other, OxFacetBoxTree const& otherTree,
                  OxCoordinateSystemTransformation const& place) {
    if (!convex.isConvex()) return false;
    if (tree.m_Closed) return tree.holdsAPiece(other, otherTree, place);
    return tree.holdsAnyCorner(other, place);
  };
  return holds(a, treeA, b, treeB, xf) || holds(b, treeB, a, treeA, inverse);
}
