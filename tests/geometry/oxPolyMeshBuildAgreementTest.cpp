// Building a mesh against the plain rules on random meshes: polygon groups
// in order of their keys' first appearance, each holding its accepted
// polygons in input order; the vertex-to-facet table (polygon and triangle
// meshes) listing each facet under each of its corners, in facet order,
// built fresh and rebuilt over a table of other facets.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriangleLists.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"

namespace {

using Table = std::vector<std::vector<std::pair<unsigned, unsigned>>>;

/// Random facets of 3 to 5 corners over `n` vertices, some of which no facet
/// uses; a facet may name a vertex twice. Keys come in runs, the empty key
/// among them. With `refused`, now and then a facet of two corners or with
/// a corner past the vertices. Of `Keys::One`, all under one key: a mesh of
/// one group, as most files give; of `Keys::OneTrianglesOnly`, of triangles.
enum class Keys { InRuns, One, OneTrianglesOnly };
OxPolyPhysicalExtent::KeyedPolygonVector randomPolygons(std::mt19937& random, unsigned n, bool refused = false,
                                                        Keys keying = Keys::InRuns) {
  static char const* const keys[] = {"metal", "wood", "", "metal2", "Metal"};
  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  unsigned const facets = random() % 40;
  char const* key = keys[0];
  for (unsigned f = 0; f < facets; ++f) {
    OxPolygonWithKey polygon;
    unsigned const corners =
        keying == Keys::OneTrianglesOnly ? 3 : refused && random() % 12 == 0 ? 2 : 3 + random() % 3;
    unsigned const outside = refused && random() % 12 == 0 ? random() % corners : corners;
    for (unsigned k = 0; k < corners; ++k)
      polygon.addPointIndex(k == outside ? n + random() % 2 : random() % n);
    if (keying == Keys::InRuns && random() % 4 == 0) key = keys[random() % 5];
    polygon.setSurfaceKey(key);
    polygons.pushBack(polygon);
  }
  return polygons;
}

using Groups = std::vector<std::pair<std::string, std::vector<std::vector<unsigned>>>>;

/// A group for each key; a polygon of fewer than three corners or with a
/// corner not below `n` is left out of its group.
Groups plainGroups(OxPolyPhysicalExtent::KeyedPolygonVector const& polygons, unsigned n) {
  Groups groups;
  for (unsigned i = 0; i < polygons.size(); ++i) {
    std::vector<unsigned> corners;
    bool accepted = polygons[i].numPoints() >= 3;
    for (unsigned k = 0; k < polygons[i].numPoints(); ++k) {
      corners.push_back(polygons[i].pointIndex(k));
      accepted = accepted && corners.back() < n;
    }
    std::size_t g = 0;
    while (g < groups.size() && groups[g].first != polygons[i].surfaceKey()) ++g;
    if (g == groups.size())
      groups.emplace_back(polygons[i].surfaceKey(), std::vector<std::vector<unsigned>>());
    if (accepted) groups[g].second.push_back(corners);
  }
  return groups;
}

Groups groupsOf(OxPolyPhysicalExtent const& mesh) {
  Groups groups;
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g) {
    groups.emplace_back(mesh.getGroupSurfaceKey(g), std::vector<std::vector<unsigned>>());
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) {
      groups.back().second.emplace_back();
      for (unsigned k = 0; k < mesh.numberOfPointsInFacet(g, f); ++k)
        groups.back().second.back().push_back(mesh.getFacetPointIndex(g, f, k));
    }
  }
  return groups;
}

template <class Mesh>
Table plainTable(Mesh const& mesh) {
  Table table(mesh.points().size());
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f)
      for (unsigned k = 0; k < mesh.numberOfPointsInFacet(g, f); ++k)
        table[mesh.getFacetPointIndex(g, f, k)].emplace_back(g, f);
  return table;
}

Table tableOf(OxBasePhysicalExtent const& mesh) {
  Table table;
  for (auto const& entry : mesh.vertexNeighborFacetsVector().vectorContainer()) {
    table.emplace_back();
    for (auto const& pair : entry.vectorContainer())
      table.back().emplace_back(pair.first().value(), pair.second().value());
  }
  return table;
}

