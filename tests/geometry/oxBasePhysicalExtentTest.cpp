#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxMeshSupportRun.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "tests/geometry/oxMeshFixtures.h"

namespace {

using namespace OxMeshFixtures;
using Mesh = OxPolyPhysicalExtent;

std::vector<unsigned> values(OxBasePhysicalExtent::IndexVector const& v) {
  std::vector<unsigned> out;
  for (unsigned i = 0; i < v.size(); ++i) out.push_back(v[i].value());
  return out;
}

std::vector<std::pair<unsigned, unsigned>> pairs(OxBasePhysicalExtent::FacetPairVector const& v) {
  std::vector<std::pair<unsigned, unsigned>> out;
  for (unsigned i = 0; i < v.size(); ++i) out.emplace_back(v[i].first().value(), v[i].second().value());
  return out;
}

using U = std::vector<unsigned>;
using P = std::vector<std::pair<unsigned, unsigned>>;

TEST(MeshNeighborTables, UnitSquareOfTwoTriangles) {
  Mesh square = unitSquare();
  ASSERT_TRUE(square.initNeighborInformation());
  auto const& vv = square.vertexNeighborVerticesVector();
  ASSERT_EQ(vv.size(), 4u);
  EXPECT_EQ(values(vv[0]), (U{1, 2, 3}));
  EXPECT_EQ(values(vv[1]), (U{0, 2}));
  EXPECT_EQ(values(vv[2]), (U{1, 0, 3}));
  EXPECT_EQ(values(vv[3]), (U{2, 0}));
  auto const& lines = square.lineAndNeighborsVector();
  ASSERT_EQ(lines.size(), 5u);
  unsigned const ends[5][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}};
  for (unsigned e = 0; e < 5; ++e) {
    EXPECT_EQ(lines[e].vertexIndex0(), ends[e][0]);
    EXPECT_EQ(lines[e].vertexIndex1(), ends[e][1]);
    EXPECT_EQ(lines[e].facetIndexVector().size(), e == 1 ? 2u : 1u);
  }
  EXPECT_EQ(pairs(lines[1].facetIndexVector()), (P{{0, 0}, {0, 1}}));
  EXPECT_DOUBLE_EQ(lines[1].lineLength(), std::sqrt(2.0));
  auto const& fl = square.facetNeighborLinesVector();
  EXPECT_EQ(values(fl[0][0]), (U{0, 3, 1}));
  EXPECT_EQ(values(fl[0][1]), (U{1, 4, 2}));
  EXPECT_EQ(values(square.vertexNeighborLinesVector()[2]), (U{3, 1, 4}));
  OxVector const up(0, 0, 1);
  for (unsigned i = 0; i < 4; ++i) EXPECT_TRUE(square.normalsOfPoints()[i].approxEq(up, 1e-15));
  EXPECT_TRUE(square.normalsOfLines()[1].approxEq(up, 1e-15));
  EXPECT_TRUE(square.normalsOfFacetsBuilt() && square.normalsOfLinesBuilt() &&
              square.facetNeighborLinesBuilt());
}

TEST(MeshNeighborTables, CubeAndTetrahedronNormals) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  ASSERT_TRUE(cube.initNeighborInformation());
  EXPECT_EQ(cube.lineAndNeighborsVector().size(), 12u);
  for (unsigned e = 0; e < 12; ++e) EXPECT_EQ(cube.lineAndNeighborsVector()[e].facetIndexVector().size(), 2u);
  for (unsigned i = 0; i < 8; ++i) {
    OxVector const& p = cube.points()[i];
    EXPECT_TRUE(cube.normalsOfPoints()[i].approxEq(p.unitVector(), 1e-12)) << i;
  }
  for (unsigned f = 0; f < 6; ++f) {
    OxVector const& n = cube.normalsOfFacets()[0][f];
    EXPECT_DOUBLE_EQ(n.mag(), 1.0);
    EXPECT_GT(n.dot(cube.getPolygon(0, f).point(0)), 0.0);  // outwards
  }
  for (unsigned e = 0; e < 12; ++e) {
    OxLineAndNeighbors const& line = cube.lineAndNeighborsVector()[e];
    OxVector const mid = (cube.points()[line.vertexIndex0()] + cube.points()[line.vertexIndex1()]) * 0.5;
    EXPECT_TRUE(cube.normalsOfLines()[e].approxEq(mid.unitVector(), 1e-12)) << e;
  }

  Mesh tetra = tetrahedron();
  ASSERT_TRUE(tetra.initNeighborInformation());
  EXPECT_EQ(tetra.lineAndNeighborsVector().size(), 6u);
  EXPECT_TRUE(tetra.normalsOfFacets()[0][3].approxEq(OxVector(1, 1, 1).unitVector(), 1e-15));
  EXPECT_TRUE(tetra.normalsOfFacets()[0][0].approxEq(OxVector(0, 0, -1), 1e-15));
  // The origin's corner angles are all right angles: the normal is the mean
  // of the three inward axes.
  EXPECT_TRUE(tetra.normalsOfPoints()[0].approxEq(OxVector(-1, -1, -1).unitVector(), 1e-12));
  for (unsigned v = 0; v < 4; ++v) EXPECT_EQ(tetra.vertexNeighborVerticesVector()[v].size(), 3u);
}

TEST(MeshNeighborTables, VertexNormalsWeighFacetsByTheirCornerAngle) {
  // At the origin one facet has a right angle (normal +z), the other half of
  // one (normal -x): the sum is pi/2 (0, 0, 1) + pi/4 (-1, 0, 0).
  Mesh m = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}}, {{0, 1, 2}, {0, 3, 4}});
  ASSERT_TRUE(m.initNeighborInformation());
  EXPECT_TRUE(m.normalsOfPoints()[0].approxEq(OxVector(-1, 0, 2).unitVector(), 1e-12))
      << m.normalsOfPoints()[0].x << " " << m.normalsOfPoints()[0].z;
}

