// The cutting mesh: its default and read state, the cut steps on a small
// flat mesh (snapping, the split, re-attachment and the valley), the reset
// that restores the facets, the path geometry, copies and XML.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"

namespace {

using Cut = OxCuttingPhysicalExtent;
constexpr unsigned kSide = 6;
constexpr unsigned kNone = OxBasePhysicalExtent::m_TheNoIndex;

unsigned at(unsigned i, unsigned j) { return j * kSide + i; }

// A flat 6 x 6 vertex mesh in z = 0, spacing 1, facing +z.
void flatMesh(OxTriPhysicalExtent& mesh) {
  OxXmlVectorVector points;
  for (unsigned j = 0; j < kSide; ++j)
    for (unsigned i = 0; i < kSide; ++i) points.pushBack(OxVector(i, j, 0));
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups;
  groups.resize(1);
  groups[0].first() = std::string("skin");
  for (unsigned j = 0; j + 1 < kSide; ++j)
    for (unsigned i = 0; i + 1 < kSide; ++i) {
      OxTriangle t;
      t.setPointIndices(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      groups[0].second().pushBack(t);
      t.setPointIndices(at(i, j), at(i + 1, j + 1), at(i, j + 1));
      groups[0].second().pushBack(t);
    }
  mesh.setPoints(points);
  mesh.setNormalsAndTriangles(OxXmlVectorVector(), groups);
}

Cut flatCut() {
  Cut mesh;
  flatMesh(mesh);
  mesh.initForCuttingProcess();
  return mesh;
}

// One processor step: the tool above the mesh, the nearest vertex as the
// closest point, then the update.
void step(Cut& mesh, double x, double y) {
  OxVector const tool(x, y, 0.2);
  OxXmlVectorVector points;
  mesh.cuttingProcess(mesh.pickNearestVertexIndex(tool), tool, 0.05, points);
  mesh.updateObjectAfterCut();
}

void maxIndexBelowCount(OxTriPhysicalExtent const& mesh) {
  unsigned const n = mesh.points().size();
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f)
      for (unsigned k = 0; k < 3; ++k) ASSERT_LT(mesh.getFacetPointIndex(g, f, k), n) << g << " " << f;
}

}  // namespace

TEST(OxCuttingPhysicalExtent, NewAndReadMeshesStartACut) {
  Cut const fresh;
  EXPECT_EQ(fresh.type(), 2u);
  EXPECT_EQ(fresh.token(), OxGeom::OxCuttingPhysicalExtentToken);
  EXPECT_EQ(fresh.numberOfCuts(), 0u);
  ASSERT_EQ(fresh.newFacetAfterCut().size(), 1u);
  EXPECT_EQ(fresh.newFacetAfterCut()[0].second().size(), 0u);
  EXPECT_EQ(fresh.initialCoord().size(), 0u);
  EXPECT_FALSE(fresh.cleanupCut());

  Cut const mesh = flatCut();
  std::string text;
  ASSERT_TRUE(mesh.writeToBuffer(text, Cut::classToken()));
  // The document is the triangle mesh's under another element name.
  OxTriPhysicalExtent triangles;
  flatMesh(triangles);
  std::string triangleText;
  ASSERT_TRUE(triangles.writeToBuffer(triangleText, OxTriPhysicalExtent::classToken()));
  std::string renamed = triangleText;
  for (std::string::size_type p; (p = renamed.find("trianglePhysicalExtent")) != std::string::npos;)
    renamed.replace(p, 22, "cuttingPhysicalExtent");
  EXPECT_EQ(text, renamed);

  Cut read;
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read, mesh);
  EXPECT_EQ(read.initialCoord(), read.points());
  EXPECT_EQ(read.currentCoord(), read.points());
  EXPECT_EQ(read.originalCopyOfFacet(), read.surfKeyTriVecPairVector());
  EXPECT_TRUE(mesh.selfTest());
}

