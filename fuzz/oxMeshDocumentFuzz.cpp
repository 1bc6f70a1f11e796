// Polygon, triangle, cutting and grid mesh documents ("polygonPhysicalExtent",
// "trianglePhysicalExtent", "cuttingPhysicalExtent", "gridPhysicalExtent";
// the root element chooses the reader). A mesh that
// a reader accepts must name only vertices it has, survive building every
// table and a few queries, and write and read back equal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/convex/oxAABBCollisionDetection.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

// Runs on refused documents too, so the mesh may be empty. The corner indices are checked first,
// so that a bad one is reported as such before the tables and queries below work with it.
void exercise(OxBasePhysicalExtent& mesh) {
  unsigned const n = mesh.points().size();
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      if (mesh.numberOfPointsInFacet(g, f) < 3) OxFuzz::fail("a facet of fewer than three corners was kept");
      // With n = 0 every index fails this test, so a mesh without vertices passes only if it has
      // no facets either.
      for (unsigned k = 0; k < mesh.numberOfPointsInFacet(g, f); ++k)
        if (mesh.getFacetPointIndex(g, f, k) >= n) OxFuzz::fail("a facet names a vertex the mesh lacks");
    }
  // A grid has no facets and builds no vertex-to-facet table.
  if (mesh.type() != 10 && mesh.vertexNeighborFacetsVector().size() != n)
    OxFuzz::fail("the vertex-to-facet table has the wrong length");
  mesh.initNeighborInformation();
  mesh.supportPoint(OxVector(1, 2, 3));
  // Flipping the flag asks for a support point under both settings, whichever one the document
  // gave. It is not flipped back, so the later exercises see the changed value.
  mesh.setIsConvex(!mesh.isConvex());
  mesh.supportPoint(OxVector(-3, 2, 1));
  mesh.checkIntersect(OxVector(0.1, 0.2, 0.3));
  if (n > 0) mesh.impactedSurface(0);
}

void exerciseTriangles(OxTriPhysicalExtent& mesh) {
  // A copy, so the queries below get the vertices as they were before the twitch, even if that
  // call moves those of the mesh.
  OxXmlVectorVector const points = mesh.points();
  OxVector const p(0.1, 0.2, 0.3);
  // Index 0 is passed without asking whether the mesh has anything at 0, so these queries must
  // also cope with an empty mesh.
  mesh.uvCoordsAtCollisionPoint(0, p, p, points);
  mesh.getNearestVertexIndex(0, p, points);
  mesh.getClosestPointID(p, 0);
  mesh.twitchInRegionOfVisibleTwitch(0, p, 1.0, OxVector(0, 0, 0.01), 1.0, points, true);
  // The flag goes on before init so that init runs with it set, and the probe is copied only after
  // that.
  mesh.setUseAABB(true);
  mesh.init();
  OxTriPhysicalExtent probe = mesh;
  probe.setTipPointIndex(0);
  // Tip index 0 names a vertex only if there is one, so an empty mesh stops before the distance
  // query.
  if (!probe.points().size()) return;
  OxAABBCollisionDetection engine;
  OxAABBCollisionDetection::ClosestType type = OxAABBCollisionDetection::OxClosestUnknown;
  OxAABBCollisionDetection::Pair pair;
  bool inside = false;
  double d = 0.0;
  OxVector tip;
  OxVector nearest;
  OxCoordinateSystemTransformation previous;
  // The probe is a copy of the mesh and the transformation between them is the identity, so its
  // tip lies exactly on a vertex of the other mesh. The results are not checked; the call only has
  // to return.
  engine.distance(probe, mesh, OxCoordinateSystemTransformation::identity(), previous, tip, type, pair, inside, d,
                  nearest);
}