TEST(MeshNeighborTables, ThirdFacetOnAnEdgeIsRefused) {
  Mesh fin =
      mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}});
  Ox::PrintCapture capture;
  EXPECT_FALSE(fin.findLineAndNeighbors());
  EXPECT_EQ(capture.text(),
            "OxBasePhysicalExtent::findLineAndNeighbors more than 2 facets neighbors beside a line.");
  EXPECT_FALSE(fin.lineAndNeighborsBuilt());
  EXPECT_TRUE(fin.findNormalOfLines());
}

TEST(MeshNeighborTables, BuiltOnDemandAndUnusedVertices) {
  Mesh m = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {{0, 1, 2}});
  EXPECT_TRUE(m.vertexNeighborFacetsBuilt());
  EXPECT_FALSE(m.lineAndNeighborsBuilt());
  ASSERT_TRUE(m.findNormalOfLines());
  EXPECT_TRUE(m.normalsOfFacetsBuilt() && m.vertexNeighborVerticesBuilt() && m.lineAndNeighborsBuilt());
  ASSERT_TRUE(m.findNormalOfPoints());
  EXPECT_EQ(m.normalsOfPoints()[3], OxVector());
  EXPECT_EQ(m.vertexNeighborVerticesVector()[3].size(), 0u);
  OxXmlVectorVector three(3);
  m.setNormalsOfPoints(three);
  EXPECT_EQ(m.normalsOfPoints().size(), 3u);
  EXPECT_TRUE(m.normalsOfPointsBuilt());

  Mesh empty;
  ASSERT_TRUE(empty.initNeighborInformation());
  EXPECT_EQ(empty.lineAndNeighborsVector().size(), 0u);
  EXPECT_EQ(empty.normalsOfPoints().size(), 0u);
}

// A fan: every triangle shares the centre, whose vertex-to-facet entry is as
// long as the mesh; the edge facets come out as the pairwise matching gives.
TEST(MeshNeighborTables, LongFanMatchesPairwiseRule) {
  unsigned const spokes = 3000;
  std::vector<OxVector> points{{0, 0, 0}};
  std::vector<std::vector<unsigned>> facets;
  for (unsigned i = 0; i < spokes; ++i) {
    double const a = 2 * M_PI * i / spokes;
    points.emplace_back(std::cos(a), std::sin(a), 0);
    facets.push_back({0, 1 + i, 1 + (i + 1) % spokes});
  }
  Mesh fan = mesh(points, facets);
  ASSERT_TRUE(fan.initNeighborInformation());
  auto const& lines = fan.lineAndNeighborsVector();
  ASSERT_EQ(lines.size(), 2 * spokes);
  for (unsigned k = 0; k < spokes; ++k) {
    // Edge (0, k + 1) lies between facets k - 1 and k, in facet order.
    OxLineAndNeighbors const& spoke = lines[k];
    ASSERT_EQ(spoke.vertexIndex1(), k + 1);
    unsigned const before = (k + spokes - 1) % spokes;
    P const expected = k == 0 ? P{{0, 0}, {0, spokes - 1}} : P{{0, before}, {0, k}};
    EXPECT_EQ(pairs(spoke.facetIndexVector()), expected) << k;
  }
}

TEST(MeshNeighborTables, AssignmentCopiesDerivedNormalsWithFlags) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  cube.initNeighborInformation();
  Mesh target = tetrahedron();
  target.initNeighborInformation();
  target = cube;
  EXPECT_TRUE(target.normalsOfPointsBuilt());
  EXPECT_EQ(target.normalsOfPoints(), cube.normalsOfPoints());
  EXPECT_EQ(target.normalsOfFacets(), cube.normalsOfFacets());
  EXPECT_EQ(target.normalsOfLines(), cube.normalsOfLines());
  EXPECT_EQ(target, cube);
}

TEST(MeshVertexFacets, TableHasOneEntryPerVertex) {
  std::vector<OxVector> points;
  for (int i = 0; i < 12; ++i) points.emplace_back(i, i * i, 0);
  Mesh m = mesh(points, {{0, 5, 9}, {9, 5, 2}});
  auto const& table = m.vertexNeighborFacetsVector();
  ASSERT_EQ(table.size(), 12u);
  EXPECT_EQ(pairs(table[9]), (P{{0, 0}, {0, 1}}));
  EXPECT_EQ(table[11].size(), 0u);
  EXPECT_EQ(table[1].size(), 0u);
}

// Support points.

TEST(MeshSupportPoint, FullScanOfANonConvexMesh) {
  Mesh m = mesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}});
  EXPECT_EQ(m.supportPoint(OxVector(1, 0, 0)), OxVector(1, 0, 0));
  EXPECT_EQ(m.supportPointID(), 1u);
  EXPECT_EQ(m.supportPoint(OxVector(0, 0, 0)), OxVector(0, 0, 0));
  EXPECT_EQ(m.supportPointID(), 0u);
  EXPECT_EQ(Mesh().supportPoint(OxVector(1, 2, 3)), OxVector());
}

TEST(MeshSupportPoint, ConvexCubeFromAnyStart) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  for (unsigned start = 0; start < 8; ++start) {
    cube.setSupportPointID(start);
    EXPECT_EQ(cube.supportPoint(OxVector(1, 1, 1)), OxVector(1, 1, 1)) << start;
  }
}

// Support values far below any fixed starting best (coordinates of 1e20)
// must neither stop the climb early nor send it round vertex 0 for ever.
TEST(MeshSupportPoint, FarAwayCoordinatesClimbToTheScanAnswer) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  cube.scaleBy(1e20);
  OxVector const directions[] = {{1, 1, 1}, {-1, -1, -1}, {-1, 0.5, 0.25}, {0.3, -1, 0.7}};
  for (OxVector const& d : directions) {
    double best = -1e300;
    for (OxVector const& p : cube.points().vectorContainer()) best = std::max(best, p.dot(d));
    for (unsigned start = 0; start < 8; ++start) {
      cube.setSupportPointID(start);
      EXPECT_EQ(cube.supportPoint(d).dot(d), best) << start;
    }
  }
}