/// The mesh with its corner rings in view: vertex v's ring is the corners of
/// the facets of its table entry, in entry order.
template <class Mesh>
class RingView : public Mesh {
public:
  std::vector<std::vector<unsigned>> rings() const {
    std::vector<std::vector<unsigned>> rings;
    for (std::size_t v = 0; v + 1 < this->m_RingStarts.size(); ++v)
      rings.emplace_back(this->m_RingPoints.begin() + this->m_RingStarts[v],
                         this->m_RingPoints.begin() + this->m_RingStarts[v + 1]);
    return rings;
  }
  /// The ring points end where the last ring does: none made beyond them.
  bool ringsFillTheirList() const {
    return this->m_RingStarts.empty() ? this->m_RingPoints.empty()
                                      : this->m_RingPoints.size() == this->m_RingStarts.back();
  }
  std::vector<std::vector<unsigned>> plainRings() const {
    std::vector<std::vector<unsigned>> rings;
    for (auto const& entry : this->vertexNeighborFacetsVector().vectorContainer()) {
      rings.emplace_back();
      for (auto const& pair : entry.vectorContainer()) {
        unsigned const g = pair.first().value(), f = pair.second().value();
        for (unsigned k = 0; k < this->numberOfPointsInFacet(g, f); ++k)
          rings.back().push_back(this->getFacetPointIndex(g, f, k));
      }
    }
    return rings;
  }
};

/// A polygon mesh of a class of its own, which builds step by step: the
/// facet check, the pointers, the table and the normals one after another.
class StepByStepMesh : public OxPolyPhysicalExtent {};

/// Every pair of the table and both its values marked specified, as copies
/// of a pair are.
bool allSpecified(OxBasePhysicalExtent const& mesh) {
  for (auto const& entry : mesh.vertexNeighborFacetsVector().vectorContainer())
    for (auto const& pair : entry.vectorContainer())
      if (!pair.specified() || !pair.first().specified() || !pair.second().specified()) return false;
  return true;
}

template <class Mesh>
void expectPlainTables(unsigned seed, Keys keying = Keys::InRuns) {
  std::mt19937 random(seed);
  for (int i = 0; i < 200; ++i) {
    unsigned const n = 1 + random() % 30;
    OxXmlVectorVector points;
    for (unsigned v = 0; v < n; ++v) points.pushBack(OxVector(v, v % 7, 1.0 / (v + 1)));
    RingView<Mesh> mesh;
    mesh.setPoints(points);
    mesh.setNormalsAndPolygons(OxXmlVectorVector(), randomPolygons(random, n, false, keying));
    ASSERT_EQ(tableOf(mesh), plainTable(mesh)) << i;
    ASSERT_EQ(mesh.rings(), mesh.plainRings()) << i;
    ASSERT_TRUE(mesh.ringsFillTheirList()) << i;
    // Rebuilt over the entries of other facets: some keep their length.
    mesh.setNormalsAndPolygons(OxXmlVectorVector(), randomPolygons(random, n, false, keying));
    ASSERT_EQ(tableOf(mesh), plainTable(mesh)) << i;
    ASSERT_EQ(mesh.rings(), mesh.plainRings()) << i;
    EXPECT_TRUE(allSpecified(mesh)) << i;
    Mesh copy(mesh);
    EXPECT_TRUE(copy.vertexNeighborFacetsVector() == mesh.vertexNeighborFacetsVector()) << i;
  }
}

/// A build's result with what it printed, to compare two ways of building.
template <class Build>
std::pair<bool, std::string> outcomeOf(Build&& build) {
  Ox::PrintCapture capture;
  bool const result = build();
  return std::make_pair(result, capture.text());
}

TEST(VertexFacetTable, AgreesWithThePlainRuleOnRandomMeshes) {
  expectPlainTables<OxPolyPhysicalExtent>(2207);
  expectPlainTables<OxTriPhysicalExtent>(2208);
  expectPlainTables<OxPolyPhysicalExtent>(2209, Keys::OneTrianglesOnly);
  expectPlainTables<OxTriPhysicalExtent>(2210, Keys::OneTrianglesOnly);
  expectPlainTables<OxPolyPhysicalExtent>(2211, Keys::One);
  expectPlainTables<OxTriPhysicalExtent>(2212, Keys::One);
}

