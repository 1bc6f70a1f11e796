// The record look-ups of the pair queries, checked against the queries as
// first written: the primitive query's validity test, search after the
// measurement and one more in the penetration, and the distance engine's
// query's search for each test and store, each through the database's own
// operations.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "geometry/convex/oxGjk.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "tests/geometry/oxTestShapes.h"

using oxtest::randomPlacement;
using oxtest::TestProximityState;
using oxtest::uniform;

namespace {

typedef OxShape::ShapeKeyPairList Pairs;

/// The primitive path of the query as it was: the database searched for the
/// validity test, again after the measurement and again in the penetration.
bool formerQuery(OxShape const& s1, OxShape const& s2, OxLinkStateCacheKey const& link1,
                 OxLinkStateCacheKey const& link2, OxCoordinateSystemTransformation const& xf,
                 OxSystemShapeProximityState& state, bool distanceOnly, double& distance, OxVector& witness1,
                 OxVector& witness2, Pairs* pairs, std::vector<bool>* flags) {
  OxShapeStateCacheKey k1(link1);
  k1.setShapeID(s1.proximityDatabaseIndex());
  OxShapeStateCacheKey k2(link2);
  k2.setShapeID(s2.proximityDatabaseIndex());
  if (!state.isInitialized()) return false;
  OxShapeProximityData* measured = nullptr;
  if (state.isDistanceValid(k1, k2) && (distanceOnly || state.areWitnessPointsValid(k1, k2))) {
    distance = state.getDistance(k1, k2);
    if (!distanceOnly) state.getWitnessPoints(k1, k2, witness1, witness2);
  } else {
    double found = OxShape::failedDistance();
    OxVector point1 = witness1;
    OxVector point2 = witness2;
    if (s1.type() < s2.type()) {
      OxShapeProximityDescriptor const descriptor(k2, k1);
      OxCoordinateSystemTransformation const inverse = xf.inverse();
      found = distanceOnly ? s2.distanceTo(s1, inverse, descriptor, state)
                           : s2.distanceAndWitnessPointsTo(s1, inverse, descriptor, state, point2, point1);
    } else {
      OxShapeProximityDescriptor const descriptor(k1, k2);
      found = distanceOnly ? s1.distanceTo(s2, xf, descriptor, state)
                           : s1.distanceAndWitnessPointsTo(s2, xf, descriptor, state, point1, point2);
    }
    if (found >= OxShape::failedDistance()) return false;
    distance = found;
    measured = state.getData(k1, k2);
    if (measured) {
      measured->setDistance(distance);
      measured->setDistanceUpdateTime(state.updateTime());
    }
    if (!distanceOnly) {
      witness1 = point1;
      witness2 = point2;
      state.setWitnessPoints(k1, k2, witness1, witness2);
    }
  }
  if (distance > 0.0) {
    if (measured)
      measured->setCollisionOccurred(false);
    else
      state.setCollisionOccured(k1, k2, false);
    return true;
  }
  if (!pairs) return true;
  bool ok = true;
  bool const bypass = s1.bypassDynamics() || s2.bypassDynamics();
  if (!bypass && !s1.computePenetrationInformation(s2, k1, k2, xf, state, distance)) ok = false;
  bool const flag = s2.type() > s1.type();
  if (distance < 0.0 || (distance == 0.0 && bypass)) {
    pairs->push_back(std::make_pair(k1, k2));
    if (flags) flags->push_back(flag);
  }
  if (distance == 0.0 && bypass) state.setCollisionOccured(k1, k2, true);
  return ok;
}

/// FNV-1a over bit patterns, so that the sign of zero counts.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(void const* p, std::size_t n) {
    unsigned char const* b = static_cast<unsigned char const*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void real(double d) { bytes(&d, sizeof d); }
  void vector(OxVector const& v) {
    real(v.x);
    real(v.y);
    real(v.z);
  }
  void motion(OxGeneralMotion const& m) {
    vector(m.linear());
    vector(m.angular());
  }
  void word(std::uint64_t w) { bytes(&w, sizeof w); }
};