TEST(MeshSupportPoint, ZeroDirectionFindsAUsedVertex) {
  Mesh m = mesh({{9, 9, 9}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 2, 3}}, "", true);
  EXPECT_EQ(m.supportPoint(OxVector()), OxVector(1, 0, 0));
  EXPECT_EQ(m.supportPointID(), 1u);
}

// The climb from the previous answer against a scan of every vertex, over
// many random directions (each starting where the last ended, as GJK does).
TEST(MeshSupportPoint, ClimbAgreesWithLinearScan) {
  Mesh hull = sphereHull(2000, 11);
  ASSERT_TRUE(hull.isConvex());
  OxRandom::seed(12);
  for (int i = 0; i < 2000; ++i) {
    OxVector const d = OxRandom::randomUnitVector();
    OxVector const climbed = hull.supportPoint(d);
    double best = -1e300;
    for (OxVector const& p : hull.points().vectorContainer()) best = std::max(best, p.dot(d));
    ASSERT_DOUBLE_EQ(climbed.dot(d), best) << i;
  }
}

TEST(MeshSupportPoint, IndexFromBeforeTheMeshShrankRestarts) {
  // The mesh had 200 vertices when vertex 150 was the answer.
  Mesh m = sphereHull(200, 3);
  m.setSupportPointID(150);
  Mesh const tetra = tetrahedron();
  m.setPoints(tetra.points());
  m.setSurfKeyPolyVecPairVector(tetra.surfKeyPolyVecPairVector());
  EXPECT_EQ(m.supportPoint(OxVector(1, 0.5, 0.2)), OxVector(1, 0, 0));
  EXPECT_LT(m.supportPointID(), 4u);
  m.setSupportPointID(150);
  m.setIsConvex(false);
  EXPECT_EQ(m.supportPoint(OxVector(0, 0, 0)), OxVector(0, 0, 0));
}

TEST(MeshSupportPoint, PickNearestVertexIndex) {
  Mesh m;
  OxXmlVectorVector const list = pointList({{1, 0, 0}, {-1, 0, 0}, {0, 3, 0}});
  EXPECT_EQ(m.pickNearestVertexIndex(OxVector(), list), 0u);
  EXPECT_EQ(m.pickNearestVertexIndex(OxVector(0, 2, 0), list), 2u);
  EXPECT_EQ(m.pickNearestVertexIndex(OxVector(), OxXmlVectorVector()), 0u);
}

// Deformation in a radius.

TEST(MeshDeformInRadius, NonConvexFallOffAndReturnToRest) {
  Mesh m = mesh({{0.5, 0, 0}, {1, 0, 0}, {0, 3, 0}}, {{0, 1, 2}});
  OxXmlVectorVector const rest = m.points();
  OxVector const push(0, 0, 0.1);
  m.initModifiedFacetIndices();
  ASSERT_TRUE(m.deformInRadius(0, OxVector(), 1.0, push, rest, false));
  EXPECT_TRUE(m.points()[0].approxEq(OxVector(0.5, 0, 0.075), 1e-15));
  EXPECT_EQ(m.points()[1], OxVector(1, 0, 0));
  EXPECT_EQ(m.modifiedFacetIndices().size(), 1u);
  ASSERT_TRUE(m.deformInRadius(0, OxVector(10, 0, 0), 1.0, push, rest, false));
  EXPECT_EQ(m.points(), rest);
  EXPECT_FALSE(m.deformInRadius(3, OxVector(), 1.0, push, rest, false));

  ASSERT_TRUE(m.deformInRadius(0, OxVector(), 1.0, push, rest, true));
  EXPECT_EQ(m.points(), rest);
}

TEST(MeshDeformInRadius, ConvexFloodFillOnALargeGrid) {
  // 180,000 vertices in one connected ball: the walk has no call-stack depth.
  Mesh g = grid(300, true);
  OxXmlVectorVector const rest = g.points();
  OxVector const centre(150, 150, 0);
  OxVector const push(0, 0, 1);
  unsigned const start = 150 * 301 + 150;
  ASSERT_TRUE(g.deformInRadius(start, centre, 1000.0, push, rest, false));
  for (unsigned i = 0; i < rest.size(); i += 997) {
    double const d2 = (rest[i] - centre).magSquared();
    double const expected = d2 < 1e6 ? 1.0 - d2 / 1e6 : 0.0;
    EXPECT_NEAR(g.points()[i].z, expected, 1e-12) << i;
  }
  // A second push elsewhere puts back what the first moved.
  ASSERT_TRUE(g.deformInRadius(0, OxVector(0, 0, 0), 2.0, push, rest, false));
  EXPECT_EQ(g.points()[start], rest[start]);
  EXPECT_GT(g.points()[0].z, 0.0);
}

TEST(MeshDeformInRadius, ResetHoldsRestAndVertexOnTheSphereStops) {
  Mesh g = grid(4, true);
  OxXmlVectorVector rest = g.points();
  ASSERT_TRUE(g.deformInRadius(0, OxVector(), 1.5, OxVector(0, 0, 1), rest, true));
  EXPECT_EQ(g.points(), rest);
  // Radius exactly 1: the neighbours at distance 1 are on the sphere.
  ASSERT_TRUE(g.deformInRadius(0, OxVector(), 1.0, OxVector(0, 0, 1), rest, false));
  EXPECT_EQ(g.points()[0].z, 1.0);
  EXPECT_EQ(g.points()[1], rest[1]);
}

// Base operations.

