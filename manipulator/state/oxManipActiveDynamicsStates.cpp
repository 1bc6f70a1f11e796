/*
 * Implements copying, comparison, XML registration and sample objects for the force, composite
 * inertia and articulated-body records of a manipulator. Each record pairs a computed value with a
 * valid flag: setting the value raises the flag, and invalidation lowers it but leaves the old
 * number in place, so readers have to consult the flag. The three active parts hold a vector of
 * such records plus one for the base, and get their common methods from a single macro. Lookups of
 * external force descriptions are the one place here where a link index is range-checked.
 */
#include "manipulator/state/oxManipActiveDynamicsStates.h"

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxActiveStateDetail.h"

// ---------------------------------------------------------------------------
// OxLinkForceState

OxLinkForceState::OxLinkForceState() = default;

OxLinkForceState& OxLinkForceState::operator=(OxLinkForceState const& other) {
  // More than a shortcut here: without the test, assigning an entry to itself would reach the
  // reset below and wipe its own external force description.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_force = other.m_force;
    // Only the wrapped bool is taken over, as it stands, so a force that was stale in the source
    // is stale in the copy too.
    m_localDhValid.value() = other.m_localDhValid.value();
    // The description belongs to the run that set it, not to the copy.
    m_description = OxExternalForceDescription();
  }
  return *this;
}

// The macro does not cover read(), which is why each class in this file defines that override
// separately.
OX_ACTIVE_STATE_XML_COMMON(OxLinkForceState, OxManip::OxLinkForceStateToken)

bool OxLinkForceState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

// The force counts even when both flags are false, so two invalidated entries with different
// leftover forces are unequal. The external force description is left out, which lets an entry
// equal its copy although the copy starts without one.
bool OxLinkForceState::operator==(OxLinkForceState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_force == other.m_force &&
         m_localDhValid.value() == other.m_localDhValid.value();
}

OxLinkForceState OxLinkForceState::testObject() {
  OxLinkForceState state;
  // Going through the setter also raises the valid flag; the external force description stays at
  // its default.
  state.setDhFrameForceInLocal(OxGeneralForce::testObject());
  return state;
}

// Registers the addresses of this object's own members, so the registration describes this
// instance and no other. The force and its flag are both listed, since the force alone would not
// tell whether it is current.
void OxLinkForceState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxDhFrameForceInLocalToken, &m_force);
  registerComponent(OxManip::OxLocalDhValidToken, &m_localDhValid);
}

// ---------------------------------------------------------------------------
// OxLinkMassState

OxLinkMassState::OxLinkMassState() = default;

// Inertia and flag are copied directly instead of through setCrbi(), which would mark a stale
// inertia as valid.
OxLinkMassState& OxLinkMassState::operator=(OxLinkMassState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_crbi = other.m_crbi;
    m_crbiValid.value() = other.m_crbiValid.value();
  }
  return *this;
}

OX_ACTIVE_STATE_XML_COMMON(OxLinkMassState, OxManip::OxLinkMassStateToken)

bool OxLinkMassState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxLinkMassState::operator==(OxLinkMassState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_crbi == other.m_crbi &&
         m_crbiValid.value() == other.m_crbiValid.value();
}

OxLinkMassState OxLinkMassState::testObject() {
  OxLinkMassState state;
  // Uses setCrbi() because filling the inertia through crbiToSet() would leave the flag false.
  state.setCrbi(OxRigidBodyMassProperties::testObject());
  return state;
}

void OxLinkMassState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxCrbiToken, &m_crbi);
  registerComponent(OxManip::OxCrbiValidToken, &m_crbiValid);
}

// ---------------------------------------------------------------------------
// OxLinkArticulationState

OxLinkArticulationState::OxLinkArticulationState() = default;

// A member missing from this list would compile and silently take its default in the copy, so each
// new field has to be added here and in the assignment operator. The pivot and its flag travel
// with the joint acceleration they belong to, so pivot() answers the same on the copy.
OxLinkArticulationState::OxLinkArticulationState(OxLinkArticulationState const& other)
    : OxXmlCompoundType(other),
      m_arbd(other.m_arbd),
      m_arbdValid(other.m_arbdValid),
      m_dhAcceleration(other.m_dhAcceleration),
      m_dhAccelerationValid(other.m_dhAccelerationValid),
      m_jointAcceleration(other.m_jointAcceleration),
      m_jointAccelerationValid(other.m_jointAccelerationValid),
      m_pivot(other.m_pivot),
      m_pivotValid(other.m_pivotValid) {}