// A few cut steps along the mesh: whatever the document, every facet must
// keep naming vertices the mesh has, and a reset must give the read mesh
// back.
void exerciseCutting(OxCuttingPhysicalExtent& mesh) {
  unsigned const n = mesh.points().size();
  if (n == 0) return;
  // A copy, because cutting may change the vertices while the tool path must stay fixed.
  OxXmlVectorVector const before = mesh.points();
  OxXmlVectorVector points;
  OxVector const a = before[0], b = before[n - 1];
  for (unsigned i = 0; i <= 8; ++i) {
    // Nine positions from the first vertex to the last: i = 4 gives 4 / 8.0 = 0.5, the midpoint.
    // The divisor has to be a double, since i / 8 in integers would stay 0 until the last step.
    // With a single vertex the tool does not move.
    OxVector const tool = a + (b - a) * (i / 8.0);
    // Step 3 passes the largest 32-bit unsigned value instead of a picked vertex, so each run also
    // tries an index far outside the mesh.
    mesh.cuttingProcess(i == 3 ? 4294967295u : mesh.pickNearestVertexIndex(tool), tool, 0.01, points);
    mesh.updateObjectAfterCut();
    // Read again after each step, since a cut may change the number of vertices and n would then
    // be the wrong bound.
    unsigned const count = mesh.points().size();
    for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
      for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f)
        for (unsigned k = 0; k < 3; ++k)
          if (mesh.getFacetPointIndex(g, f, k) >= count) OxFuzz::fail("a cut facet names a vertex the mesh lacks");
  }
  // The reset is compared with the count from before the first cut. The facets are then checked
  // again, because a matching count alone would not show a facet that still names a vertex added
  // by a cut.
  mesh.initForCuttingProcess();
  if (mesh.points().size() != n) OxFuzz::fail("a reset did not give back the vertex count");
  unsigned const count = mesh.points().size();
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f)
      for (unsigned k = 0; k < 3; ++k)
        if (mesh.getFacetPointIndex(g, f, k) >= count) OxFuzz::fail("a reset facet names a dropped vertex");
  mesh.appendNewGeometryToObject();
}

void exerciseGrid(OxGridPhysicalExtent& grid) {
  double const* data = grid.getData();
  // A refused document gets here as well, so even a grid that read nothing must give a buffer that
  // is not null and matches its brick size.
  if (data == nullptr || grid.dataSize() != grid.brickSize()) OxFuzz::fail("the data buffer does not match the bricks");
  grid.distanceTo(OxVector(0.5, 0.5, 0.5));
  grid.distanceTo(OxLineSegment(OxVector(), OxVector(1, 1, 1)));
  grid.checkIntersect(OxVector(0.5, 0.5, 0.5));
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
    // The comparison has to come before the exercises, which change the mesh: they flip the convex
    // flag, twitch and cut.
    if (!(back == mesh)) OxFuzz::fail("a mesh did not read back equal");
  }
  exercise(mesh);
  // The condition also holds for classes derived from the triangle mesh. The if constexpr is
  // needed because the call would not compile for a mesh class that cannot bind to the parameter.
  if constexpr (std::is_base_of_v<OxTriPhysicalExtent, Mesh>) exerciseTriangles(mesh);
  if constexpr (std::is_same_v<Mesh, OxCuttingPhysicalExtent>) exerciseCutting(mesh);
  if constexpr (std::is_same_v<Mesh, OxGridPhysicalExtent>) exerciseGrid(mesh);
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
  // Compares the characters just before the first "PhysicalExtent". In "<gridPhysicalExtent>" that
  // is found at 5, so "grid" is compared from 5 - 4 = 1. The length test comes first because 5 - 8
  // would wrap around for "triangle", and compare throws on a start beyond the text.
  auto rootIs = [&](char const* kind, std::size_t length) {
    return root != std::string::npos && root >= length && text.compare(root - length, length, kind) == 0;
  };
  if (rootIs("triangle", 8)) return readMesh<OxTriPhysicalExtent>(text);
  if (rootIs("cutting", 7)) return readMesh<OxCuttingPhysicalExtent>(text);
  if (rootIs("grid", 4)) return readMesh<OxGridPhysicalExtent>(text);
  // Takes "polygon" and everything unrecognised, including text without the word at all, so such
  // input still reaches a reader.
  return readMesh<OxPolyPhysicalExtent>(text);
}
