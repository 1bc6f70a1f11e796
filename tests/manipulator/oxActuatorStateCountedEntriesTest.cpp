// The actuator state counts the entries that a sizing of empty vectors would
// make and builds them on the first reach. The oracle is the state that
// builds them at once: a plain compound of the same ten members, put through
// the same steps, must show the same sizes, values, flags, written text and
// comparison results. Capacities may differ (an assignment over counted
// entries does not make the blocks first): no value depends on them.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxActuatorState.h"
#include "xml/oxXmlCompoundType.h"

namespace {

using RealVector = OxActuatorState::RealVector;
using FlagVector = OxActuatorState::FlagVector;
using RealVectorVector = OxActuatorState::RealVectorVector;

/// The actuator state as it was before counting: every sizing resizes.
class EagerActuatorState : public OxXmlCompoundType {
public:
  EagerActuatorState() = default;
  EagerActuatorState(EagerActuatorState const&) = default;
  // Copies member by member. A member added to this class has to be added here, in operator== and
  // in registerComponents as well, or the oracle would lose it on assignment, miss it in
  // comparisons or leave it out of the written text.
  EagerActuatorState& operator=(EagerActuatorState const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_outputTorques = other.m_outputTorques;
      m_motorPositions = other.m_motorPositions;
      m_motorVelocities = other.m_motorVelocities;
      m_motorAccelerations = other.m_motorAccelerations;
      m_nonRigidActuatorFlags = other.m_nonRigidActuatorFlags;
      m_springDamperCenters = other.m_springDamperCenters;
      m_staticFrictionModes = other.m_staticFrictionModes;
      m_lastVelocities = other.m_lastVelocities;
      m_reverseMotionPositions = other.m_reverseMotionPositions;
      m_powerConverterStates = other.m_powerConverterStates;
    }
    return *this;
  }

  // The caller owns the returned object; step 12 puts it straight into a unique_ptr.
  OxXmlObject* clone() const override { return new EagerActuatorState(*this); }
  OxXmlObject* newObject() const override { return new EagerActuatorState(); }
  bool selfTest() const override { return true; }
  // Null and objects of another dynamic type compare unequal. The typeid test has to come before
  // the static_cast, which is valid only once the types are known to match.
  bool equality(OxXmlObject const* other) const override {
    return other != nullptr && typeid(*other) == typeid(*this) &&
           *this == *static_cast<EagerActuatorState const*>(other);
  }
  bool operator==(EagerActuatorState const& other) const {
    return OxXmlCompoundType::operator==(other) && m_outputTorques == other.m_outputTorques &&
           m_motorPositions == other.m_motorPositions && m_motorVelocities == other.m_motorVelocities &&
           m_motorAccelerations == other.m_motorAccelerations &&
           m_nonRigidActuatorFlags == other.m_nonRigidActuatorFlags &&
           m_springDamperCenters == other.m_springDamperCenters &&
           m_staticFrictionModes == other.m_staticFrictionModes &&
           m_lastVelocities == other.m_lastVelocities &&
           m_reverseMotionPositions == other.m_reverseMotionPositions &&
           m_powerConverterStates == other.m_powerConverterStates;
  }
  // Ties each token to the address of this object's own member. The written text and the lookup in
  // step 13 both go through these tokens, so they have to match the ones the counted state uses.
  void registerComponents() override {
    OxXmlCompoundType::registerComponents();
    registerComponent(OxManip::OxActuatorOutputTorquesToken, &m_outputTorques);
    registerComponent(OxManip::OxMotorPositionsToken, &m_motorPositions);
    registerComponent(OxManip::OxMotorVelocitiesToken, &m_motorVelocities);
    registerComponent(OxManip::OxMotorAccelerationsToken, &m_motorAccelerations);
    registerComponent(OxManip::OxNonRigidActuatorFlagsToken, &m_nonRigidActuatorFlags);
    registerComponent(OxManip::OxActuatorSpringDamperCentersToken, &m_springDamperCenters);
    registerComponent(OxManip::OxActuatorStaticFrictionModesToken, &m_staticFrictionModes);
    registerComponent(OxManip::OxActuatorLastVelocitiesToken, &m_lastVelocities);
    registerComponent(OxManip::OxActuatorReverseMotionPositionsToken, &m_reverseMotionPositions);
    registerComponent(OxManip::OxPowerConverterStatesToken, &m_powerConverterStates);
  }

