/*
 * Keeps a link's motions together with the flags that say whether they may be used. The three
 * written motions and their flags are copied, compared and registered for XML, while the run-time
 * quantities are dropped by copying, assigning and reading.
 */
#include "manipulator/state/oxLinkMotionState.h"

#include "manipulator/oxManipTokens.h"

// The run-time members are missing from this list, so their flags start at the false given in the
// class.
OxLinkMotionState::OxLinkMotionState(OxLinkMotionState const& other)
    : OxXmlCompoundType(other),
      m_dhLocal(other.m_dhLocal),
      m_dhSystem(other.m_dhSystem),
      m_primarySystem(other.m_primarySystem),
      m_localDhValid(other.m_localDhValid),
      m_systemDhValid(other.m_systemDhValid),
      m_systemPrimaryValid(other.m_systemPrimaryValid) {}

// Self-assignment also drops the run-time quantities, since that step stands outside the check.
OxLinkMotionState& OxLinkMotionState::operator=(OxLinkMotionState const& other) {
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
  invalidateRunTime();
  return *this;
}

bool OxLinkMotionState::read(OxXmlReader& reader) {
  // Done before the read, so that even a failed one leaves no run-time quantity marked valid.
  invalidateRunTime();
  return OxXmlCompoundType::read(reader);
}

// Clears flags only; the motions keep their old numbers, so check the flag before using one.
void OxLinkMotionState::invalidateAll() {
  m_localDhValid.value() = false;
  m_systemDhValid.value() = false;
  m_systemPrimaryValid.value() = false;
  invalidateRunTime();
}

// Motions count even where their flags are false: two invalidated entries with different leftover
// numbers are not the same.
bool OxLinkMotionState::sameMotions(OxLinkMotionState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_dhLocal == other.m_dhLocal &&
         m_dhSystem == other.m_dhSystem && m_primarySystem == other.m_primarySystem &&
         m_localDhValid.value() == other.m_localDhValid.value() &&
         m_systemDhValid.value() == other.m_systemDhValid.value() &&
         m_systemPrimaryValid.value() == other.m_systemPrimaryValid.value();
}

// Registers these six members only; the base's registerComponents() is not called here.
void OxLinkMotionState::registerMotions(OxToken const& dhLocal, OxToken const& dhSystem,
                                        OxToken const& primarySystem) {
  registerComponent(dhLocal, &m_dhLocal);
  registerComponent(dhSystem, &m_dhSystem);
  registerComponent(primarySystem, &m_primarySystem);
  registerComponent(OxManip::OxLocalDhValidToken, &m_localDhValid);
  registerComponent(OxManip::OxSystemDhValidToken, &m_systemDhValid);
  registerComponent(OxManip::OxSystemPrimaryValidToken, &m_systemPrimaryValid);
}