TEST(PolyMeshGrouping, AgreesWithThePlainRuleOnRandomPolygons) {
  std::mt19937 random(5113);
  OxXmlVectorVector points;
  for (unsigned v = 0; v < 9; ++v) points.pushBack(OxVector(v, v * v, 1));
  for (int i = 0; i < 300; ++i) {
    OxPolyPhysicalExtent::KeyedPolygonVector polygons = randomPolygons(random, 9, true);
    if (polygons.size() == 0) continue;
    Groups const expected = plainGroups(polygons, 9);
    Ox::PrintCapture capture;
    OxPolyPhysicalExtent copied;
    copied.setPoints(points);
    copied.setPolygons(polygons);
    EXPECT_EQ(groupsOf(copied), expected) << i;
    OxPolyPhysicalExtent handedOver;
    handedOver.setPoints(points);
    handedOver.setPolygons(std::move(polygons));
    EXPECT_EQ(groupsOf(handedOver), expected) << i;
  }
}

TEST(PolyMeshGrouping, RunsHandedOverBuildTheMeshOfTheirKeyedPolygons) {
  std::mt19937 random(7321);
  static char const* const keys[] = {"metal", "wood", "", "Metal"};
  OxXmlVectorVector points, normals;
  for (unsigned v = 0; v < 9; ++v) points.pushBack(OxVector(v, v * v, 1));
  for (unsigned v = 0; v < 4; ++v) normals.pushBack(OxVector(0, v, 1));
  for (int i = 0; i < 400; ++i) {
    // Runs a reader might hand over: keys repeated, now and then in a run
    // after another key, empty runs among them (their keys make no group);
    // the meshes start with groups of their own, which an empty hand-over
    // keeps. The keyed list is the runs' polygons, each under its run's key.
    OxPolyPhysicalExtent::SurfKeyPolyVecPairVector runs(random() % 5);
    OxPolyPhysicalExtent::KeyedPolygonVector keyed;
    for (unsigned r = 0; r < runs.size(); ++r) {
      runs[r].first() = std::string(keys[random() % 4]);
      if (random() % 3 == 0) continue;
      OxPolyPhysicalExtent::KeyedPolygonVector const polygons = randomPolygons(random, 9, true);
      for (unsigned p = 0; p < polygons.size(); ++p) {
        runs[r].second().pushBack(polygons[p]);
        keyed.pushBack(polygons[p]);
        keyed[keyed.size() - 1].setSurfaceKey(runs[r].first().value());
      }
    }
    OxPolyPhysicalExtent::KeyedPolygonVector const before = randomPolygons(random, 9);
    OxPolyPhysicalExtent fromKeyed, fromRuns;
    for (OxPolyPhysicalExtent* mesh : {&fromKeyed, &fromRuns}) {
      mesh->setPoints(points);
      mesh->setPolygons(before);
    }
    auto const keyedOutcome = outcomeOf([&] { return fromKeyed.setNormalsAndPolygons(normals, keyed); });
    OxXmlVectorVector handedNormals(normals);
    auto const runsOutcome = outcomeOf(
        [&] { return fromRuns.setNormalsAndPolygonRuns(std::move(handedNormals), std::move(runs)); });
    EXPECT_EQ(runsOutcome, keyedOutcome) << i;
    EXPECT_TRUE(fromRuns == fromKeyed) << i;
    EXPECT_EQ(groupsOf(fromRuns), groupsOf(fromKeyed)) << i;
    EXPECT_EQ(tableOf(fromRuns), tableOf(fromKeyed)) << i;
    EXPECT_EQ(fromRuns.normals(), fromKeyed.normals()) << i;
    for (unsigned g = 0; g < fromRuns.numberOfGroups(); ++g)
      for (unsigned f = 0; f < fromRuns.numberOfFacetsInGroup(g); ++f) {
        OxPolygon const& polygon = fromRuns.getPolygon(g, f);
        EXPECT_EQ(polygon.pointCollectionPointer(), &fromRuns.points()) << i;
        EXPECT_EQ(polygon.specified(), fromKeyed.getPolygon(g, f).specified()) << i;
      }
    EXPECT_EQ(runs.size(), 0u) << i;
    EXPECT_EQ(handedNormals.size(), 0u) << i;
    if (::testing::Test::HasFailure()) return;
  }
}

