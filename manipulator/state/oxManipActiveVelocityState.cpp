#include "manipulator/state/oxManipActiveVelocityState.h"

#include "manipulator/state/oxActiveStateDetail.h"

// ---------------------------------------------------------------------------
// OxLinkVelocityState

OxLinkVelocityState::OxLinkVelocityState(OxLinkVelocityState const& other)
    : OxXmlCompoundType(other),
      m_dhLocal(other.m_dhLocal),
      m_dhSystem(other.m_dhSystem),
      m_primarySystem(other.m_primarySystem),
      m_localDhValid(other.m_localDhValid),
      m_systemDhValid(other.m_systemDhValid),
      m_systemPrimaryValid(other.m_systemPrimaryValid) {}

OxLinkVelocityState& OxLinkVelocityState::operator=(OxLinkVelocityState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_dhLocal = other.m_dhLocal;
    m_dhSystem = other.m_dhSystem;
    m_primarySystem = other.m_primarySystem;
    m_localDhValid.value() = other.m_localDhValid.value();
    m_systemDhValid.value() = other.m_systemDhValid.value();
    m_systemPrimaryValid.value() = other.m_systemPrimaryValid.value();
  }
  // The run-time quantities are not copied and so not valid, also in the
  // target of an assignment.
  m_localComValid = false;
  m_localMomentumValid = false;
  m_compositeValid = false;
  return *this;
}

OX_ACTIVE_STATE_XML_COMMON(OxLinkVelocityState, OxManip::OxLinkVelocityStateToken)

bool OxLinkVelocityState::read(OxXmlReader& reader) {
  m_localComValid = false;
  m_localMomentumValid = false;
  m_compositeValid = false;
  return OxXmlCompoundType::read(reader);
}

bool OxLinkVelocityState::operator==(OxLinkVelocityState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_dhLocal == other.m_dhLocal &&
         m_dhSystem == other.m_dhSystem && m_primarySystem == other.m_primarySystem &&
         m_localDhValid.value() == other.m_localDhValid.value() &&
         m_systemDhValid.value() == other.m_systemDhValid.value() &&
         m_systemPrimaryValid.value() == other.m_systemPrimaryValid.value();
}

OxLinkVelocityState OxLinkVelocityState::testObject() {
  OxLinkVelocityState state;
  state.setDhFrameVelocityInLocal(OxGeneralMotion::testObject());
  state.setDhFrameVelocityInSystem(OxGeneralMotion::testObject());
  return state;
}

void OxLinkVelocityState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxDhFrameVelocityInLocalToken, &m_dhLocal);
  registerComponent(OxManip::OxDhFrameVelocityInSystemToken, &m_dhSystem);
  registerComponent(OxManip::OxPrimaryFrameVelocityInSystemToken, &m_primarySystem);
  registerComponent(OxManip::OxLocalDhValidToken, &m_localDhValid);
  registerComponent(OxManip::OxSystemDhValidToken, &m_systemDhValid);
  registerComponent(OxManip::OxSystemPrimaryValidToken, &m_systemPrimaryValid);
}

// ---------------------------------------------------------------------------
// OxManipulatorActiveVelocityState

OxManipulatorActiveVelocityState& OxManipulatorActiveVelocityState::operator=(
    OxManipulatorActiveVelocityState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_state = other.m_state;
    m_links = other.m_links;
    m_base = other.m_base;
  }
  return *this;
}

OX_ACTIVE_STATE_XML_COMMON(OxManipulatorActiveVelocityState, OxManip::OxManipulatorActiveVelocityStateToken)

bool OxManipulatorActiveVelocityState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxManipulatorActiveVelocityState::operator==(OxManipulatorActiveVelocityState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_state == other.m_state && m_links == other.m_links &&
         m_base == other.m_base;
}

OxManipulatorActiveVelocityState OxManipulatorActiveVelocityState::testObject() {
  OxManipulatorActiveVelocityState state;
  state.setVelocityState(OxVelocityState::testObject());
  LinkStateVector links;
  links.pushBack(OxLinkVelocityState::testObject());
  links.pushBack(OxLinkVelocityState::testObject());
  state.setLinkVelocityStates(links);
  return state;
}

void OxManipulatorActiveVelocityState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxVelocityStateToken, &m_state);
  registerComponent(OxManip::OxLinkVelocityStatesToken, &m_links);
  registerComponent(OxManip::OxBaseVelocityStateToken, &m_base);
}

void OxManipulatorActiveVelocityState::setVelocityState(OxVelocityState const& state) {
  m_state = state;
  unsigned int const n = state.jointVelocities().size();
  if (n != m_links.size()) m_links.resize(n);
  invalidateAll();
}

void OxManipulatorActiveVelocityState::invalidateAll() {
  unsigned int const n = m_links.size();
  for (unsigned int i = 0; i < n; ++i) m_links[i].OxLinkVelocityState::invalidateAll();
  m_base.invalidateAll();
}
