#ifndef OX_TESTS_GEOMETRY_OXMESHFIXTURES_H
#define OX_TESTS_GEOMETRY_OXMESHFIXTURES_H

#include <string>
#include <vector>

#include "foundCore/oxRandom.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"

namespace OxMeshFixtures {

using Keyed = OxPolyPhysicalExtent::KeyedPolygonVector;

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
    for (unsigned v : facets[i]) polygons[i].addPointIndex(v);
    polygons[i].setSurfaceKey(key);
  }
  m.setIsConvex(convex);
  m.setPolygons(polygons);
  return m;
}

/// The unit square as two triangles (0, 1, 2) and (0, 2, 3).
inline OxPolyPhysicalExtent unitSquare() {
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
  for (unsigned j = 0; j <= n; ++j)
    for (unsigned i = 0; i <= n; ++i) points.emplace_back(i, j, 0);
  std::vector<std::vector<unsigned>> facets;
  for (unsigned j = 0; j < n; ++j)
    for (unsigned i = 0; i < n; ++i) {
      unsigned const a = j * (n + 1) + i;
      facets.push_back({a, a + 1, a + n + 2});
      facets.push_back({a, a + n + 2, a + n + 1});
    }
  return mesh(points, facets, "", convex);
}

/// A convex mesh: the hull of `count` seeded points on the unit sphere.
inline OxPolyPhysicalExtent sphereHull(unsigned count, unsigned seed) {
  OxRandom::seed(seed);
  OxXmlVectorVector points;
  for (unsigned i = 0; i < count; ++i) points.pushBack(OxRandom::randomUnitVector());
  OxPolyPhysicalExtent m;
  m.setPoints(points);
  m.convexHull();
  m.init();
  return m;
}

}  // namespace OxMeshFixtures

#endif