/// Everything the query may write into a record, in its stored sense.
std::uint64_t recordDigest(OxShapeProximityData record) {
  Digest d;
  record.setProximitySense(true);
  d.real(record.distance());
  d.word(record.collisionOccurred());
  d.word(record.firstCollisionOccurred());
  d.word(record.frictionMode());
  d.vector(record.proximityVector());
  d.word(record.updateTime());
  d.word(record.distanceUpdateTime());
  d.word(record.witnessPointsUpdateTime());
  OxVector w1, w2;
  record.getWitnessPoints(w1, w2);
  d.vector(w1);
  d.vector(w2);
  d.motion(record.velocityPrimaryObject1());
  d.motion(record.velocityPrimaryObject2());
  unsigned int const n = record.numPenetrationPoints();
  d.word(n);
  for (unsigned int shape = 0; shape < 2; ++shape)
    for (unsigned int age = 0; age < n; ++age) d.vector(record.penetrationPointPrimary(shape, age));
  return d.h;
}

/// Four links (two manipulators of two links), one shape each.
OxLinkStateCacheKey const theLinks[4] = {OxLinkStateCacheKey(0, 0), OxLinkStateCacheKey(0, 1),
                                         OxLinkStateCacheKey(1, 0), OxLinkStateCacheKey(1, 1)};

std::uint64_t databaseDigest(OxSystemShapeProximityState const& state) {
  Digest d;
  d.word(state.updateTime());
  for (OxLinkStateCacheKey const& a : theLinks)
    for (OxLinkStateCacheKey const& b : theLinks) {
      OxShapeStateCacheKey const ka(a.manipID(), a.linkID(), 0), kb(b.manipID(), b.linkID(), 0);
      OxShapeProximityData const* record = state.getData(ka, kb);
      d.word(record != nullptr);
      if (record) d.word(recordDigest(*record));
    }
  return d.h;
}

std::uint64_t answerDigest(bool ok, double distance, OxVector const& w1, OxVector const& w2, Pairs const& pairs,
                           std::vector<bool> const& flags) {
  Digest d;
  d.word(ok);
  d.real(distance);
  d.vector(w1);
  d.vector(w2);
  for (auto const& pair : pairs) {
    d.word(pair.first.manipID());
    d.word(pair.first.linkID());
    d.word(pair.second.manipID());
    d.word(pair.second.linkID());
  }
  for (bool flag : flags) d.word(flag);
  return d.h;
}

/// A database that can be laid out anew as another's, its former cells kept
/// alive (so that a write through a record held across the change lands
/// there, and is missed, rather than in freed memory).
class RelayableProximityState : public TestProximityState {
public:
  using TestProximityState::TestProximityState;
  void layOutAs(RelayableProximityState const& other) {
    m_former.push_back(std::move(m_data));
    m_data = other.m_data;
    ++m_layoutGeneration;
  }

private:
  std::vector<DataArray> m_former;
};

/// The database the layout-moving hook lays its database out as.
RelayableProximityState const* theReplacement = nullptr;

/// A box (the kind of the highest type id here, so its hooks compute) whose
/// closed-form hooks lay out anew the database they are handed, as a hook
/// that grew it might: a record held across the hook is no longer its cell.
class LayoutMovingBox : public OxBox {
public:
  using OxBox::OxBox;
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state) const override {
    move(state);
    return OxBox::distanceTo(other, xf, descriptor, state);
  }
  double distanceAndWitnessPointsTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                    OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                                    OxVector& witness1, OxVector& witness2) const override {
    move(state);
    return OxBox::distanceAndWitnessPointsTo(other, xf, descriptor, state, witness1, witness2);
  }

private:
  static void move(OxSystemShapeProximityState& state) {
    if (theReplacement) static_cast<RelayableProximityState&>(state).layOutAs(*theReplacement);
  }
};

/// One set of the scene's shapes; each side of a comparison has its own, as
/// the shapes keep warm starts of their own.
struct Shapes {
  std::vector<std::unique_ptr<OxShape> > list;
  explicit Shapes(bool moving) {
    list.emplace_back(new OxSphere(OxVector(0.1, 0, 0), 0.4, 0));
    list.emplace_back(new OxBox(OxCoordinateSystemTransformation(OxVector(0, 0.05, 0)), OxVector(0.3, 0.5, 0.2)));
    list.emplace_back(new OxCapsule(OxLineSegment(OxVector(-0.3, 0, 0), OxVector(0.3, 0.1, 0)), 0.25));
    OxCoordinateSystemTransformation const slab;
    OxVector const extents(0.6, 0.6, 0.1);
    list.emplace_back(moving ? new LayoutMovingBox(slab, extents) : new OxBox(slab, extents));
  }
};

struct Step {
  unsigned int i, j;
  OxCoordinateSystemTransformation xf;
  bool distanceOnly, collect, invalidate, moveLayout;
};

