// The grid extent and its bricks: defaults, the data buffer, ordering,
// volume values, the point queries against brute force, the volume test,
// the unsupported pairs, copies, transforms and XML round trips.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "tests/geometry/oxMeshFixtures.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Grid = OxGridPhysicalExtent;

// Builds one brick from plain numbers. The index list stores OxXmlBasicType<unsigned> elements, so
// each index is wrapped before it is pushed; the order of the indices is kept, and the comparison
// of bricks depends on it.
OxBrick brick(double data, std::vector<unsigned> const& indices) {
  OxBrick b;
  OxBrick::IndexVector list;
  for (unsigned i : indices) list.pushBack(OxXmlBasicType<unsigned>(i));
  b.setIndices(list);
  b.setData(data);
  return b;
}

// A 2 x 2 x 2 node grid of the unit cube with one brick.
Grid unitCubeGrid() {
  Grid grid;
  OxXmlVectorVector points;
  // The x index runs fastest, so the node at (i, j, k) gets index i + 2j + 4k: node 1 is (1, 0,
  // 0), node 4 is (0, 0, 1) and node 7 is (1, 1, 1). The moved-grid check reads node 7 and relies
  // on this order.
  for (unsigned k = 0; k < 2; ++k)
    for (unsigned j = 0; j < 2; ++j)
      for (unsigned i = 0; i < 2; ++i) points.pushBack(OxVector(i, j, k));
  grid.setPoints(points);
  OxXmlVectorType<OxBrick> bricks;
  bricks.pushBack(brick(0.5, {0, 1, 2, 3, 4, 5, 6, 7}));
  grid.setBricks(bricks);
  grid.setDataFormat(3);
  // The arguments are scale, low corner, high corner, cell sizes and inflection, in the order
  // getVolumeValues hands them back. The corners match the box around the nodes; a change to one
  // without the other would make the stored extent and the points disagree.
  grid.setVolumeValues(2.0, OxVector(0, 0, 0), OxVector(1, 1, 1), OxVector(1, 1, 1), OxVector(0.1, 0.2, 0.3));
  grid.setLutTable(Grid::testObject().lutTable());
  return grid;
}

}  // namespace