  // Sizes nine of the ten members at once. The power-converter states keep their size, so
  // resize(3) on a fresh state leaves them empty.
  void resize(unsigned int n) {
    m_outputTorques.resize(n);
    m_motorPositions.resize(n);
    m_motorVelocities.resize(n);
    m_motorAccelerations.resize(n);
    m_nonRigidActuatorFlags.resize(n);
    m_springDamperCenters.resize(n);
    m_staticFrictionModes.resize(n);
    m_lastVelocities.resize(n);
    m_reverseMotionPositions.resize(n);
  }

  RealVector& outputTorques() { return m_outputTorques; }
  RealVector& motorPositions() { return m_motorPositions; }
  RealVector& motorVelocities() { return m_motorVelocities; }
  RealVector& motorAccelerations() { return m_motorAccelerations; }
  FlagVector& nonRigidActuatorFlags() { return m_nonRigidActuatorFlags; }
  RealVector& springDamperCenters() { return m_springDamperCenters; }
  FlagVector& staticFrictionModes() { return m_staticFrictionModes; }
  RealVector& lastVelocities() { return m_lastVelocities; }
  RealVector& reverseMotionPositions() { return m_reverseMotionPositions; }
  RealVectorVector& powerConverterStates() { return m_powerConverterStates; }
  // Only two members have const accessors here, the two that step 6 reads through a const
  // reference.
  RealVector const& motorPositions() const { return m_motorPositions; }
  FlagVector const& staticFrictionModes() const { return m_staticFrictionModes; }
  void setLastVelocities(RealVector const& v) { m_lastVelocities = v; }
  void setPowerConverterStates(RealVectorVector const& v) { m_powerConverterStates = v; }

private:
  RealVector m_outputTorques;
  RealVector m_motorPositions;
  RealVector m_motorVelocities;
  RealVector m_motorAccelerations;
  FlagVector m_nonRigidActuatorFlags;
  RealVector m_springDamperCenters;
  FlagVector m_staticFrictionModes;
  RealVector m_lastVelocities;
  RealVector m_reverseMotionPositions;
  RealVectorVector m_powerConverterStates;
};

// Gives two characters, for example "s-" for an object that is specified but not initialized from
// XML, so a flag that differs shows in the compared text.
std::string flagsOf(OxXmlObject const& o) {
  return std::string(o.specified() ? "s" : "-") + (o.xmlInitialized() ? "i" : "-");
}

// A vector with one entry of 1.5 and all flags set gives "1:si[1.5si ] ". An empty vector still
// shows its size and its own flags.
template <class Vector>
void describeVector(std::ostringstream& out, Vector const& v) {
  out << v.size() << ':' << flagsOf(v) << '[';
  for (auto const& entry : v.vectorContainer()) out << entry.value() << flagsOf(entry) << ' ';
  out << "] ";
}

