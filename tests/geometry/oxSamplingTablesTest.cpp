// The 600-cell orientation sampling and the truncated icosahedron tables.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/ox600Cell.h"
#include "geometry/elements/oxTruncatedIcosahedron.h"

namespace {

// The tolerance is 1e-6 because expected values such as 0.309017 are written to six decimals only.
// Signs count, so a quaternion and its negative do not match here.
void expectQuaternion(OxOrientation const& q, double q0, double q1, double q2, double q3) {
  EXPECT_NEAR(q[0], q0, 1e-6);
  EXPECT_NEAR(q[1], q1, 1e-6);
  EXPECT_NEAR(q[2], q2, 1e-6);
  EXPECT_NEAR(q[3], q3, 1e-6);
}

// Squared straight-line distance in four dimensions. It does not treat q and -q as the same
// rotation: vertices 0 and 1, (1,0,0,0) and (-1,0,0,0), come out at 4, not 0.
double quaternionDistanceSquared(OxOrientation const& a, OxOrientation const& b) {
  double d = 0.0;
  for (unsigned int c = 0; c < 4; ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
  return d;
}

}  // namespace

TEST(Ox600CellTest, TablesAndTopology) {
  Ox::PrintCapture capture;
  Ox600Cell cell;
  EXPECT_TRUE(cell.setup());
  EXPECT_TRUE(cell.selfTest());
  EXPECT_EQ(capture.count(), 0) << capture.text();

  // The spot checks pin the order of the vertex table as well as its values, because the edge and
  // cell tables refer to vertices by index.
  expectQuaternion(cell.vertex(0), 1, 0, 0, 0);
  expectQuaternion(cell.vertex(1), -1, 0, 0, 0);
  expectQuaternion(cell.vertex(8), 0, 0.5, 0.309017, 0.809017);
  expectQuaternion(cell.vertex(104), 0.5, 0.5, 0.5, 0.5);
  expectQuaternion(cell.vertex(119), -0.5, -0.5, -0.5, -0.5);

  // Each of the 720 edges adds one to both of its ends, so the degrees sum to 1440, which is 12
  // for each of the 120 vertices.
  std::vector<int> degree(120, 0);
  for (unsigned int e = 0; e < 720; ++e) {
    unsigned int const a = cell.edgeVertexIndex(e, 0), b = cell.edgeVertexIndex(e, 1);
    EXPECT_LT(a, b);
    // For unit quaternions the squared distance is 2 - 2 * dot. Neighbours have a dot product of
    // about 0.809017, which gives 0.381966 for every edge.
    EXPECT_NEAR(quaternionDistanceSquared(cell.vertex(a), cell.vertex(b)), 0.3819660112501051, 1e-9);
    ++degree[a];
    ++degree[b];
  }
  for (int d : degree) EXPECT_EQ(d, 12);

  // The 600 cells with 4 triangles each name 2400 triangles, so each of the 1200 triangles must
  // turn up in exactly two cells. A wrong index would leave one count too high and another too
  // low.
  std::vector<int> cellsOnTriangle(1200, 0);
  for (unsigned int c = 0; c < 600; ++c) {
    for (unsigned int t = 0; t < 4; ++t) ++cellsOnTriangle[cell.tetrahedronTriangleIndex(c, t)];
    // A set drops repeats, so a size of 4 shows that the four corners of the cell are distinct.
    std::set<unsigned int> vertices;
    for (unsigned int v = 0; v < 4; ++v) vertices.insert(cell.tetrahedronVertexIndex(c, v));
    EXPECT_EQ(vertices.size(), 4u);
  }
  for (int n : cellsOnTriangle) EXPECT_EQ(n, 2);

  // Half cell 0 is cell 0 with the vertices 0, 48, 50, 64.
  EXPECT_EQ(cell.tetrahedronVertexIndex(0, 0), 0u);
  EXPECT_EQ(cell.tetrahedronVertexIndex(0, 1), 48u);
  EXPECT_EQ(cell.tetrahedronVertexIndex(0, 2), 50u);
  EXPECT_EQ(cell.tetrahedronVertexIndex(0, 3), 64u);
  // With one sample per half cell a sample index is also a half cell index. Starting from sample
  // 0, the offsets 1, 2, 5 and 236 are therefore the neighbours' own indices, and there are four
  // of them although ten were asked for.
  cell.setupForSampling(1);
  OxXmlVectorType<OxXmlBasicType<int> > offsets;
  cell.getNeighborOffsets(0, 10, offsets);
  ASSERT_EQ(offsets.size(), 4u);
  EXPECT_EQ(offsets[0].value(), 1);
  EXPECT_EQ(offsets[1].value(), 2);
  EXPECT_EQ(offsets[2].value(), 5);
  EXPECT_EQ(offsets[3].value(), 236);
}

TEST(Ox600CellTest, IndexFaultsWarnAndGiveZero) {
  Ox600Cell const cell;
  struct Case {
    unsigned int got;
    char const* text;
  };
  // The capture has to start before the array below, since the faulty calls run while its entries
  // are being initialised. A braced list is evaluated from left to right, so the messages arrive
  // in the order of the cases.
  Ox::PrintCapture capture;
  Case const cases[] = {
      {cell.edgeVertexIndex(720, 0),
       "Ox600Cell::edgeVertexIndex(): requested invalid vertex: edge: 720, vertex: 0\n"},
      {cell.triangleEdgeIndex(3, 3),
       "Ox600Cell::triangleEdgeIndex(): requested invalid edge: triangle: 3, edge: 3\n"},
      {cell.triangleVertexIndex(1200, 1),
       "Ox600Cell::triangleVertexIndex(): requested invalid vertex: triangle: 1200, vertex: 1\n"},
      {cell.tetrahedronEdgeIndex(5, 6),
       "Ox600Cell::tetrahedronEdgeIndex(): requested invalid edge: tetrahedron: 5, edge: 6\n"},
      {cell.tetrahedronVertexIndex(600, 0),
       "Ox600Cell::tetrahedronVertexIndex(): requested invalid vertex: tetrahedron: 600, vertex: 0\n"},
  };
  std::string expected;
  for (auto const& c : cases) {
    EXPECT_EQ(c.got, 0u);
    expected += c.text;
  }
  // Comparing the whole text shows that each call prints exactly one message, with nothing in
  // between.
  EXPECT_EQ(capture.text(), expected);
  capture.clear();
  OxOrientation const q = cell.vertex(120);
  EXPECT_EQ(capture.text(), "Ox600Cell::vertex(): requested invalid vertex: vertex: 120\n");
  EXPECT_TRUE(q == OxOrientation());
}

TEST(Ox600CellTest, SampleCounts) {
  Ox600Cell cell;
  // Expected samples in one half cell for n = 1 to 4. The total is 300 times as many, for example
  // 300 * 17 = 5100 for n = 4.
  unsigned int const expected[] = {1, 3, 7, 17};
  for (unsigned int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(cell.setupForSampling(n));
    EXPECT_EQ(cell.singleTetrahedronSampleCount(), expected[n - 1]);
    // Samples are stored half cell by half cell, so dividing an index by the samples per half cell
    // gives its half cell: with 17 samples, index 26 belongs to half cell 1. The stride of 13
    // shares no factor with 3, 7 or 17, so the loop visits varying positions within the cells.
    EXPECT_EQ(cell.totalSampleCount(), 300 * expected[n - 1]);
    // A sample lies in its own half cell, nearest to that cell's centre.
    for (unsigned int i = 0; i < cell.totalSampleCount(); i += 13)
      EXPECT_EQ(cell.findCollectionContainer(cell.sample(i)), i / cell.singleTetrahedronSampleCount()) << i;
  }
  EXPECT_FALSE(cell.setupForSampling(0));
  EXPECT_EQ(cell.singleTetrahedronSampleCount(), 17u) << "a refused set-up leaves the earlier one";

  Ox600Cell other;
  other.setupForSamplingWithIncrement(0.2499);  // a slightly finer step, the same count
  EXPECT_EQ(other.singleTetrahedronSampleCount(), 17u);
  EXPECT_TRUE(other == cell);
  Ox::PrintCapture capture;
  // A step this fine is refused with a single message, and the count of 17 from the earlier set-up
  // stays in force.
  EXPECT_FALSE(other.setupForSamplingWithIncrement(1e-6));
  EXPECT_EQ(capture.count(), 1);
  EXPECT_EQ(other.singleTetrahedronSampleCount(), 17u);

  // A zero step is reported and falls back on one sample per cell.
  capture.clear();
  // Unlike the too fine step, a zero step returns true. The message is the sign that the requested
  // step was not used.
  EXPECT_TRUE(other.setupForSamplingWithIncrement(0.0));
  EXPECT_EQ(capture.text(), "Ox600Cell::setupForSampling():  Called with zero increment.\n");
  EXPECT_EQ(other.singleTetrahedronSampleCount(), 1u);
  EXPECT_EQ(other.totalSampleCount(), 300u);
}

TEST(Ox600CellTest, OneSamplePerCellSitsAtTheCentroid) {
  Ox::PrintCapture capture;
  Ox600Cell cell;
  // Asking for a sample before any set-up triggers the set-up for one sample per cell, which is
  // why the total is already 300 below.
  OxOrientation const first = cell.sample(0);
  EXPECT_EQ(capture.text(),
            "Ox600Cell::sample(): Warning.  Sample requested without setting up for "
            "sampling--using one sample per tetrahedron.\n");
  EXPECT_EQ(cell.totalSampleCount(), 300u);
  double centroid[4] = {0, 0, 0, 0};
  for (unsigned int v = 0; v < 4; ++v)
    for (unsigned int c = 0; c < 4; ++c) centroid[c] += 0.25 * cell.tetrahedronVertex(0, v)[c];
  // The mean of four different unit quaternions is shorter than one, so it has to be scaled back
  // to unit length before it can equal an orientation.
  double norm = 0.0;
  for (double c : centroid) norm += c * c;
  norm = std::sqrt(norm);
  for (unsigned int c = 0; c < 4; ++c) EXPECT_NEAR(first[c], centroid[c] / norm, 1e-12);

  capture.clear();
  // Index 300 is one past the end. After the warning it comes back as sample 0.
  OxOrientation const wrapped = cell.sample(300);
  EXPECT_EQ(capture.text(),
            "Ox600Cell::sample(): Warning.  Sample 300 requested when only 300 are available.\n");
  EXPECT_TRUE(wrapped == first);

  // The overload with three integers gives the same first three offsets as the list form does for
  // sample 0 in the topology test.
  int a, b, c;
  cell.getNeighborOffsets(0, a, b, c);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 5);
  capture.clear();
  // Here an index past the end does not wrap as it does in sample(): the first offset is set to
  // -1.
  cell.getNeighborOffsets(300, a, b, c);
  EXPECT_EQ(capture.text(),
            "Ox600Cell::getNeighborOffsets(): Warning.  Sample 300 requested when only 300 are available.\n");
  EXPECT_EQ(a, -1);
}

