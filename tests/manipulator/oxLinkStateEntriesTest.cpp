#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxPlane.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxLinkStateEntries.h"
#include "manipulator/state/oxManipActiveDynamicsStates.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipActiveVelocityState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "oxArmFixture.h"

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

std::string runTime(OxLinkAccelerationState const& e) { return std::to_string(e.localComValid()); }
std::string runTime(OxLinkMassState const& e) { return std::to_string(e.crbiValid()); }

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
  ASSERT_EQ(entries.count(), oracle.size()) << where;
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
          e.resizeCounting(n);
          o.resize(n);
          break;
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
            touch(e.entries()[n], 0.5 + step);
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
            EXPECT_TRUE(static_cast<Entries const&>(e).entries()[n] == o[n]) << trace;
          }
          break;
        case 10:
          EXPECT_EQ(*pool[a] == *pool[b], *oracle[a] == *oracle[b]) << trace;
          break;
        default:
          EXPECT_EQ(pool[a]->equality(pool[b].get()), oracle[a]->equality(oracle[b].get())) << trace;
          break;
      }
      for (int k = 0; k < 3; ++k) ASSERT_EQ(pool[k]->count(), oracle[k]->size()) << trace;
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
          a->resizeCounting(n);
          oa->resize(n);
          break;
        case 's':
          s->resizeCounting(n);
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

/// A handed-out part's link vector against the plain vector it stands for.
template <class Entry>
void expectPlain(OxXmlVectorType<Entry> const& handed, OxXmlVectorType<Entry> const& oracle,
                 std::string const& where) {
  ASSERT_EQ(handed.size(), oracle.size()) << where;
  auto& built = const_cast<OxXmlVectorType<Entry>&>(handed);
  auto& plain = const_cast<OxXmlVectorType<Entry>&>(oracle);
  EXPECT_EQ(flags(built), flags(plain)) << where;
  for (unsigned int i = 0; i < plain.size(); ++i)
    expectSameEntry(built[i], plain[i], where + " entry " + std::to_string(i));
  std::string text;
  std::string oracleText;
  built.writeToBuffer(text, OxManip::OxLinkForceStatesToken);
  plain.writeToBuffer(oracleText, OxManip::OxLinkForceStatesToken);
  EXPECT_EQ(text, oracleText) << where;
}

/// The state, or plain vector, of four joints made as `made` says: 0 sized,
/// 1 copied from a sized one, 2 a fresh one assigned a sized one, 3 a copy
/// of a copy of a sized one, then assigned a copy of itself.
template <class T, class Size>
std::unique_ptr<T> made(int how, Size size) {
  T sized;
  size(sized);
  if (how == 0) {
    auto fresh = std::make_unique<T>();
    size(*fresh);
    return fresh;
  }
  if (how == 1) return std::make_unique<T>(sized);
  if (how == 2) {
    auto fresh = std::make_unique<T>();
    *fresh = sized;
    return fresh;
  }
  T const copy(sized);
  auto twice = std::make_unique<T>(copy);
  T const again(*twice);
  *twice = again;
  return twice;
}

template <class Entry>
std::unique_ptr<OxXmlVectorType<Entry> > plainMade(int how) {
  return made<OxXmlVectorType<Entry> >(how, [](OxXmlVectorType<Entry>& v) { v.resize(4); });
}

// The active state's sizing only counts the entries it adds, and every
// hand-out of a part, const or not, builds them first: the link tree reaches
// them with no test. So a sized state, its copies and states assigned from
// it must hand out the entries the plain vectors would hold (copies of
// default entries are specified), and the run-time fields must not change.
TEST(OxLinkStateEntries, ActiveStateBuildsEveryPartItHandsOut) {
  OxPositionState position;
  position.jointPositions().resize(4);
  auto const sizeState = [&position](OxManipulatorActiveState& s) { s.setPositionState(position); };
  for (int how = 0; how < 4; ++how) {
    for (bool writable : {false, true}) {
      std::string const where = "made " + std::to_string(how) + (writable ? " writable" : " const");
      std::unique_ptr<OxManipulatorActiveState> state = made<OxManipulatorActiveState>(how, sizeState);
      EXPECT_EQ(state->accelerationInvalidated(), how == 0) << where;
      EXPECT_EQ(state->forceInvalidated(), how == 0) << where;
      OxManipulatorActiveState const& reader = *state;
      OxManipulatorActiveState& owner = *state;
      if (writable) {
        expectPlain(owner.activeVelocityState().linkVelocityStates(), *plainMade<OxLinkVelocityState>(how),
                    where + " velocity");
        expectPlain(owner.activeAccelerationState().linkAccelerationStates(),
                    *plainMade<OxLinkAccelerationState>(how), where + " acceleration");
        expectPlain(owner.activeForceState().linkForceStates(), *plainMade<OxLinkForceState>(how),
                    where + " force");
        expectPlain(owner.activeMassState().linkMassStates(), *plainMade<OxLinkMassState>(how),
                    where + " mass");
        expectPlain(owner.activeArticulationState().linkArticulationStates(),
                    *plainMade<OxLinkArticulationState>(how), where + " articulation");
        EXPECT_FALSE(state->accelerationInvalidated()) << where;
        EXPECT_FALSE(state->forceInvalidated()) << where;
      } else {
        expectPlain(reader.activeVelocityState().linkVelocityStates(), *plainMade<OxLinkVelocityState>(how),
                    where + " velocity");
        expectPlain(reader.activeAccelerationState().linkAccelerationStates(),
                    *plainMade<OxLinkAccelerationState>(how), where + " acceleration");
        expectPlain(reader.activeForceState().linkForceStates(), *plainMade<OxLinkForceState>(how),
                    where + " force");
        expectPlain(reader.activeMassState().linkMassStates(), *plainMade<OxLinkMassState>(how),
                    where + " mass");
        expectPlain(reader.activeArticulationState().linkArticulationStates(),
                    *plainMade<OxLinkArticulationState>(how), where + " articulation");
        EXPECT_EQ(state->accelerationInvalidated(), how == 0) << where;
        EXPECT_EQ(state->forceInvalidated(), how == 0) << where;
      }
      std::unique_ptr<OxManipulatorActiveState> const other = made<OxManipulatorActiveState>(how, sizeState);
      EXPECT_TRUE(*state == *other) << where;
    }
  }
}

