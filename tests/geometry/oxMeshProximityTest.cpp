/*
 * Checks the bounding-box hierarchy of triangle meshes and the engine that tracks the distance
 * from a tool tip to a mesh. The box tests and the engine's geometric routines are compared with
 * values worked out by hand. The walk tests query the engine repeatedly, handing back the closest
 * type, feature and inside flag of the previous query, and compare the result with a minimum over
 * all facets. The last test makes the same measurement through the shape interface, where the
 * search state lives in the measured mesh's engine instead of the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "geometry/convex/oxAABBCollisionDetection.h"
#include "geometry/convex/oxAABBHierarchyGeneration.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "tests/geometry/oxMeshFixtures.h"

namespace {

using namespace OxMeshFixtures;
using Engine = OxAABBCollisionDetection;
using Box = OxAxisAlignedBoundingBox;

// Features are stored as such pairs: a vertex or line uses the first number and leaves the second
// at 4294967295, while a facet is given as group and facet index.
Engine::Pair pair(unsigned a, unsigned b) {
  Engine::Pair p;
  p.first() = a;
  p.second() = b;
  return p;
}

// The bounding-cube hierarchy.

TEST(MeshBoxHierarchy, WholeAndFacetBoxes) {
  OxTriPhysicalExtent m = triMesh({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}, {{0, 1, 2}});
  OxAABBHierarchyGeneration h;
  h.buildBoundingCubes(m);
  // The bounds come as minimum and maximum for x, then y, then z; a triangle in the plane z = 0
  // has a box of no thickness.
  EXPECT_EQ(h.wholeAABB(), Box(0, 1, 0, 2, 0, 0));
  ASSERT_EQ(h.facetAABBVectorVector().size(), 1u);
  EXPECT_EQ(h.facetAABBVectorVector()[0][0], Box(0, 1, 0, 2, 0, 0));

  OxTriPhysicalExtent two = icosphere(0);
  two.mergeWith(bumpyGrid(1, 0.1));
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups(2);
  // Deals the first eight facets out as three and five, so that the group sizes tell the two
  // groups apart.
  for (unsigned f = 0; f < 8; ++f) groups[f < 3 ? 0 : 1].second().pushBack(two.surfKeyTriVecPairVector()[0].second()[f]);
  two.setSurfKeyTriVecPairVector(groups);
  // The generator is used a second time on purpose: two groups, not three, shows that a build
  // replaces the earlier boxes.
  h.buildBoundingCubes(two);
  ASSERT_EQ(h.facetAABBVectorVector().size(), 2u);
  EXPECT_EQ(h.facetAABBVectorVector()[0].size(), 3u);
  EXPECT_EQ(h.facetAABBVectorVector()[1].size(), 5u);

  OxAABBHierarchyGeneration empty;
  empty.buildBoundingCubes(OxTriPhysicalExtent());
  // With no points the bounds stay inverted, minimum 1e300 above maximum -1e300, so a point such
  // as the origin falls outside.
  EXPECT_EQ(empty.wholeAABB(), Box(1e300, -1e300, 1e300, -1e300, 1e300, -1e300));
  EXPECT_TRUE(empty.outsideBoundingCube(OxVector(0, 0, 0)));
  EXPECT_FALSE(empty.checkCollision());
}

TEST(MeshBoxHierarchy, OutsideTests) {
  OxAABBHierarchyGeneration h;
  h.setWholeAABB(Box(0, 1, 0, 1, 0, 1));
  struct Case {
    char const* name;
    OxVector a, b;
    bool outside;
  };
  // A segment counts as outside when both ends lie beyond the same face. Ends on opposite sides
  // may have the box between them, so that case must not be rejected.
  Case const cases[] = {{"both below x", {-1, 0.5, 0.5}, {-2, 3, 3}, true},
                        {"opposite sides of x", {-1, 0.5, 0.5}, {2, 0.5, 0.5}, false},
                        {"both above z", {0.5, 0.5, 2}, {9, 9, 1.5}, true},
                        {"one inside", {0.5, 0.5, 0.5}, {5, 5, 5}, false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(h.outsideBoundingCube(c.a, c.b), c.outside);
  }
  EXPECT_FALSE(h.outsideBoundingCube(OxVector(1, 0.5, 0.5)));
  EXPECT_TRUE(h.outsideBoundingCube(OxVector(1.0001, 0.5, 0.5)));
  // Just beyond each of the six faces is outside; on each face is not.
  for (unsigned a = 0; a < 3; ++a)
    for (double side : {0.0, 1.0}) {
      SCOPED_TRACE(testing::Message() << "axis " << a << " side " << side);
      OxVector on(0.5, 0.5, 0.5);
      on[a] = side;
      OxVector beyond = on;
      beyond[a] += side == 0.0 ? -1e-4 : 1e-4;
      EXPECT_FALSE(h.outsideBoundingCube(on));
      EXPECT_TRUE(h.outsideBoundingCube(beyond));
    }
  // Copies carry nothing.
  OxAABBHierarchyGeneration const copy(h);
  // The copy has a default box, and assignment below leaves the target its own box from 2 to 3
  // instead of h's from 0 to 1.
  EXPECT_EQ(copy.wholeAABB(), Box());
  OxAABBHierarchyGeneration target;
  target.setWholeAABB(Box(2, 3, 2, 3, 2, 3));
  target = h;
  EXPECT_EQ(target.wholeAABB(), Box(2, 3, 2, 3, 2, 3));
  EXPECT_TRUE(copy == h);
}

TEST(MeshBoxHierarchy, BuiltByInitWhenTheShapeUsesBoxes) {
  OxTriPhysicalExtent m = icosphere(1);
  EXPECT_EQ(m.AABBGen().facetAABBVectorVector().size(), 0u);
  // Has to come before init(), which builds the boxes only for a shape that uses them.
  m.setUseAABB(true);
  m.init();
  // One subdivision turns the 20 facets into 20 * 4 = 80.
  EXPECT_EQ(m.AABBGen().facetAABBVectorVector()[0].size(), 80u);
  // The midpoint of the edge between icosahedron points 8 and 9 lands on (1, 0, 0). Without the
  // subdivision the largest x would be about 0.85.
  EXPECT_NEAR(m.AABBGen().wholeAABB().xMax(), 1.0, 1e-12);
  EXPECT_TRUE(m.lineAndNeighborsBuilt());
}

// Geometric routines of the engine.

TEST(MeshProximityEngine, GeometricRoutines) {
  Engine e;
  OxVector q;
  // Both ends coincide, so the line shrinks to a point: the distance is measured to it and no
  // projection is reported.
  EXPECT_DOUBLE_EQ(e.distanceBetweenPointAndLine(OxVector(1, 1, 0), OxVector(), OxVector(), q), std::sqrt(2.0));
  EXPECT_EQ(q, OxVector());
  EXPECT_FALSE(e.canBeProjectedOnLine());
  // The foot of the perpendicular falls exactly on the line's end, which counts as not projecting;
  // the distance is still 1.
  EXPECT_DOUBLE_EQ(e.distanceBetweenPointAndLine(OxVector(2, 1, 0), OxVector(), OxVector(2, 0, 0), q), 1.0);
  EXPECT_EQ(q, OxVector(2, 0, 0));
  EXPECT_FALSE(e.canBeProjectedOnLine());
  EXPECT_DOUBLE_EQ(e.distanceBetweenPointAndLine(OxVector(1, 1, 0), OxVector(), OxVector(2, 0, 0), q), 1.0);
  EXPECT_TRUE(e.canBeProjectedOnLine());

  OxVector const a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), n(0, 0, 1);
  EXPECT_TRUE(e.pointIsWithinTriangle(OxVector(0.2, 0.2, 0), a, b, c, n));
  EXPECT_TRUE(e.pointIsWithinTriangle(OxVector(3, 0, 0), a, b, c, n));
  EXPECT_FALSE(e.pointIsWithinTriangle(OxVector(1, 1, 0), a, b, c, n));
  EXPECT_DOUBLE_EQ(e.distanceBetweenPointAndPolygon(OxVector(0.2, 0.2, 3), a, b, c, n, q), 3.0);
  EXPECT_TRUE(e.canBeProjectedOnTri());
  // The point lies in the plane but beyond the edge from b to c. Its nearest point there is (0.5,
  // 0.5, 0), at sqrt(0.25 + 0.25).
  EXPECT_DOUBLE_EQ(e.distanceBetweenPointAndPolygon(OxVector(1, 1, 0), a, b, c, n, q), std::sqrt(0.5));
  EXPECT_FALSE(e.canBeProjectedOnTri());
  EXPECT_TRUE(q.approxEq(OxVector(0.5, 0.5, 0), 1e-12));

  EXPECT_FALSE(e.edgeIntersectsWithTriangle(OxVector(0, 0, 1), OxVector(1, 0, 1), a, b, c, n, 0.0, q));
  // An edge that starts on the triangle's plane counts as meeting it, and the start is the point
  // returned.
  EXPECT_TRUE(e.edgeIntersectsWithTriangle(OxVector(0.2, 0.2, 0), OxVector(0.2, 0.2, 1), a, b, c, n, 0.0, q));
  EXPECT_EQ(q, OxVector(0.2, 0.2, 0));
  // The edge's line would pass through the triangle at z = 0, but the edge itself stops at z = 1.
  EXPECT_FALSE(e.edgeIntersectsWithTriangle(OxVector(0.2, 0.2, 1), OxVector(0.2, 0.2, 2), a, b, c, n, 0.0, q));
}

// The tool-tip walk on a mesh with its tables, against the brute-force
// signed distance over its facets.
class ToolTipWalk : public ::testing::Test {
protected:
  // Depth 3 gives 20 * 64 = 1280 facets inscribed in the unit sphere. Boxes are switched on before
  // init() so that the tables the walk needs exist. Of the tool, just point 0 matters: it is the
  // tip and sits at the origin of the tool's frame.
  void SetUp() override {
    mesh = icosphere(3);
    mesh.setUseAABB(true);
    mesh.init();
    tool = triMesh({{0, 0, 0}, {0.01, 0, 0}, {0, 0.01, 0}}, {{0, 1, 2}});
    tool.setTipPointIndex(0);
  }
  // Group 0 holds every facet of this mesh, so the loop is exhaustive. The facet distance has no
  // sign; the intersection test supplies it, negative for a point inside.
  double brute(OxVector const& p) const {
    double best = 1e300;
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(0); ++f)
      best = std::min(best, OxGeomTriangle(mesh.point(mesh.getFacetPointIndex(0, f, 0)),
                                           mesh.point(mesh.getFacetPointIndex(0, f, 1)),
                                           mesh.point(mesh.getFacetPointIndex(0, f, 2)))
                                .distanceTo(p));
    return mesh.checkIntersect(p) ? -best : best;
  }
  // One engine query with the tip at p (in the mesh frame, identity xf)
  // carrying the bookkeeping as the shape framework does.
  double query(Engine& e, OxVector const& p) {
    OxCoordinateSystemTransformation const xf(p);
    // Made anew for each query, so the tip position against which a jump is judged has to come
    // from the engine itself.
    OxCoordinateSystemTransformation previous;
    OxVector tip;
    OxVector nearest;
    double d = 0.0;
    // A first check, also the one requested after a jump, must start without a remembered feature.
    // Clearing the flag afterwards lets the next query go on from what this one found.
    if (e.firstCollisionCheck()) {
      type = Engine::OxClosestUnknown;
      feature = pair(4294967295u, 4294967295u);
      inside = false;
      e.setFirstCollisionCheck(false);
    }
    EXPECT_TRUE(e.distance(tool, mesh, xf.inverse(), previous, tip, type, feature, inside, d, nearest));
    return d;
  }
  OxTriPhysicalExtent mesh;
  OxTriPhysicalExtent tool;
  // The walk's memory between queries, which the engine reads and updates by reference. It belongs
  // to the fixture, not to an engine, so a test that plants a feature here must also keep query()
  // from resetting it.
  Engine::ClosestType type = Engine::OxClosestUnknown;
  Engine::Pair feature = pair(4294967295u, 4294967295u);
  bool inside = false;
};

TEST_F(ToolTipWalk, FollowsASmoothPathInAndOut) {
  Engine e;
  // A path that dives through the surface and comes out again, in steps
  // below the jump limit.
  std::vector<OxVector> path;
  for (unsigned i = 0; i <= 400; ++i) {
    double const s = i / 400.0;
    // The radius goes from 1.05 down to 0.95 at s = 0.5 and back, crossing the surface twice.
    // Successive points are less than 0.003 apart, well under the jump limit of 0.02.
    double const r = 1.05 - 0.1 * std::sin(3.14159265358979 * s);
    path.push_back(OxVector(std::cos(s), std::sin(s), 0.3) .unitVector() * r);
  }
  unsigned checked = 0;
  bool sawInside = false;
  for (OxVector const& p : path) {
    double d = query(e, p);
    // A few more steps at the same tip let the walk settle.
    for (unsigned k = 0; k < 4; ++k) d = query(e, p);
    EXPECT_FALSE(e.isTooFarAway());
    // Outside the nearest feature is unique; inside the walk keeps to the
    // facet it entered through, whose plane distance is at least the least
    // one.
    double const expected = brute(p);
    // Inside, both values are negative and the walk may report a greater depth: for an expected
    // -0.05, -0.06 passes and -0.04 fails.
    if (expected > 0.0)
      EXPECT_NEAR(d, expected, 1e-9);
    else
      EXPECT_LE(d, expected + 1e-9);
    EXPECT_EQ(d < 0.0, expected < 0.0) << p.x << " " << p.y << " " << p.z;
    sawInside = sawInside || d < 0.0;
    ++checked;
  }
  // Guards the test itself: if the path stayed outside, the inside branch above would pass without
  // being run.
  EXPECT_TRUE(sawInside);
  EXPECT_EQ(checked, path.size());
}

TEST_F(ToolTipWalk, SettlesOnTheNearestFeatureOutsideAConvexMesh) {
  // A slow loop just outside the sphere: at each step the walk is repeated
  // until its feature holds, and must then give the brute-force distance. A
  // walk that steps onto a facet beside a vertex or line only when the tip
  // projects into it stalls at an edge short of the nearest point.
  Engine e;
  unsigned checked = 0;
  for (unsigned i = 0; i < 3000; ++i) {
    double const s = 2 * 3.14159265358979 * i / 3000.0;
    // The radius varies between 1.01 and 1.07, so the tip stays outside the inscribed mesh while
    // moving in steps far below the jump limit.
    OxVector const p = OxVector(std::cos(s), std::sin(s), 0.4 * std::sin(2 * s)).unitVector() *
                       (1.04 + 0.03 * std::sin(5 * s));
    double d = 0.0;
    for (unsigned k = 0; k < 16; ++k) {
      Engine::ClosestType const was = type;
      Engine::Pair const before = feature;
      d = query(e, p);
      // The first query at a new tip is not compared, since the feature before it belongs to the
      // previous tip. Agreement of two queries at the same tip means the walk has settled; 16
      // bounds the attempts.
      if (k > 0 && type == was && feature == before) break;
    }
    ASSERT_NEAR(d, brute(p), 1e-9) << "step " << i;
    ++checked;
  }
  EXPECT_EQ(checked, 3000u);
}

TEST_F(ToolTipWalk, JumpsResetAndTheFlagIsPerQuery) {
  Engine e;
  query(e, OxVector(1.2, 0, 0));
  query(e, OxVector(1.21, 0, 0));
  EXPECT_FALSE(e.isTooFarAway());
  // The tip moves by about 1.77 here, against 0.01 in the step before. The jump raises the
  // first-check flag again, so the next query starts over and reports no jump.
  query(e, OxVector(0, 1.3, 0));
  EXPECT_TRUE(e.isTooFarAway());
  EXPECT_TRUE(e.firstCollisionCheck());
  query(e, OxVector(0, 1.31, 0));
  EXPECT_FALSE(e.isTooFarAway());
  // Exactly at the limit is no jump.
  Engine f;
  // Starting from the origin makes the difference exactly 0.02, where a pair such as 1.2 and 1.22
  // would bring in rounding.
  query(f, OxVector(0, 0, 0));
  query(f, OxVector(0.02, 0, 0));
  EXPECT_FALSE(f.isTooFarAway());
}

TEST_F(ToolTipWalk, StoredFeaturesThatNameNothingFallBackToAScan) {
  struct Case {
    char const* name;
    unsigned type;
    Engine::Pair feature;
  };
  // Types 0, 1 and 2 stand for vertex, line and facet. Each entry has an index beyond its table,
  // or a type beyond those three.
  Case const cases[] = {{"vertex past the list", 0, pair(99999, 4294967295u)},
                        {"line past the table", 1, pair(4000000000u, 4294967295u)},
                        {"facet group past the groups", 2, pair(7, 0)},
                        {"facet past the group", 2, pair(0, 99999)},
                        {"closest type out of range", 9, pair(0, 0)}};
  OxVector const p(0.2, 1.1, 0.1);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    // With the flag cleared, query() leaves the planted feature alone; with the stored position
    // equal to p, no jump discards it either. The engine therefore really meets the bad index.
    e.setFirstCollisionCheck(false);
    e.setCurrToolPosition(p);
    e.setAABBCollisionStatus(false);
    type = static_cast<Engine::ClosestType>(c.type);
    feature = c.feature;
    inside = c.type == 2;
    double d = query(e, p);
    for (unsigned k = 0; k < 4; ++k) d = query(e, p);
    EXPECT_NEAR(d, brute(p), 1e-9);
  }
}

TEST_F(ToolTipWalk, MissingTipAndNearestVertex) {
  Engine e;
  tool.setTipPointIndex(4294967295u);
  Ox::PrintCapture capture;
  OxCoordinateSystemTransformation previous;
  OxVector tip, nearest;
  double d = 0.0;
  EXPECT_FALSE(e.distance(tool, mesh, OxCoordinateSystemTransformation::identity(), previous, tip, type, feature,
                          inside, d, nearest));
  EXPECT_EQ(capture.text(), "OxAABBCollisionDetection::distance tipPointIndex() wasn't set\n");
  // The tool has points 0 to 2, so 3 is the first index past the end; it is refused like an unset
  // one.
  tool.setTipPointIndex(3);
  EXPECT_FALSE(e.distance(tool, mesh, OxCoordinateSystemTransformation::identity(), previous, tip, type, feature,
                          inside, d, nearest));

  OxShapeProximityData data;
  data.setClosestPoint2(3);
  // The closest type 3 is none of vertex, line or facet, so no point can be named.
  EXPECT_EQ(e.nearPointID(mesh, data), 4294967295u);
  e.setNearestObjectPair(pair(5, 4294967295u));
  data.setClosestPoint2(0);
  // For a vertex feature the first number of the stored pair is itself the point index.
  EXPECT_EQ(e.nearPointID(mesh, data), 5u);
  unsigned index = 77;
  // An unknown type leaves the output untouched; 77 is there to show that.
  e.findClosestVertex(mesh, Engine::OxClosestUnknown, pair(1, 1), OxVector(), index);
  EXPECT_EQ(index, 77u);
  e.reset();
  EXPECT_TRUE(e.firstCollisionCheck());
  EXPECT_EQ(e.nearestObjectPair(), pair(4294967295u, 4294967295u));
  Engine const copy(e);
  EXPECT_TRUE(copy == e);
  EXPECT_TRUE(e.selfTest());
}

}  // namespace

namespace {

// The shape framework keeps the pair's search state in the measured shape's
// engine and measures with the tool's.
TEST_F(ToolTipWalk, ThroughTheShapeFramework) {
  OxShapeProximityData record;
  OxVector witness1, witness2;
  double d = 0.0;
  OxCoordinateSystemTransformation const xf = OxCoordinateSystemTransformation(OxVector(1.3, 0, 0)).inverse();
  Ox::PrintCapture capture;
  ASSERT_TRUE(tool.computePenetrationDistanceAndNearestPointsByAABBProcessor(mesh, xf, record, witness1,
                                                                             witness2, d));
  // The message marks the initial search. It must not appear in the repeated calls below, which
  // continue from the stored state.
  EXPECT_EQ(capture.text(), "In First----------->\n");
  EXPECT_FALSE(mesh.aabbCollisionDetection().firstCollisionCheck());
  // The first witness is in the tool's own frame, where the tip is the origin, although the tip is
  // at x = 1.3 in the mesh's frame.
  EXPECT_EQ(witness1, OxVector(0, 0, 0));
  EXPECT_EQ(witness2, mesh.aabbCollisionDetection().collisionPt());
  capture.clear();
  for (unsigned k = 0; k < 4; ++k)
    ASSERT_TRUE(tool.computePenetrationDistanceAndNearestPointsByAABBProcessor(mesh, xf, record, witness1,
                                                                               witness2, d));
  EXPECT_EQ(capture.text(), "");
  // The mesh has a vertex at (1, 0, 0), so the distance expected is 0.3.
  EXPECT_NEAR(d, brute(OxVector(1.3, 0, 0)), 1e-9);
  EXPECT_EQ(tool.aabbCollisionDetection().collisionDistance(), d);
  // A stored closest type that names nothing is scanned over.
  record.setClosestPoint2(2);
  // Type 2 makes this a facet in group 77, which the mesh does not have. The call must still
  // succeed with a positive distance, the tip being outside.
  mesh.aabbCollisionDetection().setNearestObjectPair(pair(77, 99999));
  ASSERT_TRUE(tool.computePenetrationDistanceAndNearestPointsByAABBProcessor(mesh, xf, record, witness1,
                                                                             witness2, d));
  EXPECT_GT(d, 0.0);
  tool.setUseAABB(true);
  EXPECT_NE(tool.nearPointID(record), 4294967295u);
}

}  // namespace
