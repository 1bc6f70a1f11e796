/*
 * Sets a velocity in a manipulator system state: six base components or a single joint rate,
 * depending on the link index. The typed members are what modifyState applies; the value list
 * mirrors them for generic access, and setFromModificationValues copies it back. setLinkIndex
 * decides the layout of that list, so it has to be called before the setter that fits the index:
 * setBaseVelocity does nothing while a joint is addressed, and setJointVelocity does nothing while
 * the base is.
 */
#include "simulationStudy/modifications/oxVelocityStateModification.h"

#include <typeinfo>

#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// During construction the call resolves to this class's own setLinkIndex, which lays out the
// single joint value.
OxVelocityStateModification::OxVelocityStateModification() { setLinkIndex(0u); }

OxVelocityStateModification::OxVelocityStateModification(OxVelocityStateModification const& other)
    : OxStateModification(other),
      m_baseVelocity(other.m_baseVelocity),
      m_jointVelocity(other.m_jointVelocity) {}

OxVelocityStateModification::~OxVelocityStateModification() = default;

OxVelocityStateModification& OxVelocityStateModification::operator=(
    OxVelocityStateModification const& other) {
  if (this != &other) {
    OxStateModification::operator=(other);
    m_baseVelocity = other.m_baseVelocity;
    m_jointVelocity = other.m_jointVelocity;
  }
  return *this;
}

bool OxVelocityStateModification::operator==(OxVelocityStateModification const& other) const {
  // Both typed members count, including the one the index does not address. Two modifications of
  // joint 2 with the same rate but different base velocities are unequal.
  return OxStateModification::operator==(other) && m_baseVelocity == other.m_baseVelocity &&
         m_jointVelocity == other.m_jointVelocity;
}

OxToken const& OxVelocityStateModification::classToken() {
  return OxSimStudy::OxVelocityStateModificationToken;
}

void OxVelocityStateModification::setLinkIndex(unsigned int index) {
  setMinorIndex(index);
  // Descriptions are appended, so the old ones must go first. Without this, a change from the base
  // to a joint would leave seven descriptions for one value.
  descriptionsMember().clear();
  if (index == BaseIndex) {
    for (char const* d : {"Linear X", "Linear Y", "Linear Z", "Angular X", "Angular Y", "Angular Z"})
      addDescription(d);
    resizeValues(6u);
  } else {
    addDescription("Joint Velocity");
    resizeValues(1u);
  }
}

void OxVelocityStateModification::setBaseVelocity(OxGeneralMotion const& velocity) {
  if (linkIndex() != BaseIndex) return;
  m_baseVelocity = velocity;
  // A shorter list (given or read so) would be written past its end.
  if (modificationValues().size() < 6u) resizeValues(6u);
  OxVector const& v = velocity.linear();
  OxVector const& w = velocity.angular();
  // The same order as in setFromModificationValues: linear (1, 2, 3) and angular (4, 5, 6) become
  // values 1 to 6, and indices 3 to 5 are read back as the angular part.
  double const values[6] = {v.x, v.y, v.z, w.x, w.y, w.z};
  for (unsigned int i = 0; i < 6u; ++i) setValue(i, values[i]);
}

void OxVelocityStateModification::setJointVelocity(double velocity) {
  if (linkIndex() == BaseIndex) return;
  m_jointVelocity = velocity;
  if (modificationValues().size() < 1u) resizeValues(1u);
  setValue(0u, velocity);
}

void OxVelocityStateModification::setFromModificationValues() {
  unsigned int const n = modificationValues().size();
  if (linkIndex() == BaseIndex) {
    // An incomplete list leaves the whole base velocity as it was instead of replacing some of its
    // components.
    if (n < 6u) return;
    m_baseVelocity.linear() = OxVector(value(0), value(1), value(2));
    m_baseVelocity.angular() = OxVector(value(3), value(4), value(5));
  } else if (n >= 1u) {
    m_jointVelocity = value(0);
  }
}

bool OxVelocityStateModification::modifyState(OxManipulatorSystemState& state) const {
  OxManipulatorSystemState::VelocityStates& velocities = state.velocityStates();
  if (manipulatorIndex() >= velocities.size()) return false;
  // A reference into the caller's state, so the assignments below take effect there directly.
  OxVelocityState& velocity = velocities[manipulatorIndex()];
  // The base is handled before the range test, which applies to joint indices. With 7 joints,
  // index 6 is the last one accepted and 7 is refused.
  if (linkIndex() == BaseIndex) {
    velocity.setGeneralVelocity(m_baseVelocity);
    return true;
  }
  if (linkIndex() >= velocity.jointVelocities().size()) return false;
  velocity.jointVelocities()[linkIndex()].setValue(m_jointVelocity);
  return true;
}

bool OxVelocityStateModification::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxVelocityStateModification const*>(other);
}

OxVelocityStateModification OxVelocityStateModification::testObject() {
  OxVelocityStateModification modification;
  modification.setManipulatorIndex(0u);
  modification.setLinkIndex(2u);
  modification.setJointVelocity(0.5);
  return modification;
}

bool OxVelocityStateModification::selfTest() const {
  OxVelocityStateModification const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxVelocityStateModification.xml", classToken());
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  result = sample.modifySimulation(simulation) && result;
  OxManipulatorSystemState const& state = simulation.statedSystem().state();
  // The sizes are tested before the elements are read; && stops at the first failure, so a state
  // without a manipulator or a third joint fails the test without being indexed.
  return result && !state.velocityStates().vectorContainer().empty() &&
         state.velocityStates()[0].jointVelocities().size() > 2u &&
         OxXml::withinTolerance(state.velocityStates()[0].jointVelocities()[2].value(), 0.5, 1e-9);
}