TEST(MeshBase, ModifiedFlagAndSpecialIndices) {
  Mesh m;
  EXPECT_TRUE(m.isModified());
  EXPECT_FALSE(m.isModified());
  m.setNormals(OxXmlVectorVector(2));
  EXPECT_TRUE(m.isModified());
  EXPECT_EQ(m.tipPointIndex().value(), 4294967295u);
  EXPECT_EQ(m.endPointIndex().value(), 4294967295u);
}

TEST(MeshBase, TruncateValues) {
  Mesh m = mesh({{-1.23456789, 0.0004, -0.0004}, {0.001, 2, 3}, {0, 0, 1}}, {{0, 1, 2}});
  m.truncateValues(0.001);
  EXPECT_EQ(m.points()[0], OxVector(-1.234568, 0, 0));
  EXPECT_EQ(m.points()[1].x, 0.001);
  m.truncateValues(10.0);
  for (OxVector const& p : m.points().vectorContainer()) EXPECT_EQ(p, OxVector());
}

TEST(MeshBase, ScaleAndTransform) {
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  OxXmlVectorVector const normals = cube.normals();
  cube.scaleBy(2, 1, 1);
  EXPECT_EQ(cube.points()[0], OxVector(2, 1, 1));
  EXPECT_EQ(cube.normals(), normals);
  OxCoordinateSystemTransformation const xf(OxVector(1, 2, 3), OxOrientation());
  Mesh const moved = transform(xf, cube);
  EXPECT_EQ(moved.points()[0], OxVector(3, 3, 4));
  EXPECT_EQ(moved.getPolygon(0, 0).pointCollectionPointer(), &moved.points());
  EXPECT_EQ(cube.points()[0], OxVector(2, 1, 1));
}

TEST(MeshBase, UnequalFactorsAndARotationReachEveryAxis) {
  // A cube is symmetric, so its vertex and normal lists are compared entry
  // by entry: a factor or rotation applied to the wrong axis, or the
  // inverse rotation, moves some entry.
  Mesh cube = Mesh::testBox(2, 2, 2, "steel");
  OxXmlVectorVector const points = cube.points();
  OxXmlVectorVector const normals = cube.normals();
  cube.scaleBy(2, 3, 5);
  ASSERT_EQ(cube.points().size(), points.size());
  for (unsigned i = 0; i < points.size(); ++i)
    EXPECT_EQ(cube.points()[i], OxVector(2 * points[i].x, 3 * points[i].y, 5 * points[i].z)) << i;
  EXPECT_EQ(cube.normals(), normals);

  OxXmlVectorVector const scaled = cube.points();
  double const h = std::sqrt(0.5);
  OxCoordinateSystemTransformation const xf(OxVector(1, 2, 3), OxOrientation(h, 0, 0, h));
  cube.transformBy(xf);
  for (unsigned i = 0; i < scaled.size(); ++i) {
    OxVector const p = scaled[i];
    EXPECT_TRUE(cube.points()[i].approxEq(OxVector(1 - p.y, 2 + p.x, 3 + p.z), 1e-12)) << i;
  }
  ASSERT_EQ(cube.normals().size(), normals.size());
  for (unsigned i = 0; i < normals.size(); ++i) {
    OxVector const n = normals[i];
    EXPECT_TRUE(cube.normals()[i].approxEq(OxVector(-n.y, n.x, n.z), 1e-12)) << i;
  }
}

TEST(MeshBase, UsedPointsAndPointAccess) {
  Mesh m = mesh({{0, 0, 0}, {7, 7, 7}, {1, 0, 0}, {0, 1, 0}}, {{0, 2, 3}});
  OxXmlVectorVector used;
  m.usedPoints(used);
  EXPECT_EQ(used, pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  Mesh().usedPoints(used);
  EXPECT_EQ(used.size(), 0u);
  Ox::PrintCapture capture;
  EXPECT_EQ(m.point(4), OxVector());
  EXPECT_EQ(capture.text(), "OxBasePhysicalExtent::point-->invalid index");
}

TEST(MeshBase, ModifiedFacetListKeepsPairsOnce) {
  Mesh m;
  m.checkModifiedFacetIndices(OxBasePhysicalExtent::FacetPair(0u, 1u));
  m.checkModifiedFacetIndices(OxBasePhysicalExtent::FacetPair(0u, 1u));
  m.checkModifiedFacetIndices(OxBasePhysicalExtent::FacetPair(1u, 0u));
  EXPECT_EQ(m.modifiedFacetIndices().size(), 2u);
  m.initModifiedFacetIndices();
  EXPECT_EQ(m.modifiedFacetIndices().size(), 0u);
}

TEST(MeshBase, EqualityIgnoresNormalsAndRenderLinkIsWeak) {
  Mesh a = Mesh::testBox(2, 2, 2, "steel");
  Mesh b = a;
  b.setNormals(OxXmlVectorVector(1));
  EXPECT_EQ(a, b);
  {
    // A stand-in owner: the mesh sees only the node pointer and its count.
    boost::shared_ptr<int> owner(new int(0));
    boost::shared_ptr<osg::Node> node(owner, reinterpret_cast<osg::Node*>(owner.get()));
    a.setRenderNode(node);
    EXPECT_FALSE(a.getRenderNode().expired());
    EXPECT_NE(a, b);
    b.setRenderNode(node);
    EXPECT_EQ(a, b);
  }
  EXPECT_TRUE(a.getRenderNode().expired());
  EXPECT_EQ(a, b);
}

TEST(MeshBase, DumpNamesFilesByConcatenation) {
  Mesh const cube = Mesh::testBox(2, 2, 2, "steel");
  std::string const folder = std::string(OX_TEST_BINARY_DIR) + "/out/";
  std::remove((folder + "\\points.m").c_str());
  EXPECT_TRUE(cube.dump(folder));
  std::ifstream points(folder + "\\points.m");
  std::ifstream polys(folder + "\\polys.m");
  std::ifstream normals(folder + "\\normals.m");
  // The folder may not exist: the names are what count, and the result is
  // true either way.
  if (points) {
    std::string first;
    std::getline(points, first);
    EXPECT_EQ(first.rfind("points=[...", 0), 0u);
    EXPECT_TRUE(polys.good() && normals.good());
  }
  std::string const here = std::string(OX_TEST_BINARY_DIR) + "/dumpHere";
  EXPECT_TRUE(cube.dump(here));
  std::ifstream written(here + "\\points.m");
  ASSERT_TRUE(written.good());
  std::string first;
  std::getline(written, first);
  EXPECT_EQ(first, "points=[...");
  EXPECT_TRUE(std::ifstream(here + "\\polys.m").good());
  EXPECT_TRUE(std::ifstream(here + "\\normals.m").good());
}

}  // namespace