TEST(OxCuttingPhysicalExtent, FourStepsAlongALineMakeTwoCuts) {
  Cut mesh = flatCut();
  unsigned const before = mesh.points().size();
  step(mesh, 1.1, 2.3);  // first contact: vertex (1, 2) snaps to the proxy
  EXPECT_EQ(mesh.startVertexID(), at(1, 2));
  EXPECT_TRUE(mesh.points()[at(1, 2)].approxEq(OxVector(1.1, 2.3, 0), 1e-12));
  step(mesh, 2.1, 2.3);  // second contact: (2, 2) snaps onto its edge crossing
  EXPECT_EQ(mesh.splitVertexID(), at(2, 2));
  EXPECT_TRUE(mesh.points()[at(2, 2)].approxEq(OxVector(2, 2.3, 0), 1e-9));
  EXPECT_EQ(mesh.numberOfCuts(), 0u);

  step(mesh, 3.1, 2.3);  // the first cut step splits (2, 2)
  ASSERT_EQ(mesh.numberOfCuts(), 1u);
  EXPECT_EQ(mesh.startVertexID(), at(1, 2));
  EXPECT_EQ(mesh.splitVertexID(), at(2, 2));
  EXPECT_EQ(mesh.tipVertexID(), at(3, 2));
  ASSERT_EQ(mesh.points().size(), before + 2);
  unsigned const f = before;
  // The side direction is the cut direction (+x) times the normal (+z): -y.
  EXPECT_TRUE(mesh.points()[f].approxEq(OxVector(2.1, 2.25, 0), 1e-9));
  EXPECT_TRUE(mesh.points()[f + 1].approxEq(OxVector(2.1, 2.35, 0), 1e-9));
  std::vector<unsigned> const& side = mesh.positionOfVertexWRTtoolPath();
  EXPECT_EQ(side[at(2, 1)], 1u);
  EXPECT_EQ(side[at(2, 3)], 2u);
  EXPECT_EQ(side[at(1, 2)], 0u);
  EXPECT_EQ(side[at(2, 2)], 3u);
  EXPECT_EQ(side[at(3, 2)], 4u);

  auto const& copy = mesh.originalCopyOfFacet()[0].second();
  auto const& now = mesh.surfKeyTriVecPairVector()[0].second();
  for (unsigned k = 0; k < copy.size(); ++k) {
    OxTriangle const& was = copy[k];
    OxTriangle const& is = now[k];
    unsigned corner = 3;
    for (unsigned c = 0; c < 3; ++c)
      if (was.pointIndex(c) == at(2, 2)) corner = c;
    if (corner == 3) {
      for (unsigned c = 0; c < 3; ++c) EXPECT_EQ(is.pointIndex(c), was.pointIndex(c)) << k;
      continue;
    }
    unsigned const next = side[was.pointIndex((corner + 1) % 3)];
    EXPECT_EQ(is.pointIndex(corner), next <= 1 ? f : f + 1) << "triangle " << k;
  }
  maxIndexBelowCount(mesh);

  // The valley: 7 points, 8 triangles with unit normals and normal indices
  // i, i, i; valley points 0.1 under their vertices.
  OxXmlVectorVector const& valley = mesh.newPointsForNewFacetAfterCut();
  ASSERT_EQ(valley.size(), 7u);
  ASSERT_EQ(mesh.newFacetAfterCut()[0].second().size(), 8u);
  EXPECT_EQ(mesh.newFacetAfterCut()[0].first().value(), "New");
  ASSERT_EQ(mesh.newNormalsForNewFacetAfterCut().size(), 8u);
  for (unsigned i = 0; i < 8; ++i) {
    EXPECT_NEAR(mesh.newNormalsForNewFacetAfterCut()[i].mag(), 1.0, 1e-12);
    for (unsigned c = 0; c < 3; ++c) EXPECT_EQ(mesh.newFacetAfterCut()[0].second()[i].normalIndex(c), i);
  }
  EXPECT_EQ(valley[0], mesh.points()[at(1, 2)]);
  EXPECT_TRUE(valley[1].approxEq(mesh.points()[at(1, 2)] - OxVector(0, 0, 0.1), 1e-12));
  EXPECT_TRUE(valley[2].approxEq(mesh.points()[at(2, 2)] - OxVector(0, 0, 0.1), 1e-12));
  EXPECT_EQ(valley[3], mesh.points()[f]);
  EXPECT_EQ(valley[4], mesh.points()[f + 1]);
  EXPECT_EQ(valley[6], mesh.points()[at(3, 2)]);
  EXPECT_EQ(mesh.newFacetAfterCut()[0].second()[0].pointIndex(0), 3u);

  step(mesh, 4.1, 2.3);  // the second cut step
  ASSERT_EQ(mesh.numberOfCuts(), 2u);
  EXPECT_EQ(mesh.points().size(), before + 4);
  EXPECT_EQ(mesh.newPointsForNewFacetAfterCut().size(), 10u);
  EXPECT_EQ(mesh.newFacetAfterCut()[0].second().size(), 12u);
  EXPECT_EQ(mesh.newPointsForNewFacetAfterCut()[6], mesh.cutOpeningPoints()[2]);
  EXPECT_EQ(mesh.valleyPoints().size(), 4u);
  maxIndexBelowCount(mesh);

  // The valley copied into the mesh.
  Cut appended = mesh;
  unsigned const p0 = appended.points().size();
  unsigned const facets = appended.numberOfFacetsInGroup(0);
  appended.appendNewGeometryToObject();
  EXPECT_EQ(appended.points().size(), p0 + 10);
  ASSERT_EQ(appended.numberOfFacetsInGroup(0), facets + 12);
  EXPECT_EQ(appended.getFacetPointIndex(0, facets, 0), p0 + 3);
  EXPECT_EQ(appended.getFacetPointIndex(0, facets, 1), p0 + 1);
  EXPECT_EQ(appended.getFacetPointIndex(0, facets, 2), p0);
  maxIndexBelowCount(appended);

  // Reset: the points before the cut, and no facet names a dropped vertex.
  Cut const cutCopy = mesh;
  mesh.initForCuttingProcess();
  EXPECT_EQ(mesh.points().size(), before);
  EXPECT_EQ(mesh.points(), mesh.initialCoord());
  EXPECT_EQ(mesh.surfKeyTriVecPairVector(), cutCopy.originalCopyOfFacet());
  maxIndexBelowCount(mesh);
  EXPECT_EQ(mesh.numberOfCuts(), 0u);
  EXPECT_EQ(mesh.newFacetAfterCut()[0].second().size(), 0u);
  // And the mesh cuts again from there.
  step(mesh, 1.1, 2.3);
  step(mesh, 2.1, 2.3);
  step(mesh, 3.1, 2.3);
  EXPECT_EQ(mesh.numberOfCuts(), 1u);
  maxIndexBelowCount(mesh);
}

