/*
 * Decides which cached parts go stale when a manipulator's position, velocity or acceleration
 * state changes, and skips work that is known to be done. The velocity, mass, articulation,
 * acceleration and force parts each have a mark byte: kInvalidated lets a later invalidation skip
 * the walk over the entries, and kUnbuilt says that entries are counted but not yet constructed.
 * The setters set marks, and write access through the accessors clears them. Copying, assigning
 * and reading replace the parts wholesale, so these finish by deriving the marks anew from what
 * the parts hold.
 */
#include "manipulator/state/oxManipActiveState.h"

#include "manipulator/state/oxActiveStateDetail.h"

OxManipulatorActiveState::OxManipulatorActiveState() = default;

OxManipulatorActiveState::OxManipulatorActiveState(OxManipulatorActiveState const& other)
    : OxXmlCompoundType(other),
      m_position(other.m_position),
      m_velocity(other.m_velocity),
      m_acceleration(other.m_acceleration),
      m_force(other.m_force),
      m_mass(other.m_mass),
      m_articulation(other.m_articulation),
      m_actuatorState(other.m_actuatorState) {
  // kInvalidated is not taken over from the source; the new object starts without it, which costs
  // at most one extra walk later.
  clearInvalidatedFields();
}

OxManipulatorActiveState& OxManipulatorActiveState::operator=(OxManipulatorActiveState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_position = other.m_position;
    m_velocity = other.m_velocity;
    m_acceleration = other.m_acceleration;
    m_force = other.m_force;
    m_mass = other.m_mass;
    m_articulation = other.m_articulation;
    m_actuatorState = other.m_actuatorState;
  }
  // Runs on self-assignment too. Dropping kInvalidated is harmless there, because a missing mark
  // only causes a walk, while a wrongly set one would leave stale entries flagged valid.
  clearInvalidatedFields();
  return *this;
}

// Assigns instead of or-ing, so kInvalidated is dropped and kUnbuilt follows the part's present
// storage.
void OxManipulatorActiveState::clearInvalidatedFields() {
  m_accelerationMarks = unbuiltMark(m_acceleration);
  m_forceMarks = unbuiltMark(m_force);
  m_velocityMarks = unbuiltMark(m_velocity);
  m_massMarks = unbuiltMark(m_mass);
  m_articulationMarks = unbuiltMark(m_articulation);
}

template <class Part>
bool OxManipulatorActiveState::buildsToReach(Part const& part, std::uint8_t& marks, std::uint32_t i) {
  // False for a part already built means the caller's range test failed for a real reason. It also
  // ends the retry: a second call for the same part stops here.
  if (!part.m_links.unbuilt()) return false;
  part.m_links.entries();
  marks = static_cast<std::uint8_t>(marks & ~kUnbuilt);
  // With 6 counted entries, index 5 gives true and the caller reaches again; index 6 gives false,
  // though the entries have now been built.
  return i < part.m_links.count();
}

// Const like the four reaches below, yet it updates the marks, which are mutable for this purpose.
bool OxManipulatorActiveState::reachesVelocityEntry(std::uint32_t i) const {
  return buildsToReach(m_velocity, m_velocityMarks, i);
}

bool OxManipulatorActiveState::reachesAccelerationEntry(std::uint32_t i) const {
  return buildsToReach(m_acceleration, m_accelerationMarks, i);
}

bool OxManipulatorActiveState::reachesForceEntry(std::uint32_t i) const {
  return buildsToReach(m_force, m_forceMarks, i);
}

bool OxManipulatorActiveState::reachesMassEntry(std::uint32_t i) const {
  return buildsToReach(m_mass, m_massMarks, i);
}

bool OxManipulatorActiveState::reachesArticulationEntry(std::uint32_t i) const {
  return buildsToReach(m_articulation, m_articulationMarks, i);
}

OX_ACTIVE_STATE_XML_COMMON(OxManipulatorActiveState, OxManip::OxManipulatorActiveStateToken)

bool OxManipulatorActiveState::read(OxXmlReader& reader) {
  bool const ok = OxXmlCompoundType::read(reader);
  // Done even when the read failed, since the parts may have been changed by then without passing
  // through the accessors that clear the marks.
  clearInvalidatedFields();
  return ok;
}

bool OxManipulatorActiveState::operator==(OxManipulatorActiveState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_position == other.m_position &&
         m_velocity == other.m_velocity && m_acceleration == other.m_acceleration &&
         m_force == other.m_force && m_mass == other.m_mass && m_articulation == other.m_articulation &&
         m_actuatorState == other.m_actuatorState;
}

