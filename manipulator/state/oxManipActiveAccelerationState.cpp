#include "manipulator/state/oxManipActiveAccelerationState.h"

#include "manipulator/state/oxActiveStateDetail.h"

// ---------------------------------------------------------------------------
// OxLinkAccelerationState

OxLinkAccelerationState::OxLinkAccelerationState(OxLinkAccelerationState const& other)
    : OxXmlCompoundType(other),
      m_dhLocal(other.m_dhLocal),
      m_dhSystem(other.m_dhSystem),
      m_primarySystem(other.m_primarySystem),
      m_localDhValid(other.m_localDhValid),
      m_systemDhValid(other.m_systemDhValid),
      m_systemPrimaryValid(other.m_systemPrimaryValid) {}

OxLinkAccelerationState& OxLinkAccelerationState::operator=(OxLinkAccelerationState const& other) {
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

OX_ACTIVE_STATE_XML_COMMON(OxLinkAccelerationState, OxManip::OxLinkAccelerationStateToken)

bool OxLinkAccelerationState::read(OxXmlReader& reader) {
  m_localComValid = false;
  m_localMomentumValid = false;
  m_compositeValid = false;
  return OxXmlCompoundType::read(reader);
}

bool OxLinkAccelerationState::operator==(OxLinkAccelerationState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_dhLocal == other.m_dhLocal &&
         m_dhSystem == other.m_dhSystem && m_primarySystem == other.m_primarySystem &&
         m_localDhValid.value() == other.m_localDhValid.value() &&
         m_systemDhValid.value() == other.m_systemDhValid.value() &&
         m_systemPrimaryValid.value() == other.m_systemPrimaryValid.value();
}

OxLinkAccelerationState OxLinkAccelerationState::testObject() {
  OxLinkAccelerationState state;
  state.setDhFrameAccelerationInLocal(OxGeneralMotion::testObject());
  state.setDhFrameAccelerationInSystem(OxGeneralMotion::testObject());
  return state;
}

void OxLinkAccelerationState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxFrameAccelerationInLocalToken, &m_dhLocal);
  registerComponent(OxManip::OxFrameAccelerationInSystemToken, &m_dhSystem);
  registerComponent(OxManip::OxPrimaryFrameAccelerationInSystemToken, &m_primarySystem);
  registerComponent(OxManip::OxLocalDhValidToken, &m_localDhValid);
  registerComponent(OxManip::OxSystemDhValidToken, &m_systemDhValid);
  registerComponent(OxManip::OxSystemPrimaryValidToken, &m_systemPrimaryValid);
}

// ---------------------------------------------------------------------------
// OxManipulatorActiveAccelerationState

OxManipulatorActiveAccelerationState& OxManipulatorActiveAccelerationState::operator=(
    OxManipulatorActiveAccelerationState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_state = other.m_state;
    m_links = other.m_links;
    m_base = other.m_base;
  }
  return *this;
}

OX_ACTIVE_STATE_XML_COMMON(OxManipulatorActiveAccelerationState,
                           OxManip::OxManipulatorActiveAccelerationStateToken)

bool OxManipulatorActiveAccelerationState::read(OxXmlReader& reader) {
  return OxXmlCompoundType::read(reader);
}

bool OxManipulatorActiveAccelerationState::operator==(
    OxManipulatorActiveAccelerationState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_state == other.m_state && m_links == other.m_links &&
         m_base == other.m_base;
}

OxManipulatorActiveAccelerationState OxManipulatorActiveAccelerationState::testObject() {
  OxManipulatorActiveAccelerationState state;
  state.setAccelerationState(OxAccelerationState::testObject());
  LinkStateVector links;
  links.pushBack(OxLinkAccelerationState::testObject());
  links.pushBack(OxLinkAccelerationState::testObject());
  state.setLinkAccelerationStates(links);
  return state;
}

void OxManipulatorActiveAccelerationState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxAccelerationStateToken, &m_state);
  registerComponent(OxManip::OxAccelerationStatesToken, &m_links);
  registerComponent(OxManip::OxBaseAccelerationStateToken, &m_base);
}

void OxManipulatorActiveAccelerationState::setAccelerationState(OxAccelerationState const& state) {
  m_state = state;
  unsigned int const n = state.jointAccelerations().size();
  if (n != m_links.size()) m_links.resize(n);
  invalidateAll();
}

void OxManipulatorActiveAccelerationState::invalidateAll() {
  unsigned int const n = m_links.size();
  for (unsigned int i = 0; i < n; ++i) m_links[i].OxLinkAccelerationState::invalidateAll();
  m_base.invalidateAll();
}