TEST(OxCuttingPhysicalExtent, StepsThatChangeNothing) {
  Cut mesh = flatCut();
  OxXmlVectorVector points;
  OxVector const tool(1.1, 2.3, 0.2);
  mesh.cuttingProcess(at(1, 2), tool, 0.05, points);
  EXPECT_TRUE(mesh.updatePending());
  // While an update is pending nothing changes.
  Cut const pending = mesh;
  mesh.cuttingProcess(at(3, 3), OxVector(3, 3, 0.2), 0.05, points);
  EXPECT_EQ(mesh, pending);
  mesh.updateObjectAfterCut();
  EXPECT_FALSE(mesh.updatePending());
  // The proxy is still nearest to the current vertex.
  Cut const same = mesh;
  mesh.cuttingProcess(at(1, 2), OxVector(1.05, 2.2, 0.3), 0.05, points);
  EXPECT_EQ(mesh, same);
  EXPECT_EQ(mesh.currentVertexID(), at(1, 2));

  // A pending call leaves even the started flag alone.
  Cut blocked = flatCut();
  blocked.cuttingProcess(0, OxVector(0, 0, 0.1), 0.05, points);
  blocked.initForCuttingProcess();
  EXPECT_FALSE(blocked.cuttingStarted());

  // A wrong closest point: message, and the nearest vertex is used.
  Cut wrong = flatCut();
  Ox::PrintCapture capture;
  wrong.cuttingProcess(at(4, 4), tool, 0.05, points);
  EXPECT_EQ(capture.text(), "OxCuttingPhysicalExtent::cuttingProcess 'We get wrong closestPtID' \n");
  EXPECT_EQ(wrong.currentVertexID(), at(1, 2));
  // Hostile indices and an empty mesh do not crash.
  capture.clear();
  wrong.updateObjectAfterCut();
  wrong.cuttingProcess(kNone, OxVector(1e300, -1e300, 0), 0.05, points);
  Cut empty;
  empty.cuttingProcess(kNone, OxVector(1, 2, 3), 0.05, points);
  empty.updateObjectAfterCut();
  EXPECT_EQ(empty.findVirtualProxy(kNone, OxVector(1, 2, 3)), OxVector(1, 2, 3));
}

