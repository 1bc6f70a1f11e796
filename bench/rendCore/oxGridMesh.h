/*
 * Builds a mesh of predictable size and facet order: points go row by row, then each quad appends
 * two triangles, so quad (r, c) owns facets 2 * (r * columns + c) and the next one. All corners
 * use the single normal at index 0.
 */
#ifndef OX_BENCH_RENDCORE_OXGRIDMESH_H
#define OX_BENCH_RENDCORE_OXGRIDMESH_H

#include "geometry/meshes/oxTriPhysicalExtent.h"

/// A grid of (columns x rows) quads 0.01 apart in x and y, slightly
/// bumped in z, two triangles each, in one group.
inline OxTriPhysicalExtent gridMesh(unsigned int columns, unsigned int rows) {
  OxXmlVectorVector points;
  for (unsigned int r = 0; r <= rows; ++r)
    for (unsigned int c = 0; c <= columns; ++c)
      points.pushBack(OxVector(c * 0.01, r * 0.01, 0.001 * ((r + c) % 7)));
  OxXmlVectorVector normals;
  normals.pushBack(OxVector(0, 0, 1));
  OxTriPhysicalExtent::TriangleVector triangles;
  triangles.reserve(2 * columns * rows);
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned int c = 0; c < columns; ++c) {
      // A row holds columns + 1 points, so that is the step to the row above. With 250 columns,
      // quad (1, 0) has a = 251, b = 252, d = 502, e = 503; both triangles run counter-clockwise
      // seen from +z, matching the normal.
      unsigned int const a = r * (columns + 1) + c;
      unsigned int const b = a + 1, d = a + columns + 1, e = d + 1;
      OxTriangle first, second;
      first.setPointIndices(a, b, e);
      first.setNormalIndices(0, 0, 0);
      second.setPointIndices(a, e, d);
      second.setNormalIndices(0, 0, 0);
      triangles.pushBack(first);
      triangles.pushBack(second);
    }
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups;
  groups.pushBack(OxTriPhysicalExtent::SurfKeyTriVecPair(OxXmlBasicType<std::string>("grid"), triangles));
  OxTriPhysicalExtent mesh;
  mesh.setPoints(points);
  mesh.setNormalsAndTriangles(normals, groups);
  return mesh;
}

#endif
