/*
 * Exercises distance and collision queries between links and between whole manipulators, together
 * with the database that stores one proximity record for each pair of shapes. Small scenes are
 * built with known gaps or penetrations, and answers are compared with hand geometry, with
 * sampling, or with a longer reference computation that must agree exactly. A query places the
 * links from the active state, measures the shapes, and writes distances, contact points and
 * contact marks to the records, which later queries may reuse. For that reason tests invalidate
 * the records, or keep separate states, where a fresh measurement is needed. Randomised tests use
 * fixed seeds and also count their cases, so that they cannot pass without having met enough of
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxSeparationBound.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/model/oxCollisionCandidate.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "oxStatedSceneFixture.h"

using namespace OxStatedScene;

namespace {

OxVector const kZero(0.0, 0.0, 0.0);

/// Two one-link arms with capsule links and ball bases, and the active
/// state of one configuration of them.
struct TwoArms {
  OxManipulatorSystem system;
  OxSystemActiveState active;
  TwoArms(double qa, double qb, OxVector const& baseB) {
    // Both rods have radius 0.1 and length 1 and start at their arm's base, while the base balls
    // sit 3 away on opposite sides. Placing B's base at (0.5, -2.85, 0) brings its ball to (0.5,
    // 0.15, 0): the radii sum to 0.2, so it is 0.05 deep in A's rod when qa is 0. At -2.5 the
    // ball's centre is at y 0.5 and the gap is 0.3.
    OxCapsule const rod = boundedCapsule(OxVector(0, 0, 0), OxVector(1, 0, 0), 0.1);
    system = systemOf({arm({rod}, ball(OxVector(0, -3, 0), 0.1), 0.0, "a"),
                       arm({rod}, ball(OxVector(0, 3, 0), 0.1), 0.0, "b")});
    active.setNonredundantState(stateOf({positionAt(kZero, {qa}), positionAt(baseB, {qb})}));
  }
  OxIndividualManipulator const& manipulator(unsigned int i) const { return system.manipulators()[i]; }
  OxManipulatorLink const& rod(unsigned int i) const { return *manipulator(i).linkByIndex(0); }
  // Returned without const because the link queries take the manipulator's state by mutable
  // reference.
  OxManipulatorActiveState& state(unsigned int i) { return active.manipulatorActiveStateVector()[i]; }
  OxSystemShapeProximityState& db() { return active.shapeProximityState(); }
};

double segmentDistance(OxVector const& p, OxVector const& a, OxVector const& b) {
  OxVector const ab = b - a;
  // Projects p on the line and clamps the parameter to the segment. For p (2, 1, 0) and the
  // segment from the origin to (1, 0, 0), t is 2, becomes 1, and the distance is sqrt(2). The end
  // points must differ, or the division is 0 by 0.
  double t = (p - a).dot(ab) / ab.dot(ab);
  t = std::max(0.0, std::min(1.0, t));
  return (p - (a + ab * t)).mag();
}


/// Calls visit(m1, i, link, m2, j, other) for every pair of links of two
/// different manipulators, each manipulator's base standing at jointDof().
template <typename Visit>
void forEachCrossLinkPair(OxManipulatorSystem const& system, Visit visit) {
  // The second manipulator starts after the first, so each pair is visited once and in one order
  // only. Links of the same manipulator are left out. Two arms of four links and a body without
  // joints give 5 * 5 + 5 + 5 = 35 visits.
  auto const& manipulators = system.manipulators();
  for (unsigned int m1 = 0; m1 < manipulators.size(); ++m1)
    for (unsigned int m2 = m1 + 1; m2 < manipulators.size(); ++m2) {
      OxIndividualManipulator const& a = manipulators[m1];
      OxIndividualManipulator const& b = manipulators[m2];
      for (unsigned int i = 0; i <= a.jointDof(); ++i)
        for (unsigned int j = 0; j <= b.jointDof(); ++j) {
          // A manipulator is itself the link of its base, so the position after the last joint
          // stands for the object itself. This number is only a loop position: the base's own
          // linkIndex() is a different value, and keys must use that one.
          OxManipulatorLink const& link = i == a.jointDof() ? a : *a.linkByIndex(i);
          OxManipulatorLink const& other = j == b.jointDof() ? b : *b.linkByIndex(j);
          visit(m1, i, link, m2, j, other);
        }
    }
}

}  // namespace

TEST(OxProximityDatabase, AllocationGrowsOnlyThePathAndRefusesKeysOutsideTheSystem) {
  TwoArms scene(0.0, 0.0, OxVector(3, 0, 0));
  OxSystemShapeProximityState db;
  // A key names manipulator, link and shape. The link -2 is the base: converted to unsigned it is
  // 0xFFFFFFFE.
  OxShapeStateCacheKey const a(0, 0, 0), b(1, -2, 0);
  ASSERT_NE(db.allocateAndGetData(a, b, scene.system), nullptr);
  // Both key orders lead to the same record, so a pair is stored once.
  EXPECT_EQ(db.getData(b, a), db.getData(a, b));
  // The other link pairs of the same manipulators are not grown to shapes.
  EXPECT_EQ(db.getData(OxShapeStateCacheKey(0, -2, 0), b), nullptr);
  EXPECT_EQ(db.getData(OxShapeStateCacheKey(0, 0, 0), OxShapeStateCacheKey(1, 0, 0)), nullptr);

  struct Case {
    char const* name;
    OxShapeStateCacheKey key;
  };
  // Each row breaks one part of the key. The accessors must then refuse in their own way: a null
  // pointer, false, the shared null record, or a distance of 0. A caller that gets 0 back can
  // therefore not tell a refused key from touching shapes.
  for (Case const& c :
       {Case{"no such manipulator", OxShapeStateCacheKey(2, 0, 0)},
        Case{"no such link", OxShapeStateCacheKey(0, 1, 0)},
        Case{"no such shape", OxShapeStateCacheKey(0, 0, 5)},
        Case{"unset link", OxShapeStateCacheKey(0, -1, 0)}, Case{"invalid", OxShapeStateCacheKey()}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(db.allocateAndGetData(c.key, b, scene.system), nullptr);
    EXPECT_FALSE(db.allocateAndSetData(b, c.key, scene.system, OxShapeProximityData()));
    EXPECT_FALSE(db.allocateAndSetProximityDistance(c.key, b, scene.system, 1.0));
    EXPECT_EQ(&db.allocateAndGetProximityData(c.key, b, scene.system),
              &OxSystemShapeProximityState::m_theNullShapeData);
    EXPECT_EQ(db.allocateAndGetProximityDistance(c.key, b, scene.system), 0.0);
  }

  // A positive distance clears the collision flag, a contact leaves it.
  OxShapeStateCacheKey const c(0, -2, 0);
  // The three distances walk through the rule: at -0.1 the mark is set by hand, 0.0 still counts
  // as contact and keeps it, and 0.5 clears it. The last write uses the keys in reverse and still
  // reaches the same record.
  ASSERT_TRUE(db.allocateAndSetProximityDistance(c, b, scene.system, -0.1));
  db.setCollisionOccured(c, b, true);
  ASSERT_TRUE(db.allocateAndSetProximityDistance(c, b, scene.system, 0.0));
  EXPECT_TRUE(db.collisionOccured(c, b));
  EXPECT_TRUE(db.isDistanceValid(c, b));
  ASSERT_TRUE(db.allocateAndSetProximityDistance(b, c, scene.system, 0.5));
  EXPECT_FALSE(db.collisionOccured(c, b));
  EXPECT_EQ(db.allocateAndGetProximityDistance(c, b, scene.system), 0.5);

  // Whole records and vectors follow the caller's key order.
  ASSERT_TRUE(db.allocateAndSetProximityVector(a, b, scene.system, OxVector(1, 2, 3)));
  // The vector comes back as it was written even though the keys are exchanged: it is neither
  // negated nor reordered.
  EXPECT_EQ(db.allocateAndGetProximityVector(b, a, scene.system), OxVector(1, 2, 3));
  OxShapeProximityData given;
  given.setCollisionPointPrimaryObject1(OxVector(0, 0, 7));
  ASSERT_TRUE(db.allocateAndSetProximityData(a, b, scene.system, given));
  EXPECT_TRUE(db.isValid(b, a));
  EXPECT_EQ(db.allocateAndGetProximityData(a, b, scene.system).collisionPointPrimaryObject1(),
            OxVector(0, 0, 7));
  // In a whole record the two sides do follow the keys: what was object 1 for (a, b) is object 2
  // for (b, a).
  EXPECT_EQ(db.allocateAndGetProximityData(b, a, scene.system).collisionPointPrimaryObject2(),
            OxVector(0, 0, 7));
}

TEST(OxProximityDatabase, ASystemChangeMakesEveryRecordStale) {
  TwoArms scene(0.0, 0.0, OxVector(3, 0, 0));
  OxSystemShapeProximityState db;
  EXPECT_TRUE(db.resizeDatabaseToSystem(scene.system));
  EXPECT_TRUE(db.isInitialized());
  OxShapeStateCacheKey const a(0, 0, 0), b(1, -2, 0);
  // Sizing the database to the system creates the record for a rod against a base ball, which the
  // first test above had to allocate.
  ASSERT_NE(db.getData(a, b), nullptr);
  db.setValid(a, b);
  ASSERT_TRUE(db.isValid(a, b));
  // Resized again (after a change of the system): the kept cell is stale.
  db.resizeDatabaseToSystem(scene.system);
  EXPECT_FALSE(db.isValid(a, b));
  db.setValid(a, b);
  db.setIsInitialized(false);
  // The record was marked valid just before, yet clearing the flag of the whole database overrides
  // it.
  EXPECT_FALSE(db.isValid(a, b));
  EXPECT_FALSE(db.isInitialized());
}

TEST(OxLinkProximity, DistancesAndWitnessPointsAgreeWithSampling) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> angle(-M_PI, M_PI);
  OxVector const baseB(1.2, 0.3, 0.25);
  for (int trial = 0; trial < 8; ++trial) {
    SCOPED_TRACE(trial);
    double const qa = angle(gen), qb = angle(gen);
    TwoArms scene(qa, qb, baseB);
    OxVector const a0 = kZero, a1(std::cos(qa), std::sin(qa), 0);
    OxVector const b0 = baseB, b1 = baseB + OxVector(std::cos(qb), std::sin(qb), 0);
    // The last argument is the sum of the two radii. Sampling finds the distance between some
    // points of the centre lines, so it can only come out too large; hence the answer may lie up
    // to 5e-3 away from it but not above it.
    double const sampled = sampledCapsuleDistance(a0, a1, b0, b1, 0.2);
    OxManipulatorStateCacheKey const ka(0), kb(1);
    // Starts far from both rods, so that a query which leaves the points unwritten fails the
    // surface checks.
    OxVector w1(9, 9, 9), w2(9, 9, 9);
    double const d = scene.rod(0).distanceAndWitnessPointsTo(
        scene.rod(1), ka, kb, scene.system, scene.state(0), scene.state(1), scene.db(), 0u, false, w1, w2);
    EXPECT_NEAR(d, sampled, 5e-3);
    EXPECT_LE(d, sampled + 1e-9);
    // Witness 1 on this link's capsule, witness 2 on the other's, system frame.
    EXPECT_NEAR(segmentDistance(w1, a0, a1), 0.1, 1e-6);
    EXPECT_NEAR(segmentDistance(w2, b0, b1), 0.1, 1e-6);
    // Holds for overlapping rods too: the distance is then negative, and the points are as far
    // apart as the rods are deep.
    EXPECT_NEAR((w1 - w2).mag(), std::fabs(d), 1e-6);
    // The reverse order gives the same distance and the points exchanged.
    OxVector v1, v2;
    double const r = scene.rod(1).distanceAndWitnessPointsTo(
        scene.rod(0), kb, ka, scene.system, scene.state(1), scene.state(0), scene.db(), 0u, false, v1, v2);
    EXPECT_NEAR(r, d, 1e-9);
    EXPECT_TRUE(v1.approxEq(w2, 1e-6));
    // The system form answers the same through the shape query.
    double const s = scene.rod(0).distanceTo(scene.rod(1), ka, kb, scene.system, scene.active, 0.0, 0u);
    EXPECT_NEAR(s, d, 1e-9);
  }
}

TEST(OxLinkProximity, ALinkWithoutShapesIsNoCandidate) {
  OxIndividualManipulator bare =
      arm({boundedCapsule(kZero, OxVector(1, 0, 0), 0.1)}, ball(kZero, 0.1), 0.0, "a");
  OxManipulatorLink empty;
  empty.setLabel("a-empty");
  bare.addLinkToEndOfChain(empty);
  // The chain now has one more link than when it was built, so the table of pairs that may collide
  // is made again for the longer chain.
  bare.buildSelfCollisionLinkMap();
  OxManipulatorSystem const system =
      systemOf({bare, arm({boundedCapsule(kZero, OxVector(1, 0, 0), 0.1)}, ball(kZero, 0.1), 0.0, "b")});
  OxSystemActiveState active;
  active.setNonredundantState(stateOf({positionAt(kZero, {0, 0}), positionAt(OxVector(0, 0.1, 0), {0})}));
  OxManipulatorLink const& shapeless = *system.manipulators()[0].linkByIndex(1);
  OxManipulatorLink const& rod = *system.manipulators()[1].linkByIndex(0);
  OxManipulatorStateCacheKey const ka(0), kb(1);
  double const inf = std::numeric_limits<double>::infinity();
  // Infinity, unlike 0 or a failure value, drops out of a minimum over link pairs, and it lies
  // beyond any finite tolerance.
  EXPECT_EQ(shapeless.distanceTo(rod, ka, kb, system, active, 0.0, 0u), inf);
  EXPECT_EQ(shapeless.distanceTo(rod, ka, kb, system, active.manipulatorActiveStateVector()[0],
                                 active.manipulatorActiveStateVector()[1], active.shapeProximityState(), 0u),
            inf);
  EXPECT_FALSE(shapeless.checkIntersect(rod, ka, kb, system, active, 0u, 0.0));
  // The manipulators' distance is that of the pairs that have shapes: the
  // rods overlap, the shapeless link does not make it 0.
  double const d =
      system.manipulators()[0].distanceTo(system.manipulators()[1], ka, kb, active, system, 0.0, 1e300, 0u);
  EXPECT_NEAR(d, -0.1, 1e-9);
}

TEST(OxLinkProximity, AManipulatorWithoutShapesIsInfinitelyFar) {
  // Its bounding sphere is the default one of radius 10 about the origin,
  // 10.5 deep into the ball's: that overlap is no distance of any shape.
  OxIndividualManipulator bare;
  bare.setLabel("bare");
  OxManipulatorSystem const system = systemOf({bare, body(ball(kZero, 0.5), "ball")});
  OxSystemActiveState active;
  active.setNonredundantState(stateOf({positionAt(kZero, {}), positionAt(kZero, {})}));
  OxIndividualManipulator const& a = system.manipulators()[0];
  OxIndividualManipulator const& b = system.manipulators()[1];
  OxManipulatorStateCacheKey const ka(0), kb(1);
  EXPECT_EQ(a.distanceTo(b, ka, kb, active, system, 0.0, 1e300, 0u), std::numeric_limits<double>::infinity());
  OxVector w1(1, 2, 3), w2(4, 5, 6);
  EXPECT_EQ(a.distanceAndWitnessPointsTo(b, ka, kb, active, system, 0.0, 1e300, 0u, false, w1, w2),
            std::numeric_limits<double>::infinity());
  // With nothing to measure, the witness point keeps the value it came in with, so callers must
  // look at the distance before using the points.
  EXPECT_TRUE(w1 == OxVector(1, 2, 3));
  EXPECT_FALSE(a.checkIntersect(b, active, system, 0u, 0.0));
  // Below the cut-off the spheres' distance still ends the query early.
  EXPECT_NEAR(a.distanceTo(b, ka, kb, active, system, 0.0, -20.0, 0u), -10.5, 1e-12);
}

TEST(OxLinkProximity, CollectingCheckDescribesEachContactFromThisLinksSide) {
  // A's rod along x; B's ball base sits on it, penetrating by 0.05.
  TwoArms scene(0.0, 0.0, OxVector(0.5, -2.85, 0));
  OxManipulatorStateCacheKey const ka(0), kb(1);
  OxManipulatorLink const& rodA = scene.rod(0);
  OxManipulatorLink const& baseB = scene.manipulator(1);
  struct Side {
    char const* name;
    OxManipulatorLink const* link;
    OxManipulatorLink const* other;
    OxManipulatorStateCacheKey k1, k2;
    unsigned int m1, m2;
  };
  for (Side const& side :
       {Side{"rod first", &rodA, &baseB, ka, kb, 0, 1}, Side{"ball first", &baseB, &rodA, kb, ka, 1, 0}}) {
    SCOPED_TRACE(side.name);
    // Drops what the first side stored, so that the second side measures for itself and does not
    // read the first one's record.
    scene.db().invalidateAll();
    OxXmlVectorType<OxCollisionDescriptor> descriptors;
    // Starts at a wrong number on purpose: this form sets the count, it does not add to it.
    unsigned int count = 7;
    ASSERT_TRUE(side.link->checkIntersect(*side.other, side.k1, side.k2, scene.system, scene.active, 0u, 0.0,
                                          descriptors, count));
    ASSERT_EQ(count, 1u);
    ASSERT_EQ(descriptors.size(), 1u);
    OxCollisionDescriptor const& c = descriptors[0];
    EXPECT_EQ(c.link1Pointer(), side.link);
    EXPECT_EQ(c.link2Pointer(), side.other);
    EXPECT_NEAR(c.separationDistance(), -0.05, 1e-6);
    // Both contact points name one point of the system, each in its link's
    // primary frame.
    OxCoordinateSystemTransformation const& X1 =
        side.link->primaryFrameInSystem(scene.state(side.m1).activePositionState());
    OxCoordinateSystemTransformation const& X2 =
        side.other->primaryFrameInSystem(scene.state(side.m2).activePositionState());
    OxVector const p = X1 * c.contactPointRel1();
    EXPECT_TRUE(p.approxEq(X2 * c.contactPointRel2(), 1e-9));
    EXPECT_NEAR(p.x, 0.5, 1e-6);
    // The contact point is the middle of the overlap. The rod's surface is at y 0.1 and the ball's
    // lowest point at 0.15 - 0.1 = 0.05, so y is 0.075.
    EXPECT_NEAR(p.y, 0.075, 1e-6);
    // Only the direction along y is fixed here; the sign is left open because it depends on which
    // link asks.
    EXPECT_NEAR(std::fabs(c.collisionNormal().y), 1.0, 1e-6);
  }

  // Apart: false, nothing collected.
  TwoArms apart(0.0, 0.0, OxVector(0.5, -2.5, 0));
  OxXmlVectorType<OxCollisionDescriptor> descriptors;
  // Leftovers from an earlier query must go: three descriptors and a count of 4 both have to end
  // at 0.
  descriptors.resize(3);
  unsigned int count = 4;
  EXPECT_FALSE(apart.rod(0).checkIntersect(apart.manipulator(1), ka, kb, apart.system, apart.active, 0u, 0.0,
                                           descriptors, count));
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(descriptors.size(), 0u);
}

TEST(OxLinkProximity, ACollectedContactHoldsWhatTheStoreStepWritesOnItsRecord) {
  // The collecting check stores the contact on the pair's record and reads
  // it back for the descriptor: the store step run once more on a copy may
  // not change the record (the bodies rest, so the velocities it shifts are
  // equal), and the descriptor holds the record's values. A ball 0.05 deep
  // in a box: the box measures, so its record names the box first, from
  // either side.
  OxBox const box(OxCoordinateSystemTransformation(kZero), OxVector(1.0, 0.1, 1.0));
  OxManipulatorSystem const system = systemOf({body(box, "box"), body(ball(kZero, 0.1), "ball")});
  OxSystemActiveState active;
  active.setNonredundantState(stateOf({positionAt(kZero, {}), positionAt(OxVector(0.2, 0.15, 0.3), {})}));
  OxIndividualManipulator const& boxBody = system.manipulators()[0];
  OxIndividualManipulator const& ballBody = system.manipulators()[1];
  OxShapeStateCacheKey const boxKey(0, -2, 0), ballKey(1, -2, 0);
  struct Side {
    char const* name;
    OxManipulatorLink const* link;
    OxManipulatorLink const* other;
    unsigned int m1, m2;
  };
  for (Side const& side :
       {Side{"box first", &boxBody, &ballBody, 0, 1}, Side{"ball first", &ballBody, &boxBody, 1, 0}}) {
    SCOPED_TRACE(side.name);
    active.shapeProximityState().invalidateAll();
    OxXmlVectorType<OxCollisionDescriptor> descriptors;
    unsigned int count = 0;
    Ox::PrintCapture capture;
    ASSERT_TRUE(side.link->checkIntersect(*side.other, OxManipulatorStateCacheKey(side.m1),
                                          OxManipulatorStateCacheKey(side.m2), system, active, 0u, 0.0,
                                          descriptors, count));
    // The collecting check must run without printing anything, so no step of it took an error
    // path.
    EXPECT_EQ(capture.text(), "");
    ASSERT_EQ(count, 1u);
    OxCollisionDescriptor const& c = descriptors[0];
    // Holds on both passes, so the caller's own link may turn up as link 2. Code that reads a
    // descriptor has to look at the pointers and not assume the order of its own call.
    EXPECT_EQ(c.link1Pointer(), &boxBody);
    EXPECT_NEAR(c.separationDistance(), -0.05, 1e-9);
    OxShapeProximityData const* stored = active.shapeProximityState().getData(boxKey, ballKey);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(active.shapeProximityState().isValid(boxKey, ballKey));

    // The store step is repeated on a copy, so that the record it is compared with stays as the
    // check left it.
    OxSystemActiveState again(active);
    OxXmlVectorType<OxManipulatorActiveState>& states = again.manipulatorActiveStateVector();
    boxBody.computeAndStoreCollisionInformation(&ballBody, boxKey, ballKey, states[0], states[1],
                                                again.shapeProximityState());
    OxShapeProximityData const* restored = again.shapeProximityState().getData(boxKey, ballKey);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(*restored == *stored);

    // Compared exactly, not within a tolerance, because the descriptor is filled from the record
    // itself.
    EXPECT_EQ(c.separationDistance(), stored->distance());
    EXPECT_TRUE(c.contactPointRel1() == stored->collisionPointPrimaryObject1());
    EXPECT_TRUE(c.contactPointRel2() == stored->collisionPointPrimaryObject2());
    EXPECT_TRUE(c.collisionNormal() == stored->lineOfAction());
  }
}

TEST(OxLinkProximity, NoPenetrationPointsLeaveTheRecordInvalid) {
  TwoArms scene(0.0, 0.0, OxVector(0.5, -2.85, 0));
  // Creates the records first; the store works on an existing record and gets both penetration
  // points from it.
  scene.db().resizeDatabaseToSystem(scene.system);
  OxShapeStateCacheKey const k1(0, 0, 0), k2(1, -2, 0);
  scene.rod(0).computeAndStoreCollisionInformation(&scene.manipulator(1), k1, k2, scene.state(0),
                                                   scene.state(1), scene.db());
  // The bodies do overlap, but without a point on each shape there is no line of action, so the
  // step must leave the record stale and its line at zero.
  EXPECT_FALSE(scene.db().isValid(k1, k2));
  EXPECT_EQ(scene.db().getProximityData(k1, k2)->lineOfAction(), OxVector());

  Ox::PrintCapture capture;
  // A missing other link is reported and the call returns, without the pointer being followed.
  scene.rod(0).computeAndStoreCollisionInformation(nullptr, k1, k2, scene.state(0), scene.state(1),
                                                   scene.db());
  EXPECT_EQ(capture.text(), "OxManipulatorLink::computeAndStoreCollisionInformation-->null pointer");
}

TEST(OxLinkProximity, AStoredContactIsStampedAsTheStatesSetValidWould) {
  TwoArms scene(0.0, 0.0, OxVector(0.5, -2.85, 0));
  scene.db().resizeDatabaseToSystem(scene.system);
  OxShapeStateCacheKey const k1(0, 0, 0), k2(1, -2, 0);
  ASSERT_TRUE(scene.db().insertPenetrationPointShape1Primary(k1, k2, OxVector(0.5, 0.1, 0)));
  ASSERT_TRUE(scene.db().insertPenetrationPointShape2Primary(k1, k2, OxVector(0, 0.05, 0)));
  // After two invalidations a valid record can only come from the stamp that the store itself
  // writes. The penetration points inserted above have to survive them, since the store cannot
  // work without the points.
  scene.db().invalidateAll();
  scene.db().invalidateAll();
  scene.rod(0).computeAndStoreCollisionInformation(&scene.manipulator(1), k1, k2, scene.state(0),
                                                   scene.state(1), scene.db());
  EXPECT_TRUE(scene.db().isValid(k1, k2));
  // Calling setValid on a copy must change nothing: if the store's stamp differed in any member,
  // the two records would no longer be equal.
  OxSystemShapeProximityState stamped(scene.db());
  stamped.setValid(k1, k2);
  ASSERT_TRUE(stamped.getData(k1, k2) && scene.db().getData(k1, k2));
  EXPECT_TRUE(*stamped.getData(k1, k2) == *scene.db().getData(k1, k2));
}

TEST(OxLinkProximity, TheStoreWritesTheTransformationProductsOfTheFrames) {
  // The store works on plain placements; the products and inverses of the
  // frames as transformations, and the record's former assignments, are the
  // reference, bit for bit: random arms, random newest penetration points,
  // the keys in either order (so either sense of the record).
  std::mt19937 random(29);
  std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
  for (int trial = 0; trial < 200; ++trial) {
    TwoArms scene(3.0 * coordinate(random), 3.0 * coordinate(random),
                  OxVector(coordinate(random), -2.5 + coordinate(random), coordinate(random)));
    scene.db().resizeDatabaseToSystem(scene.system);
    // Even trials name the rod first and odd ones the ball. Links, keys and states are all chosen
    // by this one flag, because the store expects the first key to belong to the link it is called
    // on.
    bool const rodFirst = trial % 2 == 0;
    OxShapeStateCacheKey const rodKey(0, 0, 0), baseKey(1, -2, 0);
    OxShapeStateCacheKey const& k1 = rodFirst ? rodKey : baseKey;
    OxShapeStateCacheKey const& k2 = rodFirst ? baseKey : rodKey;
    OxManipulatorLink const& link = rodFirst ? scene.rod(0) : scene.manipulator(1);
    OxManipulatorLink const& other = rodFirst ? scene.manipulator(1) : scene.rod(0);
    OxManipulatorActiveState& state1 = scene.state(rodFirst ? 0 : 1);
    OxManipulatorActiveState& state2 = scene.state(rodFirst ? 1 : 0);
    OxVector const q1(coordinate(random), coordinate(random), coordinate(random));
    OxVector const q2(coordinate(random), coordinate(random), coordinate(random));
    ASSERT_TRUE(scene.db().insertPenetrationPointShape1Primary(k1, k2, q1));
    ASSERT_TRUE(scene.db().insertPenetrationPointShape2Primary(k1, k2, q2));
    // Copied before the call, since the store overwrites the record in place and the reference
    // needs its former velocities and sense. The name expected further down is a reference to this
    // same copy.
    OxShapeProximityData before = *scene.db().getProximityData(k1, k2);
    link.computeAndStoreCollisionInformation(&other, k1, k2, state1, state2, scene.db());
    OxShapeProximityData const* stored = scene.db().getProximityData(k1, k2);
    ASSERT_NE(stored, nullptr);

    OxCoordinateSystemTransformation const& P1 = link.primaryFrameInSystem(state1.activePositionState());
    OxCoordinateSystemTransformation const& P2 = other.primaryFrameInSystem(state2.activePositionState());
    OxVector const p1 = P1 * q1;
    OxVector const p2 = P2 * q2;
    // Both contact points are the middle between the two penetration points. They are then
    // expressed in each link's own primary frame, so the two stored vectors differ although they
    // name one place.
    OxVector const m = (p1 + p2) * 0.5;
    OxShapeProximityData& expected = before;
    // The line of action points from the second shape's penetration point to the first one's.
    expected.setLineOfAction((p1 - p2).unitVector());
    expected.setCollisionPointPrimaryObject1(P1.inverse() * m);
    expected.setCollisionPointPrimaryObject2(P2.inverse() * m);
    // Mathematically this is just P1^-1 * P2, but the products round differently. The comparison
    // is exact, so the order of operations is part of what is being tested.
    OxCoordinateSystemTransformation const relative = (P2.inverse() * P1).inverse();
    OxCoordinateSystemTransformation stamped;
    // A record keeps one fixed order of its two objects. When the keys name them the other way
    // round, the stored transform is the inverse of the one for the caller's order.
    stamped = expected.proximitySense() ? relative.inverse() : relative;
    // The former velocities have to be moved to the last ones before the new ones are written; the
    // other way round both would hold the new values.
    expected.setLastVelocityPrimaryObject1(expected.velocityPrimaryObject1());
    expected.setLastVelocityPrimaryObject2(expected.velocityPrimaryObject2());
    expected.setVelocityPrimaryObject1(link.primaryFrameVelocityInSystem(state1));
    expected.setVelocityPrimaryObject2(other.primaryFrameVelocityInSystem(state2));
    expected.setUpdateTime(scene.db().updateTime());
    expected.setDistanceUpdateTime(scene.db().updateTime());
    // Turns a vector into a list of doubles, so that == compares the components exactly and a
    // failure prints the numbers.
    auto const bits = [](OxVector const& v) { return std::vector<double>{v.x, v.y, v.z}; };
    ASSERT_EQ(bits(stored->lineOfAction()), bits(expected.lineOfAction())) << "trial " << trial;
    ASSERT_EQ(bits(stored->collisionPointPrimaryObject1()), bits(expected.collisionPointPrimaryObject1()));
    ASSERT_EQ(bits(stored->collisionPointPrimaryObject2()), bits(expected.collisionPointPrimaryObject2()));
    ASSERT_TRUE(stored->relXformObject1() == stamped) << "trial " << trial;
    ASSERT_EQ(stored->relXformObject1().mode(), stamped.mode());
    // The rest of the record as the store's steps leave it.
    expected.setRelXformObject1(relative);
    ASSERT_TRUE(*stored == expected) << "trial " << trial;
  }
}

TEST(OxLinkProximity, TheCollectingCheckMeasuresAtTheTransformationProductOfTheFrames) {
  // The check places the pair on plain values; the pair query made at the
  // transformations' own product P1^-1 P2 and the store of every pair found
  // are the reference, bit for bit, on the records and the descriptors:
  // rods against bases (general placements) and bases against bases
  // (translations only), in both orders.
  std::mt19937 random(37);
  std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
  int contacts = 0;
  for (int trial = 0; trial < 300; ++trial) {
    TwoArms scene(
        3.0 * coordinate(random), 3.0 * coordinate(random),
        OxVector(0.2 * coordinate(random), -2.8 + 0.2 * coordinate(random), 0.2 * coordinate(random)));
    // Four cases in turn: A's rod with B's base, B's rod with A's base, A's base with B's, and B's
    // base with A's.
    int const kind = trial % 4;
    unsigned int const m1 = kind % 2;
    unsigned int const m2 = 1 - m1;
    OxManipulatorLink const& link = kind < 2 ? scene.rod(m1) : scene.manipulator(m1);
    OxManipulatorLink const& other = scene.manipulator(m2);
    OxShape const* top1 = link.shapeContainer().topElement();
    OxShape const* top2 = other.shapeContainer().topElement();
    ASSERT_TRUE(top1 && top2);

    // The check and the reference each work on a copy of the same state, so neither can profit
    // from records that the other wrote.
    OxSystemActiveState checked(scene.active);
    OxXmlVectorType<OxCollisionDescriptor> descriptors;
    unsigned int count = 0;
    bool const hit =
        link.checkIntersect(other, OxManipulatorStateCacheKey(m1), OxManipulatorStateCacheKey(m2),
                            scene.system, checked, 0u, 0.0, descriptors, count);

    // The check's steps at level 0: the coarsest volumes first, proven or
    // measured apart, then the fine shapes with their contact pairs stored.
    OxSystemActiveState reference(scene.active);
    OxSystemShapeProximityState& proximity = reference.shapeProximityState();
    if (!proximity.isInitialized()) proximity.resizeDatabaseToSystem(scene.system);
    auto& states = reference.manipulatorActiveStateVector();
    OxCoordinateSystemTransformation const X_12 =
        link.primaryFrameInSystem(states[m1].activePositionState()).inverse() *
        other.primaryFrameInSystem(states[m2].activePositionState());
    // The link is set afterwards because a base's index is the special value 0xFFFFFFFE; taking it
    // from the link serves rods and bases alike.
    OxLinkStateCacheKey k1(m1, 0);
    k1.setLinkID(link.linkIndex());
    OxLinkStateCacheKey k2(m2, 0);
    k2.setLinkID(other.linkIndex());
    OxShape::ShapeKeyPairList pairs;
    std::vector<bool> flags;
    // The shape with the higher type number does the measuring, and the first one when the types
    // are equal. When the roles are exchanged, the keys are exchanged too and the transform is
    // inverted, so the records still name the right links.
    auto const measure = [&](OxShape const& a, OxShape const& b, bool penetration, double& distance,
                             OxShape::ShapeKeyPairList* found, std::vector<bool>* foundFlags) {
      return a.type() < b.type()
                 ? b.distanceQuery(a, k2, k1, X_12.inverse(), penetration, proximity, distance, found,
                                   foundFlags)
                 : a.distanceQuery(b, k1, k2, X_12, penetration, proximity, distance, found, foundFlags);
    };
    // From the fine shapes the search first goes down to the coarsest volume of each link, where a
    // far pair can be dismissed cheaply.
    OxShape const* c1 = top1;
    OxShape const* c2 = top2;
    while (c1->lowerFidelityRepresentation()) c1 = c1->lowerFidelityRepresentation();
    while (c2->lowerFidelityRepresentation()) c2 = c2->lowerFidelityRepresentation();
    bool apart = false;
    // At level 0 the coarse test only runs if one of the coarsest volumes lies above that level.
    // Otherwise the shapes are already those that the fine query would use, and the test would
    // measure them twice.
    if (0u < c1->bvhLevel() || 0u < c2->bvhLevel()) {
      double distance = 1e300;
      if (OxSeparationBound::apartBeyond(*c1, *c2, X_12, 0.0)) {
        OxShapeStateCacheKey key1(k1);
        key1.setShapeID(c1->proximityDatabaseIndex());
        OxShapeStateCacheKey key2(k2);
        key2.setShapeID(c2->proximityDatabaseIndex());
        // Nothing is measured when the bound alone proves the gap, so a contact mark from an
        // earlier query has to be cleared by hand here.
        proximity.setCollisionOccured(key1, key2, false);
        apart = true;
      } else if (measure(*c1, *c2, false, distance, nullptr, nullptr) && distance > 0.0) {
        apart = true;
      }
    }
    if (!apart) {
      // Climbs back towards the finer shapes until the level is reached or no finer one exists.
      while (c1->higherFidelityRepresentation() && 0u < c1->bvhLevel())
        c1 = c1->higherFidelityRepresentation();
      while (c2->higherFidelityRepresentation() && 0u < c2->bvhLevel())
        c2 = c2->higherFidelityRepresentation();
      // Penetration is left out as soon as one of the shapes is handled by its box only or takes
      // no part in the dynamics.
      bool const penetration =
          !(c1->useAABB() || c2->useAABB() || c1->bypassDynamics() || c2->bypassDynamics());
      double distance = 0.0;
      ASSERT_TRUE(measure(*c1, *c2, penetration, distance, &pairs, &flags));
    }
    for (auto const& pair : pairs) {
      // The query may return a pair with the other link's key first. The store must then be called
      // on that link, with links and states exchanged to match the keys.
      bool const mine = pair.first.manipID() == m1 && pair.first.linkID() == k1.linkID();
      if (mine)
        link.computeAndStoreCollisionInformation(&other, pair.first, pair.second, states[m1], states[m2],
                                                 proximity);
      else
        other.computeAndStoreCollisionInformation(&link, pair.first, pair.second, states[m2], states[m1],
                                                  proximity);
    }

    // Compares the complete database, so a record touched needlessly by the check fails as well,
    // not only a wrong one.
    ASSERT_TRUE(checked.shapeProximityState() == proximity) << "trial " << trial;
    ASSERT_EQ(hit, !pairs.empty()) << "trial " << trial;
    ASSERT_EQ(count, pairs.size()) << "trial " << trial;
    for (unsigned int i = 0; i < pairs.size(); ++i) {
      OxShapeProximityData const* got =
          checked.shapeProximityState().getData(pairs[i].first, pairs[i].second);
      OxShapeProximityData const* expected = proximity.getData(pairs[i].first, pairs[i].second);
      ASSERT_TRUE(got && expected);
      ASSERT_TRUE(*got == *expected) << "trial " << trial;
      ASSERT_EQ(got->relXformObject1().mode(), expected->relXformObject1().mode());
      // Comparing the raw bytes is stricter than ==, which would take 0.0 and -0.0 for equal.
      std::uint64_t a = 0, b = 0;
      std::memcpy(&a, &descriptors[i].separationDistance(), sizeof a);
      std::memcpy(&b, &expected->distance(), sizeof b);
      ASSERT_EQ(a, b) << "trial " << trial;
      ++contacts;
    }
  }
  // Enough of the random arms meet to make the comparison count.
  EXPECT_GT(contacts, 30);
}
TEST(OxLinkProximity, SubTreeBoxEnclosesTheChildrenAndBoxesComeOnePerCapsule) {
  TwoArms scene(0.3, 0.0, OxVector(3, 0, 0));
  OxIndividualManipulator const& a = scene.manipulator(0);
  OxManipulatorActivePositionState& position = scene.state(0).activePositionState();
  OxAxisAlignedBoundingBox own, child, tree;
  a.axisAlignedBoundingBoxInSystem(position, own);
  scene.rod(0).axisAlignedBoundingBoxInSystem(position, child);
  a.subTreeAxisAlignedBoundingBoxInSystem(position, tree);
  // The tree's box is the union of the base's and the rod's: minima for the lower bounds and
  // maxima for the upper ones.
  EXPECT_EQ(tree.xMin(), std::min(own.xMin(), child.xMin()));
  EXPECT_EQ(tree.yMax(), std::max(own.yMax(), child.yMax()));
  EXPECT_EQ(tree.zMin(), std::min(own.zMin(), child.zMin()));

  OxXmlVectorType<OxAxisAlignedBoundingBox> boxes;
  // One box and the id 42 are already there. The call has to append to both lists and keep them
  // the same length, so that a box and its id share an index.
  boxes.resize(1);
  std::vector<unsigned int> ids{42};
  scene.rod(0).axisAlignedBoundingBoxVectorInSystem(position, boxes, ids);
  ASSERT_EQ(boxes.size(), 2u);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], 42u);
  // The chain's capsule is fitted around the shape: a hair larger.
  EXPECT_NEAR(boxes[1].xMax(), child.xMax(), 1e-6);
  EXPECT_NEAR(boxes[1].yMin(), child.yMin(), 1e-6);
}

TEST(OxManipulatorProximity, IntersectionAndSelfCollisionQueries) {
  // B's base ball penetrates A's rod.
  TwoArms touching(0.0, 0.0, OxVector(0.5, -2.85, 0));
  OxIndividualManipulator const& a = touching.manipulator(0);
  OxIndividualManipulator const& b = touching.manipulator(1);
  EXPECT_TRUE(a.checkIntersect(b, touching.active, touching.system, 0u, 0.0));
  EXPECT_TRUE(b.checkIntersect(a, touching.active, touching.system, 0u, 0.0));
  OxXmlVectorType<OxCollisionDescriptor> descriptors;
  unsigned int count = 5;
  EXPECT_TRUE(a.checkIntersect(b, touching.active, 0u, 0.0, touching.system, descriptors, count));
  EXPECT_EQ(count, 1u);
  // The vector is sized for more contacts than were found. Only the first count entries describe
  // contacts, so loops must run to the count and not to the size.
  EXPECT_EQ(descriptors.size(), a.jointAndBaseDof());
  EXPECT_EQ(descriptors[0].link1Pointer(), a.linkByIndex(0));
  EXPECT_EQ(descriptors[0].link2Pointer(), &b);
  EXPECT_NEAR(descriptors[0].separationDistance(), -0.05, 1e-6);

  // Later separated queries on the same links report no contact.
  TwoArms apart(0.0, 0.0, OxVector(0.5, -2.5, 0));
  EXPECT_FALSE(
      apart.manipulator(0).checkIntersect(apart.manipulator(1), apart.active, apart.system, 0u, 0.0));
  EXPECT_FALSE(apart.manipulator(0).checkIntersect(apart.manipulator(1), apart.active, 0u, 0.0, apart.system,
                                                   descriptors, count));
  EXPECT_EQ(count, 0u);

  // Self collision follows the candidate table.
  OxIndividualManipulator folded =
      arm({ball(kZero, 0.3), ball(kZero, 0.3)}, ball(OxVector(0, 5, 0), 0.1), 0.2, "arm");
  OxManipulatorSystem system = systemOf({folded});
  OxSystemActiveState active;
  active.setNonredundantState(stateOf({positionAt(kZero, {0, 0})}));
  unsigned int selfCount = 0;
  OxXmlVectorType<OxCollisionDescriptor> selfDescriptors;
  EXPECT_FALSE(system.manipulators()[0].checkSelfCollision(active, system, 0u, 0.0));
  EXPECT_FALSE(system.manipulators()[0].checkSelfCollision(active, 0u, system, selfDescriptors, selfCount));
  // The table is changed on a copy and set back, and the system is then built again from the
  // changed arm.
  OxManipulatorSelfCollisionLinkMap map = folded.selfCollisionLinkMap();
  ASSERT_TRUE(map.setLinkCollisionCanditateByIdentifier("arm-link0", "arm-link1", true));
  folded.setSelfCollisionLinkMap(map);
  system = systemOf({folded});
  // A new active state, so that nothing remembered from the queries on the former system can
  // affect the answer.
  OxSystemActiveState fresh;
  fresh.setNonredundantState(stateOf({positionAt(kZero, {0, 0})}));
  EXPECT_TRUE(system.manipulators()[0].checkSelfCollision(fresh, system, 0u, 0.0));
  // The collecting form continues from the given count and appends one.
  selfCount = 2;
  selfDescriptors.resize(2);
  EXPECT_TRUE(system.manipulators()[0].checkSelfCollision(fresh, 0u, system, selfDescriptors, selfCount));
  EXPECT_EQ(selfCount, 3u);
  // The count went from 2 to 3 while the vector grew to 7. The entries at 0 and 1 belong to the
  // caller, and the new contact is at index 2.
  EXPECT_EQ(selfDescriptors.size(), 7u);
  EXPECT_EQ(selfDescriptors[2].link1Pointer(), system.manipulators()[0].linkByIndex(0));
  EXPECT_EQ(selfDescriptors[2].link2Pointer(), system.manipulators()[0].linkByIndex(1));
}

TEST(OxShapeCollisions, ModesCollectEveryOrTheDeepestEvent) {
  TwoArms scene(0.0, 0.0, OxVector(3, 0, 0));
  OxSystemActiveCollisionState& collisions = scene.active.collisionState();
  // The collision lists must be sized to the system before events can be inserted by manipulator,
  // link and shape index.
  collisions.resizeToSystem(scene.system);
  OxShape const& shape = *scene.rod(0).shapeContainer().topElement();
  OxLinkStateCacheKey const link(0, 0);
  unsigned int const index = shape.proximityDatabaseIndex();
  std::vector<OxShapeCollisionEvent> events;
  // Nothing recorded: the deepest of nothing is one event of depth 0.
  EXPECT_TRUE(
      shape.collisions(scene.active, link, scene.system, OxShape::OxCollisionQueryOptions(1), 0.0, events));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].penetrationDepth(), 0.0);
  // The values show that the deepest event is the one with the largest signed depth: 0.5 is
  // chosen, and -0.5 does not count as equally deep.
  for (double depth : {-0.2, 0.5, -0.5}) {
    OxShapeCollisionEvent event;
    event.setPenetrationDepth(depth);
    ASSERT_TRUE(collisions.insertCollision(0, 0, index, event));
  }
  events.clear();
  EXPECT_TRUE(
      shape.collisions(scene.active, link, scene.system, OxShape::OxCollisionQueryOptions(1), 0.0, events));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].penetrationDepth(), 0.5);
  events.clear();
  EXPECT_TRUE(
      shape.collisions(scene.active, link, scene.system, OxShape::OxCollisionQueryOptions(0), 0.0, events));
  ASSERT_EQ(events.size(), 3u);
  // All events are returned in the order in which they were inserted, so -0.5 is last.
  EXPECT_EQ(events[2].penetrationDepth(), -0.5);
  EXPECT_TRUE(
      shape.collisions(scene.active, link, scene.system, OxShape::OxCollisionQueryOptions(2), 0.0, events));
  // The list was not cleared before this query, so a size still at 3 means that this mode succeeds
  // without adding an event.
  EXPECT_EQ(events.size(), 3u);
  // The link interactions were processed: one zero force per manipulator.
  EXPECT_TRUE(scene.active.generalForceValid());
  EXPECT_EQ(scene.active.generalForceVector().size(), 2u);
}

namespace {

/// A non-convex mesh (a tetrahedron marked non-convex) around `centre`.
OxTriPhysicalExtent nonConvexMesh(OxVector const& centre) {
  OxXmlVectorVector points;
  for (OxVector const& p : {OxVector(0.2, 0, 0), OxVector(-0.1, 0.17, 0), OxVector(-0.1, -0.17, 0),
                            OxVector(0, 0, 0.2)})
    points.pushBack(centre + p);
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups(1);
  // Four triangles over the points 0 to 3, each wound anticlockwise as seen from outside. For face
  // 0, 2, 1 the normal points along -z, away from the apex.
  unsigned const faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
  for (auto const& f : faces) {
    OxTriangle triangle;
    triangle.setPointIndices(f[0], f[1], f[2]);
    groups[0].second().pushBack(triangle);
  }
  OxTriPhysicalExtent mesh;
  mesh.setPoints(points);
  // The points do form a convex body, so it is this flag, not the geometry, that rules out the
  // queries for convex shapes.
  mesh.setIsConvex(false);
  mesh.setSurfKeyTriVecPairVector(groups);
  return mesh;
}

}  // namespace

TEST(OxLinkProximity, AnUnsupportedPairIsAFailureNeverADistance) {
  // Two bodies of non-convex meshes without box engines: no distance exists.
  OxManipulatorSystem const system = systemOf({body(nonConvexMesh(kZero), "a"), body(nonConvexMesh(kZero), "b")});
  OxSystemActiveState active;
  active.setNonredundantState(stateOf({positionAt(kZero, {}), positionAt(OxVector(2, 0, 0), {})}));
  OxIndividualManipulator const& a = system.manipulators()[0];
  OxIndividualManipulator const& b = system.manipulators()[1];
  OxManipulatorStateCacheKey const ka(0), kb(1);
  Ox::PrintCapture capture;
  // The qualified name calls the link's own distance for the two bases and not the manipulator's
  // search over its links, which is tested further down.
  EXPECT_EQ(a.OxManipulatorLink::distanceTo(b, ka, kb, system, active, 0.0, 0u), OxShape::failedDistance());
  EXPECT_NE(capture.text().find("OxManipulatorLink::distanceTo-->Error computing distance"), std::string::npos);
  EXPECT_EQ(a.OxManipulatorLink::distanceTo(b, ka, kb, system, active.manipulatorActiveStateVector()[0],
                                            active.manipulatorActiveStateVector()[1], active.shapeProximityState(),
                                            0u),
            OxShape::failedDistance());
  capture.clear();
  // The manipulator's search must pass the failure on. If it skipped the failing pair it would end
  // with infinity, and two bodies of unknown distance would pass for far apart.
  EXPECT_EQ(a.distanceTo(b, ka, kb, active, system, 0.0, 1e300, 0u), OxShape::failedDistance());
  EXPECT_NE(capture.text().find("OxIndividualManipulator::distanceTo-->link pair query failed\n"), std::string::npos);
  // A yes-or-no check has no value for failure, so this pair answers false; a caller that must
  // know the difference has to ask for the distance.
  EXPECT_FALSE(a.OxManipulatorLink::checkIntersect(b, ka, kb, system, active, 0u, 0.0));
}

namespace {

/// A link box whose surface weighs `metric` in the collision measure.
OxBox weightedBox(double metric) {
  OxBox box(OxCoordinateSystemTransformation(OxVector(-0.1, 0, 0)), OxVector(0.1, 0.03, 0.03));
  OxDataMap properties;
  properties.add("oxCollisionAvoidanceMetric", metric);
  OxShape::SurfaceMap surfaces;
  // Two steps give the weight its effect: the map ties the name to the properties, and the box
  // then selects that name as its surface. The queries read the result through the link's lookup.
  surfaces.add(OxXmlBasicType<std::string>(std::string("weighted")), properties);
  box.setSurfaces(surfaces);
  box.setSurfaceProperty("weighted");
  return box;
}

/// An arm of four links along DH x axes, boxes and capsules in turn (the
/// capsules bounded by themselves, so that their checks start with the
/// coarse test), on a box base; link 1 weighs metricOfLink1 in the collision
/// measure.
OxIndividualManipulator boxAndCapsuleArm(std::string const& label, double metricOfLink1 = 1.0) {
  OxIndividualManipulator m;
  m.setShape(OxBox(OxCoordinateSystemTransformation(), OxVector(0.06, 0.06, 0.06)));
  m.setLabel(label);
  for (unsigned int k = 0; k < 4; ++k) {
    // Twists of plus and minus 90 degrees in turn make neighbouring joint axes perpendicular, so
    // random angles spread the arm in space instead of in one plane.
    double const alpha = k % 2 == 0 ? M_PI / 2 : -M_PI / 2;
    if (k % 2 == 0)
      m.addLinkToEndOfChain(dhLink(0.2, alpha, 0.0, boundedCapsule(OxVector(-0.2, 0, 0), kZero, 0.04),
                                   label + std::to_string(k)));
    else
      m.addLinkToEndOfChain(
          dhLink(0.2, alpha, 0.0, weightedBox(k == 1 ? metricOfLink1 : 1.0), label + std::to_string(k)));
  }
  // Both steps depend on the whole chain and so come after the last link has been added: one makes
  // the table of link pairs, the other fits a sphere around the arm.
  m.buildSelfCollisionLinkMap();
  m.fitAbsoluteBoundingSphere();
  return m;
}

}  // namespace

TEST(OxLinkProximity, CollisionCheckAnswersAsTheMeasuredDistance) {
  // Two arms over a slab, reaching each other and the slab: every link pair
  // of different manipulators is checked at the tolerances around its
  // measured distance, touching pairs included.
  OxManipulatorSystem const system =
      systemOf({boxAndCapsuleArm("a"), boxAndCapsuleArm("b"),
                body(OxBox(OxCoordinateSystemTransformation(OxVector(0, -0.05, 0)), OxVector(1.0, 0.05, 0.6)),
                     "slab")});
  std::mt19937 gen(29);
  std::uniform_real_distribution<double> angle(-M_PI, M_PI);
  int within = 0;
  int beyond = 0;
  for (int trial = 0; trial < 150; ++trial) {
    std::vector<double> qa(4), qb(4);
    for (double& q : qa) q = angle(gen);
    for (double& q : qb) q = angle(gen);
    OxManipulatorSystemState const state =
        stateOf({positionAt(OxVector(-0.2, 0.3, 0), qa), positionAt(OxVector(0.3, 0.3, 0.1), qb),
                 positionAt(kZero, {})});
    // The checking state keeps its records from one pair to the next, as in normal use, while the
    // measuring state is invalidated before each distance. A check that trusted an outdated record
    // would then disagree.
    OxSystemActiveState checking;
    OxSystemActiveState measuring;
    checking.setNonredundantState(state);
    measuring.setNonredundantState(state);
    measuring.shapeProximityState().resizeDatabaseToSystem(system);
    auto& states = measuring.manipulatorActiveStateVector();
    forEachCrossLinkPair(system, [&](unsigned int m1, unsigned int i, OxManipulatorLink const& link,
                                     unsigned int m2, unsigned int j, OxManipulatorLink const& other) {
      OxManipulatorStateCacheKey const k1(m1), k2(m2);
      measuring.shapeProximityState().invalidateAll();
      double const d =
          link.distanceTo(other, k1, k2, system, states[m1], states[m2], measuring.shapeProximityState(), 0u);
      (d <= 0.02 ? within : beyond) += 1;
      // Slightly less than the measured distance: for d 0.02 it is lower by 1.02e-12. Together
      // with d itself this tests the boundary from both sides: a tolerance equal to the distance
      // counts as a collision, and one just below it does not.
      double const below = d - 1e-12 * (1.0 + std::fabs(d));
      for (double const tolerance : {0.0, 0.02, d, below}) {
        SCOPED_TRACE(testing::Message() << "trial " << trial << " links " << m1 << "/" << i << " and " << m2
                                        << "/" << j << " distance " << d << " tolerance " << tolerance);
        ASSERT_EQ(link.checkIntersect(other, k1, k2, system, checking, 0u, tolerance), tolerance >= d);
      }
    });
    // An ASSERT inside the lambda only leaves the lambda, so the loop over the trials has to be
    // stopped here.
    if (HasFatalFailure()) return;
  }
  // All 150 trials visit 35 pairs, 5250 in total. The floors make sure that enough of them fall on
  // each side of the tolerance.
  EXPECT_GT(within, 100);
  EXPECT_GT(beyond, 1000);
}

namespace {

/// Arm a's rod touching arm b's base ball, found in contact by the
/// collecting check, then the arms moved apart: the pair is still marked
/// from its contact.
struct RodLeavingBall : testing::Test {
  // The references below point into this member, so it has to be declared before them: members are
  // initialised in the order of declaration. A capsule whose end points coincide serves as a ball.
  OxManipulatorSystem const system =
      systemOf({arm({capsule(kZero, OxVector(1, 0, 0), 0.1)},
                    capsule(OxVector(0, -3, 0), OxVector(0, -3, 0), 0.1), 0.0, "a"),
                arm({capsule(kZero, OxVector(1, 0, 0), 0.1)},
                    capsule(OxVector(0, 3, 0), OxVector(0, 3, 0), 0.1), 0.0, "b")});
  OxSystemActiveState active;
  OxManipulatorLink const& rod = *system.manipulators()[0].linkByIndex(0);
  OxManipulatorLink const& ballBase = system.manipulators()[1];
  OxManipulatorStateCacheKey const ka{0}, kb{1};
  OxShapeStateCacheKey const k1{0, 0, 0}, k2{1, -2, 0};

  void SetUp() override {
    active.setNonredundantState(
        stateOf({positionAt(kZero, {0.0}), positionAt(OxVector(0.5, -2.85, 0), {0.0})}));
    // Gives the pair a record, in which the contact mark can be kept across the change of state.
    active.shapeProximityState().resizeDatabaseToSystem(system);
    OxXmlVectorType<OxCollisionDescriptor> descriptors;
    unsigned int count = 0;
    ASSERT_TRUE(rod.checkIntersect(ballBase, ka, kb, system, active, 0u, 0.0, descriptors, count));
    ASSERT_TRUE(active.shapeProximityState().collisionOccured(k1, k2));
    // Puts the ball's centre at y 1.0, which leaves a gap of 0.8. Changing the positions does not
    // clear the contact mark, and that is the situation the tests need.
    active.setNonredundantState(
        stateOf({positionAt(kZero, {0.0}), positionAt(OxVector(0.5, -2.0, 0), {0.0})}));
  }
};

}  // namespace

TEST_F(RodLeavingBall, APairCheckedApartIsNoLongerInContact) {
  // A contact found by the collecting check marks the pair; checked again
  // after the arms moved apart, the pair is out of contact, so that its next
  // contact starts afresh.
  EXPECT_FALSE(rod.checkIntersect(ballBase, ka, kb, system, active, 0u, 0.0));
  // The mark has to be cleared even if the pair is dismissed without a full measurement, so each
  // early way out of the check needs to do it.
  EXPECT_FALSE(active.shapeProximityState().collisionOccured(k1, k2));
}

TEST(OxLinkProximity, CollisionQueryAnswersAsTheMeasuredDistances) {
  // Each candidate pair of the broad phase counts exactly when it may
  // collide (its manipulator's self-collision map, or links of two
  // manipulators), both links weigh at least the threshold and it measures a
  // distance of at most 0; arm b's link 1 weighs less and never counts. A
  // manipulator collides when one of its candidates counts.
  OxStatedSystem stated;
  stated.setSystem(
      systemOf({boxAndCapsuleArm("a"), boxAndCapsuleArm("b", 0.5),
                body(OxBox(OxCoordinateSystemTransformation(OxVector(0, -0.05, 0)), OxVector(1.0, 0.05, 0.6)),
                     "slab")}));
  stated.addCompatibleState();
  OxManipulatorSystem const& system = stated.system();
  std::mt19937 gen(31);
  std::uniform_real_distribution<double> angle(-M_PI, M_PI);
  int counted = 0;
  int outweighed = 0;
  OxSystemActiveState checking;
  OxSystemActiveState querying;
  OxStatedSystem::PropagationResults results;
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<double> qa(4), qb(4);
    for (double& q : qa) q = angle(gen);
    for (double& q : qb) q = angle(gen);
    OxManipulatorSystemState const state =
        stateOf({positionAt(OxVector(-0.2, 0.25, 0), qa), positionAt(OxVector(0.2, 0.25, 0.1), qb),
                 positionAt(kZero, {})});
    checking.setNonredundantState(state);
    querying.setNonredundantState(state);
    // The threshold of 1.0 lies between the weight of b's link 1, which is 0.5, and the boxes'
    // weight of 1.0. It has to match the one given to the candidate test below.
    stated.checkForCollisions(querying, 1.0, 0u, results);
    OxSystemActiveState measuring;
    measuring.setNonredundantState(state);
    measuring.shapeProximityState().resizeDatabaseToSystem(system);
    checking.shapeProximityState().resizeDatabaseToSystem(system);
    auto& states = measuring.manipulatorActiveStateVector();
    bool expected[3] = {false, false, false};
    // The candidates come from the checking state, and the distances from a state of their own, so
    // the expected answers do not depend on records that the tested function writes.
    for (auto const& candidate : checking.systemActiveBoundingBoxState().intersectionList(
             system, checking.manipulatorActiveStateVector())) {
      unsigned int const m1 = candidate.first.first, m2 = candidate.second.first;
      OxManipulatorLink const& link = *system.manipulators()[m1].linkByIndex(candidate.first.second);
      OxManipulatorLink const& other = *system.manipulators()[m2].linkByIndex(candidate.second.second);
      // The table only concerns links of one manipulator; links of two different ones may always
      // collide.
      bool const allowed =
          m1 != m2 || system.manipulators()[m1].canCollide(candidate.first.second, candidate.second.second);
      bool const weighty =
          link.lookupCollisionAvoidanceMetric() >= 1.0 && other.lookupCollisionAvoidanceMetric() >= 1.0;
      measuring.shapeProximityState().invalidateAll();
      double const d = link.distanceTo(other, OxManipulatorStateCacheKey(m1), OxManipulatorStateCacheKey(m2),
                                       system, states[m1], states[m2], measuring.shapeProximityState(), 0u);
      bool const counts = allowed && weighty && d <= 0.0;
      // Counts pairs that do touch but are dropped for their weight alone. Without such pairs the
      // threshold would never decide anything.
      outweighed += allowed && !weighty && d <= 0.0;
      counted += counts;
      // A collision counts for both manipulators involved; in a self collision the two indices are
      // the same and one flag is set.
      if (counts) expected[m1] = expected[m2] = true;
      SCOPED_TRACE(testing::Message()
                   << "trial " << trial << " links " << m1 << "/" << candidate.first.second << " and " << m2
                   << "/" << candidate.second.second << " distance " << d);
      ASSERT_EQ(collisionCandidateIntersects(candidate, checking, system, true, true, 0u, 0.0, 1.0), counts);
    }
    for (unsigned int m = 0; m < 3; ++m) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << " manipulator " << m);
      ASSERT_EQ(results[m].collisionOccurred(), expected[m]);
    }
  }
  EXPECT_GT(counted, 100);
  EXPECT_GT(outweighed, 10);
}

TEST_F(RodLeavingBall, TheCandidateTestLeavesAPairMarkedInContactToTheCheck) {
  // The candidate test skips far pairs only when they are out of contact
  // already: a pair still marked from its last contact goes through the
  // check, which clears the mark.
  EXPECT_FALSE(linksSettledApart(rod, ballBase, ka, kb, active, 0u, 0.0));
  // Pairs of manipulator and link: A's rod against B's base, which again has the index 0xFFFFFFFE.
  OxSystemActiveBoundingBoxState::IntersectionList::value_type const candidate{{0u, 0u}, {1u, 0xFFFFFFFEu}};
  // The distance alone would settle this pair. It still has to go through the full check, whose
  // side effect of clearing the mark is what the next line looks for.
  EXPECT_FALSE(collisionCandidateIntersects(candidate, active, system, true, true, 0u, 0.0, 1.0));
  EXPECT_FALSE(active.shapeProximityState().collisionOccured(k1, k2));
  // Out of contact now, the far pair is settled without the check.
  EXPECT_TRUE(linksSettledApart(rod, ballBase, ka, kb, active, 0u, 0.0));
}

namespace previous {

// The first measured shapes as they were chosen before: the coarsest
// volumes, walked up to the level's fine shapes when the coarse test does
// not run.
OxShape const* coarsest(OxShape const* shape) {
  while (shape->lowerFidelityRepresentation()) shape = shape->lowerFidelityRepresentation();
  return shape;
}

// Climbs while a finer shape exists and the current one lies above the wanted level. If no shape
// is fine enough, the finest one is returned and its level may still be too high.
OxShape const* fineShape(OxShape const* shape, unsigned int level) {
  while (shape->higherFidelityRepresentation() && level < shape->bvhLevel())
    shape = shape->higherFidelityRepresentation();
  return shape;
}

bool linksSettledApart(OxManipulatorLink const& link1, OxManipulatorLink const& link2, unsigned int m1,
                       unsigned int m2, OxSystemActiveState& state, unsigned int level, double tolerance) {
  OxShape const* first1 = coarsest(link1.shapeContainer().topElement());
  OxShape const* first2 = coarsest(link2.shapeContainer().topElement());
  // If both coarsest volumes already lie at or below the wanted level, no coarse test would run,
  // and the pair is judged by its fine shapes from the start.
  if (level >= first1->bvhLevel() && level >= first2->bvhLevel()) {
    first1 = fineShape(first1, level);
    first2 = fineShape(first2, level);
  }
  auto& states = state.manipulatorActiveStateVector();
  // Settled means two things: the balls around the shapes are farther apart than the tolerance,
  // and the record of these very shapes has no contact mark. A marked pair must go on to the
  // check, which clears the mark.
  if (!OxSeparationBound::ballsApartBeyond(*first1, *first2,
                                           link1.primaryFrameInSystem(states[m1].activePositionState()),
                                           link2.primaryFrameInSystem(states[m2].activePositionState()),
                                           tolerance))
    return false;
  // The keys use linkIndex() and the shape's own database index, so the mark is looked up on the
  // record of the shapes chosen above and not on that of another representation.
  OxShapeStateCacheKey const k1(m1, link1.linkIndex(), first1->proximityDatabaseIndex());
  OxShapeStateCacheKey const k2(m2, link2.linkIndex(), first2->proximityDatabaseIndex());
  return !state.shapeProximityState().collisionOccured(k1, k2);
}

}  // namespace previous

TEST(OxLinkProximity, SettledPairsAnswerAsTheirFirstFormAtEveryLevel) {
  // Capsule links inside fat balls, box links and a slab, at every level and
  // at two tolerances, some pairs just checked into contact: a far pair is
  // settled exactly as the first form of the choice of shapes settled it.
  auto fatArm = [](std::string const& label) {
    OxIndividualManipulator m;
    m.setShape(OxBox(OxCoordinateSystemTransformation(), OxVector(0.06, 0.06, 0.06)));
    m.setLabel(label);
    for (unsigned int k = 0; k < 4; ++k) {
      OxCapsule rod = capsule(OxVector(-0.2, 0, 0), kZero, 0.04);
      // The rod reaches 0.1 + 0.04 = 0.14 from its middle, but its bounding ball has radius 0.25.
      // The coarse and the fine choice therefore often give different answers, and a wrong choice
      // of shape is noticed.
      rod.addExplicitBoundingVolume(ball(OxVector(-0.1, 0, 0), 0.25));
      double const alpha = k % 2 == 0 ? M_PI / 2 : -M_PI / 2;
      m.addLinkToEndOfChain(k % 2 == 0 ? dhLink(0.2, alpha, 0.0, rod, label + std::to_string(k))
                                       : dhLink(0.2, alpha, 0.0, weightedBox(1.0), label + std::to_string(k)));
    }
    m.buildSelfCollisionLinkMap();
    m.fitAbsoluteBoundingSphere();
    return m;
  };
  OxManipulatorSystem const system = systemOf(
      {fatArm("a"), fatArm("b"),
       body(OxBox(OxCoordinateSystemTransformation(OxVector(0, -0.05, 0)), OxVector(1.0, 0.05, 0.6)), "slab")});
  std::mt19937 gen(31);
  std::uniform_real_distribution<double> angle(-M_PI, M_PI);
  unsigned int settled = 0, open = 0;
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<double> qa(4), qb(4);
    for (double& q : qa) q = angle(gen);
    for (double& q : qb) q = angle(gen);
    OxSystemActiveState active;
    active.setNonredundantState(stateOf({positionAt(OxVector(-0.2, 0.3, 0), qa),
                                         positionAt(OxVector(0.3, 0.3, 0.1), qb), positionAt(kZero, {})}));
    active.shapeProximityState().resizeDatabaseToSystem(system);
    active.shapeProximityState().setIsInitialized(true);
    OxStatedSystem::PropagationResults results;
    OxStatedSystem stated;
    stated.setSystem(system);
    if (trial % 2 == 0) stated.checkForCollisions(active, 0.05, 1, results);  // marks pairs in contact
    forEachCrossLinkPair(system, [&](unsigned int m1, unsigned int i, OxManipulatorLink const& link,
                                     unsigned int m2, unsigned int j, OxManipulatorLink const& other) {
      for (unsigned int level = 0; level < 3; ++level)
        for (double const tolerance : {0.0, 0.05}) {
          // Evaluated before the tested function on the same state, so the reference sees the
          // marks as the collision query left them.
          bool const expected = previous::linksSettledApart(link, other, m1, m2, active, level, tolerance);
          SCOPED_TRACE(testing::Message() << "trial " << trial << " links " << m1 << "/" << i << " and " << m2
                                          << "/" << j << " level " << level);
          ASSERT_EQ(linksSettledApart(link, other, OxManipulatorStateCacheKey(m1), OxManipulatorStateCacheKey(m2),
                                      active, level, tolerance),
                    expected);
          (expected ? settled : open) += 1;
        }
    });
    if (HasFatalFailure()) return;
  }
  // Six combinations of level and tolerance for 35 pairs in 60 trials make 12600 comparisons; both
  // outcomes have to be well represented.
  EXPECT_GT(settled, 1000u);
  EXPECT_GT(open, 1000u);
}

TEST(OxLinkProximity, LinkBoxesAreThoseOfTheirFirstForm) {
  // Box and capsule links (and box bases) at random joint angles: each
  // link's box holds, bit for bit, the bounds of its capsule bounding volume
  // placed in the system, as set one by one through the box's setters.
  OxManipulatorSystem const system = systemOf({boxAndCapsuleArm("a"), boxAndCapsuleArm("b")});
  std::mt19937 gen(37);
  std::uniform_real_distribution<double> angle(-M_PI, M_PI);
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<double> qa(4), qb(4);
    for (double& q : qa) q = angle(gen);
    for (double& q : qb) q = angle(gen);
    OxSystemActiveState active;
    active.setNonredundantState(
        stateOf({positionAt(OxVector(-0.2, 0.3, 0), qa), positionAt(OxVector(0.3, 0.3, 0.1), qb)}));
    for (unsigned int m = 0; m < 2; ++m) {
      OxIndividualManipulator const& arm = system.manipulators()[m];
      OxManipulatorActivePositionState& position = active.manipulatorActiveStateVector()[m].activePositionState();
      for (unsigned int i = 0; i <= arm.jointDof(); ++i) {
        OxManipulatorLink const& link = i == arm.jointDof() ? arm : *arm.linkByIndex(i);
        OxCapsule const& capsule = *link.shapeContainer().topElement()->capsuleBoundingVolume();
        // Places the capsule's end points in the system frame. The sphere swept between them then
        // reaches its radius beyond the outer end point along each axis, whatever the orientation.
        OxCoordinateSystemTransformation const& X_SP = link.primaryFrameInSystem(position);
        OxVector const a = X_SP * capsule.lineSegment().endpoint0();
        OxVector const b = X_SP * capsule.lineSegment().endpoint1();
        double const r = capsule.radius();
        OxAxisAlignedBoundingBox expected;
        // For end points at x -0.2 and 0 and a radius of 0.04 the box runs from -0.24 to 0.04.
        expected.setXMin(std::min(a.x, b.x) - r);
        expected.setXMax(std::max(a.x, b.x) + r);
        expected.setYMin(std::min(a.y, b.y) - r);
        expected.setYMax(std::max(a.y, b.y) + r);
        expected.setZMin(std::min(a.z, b.z) - r);
        expected.setZMax(std::max(a.z, b.z) + r);
        // Filled beforehand with bounds far from either arm, so that a bound the call fails to
        // write is noticed.
        OxAxisAlignedBoundingBox box(-9, 9, -9, 9, -9, 9);
        link.axisAlignedBoundingBoxInSystem(position, box);
        SCOPED_TRACE(testing::Message() << "trial " << trial << " link " << m << "/" << i);
        EXPECT_EQ(box.minimum(), expected.minimum());
        EXPECT_EQ(box.maximum(), expected.maximum());
      }
    }
  }
}