TEST(OxCuttingPhysicalExtent, NearestVerticesProxyAndSnapping) {
  Cut mesh;
  OxXmlVectorVector line;
  for (double x : {0.0, 2.0, 4.0, 5.0, 9.0, 5.5}) line.pushBack(OxVector(x, 0, 0));
  mesh.setPoints(line);
  mesh.initForCuttingProcess();
  EXPECT_EQ(mesh.pickNearestVertexIndex(OxVector(1, 0, 0)), 0u) << "ties keep the lower index";
  EXPECT_EQ(mesh.pick2ndNearestVertexIndex(OxVector(5, 0, 0)), 5u);
  EXPECT_EQ(mesh.pickNearestVertexIndex(OxVector(5, 0, 0)), 3u);

  Cut flat = flatCut();
  // Above the middle of a facet: the projection; beyond its edges: the
  // nearest point of the facet boundary.
  EXPECT_TRUE(
      flat.findVirtualProxy(at(2, 2), OxVector(2.2, 2.6, 0.7)).approxEq(OxVector(2.2, 2.6, 0), 1e-12));
  EXPECT_TRUE(flat.findVirtualProxy(at(0, 0), OxVector(-1, 0.5, 0.3)).approxEq(OxVector(0, 0.5, 0), 1e-12));

  // Snapping: the first snapping of the vertex moved last fails; a later
  // one moves the second nearest vertex instead.
  OxXmlVectorVector points;
  Ox::PrintCapture capture;
  flat.resetCutting();
  EXPECT_TRUE(flat.nodeSnapping(at(2, 2), OxVector(2.1, 2.1, 0), points));
  EXPECT_EQ(points.size(), kSide * kSide);
  EXPECT_EQ(points[at(2, 2)], OxVector(2.1, 2.1, 0));
  flat.updateObjectAfterCut();
  EXPECT_TRUE(flat.nodeSnapping(at(2, 2), OxVector(2.4, 2.1, 0), points));
  EXPECT_EQ(points[at(3, 2)], OxVector(2.4, 2.1, 0));
  EXPECT_EQ(capture.count(), 0);
  Cut first = flatCut();
  first.resetCutting();
  EXPECT_TRUE(first.nodeSnapping(at(1, 1), OxVector(1, 1.1, 0), points));
  first.updateObjectAfterCut();
  first.resetCutting();
  // resetCutting forgets the vertex moved last: snap it through the
  // private path by making it last again with a later snapping.
  EXPECT_TRUE(first.nodeSnapping(at(1, 1), OxVector(1, 1.1, 0), points));
  first.updateObjectAfterCut();
  // Second call is a later snapping; the second nearest of a target on the
  // moved vertex itself is another vertex, so this still moves one.
  EXPECT_TRUE(first.nodeSnapping(at(1, 1), OxVector(1, 1.1, 0), points));
}