/// Everything a state shows of its members: sizes, values, the flags of
/// each vector and entry, and the written text.
template <class State>
std::string everything(State& s) {
  std::ostringstream out;
  // The state's own flags are taken before any member is reached, so they show the state as the
  // steps left it.
  out << flagsOf(s) << ' ';
  // These are the non-const accessors, the only ones the oracle has for eight of the members. The
  // order is fixed by this one template, so both sides produce texts that can be compared
  // directly.
  describeVector(out, s.outputTorques());
  describeVector(out, s.motorPositions());
  describeVector(out, s.motorVelocities());
  describeVector(out, s.motorAccelerations());
  describeVector(out, s.nonRigidActuatorFlags());
  describeVector(out, s.springDamperCenters());
  describeVector(out, s.staticFrictionModes());
  describeVector(out, s.lastVelocities());
  describeVector(out, s.reverseMotionPositions());
  RealVectorVector const& converters = s.powerConverterStates();
  out << converters.size() << ':' << flagsOf(converters);
  for (RealVector const& v : converters.vectorContainer()) describeVector(out, v);
  std::string text;
  // Both classes are written under the same token, otherwise the texts would differ in their outer
  // tag alone.
  s.writeToBuffer(text, OxManip::OxActuatorStateToken);
  return out.str() + "\n" + text;
}

RealVector reals(std::initializer_list<double> values) {
  RealVector v;
  for (double x : values) v.pushBack(OxXmlBasicType<double>(x));
  return v;
}

/// Counted and eager states side by side, put through the same steps.
struct Pools {
  static constexpr unsigned int size = 3;
  // Owned through pointers because steps 2 and 12 replace a whole state object instead of
  // assigning to it.
  std::unique_ptr<OxActuatorState> counted[size];
  std::unique_ptr<EagerActuatorState> eager[size];
  Pools() {
    for (unsigned int i = 0; i < size; ++i) {
      counted[i].reset(new OxActuatorState);
      eager[i].reset(new EagerActuatorState);
    }
  }
  // A failed ASSERT_EQ returns from this function only. A caller that wants to stop has to ask
  // HasFatalFailure, as the random test does.
  void expectSame(unsigned int i, std::string const& where) {
    ASSERT_EQ(everything(*counted[i]), everything(*eager[i])) << where;
  }
};

