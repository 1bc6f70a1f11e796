// Polygon and triangle mesh documents ("polygonPhysicalExtent",
// "trianglePhysicalExtent"; the root element chooses the reader). A mesh that
// a reader accepts must name only vertices it has, survive building every
// table and a few queries, and write and read back equal.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "geometry/convex/oxAABBCollisionDetection.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"

namespace {

// A NaN read from the text is kept and written back as such, but never
// compares equal, so such meshes are only checked for safety.
bool finite(OxBasePhysicalExtent const& mesh) {
  for (OxVector const& p : mesh.points().vectorContainer())
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  for (OxPlanarVector const& p : mesh.rasterMapPoints().vectorContainer())
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
  return true;
}

void exercise(OxBasePhysicalExtent& mesh) {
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

void exerciseTriangles(OxTriPhysicalExtent& mesh) {
  OxXmlVectorVector const points = mesh.points();
  OxVector const p(0.1, 0.2, 0.3);
  mesh.uvCoordsAtCollisionPoint(0, p, p, points);
  mesh.getNearestVertexIndex(0, p, points);
  mesh.getClosestPointID(p, 0);
  mesh.twitchInRegionOfVisibleTwitch(0, p, 1.0, OxVector(0, 0, 0.01), 1.0, points, true);
  mesh.setUseAABB(true);
  mesh.init();
  OxTriPhysicalExtent probe = mesh;
  probe.setTipPointIndex(0);
  if (!probe.points().size()) return;
  OxAABBCollisionDetection engine;
  OxAABBCollisionDetection::ClosestType type = OxAABBCollisionDetection::OxClosestUnknown;
  OxAABBCollisionDetection::Pair pair;
  bool inside = false;
  double d = 0.0;
  OxVector tip;
  OxVector nearest;
  OxCoordinateSystemTransformation previous;
  engine.distance(probe, mesh, OxCoordinateSystemTransformation::identity(), previous, tip, type, pair, inside, d,
                  nearest);
}

template <class Mesh>
int readMesh(std::string const& text) {
  Mesh mesh;
  bool const accepted = mesh.readFromBuffer(text);
  // Refused documents leave a mesh that must still be safe to use.
  if (accepted) {
    std::string written;
    if (!mesh.writeToBuffer(written, Mesh::classToken())) OxFuzz::fail("an accepted mesh could not be written");
    Mesh back;
    if (!back.readFromBuffer(written)) OxFuzz::fail("a written mesh was refused");
    if (finite(mesh) && !(back == mesh)) OxFuzz::fail("a mesh did not read back equal");
  }
  exercise(mesh);
  if constexpr (std::is_same_v<Mesh, OxTriPhysicalExtent>) exerciseTriangles(mesh);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const text(reinterpret_cast<char const*>(data), size);
  std::size_t const root = text.find("PhysicalExtent");
  if (root != std::string::npos && root >= 8 && text.compare(root - 8, 8, "triangle") == 0)
    return readMesh<OxTriPhysicalExtent>(text);
  return readMesh<OxPolyPhysicalExtent>(text);
}
