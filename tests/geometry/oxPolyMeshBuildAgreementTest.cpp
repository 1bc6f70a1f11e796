// Building a mesh against the plain rules on random meshes: polygon groups
// in order of their keys' first appearance, each holding its accepted
// polygons in input order; the vertex-to-facet table (polygon and triangle
// meshes) listing each facet under each of its corners, in facet order,
// built fresh and rebuilt over a table of other facets.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"

namespace {

using Table = std::vector<std::vector<std::pair<unsigned, unsigned>>>;

/// Random facets of 3 to 5 corners over `n` vertices, some of which no facet
/// uses; a facet may name a vertex twice. Keys come in runs, the empty key
/// among them. With `refused`, now and then a facet of two corners or with
/// a corner past the vertices.
OxPolyPhysicalExtent::KeyedPolygonVector randomPolygons(std::mt19937& random, unsigned n,
                                                        bool refused = false) {
  static char const* const keys[] = {"metal", "wood", "", "metal2", "Metal"};
  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  unsigned const facets = random() % 40;
  char const* key = keys[0];
  for (unsigned f = 0; f < facets; ++f) {
    OxPolygonWithKey polygon;
    unsigned const corners = refused && random() % 12 == 0 ? 2 : 3 + random() % 3;
    unsigned const outside = refused && random() % 12 == 0 ? random() % corners : corners;
    for (unsigned k = 0; k < corners; ++k)
      polygon.addPointIndex(k == outside ? n + random() % 2 : random() % n);
    if (random() % 4 == 0) key = keys[random() % 5];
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

template <class Mesh>
void expectPlainTables(unsigned seed) {
  std::mt19937 random(seed);
  for (int i = 0; i < 200; ++i) {
    unsigned const n = 1 + random() % 30;
    OxXmlVectorVector points;
    for (unsigned v = 0; v < n; ++v) points.pushBack(OxVector(v, v % 7, 1.0 / (v + 1)));
    RingView<Mesh> mesh;
    mesh.setPoints(points);
    mesh.setNormalsAndPolygons(OxXmlVectorVector(), randomPolygons(random, n));
    ASSERT_EQ(tableOf(mesh), plainTable(mesh)) << i;
    ASSERT_EQ(mesh.rings(), mesh.plainRings()) << i;
    // Rebuilt over the entries of other facets: some keep their length.
    mesh.setNormalsAndPolygons(OxXmlVectorVector(), randomPolygons(random, n));
    ASSERT_EQ(tableOf(mesh), plainTable(mesh)) << i;
    ASSERT_EQ(mesh.rings(), mesh.plainRings()) << i;
    Mesh copy(mesh);
    EXPECT_TRUE(copy.vertexNeighborFacetsVector() == mesh.vertexNeighborFacetsVector()) << i;
  }
}

TEST(VertexFacetTable, AgreesWithThePlainRuleOnRandomMeshes) {
  expectPlainTables<OxPolyPhysicalExtent>(2207);
  expectPlainTables<OxTriPhysicalExtent>(2208);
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

TEST(PolyMeshGrouping, ListsHandedOverBuildTheMeshOfTheirJoinedList) {
  std::mt19937 random(7321);
  OxXmlVectorVector points, normals;
  for (unsigned v = 0; v < 9; ++v) points.pushBack(OxVector(v, v * v, 1));
  for (unsigned v = 0; v < 4; ++v) normals.pushBack(OxVector(0, v, 1));
  for (int i = 0; i < 300; ++i) {
    // Lists the reader might hand over, empty ones among them; the meshes
    // start with groups of their own, which an empty hand-over keeps.
    std::vector<OxPolyPhysicalExtent::KeyedPolygonVector> lists(random() % 5);
    OxPolyPhysicalExtent::KeyedPolygonVector joined;
    for (auto& list : lists) {
      if (random() % 3 != 0) list = randomPolygons(random, 9, true);
      for (unsigned p = 0; p < list.size(); ++p) joined.pushBack(list[p]);
    }
    OxPolyPhysicalExtent::KeyedPolygonVector const before = randomPolygons(random, 9);
    OxPolyPhysicalExtent fromJoined, fromLists;
    for (OxPolyPhysicalExtent* mesh : {&fromJoined, &fromLists}) {
      mesh->setPoints(points);
      mesh->setPolygons(before);
    }
    auto const build = [](auto&& set) {
      Ox::PrintCapture capture;
      bool const result = set();
      return std::make_pair(result, capture.text());
    };
    auto const joinedOutcome =
        build([&] { return fromJoined.setNormalsAndPolygons(normals, std::move(joined)); });
    auto const listsOutcome =
        build([&] { return fromLists.setNormalsAndPolygons(normals, std::move(lists)); });
    EXPECT_EQ(listsOutcome, joinedOutcome) << i;
    EXPECT_TRUE(fromLists == fromJoined) << i;
    EXPECT_EQ(groupsOf(fromLists), groupsOf(fromJoined)) << i;
    EXPECT_EQ(tableOf(fromLists), tableOf(fromJoined)) << i;
    EXPECT_EQ(fromLists.normals(), fromJoined.normals()) << i;
    EXPECT_TRUE(lists.empty()) << i;
  }
}

}  // namespace