// Writes the fields directly because the setters have side effects. If the source holds a joint
// acceleration of 2.0 with its flag false, the copy gets 2.0 and false;
// setSupplementalJointAcceleration(2.0) would instead turn the flag true and drop the pivot.
OxLinkArticulationState& OxLinkArticulationState::operator=(OxLinkArticulationState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_arbd = other.m_arbd;
    m_arbdValid.value() = other.m_arbdValid.value();
    m_dhAcceleration = other.m_dhAcceleration;
    m_dhAccelerationValid.value() = other.m_dhAccelerationValid.value();
    m_jointAcceleration.value() = other.m_jointAcceleration.value();
    m_jointAccelerationValid.value() = other.m_jointAccelerationValid.value();
    m_pivot = other.m_pivot;
    m_pivotValid = other.m_pivotValid;
  }
  return *this;
}

OX_ACTIVE_STATE_XML_COMMON(OxLinkArticulationState, OxManip::OxLinkArticulationStateToken)

bool OxLinkArticulationState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

// Leaves out the pivot: give two otherwise equal entries the joint acceleration 2.0, call
// setPivot(4.0) on one, and they still compare equal. The joint acceleration is compared exactly,
// without a tolerance, so results that differ by rounding are unequal, and an entry holding NaN
// does not even equal its own copy.
bool OxLinkArticulationState::operator==(OxLinkArticulationState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_arbd == other.m_arbd &&
         m_arbdValid.value() == other.m_arbdValid.value() && m_dhAcceleration == other.m_dhAcceleration &&
         m_dhAccelerationValid.value() == other.m_dhAccelerationValid.value() &&
         m_jointAcceleration.value() == other.m_jointAcceleration.value() &&
         m_jointAccelerationValid.value() == other.m_jointAccelerationValid.value();
}

OxLinkArticulationState OxLinkArticulationState::testObject() {
  OxLinkArticulationState state;
  // Only the articulated-body terms become valid; both supplemental accelerations keep their
  // defaults with their flags false.
  state.setArbd(OxArticulatedBodyDynamics::testObject());
  return state;
}

// Lists three value and flag pairs. The pivot is a plain double outside the XML types and stays
// unregistered.
void OxLinkArticulationState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxArbdToken, &m_arbd);
  registerComponent(OxManip::OxArbdValidToken, &m_arbdValid);
  registerComponent(OxManip::OxSupplementalDhAccelerationToken, &m_dhAcceleration);
  registerComponent(OxManip::OxSupplementalDhAccelerationValidToken, &m_dhAccelerationValid);
  registerComponent(OxManip::OxSupplementalJointAccelerationToken, &m_jointAcceleration);
  registerComponent(OxManip::OxSupplementalJointAccelerationValidToken, &m_jointAccelerationValid);
}

// ---------------------------------------------------------------------------
// The three active parts share their shape: link entries and a base entry.

#define OX_ACTIVE_PART_COMMON(Class, Entry, ElementToken, LinksToken, BaseToken)                       \
  Class& Class::operator=(Class const& other) {                                                        \
    if (this != &other) {                                                                              \
      OxXmlCompoundType::operator=(other);                                                             \
      m_links = other.m_links;                                                                         \
      m_base = other.m_base;                                                                           \
    }                                                                                                  \
    return *this;                                                                                      \
  }                                                                                                    \
  OX_ACTIVE_STATE_XML_COMMON(Class, ElementToken)                                                      \
  bool Class::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }                    \
  bool Class::operator==(Class const& other) const {                                                   \
    return OxXmlCompoundType::operator==(other) && m_links == other.m_links && m_base == other.m_base; \
  }                                                                                                    \
  void Class::registerComponents() {                                                                   \
    OxXmlCompoundType::registerComponents();                                                           \
    registerComponent(LinksToken, &m_links);                                                           \
    registerComponent(BaseToken, &m_base);                                                             \
  }                                                                                                    \
  void Class::invalidateAll() {                                                                        \
    /* Unbuilt entries are default ones: every flag is false already. */                               \
    if (!m_links.unbuilt()) {                                                                          \
      LinkStateVector& links = m_links;                                                                \
      unsigned int const n = links.size();                                                             \
      for (unsigned int i = 0; i < n; ++i) links[i].Entry::invalidateAll();                            \
    }                                                                                                  \
    m_base.invalidateAll();                                                                            \
  }

