// The proximity record's ring reads and the shape data cache's look-up,
// each checked against the straightforward form it replaced.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "geometry/shapes/oxBaseShapeDataCache.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

typedef OxShapeProximityData::PenetrationRing Ring;

// The ring read as it was before the record's getters inlined it.
OxVector const* referenceRingRead(unsigned int age, Ring const& ring, int index) {
  if (ring.size() >= OxShapeProximityData::m_thePenetrationPointBufferSize) {
    std::uint32_t const position =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(index) - static_cast<std::int64_t>(age) + 40) %
        40u;
    return &ring[position];
  }
  std::int64_t const position = static_cast<std::int64_t>(index) - static_cast<std::int64_t>(age);
  if (position < 0 || position >= static_cast<std::int64_t>(ring.size())) return nullptr;
  return &ring[static_cast<std::size_t>(position)];
}

// Random insertions into both shapes under changing senses, mirrored into
// two rings kept here through the record's own insertion primitive; every
// age up to past the capacity must read the same point, or none, from the
// getters, penetrationPointPrimary() and the reference read, and the copy of
// a whole ring newest first must hold the points of its ages.
TEST(ProximityRecordRings, GettersReadWhatTheReferenceReadFindsOnRandomRecords) {
  std::mt19937 random(91);
  std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
  for (int trial = 0; trial < 300; ++trial) {
    OxShapeProximityData record;
    Ring mirror[2];
    int mirrorIndex[2] = {-1, -1};
    unsigned int const insertions = random() % 130;
    for (unsigned int i = 0; i < insertions; ++i) {
      if (random() % 7 == 0) record.setProximitySense(!record.proximitySense());
      OxVector const p(coordinate(random), coordinate(random), coordinate(random));
      bool const shape1 = random() % 2 == 0;
      unsigned int const slot = (shape1 == record.proximitySense()) ? 0u : 1u;
      if (shape1)
        record.insertPenetrationPointShape1Primary(p);
      else
        record.insertPenetrationPointShape2Primary(p);
      record.insertPenetrationPoint(p, mirror[slot], mirrorIndex[slot]);
    }
    for (bool const sense : {true, false}) {
      record.setProximitySense(sense);
      unsigned int const slot1 = sense ? 0u : 1u;
      unsigned int const slot2 = 1u - slot1;
      for (unsigned int age = 0; age < 45; ++age) {
        OxVector const* expected1 = referenceRingRead(age, mirror[slot1], mirrorIndex[slot1]);
        OxVector const* expected2 = referenceRingRead(age, mirror[slot2], mirrorIndex[slot2]);
        OxVector const* got1 = record.getPenetrationPointShape1Primary(age);
        OxVector const* got2 = record.getPenetrationPointShape2Primary(age);
        ASSERT_EQ(expected1 == nullptr, got1 == nullptr) << "trial " << trial << " age " << age;
        ASSERT_EQ(expected2 == nullptr, got2 == nullptr) << "trial " << trial << " age " << age;
        if (got1) {
          EXPECT_EQ(*expected1, *got1);
        }
        if (got2) {
          EXPECT_EQ(*expected2, *got2);
        }
        EXPECT_EQ(expected1 ? *expected1 : OxVector::zeroVector(), record.penetrationPointPrimary(0, age));
        EXPECT_EQ(expected2 ? *expected2 : OxVector::zeroVector(), record.penetrationPointPrimary(1, age));
      }
      for (unsigned int shape = 0; shape < 2; ++shape) {
        OxVector copied[OxShapeProximityData::m_thePenetrationPointBufferSize];
        unsigned int const count = record.penetrationPointsNewestFirst(shape, copied);
        Ring const& ring = mirror[shape == 0 ? slot1 : slot2];
        int const newest = mirrorIndex[shape == 0 ? slot1 : slot2];
        unsigned int held = 0;
        while (held < OxShapeProximityData::m_thePenetrationPointBufferSize &&
               referenceRingRead(held, ring, newest))
          ++held;
        ASSERT_EQ(count, held) << "trial " << trial << " shape " << shape;
        for (unsigned int age = 0; age < count; ++age)
          EXPECT_EQ(copied[age], *referenceRingRead(age, ring, newest))
              << "trial " << trial << " age " << age;
      }
    }
  }
}

