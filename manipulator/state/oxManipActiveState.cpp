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
      m_actuatorState(other.m_actuatorState) {}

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
  clearInvalidatedFields();
  return *this;
}

void OxManipulatorActiveState::clearInvalidatedFields() {
  m_accelerationInvalidated = false;
  m_forceInvalidated = false;
  m_velocityInvalidated = false;
  m_massInvalidated = false;
  m_articulationInvalidated = false;
}

OX_ACTIVE_STATE_XML_COMMON(OxManipulatorActiveState, OxManip::OxManipulatorActiveStateToken)

bool OxManipulatorActiveState::read(OxXmlReader& reader) {
  bool const ok = OxXmlCompoundType::read(reader);
  clearInvalidatedFields();
  return ok;
}

bool OxManipulatorActiveState::operator==(OxManipulatorActiveState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_position == other.m_position &&
         m_velocity == other.m_velocity && m_acceleration == other.m_acceleration &&
         m_force == other.m_force && m_mass == other.m_mass && m_articulation == other.m_articulation &&
         m_actuatorState == other.m_actuatorState;
}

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

namespace {

/// Walks the part's entries unless nothing can have filled them since its
/// last walk (`invalidated` set), and records the walk.
template <class Part>
void invalidateOnce(Part& part, bool& invalidated) {
  if (invalidated) return;
  part.invalidateAll();
  invalidated = true;
}

}  // namespace

bool OxManipulatorActiveState::setPositionState(OxPositionState const& p) {
  if (p == m_position.positionState()) {
    m_position.invalidateControlComponents();
    return false;
  }
  m_position.setPositionState(p);
  unsigned int const n = p.jointPositions().size();
  // Entries a resize adds are invalid, as are those a skipped walk spares.
  invalidateOnce(m_velocity, m_velocityInvalidated);
  m_velocity.resize(n);
  invalidateOnce(m_mass, m_massInvalidated);
  m_mass.resize(n);
  invalidateOnce(m_articulation, m_articulationInvalidated);
  m_articulation.resize(n);
  if (m_acceleration.size() != n) {
    m_acceleration.resize(n);
    m_acceleration.invalidateAll();
    m_accelerationInvalidated = true;
  }
  if (m_force.size() != n) {
    m_force.resize(n);
    m_force.invalidateAll();
    m_forceInvalidated = true;
  }
  m_actuatorState.resize(n);
  invalidateOnce(m_acceleration, m_accelerationInvalidated);
  invalidateOnce(m_force, m_forceInvalidated);
  return true;
}

bool OxManipulatorActiveState::setVelocityState(OxVelocityState const& v) {
  if (v == m_velocity.velocityState()) return false;
  if (m_velocityInvalidated)
    m_velocity.OxManipulatorActiveVelocityState::setVelocityStateOfInvalidEntries(v);
  else
    m_velocity.setVelocityState(v);
  m_velocityInvalidated = true;
  invalidateOnce(m_articulation, m_articulationInvalidated);
  invalidateOnce(m_acceleration, m_accelerationInvalidated);
  invalidateOnce(m_force, m_forceInvalidated);
  return true;
}

void OxManipulatorActiveState::setAccelerationState(OxAccelerationState const& a) {
  m_acceleration.setAccelerationState(a);
  invalidateOnce(m_force, m_forceInvalidated);
  invalidateOnce(m_articulation, m_articulationInvalidated);
}

void OxManipulatorActiveState::invalidateAll() {
  m_position.invalidateAll();
  invalidateOnce(m_velocity, m_velocityInvalidated);
  invalidateOnce(m_mass, m_massInvalidated);
  // A set field means nobody took write access since the last walk, so the
  // walk would clear flags that are clear already; the dynamics tools call
  // this right after a new position state has set both.
  invalidateOnce(m_acceleration, m_accelerationInvalidated);
  invalidateOnce(m_force, m_forceInvalidated);
  invalidateOnce(m_articulation, m_articulationInvalidated);
}
