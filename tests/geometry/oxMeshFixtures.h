/*
 * Supplies small meshes for geometry tests, either from literal index lists or generated by
 * formula. Points and facets pass through one of two builders, one for polygon meshes and one for
 * triangle meshes, which put all facets under a single key and return the mesh by value. The
 * sphere hull fills its mesh directly instead, and is the one fixture that calls init() itself;
 * tests that need derived tables call it on the others. It also reseeds the shared random
 * generator.
 */
#ifndef OX_TESTS_GEOMETRY_OXMESHFIXTURES_H
#define OX_TESTS_GEOMETRY_OXMESHFIXTURES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxRandom.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"

namespace OxMeshFixtures {

using Keyed = OxPolyPhysicalExtent::KeyedPolygonVector;

// Keeps order and duplicates, so index k in a facet list means points[k].
inline OxXmlVectorVector pointList(std::vector<OxVector> const& points) {
  OxXmlVectorVector list;
  for (OxVector const& p : points) list.pushBack(p);
  return list;
}

/// Triangles (or polygons) from index lists, all under one key.
inline OxPolyPhysicalExtent mesh(std::vector<OxVector> const& points,
                                 std::vector<std::vector<unsigned>> const& facets,
                                 std::string const& key = "", bool convex = false) {
  OxPolyPhysicalExtent m;
  m.setPoints(pointList(points));
  Keyed polygons(static_cast<unsigned>(facets.size()));
  for (unsigned i = 0; i < facets.size(); ++i) {
    // The index order fixes which way the facet turns and is kept as given. Indices are not
    // checked against the number of points.
    for (unsigned v : facets[i]) polygons[i].addPointIndex(v);
    polygons[i].setSurfaceKey(key);
  }
  // Convexity is the caller's claim; nothing here tests it against the facets.
  m.setIsConvex(convex);
  m.setPolygons(polygons);
  return m;
}

/// The unit square as two triangles (0, 1, 2) and (0, 2, 3).
inline OxPolyPhysicalExtent unitSquare() {
  // Both triangles run counter-clockwise seen from +z and share the diagonal from 0 to 2.
  return mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
}

/// A tetrahedron whose facets turn outwards.
inline OxPolyPhysicalExtent tetrahedron() {
  return mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}, "",
              true);
}

/// A flat n x n grid of unit squares, two triangles each (2 n^2 triangles).
inline OxPolyPhysicalExtent grid(unsigned n, bool convex = false) {
  std::vector<OxVector> points;
  // Both bounds are inclusive, giving (n + 1)^2 points in rows along x, so point (i, j) has index
  // j * (n + 1) + i.
  for (unsigned j = 0; j <= n; ++j)
    for (unsigned i = 0; i <= n; ++i) points.emplace_back(i, j, 0);
  std::vector<std::vector<unsigned>> facets;
  for (unsigned j = 0; j < n; ++j)
    for (unsigned i = 0; i < n; ++i) {
      // The square's lower left corner. For n = 2, i = j = 1 it is 4, and the square's corners are
      // 4, 5, 8 and 7 going round counter-clockwise.
      unsigned const a = j * (n + 1) + i;
      facets.push_back({a, a + 1, a + n + 2});
      facets.push_back({a, a + n + 2, a + n + 1});
    }
  return mesh(points, facets, "", convex);
}

/// A convex mesh: the hull of `count` seeded points on the unit sphere.
inline OxPolyPhysicalExtent sphereHull(unsigned count, unsigned seed) {
  // Makes the points repeatable for a given seed, but also restarts any sequence the caller was
  // drawing from OxRandom.
  OxRandom::seed(seed);
  OxXmlVectorVector points;
  for (unsigned i = 0; i < count; ++i) points.pushBack(OxRandom::randomUnitVector());
  OxPolyPhysicalExtent m;
  m.setPoints(points);
  m.convexHull();
  m.init();
  return m;
}

/// A triangle mesh from index triples, all under one key.
inline OxTriPhysicalExtent triMesh(std::vector<OxVector> const& points,
                                   std::vector<std::vector<unsigned>> const& facets,
                                   std::string const& key = "", bool convex = false) {
  OxTriPhysicalExtent m;
  m.setPoints(pointList(points));
  // One group holds everything, so facet f of group 0 is facets[f]; tests that loop over group 0
  // see the whole mesh.
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups(1);
  groups[0].first() = key;
  for (auto const& f : facets) {
    OxTriangle t;
    // Each list must hold at least three indices; further ones are ignored.
    t.setPointIndices(f[0], f[1], f[2]);
    groups[0].second().pushBack(t);
  }
  m.setIsConvex(convex);
  m.setSurfKeyTriVecPairVector(groups);
  return m;
}

/// The icosahedron subdivided `depth` times onto the sphere of `radius`
/// (20 * 4^depth outward triangles), convex.
inline OxTriPhysicalExtent icosphere(unsigned depth, double radius = 1.0) {
  double const t = (1.0 + std::sqrt(5.0)) / 2.0;
  std::vector<OxVector> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::vector<unsigned>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                          {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                          {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                          {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Subdivision works on the unit sphere, where a midpoint only needs normalising; the radius is
  // applied once at the end.
  for (OxVector& p : v) p = p.unitVector();
  for (unsigned d = 0; d < depth; ++d) {
    std::map<std::pair<unsigned, unsigned>, unsigned> middle;
    auto mid = [&](unsigned a, unsigned b) {
      // Neighbouring triangles run along their common edge in opposite directions. Sorting the
      // ends gives both the same key and so the same midpoint, without which the surface would
      // split into unconnected triangles. Depth 1 thus adds 30 points, one for each edge, to the
      // first 12.
      auto key = std::make_pair(std::min(a, b), std::max(a, b));
      auto it = middle.find(key);
      if (it != middle.end()) return it->second;
      v.push_back(((v[a] + v[b]) * 0.5).unitVector());
      middle[key] = static_cast<unsigned>(v.size() - 1);
      return static_cast<unsigned>(v.size() - 1);
    };
    std::vector<std::vector<unsigned>> next;
    for (auto const& tri : f) {
      unsigned const a = mid(tri[0], tri[1]);
      unsigned const b = mid(tri[1], tri[2]);
      unsigned const c = mid(tri[2], tri[0]);
      // The three corner triangles and the middle one keep the parent's turning sense, so all stay
      // outward.
      next.push_back({tri[0], a, c});
      next.push_back({tri[1], b, a});
      next.push_back({tri[2], c, b});
      next.push_back({a, b, c});
    }
    f.swap(next);
  }
  for (OxVector& p : v) p = p * radius;
  return triMesh(v, f, "", true);
}

/// A grid of n x n squares over [0, n] x [0, n], two triangles each, its
/// heights a bump pattern of the given amplitude; the triangles face +z.
inline OxTriPhysicalExtent bumpyGrid(unsigned n, double amplitude, double spacing = 1.0) {
  std::vector<OxVector> points;
  for (unsigned j = 0; j <= n; ++j)
    for (unsigned i = 0; i <= n; ++i)
      points.emplace_back(i * spacing, j * spacing,
                          amplitude * std::sin(0.7 * i) * std::cos(0.5 * j));
  std::vector<std::vector<unsigned>> facets;
  for (unsigned j = 0; j < n; ++j)
    for (unsigned i = 0; i < n; ++i) {
      unsigned const a = j * (n + 1) + i;
      facets.push_back({a, a + 1, a + n + 2});
      facets.push_back({a, a + n + 2, a + n + 1});
    }
  return triMesh(points, facets);
}

}  // namespace OxMeshFixtures

#endif