std::string bits(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%a ", x);
  return text;
}

template <class Six>
std::string bitsOf(Six const& m) {
  std::string text;
  for (unsigned int r = 0; r < 6; ++r) text += bits(m[r]);
  return text + "\n";
}

/// Everything a recursion answers for the links, last link first (so that
/// the first reach of a part comes deep inside the recursion), and for the
/// base, with what it reported. Order 0: the links, then the base; 1: the
/// base, then the links; 2: the base alone.
using Recursion = std::function<std::string(OxIndividualManipulator const&, OxManipulatorLink const&,
                                            OxManipulatorActiveState&)>;

std::string answers(OxIndividualManipulator const& m, OxManipulatorActiveState& s, Recursion const& r,
                    int order) {
  Ox::PrintCapture capture;
  std::string text;
  if (order != 0) text += r(m, m, s) + "links\n";
  if (order != 2)
    for (unsigned int i = m.jointDof(); i-- > 0;) text += r(m, *m.linkByIndex(i), s);
  if (order == 0) text += "base\n" + r(m, m, s);
  return text + capture.text();
}

/// The parts built before anything reaches them, as a sizing that builds
/// at once leaves them: the link vectors' own virtuals build whatever the
/// state's marks say.
void buildEveryPart(OxManipulatorActiveState const& s) {
  s.activeVelocityState().linkVelocityStates().vectorContainer();
  s.activeAccelerationState().linkAccelerationStates().vectorContainer();
  s.activeForceState().linkForceStates().vectorContainer();
  s.activeMassState().linkMassStates().vectorContainer();
  s.activeArticulationState().linkArticulationStates().vectorContainer();
}