/// Triangles under `key` as a reader hands them over: up to three index
/// lists, each its point indices, then its normal indices; now and then a
/// corner past the `n` vertices or a normal index past the `normals`. The
/// same triangles, keyed, are appended to `keyed`.
OxTriangleLists randomTriangleLists(std::mt19937& random, unsigned n, unsigned normals,
                                    std::string const& key, OxPolyPhysicalExtent::KeyedPolygonVector& keyed) {
  OxTriangleLists lists;
  for (unsigned l = random() % 4; l > 0; --l) {
    unsigned const triangles = random() % 6;
    unsigned const count = 3 * triangles;
    std::unique_ptr<unsigned[]> indices(new unsigned[2 * count]);
    for (unsigned k = 0; k < count; ++k) {
      indices[k] = random() % 24 == 0 ? n + random() % 2 : random() % n;
      indices[count + k] = normals == 0 || random() % 24 == 0 ? normals : random() % normals;
    }
    for (unsigned t = 0; t < triangles; ++t) {
      OxPolygonWithKey triangle;
      for (unsigned k = 3 * t; k < 3 * t + 3; ++k) {
        triangle.addPointIndex(indices[k]);
        triangle.addNormalIndex(indices[count + k]);
      }
      triangle.setSurfaceKey(key);
      keyed.pushBack(triangle);
    }
    lists.append(std::move(indices), count, triangles);
  }
  return lists;
}

