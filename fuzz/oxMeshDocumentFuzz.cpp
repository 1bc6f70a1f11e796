// Polygon mesh documents ("polygonPhysicalExtent"). A mesh that a reader
// accepts must name only vertices it has, survive building every table and a
// few queries, and write and read back equal.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"

namespace {

// A NaN read from the text is kept and written back as such, but never
// compares equal, so such meshes are only checked for safety.
bool finite(OxPolyPhysicalExtent const& mesh) {
  for (OxVector const& p : mesh.points().vectorContainer())
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  for (OxPlanarVector const& p : mesh.rasterMapPoints().vectorContainer())
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
  return true;
}

void exercise(OxPolyPhysicalExtent& mesh) {
  unsigned const n = mesh.points().size();
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      if (mesh.numberOfPointsInFacet(g, f) < 3) OxFuzz::fail("a facet of fewer than three corners was kept");
      for (unsigned k = 0; k < mesh.numberOfPointsInFacet(g, f); ++k)
        if (mesh.getFacetPointIndex(g, f, k) >= n) OxFuzz::fail("a facet names a vertex the mesh lacks");
    }
  if (mesh.vertexNeighborFacetsVector().size() != n)
    OxFuzz::fail("the vertex-to-facet table has the wrong length");
  mesh.initNeighborInformation();
  mesh.supportPoint(OxVector(1, 2, 3));
  mesh.setIsConvex(!mesh.isConvex());
  mesh.supportPoint(OxVector(-3, 2, 1));
  mesh.checkIntersect(OxVector(0.1, 0.2, 0.3));
  if (n > 0) mesh.impactedSurface(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const text(reinterpret_cast<char const*>(data), size);
  OxPolyPhysicalExtent mesh;
  bool const accepted = mesh.readFromBuffer(text);
  // Refused documents leave a mesh that must still be safe to use.
  if (!accepted) {
    exercise(mesh);
    return 0;
  }
  std::string written;
  if (!mesh.writeToBuffer(written, OxPolyPhysicalExtent::classToken()))
    OxFuzz::fail("an accepted mesh could not be written");
  OxPolyPhysicalExtent back;
  if (!back.readFromBuffer(written)) OxFuzz::fail("a written mesh was refused");
  if (finite(mesh) && !(back == mesh)) OxFuzz::fail("a mesh did not read back equal");
  exercise(mesh);
  return 0;
}