TEST(Ox600CellTest, GridNeighboursStayInTheCell) {
  Ox600Cell cell;
  cell.setupForSampling(4);
  unsigned int const count = cell.singleTetrahedronSampleCount();
  OxXmlVectorType<OxXmlBasicType<int> > offsets;
  for (unsigned int s = 0; s < count; ++s) {
    // The loop runs over all samples of half cell 5, which are indices 85 to 101 when there are 17
    // per half cell.
    unsigned int const i = 5 * count + s;
    cell.getNeighborOffsets(i, 50, offsets);
    EXPECT_GE(offsets.size(), 3u);
    std::set<int> seen;
    for (unsigned int j = 0; j < offsets.size(); ++j) {
      int const neighbour = static_cast<int>(i) + offsets[j].value();
      // An offset may be negative, but the sum must stay within the same block of indices. A
      // neighbour of 84 would give 84 / 17 = 4 and fail.
      EXPECT_EQ(static_cast<unsigned int>(neighbour) / count, 5u);
      EXPECT_NE(neighbour, static_cast<int>(i));
      EXPECT_TRUE(seen.insert(neighbour).second) << "listed twice";
    }
  }
}

TEST(OxTruncatedIcosahedronTest, Tables) {
  Ox::PrintCapture capture;
  OxTruncatedIcosahedron const ti;
  EXPECT_EQ(capture.count(), 0);
  EXPECT_TRUE(ti.selfTest());
  EXPECT_NEAR(ti.vertex(0).y, 0.20177410616759883, 1e-15);
  EXPECT_NEAR(ti.vertex(0).z, 0.9794320854864141, 1e-15);
  // Edges are listed with the lower vertex first and in ascending order, and the index checks
  // below depend on that order.
  unsigned int const first[6][2] = {{0, 1}, {0, 28}, {0, 29}, {1, 30}, {1, 32}, {2, 3}};
  for (unsigned int e = 0; e < 6; ++e) {
    EXPECT_EQ(ti.edgeVertexIndex(e, 0), first[e][0]);
    EXPECT_EQ(ti.edgeVertexIndex(e, 1), first[e][1]);
  }
  // Edges 0, 1 and 2 are the ones that contain vertex 0. A true orientation means that the vertex
  // is the edge's first end.
  EXPECT_EQ(ti.vertexEdges(0), (std::vector<unsigned int>{0, 1, 2}));
  EXPECT_EQ(ti.vertexEdgeOrientations(0), (std::vector<bool>{true, true, true}));
  // Edge 0 joins vertices 0 and 1, so its neighbours are edges 1 and 2 at vertex 0 and edges 3 and
  // 4 at vertex 1.
  EXPECT_EQ(ti.edgeNeighbors(0), (std::vector<unsigned int>{1, 2, 3, 4}));
  for (unsigned int e = 0; e < 90; ++e)
    EXPECT_NEAR(ti.edgeVertex(e, 0).distanceTo(ti.edgeVertex(e, 1)), OxTruncatedIcosahedron::edgeLength(),
                1e-12);
  for (unsigned int v = 0; v < 60; ++v) {
    EXPECT_NEAR(ti.vertex(v).mag(), 1.0, 1e-15);
    for (unsigned int k = 0; k < 3; ++k) {
      unsigned int const e = ti.vertexEdges(v)[k];
      // The orientation flag selects the end of the edge that must lead back to v, which ties the
      // vertex tables to the edge table in both directions.
      EXPECT_EQ(ti.edgeVertexIndex(e, ti.vertexEdgeOrientations(v)[k] ? 0 : 1), v);
    }
  }
  EXPECT_EQ(ti.pentagonEdgeIndex(3, 4), 0u);
  EXPECT_TRUE(ti.hexagonVertex(7, 2) == ti.vertex(0));
  OxTruncatedIcosahedron copy(ti);
  EXPECT_TRUE(copy == ti);
}