TEST(OxGridPhysicalExtent, DefaultsAndFixedAnswers) {
  Grid grid;
  EXPECT_EQ(grid.type(), 10u);
  EXPECT_EQ(grid.token(), OxGeom::OxGridPhysicalExtentToken);
  EXPECT_EQ(grid.brickSize(), 0u);
  EXPECT_EQ(grid.dataSize(), 0u);
  // With no bricks the buffer pointer is still not null, so a caller has to go by dataSize, which
  // stays 0, to learn that there is nothing to read.
  EXPECT_NE(grid.getData(), nullptr);
  EXPECT_EQ(grid.dataSize(), 0u);
  double scale = 0;
  // The outputs start at values other than the expected ones, so the checks pass only if
  // getVolumeValues writes every one of them.
  OxVector lo(1, 1, 1), hi(1, 1, 1), cells(1, 1, 1), inflection(1, 1, 1);
  grid.getVolumeValues(scale, lo, hi, cells, inflection);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(lo, OxVector());
  EXPECT_EQ(hi, OxVector());
  EXPECT_EQ(cells, OxVector());
  EXPECT_EQ(inflection, OxVector());
  // A grid without points answers 1e300 to both the point and the segment query, a value larger
  // than real distances here, so taking a minimum over several shapes still works.
  EXPECT_EQ(grid.distanceTo(OxVector(1, 2, 3)), 1e300);
  EXPECT_EQ(grid.distanceTo(OxLineSegment(OxVector(1, 2, 3), OxVector(3, 2, 1))), 1e300);

  EXPECT_EQ(grid.numberOfGroups(), 0u);
  EXPECT_EQ(grid.numberOfFacetsInGroup(5), 0u);
  EXPECT_EQ(grid.getFacetPointIndex(1, 2, 3), 0u);
  EXPECT_EQ(grid.getClosestPointID(OxVector(1, 1, 1), 7), 0u);
  EXPECT_EQ(grid.getGroupSurfaceKey(3), "");
  EXPECT_EQ(grid.surfaceProperty(), "default");
  // The setter is accepted but has no effect on the answer, which stays "default".
  grid.setSurfaceProperty("steel");
  EXPECT_EQ(grid.surfaceProperty(), "default");
  EXPECT_EQ(grid.impactedSurface(0), "default");
  EXPECT_FALSE(grid.checkIntersect(OxLineSegment(OxVector(), OxVector(1, 1, 1))));
  EXPECT_FALSE(grid.checkFacetIntersect(0, 0, OxVector()));
  EXPECT_EQ(grid.triPhysicalExtent(), nullptr);
  EXPECT_EQ(grid.physicalExtent(), &grid);
  std::vector<OxBasePhysicalExtent*> all;
  grid.physicalExtent(all);
  EXPECT_EQ(all, std::vector<OxBasePhysicalExtent*>(1, &grid));
  // When bestNeighbor finds nothing it must leave both in-out arguments alone; 4 and 9 are
  // arbitrary marks that would show a write.
  double best = 4;
  unsigned index = 9;
  EXPECT_FALSE(grid.bestNeighbor(OxVector(1, 0, 0), best, index));
  EXPECT_EQ(best, 4);
  EXPECT_EQ(index, 9u);
  // A grid flagged convex ends its support climb.
  Grid convex = unitCubeGrid();
  convex.setIsConvex(true);
  // Along (-1, -1, -1) node 0 has dot product 0 and the other nodes -1 to -3, so node 0 is the
  // true support point.
  EXPECT_EQ(convex.supportPoint(OxVector(-1, -1, -1)), OxVector(0, 0, 0));
  OxXmlVectorVector hull;
  // This grid has no points at this stage and the list has one, so the two differ before the call
  // and their equality afterwards comes from convexHull itself.
  hull.pushBack(OxVector(1, 2, 3));
  EXPECT_TRUE(grid.convexHull(hull));
  EXPECT_EQ(grid.points(), hull);

  Ox::PrintCapture capture;
  OxShapePointEvent event;
  grid.intersectLineSegment(OxLineSegment(OxVector(), OxVector(1, 0, 0)), event);
  EXPECT_EQ(capture.text(), "OxGridPhysicalExtent::intersectLineSegment() not implemented.\n");
}

TEST(OxGridPhysicalExtent, BricksDataAndOrder) {
  Grid grid;
  OxXmlVectorType<OxBrick> bricks;
  // The values are deliberately unsorted, so 5, 2, 9 in the buffer proves that it follows brick
  // order and not the order of operator<.
  bricks.pushBack(brick(5, {0}));
  bricks.pushBack(brick(2, {1}));
  bricks.pushBack(brick(9, {2}));
  grid.setBricks(bricks);
  // getData has to come before dataSize: the buffer is filled on the first request, and until then
  // the size reads 0 even when bricks are set.
  double const* data = grid.getData();
  ASSERT_EQ(grid.dataSize(), 3u);
  EXPECT_EQ(std::vector<double>(data, data + 3), (std::vector<double>{5, 2, 9}));
  EXPECT_EQ(grid.getData(), data) << "built once";
  std::vector<OxBrick> sorted = bricks.vectorContainer();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted[0].data(), 2);
  EXPECT_EQ(sorted[1].data(), 5);
  EXPECT_EQ(sorted[2].data(), 9);

  // Ordering looks at the data alone, while equality also compares the indices in sequence. These
  // two bricks are therefore equivalent to a sort yet not equal, and a std::set using operator<
  // would keep just one of them.
  OxBrick const a = brick(1, {1, 2}), b = brick(1, {2, 1});
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_FALSE(a == b);
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(a.selfTest());
  }
  EXPECT_FALSE(a.equality(nullptr));
  EXPECT_TRUE(a.equality(&a));

  Grid copy;
  copy = grid;
  // The source has built its buffer and the copy has not, so this equality also shows that the
  // buffer takes no part in the comparison.
  EXPECT_EQ(copy, grid);
  EXPECT_EQ(copy.dataSize(), 0u) << "an assigned copy rebuilds its buffer";
  copy.getData();
  EXPECT_EQ(copy.dataSize(), 3u);
}

