// Seeds of the facet record target: records written by their own writers.

#include <string>

#include "fuzz/oxFacetRecordInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/oxGeomTokens.h"
#include "xml/oxXmlVectorType.h"

namespace {

using Input = OxFuzz::FacetRecordInput;

// Takes the common XML base, so that one function serves the vectors and the single record. The
// root name is the one the target's check writes with.
std::string text(OxXmlObject const& object) {
  std::string out;
  object.writeToBuffer(out, OxGeom::OxGeomNamespace + "facets");
  return out;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxPolygonWithKey rich;
  // The first argument of these three calls is the number of indices after it: 12, 3 and 2. The
  // index 4000000000 is beyond a signed 32-bit integer but fits an unsigned one.
  rich.setPointIndices(12, 0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 1234u);
  rich.setNormalIndices(3, 0u, 0u, 1u);
  rich.setRasterMapIndices(2, 5u, 4000000000u);
  rich.setSurfaceKey("Bounding");

  OxXmlVectorType<OxPolygon> polygons;
  polygons.pushBack(OxPolygon::testObject());
  polygons.pushBack(OxPolygon());
  polygons.pushBack(rich);
  OxXmlVectorType<OxPolygonWithKey> keyed;
  keyed.pushBack(OxPolygonWithKey::testObject());
  keyed.pushBack(rich);
  OxXmlVectorType<OxTriangle> triangles;
  triangles.pushBack(OxTriangle::testObject());
  triangles.pushBack(OxTriangle());

  seeds.add("polygons", Input::make(Input::Polygons, text(polygons)));
  // A vector with no records still gives a document, which covers the reader's path without any
  // facet.
  seeds.add("polygons-empty", Input::make(Input::Polygons, text(OxXmlVectorType<OxPolygon>())));
  seeds.add("keyed-polygons", Input::make(Input::KeyedPolygons, text(keyed)));
  seeds.add("triangles", Input::make(Input::Triangles, text(triangles)));
  // Here the record itself is the document's root, as the KeyedPolygon reader expects; the other
  // readers take a vector.
  seeds.add("keyed-polygon", Input::make(Input::KeyedPolygon, text(rich)));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