TEST(OxTruncatedIcosahedronTest, IndexFaults) {
  OxTruncatedIcosahedron const ti;
  Ox::PrintCapture capture;
  // Accessors that return a reference answer a bad index with the last entry, so 60 gives the
  // entry of 59. Comparing addresses proves that it is the same object and not an equal one.
  EXPECT_TRUE(&ti.vertexEdges(60) == &ti.vertexEdges(59));
  EXPECT_EQ(capture.text(), "OxTruncatedIcosahedron::vertexEdges(): bad index, 60\n");
  capture.clear();
  EXPECT_TRUE(ti.vertex(60) == OxVector());
  // Accessors that return a vertex or edge number answer a bad index with 0, which is also a valid
  // number, so only the message tells the two apart.
  EXPECT_EQ(ti.edgeVertexIndex(90, 0), 0u);
  EXPECT_TRUE(&ti.edgeNeighbors(90) == &ti.edgeNeighbors(89));
  EXPECT_TRUE(&ti.vertexEdgeOrientations(61) == &ti.vertexEdgeOrientations(59));
  EXPECT_EQ(ti.pentagonEdgeIndex(12, 0), 0u);
  EXPECT_EQ(ti.hexagonEdgeIndex(0, 6), 0u);
  EXPECT_EQ(capture.text(),
            "OxTruncatedIcosahedron::vertex(): requested invalid vertex: vertex: 60\n"
            "OxTruncatedIcosahedron::edgeVertexIndex(): requested invalid vertex: edge: 90, vertex: 0\n"
            "OxTruncatedIcosahedron::edgeNeighbors(): bad index, 90\n"
            "OxTruncatedIcosahedron::vertexEdgeOrientations(): bad index, 61\n"
            "OxTruncatedIcosahedron::pentagonEdgeIndex(): requested invalid edge: pentagon: 12, edge: 0\n"
            "OxTruncatedIcosahedron::hexagonEdgeIndex(): requested invalid edge: hexagon: 0, edge: 6\n");
}