TEST(OxCuttingPhysicalExtent, PathCrossingsAndTriangleTests) {
  Cut flat = flatCut();
  OxVector x(7, 7, 7);
  // Inside one triangle the path crosses no edge.
  EXPECT_FALSE(flat.intersectOfLines(at(2, 2), OxVector(2.5, 2.2, 0), OxVector(2.8, 2.4, 0), x));
  EXPECT_EQ(x, OxVector(7, 7, 7));
  EXPECT_TRUE(flat.intersectOfLines(at(2, 2), OxVector(1.5, 2.5, 0), OxVector(2.5, 2.5, 0), x));
  EXPECT_NEAR(x.y, 2.5, 1e-12);
  // A path starting on an edge does not report that edge at its start.
  OxVector y(7, 7, 7);
  EXPECT_FALSE(flat.intersectOfLines(at(2, 2), OxVector(2, 2.5, 0), OxVector(2.2, 2.9, 0), y));
  unsigned line = kNone;
  EXPECT_TRUE(flat.intersectOfLines2(at(2, 2), OxVector(1.5, 2.5, 0), OxVector(2.5, 2.5, 0), x, line));
  EXPECT_NE(line, kNone);
  EXPECT_FALSE(flat.intersectOfLines3(at(2, 2), OxVector(1.5, 2.5, 0), OxVector(2.5, 2.5, 0), x, line));
  std::vector<OxVector> crossings;
  EXPECT_FALSE(
      flat.intersectOfLinesWithPlane(at(2, 2), OxVector(1.5, 2.5, 0), OxVector(2.5, 2.5, 0), crossings));
  EXPECT_EQ(crossings.size(), 1u);

  EXPECT_EQ(flat.calcuPolygonNormal(OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(0, 1, 0)),
            OxVector(0, 0, 1));
  EXPECT_EQ(flat.calcuPolygonNormal(OxVector(0, 0, 0), OxVector(2, 0, 0), OxVector(0, 2, 0)),
            OxVector(0, 0, 4));

  flat.setUseAABB(true);
  flat.init();
  flat.initForCuttingProcess();
  EXPECT_FALSE(
      flat.triangleIntersectsWithPolyhedron(OxVector(9, 0, -1), OxVector(9, 1, 1), OxVector(10, 0, 1)));
  EXPECT_TRUE(flat.triangleIntersectsWithPolyhedron(OxVector(2.2, 2.3, -1), OxVector(2.4, 2.3, 1),
                                                    OxVector(2.3, 2.6, 1)));
  EXPECT_FALSE(flat.triangleIntersectsWithPolyhedron(OxVector(2.2, 2.3, 1), OxVector(2.4, 2.3, 1),
                                                     OxVector(2.3, 2.6, 2)));

  // A neighbour exactly in the cut plane keeps its position, with a message.
  Cut cut = flatCut();
  cut.resetCutting();
  Ox::PrintCapture capture;
  cut.findNeighborhoodOfCut(at(1, 2), at(2, 2), at(3, 2), OxVector(2, 2, 0), OxVector(3, 2, 0),
                            OxVector(0, 1, 0), OxVector(1, 0, 0));
  EXPECT_NE(capture.text().find("wrong to define m_PositionOfVertexWRTtoolPath."), std::string::npos);
  EXPECT_EQ(cut.positionOfVertexWRTtoolPath()[at(2, 1)], kNone);
  EXPECT_EQ(cut.positionOfVertexWRTtoolPath()[at(3, 3)], 1u);
}

TEST(OxCuttingPhysicalExtent, CopiesKeepOrLeaveTheStepVertices) {
  Cut mesh = flatCut();
  step(mesh, 1.1, 2.3);
  step(mesh, 2.1, 2.3);
  step(mesh, 3.1, 2.3);
  Cut const copy(mesh);
  EXPECT_EQ(copy, mesh);
  EXPECT_EQ(copy.tipVertexID(), mesh.tipVertexID());
  EXPECT_EQ(copy.splitVertexID(), mesh.splitVertexID());
  Cut target;
  target = mesh;
  EXPECT_EQ(target, mesh) << "the three step vertices are not compared";
  EXPECT_EQ(target.tipVertexID(), kNone);
  EXPECT_EQ(target.startVertexID(), kNone);
  std::unique_ptr<OxXmlObject> cloned(mesh.clone());
  EXPECT_TRUE(cloned->equality(&mesh));
  OxTriPhysicalExtent plain;
  EXPECT_FALSE(mesh.equality(&plain));
  EXPECT_FALSE(mesh.equality(nullptr));
  Cut other = flatCut();
  EXPECT_NE(other, mesh);

  // Reading into a mesh that has cut takes the document as it is.
  std::string text;
  Cut const fresh = flatCut();
  ASSERT_TRUE(fresh.writeToBuffer(text, Cut::classToken()));
  ASSERT_TRUE(target.readFromBuffer(text));
  EXPECT_EQ(target.points(), fresh.points());
  EXPECT_EQ(target, fresh);
}