std::vector<Step> randomSteps(unsigned int seed, unsigned int count, bool moving) {
  std::mt19937 random(seed);
  std::vector<Step> steps;
  for (unsigned int k = 0; k < count; ++k) {
    Step s;
    s.i = random() % 4;
    s.j = (s.i + 1 + random() % 3) % 4;
    // Close enough that about half the pairs meet.
    s.xf = randomPlacement(random, uniform(random, 0.2, 1.2));
    s.distanceOnly = random() % 3 == 0;
    s.collect = random() % 4 != 0;
    s.invalidate = random() % 3 == 0;
    s.moveLayout = moving && random() % 2 == 0;
    steps.push_back(s);
  }
  return steps;
}

/// Two runs' digests, an answer's and the database's for each step, alike;
/// a difference names its step.
void expectTheSameDigests(std::vector<std::uint64_t> const& actual, std::vector<std::uint64_t> const& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(actual[k], expected[k]) << "step " << k / 2;
}

/// Runs the steps on a fresh database through the query (or through the
/// former query), digesting every answer and the whole database after it.
std::vector<std::uint64_t> run(std::vector<Step> const& steps, bool former, bool moving) {
  Shapes shapes(moving);
  // Link rows 1 and 2 (links 0 and 1) have records; the base row is unused.
  RelayableProximityState state{2, 3, 1};
  RelayableProximityState const replacement{2, 3, 1};
  std::vector<std::uint64_t> digests;
  for (Step const& s : steps) {
    if (s.invalidate) state.invalidateAll();
    theReplacement = s.moveLayout ? &replacement : nullptr;
    OxShape const& a = *shapes.list[s.i];
    OxShape const& b = *shapes.list[s.j];
    double distance = 7.0;
    OxVector w1(0.5, 0.25, 0.125), w2(-1, -2, -3);
    Pairs pairs;
    std::vector<bool> flags;
    Pairs* const p = s.collect ? &pairs : nullptr;
    std::vector<bool>* const f = s.collect ? &flags : nullptr;
    bool const ok = former ? formerQuery(a, b, theLinks[s.i], theLinks[s.j], s.xf, state, s.distanceOnly, distance,
                                         w1, w2, p, f)
                           : a.distanceAndWitnessPointsQuery(b, theLinks[s.i], theLinks[s.j], s.xf, true, state,
                                                             s.distanceOnly, distance, w1, w2, p, f);
    theReplacement = nullptr;
    digests.push_back(answerDigest(ok, distance, w1, w2, pairs, flags));
    digests.push_back(databaseDigest(state));
  }
  return digests;
}

// Random primitive pairs over generations, in both key orders across and
// within manipulators, with and without witness points and contact lists,
// some queried twice in a generation: every answer and every record the
// same as the former query's.
TEST(PrimitiveQueryLookups, AnswersAndRecordsKeepTheFormerQuerysBits) {
  for (unsigned int seed : {3u, 17u, 101u}) {
    SCOPED_TRACE(seed);
    std::vector<Step> const steps = randomSteps(seed, 600, false);
    std::vector<std::uint64_t> const expected = run(steps, true, false);
    std::vector<std::uint64_t> const actual = run(steps, false, false);
    expectTheSameDigests(actual, expected);
  }
}

// A hook that leaves the database laid out anew: the record is searched
// again after the measurement, and the answers and records stay the former
// query's.
TEST(PrimitiveQueryLookups, AHookThatMovesTheDatabaseGetsTheRecordSearchedAgain) {
  for (unsigned int seed : {5u, 23u}) {
    SCOPED_TRACE(seed);
    std::vector<Step> const steps = randomSteps(seed, 300, true);
    std::vector<std::uint64_t> const expected = run(steps, true, true);
    std::vector<std::uint64_t> const actual = run(steps, false, true);
    expectTheSameDigests(actual, expected);
  }
}

