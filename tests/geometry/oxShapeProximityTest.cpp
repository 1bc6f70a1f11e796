#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"

namespace {

OxVector point(int i) { return OxVector(i, 2.0 * i, -i); }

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
  c.setStatedSystem(reinterpret_cast<OxStatedSystem const*>(&a));
  EXPECT_NE(c, b);
  a = c;
  EXPECT_EQ(a, c);
  a.setKey2(OxShapeStateCacheKey(0, -2, 1));
  EXPECT_NE(a, c);
}

TEST(OxShapeProximityDescriptor, XmlFormIsEmpty) {
  OxShapeProximityDescriptor d(OxShapeStateCacheKey(1, 2, 3), OxShapeStateCacheKey(4, 5, 6));
  std::string buffer;
  ASSERT_TRUE(d.writeToBuffer(buffer, OxGeom::OxShapeProximityDescriptorToken));
  OxShapeProximityDescriptor read(OxShapeStateCacheKey(7, 7, 7), OxShapeStateCacheKey(8, 8, 8));
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_EQ(read.key1(), OxShapeStateCacheKey(7, 7, 7));
  EXPECT_TRUE(d.selfTest());
}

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
  EXPECT_TRUE(d.selfTest());
}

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
  d.getWitnessPoints(w1, w2);
  EXPECT_EQ(w1, q);
  EXPECT_EQ(w2, p);

  // Object 1's ring is slot 1 now, but the count is always slot 0's.
  d.insertPenetrationPointShape1Primary(p);
  EXPECT_EQ(d.numPenetrationPoints(), 0u);
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), p);
  d.setProximitySense(true);
  EXPECT_EQ(d.penetrationPointPrimary(1, 0), p);
  EXPECT_EQ(d.penetrationPointPrimary(2, 0), OxVector::zeroVector());
}

TEST(OxShapeProximityData, RelativeTransformationIsStoredFromSenseFalse) {
  OxCoordinateSystemTransformation const xf(OxVector(1, 2, 3), OxOrientation::testObject());
  OxShapeProximityData d;
  d.setRelXformObject1(xf);
  EXPECT_TRUE(d.relXformObject1().approxEq(xf.inverse(), 1e-12));
  d.setProximitySense(false);
  d.setRelXformObject1(xf);
  EXPECT_EQ(d.relXformObject1(), xf);
}

TEST(OxShapeProximityData, RingsKeepTheLastFortyPoints) {
  OxShapeProximityData d;
  for (int i = 0; i < 3; ++i) d.insertPenetrationPointShape1Primary(point(i));
  EXPECT_EQ(d.numPenetrationPoints(), 3u);
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), point(2));
  EXPECT_EQ(d.penetrationPointPrimary(0, 2), point(0));
  EXPECT_EQ(d.getPenetrationPointShape1Primary(3), nullptr);
  EXPECT_EQ(d.penetrationPointPrimary(0, 3), OxVector::zeroVector());

  for (int i = 3; i < 41; ++i) d.insertPenetrationPointShape1Primary(point(i));
  EXPECT_EQ(d.numPenetrationPoints(), 40u);
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), point(40));
  EXPECT_EQ(d.penetrationPointPrimary(0, 39), point(1));
  for (unsigned int age = 0; age < 40; ++age) {
    EXPECT_EQ(d.penetrationPointPrimary(0, age), point(40 - static_cast<int>(age))) << age;
  }
  // Ages beyond the ring still land inside it.
  EXPECT_NE(d.getPenetrationPointShape1Primary(1000), nullptr);

  d.resetPenetrationPointBuffers();
  EXPECT_EQ(d.numPenetrationPoints(), 0u);
  d.insertPenetrationPointShape1Primary(point(7));
  EXPECT_EQ(d.penetrationPointPrimary(0, 0), point(7));
  EXPECT_EQ(d.getPenetrationPointShape1Primary(1), nullptr);
}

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
    OxShapeProximityData changed(d);
    c.change(changed);
    EXPECT_NE(changed, d);
  }
}

TEST(OxShapeProximityData, DirectionalInversionSwapsTheObjects) {
  OxShapeProximityData const src = filledRecord();
  OxShapeProximityData d;
  d.setFrictionMode(0);
  d.setProximitySense(true);
  d.copyDataWithDirectionalInversion(src);
  EXPECT_EQ(d.collisionPointPrimaryObject1(), src.collisionPointPrimaryObject2());
  EXPECT_EQ(d.collisionPointPrimaryObject2(), src.collisionPointPrimaryObject1());
  EXPECT_EQ(d.velocityPrimaryObject1(), src.velocityPrimaryObject2());
  EXPECT_EQ(d.lastVelocityPrimaryObject2(), src.lastVelocityPrimaryObject1());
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
  EXPECT_EQ(d.staticStartCollisionPointInPrimary1(), OxVector());
  EXPECT_FALSE(d.firstCollisionOccurred());
  EXPECT_EQ(d.closestPoint1(), 0u);
}

TEST(OxShapeProximityData, CarriesTheLastStepOver) {
  OxShapeProximityData const src = filledRecord();
  OxShapeProximityData d;
  d.setDynamicSimulationDataFromLast(src);
  EXPECT_EQ(d.staticStartCollisionPointInPrimary1(), src.staticStartCollisionPointInPrimary1());
  EXPECT_EQ(d.staticStartPrimaryFrame2InSystem(), src.staticStartPrimaryFrame2InSystem());
  EXPECT_EQ(d.frictionMode(), 1u);
  EXPECT_EQ(d.lastVelocityPrimaryObject1(), src.velocityPrimaryObject1());
  EXPECT_EQ(d.penetrationPointPrimary(1, 0), src.penetrationPointPrimary(1, 0));

  OxShapeProximityData e;
  e.setAndInvertDynamicSimulationDataFromLast(src);
  EXPECT_EQ(e.staticStartCollisionPointInPrimary1(), src.staticStartCollisionPointInPrimary2());
  EXPECT_EQ(e.staticStartPrimaryFrame1InSystem(), src.staticStartPrimaryFrame2InSystem());
  EXPECT_EQ(e.lastVelocityPrimaryObject2(), src.velocityPrimaryObject1());
  EXPECT_EQ(e.penetrationPointPrimary(0, 0), src.penetrationPointPrimary(1, 0));
  EXPECT_EQ(e.numPenetrationPoints(), 2u);
}

}  // namespace