// Rings take their room lazily, when a point first arrives, yet a point once
// stored must stay where it is while the ring fills, as it did when every
// record reserved its rings up front: for records made every way a record
// is made, the first point inserted keeps its address up to a full ring, and
// the copies read the points of their sources.
TEST(ProximityRecordRings, StoredPointsNeverMoveWhileTheRingFills) {
  OxShapeProximityData withPoints;
  for (unsigned int k = 0; k < 5; ++k) {
    withPoints.insertPenetrationPointShape1Primary(OxVector(k, 1, 0));
    withPoints.insertPenetrationPointShape2Primary(OxVector(k, 2, 0));
  }
  // Each record is made in place: a copy of it would take fresh rings.
  struct Case {
    char const* name;
    void (*make)(OxShapeProximityData& record, OxShapeProximityData const& withPoints);
  };
  Case const cases[] = {
      {"fresh", [](OxShapeProximityData&, OxShapeProximityData const&) {}},
      {"assigned a fresh record",
       [](OxShapeProximityData& r, OxShapeProximityData const&) { r = OxShapeProximityData(); }},
      {"assigned a record with points",
       [](OxShapeProximityData& r, OxShapeProximityData const& w) { r = w; }},
      {"inverted copy of a record with points",
       [](OxShapeProximityData& r, OxShapeProximityData const& w) { r.copyDataWithDirectionalInversion(w); }},
      {"reset after points",
       [](OxShapeProximityData& r, OxShapeProximityData const& w) {
         r = w;
         r.resetPenetrationPointBuffers();
       }},
      {"emptied, then assigned a record with points",
       [](OxShapeProximityData& r, OxShapeProximityData const& w) {
         r = w;
         r = OxShapeProximityData();
         r = w;
       }},
  };
  for (Case const& c : cases) {
    OxShapeProximityData record;
    c.make(record, withPoints);
    for (unsigned int shape = 0; shape < 2; ++shape) {
      unsigned int const held = record.penetrationRing(shape).size();
      auto insert = [&](OxVector const& p) {
        if (shape == 0)
          record.insertPenetrationPointShape1Primary(p);
        else
          record.insertPenetrationPointShape2Primary(p);
      };
      auto read = [&](unsigned int age) {
        return shape == 0 ? record.getPenetrationPointShape1Primary(age)
                          : record.getPenetrationPointShape2Primary(age);
      };
      // The newest point held, or the first one inserted into an empty ring.
      if (held == 0) insert(OxVector(9, 9, shape));
      OxVector const* newest = read(0);
      ASSERT_NE(newest, nullptr) << c.name;
      OxVector const value = *newest;
      unsigned int const stored = held == 0 ? 1u : held;
      for (unsigned int k = stored; k < OxShapeProximityData::m_thePenetrationPointBufferSize; ++k) {
        insert(OxVector(k, 0, shape));
        EXPECT_EQ(read(k + 1 - stored), newest)
            << c.name << ", shape " << shape << ", " << k + 1 << " points";
      }
      EXPECT_EQ(*newest, value) << c.name;
    }
  }
  // The copy constructor, which no case can show in place.
  OxShapeProximityData copy(withPoints);
  EXPECT_TRUE(copy == withPoints);
  OxVector const* newest = copy.getPenetrationPointShape1Primary(0);
  for (unsigned int k = 5; k < OxShapeProximityData::m_thePenetrationPointBufferSize; ++k)
    copy.insertPenetrationPointShape1Primary(OxVector(k, 0, 0));
  EXPECT_EQ(copy.getPenetrationPointShape1Primary(35), newest);
}

