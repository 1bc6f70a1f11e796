/*
 * Puts off the sizing of per-actuator vectors until something needs their entries. Sizing empty
 * vectors stores only a number in m_countedEntries; built(), which the accessors, XML reads and
 * writes, copies and comparison go through, turns that number into real entries. While the count
 * is non-zero the nine per-joint vectors are empty, so code that uses entries directly has to call
 * built() first. The power-converter states take no part in the counting.
 */
#include "manipulator/state/oxActuatorState.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The self-assignment test also protects counted entries: clearing the count of the source itself
// would leave a state sized to 6 with empty vectors and nothing to build.
OxActuatorState& OxActuatorState::operator=(OxActuatorState const& other) {
  if (this != &other) {
    // A target's counted entries are never reached: its vectors are empty
    // and every one is assigned below, so only the source builds.
    m_countedEntries = 0;
    // Has to precede the member copies, which read the source's vectors directly and would
    // otherwise copy empty ones.
    other.built();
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

OxXmlObject* OxActuatorState::clone() const { return new OxActuatorState(*this); }

OxXmlObject* OxActuatorState::newObject() const { return new OxActuatorState(); }

bool OxActuatorState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxActuatorState const*>(other);
}

// Both sides are built first, so a state merely counted to 3 is compared by its three default
// entries, not as an empty one.
bool OxActuatorState::operator==(OxActuatorState const& other) const {
  built();
  other.built();
  return OxXmlCompoundType::operator==(other) && m_outputTorques == other.m_outputTorques &&
         m_motorPositions == other.m_motorPositions && m_motorVelocities == other.m_motorVelocities &&
         m_motorAccelerations == other.m_motorAccelerations &&
         m_nonRigidActuatorFlags == other.m_nonRigidActuatorFlags &&
         m_springDamperCenters == other.m_springDamperCenters &&
         m_staticFrictionModes == other.m_staticFrictionModes && m_lastVelocities == other.m_lastVelocities &&
         m_reverseMotionPositions == other.m_reverseMotionPositions &&
         m_powerConverterStates == other.m_powerConverterStates;
}

OxActuatorState OxActuatorState::testObject() {
  OxActuatorState state;
  state.resize(1);
  // On a new state resize(1) has only counted; without this call the lines below would index empty
  // vectors.
  state.built();
  state.m_springDamperCenters[0].value() = 0.5;
  state.m_staticFrictionModes[0].value() = false;
  state.m_lastVelocities[0].value() = 1.4;
  return state;
}

// Sizes are checked before element 0 is read. The round trip stands left of && and so runs even
// when the value checks have failed.
bool OxActuatorState::selfTest() const {
  OxActuatorState sample = testObject();
  bool ok = sample.springDamperCenters().size() > 0 && sample.lastVelocities().size() > 0 &&
            sample.staticFrictionModes().size() > 0;
  if (ok) {
    ok = std::fabs(sample.springDamperCenters()[0] - 0.5) <= 1e-12 &&
         std::fabs(sample.lastVelocities()[0] - 1.4) <= 1e-12 && !sample.staticFrictionModes()[0];
  }
  return OxXml::roundTripSelfTest(sample, "OxActuatorState.xml", OxManip::OxActuatorStateToken) && ok;
}

bool OxActuatorState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxActuatorState::registerComponents() {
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

// The qualified base call matters here and in the overrides below: a plain read() on the result of
// built() would dispatch back to this override and recurse without end.
bool OxActuatorState::read(OxXmlReader& reader) { return built().OxXmlCompoundType::read(reader); }

bool OxActuatorState::write(OxXmlWriter& writer) const { return built().OxXmlCompoundType::write(writer); }

void OxActuatorState::accept(OxXmlObjectVisitor* visitor) { built().OxXmlCompoundType::accept(visitor); }

bool OxActuatorState::readElements(OxXmlReader& reader) {
  return built().OxXmlCompoundType::readElements(reader);
}

bool OxActuatorState::writeElements(OxXmlWriter& writer) const {
  return built().OxXmlCompoundType::writeElements(writer);
}

bool OxActuatorState::readValueFromToken(OxToken const& token, OxXmlReader& reader) {
  return built().OxXmlCompoundType::readValueFromToken(token, reader);
}

OxXmlCompoundType::ComponentMap* OxActuatorState::componentMap() {
  return built().OxXmlCompoundType::componentMap();
}

// Leaves out the power-converter states, whose number resize() does not change.
bool OxActuatorState::perJointSizesAre(unsigned int n) const {
  return m_outputTorques.size() == n && m_motorPositions.size() == n && m_motorVelocities.size() == n &&
         m_motorAccelerations.size() == n && m_nonRigidActuatorFlags.size() == n &&
         m_springDamperCenters.size() == n && m_staticFrictionModes.size() == n &&
         m_lastVelocities.size() == n && m_reverseMotionPositions.size() == n;
}

// Const so that a const state can be built; the vectors are mutable. A further per-joint vector
// has to be added here and in perJointSizesAre(), the copies, the comparison and the registration.
void OxActuatorState::resizePerJointVectors(unsigned int n) const {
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

void OxActuatorState::buildCountedEntries() const {
  unsigned int const n = m_countedEntries;
  m_countedEntries = 0;
  resizePerJointVectors(n);
}

// On a new state resize(6) only counts, and a second resize(6) returns at once. A following
// resize(7) builds the six entries, then grows each vector to 7.
void OxActuatorState::resize(unsigned int n) {
  if (m_countedEntries != 0) {
    if (n == m_countedEntries) return;
    buildCountedEntries();
  }
  // Every new position resizes; nearly always nothing changes, and one pass
  // of size reads is cheaper than nine vector resizes.
  if (perJointSizesAre(n)) return;
  // Sizing empty vectors only counts: nothing else reaches them before the
  // build, which resizes the same vectors to the same size.
  if (perJointSizesAre(0)) {
    // n is above 0 here, since 0 with empty vectors has already returned; a zero count thus keeps
    // meaning that nothing waits to be built.
    m_countedEntries = n;
    return;
  }
  // Also reached when a setter has given the vectors different lengths: both size tests fail, and
  // all nine are brought to n.
  resizePerJointVectors(n);
}
