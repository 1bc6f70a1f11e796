// The proximity record keeps its contact members in a block built on their
// first write. The oracle is the record that holds every member itself,
// kept here with the operations as it ran them: random sequences of every
// operation over a few records must leave each record reading, bit for
// bit, what its oracle holds, and comparing equal where the oracles do.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

// The oracle keeps its rings in the record's own ring type, so the record's insertion and read
// helpers accept them and the two can be compared directly.
typedef OxShapeProximityData::PenetrationRing Ring;

// Every member in place; the sense picks slots as the record does.
struct AllInOneRecord {
  double distance = 0.0;
  bool collisionOccurred = false;
  OxVector proximityVector;
  OxVector lineOfAction;
  // The two-element arrays are indexed by slot, not by object: slot1() and slot2() say which entry
  // belongs to which object. Flipping the sense therefore moves no data, it only swaps which
  // object reads which entry.
  OxVector collisionPoint[2];
  OxVector staticStartPoint[2];
  // There is a single transformation, not one per slot, so a flip of the sense leaves it as
  // stored. The sense matters when it is written, see setRelXformObject1().
  OxCoordinateSystemTransformation relXformObject1;
  OxGeneralMotion lastVelocity[2];
  OxGeneralMotion velocity[2];
  std::uint32_t frictionMode = OxShapeProximityData::OxStickingAnew;
  bool sense = true;
  OxCoordinateSystemTransformation staticStartFrame[2];
  Ring ring[2];
  bool firstCollisionOccurred = false;
  OxVector witnessPoint[2];
  // The stamps start at 4294967295, the largest 32-bit value, although they are 64 bits wide.
  // These defaults must match those of a fresh record, because step() resets both sides and
  // difference() then compares them.
  std::uint64_t updateTime = 4294967295u;
  std::uint64_t distanceUpdateTime = 4294967295u;
  // Position of the newest point in each ring, -1 while the ring is empty. It belongs to its ring
  // and must be reset, copied or swapped along with it.
  int ringIndex[2] = {-1, -1};
  std::uint32_t closestPoint1 = 0;
  std::uint32_t closestPoint2 = 0;
  std::uint64_t witnessPointsUpdateTime = 4294967295u;

  // The two slots are complements: under a true sense object 1 has slot 0 and object 2 slot 1,
  // under a false sense the reverse.
  unsigned int slot1() const { return sense ? 0u : 1u; }
  unsigned int slot2() const { return sense ? 1u : 0u; }

