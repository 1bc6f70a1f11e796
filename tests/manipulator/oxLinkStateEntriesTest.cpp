#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxLinkStateEntries.h"
#include "manipulator/state/oxManipActiveDynamicsStates.h"
#include "manipulator/state/oxManipActiveVelocityState.h"

// Entries that are only counted until reached must be indistinguishable from
// the plain vector they replace. The oracle is that plain vector, put
// through the same operations.

namespace {

// Per entry type: a value change through the link tree's setters (run-time
// fields included) and what the comparison operator does not see.
void touch(OxLinkForceState& e, double x) {
  e.setDhFrameForceInLocal(OxGeneralForce(OxVector(x, 1, 2), OxVector(3, x, 4)));
  e.setExternalForceValid(true);
}
std::string runTime(OxLinkForceState const& e) { return e.externalForceValid() ? "ext" : "-"; }

void touch(OxLinkVelocityState& e, double x) {
  e.setDhFrameVelocityInLocal(OxGeneralMotion(OxVector(x, 0, 1), OxVector(2, x, 0)));
  e.setComVelocityInLocal(OxGeneralMotion(OxVector(0, x, 0), OxVector(x, 0, 0)));
}
std::string runTime(OxLinkVelocityState const& e) {
  return std::to_string(e.localComValid()) + std::to_string(e.comVelocityInLocal().angular().x);
}

void touch(OxLinkArticulationState& e, double x) {
  e.setSupplementalJointAcceleration(x);
  e.setPivot(2 * x);
}
std::string runTime(OxLinkArticulationState const& e) {
  double d = 0;
  return e.pivot(d) ? std::to_string(d) : "-";
}

std::string flags(OxXmlObject const& o) {
  return std::to_string(o.specified()) + std::to_string(o.xmlInitialized());
}

/// Everything an entry holds: values, run-time fields, its flags and those
/// of its registered members (asking for them registers both sides alike).
template <class Entry>
void expectSameEntry(Entry& built, Entry& oracle, std::string const& where) {
  EXPECT_TRUE(built == oracle) << where;
  EXPECT_EQ(runTime(built), runTime(oracle)) << where;
  EXPECT_EQ(flags(built), flags(oracle)) << where;
  OxXmlComponentMap const& a = *built.componentMap();
  OxXmlComponentMap const& b = *oracle.componentMap();
  ASSERT_EQ(a.size(), b.size()) << where;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    EXPECT_EQ(flags(*i->second), flags(*j->second)) << where << " member " << i->first.localName();
}

template <class Entry>
void expectSame(OxLinkStateEntries<Entry>& entries, OxXmlVectorType<Entry>& oracle,
                std::string const& where) {
  ASSERT_EQ(entries.size(), oracle.size()) << where;
  OxXmlVectorType<Entry>& built = entries.entries();
  EXPECT_FALSE(entries.unbuilt()) << where;
  EXPECT_EQ(flags(built), flags(oracle)) << where;
  ASSERT_EQ(built.size(), oracle.size()) << where;
  for (unsigned int i = 0; i < oracle.size(); ++i)
    expectSameEntry(built[i], oracle[i], where + " entry " + std::to_string(i));
  std::string text;
  std::string oracleText;
  built.writeToBuffer(text, OxManip::OxLinkForceStatesToken);
  oracle.writeToBuffer(oracleText, OxManip::OxLinkForceStatesToken);
  EXPECT_EQ(text, oracleText) << where;
}

template <class Entry>
class OxLinkStateEntriesTest : public ::testing::Test {};

using EntryTypes = ::testing::Types<OxLinkForceState, OxLinkVelocityState, OxLinkArticulationState>;
TYPED_TEST_SUITE(OxLinkStateEntriesTest, EntryTypes);

// Random runs of the operations the active states apply (sizing, copies,
// assignments, comparisons, invalidation walks, element writes, clears)
// and those any other user may apply, on a pool of three vectors and their
// oracles. Comparisons and counts never build; a check builds, so checks
// come seldom.
TYPED_TEST(OxLinkStateEntriesTest, ActsAsThePlainVectorItStandsFor) {
  using Entry = TypeParam;
  using Entries = OxLinkStateEntries<Entry>;
  using Plain = OxXmlVectorType<Entry>;
  std::mt19937 random(20261231);
  for (int run = 0; run < 1000; ++run) {
    std::vector<std::unique_ptr<Entries> > pool;
    std::vector<std::unique_ptr<Plain> > oracle;
    for (int k = 0; k < 3; ++k) {
      pool.push_back(std::make_unique<Entries>());
      oracle.push_back(std::make_unique<Plain>());
    }
    std::string trace = "run " + std::to_string(run) + ":";
    for (int step = 0; step < 14; ++step) {
      unsigned int const a = random() % 3;
      unsigned int const b = random() % 3;
      unsigned int const n = random() % 5;
      Entries& e = *pool[a];
      Plain& o = *oracle[a];
      int const op = static_cast<int>(random() % 12);
      trace += " " + std::to_string(op) + "(" + std::to_string(a) + "," + std::to_string(b) + "," +
               std::to_string(n) + ")";
      switch (op) {
        case 0:
        case 1:
          e.resize(n);
          o.resize(n);
          break;
        case 2:
          pool[a] = std::make_unique<Entries>(*pool[b]);
          oracle[a] = std::make_unique<Plain>(*oracle[b]);
          break;
        case 3:
          *pool[a] = *pool[b];
          *oracle[a] = *oracle[b];
          break;
        case 4:
          if (!e.unbuilt())
            for (unsigned int i = 0; i < e.entries().size(); ++i) e.entries()[i].Entry::invalidateAll();
          for (unsigned int i = 0; i < o.size(); ++i) o[i].Entry::invalidateAll();
          break;
        case 5:
          if (n < o.size()) {
            touch(e[n], 0.5 + step);
            touch(o[n], 0.5 + step);
          }
          break;
        case 6:
          e.clear();
          o.clear();
          break;
        case 7:
          e.resizeToAtLeast(n);
          o.resizeToAtLeast(n);
          break;
        case 8:
          e.pushBack(Entry::testObject());
          o.pushBack(Entry::testObject());
          break;
        case 9:
          if (n < o.size()) {
            EXPECT_TRUE(static_cast<Entries const&>(e)[n] == o[n]) << trace;
          }
          break;
        case 10:
          EXPECT_EQ(*pool[a] == *pool[b], *oracle[a] == *oracle[b]) << trace;
          break;
        default:
          EXPECT_EQ(pool[a]->equality(pool[b].get()), oracle[a]->equality(oracle[b].get())) << trace;
          break;
      }
      for (int k = 0; k < 3; ++k) ASSERT_EQ(pool[k]->size(), oracle[k]->size()) << trace;
      if (random() % 10 == 0) expectSame(*pool[b], *oracle[b], trace);
    }
    for (int k = 0; k < 3; ++k) expectSame(*pool[k], *oracle[k], trace + " end " + std::to_string(k));
  }
}

// Where the plain vector's storage decides what its entries are: growing past
// it copies them (and copies are specified), so the counted entries must
// follow its size through clears, shrinks, assignments and copies. Steps on
// the vector a and a source s: rN / sN resize, c clears a, = assigns s to a,
// k copy-builds a from s, b builds a, p appends to a.
TYPED_TEST(OxLinkStateEntriesTest, FollowsThePlainVectorsStorage) {
  using Entry = TypeParam;
  using Entries = OxLinkStateEntries<Entry>;
  using Plain = OxXmlVectorType<Entry>;
  char const* const cases[] = {"r3 c r1 r3",      "r4 r2 r3",      "r2 r3",        "r2 b r5",
                               "r5 c s1 = r2 r5", "r4 s0 = r2 r4", "s3 = r2 b",    "s3 k r3",
                               "s2 = r4",         "r3 c b r3",     "r2 p",         "s2 k r1 r2 = r3",
                               "r6 s2 = r4",      "r1 s3 = r2",    "s4 = c r3 r4", "r3 s3 = = r3"};
  for (char const* steps : cases) {
    auto a = std::make_unique<Entries>();
    auto s = std::make_unique<Entries>();
    auto oa = std::make_unique<Plain>();
    auto os = std::make_unique<Plain>();
    for (char const* c = steps; *c; ++c) {
      unsigned int const n = c[1] >= '0' && c[1] <= '9' ? c[1] - '0' : 0;
      switch (*c) {
        case 'r':
          a->resize(n);
          oa->resize(n);
          break;
        case 's':
          s->resize(n);
          os->resize(n);
          break;
        case 'c':
          a->clear();
          oa->clear();
          break;
        case '=':
          *a = *s;
          *oa = *os;
          break;
        case 'k':
          a = std::make_unique<Entries>(*s);
          oa = std::make_unique<Plain>(*os);
          break;
        case 'b':
          a->entries();
          break;
        case 'p':
          a->pushBack(Entry());
          oa->pushBack(Entry());
          break;
        default:
          break;
      }
    }
    expectSame(*a, *oa, std::string(steps) + " a");
    expectSame(*s, *os, std::string(steps) + " s");
  }
}

// A fresh state sized by a new position state builds nothing it is not asked
// for, and what a link tree reads is the default entries it stood for.
TEST(OxLinkStateEntries, SizedStatesBuildOnlyWhatIsReached) {
  OxManipulatorActiveMassState mass;
  mass.resize(4);
  mass.invalidateAll();
  OxManipulatorActiveMassState const copy(mass);
  EXPECT_EQ(mass.linkMassStates().size(), 4u);
  EXPECT_FALSE(mass.linkMassStates()[3].crbiValid());
  EXPECT_TRUE(copy == mass);
  EXPECT_EQ(copy.linkMassStates().size(), 4u);
  EXPECT_TRUE(copy.linkMassStates()[0].specified());
  EXPECT_FALSE(mass.linkMassStates()[0].specified());

  OxManipulatorActiveForceState force;
  force.resize(3);
  EXPECT_FALSE(force.externalForceDescription(2).valid());
  force.setExternalForceDescription(5, OxExternalForceDescription());
  EXPECT_EQ(force.linkForceStates().size(), 3u);
}

}  // namespace
