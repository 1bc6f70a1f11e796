#include "geometry/convex/oxFacetBoxTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry/elements/oxLineSegment.h"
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

/// True when an edge of facet (g, f) of `edges`, its corners mapped by xf,
/// touches facet (tg, tf) of `target` by the target's own facet test.
bool facetEdgesTouchFacet(OxBasePhysicalExtent const& edges, unsigned g, unsigned f,
                          OxCoordinateSystemTransformation const& xf, OxBasePhysicalExtent const& target,
                          unsigned tg, unsigned tf, OxLineSegment& segment) {
  OxXmlVectorVector const& points = edges.points();
  unsigned const n = points.size();
  unsigned const c = edges.numberOfPointsInFacet(g, f);
  for (unsigned k = 0; k < c; ++k) {
    unsigned const i = edges.getFacetPointIndex(g, f, k);
    unsigned const j = edges.getFacetPointIndex(g, f, k + 1 < c ? k + 1 : 0);
    if (i >= n || j >= n) continue;
    segment.setEndpoints(xf * points[i], xf * points[j]);
    if (target.checkFacetIntersect(tg, tf, segment)) return true;
  }
  return false;
}

}  // namespace

void OxFacetBoxTree::build(OxBasePhysicalExtent const& mesh) {
  m_Nodes.clear();
  m_Facets.clear();
  m_Planes.clear();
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
  for (unsigned i = 0; i < order.size(); ++i) m_Facets[i] = facets[order[i]];
  m_Planes.reserve(m_Facets.size());
  for (auto const& facet : m_Facets) m_Planes.push_back(mesh.getFacetPlane(facet.first, facet.second));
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

bool OxFacetBoxTree::holdsAnyCorner(OxBasePhysicalExtent const& cornerMesh,
                                    OxCoordinateSystemTransformation const& xf) const {
  OxXmlVectorVector const& points = cornerMesh.points();
  unsigned const n = points.size();
  unsigned const planes = static_cast<unsigned>(m_Planes.size());
  // A convex mesh holds a point that no facet plane has strictly outside.
  // Neighbouring corners are mostly refused by the same plane: that plane is
  // tried first.
  auto inside = [&](OxVector const& p) {
    if (planes == 0) return true;
    if (m_HintFacet < planes && m_Planes[m_HintFacet].distanceTo(p) > 0.0) return false;
    for (unsigned i = 0; i < planes; ++i)
      if (m_Planes[i].distanceTo(p) > 0.0) {
        m_HintFacet = i;
        return false;
      }
    return true;
  };
  // The corners are the vertices that some facet uses: those with an entry
  // in the vertex-to-facet table.
  OxBasePhysicalExtent::FacetPairTable const& table = cornerMesh.vertexNeighborFacetsVector();
  unsigned const used = std::min(n, table.size());
  for (unsigned v = 0; v < used; ++v)
    if (table[v].size() > 0 && inside(xf * points[v])) return true;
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
        for (unsigned i = na.first; i < na.second; ++i)
          for (unsigned j = nb.first; j < nb.second; ++j) {
            auto const& fa = treeA.m_Facets[i];
            auto const& fb = treeB.m_Facets[j];
            if (facetEdgesTouchFacet(b, fb.first, fb.second, xf, a, fa.first, fa.second, segment) ||
                facetEdgesTouchFacet(a, fa.first, fa.second, inverse, b, fb.first, fb.second, segment))
              return true;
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
  if (a.isConvex() && treeA.holdsAnyCorner(b, xf)) return true;
  if (b.isConvex() && treeB.holdsAnyCorner(a, inverse)) return true;
  return false;
}
