// Seeds of the mesh document target: meshes written by their own writer.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"

namespace {

template <class Mesh>
std::string text(Mesh const& mesh) {
  std::string out;
  mesh.writeToBuffer(out, Mesh::classToken());
  return out;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("test-object", text(OxPolyPhysicalExtent::testObject()));
  seeds.add("box", text(OxPolyPhysicalExtent::testBox(2, 4, 6, "steel")));
  OxPolyPhysicalExtent merged = OxPolyPhysicalExtent::testBox(1, 1, 1, "wood");
  merged.mergeWith(OxPolyPhysicalExtent::testBox(3, 1, 1, "steel"));
  merged.setTipPointIndex(2);
  seeds.add("two-groups", text(merged));
  seeds.add("empty", text(OxPolyPhysicalExtent()));
  seeds.add("triangles-test-object", text(OxTriPhysicalExtent::testObject()));
  OxTriPhysicalExtent triangles;
  OxTriPhysicalExtent::KeyedPolygonVector polygons;
  for (unsigned f = 0; f < 6; ++f) {
    OxPolygonWithKey polygon;
    polygon.setPointIndices(4, 0u, 1u, 2u, 3u);
    polygon.setSurfaceKey(f < 3 ? "steel" : "wood");
    polygons.pushBack(polygon);
  }
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(1, 2, 3, "steel");
  triangles.setPoints(box.points());
  triangles.setNormalsAndPolygons(OxXmlVectorVector(), polygons);
  triangles.setTipPointIndex(1);
  seeds.add("triangles-two-groups", text(triangles));
  seeds.add("triangles-empty", text(OxTriPhysicalExtent()));
  OxCuttingPhysicalExtent cutting;
  cutting.setPoints(triangles.points());
  cutting.setNormalsAndTriangles(OxXmlVectorVector(), triangles.surfKeyTriVecPairVector());
  cutting.initForCuttingProcess();
  seeds.add("cutting-box", text(cutting));
  seeds.add("cutting-empty", text(OxCuttingPhysicalExtent()));
  OxGridPhysicalExtent grid = OxGridPhysicalExtent::testObject();
  grid.setPoints(box.points());
  OxXmlVectorType<OxBrick> bricks;
  OxBrick brick;
  OxBrick::IndexVector corners;
  for (unsigned i = 0; i < 8; ++i) corners.pushBack(OxXmlBasicType<unsigned>(i));
  brick.setIndices(corners);
  brick.setData(0.5);
  bricks.pushBack(brick);
  grid.setBricks(bricks);
  grid.setVolumeValues(2.0, OxVector(0, 0, 0), OxVector(1, 2, 3), OxVector(1, 1, 1), OxVector(0.1, 0.2, 0.3));
  seeds.add("grid-one-brick", text(grid));
  seeds.add("grid-empty", text(OxGridPhysicalExtent()));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
