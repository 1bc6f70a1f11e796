// Meshes given their points, normals and triangle groups by hand-over
// against meshes given copies of the same lists: random lists, some
// triangles naming vertices that do not exist (refused either way), each
// mesh refilled over the lists of the trial before, both triangle mesh kinds.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/spatial/oxXmlVectorVector.h"

namespace {

struct MeshLists {
  OxXmlVectorVector points;
  OxXmlVectorVector normals;
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups;
};

MeshLists randomLists(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
  MeshLists lists;
  unsigned const points = random() % 40;
  for (unsigned i = 0; i < points; ++i) {
    lists.points.pushBack(OxVector(coordinate(random), coordinate(random), coordinate(random)));
    lists.normals.pushBack(OxVector(coordinate(random), coordinate(random), coordinate(random)).unitVector());
  }
  unsigned const groups = random() % 4;
  for (unsigned g = 0; g < groups; ++g) {
    OxTriPhysicalExtent::SurfKeyTriVecPair group;
    group.first().value() = "s" + std::to_string(g);
    unsigned const triangles = random() % 30;
    for (unsigned t = 0; t < triangles; ++t) {
      // One index in twenty reaches one past the list.
      auto corner = [&] { return static_cast<unsigned>(random() % (points + points / 20 + 1)); };
      OxTriangle triangle;
      unsigned const a = corner(), b = corner(), c = corner();
      triangle.setPointIndices(a, b, c);
      triangle.setNormalIndices(a, b, c);
      group.second().pushBack(triangle);
    }
    lists.groups.pushBack(group);
  }
  return lists;
}

void expectSameCapsule(OxTriPhysicalExtent const& taken, OxTriPhysicalExtent const& copied) {
  OxCapsule const* const a = taken.capsuleBoundingVolume();
  OxCapsule const* const b = copied.capsuleBoundingVolume();
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (a) {
    EXPECT_TRUE(*a == *b);
  }
}

template <class Mesh>
void expectHandOverMatchesCopies(char const* kind) {
  SCOPED_TRACE(kind);
  Ox::Print::instance().setSink([](int, std::string const&) {});
  std::mt19937 random(1991);
  // Kept from trial to trial, so that every list replaces an earlier one and
  // nothing cached from it may survive.
  Mesh copied, taken;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    MeshLists lists = randomLists(random);
    copied.setPoints(lists.points);
    taken.setPoints(std::move(lists.points));
    // The points alone already fit the capsule again.
    expectSameCapsule(taken, copied);
    bool const copiedGood = copied.setNormalsAndTriangles(lists.normals, lists.groups);
    bool const takenGood = taken.setNormalsAndTriangles(std::move(lists.normals), std::move(lists.groups));

    EXPECT_EQ(takenGood, copiedGood);
    EXPECT_EQ(lists.points.size(), 0u);
    EXPECT_EQ(lists.normals.size(), 0u);
    EXPECT_EQ(lists.groups.size(), 0u);
    ASSERT_TRUE(taken == copied);
    EXPECT_TRUE(taken.points() == copied.points());
    EXPECT_TRUE(taken.normals() == copied.normals());
    EXPECT_TRUE(taken.vertexNeighborFacetsVector() == copied.vertexNeighborFacetsVector());
    EXPECT_TRUE(taken.normalsOfPoints() == copied.normalsOfPoints());
    expectSameCapsule(taken, copied);
    // The corners read through the mesh reach its own points.
    for (unsigned g = 0; g < taken.numberOfGroups(); ++g) {
      for (unsigned f = 0; f < taken.numberOfFacetsInGroup(g); ++f) {
        for (unsigned k = 0; k < 3; ++k) {
          EXPECT_EQ(taken.getFacetPointIndex(g, f, k), copied.getFacetPointIndex(g, f, k));
        }
      }
    }
  }
  Ox::Print::instance().setSink(nullptr);
}

TEST(HandedOverMesh, ListsTakenOverGiveTheMeshOfCopiedLists) {
  expectHandOverMatchesCopies<OxTriPhysicalExtent>("triangle mesh");
  expectHandOverMatchesCopies<OxCuttingPhysicalExtent>("cutting mesh");
}

}  // namespace