namespace {

/// The text with the number after the first `marker` past the start of
/// element `name` replaced by `value`.
std::string spoiled(std::string text, std::string const& name, std::string const& marker,
                    std::string const& value) {
  std::size_t at = text.find("<" + name);
  if (at != std::string::npos) at = text.find(marker, at);
  EXPECT_NE(at, std::string::npos) << name;
  if (at == std::string::npos) return text;
  at += marker.size();
  return text.replace(at, text.find_first_of("\"< \n", at) - at, value);
}

/// Reads the written `source`, one number spoiled, into `target`: refused
/// with a message, the target unchanged.
template <class Kind>
void expectNonFiniteRefused(Kind const& source, Kind const& target, char const* element, char const* marker,
                            char const* message) {
  std::string text;
  ASSERT_TRUE(source.writeToBuffer(text, Kind::classToken()));
  for (char const* value : {"nan", "inf", "-inf"}) {
    SCOPED_TRACE(std::string(element) + " " + value);
    Kind read = target;
    Ox::PrintCapture capture;
    EXPECT_FALSE(read.readFromBuffer(spoiled(text, element, marker, value)));
    EXPECT_NE(capture.text().find(message), std::string::npos) << capture.text();
    EXPECT_TRUE(read == target);
  }
  Kind read = target;
  EXPECT_TRUE(read.readFromBuffer(text));
}

}  // namespace

TEST(MeshDocuments, NonFiniteCoordinatesAreRefused) {
  OxCuttingPhysicalExtent cutting;
  static_cast<OxTriPhysicalExtent&>(cutting) = OxTriPhysicalExtent::testObject();
  OxGridPhysicalExtent grid = OxGridPhysicalExtent::testObject();
  grid.setPoints(pointList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
  OxBrick brick;
  OxBrick::IndexVector corners;
  for (unsigned i : {0u, 1u, 2u, 3u}) corners.pushBack(OxXmlBasicType<unsigned>(i));
  brick.setIndices(corners);
  brick.setData(0.5);
  OxXmlVectorType<OxBrick> bricks;
  bricks.pushBack(brick);
  grid.setBricks(bricks);
  grid.setVolumeValues(2.0, OxVector(0, 0, 0), OxVector(1, 1, 0), OxVector(1, 1, 1), OxVector(0.1, 0.2, 0.3));
  {
    SCOPED_TRACE("polygon mesh");
    expectNonFiniteRefused(Mesh::testBox(2, 2, 2, "steel"), Mesh::testBox(1, 3, 5, "wood"), "points", "x=\"",
                           "polygonPhysicalExtent::read(): point 0 has a coordinate that is not finite");
    expectNonFiniteRefused(Mesh::testBox(2, 2, 2, "steel"), Mesh(), "normals", "y=\"",
                           "polygonPhysicalExtent::read(): normal 0 has a coordinate that is not finite");
  }
  {
    SCOPED_TRACE("triangle mesh");
    expectNonFiniteRefused(OxTriPhysicalExtent::testObject(), OxTriPhysicalExtent::testObject2(), "points",
                           "x=\"",
                           "trianglePhysicalExtent::read(): point 0 has a coordinate that is not finite");
  }
  {
    SCOPED_TRACE("cutting mesh");
    expectNonFiniteRefused(cutting, OxCuttingPhysicalExtent(), "points", "x=\"",
                           "cuttingPhysicalExtent::read(): point 0 has a coordinate that is not finite");
  }
  {
    SCOPED_TRACE("grid");
    expectNonFiniteRefused(grid, OxGridPhysicalExtent(), "points", "z=\"",
                           "gridPhysicalExtent::read(): point 0 has a coordinate that is not finite");
    struct Case {
      char const* element;
      char const* marker;
    };
    for (Case const c : {Case{"brickMinSize", "y=\""}, Case{"brickLutScale", ">"},
                         Case{"brickLutTable", "x=\""}, Case{"data", ">"}})
      expectNonFiniteRefused(grid, OxGridPhysicalExtent(), c.element, c.marker, "is not finite, near line");
  }
}

/// A refused mesh document leaves a mesh that lives on as it was, also one
/// held by a shape container; the container's own read of such a document
/// keeps the shape it held.
TEST(MeshDocuments, RefusedMeshInAContainerIsKept) {
  auto written = [](OxShape const& shape) {
    std::string text;
    EXPECT_TRUE(shape.writeToBuffer(text, shape.token()));
    return text;
  };
  Mesh const steel = Mesh::testBox(2, 2, 2, "steel");
  OxShapeContainer holder;
  holder.setTopElement(Mesh::testBox(1, 3, 5, "wood"));
  OxShape* const held = holder.topElement();
  ASSERT_NE(dynamic_cast<Mesh*>(held), nullptr);
  std::string const wood = written(*held);
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(held->readFromBuffer(spoiled(written(steel), "points", "x=\"", "nan")));
  }
  EXPECT_EQ(written(*held), wood);

  OxShapeContainer steelHolder;
  steelHolder.setTopElement(steel);
  std::string document;
  ASSERT_TRUE(steelHolder.writeToBuffer(document, steelHolder.token()));
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(holder.readFromBuffer(spoiled(document, "points", "x=\"", "nan")));
    EXPECT_NE(capture.text().find("has a coordinate that is not finite"), std::string::npos)
        << capture.text();
  }
  EXPECT_EQ(holder.topElement(), held);
  EXPECT_EQ(written(*held), wood);
  EXPECT_TRUE(holder.readFromBuffer(document));
  ASSERT_NE(holder.topElement(), nullptr);
  EXPECT_EQ(written(*holder.topElement()), written(steel));
}