// The link tree reaches the parts with no build test: its range test sends
// entries only counted to the state, which builds them. So a recursion on a
// state whose entries are only counted must answer, report and leave behind
// exactly what it does on one whose entries were built first, whichever
// part it reaches first and through the base or a link, and the parts it
// never reached must still be built when handed out.
TEST(OxLinkStateEntries, LinkTreeRecursionsBuildWhatTheyReach) {
  using namespace OxArmFixture;
  OxIndividualManipulator m = build(randomTree(3, 3, 41));
  m.setIsFixedBase(false);
  OxManipulatorExternalForce external;
  external.resize(9);
  for (unsigned int i = 0; i < 9; ++i)
    external[i] = OxGeneralForce(OxVector(0.1 * i, -0.2, 0.3), OxVector(0.0, 0.1, -0.1 * i));
  OxManipulatorTorque torque;
  torque.jointTorques() = randomValues(9, 43, 2.0);
  using L = OxManipulatorLink const&;
  using S = OxManipulatorActiveState&;
  using M = OxIndividualManipulator const&;
  struct Case {
    char const* name;
    Recursion recursion;
  } const cases[] = {
      {"velocity", [](M, L l, S s) { return bitsOf(l.dhFrameVelocityInLocal(s)); }},
      {"velocity in system", [](M, L l, S s) { return bitsOf(l.dhFrameVelocityInSystem(s)); }},
      {"primary velocity", [](M, L l, S s) { return bitsOf(l.primaryFrameVelocityInSystem(s)); }},
      {"acceleration", [](M, L l, S s) { return bitsOf(l.dhFrameAccelerationInLocal(s)); }},
      {"force", [&external](M, L l, S s) { return bitsOf(l.dhFrameForceInLocal(external, s)); }},
      {"composite inertia", [](M, L l, S s) { return bits(l.crbi(s).mass()); }},
      {"joint acceleration",
       [&external, &torque](M, L l, S s) { return bits(l.arbiJointAcceleration(external, torque, s)); }},
      {"supplemental acceleration",
       [&external, &torque](M, L l, S s) {
         return bitsOf(l.arbiSupplementalDhFrameAccelerationInLocal(external, torque, s));
       }},
      {"centre-of-mass velocity", [](M, L l, S s) { return bitsOf(l.comVelocityInLocal(s)); }},
      {"composite momentum", [](M, L l, S s) { return bitsOf(l.compositeSpatialMomentumInLocal(s)); }},
      {"centre-of-mass acceleration", [](M, L l, S s) { return bitsOf(l.comAccelerationInLocal(s)); }},
      {"composite momentum rate",
       [](M, L l, S s) { return bitsOf(l.compositeSpatialMomentumRateInLocal(s)); }},
      {"zero-moment point", [](M m, L, S s) {
         OxVector zmp;
         m.computeZeroMomentPoint(OxVector(0, 0, -9.81), OxPlane(OxVector(), OxVector(0, 0, 1)), s, zmp);
         return bits(zmp.x) + bits(zmp.y) + bits(zmp.z);
       }}};
  // Every joint; then a position state shorter than the tree (the links
  // past it report), alone and under velocity and acceleration states of
  // every joint (which size those parts apart).
  for (int config = 0; config < 3; ++config) {
    int const joints = config == 0 ? 9 : 4;
    OxPositionState p;
    p.setJointPositions(randomValues(joints, 45, 2.0));
    p.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.1, 0.2, -0.3), OxOrientation()));
    OxVelocityState v;
    v.setJointVelocities(randomValues(9, 47, 1.5));
    v.setGeneralVelocity(OxGeneralMotion(OxVector(0.2, -0.1, 0.4), OxVector(-0.3, 0.2, 0.1)));
    OxAccelerationState a;
    a.setJointAccelerations(randomValues(9, 49, 1.5));
    a.setGeneralAcceleration(OxGeneralMotion(OxVector(0.0, 0.1, 9.81), OxVector(0.1, 0.0, -0.2)));
    auto const setStates = [&](OxManipulatorActiveState& s) {
      s.setPositionState(p);
      if (config != 1) {
        s.setVelocityState(v);
        s.setAccelerationState(a);
      }
    };
    for (Case const& c : cases) {
      for (int how = 0; how < 4; ++how) {
        for (int order = 0; order < 3; ++order) {
          std::string const where = std::string(c.name) + ", states " + std::to_string(config) + ", made " +
                                    std::to_string(how) + ", order " + std::to_string(order);
          std::unique_ptr<OxManipulatorActiveState> const counted =
              made<OxManipulatorActiveState>(how, setStates);
          std::unique_ptr<OxManipulatorActiveState> const built =
              made<OxManipulatorActiveState>(how, setStates);
          buildEveryPart(*built);
          // A base reach first builds no link entries, and must leave them
          // to be built when reached or handed out.
          EXPECT_EQ(answers(m, *counted, c.recursion, order), answers(m, *built, c.recursion, order))
              << where;
          EXPECT_EQ(counted->accelerationInvalidated(), built->accelerationInvalidated()) << where;
          EXPECT_EQ(counted->forceInvalidated(), built->forceInvalidated()) << where;
          EXPECT_TRUE(*counted == *built) << where;
          OxManipulatorActiveState const& reader = *counted;
          OxManipulatorActiveState const& oracle = *built;
          expectPlain(reader.activeVelocityState().linkVelocityStates(),
                      oracle.activeVelocityState().linkVelocityStates(), where + " velocity");
          expectPlain(reader.activeAccelerationState().linkAccelerationStates(),
                      oracle.activeAccelerationState().linkAccelerationStates(), where + " acceleration");
          expectPlain(reader.activeForceState().linkForceStates(),
                      oracle.activeForceState().linkForceStates(), where + " force");
          expectPlain(reader.activeMassState().linkMassStates(), oracle.activeMassState().linkMassStates(),
                      where + " mass");
          expectPlain(reader.activeArticulationState().linkArticulationStates(),
                      oracle.activeArticulationState().linkArticulationStates(), where + " articulation");
          std::string text;
          std::string oracleText;
          counted->writeToBuffer(text, OxManip::OxManipulatorActiveStateToken);
          built->writeToBuffer(oracleText, OxManip::OxManipulatorActiveStateToken);
          EXPECT_EQ(text, oracleText) << where;
        }
      }
    }
  }
}

// A sub-state sized on its own builds at once (only the active state's
// sizing counts), and the force part checks its external-force index.
TEST(OxLinkStateEntries, SubStatesSizedAloneAreBuilt) {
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