/// Runs of records and of triangle lists mixed, keys repeated, some runs
/// without lists; built by `Mesh` and compared with the mesh of the keyed
/// polygons in every part.
template <class Mesh>
void expectTriangleListRunsBuildTheKeyedMesh(unsigned seed) {
  std::mt19937 random(seed);
  static char const* const keys[] = {"metal", "wood", "", "Metal"};
  OxXmlVectorVector points;
  for (unsigned v = 0; v < 9; ++v) points.pushBack(OxVector(v, v * v, 1));
  for (int i = 0; i < 400; ++i) {
    OxXmlVectorVector normals;
    for (unsigned k = random() % 4; k > 0; --k) normals.pushBack(OxVector(0, k, 1));
    OxPolyPhysicalExtent::SurfKeyPolyVecPairVector runs(random() % 6);
    std::vector<OxTriangleLists> triangleRuns;
    OxPolyPhysicalExtent::KeyedPolygonVector keyed;
    for (unsigned r = 0; r < runs.size(); ++r) {
      std::string const key = keys[random() % 4];
      runs[r].first() = key;
      // Records, triangle lists, both or neither.
      unsigned const kind = random() % 4;
      if (kind & 1) {
        OxPolyPhysicalExtent::KeyedPolygonVector const polygons = randomPolygons(random, 9, true);
        for (unsigned p = 0; p < polygons.size(); ++p) {
          runs[r].second().pushBack(polygons[p]);
          keyed.pushBack(polygons[p]);
          keyed[keyed.size() - 1].setSurfaceKey(key);
        }
      }
      if (kind & 2) {
        triangleRuns.resize(r);
        triangleRuns.push_back(randomTriangleLists(random, 9, normals.size(), key, keyed));
      }
    }
    OxPolyPhysicalExtent::KeyedPolygonVector const before = randomPolygons(random, 9);
    OxPolyPhysicalExtent fromKeyed;
    Mesh fromRuns;
    for (OxPolyPhysicalExtent* mesh : {&fromKeyed, static_cast<OxPolyPhysicalExtent*>(&fromRuns)}) {
      mesh->setPoints(points);
      mesh->setPolygons(before);
    }
    auto const keyedOutcome = outcomeOf([&] { return fromKeyed.setNormalsAndPolygons(normals, keyed); });
    OxXmlVectorVector handedNormals(normals);
    auto const runsOutcome = outcomeOf([&] {
      return fromRuns.setNormalsAndPolygonRuns(std::move(handedNormals), std::move(runs),
                                               std::move(triangleRuns));
    });
    EXPECT_EQ(runsOutcome, keyedOutcome) << i;
    EXPECT_TRUE(fromRuns == fromKeyed) << i;
    EXPECT_EQ(groupsOf(fromRuns), groupsOf(fromKeyed)) << i;
    EXPECT_EQ(tableOf(fromRuns), tableOf(fromKeyed)) << i;
    EXPECT_EQ(fromRuns.normals(), fromKeyed.normals()) << i;
    for (unsigned g = 0; g < fromRuns.numberOfGroups(); ++g)
      for (unsigned f = 0; f < fromRuns.numberOfFacetsInGroup(g); ++f) {
        OxPolygon const& polygon = fromRuns.getPolygon(g, f);
        OxPolygon const& expected = fromKeyed.getPolygon(g, f);
        EXPECT_EQ(polygon.pointCollectionPointer(), &fromRuns.points()) << i;
        EXPECT_EQ(polygon.specified(), expected.specified()) << i;
        ASSERT_EQ(polygon.numNormals(), expected.numNormals()) << i;
        for (unsigned k = 0; k < polygon.numNormals(); ++k)
          EXPECT_EQ(polygon.normalIndex(k), expected.normalIndex(k)) << i;
      }
    EXPECT_EQ(runs.size(), 0u) << i;
    EXPECT_EQ(triangleRuns.size(), 0u) << i;
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(PolyMeshGrouping, TriangleListsHandedOverBuildTheMeshOfTheirKeyedTriangles) {
  expectTriangleListRunsBuildTheKeyedMesh<OxPolyPhysicalExtent>(8803);
  // A class of its own builds step by step: the lists are made records first.
  expectTriangleListRunsBuildTheKeyedMesh<StepByStepMesh>(8804);
}

TEST(PolyMeshGrouping, OneWalkBuildsTheMeshOfTheStepsOneByOne) {
  std::mt19937 random(6151);
  OxXmlVectorVector points;
  for (unsigned v = 0; v < 9; ++v) points.pushBack(OxVector(v, v * v, 1.0 / (v + 1)));
  for (int i = 0; i < 400; ++i) {
    // Refused facets now and then; normal indices none, valid or one past
    // the normals.
    OxPolyPhysicalExtent::KeyedPolygonVector polygons = randomPolygons(random, 9, random() % 3 == 0);
    OxXmlVectorVector normals;
    for (unsigned k = random() % 4; k > 0; --k) normals.pushBack(OxVector(0, k, 1));
    unsigned const normalRoll = random() % 3;
    for (unsigned p = 0; p < polygons.size(); ++p)
      for (unsigned k = 0; normalRoll > 0 && k < polygons[p].numPoints(); ++k)
        polygons[p].addNormalIndex(normalRoll == 2 && random() % 20 == 0 ? normals.size() : k % 2);
    OxPolyPhysicalExtent oneWalk;
    StepByStepMesh steps;
    auto const build = [&](OxPolyPhysicalExtent& mesh) {
      mesh.setPoints(points);
      return outcomeOf([&] { return mesh.setNormalsAndPolygons(normals, polygons); });
    };
    EXPECT_EQ(build(oneWalk), build(steps)) << i;
    EXPECT_TRUE(oneWalk == steps) << i;
    EXPECT_EQ(groupsOf(oneWalk), groupsOf(steps)) << i;
    EXPECT_EQ(tableOf(oneWalk), tableOf(steps)) << i;
    EXPECT_EQ(oneWalk.normals(), steps.normals()) << i;
    std::vector<unsigned> normalsA, normalsB;
    for (OxPolyPhysicalExtent const* mesh : {static_cast<OxPolyPhysicalExtent const*>(&oneWalk),
                                             static_cast<OxPolyPhysicalExtent const*>(&steps)})
      for (unsigned g = 0; g < mesh->numberOfGroups(); ++g)
        for (unsigned f = 0; f < mesh->numberOfFacetsInGroup(g); ++f) {
          OxPolygon const& polygon = mesh->getPolygon(g, f);
          EXPECT_EQ(polygon.pointCollectionPointer(), &mesh->points()) << i;
          for (unsigned k = 0; k < polygon.numNormals(); ++k)
            (mesh == &oneWalk ? normalsA : normalsB).push_back(polygon.normalIndex(k));
        }
    EXPECT_EQ(normalsA, normalsB) << i;
    // The rings, as a copy keeps them.
    RingView<OxPolyPhysicalExtent> ringsA, ringsB;
    static_cast<OxPolyPhysicalExtent&>(ringsA) = oneWalk;
    static_cast<OxPolyPhysicalExtent&>(ringsB) = steps;
    EXPECT_EQ(ringsA.rings(), ringsB.rings()) << i;
    EXPECT_EQ(ringsA.rings(), ringsA.plainRings()) << i;
    EXPECT_TRUE(ringsA.ringsFillTheirList()) << i;
    EXPECT_TRUE(ringsB.ringsFillTheirList()) << i;
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