namespace {

// A mesh that also climbs as the step did when it read every member and the
// caller's best and index anew for each neighbour (the virtual support index,
// the wrapper's own range test first), over the facet records whatever rings
// the mesh holds: the oracle of the present climb.
template <class Base>
class MemberReadingClimb : public Base {
public:
  explicit MemberReadingClimb(Base const& mesh) : Base(mesh) {}
  using Base::dropRings;
  std::vector<unsigned char> const& marks() const { return this->m_VisitedMarks; }

  bool memberReadingStep(OxVector const& direction, double& best, unsigned& index) const {
    if (std::is_same<Base, OxPolyPhysicalExtent>::value &&
        this->supportPointID() >= this->m_VertexNeighborFacetsVector.size()) {
      best = -1e16;
      index = 0;
      Ox::Print::instance().write(
          4, "OxPolyPhysicalExtent::bestNeighbor index to m_VertexNeighborFacetsVector out of bound");
      return false;
    }
    best = -1e16;
    index = 0;
    bool found = false;
    unsigned const c = this->supportPointID();
    if (c >= this->m_VertexNeighborFacetsVector.size()) return false;
    unsigned const n = this->m_Points.size();
    if (this->m_VisitedMarks.size() != n) this->clearVisitedMarks();
    auto weigh = [&](unsigned v) {
      if (v >= n) {
        Ox::Print::instance().write(4, "Error\n");
        return;
      }
      if (this->m_VisitedMarks[v]) return;
      this->m_VisitedMarks[v] = true;
      double const x = this->m_Points[v].dot(direction);
      if (x >= best || !found) {
        best = x;
        index = v;
        found = true;
      }
    };
    auto const& facets = this->m_VertexNeighborFacetsVector[c];
    for (unsigned e = 0; e < facets.size(); ++e) {
      unsigned const g = facets[e].first().value();
      unsigned const f = facets[e].second().value();
      for (unsigned k = 0; k < this->numberOfPointsInFacet(g, f); ++k) weigh(this->getFacetPointIndex(g, f, k));
    }
    return found;
  }