  void setRelXformObject1(OxCoordinateSystemTransformation const& xf) {
    // The result is completed in a local before the member is written, so the argument may be the
    // member itself. A true sense stores the inverse of the argument, a false one the argument as
    // given.
    OxCoordinateSystemTransformation const stored = sense ? xf.inverse() : xf;
    relXformObject1 = stored;
  }
  void insert(unsigned int object, OxVector const& p) {
    unsigned int const slot = object == 0 ? slot1() : slot2();
    // The helper lends its insertion routine, which works on the ring and index passed in.
    // Wrapping is thus the record's own arithmetic on both sides, and what this oracle checks
    // independently is the choice of slot and the upkeep of the storage.
    OxShapeProximityData helper;
    helper.insertPenetrationPoint(p, ring[slot], ringIndex[slot]);
  }
  void resetRings() {
    for (unsigned int i = 0; i < 2; ++i) {
      ring[i].clear();
      ringIndex[i] = -1;
    }
  }
  void copyDataWithDirectionalInversion(AllInOneRecord const& source) {
    // The source may be this very record, since step() can pick the same index twice. Without the
    // copy, the second line of each swap would read what the first had just overwritten.
    AllInOneRecord const src = source;
    // Each side picks slots by its own sense. With both senses true, slot 0 here takes slot 1 of
    // the source; with a false source sense, object 2 sits in slot 0 there, so slot 0 takes slot
    // 0.
    collisionPoint[slot1()] = src.collisionPoint[src.slot2()];
    collisionPoint[slot2()] = src.collisionPoint[src.slot1()];
    // Going through the setter means that under a true sense the source's value is inverted twice.
    // Both inversions are kept because the comparison is bitwise and their rounding counts.
    setRelXformObject1(src.relXformObject1.inverse());
    lastVelocity[slot1()] = src.lastVelocity[src.slot2()];
    lastVelocity[slot2()] = src.lastVelocity[src.slot1()];
    velocity[slot1()] = src.velocity[src.slot2()];
    velocity[slot2()] = src.velocity[src.slot1()];
    // Rings and their indices cross by slot number, without asking either sense, unlike the points
    // and velocities above.
    ringIndex[0] = src.ringIndex[1];
    ringIndex[1] = src.ringIndex[0];
    ring[0] = src.ring[1];
    ring[1] = src.ring[0];
    collisionOccurred = src.collisionOccurred;
    updateTime = src.updateTime;
    distance = src.distance;
    distanceUpdateTime = src.distanceUpdateTime;
    proximityVector = src.proximityVector;
    lineOfAction = src.lineOfAction;
    // Witness points keep their slot numbers. The sense, friction mode, static start data, first
    // collision flag and closest kinds are not assigned here, so the target keeps its own.
    witnessPoint[0] = src.witnessPoint[0];
    witnessPoint[1] = src.witnessPoint[1];
    witnessPointsUpdateTime = src.witnessPointsUpdateTime;
  }
  void carryOver(AllInOneRecord const& source, bool invert) {
    // Copied first for the same reason as above: the source can be this record, and the slots are
    // written one after the other.
    AllInOneRecord const src = source;
    // The slots to read are resolved once, by the source's sense. For a source with a true sense,
    // from1 is 0 without inversion and 1 with it.
    unsigned int const from1 = invert ? src.slot2() : src.slot1();
    unsigned int const from2 = invert ? src.slot1() : src.slot2();
    staticStartPoint[slot1()] = src.staticStartPoint[from1];
    staticStartPoint[slot2()] = src.staticStartPoint[from2];
    staticStartFrame[slot1()] = src.staticStartFrame[from1];
    staticStartFrame[slot2()] = src.staticStartFrame[from2];
    frictionMode = src.frictionMode;
    // The source's current velocity becomes the last velocity here; its own last velocity is
    // dropped, and this record's current velocity stays untouched.
    lastVelocity[slot1()] = src.velocity[from1];
    lastVelocity[slot2()] = src.velocity[from2];
    for (unsigned int i = 0; i < 2; ++i) {
      // As in the inverted copy, rings go by slot number: straight across, or 0 to 1 and 1 to 0
      // when inverting.
      ringIndex[i] = src.ringIndex[invert ? 1 - i : i];
      ring[i] = src.ring[invert ? 1 - i : i];
    }
  }
  bool operator==(AllInOneRecord const& o) const {
    // Slots are compared as stored and the sense must match too, so two records that read alike
    // per object under opposite senses are unequal. The members' own == is used here, not their
    // bits.
    bool same = distance == o.distance && collisionOccurred == o.collisionOccurred &&
                proximityVector == o.proximityVector && lineOfAction == o.lineOfAction &&
                relXformObject1 == o.relXformObject1 && frictionMode == o.frictionMode && sense == o.sense &&
                firstCollisionOccurred == o.firstCollisionOccurred && updateTime == o.updateTime &&
                distanceUpdateTime == o.distanceUpdateTime && closestPoint1 == o.closestPoint1 &&
                closestPoint2 == o.closestPoint2 && witnessPointsUpdateTime == o.witnessPointsUpdateTime;
    for (unsigned int i = 0; i < 2; ++i)
      same = same && collisionPoint[i] == o.collisionPoint[i] &&
             staticStartPoint[i] == o.staticStartPoint[i] && lastVelocity[i] == o.lastVelocity[i] &&
             velocity[i] == o.velocity[i] && staticStartFrame[i] == o.staticStartFrame[i] &&
             ring[i] == o.ring[i] && witnessPoint[i] == o.witnessPoint[i] && ringIndex[i] == o.ringIndex[i];
    return same;
  }
};

// Comparing bytes tells -0.0 from 0.0, which == on doubles does not, and accepts a NaN that has
// the same bits.
bool sameBits(OxVector const& a, OxVector const& b) { return std::memcmp(&a, &b, sizeof(OxVector)) == 0; }
bool sameBits(OxCoordinateSystemTransformation const& a, OxCoordinateSystemTransformation const& b) {
  // Compared part by part, so padding between the members cannot cause a false difference.
  return sameBits(a.translation(), b.translation()) &&
         std::memcmp(&a.orientation(), &b.orientation(), sizeof(OxOrientation)) == 0 && a.mode() == b.mode();
}
bool sameBits(OxGeneralMotion const& a, OxGeneralMotion const& b) {
  return sameBits(a.linear(), b.linear()) && sameBits(a.angular(), b.angular());
}

