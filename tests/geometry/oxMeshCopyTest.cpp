// Copies and moves of meshes keep the built tables instead of building them
// again: they must give exactly what a fresh build gives.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "tests/geometry/oxMeshFixtures.h"

namespace {

using Keyed = OxPolyPhysicalExtent::KeyedPolygonVector;

/// Random vertices and random facets of 3 to 6 corners under three keys;
/// some vertices are used by no facet.
struct RandomMesh {
  // The facets hold indices into this list, so the two members belong together and are handed to a
  // mesh as a pair.
  OxXmlVectorVector points;
  Keyed polygons;
};

RandomMesh randomMesh(std::mt19937& random) {
  RandomMesh m;
  unsigned const n = std::uniform_int_distribution<unsigned>(3, 60)(random);
  std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
  for (unsigned i = 0; i < n; ++i)
    m.points.pushBack(OxVector(coordinate(random), coordinate(random), coordinate(random)));
  // Zero facets is a possible draw, so meshes with vertices alone are covered as well.
  unsigned const facets = std::uniform_int_distribution<unsigned>(0, 80)(random);
  std::uniform_int_distribution<unsigned> vertex(0, n - 1);
  std::uniform_int_distribution<unsigned> corners(3, 6);
  char const* const keys[] = {"metal", "wood", "default"};
  std::uniform_int_distribution<unsigned> key(0, 2);
  for (unsigned f = 0; f < facets; ++f) {
    OxPolygonWithKey polygon;
    unsigned const c = corners(random);
    // Corners are drawn independently, so a facet may name a vertex more than once; with 3
    // vertices and 6 corners it has to. The tables must cope with such facets too.
    for (unsigned k = 0; k < c; ++k) polygon.addPointIndex(vertex(random));
    polygon.setSurfaceKey(keys[key(random)]);
    m.polygons.pushBack(polygon);
  }
  return m;
}

OxPolyPhysicalExtent polyMesh(RandomMesh const& m, bool convex) {
  OxPolyPhysicalExtent mesh;
  // Vertices go in before the facets. A vertex count changed afterwards makes the tables stale,
  // which is a case tested separately below.
  mesh.setPoints(m.points);
  mesh.setIsConvex(convex);
  mesh.setPolygons(m.polygons);
  return mesh;
}

/// What the copy used to be: every table built again from the facets.
template <class Mesh>
Mesh rebuilt(Mesh const& mesh) {
  Mesh fresh(mesh);
  // The copy may have brought its tables along. Clearing the flags first makes init() build them
  // from the facets, so the comparison is not with the very tables under test.
  fresh.resetNeighborFlags();
  fresh.init();
  return fresh;
}

/// Same mesh, same tables, and the support climb (which walks the corner
/// rings) takes the same steps from the same start.
template <class Mesh>
void expectSameMesh(Mesh const& actual, Mesh const& expected, std::mt19937& random) {
  EXPECT_TRUE(actual == expected);
  EXPECT_TRUE(actual.vertexNeighborFacetsVector() == expected.vertexNeighborFacetsVector());
  EXPECT_EQ(actual.vertexNeighborFacetsBuilt(), expected.vertexNeighborFacetsBuilt());
  EXPECT_TRUE(actual.normals() == expected.normals());
  // Facets hold a pointer to their mesh's vertex list. Comparing values cannot show a pointer that
  // still leads to the source of the copy, so the address is checked for every facet.
  for (unsigned g = 0; g < actual.numberOfGroups(); ++g)
    for (unsigned f = 0; f < actual.numberOfFacetsInGroup(g); ++f)
      ASSERT_EQ(actual.getPolygon(g, f).pointCollectionPointer(), &actual.points());
  std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
  // Both meshes are asked for the same directions in the same sequence, so they stay in step even
  // where a climb starts from an earlier result.
  for (int d = 0; d < 8; ++d) {
    OxVector const direction(coordinate(random), coordinate(random), coordinate(random));
    ASSERT_TRUE(actual.supportPoint(direction) == expected.supportPoint(direction));
  }
}

}  // namespace