// Uses the setters that replace a whole part, as these invalidate nothing. Acceleration, force and
// actuator state keep their defaults.
OxManipulatorActiveState OxManipulatorActiveState::testObject() {
  OxManipulatorActiveState state;
  state.setActiveVelocityState(OxManipulatorActiveVelocityState::testObject());
  state.setActivePositionState(OxManipulatorActivePositionState::testObject());
  state.setActiveMassState(OxManipulatorActiveMassState::testObject());
  state.setActiveArticulationState(OxManipulatorActiveArticulationState::testObject());
  return state;
}

void OxManipulatorActiveState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxActivePositionStateToken, &m_position);
  registerComponent(OxManip::OxActiveVelocityStateToken, &m_velocity);
  registerComponent(OxManip::OxActiveAccelerationStateToken, &m_acceleration);
  registerComponent(OxManip::OxActiveForceStateToken, &m_force);
  registerComponent(OxManip::OxActiveMassStateToken, &m_mass);
  registerComponent(OxManip::OxActiveArticulationStateToken, &m_articulation);
  registerComponent(OxManip::OxActuatorStateToken, &m_actuatorState);
}

bool OxManipulatorActiveState::setPositionState(OxPositionState const& p) {
  // An equal state returns before any resize, so the marks and the dependent entries stay as they
  // are.
  if (p == m_position.positionState()) {
    m_position.invalidateControlComponents();
    return false;
  }
  m_position.setPositionState(p);
  unsigned int const n = p.jointPositions().size();
  // Entries a resize adds are invalid, as are those a skipped walk spares.
  invalidateOnce(m_velocity, m_velocityMarks);
  // Sizing follows the walk, so the walk covers only entries that existed before. When n equals
  // the present count nothing is resized.
  resizeCounting(m_velocity, n);
  invalidateOnce(m_mass, m_massMarks);
  resizeCounting(m_mass, n);
  invalidateOnce(m_articulation, m_articulationMarks);
  resizeCounting(m_articulation, n);
  invalidateOnce(m_acceleration, m_accelerationMarks);
  resizeCounting(m_acceleration, n);
  invalidateOnce(m_force, m_forceMarks);
  resizeCounting(m_force, n);
  m_actuatorState.resize(n);
  // Entries a sizing only counted are built when the part is handed out.
  m_velocityMarks |= unbuiltMark(m_velocity);
  // Or-ing keeps the kInvalidated bit set above: 1 | 2 gives 3, invalid and unbuilt. Plain
  // assignment would lose it and force another walk.
  m_massMarks |= unbuiltMark(m_mass);
  m_articulationMarks |= unbuiltMark(m_articulation);
  m_accelerationMarks |= unbuiltMark(m_acceleration);
  m_forceMarks |= unbuiltMark(m_force);
  return true;
}

bool OxManipulatorActiveState::setVelocityState(OxVelocityState const& v) {
  if (v == m_velocity.velocityState()) return false;
  // After a new position state the mark is already set, so a velocity state that follows is copied
  // in and sized without a second walk.
  if ((m_velocityMarks & kInvalidated) != 0)
    m_velocity.OxManipulatorActiveVelocityState::setVelocityStateOfInvalidEntries(v);
  else
    m_velocity.setVelocityState(v);
  // Both branches end with all entries invalid, so the mark holds for either.
  m_velocityMarks |= kInvalidated;
  // The position and mass parts are left alone: a new velocity state does not make them stale.
  invalidateOnce(m_articulation, m_articulationMarks);
  invalidateOnce(m_acceleration, m_accelerationMarks);
  invalidateOnce(m_force, m_forceMarks);
  return true;
}

void OxManipulatorActiveState::setAccelerationState(OxAccelerationState const& a) {
  // There is no equality test here, so setting the same state again still invalidates. The
  // acceleration mark is not set, so the next invalidation may walk that part once more.
  m_acceleration.setAccelerationState(a);
  invalidateOnce(m_force, m_forceMarks);
  invalidateOnce(m_articulation, m_articulationMarks);
}

void OxManipulatorActiveState::invalidateAll() {
  // The position part has no mark byte, so this call is made every time.
  m_position.invalidateAll();
  invalidateOnce(m_velocity, m_velocityMarks);
  invalidateOnce(m_mass, m_massMarks);
  // A set field means nobody took write access since the last walk, so the
  // walk would clear flags that are clear already; the dynamics tools call
  // this right after a new position state has set both.
  invalidateOnce(m_acceleration, m_accelerationMarks);
  invalidateOnce(m_force, m_forceMarks);
  invalidateOnce(m_articulation, m_articulationMarks);
}