// A record with every member set at random, penetration rings of random
// fill (none, partial, wrapped) included.
OxShapeProximityData randomRecord(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
  auto vector = [&]() { return OxVector(coordinate(random), coordinate(random), coordinate(random)); };
  auto frame = [&]() {
    OxOrientation const q(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
    return OxCoordinateSystemTransformation(vector(), q);
  };
  OxShapeProximityData record;
  for (bool const sense : {true, false}) {
    record.setProximitySense(sense);
    record.setCollisionPointPrimaryObject1(vector());
    record.setStaticStartCollisionPointInPrimary1(vector());
    record.setLastVelocityPrimaryObject1(OxGeneralMotion(vector(), vector()));
    record.setVelocityPrimaryObject1(OxGeneralMotion(vector(), vector()));
    record.setStaticStartPrimaryFrame1InSystem(frame());
    for (unsigned int n = random() % 3 == 0 ? 0u : random() % 50; n > 0; --n)
      record.insertPenetrationPointShape1Primary(vector());
  }
  record.setProximitySense(random() % 2 == 0);
  record.setDistance(coordinate(random));
  record.setCollisionOccurred(random() % 2 == 0);
  record.setProximityVector(vector());
  record.setLineOfAction(vector());
  record.setRelXformObject1(frame());
  record.setFrictionMode(static_cast<std::uint32_t>(random() % 3));
  record.setFirstCollisionOccurred(random() % 2 == 0);
  record.setWitnessPoints(vector(), vector());
  record.setUpdateTime(random());
  record.setDistanceUpdateTime(random());
  record.setWitnessPointsUpdateTime(random());
  record.setClosestPoint1(static_cast<std::uint32_t>(random() % 3));
  record.setClosestPoint2(static_cast<std::uint32_t>(random() % 3));
  return record;
}

// The copy constructor builds the members in place; it was a default record
// assigned the source, which stays the oracle: on random records (and on
// the default one) both give the same record, which reads the source's
// points under either sense.
// The bits of a transformation, its mode and its specified flag.
bool sameTransformation(OxCoordinateSystemTransformation const& a,
                        OxCoordinateSystemTransformation const& b) {
  return std::memcmp(&a.translation(), &b.translation(), sizeof(OxVector)) == 0 &&
         std::memcmp(&a.orientation(), &b.orientation(), sizeof(OxOrientation)) == 0 &&
         a.mode() == b.mode() && a.specified() == b.specified();
}

// Object 1's relative transformation, stored in place, against the former
// assignment of the inverse built as a value or of the argument: random
// values under every mode (also values the mode contradicts and modes past
// the last), both senses, each over the transformation stored before, and
// the stored one itself.
TEST(ProximityRecordRelativeTransformation, StoresWhatTheFormerAssignmentStored) {
  std::mt19937 random(57);
  std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
  auto randomTransformation = [&]() {
    OxOrientation q(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
    if (random() % 4 == 0) q = OxOrientation();
    OxVector t(coordinate(random), coordinate(random), coordinate(random));
    if (random() % 4 == 0) t = OxVector(0.0, -0.0, 0.0);
    OxCoordinateSystemTransformation x(t, q);
    x.setMode(random() % 6);
    return x;
  };
  OxShapeProximityData record;
  for (int trial = 0; trial < 2000; ++trial) {
    bool const sense = random() % 2 == 0;
    record.setProximitySense(sense);
    // Now and then the record's own transformation, handed back to it.
    bool const own = trial % 5 == 4;
    OxCoordinateSystemTransformation const xf = own ? record.relXformObject1() : randomTransformation();
    record.setRelXformObject1(own ? record.relXformObject1() : xf);
    OxCoordinateSystemTransformation expected;
    expected = sense ? xf.inverse() : xf;
    ASSERT_TRUE(sameTransformation(record.relXformObject1(), expected))
        << "trial " << trial << " mode " << xf.mode() << " sense " << sense;
  }
}

TEST(ProximityRecordCopies, ConstructionEqualsAssignmentOverADefaultRecord) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 200; ++trial) {
    OxShapeProximityData const source = trial == 0 ? OxShapeProximityData() : randomRecord(random);
    OxShapeProximityData assigned;
    assigned = source;
    OxShapeProximityData const constructed(source);
    ASSERT_TRUE(assigned == source) << "trial " << trial;
    EXPECT_TRUE(constructed == assigned) << "trial " << trial;
    for (bool const sense : {true, false}) {
      source.setProximitySense(sense);
      constructed.setProximitySense(sense);
      for (unsigned int shape = 0; shape < 2; ++shape)
        for (unsigned int age = 0; age < 41; ++age)
          ASSERT_EQ(constructed.penetrationPointPrimary(shape, age),
                    source.penetrationPointPrimary(shape, age))
              << "trial " << trial;
    }
  }
}