/// Applies step `kind` to both sides; comparisons it makes are checked in it.
void step(Pools& p, unsigned int kind, unsigned int i, unsigned int j, unsigned int n,
          std::string const& where) {
  // Steps 2 and 12 destroy the objects these references name, so nothing may use c or e after the
  // reset in those cases.
  OxActuatorState& c = *p.counted[i];
  EagerActuatorState& e = *p.eager[i];
  switch (kind) {
    // Two kinds lead to the same sizing, which makes it twice as likely in the random test.
    case 0:
    case 1:
      c.resize(n);
      e.resize(n);
      break;
    case 2:
      // The copy is complete before reset deletes the old object, so i equal to j is allowed: the
      // state is then replaced by a copy of itself.
      p.counted[i].reset(new OxActuatorState(*p.counted[j]));
      p.eager[i].reset(new EagerActuatorState(*p.eager[j]));
      break;
    case 3:
      // With i equal to j this is a self-assignment, which has to leave both sides as they were.
      c = *p.counted[j];
      e = *p.eager[j];
      break;
    case 4:
      // The result itself may be true or false; what counts is that both sides agree, by
      // operator== and by the virtual equality.
      EXPECT_EQ(c == *p.counted[j], e == *p.eager[j]) << where;
      EXPECT_EQ(c.equality(p.counted[j].get()), e.equality(p.eager[j].get())) << where;
      break;
    case 5:
      EXPECT_EQ(c.equalsDefault(), e.equalsDefault()) << where;
      break;
    case 6: {
      // The const references select the const accessors, a different way in from the non-const
      // ones used by the other steps.
      OxActuatorState const& constC = c;
      EagerActuatorState const& constE = e;
      EXPECT_EQ(constC.motorPositions().size(), constE.motorPositions().size()) << where;
      // n runs up to 3 in the random test and may lie past the end, for example n = 2 in a state
      // sized to 2; the entry is then not read.
      if (n < constC.staticFrictionModes().size()) {
        EXPECT_EQ(constC.staticFrictionModes()[n].value(), constE.staticFrictionModes()[n].value()) << where;
      }
      break;
    }
    case 7:
      // Writes through the reference returned by value(), so n = 1 stores 0.5. Each side checks
      // its own size, and an index past the end writes nothing.
      if (n < c.springDamperCenters().size()) c.springDamperCenters()[n].value() = 0.25 * (n + 1);
      if (n < e.springDamperCenters().size()) e.springDamperCenters()[n].value() = 0.25 * (n + 1);
      break;
    case 8:
      // Makes this one vector longer than its neighbours: after resize(2) it has three entries
      // while the others keep two.
      c.motorVelocities().pushBack(OxXmlBasicType<double>(1.5));
      e.motorVelocities().pushBack(OxXmlBasicType<double>(1.5));
      break;
    case 9:
      // Leaves two entries in this vector whatever the last sizing was, so the sizes of the
      // members no longer have to agree.
      c.setLastVelocities(reals({0.5, -1.0}));
      e.setLastVelocities(reals({0.5, -1.0}));
      break;
    case 10: {
      RealVectorVector converters;
      // The step that fills the tenth member, which resize leaves alone; copies, assignments,
      // clones and reads then carry it to other states.
      converters.pushBack(reals({2.0}));
      c.setPowerConverterStates(converters);
      e.setPowerConverterStates(converters);
      break;
    }
    case 11: {
      // The written text of another state read in.
      std::string countedText, eagerText;
      p.counted[j]->writeToBuffer(countedText, OxManip::OxActuatorStateToken);
      p.eager[j]->writeToBuffer(eagerText, OxManip::OxActuatorStateToken);
      EXPECT_EQ(countedText, eagerText) << where;
      // The return values are compared as well as the texts, so both sides have to accept or
      // reject the same input.
      EXPECT_EQ(c.readFromBuffer(countedText), e.readFromBuffer(eagerText)) << where;
      break;
    }
    case 12: {
      std::unique_ptr<OxXmlObject> cc(c.clone());
      std::unique_ptr<OxXmlObject> ec(e.clone());
      // release hands the clone over to the pool. The static_cast relies on clone returning the
      // same class as its source.
      p.counted[i].reset(static_cast<OxActuatorState*>(cc.release()));
      p.eager[i].reset(static_cast<EagerActuatorState*>(ec.release()));
      break;
    }
    case 13: {
      // A member reached through the component table, as generic code does.
      OxXmlCompoundType::ComponentMap* cm = c.componentMap();
      OxXmlCompoundType::ComponentMap* em = e.componentMap();
      ASSERT_TRUE(cm != nullptr && em != nullptr) << where;
      ASSERT_EQ(cm->size(), em->size()) << where;
      // The lookup must succeed on both sides or on neither. The cast below relies on this token
      // being registered with a RealVector.
      auto ci = cm->find(OxManip::OxMotorAccelerationsToken);
      auto ei = em->find(OxManip::OxMotorAccelerationsToken);
      ASSERT_EQ(ci == cm->end(), ei == em->end()) << where;
      if (ci != cm->end()) {
        EXPECT_EQ(static_cast<RealVector*>(ci->second)->size(), static_cast<RealVector*>(ei->second)->size())
            << where;
      }
      break;
    }
    default:
      p.expectSame(i, where);
      break;
  }
}

