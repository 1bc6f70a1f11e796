#include "manipulator/state/oxManipActiveState.h"

#include "manipulator/state/oxActiveStateDetail.h"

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
  m_accelerationInvalidated = false;
  m_forceInvalidated = false;
  return *this;
}

OX_ACTIVE_STATE_XML_COMMON(OxManipulatorActiveState, OxManip::OxManipulatorActiveStateToken)

bool OxManipulatorActiveState::read(OxXmlReader& reader) {
  bool const ok = OxXmlCompoundType::read(reader);
  m_accelerationInvalidated = false;
  m_forceInvalidated = false;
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
  m_velocity.invalidateAll();
  m_velocity.resize(n);
  m_mass.invalidateAll();
  m_mass.resize(n);
  m_articulation.invalidateAll();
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
  m_velocity.setVelocityState(v);
  m_articulation.invalidateAll();
  invalidateOnce(m_acceleration, m_accelerationInvalidated);
  invalidateOnce(m_force, m_forceInvalidated);
  return true;
}

void OxManipulatorActiveState::setAccelerationState(OxAccelerationState const& a) {
  m_acceleration.setAccelerationState(a);
  invalidateOnce(m_force, m_forceInvalidated);
  m_articulation.invalidateAll();
}

void OxManipulatorActiveState::invalidateAll() {
  m_position.invalidateAll();
  m_velocity.invalidateAll();
  m_mass.invalidateAll();
  // A set field means nobody took write access since the last walk, so the
  // walk would clear flags that are clear already; the dynamics tools call
  // this right after a new position state has set both.
  invalidateOnce(m_acceleration, m_accelerationInvalidated);
  invalidateOnce(m_force, m_forceInvalidated);
  m_articulation.invalidateAll();
}