  OxVector memberReadingSupport(OxVector const& d) const {
    unsigned const n = this->m_Points.size();
    unsigned& at = this->m_SupportPointIndex;
    if (at >= n) at = 0;
    auto const& table = this->m_VertexNeighborFacetsVector;
    auto advance = [&]() {
      while (at < table.size() - 1 && table[at].size() == 0) ++at;
      if (at >= n) at = 0;
    };
    if (d.x == 0.0 && d.y == 0.0 && d.z == 0.0) {
      at = 0;
      if (this->isConvex() && table.size() != 0) advance();
      return n == 0 ? OxVector() : this->m_Points[at];
    }
    if (n == 0) return OxVector();
    if (!this->isConvex()) return Base::supportPoint(d);
    this->clearVisitedMarks();
    if (at == 0 && table.size() != 0) advance();
    double current = this->m_Points[at].dot(d);
    this->m_VisitedMarks[at] = true;
    for (;;) {
      double best = 0.0;
      unsigned index = 0;
      if (!memberReadingStep(d, best, index) || best < current || index >= n) break;
      at = index;
      current = best;
    }
    return this->m_Points[at];
  }
};

// The marks and the ring dropping of a mesh of the exact kind, whose climb
// runs in one loop (a derived kind, as the oracle is, climbs by virtual steps).
template <class Base>
struct MeshInternals : Base {
  static std::vector<unsigned char> const& marksOf(Base const& mesh) {
    return mesh.*(&MeshInternals::m_VisitedMarks);
  }
  static void dropRingsOf(Base& mesh) { (mesh.*(&MeshInternals::dropRings))(); }
  // A vertex the vertex-to-facet table does not cover: a climb from it ends
  // at once, with the polygon mesh's message.
  static void appendUncoveredVertex(Base& mesh, OxVector const& p) {
    (mesh.*(&MeshInternals::m_Points)).pushBack(p);
  }
  // The last vertex gone, the table and rings kept: rings name it still, and
  // a climb that meets it says so.
  static void dropLastVertex(Base& mesh) { (mesh.*(&MeshInternals::m_Points)).vectorContainer().pop_back(); }
  static std::vector<std::vector<unsigned>> ringsOf(Base const& mesh) {
    auto const& starts = mesh.*(&MeshInternals::m_RingStarts);
    auto const& points = mesh.*(&MeshInternals::m_RingPoints);
    std::vector<std::vector<unsigned>> rings;
    for (std::size_t v = 0; v + 1 < starts.size(); ++v)
      rings.emplace_back(points.begin() + starts[v], points.begin() + starts[v + 1]);
    return rings;
  }
};

// Vertex v's ring as a climb leaves it: the corners of the facets of its
// table entry, in entry order, each vertex where it first appears.
template <class Base>
std::vector<std::vector<unsigned>> firstAppearances(Base const& mesh) {
  auto const& table = mesh.vertexNeighborFacetsVector();
  std::vector<std::vector<unsigned>> rings;
  for (auto const& entry : table.vectorContainer()) {
    rings.emplace_back();
    std::vector<unsigned>& ring = rings.back();
    for (auto const& pair : entry.vectorContainer()) {
      unsigned const g = pair.first().value(), f = pair.second().value();
      for (unsigned k = 0; k < mesh.numberOfPointsInFacet(g, f); ++k) {
        unsigned const corner = mesh.getFacetPointIndex(g, f, k);
        if (corner >= table.size() || std::find(ring.begin(), ring.end(), corner) == ring.end())
          ring.push_back(corner);
      }
    }
  }
  return rings;
}

// Random directions (some zero, some along the axes, where faces tie), each
// climb starting where the last one ended or from a random vertex (some
// beyond the mesh), on hulls, boxes, far-away coordinates, a triangle mesh,
// meshes without corner rings and meshes whose rings name vertices they lost
// (small ones and large): the points, the support index, the marks
// and the messages are those of the member-reading climb, for the mesh's own
// kind, for a derived one and through runs of a query's length (two at a time
// on one mesh, as a mesh's distance to itself takes them; and one alone, whose
// marks reach the mesh when it ends), and so are single steps, from indices
// beyond the vertex-to-facet table too.
template <class Base>
void expectTheMemberReadingClimb(Base const& mesh, unsigned seed, bool withoutRings, bool uncovered = false,
                                 unsigned lost = 0) {
  Base own(mesh), viaRuns(mesh), viaRun(mesh);
  MemberReadingClimb<Base> fast(mesh), oracle(mesh);
  std::vector<Base*> const all = {&own, &viaRuns, &viaRun, &fast, &oracle};
  if (withoutRings) {
    MeshInternals<Base>::dropRingsOf(own);
    MeshInternals<Base>::dropRingsOf(viaRuns);
    MeshInternals<Base>::dropRingsOf(viaRun);
    fast.dropRings();
    oracle.dropRings();
  }
  if (uncovered)
    for (Base* m : all)
      for (int k = 0; k < 3; ++k) MeshInternals<Base>::appendUncoveredVertex(*m, OxVector(0.1 * k, 0.0, 0.0));
  for (Base* m : all)
    for (unsigned k = 0; k < lost; ++k) MeshInternals<Base>::dropLastVertex(*m);
  unsigned const n = own.points().size();
  std::unique_ptr<OxMeshSupportRun> runs[2];
  std::unique_ptr<OxMeshSupportRun> run;
  // The lone run's marks, as the oracle's after that run's last climb.
  auto endRun = [&]() {
    run.reset();
    return MeshInternals<Base>::marksOf(viaRun) == oracle.marks();
  };
  int runLeft = 0;
  OxRandom::seed(seed);
  for (int i = 0; i < 600; ++i) {
    if (runLeft-- == 0) {
      runs[0] = std::make_unique<OxMeshSupportRun>(viaRuns, true);
      runs[1] = std::make_unique<OxMeshSupportRun>(viaRuns, true);
      ASSERT_TRUE(endRun()) << i;
      run = std::make_unique<OxMeshSupportRun>(viaRun);
      runLeft = static_cast<int>(OxRandom::uniformRandom() * 30.0);
    }
    double const pick = OxRandom::uniformRandom();
    OxVector d = OxRandom::randomUnitVector() * (0.1 + 9.9 * OxRandom::uniformRandom());
    if (pick < 0.05) d = OxVector();
    else if (pick < 0.2) d = OxVector(pick < 0.1 ? 1.0 : -1.0, 0.0, pick < 0.15 ? 0.0 : 1.0);
    if (OxRandom::uniformRandom() < 0.3) {
      unsigned const start = static_cast<unsigned>(OxRandom::uniformRandom() * (n + 3.0));
      for (Base* m : all) m->setSupportPointID(start);
    }
    Ox::PrintCapture ownText;
    OxVector const ownGot = own.supportPoint(d);
    std::string const ownSaid = ownText.text();
    Ox::PrintCapture runText;
    OxVector const runGot = runs[i % 2]->computeSupportPoint(d);
    std::string const runSaid = runText.text();
    Ox::PrintCapture loneText;
    OxVector const loneGot = run->computeSupportPoint(d);
    std::string const loneSaid = loneText.text();
    Ox::PrintCapture fastText;
    OxVector const got = fast.supportPoint(d);
    std::string const said = fastText.text();
    Ox::PrintCapture oracleText;
    OxVector const want = oracle.memberReadingSupport(d);
    ASSERT_EQ(ownGot, want) << i;
    ASSERT_EQ(own.supportPointID(), oracle.supportPointID()) << i;
    ASSERT_EQ(MeshInternals<Base>::marksOf(own), oracle.marks()) << i;
    ASSERT_EQ(ownSaid, oracleText.text()) << i;
    ASSERT_EQ(runGot, want) << i;
    ASSERT_EQ(viaRuns.supportPointID(), oracle.supportPointID()) << i;
    ASSERT_EQ(MeshInternals<Base>::marksOf(viaRuns), oracle.marks()) << i;
    ASSERT_EQ(runSaid, oracleText.text()) << i;
    ASSERT_EQ(loneGot, want) << i;
    ASSERT_EQ(viaRun.supportPointID(), oracle.supportPointID()) << i;
    ASSERT_EQ(loneSaid, oracleText.text()) << i;
    ASSERT_EQ(got, want) << i;
    ASSERT_EQ(fast.supportPointID(), oracle.supportPointID()) << i;
    ASSERT_EQ(fast.marks(), oracle.marks()) << i;
    ASSERT_EQ(said, oracleText.text()) << i;
  }
  ASSERT_TRUE(endRun());
  // Single steps of the mesh's own kind walk the rings its climbs left.
  for (unsigned start = 0; start < n + 3; ++start) {
    OxVector const d = OxRandom::randomUnitVector();
    own.setSupportPointID(start);
    fast.setSupportPointID(start);
    oracle.setSupportPointID(start);
    double ownBest = 3.0, fastBest = 1.0, oracleBest = 2.0;
    unsigned ownIndex = 5, fastIndex = 7, oracleIndex = 9;
    Ox::PrintCapture ownText;
    bool const ownFound = own.bestNeighbor(d, ownBest, ownIndex);
    std::string const ownSaid = ownText.text();
    Ox::PrintCapture fastText;
    bool const fastFound = fast.bestNeighbor(d, fastBest, fastIndex);
    std::string const said = fastText.text();
    Ox::PrintCapture oracleText;
    ASSERT_EQ(fastFound, oracle.memberReadingStep(d, oracleBest, oracleIndex)) << start;
    ASSERT_EQ(fastBest, oracleBest) << start;
    ASSERT_EQ(fastIndex, oracleIndex) << start;
    ASSERT_EQ(fast.marks(), oracle.marks()) << start;
    ASSERT_EQ(said, oracleText.text()) << start;
    ASSERT_EQ(ownFound, fastFound) << start;
    ASSERT_EQ(ownBest, oracleBest) << start;
    ASSERT_EQ(ownIndex, oracleIndex) << start;
    ASSERT_EQ(MeshInternals<Base>::marksOf(own), oracle.marks()) << start;
    ASSERT_EQ(ownSaid, said) << start;
  }
}

// A prism over a regular n-gon, its caps single polygons: a corner's ring
// holds n + 8 entries, and the vertices a facet meets once (across a side,
// along a cap) fall at every place of the ring, its last ones too. The first
// `unused` vertices, outside the prism, belong to no facet: a climb from
// vertex 0 starts after them, and none weighs them.
Mesh prism(unsigned n, unsigned unused = 0) {
  std::vector<OxVector> points(unused, OxVector(3.0, 3.0, 3.0));
  for (double z : {-0.5, 0.5})
    for (unsigned i = 0; i < n; ++i) {
      double const a = 6.283185307179586 * i / n;
      points.emplace_back(std::cos(a), std::sin(a), z);
    }
  std::vector<std::vector<unsigned>> facets(2);
  for (unsigned i = 0; i < n; ++i) {
    facets[0].push_back(n - 1 - i);
    facets[1].push_back(n + i);
    unsigned const j = (i + 1) % n;
    facets.push_back({i, j, n + j, n + i});
  }
  for (std::vector<unsigned>& facet : facets)
    for (unsigned& k : facet) k += unused;
  return mesh(points, facets, "", true);
}

TEST(MeshSupportPoint, ClimbKeepsTheMemberReadingClimb) {
  Mesh far = Mesh::testBox(2, 2, 2, "steel");
  far.scaleBy(1e20);
  Mesh const meshes[] = {sphereHull(300, 5), sphereHull(40, 6), Mesh::testBox(1, 1, 1, "steel"), far,
                         prism(3), prism(5), prism(6), prism(7), prism(4, 1)};
  unsigned seed = 40;
  for (Mesh const& m : meshes)
    for (bool withoutRings : {false, true}) {
      SCOPED_TRACE(testing::Message() << "points " << m.points().size() << " rings " << !withoutRings);
      expectTheMemberReadingClimb(m, ++seed, withoutRings);
    }
  {
    SCOPED_TRACE("vertices beyond the vertex-to-facet table");
    expectTheMemberReadingClimb(meshes[2], 50, false, true);
    expectTheMemberReadingClimb(icosphere(1), 51, false, true);
  }
  {
    SCOPED_TRACE("ring indices beyond the vertices");
    expectTheMemberReadingClimb(meshes[2], 52, false, false, 2);
    expectTheMemberReadingClimb(meshes[0], 53, false, false, 5);
  }
  OxTriPhysicalExtent const sphere = icosphere(2);
  ASSERT_TRUE(sphere.isConvex());
  expectTheMemberReadingClimb(sphere, 60, false);
  expectTheMemberReadingClimb(sphere, 61, true);
}

// The first climb leaves each ring holding a vertex once, in the order of
// first appearance, over words of bits (at most 64 vertices) and larger
// meshes; a copy keeps the rings so, and a rebuild of the facets gives
// rings that the next climb makes so again.
template <class Base>
void expectRingsOfFirstAppearances(Base mesh) {
  mesh.supportPoint(OxVector(0.3, -0.5, 0.8));
  EXPECT_EQ(MeshInternals<Base>::ringsOf(mesh), firstAppearances(mesh));
  Base const copy(mesh);
  EXPECT_EQ(MeshInternals<Base>::ringsOf(copy), firstAppearances(copy));
}

TEST(MeshSupportPoint, FirstClimbKeepsEachRingVertexOnce) {
  expectRingsOfFirstAppearances(Mesh::testBox(1, 1, 1, "steel"));
  expectRingsOfFirstAppearances(prism(5));
  expectRingsOfFirstAppearances(sphereHull(100, 7));
  expectRingsOfFirstAppearances(icosphere(2));

  // The box's facets rebuilt, each from its next corner on: other rings.
  Mesh box = Mesh::testBox(1, 1, 1, "steel");
  box.supportPoint(OxVector(1, 2, 3));
  Keyed turned;
  for (unsigned g = 0; g < box.numberOfGroups(); ++g)
    for (unsigned f = 0; f < box.numberOfFacetsInGroup(g); ++f) {
      OxPolygonWithKey polygon;
      unsigned const c = box.numberOfPointsInFacet(g, f);
      for (unsigned k = 0; k < c; ++k) polygon.addPointIndex(box.getFacetPointIndex(g, f, (k + 1) % c));
      polygon.setSurfaceKey(box.getGroupSurfaceKey(g));
      turned.pushBack(polygon);
    }
  box.setPolygons(turned);
  box.supportPoint(OxVector(-1, 2, 3));
  EXPECT_EQ(MeshInternals<Mesh>::ringsOf(box), firstAppearances(box));
}

}  // namespace
