// Seeds of the mesh document target: meshes written by their own writer.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"

namespace {

// The class token becomes the root element, and the target chooses its reader from that name.
template <class Mesh>
std::string text(Mesh const& mesh) {
  std::string out;
  mesh.writeToBuffer(out, Mesh::classToken());
  return out;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("test-object", text(OxPolyPhysicalExtent::testObject()));
  seeds.add("box", text(OxPolyPhysicalExtent::testBox(2, 4, 6, "steel")));
  // The two boxes carry different surface keys, so the merged mesh has facets of both "wood" and
  // "steel".
  OxPolyPhysicalExtent merged = OxPolyPhysicalExtent::testBox(1, 1, 1, "wood");
  merged.mergeWith(OxPolyPhysicalExtent::testBox(3, 1, 1, "steel"));
  merged.setTipPointIndex(2);
  seeds.add("two-groups", text(merged));
  seeds.add("empty", text(OxPolyPhysicalExtent()));
  seeds.add("triangles-test-object", text(OxTriPhysicalExtent::testObject()));
  OxTriPhysicalExtent triangles;
  OxTriPhysicalExtent::KeyedPolygonVector polygons;
  // All six polygons name the same corners 0 to 3, so the result is no closed box. Polygons 0 to 2
  // get "steel" and 3 to 5 get "wood", three for each key.
  for (unsigned f = 0; f < 6; ++f) {
    OxPolygonWithKey polygon;
    polygon.setPointIndices(4, 0u, 1u, 2u, 3u);
    polygon.setSurfaceKey(f < 3 ? "steel" : "wood");
    polygons.pushBack(polygon);
  }
  // The box only lends its vertices. They are set before the polygons that refer to them by index,
  // and the normals are passed as an empty vector.
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(1, 2, 3, "steel");
  triangles.setPoints(box.points());
  triangles.setNormalsAndPolygons(OxXmlVectorVector(), polygons);
  triangles.setTipPointIndex(1);
  seeds.add("triangles-two-groups", text(triangles));
  seeds.add("triangles-empty", text(OxTriPhysicalExtent()));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