TEST(OxGridPhysicalExtent, PointQueriesAgainstBruteForceAndTheVolume) {
  Grid grid = unitCubeGrid();
  std::mt19937 rng(10);
  // The range reaches 2 beyond the unit cube on each side. A coordinate falls within 0 to 1 one
  // time in five, so a point is inside about once in 125; the fixed points after the loop cover
  // the boundary.
  std::uniform_real_distribution<double> at(-2, 3);
  for (unsigned trial = 0; trial < 100; ++trial) {
    // C++ leaves the evaluation order of the three draws open, so compilers may assign them to
    // different coordinates. The checks hold for whichever points result.
    OxVector const p(at(rng), at(rng), at(rng)), q(at(rng), at(rng), at(rng));
    double point = 1e300, segment = 1e300;
    OxLineSegment const s(p, q);
    for (unsigned i = 0; i < 8; ++i) {
      point = std::min(point, (grid.points()[i] - p).mag());
      segment = std::min(segment, s.distanceTo(grid.points()[i]));
    }
    // The distance is to the nearest node, not to the volume: the centre (0.5, 0.5, 0.5) lies
    // inside the cube yet would be about 0.866 away.
    EXPECT_DOUBLE_EQ(grid.distanceTo(p), point);
    EXPECT_DOUBLE_EQ(grid.distanceTo(s), segment);
    bool const inside = p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= 0 && p.z <= 1;
    EXPECT_EQ(grid.checkIntersect(p), inside) << p.x << " " << p.y << " " << p.z;
  }
  EXPECT_TRUE(grid.checkIntersect(OxVector(1, 1, 1))) << "the volume is closed";
  EXPECT_FALSE(grid.checkIntersect(OxVector(0.5, 0.5, 1.0001)));
  // Moved, the points carry the volume; the stored extent stays.
  Grid const moved = transform(OxCoordinateSystemTransformation(OxVector(10, 0, 0), OxOrientation()), grid);
  EXPECT_TRUE(moved.checkIntersect(OxVector(10.5, 0.5, 0.5)));
  EXPECT_FALSE(moved.checkIntersect(OxVector(0.5, 0.5, 0.5)));
  EXPECT_EQ(moved.points()[7], OxVector(11, 1, 1));
  double scale;
  OxVector lo, hi, cells, inflection;
  moved.getVolumeValues(scale, lo, hi, cells, inflection);
  EXPECT_EQ(lo, OxVector(0, 0, 0));
  EXPECT_EQ(hi, OxVector(1, 1, 1));
  EXPECT_EQ(scale, 2.0);
  EXPECT_EQ(cells, OxVector(1, 1, 1));
  EXPECT_EQ(inflection, OxVector(0.1, 0.2, 0.3));
  // Without points, the stored extent is the volume.
  Grid bare;
  bare.setVolumeValues(1, OxVector(-1, -1, -1), OxVector(1, 1, 1), OxVector(), OxVector());
  EXPECT_TRUE(bare.checkIntersect(OxVector(0.5, -0.5, 0)));
  EXPECT_FALSE(bare.checkIntersect(OxVector(0.5, -1.5, 0)));
}