/// The distance engine's query as it was: the database searched for the
/// validity test, the warm start, the collision flag, each store and the
/// contact record; `engine` stands for the first shape's own.
bool formerGjkQuery(OxShape const& s1, OxShape const& s2, OxShapeStateCacheKey const& k1,
                    OxShapeStateCacheKey const& k2, OxCoordinateSystemTransformation const& xf, bool penetration,
                    OxSystemShapeProximityState& state, OxGJK& engine, double& distance, OxVector& witness1,
                    OxVector& witness2) {
  if (!state.isInitialized()) return false;
  if (state.isValid(k1, k2)) {
    distance = state.getDistance(k1, k2);
    state.getWitnessPoints(k1, k2, witness1, witness2);
    return true;
  }
  OxVector proximityVector = state.getProximityVector(k1, k2);
  double found = 0.0;
  OxVector point1;
  OxVector point2;
  if (!engine.distance(s1, s2, OxCoordinateSystemTransformation::identity(), xf, penetration, point1, point2, found,
                       &proximityVector))
    return false;
  distance = found;
  witness1 = point1;
  witness2 = point2;
  bool const wasColliding = state.collisionOccured(k1, k2);
  state.setDistance(k1, k2, distance);
  state.setProximityVector(k1, k2, proximityVector);
  state.setWitnessPoints(k1, k2, witness1, witness2);
  if (distance <= 0.0) {
    OxShapeProximityData* record = state.getProximityData(k1, k2);
    if (record) {
      if (!wasColliding) {
        record->setVelocityPrimaryObject1(OxGeneralMotion::nullObject());
        record->setVelocityPrimaryObject2(OxGeneralMotion::nullObject());
        record->setFrictionMode(OxShapeProximityData::OxStickingAnew);
        record->resetPenetrationPointBuffers();
      }
      record->insertPenetrationPointShape1Primary(witness1);
      record->insertPenetrationPointShape2Primary(witness2);
    }
  }
  return true;
}

/// Two box meshes, a sphere and a capsule: each side of a comparison has its
/// own, as the meshes keep their climbs' starts.
struct ConvexShapes {
  std::vector<std::unique_ptr<OxShape> > list;
  ConvexShapes() {
    list.emplace_back(new OxPolyPhysicalExtent(OxPolyPhysicalExtent::testBox(0.6, 0.4, 0.5, "metal")));
    list.emplace_back(new OxPolyPhysicalExtent(OxPolyPhysicalExtent::testBox(0.3, 0.8, 0.2, "metal")));
    list.emplace_back(new OxSphere(OxVector(0.1, 0, 0), 0.4, 0));
    list.emplace_back(new OxCapsule(OxLineSegment(OxVector(-0.3, 0, 0), OxVector(0.3, 0.1, 0)), 0.25));
  }
};

/// The steps through the engine's query (or the former one) on a fresh
/// database, with every answer and the whole database digested after each;
/// a step's link 5 has no record.
std::vector<std::uint64_t> runGjk(std::vector<Step> const& steps, bool former) {
  ConvexShapes shapes;
  OxGJK engines[4];
  TestProximityState state{2, 3, 1};
  std::vector<std::uint64_t> digests;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    Step const& s = steps[k];
    if (s.invalidate) state.invalidateAll();
    OxShapeStateCacheKey const k1(theLinks[s.i].manipID(), k % 17 == 0 ? 5 : theLinks[s.i].linkID(), 0);
    OxShapeStateCacheKey const k2(theLinks[s.j].manipID(), theLinks[s.j].linkID(), 0);
    OxShape const& a = *shapes.list[s.i];
    OxShape const& b = *shapes.list[s.j];
    bool const penetration = !s.distanceOnly;
    double distance = 7.0;
    OxVector w1(0.5, 0.25, 0.125), w2(-1, -2, -3);
    bool const ok = former ? formerGjkQuery(a, b, k1, k2, s.xf, penetration, state, engines[s.i], distance, w1, w2)
                           : a.gjkDistanceAndWitnessPointsQuery(b, k1, k2, s.xf, penetration, state, distance, w1, w2);
    digests.push_back(answerDigest(ok, distance, w1, w2, Pairs(), std::vector<bool>()));
    digests.push_back(databaseDigest(state));
  }
  return digests;
}

// Convex pairs over generations, in both key orders across and within
// manipulators, with and without penetration, some queried twice in a
// generation and some without a record: every answer and every record the
// same as the former query's.
TEST(GjkQueryLookups, AnswersAndRecordsKeepTheFormerQuerysBits) {
  for (unsigned int seed : {7u, 29u, 131u}) {
    SCOPED_TRACE(seed);
    std::vector<Step> const steps = randomSteps(seed, 600, false);
    std::vector<std::uint64_t> const expected = runGjk(steps, true);
    std::vector<std::uint64_t> const actual = runGjk(steps, false);
    expectTheSameDigests(actual, expected);
  }
}

}  // namespace