// A cache whose array is laid out by hand, ragged at every level, with each
// cell holding its own number.
class HandLaidCache : public OxBaseShapeDataCache<unsigned long long> {
public:
  explicit HandLaidCache(std::mt19937& random) {
    unsigned long long next = 1;
    // Now and then an empty level, mostly one or two entries.
    auto extent = [&random]() {
      return random() % 8 == 0 ? 0u : 1u + static_cast<unsigned int>(random() % 2);
    };
    m_data.resize(1 + random() % 3);
    for (auto& second : m_data) {
      second.resize(extent());
      for (auto& links1 : second) {
        links1.resize(extent());
        for (auto& links2 : links1) {
          links2.resize(extent());
          for (auto& shapes1 : links2) {
            shapes1.resize(extent());
            for (auto& shapes2 : shapes1) {
              shapes2.resize(extent());
              for (auto& cell : shapes2) cell = next++;
            }
          }
        }
      }
    }
  }
  DataArray& data() const { return m_data; }
};

// The look-up as it was before the index mapping was shared with the
// allocating path.
unsigned long long const* referenceFind(HandLaidCache::DataArray& data, OxShapeStateCacheKey key1,
                                        OxShapeStateCacheKey key2) {
  for (OxShapeStateCacheKey const* key : {&key1, &key2})
    if (*key == OxShapeStateCacheKey::invalidKey() || key->linkID() == 0xFFFFFFFFu) return nullptr;
  if (key1.manipID() < key2.manipID()) std::swap(key1, key2);
  auto row = [](unsigned int link) { return link == 0xFFFFFFFEu ? 0u : link + 1u; };
  unsigned int const m1 = key1.manipID(), m2 = key2.manipID();
  unsigned int const l1 = row(key1.linkID()), l2 = row(key2.linkID());
  unsigned int const s1 = key1.shapeID(), s2 = key2.shapeID();
  if (m1 >= data.size() || m2 >= data[m1].size()) return nullptr;
  auto& links = data[m1][m2];
  if (l1 >= links.size() || l2 >= links[l1].size()) return nullptr;
  auto& shapes = links[l1][l2];
  if (s1 >= shapes.size() || s2 >= shapes[s1].size()) return nullptr;
  return &shapes[s1][s2];
}

// Keys over and past every extent, the base link (-2), unset indices (-1)
// and the invalid key: getData() and setData() must reach exactly the cell
// the reference look-up reaches, in either key order.
TEST(ShapeDataCacheLookup, FindsTheCellTheReferenceFindsOnRandomRaggedArrays) {
  std::mt19937 random(7);
  // Mostly indices inside the extents the arrays can have, now and then one
  // past them or unset.
  int const manipulators[] = {0, 1, 0, 1, 2, -1};
  int const links[] = {-2, 0, -2, 0, 1, 3, -1};
  int const shapes[] = {0, 0, 1, 2, -1};
  auto randomKey = [&]() {
    if (random() % 20 == 0) return OxShapeStateCacheKey::invalidKey();
    return OxShapeStateCacheKey(manipulators[random() % 6], links[random() % 7], shapes[random() % 5]);
  };
  unsigned int reached = 0;
  for (int trial = 0; trial < 40; ++trial) {
    HandLaidCache cache(random);
    for (int pair = 0; pair < 1000; ++pair) {
      OxShapeStateCacheKey const key1 = randomKey();
      OxShapeStateCacheKey const key2 = randomKey();
      unsigned long long const* expected = referenceFind(cache.data(), key1, key2);
      ASSERT_EQ(expected, cache.getData(key1, key2)) << "trial " << trial << " pair " << pair;
      EXPECT_EQ(expected != nullptr, cache.setData(key1, key2, 0ull));
      if (expected) {
        EXPECT_EQ(0ull, *expected);
        ++reached;
      }
    }
  }
  // The random keys must reach cells often enough for the agreement to mean
  // something.
  EXPECT_GT(reached, 200u);
}

}  // namespace
