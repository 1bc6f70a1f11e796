/*
 * Builds a small mesh over the unit square for tests that care about group and triangle counts.
 * Points, the single normal and the raster points are shared by the groups; a group size of 0
 * gives a labelled group without triangles.
 */
#include "tests/rendCore/oxRendCoreTestMeshes.h"

OxTriPhysicalExtent oxSquareMesh(std::vector<unsigned int> const& groups, bool textured) {
  OxXmlVectorVector points;
  points.pushBack(OxVector(0, 0, 0));
  points.pushBack(OxVector(1, 0, 0));
  points.pushBack(OxVector(1, 1, 0));
  points.pushBack(OxVector(0, 1, 0));
  OxXmlVectorVector normals;
  normals.pushBack(OxVector(0, 0, 1));
  OxTriPhysicalExtent::SurfKeyTriVecPairVector pairs;
  for (unsigned int g = 0; g < groups.size(); ++g) {
    OxTriPhysicalExtent::TriangleVector triangles;
    for (unsigned int t = 0; t < groups[g]; ++t) {
      OxTriangle triangle;
      // Even triangles cover the lower right half and odd ones the upper left, so from the third
      // on they lie on top of earlier ones.
      if (t % 2 == 0)
        triangle.setPointIndices(0, 1, 2);
      else
        triangle.setPointIndices(0, 2, 3);
      triangle.setNormalIndices(0, 0, 0);
      // The raster points follow the order of the corners, so these indices equal the point
      // indices.
      if (textured) triangle.setRasterMapIndices(t % 2 == 0 ? 0 : 0, t % 2 == 0 ? 1 : 2, t % 2 == 0 ? 2 : 3);
      triangles.pushBack(triangle);
    }
    pairs.pushBack(OxTriPhysicalExtent::SurfKeyTriVecPair(
        OxXmlBasicType<std::string>("surface" + std::to_string(g)), triangles));
  }
  OxTriPhysicalExtent mesh;
  mesh.setPoints(points);
  if (textured) {
    OxBasePhysicalExtent::RasterMapPoints raster;
    raster.pushBack(OxPlanarVector(0.0, 0.0));
    raster.pushBack(OxPlanarVector(0.5, 0.0));
    raster.pushBack(OxPlanarVector(0.5, 0.25));
    raster.pushBack(OxPlanarVector(0.0, 0.25));
    mesh.setRasterMapPoints(raster);
  }
  mesh.setNormalsAndTriangles(normals, pairs);
  return mesh;
}