TEST(MeshCopy, CopiesOfRandomMeshesEqualAFreshBuild) {
  // One generator supplies both the meshes and the directions, so an additional draw anywhere
  // changes every later case.
  std::mt19937 random(91);
  for (int c = 0; c < 300; ++c) {
    SCOPED_TRACE(c);
    RandomMesh const m = randomMesh(random);
    // Even cases are marked convex and odd ones are not, whatever their random shape, so both
    // settings are copied.
    OxPolyPhysicalExtent const original = polyMesh(m, c % 2 == 0);
    OxPolyPhysicalExtent const copy(original);
    expectSameMesh(copy, rebuilt(original), random);
    // The target already holds a mesh with its own tables, which the assignment has to replace
    // completely.
    OxPolyPhysicalExtent assigned = OxMeshFixtures::tetrahedron();
    assigned = original;
    expectSameMesh(assigned, rebuilt(original), random);
    OxTriPhysicalExtent triangles;
    original.triangulize(triangles);
    triangles.init();
    OxTriPhysicalExtent const triangleCopy(triangles);
    expectSameMesh(triangleCopy, rebuilt(triangles), random);
  }
}

TEST(MeshCopy, HandedOverPolygonsGiveTheSameMesh) {
  std::mt19937 random(92);
  for (int c = 0; c < 300; ++c) {
    SCOPED_TRACE(c);
    RandomMesh const m = randomMesh(random);
    OxPolyPhysicalExtent const copied = polyMesh(m, false);
    OxPolyPhysicalExtent taken;
    taken.setPoints(m.points);
    Keyed polygons = m.polygons;
    taken.setPolygons(std::move(polygons));
    // The list must be empty after the call, which shows that it was taken and not copied.
    EXPECT_EQ(polygons.size(), 0u);
    expectSameMesh(taken, copied, random);

    OxXmlVectorVector normals;
    // There is one normal per facet here, and the mesh built above supplies the count.
    for (unsigned i = 0; i < copied.totalNumberOfFacets(); ++i) normals.pushBack(OxVector(0, 0, 1));
    OxPolyPhysicalExtent withNormals;
    withNormals.setPoints(m.points);
    withNormals.setNormalsAndPolygons(normals, m.polygons);
    OxPolyPhysicalExtent withNormalsTaken;
    withNormalsTaken.setPoints(m.points);
    // The emptied list is filled again by assignment before it is handed over a second time.
    polygons = m.polygons;
    withNormalsTaken.setNormalsAndPolygons(normals, std::move(polygons));
    expectSameMesh(withNormalsTaken, withNormals, random);
  }
}

TEST(MeshCopy, MovesLeaveValidEmptyMeshes) {
  std::mt19937 random(93);
  for (int c = 0; c < 100; ++c) {
    SCOPED_TRACE(c);
    RandomMesh const m = randomMesh(random);
    OxPolyPhysicalExtent const original = polyMesh(m, true);
    OxPolyPhysicalExtent source(original);
    OxPolyPhysicalExtent moved(std::move(source));
    expectSameMesh(moved, rebuilt(original), random);
    EXPECT_EQ(source.points().size(), 0u);
    EXPECT_EQ(source.totalNumberOfFacets(), 0u);
    EXPECT_EQ(source.vertexNeighborFacetsVector().size(), 0u);
    EXPECT_FALSE(source.vertexNeighborFacetsBuilt());
    // With no vertices left there is nothing to climb, and the answer is the zero vector.
    EXPECT_TRUE(source.supportPoint(OxVector(1, 0, 0)) == OxVector::zeroVector());
    // The moved-from mesh takes new content like any other.
    source = original;
    expectSameMesh(source, rebuilt(original), random);
    OxPolyPhysicalExtent again(original);
    OxPolyPhysicalExtent assigned = OxMeshFixtures::tetrahedron();
    // Move assignment over a mesh in use must drop the old tetrahedron and leave its source as
    // empty as move construction does.
    assigned = std::move(again);
    expectSameMesh(assigned, rebuilt(original), random);
    EXPECT_EQ(again.totalNumberOfFacets(), 0u);
  }
}

TEST(MeshCopy, TriangleMeshMovesKeepTheMesh) {
  std::mt19937 random(94);
  OxTriPhysicalExtent original;
  OxPolyPhysicalExtent const poly = OxMeshFixtures::sphereHull(40, 7);
  poly.triangulize(original);
  original.setIsConvex(true);
  original.init();
  OxTriPhysicalExtent source(original);
  OxTriPhysicalExtent const moved(std::move(source));
  expectSameMesh(moved, rebuilt(original), random);
  EXPECT_EQ(source.points().size(), 0u);
  EXPECT_EQ(source.totalNumberOfFacets(), 0u);
  source = moved;
  expectSameMesh(source, rebuilt(original), random);
}

