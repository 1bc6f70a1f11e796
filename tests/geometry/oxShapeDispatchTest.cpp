/*
 * Checks how a distance query between two shapes picks its way to an answer: the first shape's
 * closed form, the higher type's with the placement inverted, or GJK. A query goes through a
 * proximity state that keeps one record per pair. Within a generation the record can answer again,
 * and invalidateAll() opens the next one. The tests therefore look at the returned distance and
 * witness points, at the record, and at counters that show whether anything was computed. The
 * later tests drive the same machinery through a query data object that can also refine over
 * bounding volumes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "tests/geometry/oxTestShapes.h"

using oxtest::QueryAccess;
using oxtest::TestBall;
using oxtest::TestBlock;
using oxtest::TestProximityState;
using oxtest::TestShapeBase;

namespace {

// The first number is the manipulator, so a query from theLink1 to theLink2 names the higher
// manipulator first. Both numbers lie within the two manipulators the fixture's state is built
// for.
OxLinkStateCacheKey const theLink1(1, 0);
OxLinkStateCacheKey const theLink2(0, 0);

// Rebuilds the key under which a query files a shape, from its link and its index in the proximity
// database, so that a test can look up the same record.
OxShapeStateCacheKey key(OxLinkStateCacheKey const& link, OxShape const& shape) {
  OxShapeStateCacheKey k(link);
  k.setShapeID(shape.proximityDatabaseIndex());
  return k;
}

// GoogleTest builds a new fixture for each test, so records never leak from one test to the next.
// Within a test they do persist, and a second query of the same pair may be served from the first.
struct Dispatch : ::testing::Test {
  TestProximityState state{2, 2, 3};
  OxShape::ShapeKeyPairList pairs;
  std::vector<bool> flags;
  // The counter is static and outlives the fixture, so without this reset the exact counts below
  // would depend on which tests ran before.
  void SetUp() override { TestBall::hookCalls() = 0; }

  // Without collect both lists go in as null, and an overlapping pair then gets its plain distance
  // and no penetration record. With collect the query goes on to the penetration and lists the
  // pair. The lists are members, so their entries stay until something clears them.
  bool ask(OxShape const& a, OxShape const& b, OxCoordinateSystemTransformation const& xf, double& d,
           OxVector& w1, OxVector& w2, bool distanceOnly = false, bool collect = false) {
    return a.distanceAndWitnessPointsQuery(b, theLink1, theLink2, xf, true, state, distanceOnly, d, w1, w2,
                                           collect ? &pairs : nullptr, collect ? &flags : nullptr);
  }
};

TEST_F(Dispatch, EqualTypesComputeOnTheFirstShapeAndStore) {
  // The centres are 3 apart, so the gap is 3 - 1 - 0.5 = 1.5. Each witness point is in its own
  // shape's frame: (1, 0, 0) on a and (-0.5, 0, 0) on b, which faces back towards a.
  TestBall a(OxVector(0, 0, 0), 1.0), b(OxVector(0, 0, 0), 0.5);
  OxCoordinateSystemTransformation const xf(OxVector(3, 0, 0));
  double d = -7;
  OxVector w1, w2;
  ASSERT_TRUE(ask(a, b, xf, d, w1, w2));
  EXPECT_DOUBLE_EQ(d, 1.5);
  EXPECT_TRUE(w1.approxEq(OxVector(1, 0, 0), 1e-12));
  EXPECT_TRUE(w2.approxEq(OxVector(-0.5, 0, 0), 1e-12));
  EXPECT_EQ(TestBall::hookCalls(), 1);
  EXPECT_TRUE(state.isDistanceValid(key(theLink1, a), key(theLink2, b)));
  EXPECT_TRUE(state.areWitnessPointsValid(key(theLink1, a), key(theLink2, b)));

  // Served from the record within the generation, computed again after it.
  double again = 0;
  OxVector v1, v2;
  ASSERT_TRUE(ask(a, b, xf, again, v1, v2));
  // Exact equality is intended: a value served from the record is the stored one, not a recomputed
  // one that is merely close.
  EXPECT_EQ(again, d);
  EXPECT_EQ(v1, w1);
  EXPECT_EQ(TestBall::hookCalls(), 1);
  state.invalidateAll();
  ASSERT_TRUE(ask(a, b, xf, again, v1, v2));
  EXPECT_EQ(TestBall::hookCalls(), 2);
}

// The block has the higher type, so it computes although it is passed second. The results then
// have to be turned back into the caller's order.
TEST_F(Dispatch, HigherTypeComputesWithTheInversePlacement) {
  TestBall ball(OxVector(0, 0, 0), 0.5);
  TestBlock block(OxVector(0, 0, 0), OxVector(1, 1, 1));
  // The block sits 3 along x of the ball, turned about z.
  OxOrientation q;
  // The turn makes the placement differ from its inverse in more than the sign of the offset, so a
  // missed inversion or swapped witness points would show in the checks below.
  q.setFromAngleAxis(0.7, OxVector(0, 0, 1));
  OxCoordinateSystemTransformation const xf(OxVector(3, 0, 0), q);
  double d = 0;
  OxVector w1, w2;
  ASSERT_TRUE(ask(ball, block, xf, d, w1, w2));
  EXPECT_EQ(TestBall::hookCalls(), 1);
  // Witness 1 on the ball in its frame, witness 2 on the block in its frame.
  EXPECT_NEAR((w1 - ball.centre()).mag(), 0.5, 1e-12);
  EXPECT_NEAR(block.distanceTo(w2), 0.0, 1e-12);
  // xf takes points of the second shape's frame into the first one's, so witness 2 has to be
  // mapped before the two can be subtracted.
  EXPECT_NEAR((xf * w2 - w1).mag(), d, 1e-12);
  EXPECT_GT(w1.x, 0.0);
}

TEST_F(Dispatch, DistanceOnlyLeavesTheWitnessPoints) {
  TestBall a, b;
  OxCoordinateSystemTransformation const xf(OxVector(5, 0, 0));
  double d = 0;
  // These values lie on neither ball, so finding them unchanged shows that the query did not write
  // the witness points. The distance is 5 - 1 - 1 = 3.
  OxVector w1(9, 9, 9), w2(8, 8, 8);
  ASSERT_TRUE(ask(a, b, xf, d, w1, w2, true));
  EXPECT_DOUBLE_EQ(d, 3.0);
  EXPECT_EQ(w1, OxVector(9, 9, 9));
  EXPECT_EQ(w2, OxVector(8, 8, 8));
  EXPECT_FALSE(state.areWitnessPointsValid(key(theLink1, a), key(theLink2, b)));
}

TEST_F(Dispatch, SeparatedPairsClearTheCollisionFlag) {
  TestBall a, b;
  // The flag is set by hand to stand for an earlier contact. The gap is now 3 - 1 - 1 = 1, so the
  // query has to clear it, and the pair stays off the list although one was passed.
  state.setCollisionOccured(key(theLink1, a), key(theLink2, b), true);
  double d = 0;
  OxVector w1, w2;
  ASSERT_TRUE(ask(a, b, OxCoordinateSystemTransformation(OxVector(3, 0, 0)), d, w1, w2, false, true));
  EXPECT_FALSE(state.collisionOccured(key(theLink1, a), key(theLink2, b)));
  EXPECT_TRUE(pairs.empty());
}

// The query writes a measured pair's record directly; the record must end
// as the state's own calls, one after the other, would leave it.
TEST_F(Dispatch, AMeasuredPairsRecordMatchesTheStatesOwnCalls) {
  TestProximityState calls{2, 2, 3};
  std::mt19937 gen(17);
  TestBall a, b;
  // The keys are taken once, before the balls are replaced in the loop. This relies on the new
  // balls having the same database indices; otherwise the query would write to a different record
  // from the one compared.
  OxShapeStateCacheKey const k1 = key(theLink1, a), k2 = key(theLink2, b);
  for (int round = 0; round < 40; ++round) {
    // The periods 3 and 2 are coprime, so any six rounds in a row cover the flag set and clear,
    // each with and without witness points.
    bool const flagged = round % 3 == 0;
    state.setCollisionOccured(k1, k2, flagged);
    calls.setCollisionOccured(k1, k2, flagged);
    a = TestBall(oxtest::randomVector(gen, 0.5), oxtest::uniform(gen, 0.2, 1.0));
    b = TestBall(oxtest::randomVector(gen, 0.5), oxtest::uniform(gen, 0.2, 1.0));
    OxCoordinateSystemTransformation const xf = oxtest::randomPlacement(gen, 2.5);
    bool const distanceOnly = round % 2 == 1;
    double d = 0;
    OxVector w1, w2;
    ASSERT_TRUE(ask(a, b, xf, d, w1, w2, distanceOnly));
    calls.setDistance(k1, k2, d);
    if (!distanceOnly) calls.setWitnessPoints(k1, k2, w1, w2);
    // The flag is cleared for a positive distance alone. For an overlap it stays as it was,
    // because ask() passes no lists here and so no penetration is recorded.
    if (d > 0.0) calls.setCollisionOccured(k1, k2, false);
    OxShapeProximityData const* got = state.getData(k1, k2);
    OxShapeProximityData const* want = calls.getData(k1, k2);
    ASSERT_TRUE(got && want);
    EXPECT_TRUE(*got == *want) << "round " << round << ", distance " << d;
    // Both states must move on together. Otherwise the next round would be served this round's
    // distance although the balls have changed.
    state.invalidateAll();
    calls.invalidateAll();
  }
}

// The block's near face lies at x = 1.5 - 1 = 0.5 and the ball reaches x = 1, so they overlap by
// 0.5 and the distance is -0.5.
TEST_F(Dispatch, PenetratingPairsGetTheirPenetrationAndAreListed) {
  TestBall a(OxVector(0, 0, 0), 1.0);
  TestBlock block(OxVector(0, 0, 0), OxVector(1, 1, 1));
  // Without a list only the distance is computed.
  OxCoordinateSystemTransformation const xf(OxVector(1.5, 0, 0));
  double d = 0;
  OxVector w1, w2;
  ASSERT_TRUE(ask(a, block, xf, d, w1, w2));
  EXPECT_NEAR(d, -0.5, 1e-12);
  EXPECT_FALSE(state.collisionOccured(key(theLink1, a), key(theLink2, block)));

  // The first query left a current distance in the record. A new generation keeps the second one
  // from being answered with it.
  state.invalidateAll();
  ASSERT_TRUE(ask(a, block, xf, d, w1, w2, false, true));
  // The penetration comes from the ball's GJK engine and its polytope.
  EXPECT_NEAR(d, -0.5, 1e-6);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first, key(theLink1, a));
  EXPECT_EQ(pairs[0].second, key(theLink2, block));
  // The flags run parallel to the pairs, one entry for each. The entry is true here and false in
  // the next test, where one shape bypasses dynamics.
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_TRUE(flags[0]);
  OxShapeStateCacheKey const k1 = key(theLink1, a), k2 = key(theLink2, block);
  EXPECT_TRUE(state.collisionOccured(k1, k2));
  OxShapeProximityData const* record = state.getProximityData(k1, k2);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->firstCollisionOccurred());
  EXPECT_EQ(record->frictionMode(), 2u);
  EXPECT_NE(record->getPenetrationPointShape1Primary(0), nullptr);
}

// Two balls of radius 1 placed 2 apart touch at exactly zero. This pins the boundary: zero counts
// as a collision and is listed, while a positive distance is not.
TEST_F(Dispatch, TouchingPairThatBypassesDynamicsIsListed) {
  TestBall a, b;
  b.setBypassDynamics(true);
  double d = 1;
  OxVector w1, w2;
  ASSERT_TRUE(ask(a, b, OxCoordinateSystemTransformation(OxVector(2, 0, 0)), d, w1, w2, false, true));
  EXPECT_EQ(d, 0.0);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_FALSE(flags[0]);
  EXPECT_TRUE(state.collisionOccured(key(theLink1, a), key(theLink2, b)));
}

TEST_F(Dispatch, RefusalsReportFailureNeverZero) {
  TestBall a, b;
  // A refused query must leave d alone. A zero written on failure would read as a contact, so the
  // test starts from 4 and expects it back each time.
  double d = 4;
  OxVector w1, w2;
  Ox::PrintCapture capture;

  // A default-constructed state has not been marked as initialized, which the query checks before
  // it measures anything.
  OxSystemShapeProximityState fresh;
  EXPECT_FALSE(a.distanceAndWitnessPointsQuery(b, theLink1, theLink2, OxCoordinateSystemTransformation(),
                                               true, fresh, false, d, w1, w2, nullptr, nullptr));
  EXPECT_EQ(capture.text(), "OxShape::distanceAndWitnessPointsQuery-->proximity database not initialized\n");
  EXPECT_EQ(d, 4.0);

  // Two non-convex meshes without their box engine: no distance at all.
  capture.clear();
  TestBall meshA, meshB;
  meshA.setType(OxShape::OxPolygonMeshType);
  meshB.setType(OxShape::OxPolygonMeshType);
  meshA.setConvex(false);
  meshB.setConvex(false);
  EXPECT_FALSE(ask(meshA, meshB, OxCoordinateSystemTransformation(), d, w1, w2, false, true));
  EXPECT_EQ(capture.text(),
            "OxShape::distanceAndWitnessPointsQuery-->Non-convex distance query requires AABB which is not "
            "activated\n");
  EXPECT_EQ(d, 4.0);
  EXPECT_TRUE(pairs.empty());

  // A closed form that cannot answer gives the failed distance: not stored.
  capture.clear();
  // The balls are 3 apart and would normally give 1, so the failure comes from the hook and not
  // from the geometry.
  a.setFailHook(true);
  EXPECT_FALSE(ask(a, b, OxCoordinateSystemTransformation(OxVector(3, 0, 0)), d, w1, w2));
  EXPECT_EQ(d, 4.0);
  EXPECT_FALSE(state.isDistanceValid(key(theLink1, a), key(theLink2, b)));
}

// A database without the pair's record (here one of no system) still gives
// the distance; only the cache is skipped, without a word.
TEST(ShapeDistanceQuery, APairWithoutARecordIsMeasuredQuietly) {
  OxSphere const a(OxVector(0, 0, 0), 1.0, 0), b(OxVector(0, 0, 0), 0.5, 0);
  OxCoordinateSystemTransformation const xf(OxVector(4, 0, 0));
  OxSystemShapeProximityState state;
  // Passes the initialization check while the database still has no system in it, so the look-up
  // of the pair finds no record. The distance is 4 - 1 - 0.5 = 2.5 either way.
  state.setIsInitialized(true);
  for (bool distanceOnly : {false, true}) {
    SCOPED_TRACE(distanceOnly);
    double d = -1;
    OxVector w1, w2;
    Ox::PrintCapture capture;
    ASSERT_TRUE(a.distanceAndWitnessPointsQuery(b, theLink1, theLink2, xf, true, state, distanceOnly, d, w1,
                                                w2, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_EQ(capture.text(), "");
  }
}

/// A ball whose penetration computation always fails.
struct NoPenetrationBall : TestBall {
  using TestBall::TestBall;
  // The distance computation is inherited unchanged, so a query still finds the overlap and fails
  // only at the second step.
  bool computePenetrationDistanceAndSupportPoints(OxShape const&, OxCoordinateSystemTransformation const&,
                                                  OxVector&, OxVector&, double&, OxVector&) const override {
    return false;
  }
};

TEST_F(Dispatch, AFailedPenetrationIsAFailure) {
  NoPenetrationBall a;
  TestBall b;
  OxCoordinateSystemTransformation const xf(OxVector(1.5, 0, 0));
  OxShapeStateCacheKey const k1 = key(theLink1, a), k2 = key(theLink2, b);
  double d = 7;
  // Called directly, the failure leaves both the caller's distance and the collision flag
  // untouched.
  EXPECT_FALSE(a.computePenetrationInformation(b, k1, k2, xf, state, d));
  EXPECT_EQ(d, 7.0);
  EXPECT_FALSE(state.collisionOccured(k1, k2));

  Ox::PrintCapture capture;
  OxVector w1, w2;
  // The lists have to be passed here, since without them the query would stop at the distance and
  // succeed.
  EXPECT_FALSE(ask(a, b, xf, d, w1, w2, false, true));
  EXPECT_EQ(capture.text(), "OxShape::distanceQuery-->gjkQuery2 Failed\n");
  // The distance query's own answer stays.
  EXPECT_NEAR(d, -0.5, 1e-12);
  EXPECT_FALSE(state.collisionOccured(k1, k2));
}

TEST_F(Dispatch, APenetrationIsWrittenToThePairsRecord) {
  // Both key orders (the record is stored once per pair, in either sense),
  // in a fresh generation: the stored values are the penetration's own.
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped);
    TestBall a(OxVector(0, 0, 0), 1.0), b(OxVector(0, 0, 0), 0.5);
    OxCoordinateSystemTransformation const xf(OxVector(1.0, 0.2, -0.1));
    OxShapeStateCacheKey k1 = key(theLink1, a), k2 = key(theLink2, b);
    // Only the keys change places; the shapes and the placement stay. Both orders must reach the
    // same record and leave the same values in it.
    if (swapped) std::swap(k1, k2);
    state.invalidateAll();
    double expected = 0;
    // The direction is an input as well as a result. It is read from the record after the new
    // generation begins and before the call under test overwrites it, so both computations start
    // alike and can be compared exactly.
    OxVector p1, p2, direction = state.getProximityVector(k1, k2);
    ASSERT_TRUE(a.computePenetrationDistanceAndSupportPoints(b, xf, p1, p2, expected, direction));
    ASSERT_LT(expected, 0.0);
    // The record may still be marked as colliding from the earlier pass. A first collision is
    // expected just when the flag was clear beforehand, so the old state has to be read before the
    // call.
    bool const wasColliding = state.collisionOccured(k1, k2);
    // Points add up in the record, so the test compares with the count before the call instead of
    // a fixed number.
    unsigned int const points = state.getProximityData(k1, k2)->numPenetrationPoints();
    double d = 7;
    ASSERT_TRUE(a.computePenetrationInformation(b, k1, k2, xf, state, d));
    EXPECT_EQ(d, expected);
    EXPECT_TRUE(state.isDistanceValid(k1, k2));
    EXPECT_EQ(state.getDistance(k1, k2), expected);
    EXPECT_EQ(state.getProximityVector(k1, k2), direction);
    EXPECT_TRUE(state.collisionOccured(k1, k2));
    OxShapeProximityData const& record = *state.getProximityData(k1, k2);
    EXPECT_EQ(record.firstCollisionOccurred(), !wasColliding);
    EXPECT_EQ(record.numPenetrationPoints(), points + 1);
    EXPECT_EQ(record.penetrationPointPrimary(0, 0), p1);
    EXPECT_EQ(record.penetrationPointPrimary(1, 0), p2);
  }
}

TEST_F(Dispatch, APenetrationSearchesItsRecordOnceAndHandsItOutInTheKeysSense) {
  // Against the look-ups as first written, on a twin database: isValid()
  // and getDistance() for a current record, else getProximityData(). Key
  // orders across manipulators both ways and within one, records current
  // or not, each in either sense beforehand.
  struct Case {
    char const* name;
    OxLinkStateCacheKey first, second;
  };
  Case const cases[] = {{"higher manipulator first", theLink1, theLink2},
                        {"lower manipulator first", theLink2, theLink1},
                        {"one manipulator", OxLinkStateCacheKey(1, 0), OxLinkStateCacheKey(1, -2)}};
  for (Case const& c : cases)
    for (bool current : {false, true})
      for (bool sense : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (current ? ", current" : ", stale") + (sense ? ", sense" : ""));
        TestBall a(OxVector(0, 0, 0), 1.0), b(OxVector(0, 0, 0), 0.5);
        OxCoordinateSystemTransformation const xf(OxVector(1.0, 0.2, -0.1));
        OxShapeStateCacheKey const k1 = key(c.first, a), k2 = key(c.second, b);
        state.invalidateAll();
        // The distance is deliberately wrong. The balls really overlap by about 0.475, so getting
        // 0.25 back can only mean that the record was served and nothing was computed.
        ASSERT_TRUE(state.setDistance(k1, k2, 0.25));
        if (current) state.setValid(k1, k2);
        state.getProximityData(k1, k2);
        OxShapeProximityData* record = state.getData(k1, k2);
        ASSERT_TRUE(record);
        // Set after the look-up above, which may change the sense itself, so that both starting
        // senses are really tried.
        record->setProximitySense(sense);
        // Copied once the record is prepared and before the query runs, so that the reference
        // look-ups start from the same record as the query.
        TestProximityState twin(state);

        double d = 7;
        ASSERT_TRUE(a.computePenetrationInformation(b, k1, k2, xf, state, d));
        double expected = 7;
        if (twin.isValid(k1, k2)) {
          expected = twin.getDistance(k1, k2);
        } else {
          ASSERT_TRUE(twin.getProximityData(k1, k2));
          // A stale record has no stored distance worth comparing, so in this case the sense left
          // in the record is what is being tested.
          expected = d;
        }
        EXPECT_EQ(d, expected);
        EXPECT_EQ(record->proximitySense(), twin.getData(k1, k2)->proximitySense());
        if (current) {
          EXPECT_EQ(d, 0.25);
        }
      }
}

TEST_F(Dispatch, APenetrationWithoutARecordIsAFailure) {
  // A pair outside the database (manipulator 7 of 2) has no record to hold
  // the penetration; no branch may report one.
  struct Case {
    char const* name;
    bool secondIsBlock;
    bool bypass;
  };
  Case const cases[] = {
      {"equal types", false, false},
      {"higher type computes", true, false},
      {"bypassing dynamics", false, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TestBall a(OxVector(0, 0, 0), 1.0);
    TestBall ball(OxVector(0, 0, 0), 1.0);
    TestBlock block(OxVector(0, 0, 0), OxVector(1, 1, 1));
    // The casts give both branches the common base type, so the reference binds to the object
    // itself and the bypass setting below reaches the shape that is queried.
    OxShape& b = c.secondIsBlock ? static_cast<OxShape&>(block) : static_cast<OxShape&>(ball);
    b.setBypassDynamics(c.bypass);
    // The placement of 0.5 makes the shapes overlap in every case, so the missing record is what
    // makes the call fail.
    OxShapeStateCacheKey const k1 = key(OxLinkStateCacheKey(7, 0), a), k2 = key(theLink2, b);
    double d = 7;
    EXPECT_FALSE(a.computePenetrationInformation(
        b, k1, k2, OxCoordinateSystemTransformation(OxVector(0.5, 0, 0)), state, d));
    EXPECT_EQ(d, 7.0);
  }
}

/// A convex mesh ball that counts the support points GJK asks of it.
struct CountingMesh : TestBall {
  // The mesh type keeps the pair away from the ball's closed form and sends it to GJK, which works
  // through support points.
  CountingMesh() { setType(OxShape::OxPolygonMeshType); }
  OxVector computeSupportPoint(OxVector const& direction) const override {
    ++calls;
    return TestBall::computeSupportPoint(direction);
  }
  // Mutable because the support function is const. The count belongs to one object, unlike the
  // hook counter that the balls share.
  mutable int calls = 0;
};

TEST_F(Dispatch, SeparatedMeshPairsAreServedWithinTheGeneration) {
  CountingMesh a, b;
  OxCoordinateSystemTransformation const far(OxVector(3, 0, 0));
  double d = 0;
  OxVector w1, w2;
  ASSERT_TRUE(ask(a, b, far, d, w1, w2));
  EXPECT_NEAR(d, 1.0, 1e-6);
  // GJK's number of steps is not fixed, so the test remembers the count and later asks whether it
  // stood still (served from the record) or grew (measured again).
  int const measured = a.calls;
  EXPECT_GT(measured, 0);
  OxVector v1, v2;
  double again = 0;
  ASSERT_TRUE(ask(a, b, far, again, v1, v2));
  EXPECT_EQ(a.calls, measured);
  EXPECT_EQ(again, d);
  EXPECT_EQ(v1, w1);
  EXPECT_EQ(v2, w2);
  // A new generation measures again.
  state.invalidateAll();
  // Moving the ball from 3 to 3.5 changes the answer from 1 to 1.5, so a stale value could not
  // pass for a new one.
  ASSERT_TRUE(ask(a, b, OxCoordinateSystemTransformation(OxVector(3.5, 0, 0)), again, v1, v2));
  EXPECT_GT(a.calls, measured);
  EXPECT_NEAR(again, 1.5, 1e-6);
}

TEST_F(Dispatch, ConvexMeshesAndUnsupportedPairsGoThroughGjk) {
  // A block against a ball the block's hook does not know: the generic path.
  struct Case {
    char const* name;
    unsigned int typeA;
    bool generic;
  };
  // The first case reaches GJK by its type. The second has a type with a closed form, which the
  // generic setting makes decline, so the query has to fall back.
  for (Case const c : {Case{"convex meshes", OxShape::OxPolygonMeshType, false},
                       Case{"closed form falls back", OxShape::OxSphereType, true}}) {
    SCOPED_TRACE(c.name);
    // A state for each case, so that the second cannot be answered from the record of the first.
    // The gap is 3 - 1 - 0.5 = 1.5 along y.
    TestProximityState fresh(2, 2, 3);
    TestBall a(OxVector(0, 0, 0), 1.0), b(OxVector(0, 0, 0), 0.5);
    a.setType(c.typeA);
    b.setType(c.typeA);
    a.setGeneric(c.generic);
    OxCoordinateSystemTransformation const xf(OxVector(0, 3, 0));
    double d = 0;
    OxVector w1, w2;
    ASSERT_TRUE(a.distanceAndWitnessPointsQuery(b, theLink1, theLink2, xf, true, fresh, false, d, w1, w2,
                                                nullptr, nullptr));
    EXPECT_NEAR(d, 1.5, 1e-6);
    EXPECT_TRUE(w1.approxEq(OxVector(0, 1, 0), 1e-4));
    EXPECT_TRUE(w2.approxEq(OxVector(0, -0.5, 0), 1e-4));
  }
}

TEST_F(Dispatch, PrimitivesMeetThroughTheDispatch) {
  OxSphere sphere(OxVector(0, 0, 0), 0.5, 3);
  // The capsule's axis runs along y and passes the sphere at x = 2, so the gap is 2 - 0.5 - 0.25 =
  // 1.25. The mesh ball below has the sphere's radius and gives the same number.
  OxCapsule capsule(OxLineSegment(OxVector(0, -1, 0), OxVector(0, 1, 0)), 0.25);
  OxCoordinateSystemTransformation const xf(OxVector(2, 0, 0));
  double d = 0;
  OxVector w1, w2;
  // The capsule computes, with the placement inverted.
  ASSERT_TRUE(ask(sphere, capsule, xf, d, w1, w2));
  EXPECT_NEAR(d, 1.25, 1e-12);
  EXPECT_TRUE(w1.approxEq(OxVector(0.5, 0, 0), 1e-12));
  EXPECT_TRUE(w2.approxEq(OxVector(-0.25, 0, 0), 1e-12));

  // A convex mesh partner the capsule has no closed form for: GJK.
  TestBall mesh(OxVector(0, 0, 0), 0.5);
  mesh.setType(OxShape::OxTriangleMeshType);
  TestProximityState fresh(2, 2, 3);
  ASSERT_TRUE(capsule.distanceAndWitnessPointsQuery(mesh, theLink1, theLink2, xf, true, fresh, false, d, w1,
                                                    w2, nullptr, nullptr));
  EXPECT_NEAR(d, 1.25, 1e-6);
}

// The generic distance against brute-force sampling of the two surfaces.
TEST_F(Dispatch, GjkDistanceAgreesWithSampling) {
  // The fixed seed makes a failing trial repeatable under the number that the trace prints.
  std::mt19937 random(1234);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::normal_distribution<double> normal(0.0, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    TestProximityState fresh(2, 2, 3);
    TestBlock block(OxVector(uniform(random), uniform(random), uniform(random)),
                    OxVector(0.3 + std::fabs(uniform(random)), 0.3 + std::fabs(uniform(random)), 0.5));
    block.setType(OxShape::OxPolygonMeshType);
    TestBall ball(OxVector(uniform(random), uniform(random), uniform(random)),
                  0.2 + std::fabs(uniform(random)));
    ball.setType(OxShape::OxPolygonMeshType);
    OxOrientation q;
    // The z component of 1 keeps the axis from having zero length, so it can be normalized for any
    // random x and y.
    q.setFromAngleAxis(3.0 * uniform(random), OxVector(uniform(random), uniform(random), 1.0).unitVector());
    OxCoordinateSystemTransformation const xf(OxVector(4.0 + uniform(random), 2.0 * uniform(random), 0.0), q);
    double d = 0;
    OxVector w1, w2;
    ASSERT_TRUE(block.distanceAndWitnessPointsQuery(ball, theLink1, theLink2, xf, true, fresh, false, d, w1,
                                                    w2, nullptr, nullptr));
    double sampled = 1e300;
    for (int i = 0; i < 20000; ++i) {
      // Three independent normal values, scaled to unit length, give directions spread evenly over
      // the sphere, with no crowding at the poles.
      OxVector u(normal(random), normal(random), normal(random));
      OxVector const p = xf * (ball.centre() + u.unitVector() * ball.radius());
      sampled = std::min(sampled, block.distanceTo(p));
    }
    // Sampling can miss the closest point but cannot go below it, so the sampled minimum bounds
    // the distance from above, up to rounding. The other side needs the looser tolerance of the
    // next line.
    EXPECT_LE(d, sampled + 1e-9);
    EXPECT_NEAR(d, sampled, 0.02);
    EXPECT_NEAR((xf * w2 - w1).mag(), d, 1e-6);
  }
}

// Adds the query data, which carries the question and the result of the last query. It survives
// from one query to the next within a test, which the tests of the collision flag depend on.
struct Query : Dispatch {
  OxShapeQueryData data;
  // Stores the addresses of the shapes, so both must outlive the queries made with this data. The
  // result is left alone; clearing an old one is the query's own job.
  void pose(OxShape const& a, OxShape const& b, OxCoordinateSystemTransformation const& xf, double minimum,
            unsigned int precision) {
    OxShapeQueryDescriptor& question = data.queryDescriptor();
    question.setShape1Pointer(&a);
    question.setShape2Pointer(&b);
    question.setShape1LinkKey(theLink1);
    question.setShape2LinkKey(theLink2);
    question.setXform(xf);
    question.setMinimumDistance(minimum);
    question.setDistanceQueryPrecision(precision);
  }
};

/// A ball with a coarser ball (level 1) and a still coarser one (level 2).
TestBall withVolumes(double r) {
  TestBall shape(OxVector(0, 0, 0), r);
  shape.addExplicitBoundingVolume(TestBall(OxVector(0, 0, 0), r + 0.2));
  shape.addExplicitBoundingVolume(TestBall(OxVector(0, 0, 0), r + 0.4));
  unsigned int level = 0;
  shape.mapBVHLevel(level);
  unsigned int next = 0;
  OxShape::ShapeByIdentifierMap ids;
  std::vector<OxShape*> shapes;
  // Runs after both volumes have been added, so that the numbering reaches them too. The map and
  // the list are local and are dropped on return.
  shape.setIndexAndBackPointer(next, nullptr, ids, shapes);
  return shape;
}

TEST_F(Query, MissingShapesAreRefused) {
  Ox::PrintCapture capture;
  // The data is fresh and no pose() was made, so both shape pointers are still unset.
  EXPECT_FALSE(QueryAccess::queryInDatabase(data, state, false, &pairs));
  EXPECT_EQ(capture.text(), "OxShape::query-->Null shape pointer\n");
}

TEST_F(Query, FailedQueryLeavesTheFlagClear) {
  // An earlier query of the same data left a contact behind.
  TestBall ball(OxVector(0, 0, 0), 1.0);
  TestBlock block(OxVector(0, 0, 0), OxVector(1, 1, 1));
  pose(ball, block, OxCoordinateSystemTransformation(OxVector(1.5, 0, 0)), 0.0, 0);
  ASSERT_TRUE(QueryAccess::queryInDatabase(data, state, false, nullptr));
  ASSERT_TRUE(data.queryResult().collisionOccurred());
  OxSystemShapeProximityState unready;
  Ox::PrintCapture capture;
  // The question is unchanged, but the state is not initialized. The query fails and must still
  // reset the flag, or the old contact would look like its result.
  EXPECT_FALSE(QueryAccess::queryInDatabase(data, unready, false, nullptr));
  EXPECT_FALSE(data.queryResult().collisionOccurred());
}

TEST_F(Query, RefinesOnlyWhenTheCoarseAnswerIsClose) {
  TestBall const a = withVolumes(1.0), b = withVolumes(1.0);
  struct Case {
    char const* name;
    double gap;
    unsigned int precision;
    double expected;
  };
  // The coarsest volumes are 0.8 closer than the shapes, the first ones 0.4.
  for (Case const c : {Case{"far: coarsest answer", 3.0, 0, 2.2}, Case{"close: the shapes", 1.5, 0, 1.5},
                       Case{"close: refined to level 1", 1.5, 1, 1.1}}) {
    SCOPED_TRACE(c.name);
    TestProximityState fresh(2, 2, 3);
    pose(a, b, OxCoordinateSystemTransformation(OxVector(2.0 + c.gap, 0, 0)), 1.0, c.precision);
    // A leftover entry, so that the empty list afterwards shows that the query clears it and not
    // merely that it adds nothing.
    pairs.push_back(std::make_pair(OxShapeStateCacheKey(), OxShapeStateCacheKey()));
    ASSERT_TRUE(QueryAccess::queryInDatabase(data, fresh, false, &pairs));
    EXPECT_NEAR(data.queryResult().distance(), c.expected, 1e-12);
    EXPECT_TRUE(pairs.empty());
    EXPECT_FALSE(data.queryResult().collisionOccurred());
  }
  // The data still holds the last case, which was answered at level 1, so the witness point lies
  // on the ball of radius 1.2 and not on the shape of radius 1.
  EXPECT_NEAR(data.queryResult().witnessPoint1().x, 1.2, 1e-12);
}

TEST_F(Query, SecondShapeOfHigherTypeComputesAndTheFlagTellsOfTheLastQuery) {
  TestBall ball(OxVector(0, 0, 0), 1.0);
  TestBlock block(OxVector(0, 0, 0), OxVector(1, 1, 1));
  pose(ball, block, OxCoordinateSystemTransformation(OxVector(1.5, 0, 0)), 0.0, 0);
  ASSERT_TRUE(QueryAccess::queryInDatabase(data, state, false, nullptr));
  EXPECT_NEAR(data.queryResult().distance(), -0.5, 1e-12);
  EXPECT_TRUE(data.queryResult().witnessPoint1().approxEq(OxVector(1, 0, 0), 1e-12));
  // The flag is set from the overlap even though no list was passed to collect the pair.
  EXPECT_TRUE(data.queryResult().collisionOccurred());

  // The same pair is asked again in a new place, so without a new generation the old -0.5 could be
  // served. The gap is now 5 - 1 - 1 = 3.
  state.invalidateAll();
  pose(ball, block, OxCoordinateSystemTransformation(OxVector(5, 0, 0)), 0.0, 0);
  ASSERT_TRUE(QueryAccess::queryInDatabase(data, state, true, nullptr));
  EXPECT_NEAR(data.queryResult().distance(), 3.0, 1e-12);
  // One touching pair does not make every later query a collision.
  EXPECT_FALSE(data.queryResult().collisionOccurred());
}

}  // namespace