// Each run starts from fresh states, so sizings of empty vectors (the
// counted case) come often, mixed with every way in that must build first.
TEST(OxActuatorStateCountedEntries, ActsAsTheStateThatSizesAtOnce) {
  // The fixed seed makes each execution repeat the same 1500 runs of 12 steps, so a failure can be
  // reproduced.
  std::mt19937 random(20261231u);
  for (unsigned int run = 0; run < 1500; ++run) {
    Pools pools;
    std::ostringstream trail;
    for (unsigned int s = 0; s < 12; ++s) {
      // Each draw has its own statement, which fixes the order in which the generator is used. An
      // extra draw here would change every later step of the sequence.
      unsigned int const kind = random() % 15;
      unsigned int const i = random() % Pools::size;
      unsigned int const j = random() % Pools::size;
      unsigned int const n = random() % 4;
      // The full check builds everything: seldom, so unbuilt paths stay long.
      unsigned int const chosen = kind == 14 && random() % 4 != 0 ? 0 : kind;
      // Records the step before it is applied, so the message of a failure ends with the step that
      // caused it. The list can be copied into the table of the next test.
      trail << chosen << '(' << i << ',' << j << ',' << n << ") ";
      step(pools, chosen, i, j, n, "run " + std::to_string(run) + ": " + trail.str());
      if (HasFatalFailure()) return;
    }
    // States that no step chose are checked too, which would show a change leaking from one state
    // into another.
    for (unsigned int i = 0; i < Pools::size; ++i) {
      pools.expectSame(i, "end of run " + std::to_string(run) + ": " + trail.str());
      if (HasFatalFailure()) return;
    }
  }
}

// A counted sizing grown, shrunk, copied, assigned into and over, compared
// while counted, then shown in full; the later fills show what an
// assignment left.
TEST(OxActuatorStateCountedEntries, ValuesAndFlagsAfterEachWayIn) {
  // The fields stand in the order kind, i, j, n, the same order in which the random test prints
  // its trail.
  struct Step {
    unsigned int kind, i, j, n;
  };
  struct Case {
    char const* name;
    std::vector<Step> steps;
  };
  // Read {3, 0, 1, 0} as state 1 assigned over state 0, and {7, 0, 0, 1} as 0.5 written to entry 1
  // of the spring-damper centers of state 0.
  Case const cases[] = {
      {"sized twice to the same count", {{0, 0, 0, 2}, {0, 0, 0, 2}}},
      {"grown while counted", {{0, 0, 0, 2}, {0, 0, 0, 3}}},
      {"shrunk while counted", {{0, 0, 0, 3}, {0, 0, 0, 1}}},
      {"sized to none while counted", {{0, 0, 0, 3}, {0, 0, 0, 0}}},
      {"copied while counted", {{0, 0, 0, 2}, {2, 1, 0, 0}}},
      {"a fresh state assigned over it", {{0, 0, 0, 2}, {3, 0, 1, 0}}},
      {"a fresh state assigned over it, then sized and filled",
       {{0, 0, 0, 2}, {3, 0, 1, 0}, {0, 0, 0, 3}, {7, 0, 0, 1}, {8, 0, 0, 0}}},
      {"assigned over a fresh state", {{0, 0, 0, 2}, {3, 1, 0, 0}}},
      {"both counted, one assigned over the other", {{0, 0, 0, 2}, {0, 1, 0, 3}, {3, 0, 1, 0}}},
      {"compared while counted", {{0, 0, 0, 2}, {0, 1, 0, 2}, {4, 0, 1, 0}}},
      {"grown by one entry", {{0, 0, 0, 2}, {8, 0, 0, 0}}},
      {"a setter, then sized", {{9, 0, 0, 0}, {0, 0, 0, 2}}},
      {"power-converter states set while counted", {{0, 0, 0, 2}, {10, 0, 0, 0}}},
      {"read over", {{0, 0, 0, 2}, {0, 1, 0, 1}, {11, 0, 1, 0}}},
      {"cloned while counted", {{0, 0, 0, 2}, {12, 0, 0, 0}}},
      {"reached through the component table", {{0, 0, 0, 2}, {13, 0, 0, 0}}},
  };
  for (Case const& c : cases) {
    Pools pools;
    // There is no full check between the steps, because looking at everything would build the
    // counted entries and the next step would no longer meet them.
    for (Step const& s : c.steps) step(pools, s.kind, s.i, s.j, s.n, c.name);
    // The steps in the table use states 0 and 1 only, so state 2 needs no check.
    pools.expectSame(0, c.name);
    pools.expectSame(1, c.name);
  }
}

}  // namespace