// The macro relies on each class having members called m_links and m_base and a LinkStateVector
// type. Its invalidateAll() skips the loop while the link entries are unbuilt but clears the base
// entry regardless. Inside the loop the call is qualified with the entry class, which bypasses
// virtual dispatch, so an override in a class derived from the entry would not run there.
// Assigning a part assigns its base entry with that entry's own operator, so the base of a copied
// force part loses its external force description.
OX_ACTIVE_PART_COMMON(OxManipulatorActiveForceState, OxLinkForceState,
                      OxManip::OxManipulatorActiveForceStateToken, OxManip::OxLinkForceStatesToken,
                      OxManip::OxBaseForceStateToken)
OX_ACTIVE_PART_COMMON(OxManipulatorActiveMassState, OxLinkMassState,
                      OxManip::OxManipulatorActiveMassStateToken, OxManip::OxLinkMassStatesToken,
                      OxManip::OxBaseMassStateToken)
OX_ACTIVE_PART_COMMON(OxManipulatorActiveArticulationState, OxLinkArticulationState,
                      OxManip::OxManipulatorActiveArticulationStateToken,
                      OxManip::OxLinkArticulationStatesToken, OxManip::OxBaseArticulationStateToken)

OxExternalForceDescription const OxManipulatorActiveForceState::m_theZeroForceDescription;

OxManipulatorActiveForceState OxManipulatorActiveForceState::testObject() {
  OxManipulatorActiveForceState state;
  LinkStateVector links;
  links.pushBack(OxLinkForceState::testObject());
  links.pushBack(OxLinkForceState::testObject());
  // Replaces the whole link vector, leaving two valid entries; the base entry keeps its default,
  // invalid state.
  state.setLinkForceStates(links);
  return state;
}

// Returns a reference into the stored entry, so later changes to that entry show through it. With
// 7 links, index 6 reaches the last one, while 7 gets the message and the fallback.
OxExternalForceDescription const& OxManipulatorActiveForceState::externalForceDescription(
    unsigned int const& i) const {
  // 0xFFFFFFFE is -2 as a 32-bit unsigned number, 4294967294. It needs its own test ahead of the
  // range check, which would otherwise reject it as far beyond any real link count.
  if (i == 0xFFFFFFFEu) return m_base.externalForceDescription();
  if (i < m_links.size()) return m_links[i].externalForceDescription();
  Ox::Print::instance().write(
      4,
      "OxManipulatorActiveForceState::externalForceDescription(): link index (%d) is not "
      "compatible with the force states vector size (%d).\n",
      static_cast<int>(i), static_cast<int>(m_links.size()));
  // One static constant serves all failed lookups, so the reference does not depend on this
  // object's lifetime.
  return m_theZeroForceDescription;
}

// Chooses its target as the getter does. An index that fits neither case stores nothing, and since
// there is no return value, the printed message is the caller's only sign that the description was
// dropped.
void OxManipulatorActiveForceState::setExternalForceDescription(unsigned int const& i,
                                                                OxExternalForceDescription const& d) {
  if (i == 0xFFFFFFFEu) {
    m_base.setExternalForceDescription(d);
  } else if (i < m_links.size()) {
    // Leaves the entry's DH force flag alone: the validity of an external force is kept inside the
    // description itself.
    m_links[i].setExternalForceDescription(d);
  } else {
    Ox::Print::instance().write(
        4,
        "OxManipulatorActiveForceState::setExternalForceDescription(): link index (%d) is "
        "does not match the link force states size (%d)\n",
        static_cast<int>(i), static_cast<int>(m_links.size()));
  }
}

// Both link entries are valid because their sample was filled through setCrbi(); the base entry
// stays at its default.
OxManipulatorActiveMassState OxManipulatorActiveMassState::testObject() {
  OxManipulatorActiveMassState state;
  LinkStateVector links;
  links.pushBack(OxLinkMassState::testObject());
  links.pushBack(OxLinkMassState::testObject());
  state.setLinkMassStates(links);
  return state;
}

OxManipulatorActiveArticulationState OxManipulatorActiveArticulationState::testObject() {
  OxManipulatorActiveArticulationState state;
  LinkStateVector links;
  links.pushBack(OxLinkArticulationState::testObject());
  links.pushBack(OxLinkArticulationState::testObject());
  state.setLinkArticulationStates(links);
  // Unlike the force and mass samples, this one fills the base as well. It takes a separate call
  // because the per-link operations of this part do not accept -2 for the base.
  state.setBaseArticulationState(OxLinkArticulationState::testObject());
  return state;
}
