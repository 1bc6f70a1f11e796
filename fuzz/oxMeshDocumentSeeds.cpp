// Seeds of the mesh document target: meshes written by their own writer.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"

namespace {

std::string text(OxPolyPhysicalExtent const& mesh) {
  std::string out;
  mesh.writeToBuffer(out, OxPolyPhysicalExtent::classToken());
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
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