// Everything a reader of the record can see, against the oracle; the first
// difference named, or empty.
std::string difference(OxShapeProximityData const& r, AllInOneRecord const& o) {
  // The sense goes first, because the checks below pair the record's per-object getters with slots
  // chosen by the oracle's sense. If the two disagreed, a later check would blame the wrong
  // member.
  if (r.proximitySense() != o.sense) return "sense";
  if (std::memcmp(&r.distance(), &o.distance, sizeof(double)) != 0) return "distance";
  if (r.collisionOccurred() != o.collisionOccurred) return "collision flag";
  if (!sameBits(r.proximityVector(), o.proximityVector)) return "proximity vector";
  if (!sameBits(r.lineOfAction(), o.lineOfAction)) return "line of action";
  if (!sameBits(r.collisionPointPrimaryObject1(), o.collisionPoint[o.slot1()]) ||
      !sameBits(r.collisionPointPrimaryObject2(), o.collisionPoint[o.slot2()]))
    return "collision points";
  if (!sameBits(r.staticStartCollisionPointInPrimary1(), o.staticStartPoint[o.slot1()]) ||
      !sameBits(r.staticStartCollisionPointInPrimary2(), o.staticStartPoint[o.slot2()]))
    return "static start points";
  if (!sameBits(r.relXformObject1(), o.relXformObject1)) return "relative transformation";
  if (!sameBits(r.lastVelocityPrimaryObject1(), o.lastVelocity[o.slot1()]) ||
      !sameBits(r.lastVelocityPrimaryObject2(), o.lastVelocity[o.slot2()]))
    return "last velocities";
  if (!sameBits(r.velocityPrimaryObject1(), o.velocity[o.slot1()]) ||
      !sameBits(r.velocityPrimaryObject2(), o.velocity[o.slot2()]))
    return "velocities";
  if (r.frictionMode() != o.frictionMode) return "friction mode";
  if (!sameBits(r.staticStartPrimaryFrame1InSystem(), o.staticStartFrame[o.slot1()]) ||
      !sameBits(r.staticStartPrimaryFrame2InSystem(), o.staticStartFrame[o.slot2()]))
    return "static start frames";
  if (r.firstCollisionOccurred() != o.firstCollisionOccurred) return "first collision flag";
  OxVector w1, w2;
  r.getWitnessPoints(w1, w2);
  if (!sameBits(w1, o.witnessPoint[o.slot1()]) || !sameBits(w2, o.witnessPoint[o.slot2()]))
    return "witnesses";
  if (r.updateTime() != o.updateTime || r.distanceUpdateTime() != o.distanceUpdateTime ||
      r.witnessPointsUpdateTime() != o.witnessPointsUpdateTime)
    return "stamps";
  if (r.closestPoint1() != o.closestPoint1 || r.closestPoint2() != o.closestPoint2) return "closest kinds";
  // The count is held against slot 0's ring, whatever the sense, so it does not follow object 1
  // after a flip.
  if (r.numPenetrationPoints() != o.ring[0].size()) return "point count";
  for (unsigned int object = 0; object < 2; ++object) {
    unsigned int const slot = object == 0 ? o.slot1() : o.slot2();
    // This compares the raw storage order, so a wrapped ring must have overwritten the same
    // positions and not merely read the same by age.
    if (r.penetrationRing(object) != o.ring[slot]) return "ring storage";
    OxVector newestFirst[OxShapeProximityData::m_thePenetrationPointBufferSize];
    unsigned int const count = r.penetrationPointsNewestFirst(object, newestFirst);
    // Ages run to 41, past the ring's capacity, to cover reads beyond the last stored point.
    for (unsigned int age = 0; age < 42; ++age) {
      OxVector const* expected =
          o.ring[slot].empty() ? nullptr : r.penetrationPoint(age, o.ring[slot], o.ringIndex[slot]);
      OxVector const* got =
          object == 0 ? r.getPenetrationPointShape1Primary(age) : r.getPenetrationPointShape2Primary(age);
      if ((expected == nullptr) != (got == nullptr) || (got && !sameBits(*got, *expected)))
        return "ring read";
      // A full ring still yields a point for ages past its capacity, while the newest-first copy
      // ends at the capacity. Hence the second condition: an age at or past the buffer size must
      // not be counted even where a point is found.
      if ((age < count) !=
          (expected != nullptr && age < OxShapeProximityData::m_thePenetrationPointBufferSize))
        return "newest-first count";
      if (age < count && !sameBits(newestFirst[age], *expected)) return "newest-first copy";
    }
  }
  return std::string();
}

