// The compact XML forms of the facet records (polygons, polygons with keys,
// triangles), alone and in vectors. Whatever a reader accepts must write and
// read back equal.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/oxFacetRecordInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/oxGeomTokens.h"
#include "xml/oxXmlVectorType.h"

namespace {

// One round trip for a record or a vector of records: T needs a default constructor, the buffer
// reader and writer, and equality. Text that the reader refuses is no failure; only after
// acceptance must each later step succeed.
template <class T>
void check(std::string const& text) {
  T object;
  if (!object.readFromBuffer(text)) return;
  std::string written;
  if (!object.writeToBuffer(written, OxGeom::OxGeomNamespace + "facets"))
    OxFuzz::fail("an accepted facet document could not be written");
  T back;
  if (!back.readFromBuffer(written)) OxFuzz::fail("a written facet document was refused");
  // Compares the objects and not the texts, so input laid out differently from the writer's own
  // form still passes.
  if (!(back == object)) OxFuzz::fail("a facet document did not read back equal");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxFuzz::FacetRecordInput const input = OxFuzz::FacetRecordInput::parse(data, size);
  // The reader is the first byte masked with 3, so these four cases cover each value: a byte of 6
  // gives 2, the triangles. Empty input arrives as Polygons with empty text.
  switch (input.reader) {
    case OxFuzz::FacetRecordInput::Polygons:
      check<OxXmlVectorType<OxPolygon>>(input.text);
      break;
    case OxFuzz::FacetRecordInput::KeyedPolygons:
      check<OxXmlVectorType<OxPolygonWithKey>>(input.text);
      break;
    case OxFuzz::FacetRecordInput::Triangles:
      check<OxXmlVectorType<OxTriangle>>(input.text);
      break;
    case OxFuzz::FacetRecordInput::KeyedPolygon:
      check<OxPolygonWithKey>(input.text);
      break;
  }
  return 0;
}
