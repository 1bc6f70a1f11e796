/*
 * Checks the record kept for a pair of shapes, its descriptor, and the table in which a system
 * keeps those records. A record holds its per-object values in two slots, and its sense flag
 * decides which slot the names "object 1" and "object 2" reach. The table turns that flag at a
 * lookup, so that object 1 is the shape of the caller's first key. Record tests therefore flip the
 * sense by hand, while table tests ask for one pair in both orders. Validity rests on stamps
 * compared with the table's current generation, so results can expire while their values stay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "tests/geometry/oxTestShapes.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Gives each index its own vector, for example 3 becomes (3, 6, -3), so a swapped or misplaced
// value shows. Index 0 gives the zero vector, which is also what reading an absent ring entry
// returns.
OxVector point(int i) { return OxVector(i, 2.0 * i, -i); }

// Walks one descriptor through default, copy, change and assignment. Both keys and the stated
// system take part in equality, so each change has to break it and each copy has to restore it.
TEST(OxShapeProximityDescriptor, KeysAndSystemCompareAndCopy) {
  OxShapeProximityDescriptor a;
  EXPECT_EQ(a.key1(), OxShapeStateCacheKey::invalidKey());
  EXPECT_EQ(a.key2(), OxShapeStateCacheKey::invalidKey());
  EXPECT_EQ(a.statedSystem(), nullptr);
  EXPECT_EQ(a, OxShapeProximityDescriptor::testObject());

  OxShapeProximityDescriptor b(OxShapeStateCacheKey(1, 2, 3), OxShapeStateCacheKey(0, -2, 0));
  EXPECT_NE(a, b);
  OxShapeProximityDescriptor c(b);
  EXPECT_EQ(c, b);
  EXPECT_TRUE(c.equality(&b));
  // The address of a merely serves as a non-null value. It points to no stated system, so nothing
  // here may dereference it.
  c.setStatedSystem(reinterpret_cast<OxStatedSystem const*>(&a));
  EXPECT_NE(c, b);
  a = c;
  EXPECT_EQ(a, c);
  // A step from 0 to 1 in the last number of key 2 has to be enough to make the two differ.
  a.setKey2(OxShapeStateCacheKey(0, -2, 1));
  EXPECT_NE(a, c);
}

// Writing and reading both succeed although the document carries no keys, so a descriptor read
// from it keeps the keys it had.
TEST(OxShapeProximityDescriptor, XmlFormIsEmpty) {
  OxShapeProximityDescriptor d(OxShapeStateCacheKey(1, 2, 3), OxShapeStateCacheKey(4, 5, 6));
  std::string buffer;
  ASSERT_TRUE(d.writeToBuffer(buffer, OxGeom::OxShapeProximityDescriptorToken));
  // These keys match neither the defaults nor those of d, so a read that loaded or reset them
  // would be noticed.
  OxShapeProximityDescriptor read(OxShapeStateCacheKey(7, 7, 7), OxShapeStateCacheKey(8, 8, 8));
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_EQ(read.key1(), OxShapeStateCacheKey(7, 7, 7));
  EXPECT_TRUE(d.selfTest());
}

// Pins the starting values that other code relies on. The three stamps start at 4294967295, the
// largest 32-bit unsigned number, so a new record does not count as current in a table whose
// generation is still low.
TEST(OxShapeProximityData, DefaultsAndStamps) {
  OxShapeProximityData d;
  EXPECT_EQ(d.distance(), 0.0);
  EXPECT_FALSE(d.collisionOccurred());
  EXPECT_TRUE(d.proximitySense());
  EXPECT_EQ(d.frictionMode(), 2u);
  EXPECT_EQ(d.updateTime(), 4294967295u);
  EXPECT_EQ(d.distanceUpdateTime(), 4294967295u);
  EXPECT_EQ(d.witnessPointsUpdateTime(), 4294967295u);
  EXPECT_EQ(d.numPenetrationPoints(), 0u);
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), OxVector::zeroVector());
  {
    OxScratchFolder const scratch;
    EXPECT_TRUE(d.selfTest());
  }
}

// Values are set while the sense is true and read after it is turned. Nothing moves in storage:
// the same slot just answers to the other object's name, so what was object 1's point is now
// object 2's.
TEST(OxShapeProximityData, SenseSelectsTheSlots) {
  OxShapeProximityData d;
  OxVector const p(1, 2, 3), q(4, 5, 6);
  d.setCollisionPointPrimaryObject1(p);
  d.setWitnessPoints(p, q);
  d.setVelocityPrimaryObject1(OxGeneralMotion(p, q));
  d.setProximitySense(false);
  EXPECT_EQ(d.collisionPointPrimaryObject2(), p);
  EXPECT_EQ(d.velocityPrimaryObject2(), OxGeneralMotion(p, q));
  OxVector w1, w2;
  // Written as (p, q) under sense true, the pair comes back as (q, p) under sense false.
  d.getWitnessPoints(w1, w2);
  EXPECT_EQ(w1, q);
  EXPECT_EQ(w2, p);

  // Object 1's ring is slot 1 now, but the count is always slot 0's.
  d.insertPenetrationPointShape1Primary(p);
  EXPECT_EQ(d.numPenetrationPoints(), 0u);
  // The first argument names the object under the current sense, not the slot. Index 0 finds p
  // here, and index 1 finds the same p once the sense is turned back.
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), p);
  d.setProximitySense(true);
  EXPECT_EQ(d.penetrationPointPrimary(1, 0), p);
  // Object indices are 0 and 1; any other index reads as the zero vector instead of reaching
  // outside the slots.
  EXPECT_EQ(d.penetrationPointPrimary(2, 0), OxVector::zeroVector());
}

// Under sense true a set followed by a get yields the inverse, which is computed and so compared
// with a tolerance. Under sense false the same value comes back unchanged and must match exactly.
TEST(OxShapeProximityData, RelativeTransformationIsStoredFromSenseFalse) {
  OxCoordinateSystemTransformation const xf(OxVector(1, 2, 3), OxOrientation::testObject());
  OxShapeProximityData d;
  d.setRelXformObject1(xf);
  EXPECT_TRUE(d.relXformObject1().approxEq(xf.inverse(), 1e-12));
  d.setProximitySense(false);
  d.setRelXformObject1(xf);
  EXPECT_EQ(d.relXformObject1(), xf);
}

// Age 0 is the newest point and higher ages go back in time. After points 0, 1 and 2, age 0 gives
// point 2 and age 2 gives point 0.
TEST(OxShapeProximityData, RingsKeepTheLastFortyPoints) {
  OxShapeProximityData d;
  for (int i = 0; i < 3; ++i) d.insertPenetrationPointShape1Primary(point(i));
  EXPECT_EQ(d.numPenetrationPoints(), 3u);
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), point(2));
  EXPECT_EQ(d.penetrationPointPrimary(0, 2), point(0));
  // With three points stored, age 3 has no entry: the pointer form answers null, the value form
  // the zero vector.
  EXPECT_EQ(d.getPenetrationPointShape1Primary(3), nullptr);
  EXPECT_EQ(d.penetrationPointPrimary(0, 3), OxVector::zeroVector());

  // These 38 further points make 41 in all, one more than the ring holds. Point 0 is overwritten,
  // the count stops at 40, and the oldest age, 39, gives point 1.
  for (int i = 3; i < 41; ++i) d.insertPenetrationPointShape1Primary(point(i));
  EXPECT_EQ(d.numPenetrationPoints(), 40u);
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), point(40));
  EXPECT_EQ(d.penetrationPointPrimary(0, 39), point(1));
  for (unsigned int age = 0; age < 40; ++age) {
    EXPECT_EQ(d.penetrationPointPrimary(0, age), point(40 - static_cast<int>(age))) << age;
  }
  // Ages beyond the ring still land inside it.
  EXPECT_NE(d.getPenetrationPointShape1Primary(1000), nullptr);

  // A reset must also hide the old entries: after one new point, age 1 is null again even though
  // 40 points had been stored before.
  d.resetPenetrationPointBuffers();
  EXPECT_EQ(d.numPenetrationPoints(), 0u);
  d.insertPenetrationPointShape1Primary(point(7));
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), point(7));
  EXPECT_EQ(d.getPenetrationPointShape1Primary(1), nullptr);
}

// Fills a record with values that differ from the defaults and from each other, so tests can tell
// which field a value came from. The sense stays at its default, true, and the directional tests
// depend on that.
OxShapeProximityData filledRecord() {
  OxShapeProximityData d;
  d.setDistance(0.25);
  d.setCollisionOccurred(true);
  d.setProximityVector(OxVector(1, 0, 0));
  d.setLineOfAction(OxVector(0, 1, 0));
  d.setCollisionPointPrimaryObject1(point(1));
  d.setCollisionPointPrimaryObject2(point(2));
  d.setStaticStartCollisionPointInPrimary1(point(3));
  d.setStaticStartCollisionPointInPrimary2(point(4));
  d.setRelXformObject1(OxCoordinateSystemTransformation(OxVector(1, 2, 3), OxOrientation::testObject()));
  d.setLastVelocityPrimaryObject1(OxGeneralMotion(point(5), point(6)));
  d.setLastVelocityPrimaryObject2(OxGeneralMotion(point(7), point(8)));
  d.setVelocityPrimaryObject1(OxGeneralMotion(point(9), point(10)));
  d.setVelocityPrimaryObject2(OxGeneralMotion(point(11), point(12)));
  d.setFrictionMode(1);
  d.setStaticStartPrimaryFrame1InSystem(OxCoordinateSystemTransformation(point(13)));
  d.setStaticStartPrimaryFrame2InSystem(OxCoordinateSystemTransformation(point(14)));
  // The rings get different lengths, one point for shape 1 and two for shape 2, so exchanging them
  // also changes the reported count.
  d.insertPenetrationPointShape1Primary(point(15));
  d.insertPenetrationPointShape2Primary(point(16));
  d.insertPenetrationPointShape2Primary(point(17));
  d.setFirstCollisionOccurred(true);
  d.setWitnessPoints(point(18), point(19));
  d.setUpdateTime(3);
  d.setDistanceUpdateTime(4);
  d.setWitnessPointsUpdateTime(5);
  d.setClosestPoint1(1);
  d.setClosestPoint2(2);
  return d;
}

// Copy construction and assignment must both give an equal record, and then a single change to any
// of the listed members must make it unequal.
TEST(OxShapeProximityData, CopiesCompareEqualAndEveryMemberCounts) {
  OxShapeProximityData const d = filledRecord();
  OxShapeProximityData copy(d);
  EXPECT_EQ(copy, d);
  EXPECT_TRUE(copy.equality(&d));
  OxShapeProximityData assigned;
  assigned = d;
  EXPECT_EQ(assigned, d);

  struct Case {
    char const* name;
    void (*change)(OxShapeProximityData&);
  };
  // Each row changes one member through a plain function pointer, so its lambda cannot capture
  // anything. The NaN row matters because a test of the form "difference above a tolerance" is
  // false for NaN and would report the records as equal.
  Case const cases[] = {
      {"distance", [](OxShapeProximityData& r) { r.setDistance(1.0); }},
      {"nan distance",
       [](OxShapeProximityData& r) { r.setDistance(std::numeric_limits<double>::quiet_NaN()); }},
      {"collision point", [](OxShapeProximityData& r) { r.setCollisionPointPrimaryObject2(OxVector()); }},
      {"ring", [](OxShapeProximityData& r) { r.insertPenetrationPointShape1Primary(OxVector()); }},
      {"sense", [](OxShapeProximityData& r) { r.setProximitySense(false); }},
      {"closest", [](OxShapeProximityData& r) { r.setClosestPoint2(0); }},
      {"witness stamp", [](OxShapeProximityData& r) { r.setWitnessPointsUpdateTime(0); }},
      {"first collision", [](OxShapeProximityData& r) { r.setFirstCollisionOccurred(false); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new copy, so an earlier change cannot hide a member that the
    // comparison overlooks.
    OxShapeProximityData changed(d);
    c.change(changed);
    EXPECT_NE(changed, d);
  }
}

// Copies a record as seen from the other object: per-object values change places, while distance,
// collision flag and update time carry over as they are.
TEST(OxShapeProximityData, DirectionalInversionSwapsTheObjects) {
  OxShapeProximityData const src = filledRecord();
  OxShapeProximityData d;
  // Friction mode 0 differs from the source's 1. It has to survive the copy, as does the sense,
  // because the target keeps its own values for both.
  d.setFrictionMode(0);
  d.setProximitySense(true);
  d.copyDataWithDirectionalInversion(src);
  EXPECT_EQ(d.collisionPointPrimaryObject1(), src.collisionPointPrimaryObject2());
  EXPECT_EQ(d.collisionPointPrimaryObject2(), src.collisionPointPrimaryObject1());
  EXPECT_EQ(d.velocityPrimaryObject1(), src.velocityPrimaryObject2());
  EXPECT_EQ(d.lastVelocityPrimaryObject2(), src.lastVelocityPrimaryObject1());
  // The rings change places whole and keep their order: shape 2 of the source had points 16 and
  // 17, so object 1 now gives 17 at age 0 and 16 at age 1.
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), src.penetrationPointPrimary(1, 0));
  EXPECT_EQ(d.penetrationPointPrimary(1, 0), src.penetrationPointPrimary(0, 0));
  EXPECT_EQ(d.penetrationPointPrimary(0, 1), src.penetrationPointPrimary(1, 1));
  // Witness points are copied slot for slot, not exchanged.
  OxVector w1, w2, s1, s2;
  d.getWitnessPoints(w1, w2);
  src.getWitnessPoints(s1, s2);
  EXPECT_EQ(w1, s1);
  EXPECT_EQ(w2, s2);
  // The inverse of the stored inverse, stored inverted again (sense true).
  EXPECT_TRUE(d.relXformObject1().approxEq(src.relXformObject1(), 1e-12));
  EXPECT_EQ(d.distance(), src.distance());
  EXPECT_TRUE(d.collisionOccurred());
  EXPECT_EQ(d.updateTime(), 3u);
  EXPECT_EQ(d.frictionMode(), 0u);
  EXPECT_TRUE(d.proximitySense());
  // The static start data, the first collision flag and the closest points are not part of this
  // copy, so the target still shows its defaults.
  EXPECT_EQ(d.staticStartCollisionPointInPrimary1(), OxVector());
  EXPECT_FALSE(d.firstCollisionOccurred());
  EXPECT_EQ(d.closestPoint1(), 0u);
}

// Moves what the next step needs out of the previous record, once with the objects in the same
// roles and once with the roles exchanged.
TEST(OxShapeProximityData, CarriesTheLastStepOver) {
  OxShapeProximityData const src = filledRecord();
  OxShapeProximityData d;
  d.setDynamicSimulationDataFromLast(src);
  EXPECT_EQ(d.staticStartCollisionPointInPrimary1(), src.staticStartCollisionPointInPrimary1());
  EXPECT_EQ(d.staticStartPrimaryFrame2InSystem(), src.staticStartPrimaryFrame2InSystem());
  EXPECT_EQ(d.frictionMode(), 1u);
  // The previous step's current velocity becomes the new last velocity, so points 9 and 10 are
  // expected here and not the source's own last velocity, points 5 and 6.
  EXPECT_EQ(d.lastVelocityPrimaryObject1(), src.velocityPrimaryObject1());
  EXPECT_EQ(d.penetrationPointPrimary(1, 0), src.penetrationPointPrimary(1, 0));

  OxShapeProximityData e;
  e.setAndInvertDynamicSimulationDataFromLast(src);
  // With exchanged roles, object 1 receives what was stored for object 2: start point 4 instead of
  // 3.
  EXPECT_EQ(e.staticStartCollisionPointInPrimary1(), src.staticStartCollisionPointInPrimary2());
  EXPECT_EQ(e.staticStartPrimaryFrame1InSystem(), src.staticStartPrimaryFrame2InSystem());
  EXPECT_EQ(e.lastVelocityPrimaryObject2(), src.velocityPrimaryObject1());
  EXPECT_EQ(e.penetrationPointPrimary(0, 0), src.penetrationPointPrimary(1, 0));
  // Shape 2's ring of two points now sits in the slot that is counted; without the exchange the
  // count would be 1.
  EXPECT_EQ(e.numPenetrationPoints(), 2u);
}

}  // namespace

namespace {

using oxtest::TestProximityState;

// Fixes which key pairs share a cell, which have their own, and which are refused without any
// effect on the table.
TEST(OxSystemShapeProximityState, LookupsReachOneCellPerPair) {
  // The extents are two manipulators, three links and two shapes. The base link, index -2, takes
  // one of the three link rows, so link 1 is the highest that fits and link 2 is refused.
  TestProximityState state(2, 3, 2);
  OxShapeStateCacheKey const a(0, 0, 1), b(1, -2, 0);
  // Keys of different manipulators reach one cell in either order.
  ASSERT_TRUE(state.setDistance(a, b, 0.75));
  EXPECT_EQ(state.getDistance(b, a), 0.75);
  OxShapeProximityData const* record = state.getProximityData(a, b);
  ASSERT_NE(record, nullptr);
  // Equal addresses prove that there is one record, not two records with the same content.
  EXPECT_EQ(record, state.getProximityData(b, a));

  // Keys of one manipulator keep their order: two cells.
  OxShapeStateCacheKey const c(0, 0, 0), d(0, 1, 1);
  ASSERT_TRUE(state.setDistance(c, d, 1.0));
  // The cell for the reverse order was not written, so it still has the default distance 0 and not
  // 1.0.
  EXPECT_EQ(state.getDistance(d, c), 0.0);

  // An unset link index is refused: it does not land in the base link's row.
  ASSERT_TRUE(state.setDistance(OxShapeStateCacheKey(1, -2, 0), c, 2.0));
  EXPECT_FALSE(state.setDistance(OxShapeStateCacheKey(1, -1, 0), c, 3.0));
  EXPECT_EQ(state.getDistance(OxShapeStateCacheKey(1, -1, 0), c), 0.0);
  // The refused write of 3.0 must leave the base link's 2.0 in place.
  EXPECT_EQ(state.getDistance(OxShapeStateCacheKey(1, -2, 0), c), 2.0);

  // The invalid key and keys outside the extents find nothing.
  OxShapeStateCacheKey const invalid;
  // Each row joins one unusable key with the valid key c, so a failure points to a single cause.
  struct Case {
    char const* name;
    OxShapeStateCacheKey k1, k2;
  };
  for (Case const& x :
       {Case{"invalid first", invalid, c}, Case{"invalid second", c, invalid},
        Case{"manipulator", OxShapeStateCacheKey(2, 0, 0), c}, Case{"link", OxShapeStateCacheKey(1, 2, 0), c},
        Case{"shape", OxShapeStateCacheKey(1, 0, 2), c},
        Case{"unset shape", OxShapeStateCacheKey(0, -2, -1), c}}) {
    SCOPED_TRACE(x.name);
    EXPECT_FALSE(state.setDistance(x.k1, x.k2, 1.0));
    EXPECT_EQ(state.getProximityData(x.k1, x.k2), nullptr);
    EXPECT_EQ(state.getDistance(x.k1, x.k2), 0.0);
    EXPECT_FALSE(state.collisionOccured(x.k1, x.k2));
    // The first output starts at (1, 1, 1) to show that a failed call leaves the caller's vector
    // alone.
    OxVector w1(1, 1, 1), w2;
    EXPECT_FALSE(state.getWitnessPoints(x.k1, x.k2, w1, w2));
    EXPECT_EQ(w1, OxVector(1, 1, 1));
    EXPECT_FALSE(state.isValid(x.k1, x.k2));
  }
  // A default-constructed table has no cells, so even well-formed keys find nothing.
  OxSystemShapeProximityState empty;
  EXPECT_EQ(empty.getData(a, b), nullptr);
  EXPECT_FALSE(empty.isInitialized());
}

// Distance, witness points and the record as a whole carry separate stamps. Setting a distance
// makes only the distance current, setting witness points does the same for those, and setValid is
// needed for the whole.
TEST(OxSystemShapeProximityState, StampsAndGenerations) {
  TestProximityState state(1, 1, 2);
  OxShapeStateCacheKey const a(0, -2, 0), b(0, -2, 1);
  EXPECT_FALSE(state.isValid(a, b));
  EXPECT_FALSE(state.isDistanceValid(a, b));
  state.setDistance(a, b, 1.0);
  EXPECT_TRUE(state.isDistanceValid(a, b));
  EXPECT_FALSE(state.isValid(a, b));
  EXPECT_FALSE(state.areWitnessPointsValid(a, b));
  state.setWitnessPoints(a, b, OxVector(1, 0, 0), OxVector(0, 1, 0));
  EXPECT_TRUE(state.areWitnessPointsValid(a, b));
  state.setValid(a, b);
  EXPECT_TRUE(state.isValid(a, b));
  // Changing the generation makes every earlier stamp out of date at once. The values are not
  // cleared: the distance still reads 1.0 but no longer counts as valid.
  state.invalidateAll();
  EXPECT_EQ(state.updateTime(), 1u);
  EXPECT_FALSE(state.isValid(a, b));
  EXPECT_FALSE(state.isDistanceValid(a, b));
  EXPECT_EQ(state.getDistance(a, b), 1.0);

  // An unstamped record reads as current at generation 2^32 - 1 only.
  state.setUpdateTime(4294967295u);
  // Both keys belong to manipulator 0, so (b, a) has its own cell, and nothing above has stamped
  // it.
  EXPECT_TRUE(state.isValid(b, a));
}

// Both orders share one cell, and each lookup turns the record to face its caller. A pointer kept
// from an earlier lookup therefore sees its objects exchanged after a lookup in the other order.
TEST(OxSystemShapeProximityState, RecordsFaceTheCallersFirstKey) {
  TestProximityState state(2, 1, 1);
  OxShapeStateCacheKey const low(0, -2, 0), high(1, -2, 0);
  // From (low, high) the record is reordered: object 1 is low's shape.
  OxShapeProximityData* record = state.getProximityData(low, high);
  ASSERT_NE(record, nullptr);
  record->setCollisionPointPrimaryObject1(OxVector(1, 0, 0));
  EXPECT_EQ(state.getProximityData(high, low)->collisionPointPrimaryObject2(), OxVector(1, 0, 0));

  // Penetration points land on the caller's first key, whatever the sense
  // of the record's last hand-out.
  ASSERT_TRUE(state.insertPenetrationPointShape1Primary(low, high, OxVector(5, 0, 0)));
  EXPECT_EQ(state.getProximityData(low, high)->penetrationPointPrimary(0, 0), OxVector(5, 0, 0));
  ASSERT_TRUE(state.insertPenetrationPointShape1Primary(high, low, OxVector(6, 0, 0)));
  EXPECT_EQ(state.getProximityData(high, low)->penetrationPointPrimary(0, 0), OxVector(6, 0, 0));

  // Witness points read back the right way round from either order.
  state.getProximityData(high, low);
  ASSERT_TRUE(state.setWitnessPoints(low, high, OxVector(1, 1, 1), OxVector(2, 2, 2)));
  // This lookup turns the record away from the order used by the read that follows. The read has
  // to set the sense itself and not rely on the last one.
  state.getProximityData(low, high);
  OxVector w1, w2;
  ASSERT_TRUE(state.getWitnessPoints(high, low, w1, w2));
  EXPECT_EQ(w1, OxVector(2, 2, 2));
  EXPECT_EQ(w2, OxVector(1, 1, 1));
  ASSERT_TRUE(state.getWitnessPoints(low, high, w1, w2));
  EXPECT_EQ(w1, OxVector(1, 1, 1));

  // Setting a whole record from the reordered side stores it inverted.
  OxShapeProximityData given;
  given.setCollisionPointPrimaryObject1(OxVector(0, 0, 7));
  given.setDistance(0.5);
  ASSERT_TRUE(state.setProximityData(low, high, given));
  OxShapeProximityData const* stored = state.getProximityData(low, high);
  EXPECT_EQ(stored->distance(), 0.5);
  // One of the two points is (0, 0, 7) and the other is zero, so the sum holds whichever side
  // received it.
  EXPECT_EQ(stored->collisionPointPrimaryObject1() + stored->collisionPointPrimaryObject2(),
            OxVector(0, 0, 7));
  // Storing a whole record also stamps it as current, without a separate call to setValid.
  EXPECT_TRUE(state.isValid(low, high));

  ASSERT_TRUE(state.resetPenetrationPointBuffers(low, high));
  EXPECT_EQ(state.getProximityData(low, high)->numPenetrationPoints(), 0u);
  ASSERT_TRUE(state.setFrictionMode(low, high, 1));
  // The friction mode belongs to the pair and not to one object, so it reads the same from either
  // order.
  EXPECT_EQ(state.getProximityData(high, low)->frictionMode(), 1u);
}

// Equality of two tables ignores their extents and records: one with a stored distance equals an
// empty one. Copies therefore have to be checked by reading a record back.
TEST(OxSystemShapeProximityState, AnyTwoCompareEqualAndCopiesKeepTheirRecords) {
  TestProximityState a(1, 1, 1);
  OxShapeStateCacheKey const k(0, -2, 0);
  // A key paired with itself is a legal pair and has its own cell.
  a.setDistance(k, k, 3.0);
  OxSystemShapeProximityState b;
  EXPECT_TRUE(a == b);
  OxSystemShapeProximityState plain(a);
  EXPECT_TRUE(b.equality(&plain));
  OxSystemShapeProximityState copy(a);
  EXPECT_EQ(copy.getDistance(k, k), 3.0);
  EXPECT_TRUE(copy.isInitialized());
  {
    OxScratchFolder const scratch;
    EXPECT_TRUE(b.selfTest());
  }
}

}  // namespace