struct Randoms {
  std::mt19937 engine;
  double real() { return std::uniform_real_distribution<double>(-1.0, 1.0)(engine); }
  // Gives 0 to n - 1; n must not be zero.
  unsigned int below(unsigned int n) { return static_cast<unsigned int>(engine() % n); }
  OxVector vector() {
    // Now and then a negative zero, which only a bitwise check tells apart.
    if (below(8) == 0) return OxVector(-0.0, 0.0, -0.0);
    // C++ leaves the order of these three draws open, so sequences may differ between compilers.
    // The comparison holds regardless, since a value is drawn once and then handed to both sides.
    return OxVector(real(), real(), real());
  }
  OxGeneralMotion motion() { return OxGeneralMotion(vector(), vector()); }
  OxCoordinateSystemTransformation frame() {
    OxCoordinateSystemTransformation x(vector(), OxOrientation(real(), real(), real(), real()));
    // The mode is set independently of the values, so it may contradict them, and it has to
    // survive copying and inversion as it stands.
    x.setMode(below(4));
    return x;
  }
};

// One random step on record k of the pool, applied to it and its oracle.
// Writes of contact members are rare and fresh records common, so that
// records without contact data meet every operation, as sources and as
// targets.
void step(Randoms& rnd, std::vector<OxShapeProximityData>& records, std::vector<AllInOneRecord>& oracles,
          unsigned int k) {
  OxShapeProximityData& r = records[k];
  AllInOneRecord& o = oracles[k];
  // j may equal k, so the copying operations below also run with a record as its own source.
  unsigned int const j = rnd.below(static_cast<unsigned int>(records.size()));
  unsigned int const object = rnd.below(2);
  // Cases 0 to 20 are listed and the default takes 21 to 23, so the plain members are written in 3
  // of 24 steps and a fresh record comes up in 2 of 24.
  switch (rnd.below(24)) {
    case 0: {
      OxVector const p = rnd.vector();
      if (object == 0)
        r.setCollisionPointPrimaryObject1(p);
      else
        r.setCollisionPointPrimaryObject2(p);
      // The record maps object to slot internally; the oracle does it here with its own sense, so
      // a wrong mapping in the record shows up as a difference.
      o.collisionPoint[object == 0 ? o.slot1() : o.slot2()] = p;
      break;
    }
    case 1: {
      OxVector const p = rnd.vector();
      if (object == 0)
        r.setStaticStartCollisionPointInPrimary1(p);
      else
        r.setStaticStartCollisionPointInPrimary2(p);
      o.staticStartPoint[object == 0 ? o.slot1() : o.slot2()] = p;
      break;
    }
    case 2: {
      // Sometimes the record's own transformation, handed back to it.
      bool const own = rnd.below(4) == 0;
      // The value is copied before the call, because the setter replaces the record's
      // transformation and the oracle still needs the one that was passed in.
      OxCoordinateSystemTransformation const xf = own ? r.relXformObject1() : rnd.frame();
      r.setRelXformObject1(own ? r.relXformObject1() : xf);
      o.setRelXformObject1(xf);
      break;
    }
    case 3: {
      OxGeneralMotion const m = rnd.motion();
      if (object == 0)
        r.setLastVelocityPrimaryObject1(m);
      else
        r.setLastVelocityPrimaryObject2(m);
      o.lastVelocity[object == 0 ? o.slot1() : o.slot2()] = m;
      break;
    }
    case 4: {
      OxGeneralMotion const m = rnd.motion();
      if (object == 0)
        r.setVelocityPrimaryObject1(m);
      else
        r.setVelocityPrimaryObject2(m);
      o.velocity[object == 0 ? o.slot1() : o.slot2()] = m;
      break;
    }
    case 5: {
      OxCoordinateSystemTransformation const xf = rnd.frame();
      if (object == 0)
        r.setStaticStartPrimaryFrame1InSystem(xf);
      else
        r.setStaticStartPrimaryFrame2InSystem(xf);
      o.staticStartFrame[object == 0 ? o.slot1() : o.slot2()] = xf;
      break;
    }
    case 6: {
      std::uint32_t const mode = rnd.below(4);
      r.setFrictionMode(mode);
      o.frictionMode = mode;
      break;
    }
    case 7: {
      OxVector const v = rnd.vector();
      r.setLineOfAction(v);
      o.lineOfAction = v;
      bool const flag = rnd.below(2) == 0;
      r.setFirstCollisionOccurred(flag);
      o.firstCollisionOccurred = flag;
      break;
    }
    case 8:
    case 9: {
      // One time in three the count is 1 to 45, which can wrap a ring even from empty; otherwise
      // it is 1 to 3, which leaves rings partly filled.
      for (unsigned int n = 1 + rnd.below(rnd.below(3) == 0 ? 45 : 3); n > 0; --n) {
        OxVector const p = rnd.vector();
        if (object == 0)
          r.insertPenetrationPointShape1Primary(p);
        else
          r.insertPenetrationPointShape2Primary(p);
        o.insert(object, p);
      }
      break;
    }
    case 10:
      r.resetPenetrationPointBuffers();
      o.resetRings();
      break;
    case 11:
    case 12:
      // Nothing but the flag changes, so the next check must find the per-slot members exchanged
      // between the objects.
      r.setProximitySense(!r.proximitySense());
      o.sense = !o.sense;
      break;
    case 13:
      r = records[j];
      o = oracles[j];
      break;
    case 14: {
      // Construction and assignment are chained, so a member lost by either one shows up.
      OxShapeProximityData const copy(records[j]);
      r = copy;
      o = oracles[j];
      break;
    }
    case 15:
    case 16:
      r = OxShapeProximityData();
      o = AllInOneRecord();
      break;
    case 17:
    case 18:
      r.copyDataWithDirectionalInversion(records[j]);
      o.copyDataWithDirectionalInversion(oracles[j]);
      break;
    case 19:
      r.setDynamicSimulationDataFromLast(records[j]);
      o.carryOver(oracles[j], false);
      break;
    case 20:
      r.setAndInvertDynamicSimulationDataFromLast(records[j]);
      o.carryOver(oracles[j], true);
      break;
    default: {
      double const d = rnd.real();
      OxVector const v = rnd.vector();
      OxVector const w1 = rnd.vector();
      OxVector const w2 = rnd.vector();
      // The small range lets stamps coincide between records, while the offsets keep the three
      // stamps of one record distinct, so mixing them up is noticed. For t = 4 the stamps are 4, 5
      // and 6 and the closest kinds 1 and 2.
      std::uint64_t const t = rnd.below(5);
      bool const flag = rnd.below(2) == 0;
      r.setDistance(d);
      r.setProximityVector(v);
      r.setWitnessPoints(w1, w2);
      r.setCollisionOccurred(flag);
      r.setUpdateTime(t);
      r.setDistanceUpdateTime(t + 1);
      r.setWitnessPointsUpdateTime(t + 2);
      r.setClosestPoint1(static_cast<std::uint32_t>(t % 3));
      r.setClosestPoint2(static_cast<std::uint32_t>((t + 1) % 3));
      o.distance = d;
      o.proximityVector = v;
      o.witnessPoint[o.slot1()] = w1;
      o.witnessPoint[o.slot2()] = w2;
      o.collisionOccurred = flag;
      o.updateTime = t;
      o.distanceUpdateTime = t + 1;
      o.witnessPointsUpdateTime = t + 2;
      o.closestPoint1 = static_cast<std::uint32_t>(t % 3);
      o.closestPoint2 = static_cast<std::uint32_t>((t + 1) % 3);
      break;
    }
  }
}

TEST(ProximityRecordContactData, EveryOperationLeavesWhatTheAllInOneRecordHolds) {
  // The fixed seed makes a failing run and step repeatable with the same build.
  Randoms rnd{std::mt19937(2027)};
  for (int run = 0; run < 60; ++run) {
    std::vector<OxShapeProximityData> records(3);
    std::vector<AllInOneRecord> oracles(3);
    for (int s = 0; s < 400; ++s) {
      unsigned int const k = rnd.below(3);
      step(rnd, records, oracles, k);
      // All three records are checked, not just the one stepped, so a write that leaked into
      // another record through shared storage would be caught at once.
      for (unsigned int i = 0; i < 3; ++i) {
        std::string const what = difference(records[i], oracles[i]);
        ASSERT_TRUE(what.empty()) << what << ", run " << run << " step " << s << " record " << i;
        // Pairs are taken in both orders and include each record with itself. A record without a
        // contact block must still equal one whose block holds the same values.
        for (unsigned int m = 0; m < 3; ++m)
          ASSERT_EQ(records[i] == records[m], oracles[i] == oracles[m])
              << "equality of " << i << " and " << m << ", run " << run << " step " << s;
      }
    }
  }
}

}  // namespace