TEST(OxGridPhysicalExtent, PairsWithOtherShapes) {
  Grid const grid = unitCubeGrid();
  OxCoordinateSystemTransformation const xf;
  OxShapeProximityDescriptor const descriptor;
  OxSystemShapeProximityState state;
  Ox::PrintCapture capture;
  OxSphere const sphere;
  EXPECT_FALSE(grid.checkIntersect(sphere, xf, descriptor, state, nullptr));
  EXPECT_EQ(capture.text(),
            "OxGridPhysicalExtent::checkIntersect-->Check from shapeID (10) to shapeID (3) not supported\n");
  // Captured text accumulates, so it is cleared before the next message is compared as a whole.
  capture.clear();
  OxBox const box;
  EXPECT_EQ(grid.distanceTo(box, xf, descriptor, state), OxShape::failedDistance());
  EXPECT_EQ(capture.text(),
            "OxGridPhysicalExtent::distanceTO-->Check from shapeID (10) to shapeID (7) not supported\n");
  // Through the dispatch (the grid has the higher type) the pair has no
  // answer rather than a contact.
  capture.clear();
  // The value 42 marks the output: a query that returns false must not overwrite it.
  double distance = 42.0;
  OxVector w1, w2;
  OxSystemShapeProximityState ready;
  ready.setIsInitialized(true);
  EXPECT_FALSE(grid.distanceAndWitnessPointsQuery(box, OxLinkStateCacheKey(1, 0), OxLinkStateCacheKey(0, 0),
                                                  xf, true, ready, true, distance, w1, w2, nullptr, nullptr));
  EXPECT_EQ(distance, 42.0);
  // Nor is there a facet to measure an element against.
  capture.clear();
  EXPECT_EQ(grid.distanceTo(OxGeomTriangle(OxVector(5, 0, 0), OxVector(6, 0, 0), OxVector(5, 1, 0))),
            OxShape::failedDistance());
  OxRectangle plate;
  plate.setOrigin(OxVector(5, 0, 0));
  plate.setEdges(OxVector(1, 0, 0), OxVector(0, 1, 0));
  EXPECT_EQ(grid.distanceTo(plate), OxShape::failedDistance());
  EXPECT_EQ(capture.text(),
            "OxGridPhysicalExtent::distanceTo(triangle) not supported\n"
            "OxGridPhysicalExtent::distanceTo(rectangle) not supported\n");

  // A triangle mesh crossed by the closed polyline through the nodes.
  OxTriPhysicalExtent const across = OxMeshFixtures::triMesh(
      {OxVector(0.5, -1, -1), OxVector(0.5, 3, -1), OxVector(0.5, -1, 3)}, {{0, 1, 2}});
  EXPECT_TRUE(grid.checkIntersect(across, xf, descriptor, state, nullptr));
  // The same triangle shifted by 5 in x, clear of the nodes, which end at x = 1.
  OxTriPhysicalExtent const away = OxMeshFixtures::triMesh(
      {OxVector(5.5, -1, -1), OxVector(5.5, 3, -1), OxVector(5.5, -1, 3)}, {{0, 1, 2}});
  EXPECT_FALSE(grid.checkIntersect(away, xf, descriptor, state, nullptr));
}

TEST(OxGridPhysicalExtent, CopiesCompareAndXmlRoundTrips) {
  Grid const grid = unitCubeGrid();
  Grid const copy(grid);
  EXPECT_EQ(copy, grid);
  // clone returns a raw pointer that the caller owns, so the unique_ptr takes charge of deleting
  // it.
  std::unique_ptr<OxXmlObject> cloned(grid.clone());
  EXPECT_TRUE(cloned->equality(&grid));
  EXPECT_FALSE(grid.equality(nullptr));
  OxSphere const sphere;
  EXPECT_FALSE(grid.equality(&sphere));
  Grid other = grid;
  other.setDataFormat(4);
  EXPECT_NE(other, grid);

  // A filled grid, the class's own sample and an empty grid each make the trip, so empty lists and
  // defaults have to survive writing and reading too.
  for (Grid const& sample : {grid, Grid::testObject(), Grid()}) {
    std::string text;
    ASSERT_TRUE(sample.writeToBuffer(text, Grid::classToken()));
    Grid back;
    ASSERT_TRUE(back.readFromBuffer(text)) << text;
    EXPECT_EQ(back, sample) << text;
  }
  std::string text;
  ASSERT_TRUE(grid.writeToBuffer(text, Grid::classToken()));
  // A round trip would still succeed if writer and reader changed a name together, so the element
  // names are pinned here to keep existing documents readable.
  for (char const* element :
       {"gridPhysicalExtent", "bricks", "brickCellSize", "brickMinSize", "brickMaxSize", "brickLutScale",
        "brickDataFormat", "brickInflection", "brickLutTable", "indices", "data"})
    EXPECT_NE(text.find(element), std::string::npos) << element;
  {
    OxScratchFolder const scratch;  // the self test writes its document
    EXPECT_TRUE(grid.selfTest());
  }
  EXPECT_EQ(Grid::testObject().lutTable().size(), 4u);
  EXPECT_EQ(Grid::testObject().lutTable()[3], OxVector(1, 1, 1));
}