TEST(MeshCopy, StaleTablesAreBuiltAgain) {
  std::mt19937 random(95);
  OxPolyPhysicalExtent const square = OxMeshFixtures::unitSquare();
  struct Case {
    char const* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(OxPolyPhysicalExtent&);
  };
  Case const cases[] = {
      {"table set from outside",
       [](OxPolyPhysicalExtent& m) {
         // The table has one entry per vertex, so its size looks right although it was not built
         // from the facets. A copy that compared sizes alone would keep it.
         OxBasePhysicalExtent::FacetPairTable table(m.points().size());
         m.setVertexNeighborFacetsVector(table);
       }},
      {"vertex count changed",
       [](OxPolyPhysicalExtent& m) {
         OxXmlVectorVector points = m.points();
         // The added vertex belongs to no facet, but the per-vertex table is now one entry short.
         points.pushBack(OxVector(2, 2, 2));
         m.setPoints(points);
       }},
      {"facets regrouped",
       [](OxPolyPhysicalExtent& m) {
         // A single triangle takes the place of the square's facets while the vertices stay the
         // same, so the old table describes facets that are gone.
         Keyed polygons(1);
         for (unsigned v : {0u, 1u, 3u}) polygons[0].addPointIndex(v);
         m.sortPolys(polygons);
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPolyPhysicalExtent spoilt = square;
    c.spoil(spoilt);
    OxPolyPhysicalExtent const copy(spoilt);
    expectSameMesh(copy, rebuilt(spoilt), random);
  }
}

TEST(MeshCopy, PolygonMovesTakeTheLists) {
  OxPolygonWithKey original = OxPolygonWithKey::testObject();
  // With a normal index and a raster index added, all three lists have content, so the move has to
  // carry each of them.
  original.addNormalIndex(1);
  original.addRasterMapPointIndex(2);
  OxPolygonWithKey source(original);
  OxPolygonWithKey moved(std::move(source));
  EXPECT_TRUE(moved == original);
  EXPECT_TRUE(source == OxPolygonWithKey());
  EXPECT_EQ(source.pointCollectionPointer(), nullptr);
  // A moved-from polygon must accept new corners, starting again at index 0.
  source.addPointIndex(9);
  EXPECT_EQ(source.pointIndex(0), 9u);
  OxPolygonWithKey assigned;
  assigned.addPointIndex(4);
  assigned = std::move(moved);
  EXPECT_TRUE(assigned == original);
  EXPECT_TRUE(moved == OxPolygonWithKey());
  // The keyed polygon is cut down to its base part here, which is why the comparison below casts
  // the original to OxPolygon.
  OxPolygon plain(original);
  OxPolygon const taken(std::move(plain));
  EXPECT_TRUE(taken == static_cast<OxPolygon const&>(original));
  EXPECT_EQ(plain.numPoints(), 0u);
}

// A mesh whose vertices were taken away after its facets were set: its
// copy's facets must still read the copy's own (empty) vertex list, never
// the source's, which may be gone.
TEST(MeshCopy, CopiesOfMeshesWithoutVerticesPointAtTheirOwnList) {
  Keyed polygons;
  OxPolygonWithKey polygon;
  for (unsigned i = 0; i < 3; ++i) polygon.addPointIndex(i);
  polygons.pushBack(polygon);
  // Held by pointer so that the source can be destroyed before the checks.
  auto source = std::make_unique<OxPolyPhysicalExtent>(OxMeshFixtures::unitSquare());
  source->setPolygons(polygons);
  OxTriPhysicalExtent triangles;
  source->triangulize(triangles);
  // Only now do the vertices go: the facets are already set, and the triangles were made while
  // there were still vertices.
  source->setPoints(OxXmlVectorVector());
  triangles.setPoints(OxXmlVectorVector());
  OxPolyPhysicalExtent const copy(*source);
  OxTriPhysicalExtent const triangleCopy(triangles);
  // A facet pointer left on the source's list would dangle from here on. The checks compare
  // addresses only and never read through the pointer.
  source.reset();
  ASSERT_EQ(copy.totalNumberOfFacets(), 1u);
  EXPECT_EQ(copy.getPolygon(0, 0).pointCollectionPointer(), &copy.points());
  ASSERT_EQ(triangleCopy.totalNumberOfFacets(), 1u);
  EXPECT_EQ(triangleCopy.getPolygon(0, 0).pointCollectionPointer(), &triangleCopy.points());
}
