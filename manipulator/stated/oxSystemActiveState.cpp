/*
 * Loads position and velocity states into the manipulator caches and discards results that no
 * longer fit them. A load reports what changed, and afterLoad turns that into the smallest
 * invalidation that covers it. Changes made through the non-const accessors do not pass through
 * this comparison, so nothing is discarded for them here. resetForSystemChange and resizeCaches
 * work as a pair through m_setAsideStates: the first parks the caches, the second takes them back.
 */
#include "manipulator/stated/oxSystemActiveState.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The header declares both instantiations extern, so code that includes it relies on the
// definitions generated here when linking.
template class OxXmlVectorType<OxManipulatorActiveState>;
template class OxXmlVectorType<OxManipulatorExternalForce>;

// The scratch velocity and the set-aside caches are left out, so a copy starts with both empty or
// default and builds its own when needed.
OxSystemActiveState::OxSystemActiveState(OxSystemActiveState const& other)
    : OxXmlCompoundType(other),
      m_manipulatorActiveStates(other.m_manipulatorActiveStates),
      m_boundingBoxState(other.m_boundingBoxState),
      m_collisionState(other.m_collisionState),
      m_shapeProximityState(other.m_shapeProximityState),
      m_deformationStatus(other.m_deformationStatus),
      m_generalForces(other.m_generalForces),
      m_generalForceValid(other.m_generalForceValid),
      m_modifiedShapeKeys(other.m_modifiedShapeKeys),
      m_modifiedShapeKey(other.m_modifiedShapeKey) {}

OxSystemActiveState& OxSystemActiveState::operator=(OxSystemActiveState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorActiveStates = other.m_manipulatorActiveStates;
    m_boundingBoxState = other.m_boundingBoxState;
    m_collisionState = other.m_collisionState;
    m_shapeProximityState = other.m_shapeProximityState;
    m_deformationStatus = other.m_deformationStatus;
    m_generalForces = other.m_generalForces;
    m_generalForceValid = other.m_generalForceValid;
    m_modifiedShapeKeys = other.m_modifiedShapeKeys;
    m_modifiedShapeKey = other.m_modifiedShapeKey;
  }
  return *this;
}

OxSystemActiveState::~OxSystemActiveState() = default;

bool OxSystemActiveState::operator==(OxSystemActiveState const& other) const {
  if (!OxXmlCompoundType::operator==(other)) return false;
  if (!(m_manipulatorActiveStates == other.m_manipulatorActiveStates)) return false;
  if (!(m_collisionState == other.m_collisionState)) return false;
  if (!(m_shapeProximityState == other.m_shapeProximityState)) return false;
  if (!(m_deformationStatus == other.m_deformationStatus)) return false;
  if (!(m_boundingBoxState == other.m_boundingBoxState)) return false;
  if (!(m_generalForces == other.m_generalForces)) return false;
  if (m_generalForceValid != other.m_generalForceValid) return false;
  if (m_modifiedShapeKeys.size() != other.m_modifiedShapeKeys.size()) return false;
  for (std::size_t i = 0; i < m_modifiedShapeKeys.size(); ++i)
    if (!(m_modifiedShapeKeys[i] == other.m_modifiedShapeKeys[i])) return false;
  return m_modifiedShapeKey == other.m_modifiedShapeKey;
}

// The reference is to one shared scratch member, so a later call with another joint count changes
// what an earlier caller sees. setNonredundantState uses it up in load before asking again.
OxVelocityState const& OxSystemActiveState::zeroVelocity(unsigned int joints) {
  // Every rate of the scratch state is zero from the start and never
  // changes, so resizing keeps it zero.
  if (m_zeroVelocity.jointVelocities().size() != joints) m_zeroVelocity.jointVelocities().resize(joints);
  return m_zeroVelocity;
}

// The index is not checked here: callers size the vector first or turn away an index beyond it.
// Both setters run on each load, so a changed position does not keep the velocity from being
// stored.
OxSystemActiveState::Change OxSystemActiveState::load(unsigned int i, OxPositionState const& position,
                                                      OxVelocityState const& velocity) {
  OxManipulatorActiveState& cache = m_manipulatorActiveStates[i];
  Change change;
  change.position = cache.setPositionState(position);
  change.velocity = cache.setVelocityState(velocity);
  return change;
}

void OxSystemActiveState::afterLoad(Change const& change) {
  // One branch is enough when both changed, because invalidateSystemLevel resets the general
  // forces as well.
  if (change.position)
    invalidateSystemLevel();
  else if (change.velocity)
    invalidateGeneralForces();
}

void OxSystemActiveState::setNonredundantState(OxManipulatorSystemState const& state) {
  OxManipulatorSystemState::PositionStates const& positions = state.positionStates();
  OxManipulatorSystemState::VelocityStates const& velocities = state.velocityStates();
  unsigned int const n = positions.size();
  if (m_manipulatorActiveStates.size() != n) resizeCaches(n);
  Change any;
  for (unsigned int i = 0; i < n; ++i) {
    // With 3 position states and 2 velocity states, manipulators 0 and 1 take their own velocities
    // and manipulator 2 the zero one.
    OxVelocityState const& velocity =
        i < velocities.size() ? velocities[i] : zeroVelocity(positions[i].jointPositions().size());
    Change const c = load(i, positions[i], velocity);
    // The load has already run at this point, so the short-circuit skips only the flag test and
    // never a manipulator. Collecting the flags lets the shared caches be invalidated once after
    // the loop, not once per manipulator.
    any.position = any.position || c.position;
    any.velocity = any.velocity || c.velocity;
  }
  afterLoad(any);
}

void OxSystemActiveState::setNonredundantStateFromActiveStateVector(ManipulatorActiveStates const& states) {
  unsigned int const n = states.size();
  // Less-than, not unequal, keeps surplus caches: with 4 caches and 2 given states, caches 0 and 1
  // are loaded and 2 and 3 stay.
  if (m_manipulatorActiveStates.size() < n) resizeCaches(n);
  Change any;
  for (unsigned int i = 0; i < n; ++i) {
    Change const c = load(i, states[i].activePositionState().positionState(),
                          states[i].activeVelocityState().velocityState());
    any.position = any.position || c.position;
    any.velocity = any.velocity || c.velocity;
  }
  afterLoad(any);
}

void OxSystemActiveState::setManipulatorNonredundantState(OxManipulatorActiveState const& source,
                                                          unsigned int index) {
  if (index >= m_manipulatorActiveStates.size()) return;
  afterLoad(load(index, source.activePositionState().positionState(),
                 source.activeVelocityState().velocityState()));
}

void OxSystemActiveState::setManipulatorNonredundantPositionState(OxPositionState const& position,
                                                                  unsigned int index) {
  if (index >= m_manipulatorActiveStates.size()) return;
  if (m_manipulatorActiveStates[index].setPositionState(position)) invalidateSystemLevel();
}

void OxSystemActiveState::invalidateGeneralForces() {
  // Zeroing in place keeps the number of entries, so the valid flag is what tells these zeros from
  // computed forces.
  for (unsigned int i = 0; i < m_generalForces.size(); ++i) m_generalForces[i].setToZeros();
  m_generalForceValid = false;
}

void OxSystemActiveState::invalidateSystemLevel() {
  m_shapeProximityState.invalidateAll();
  m_boundingBoxState.invalidateAll();
  m_collisionState.invalidateAll();
  m_deformationStatus.invalidateAll();
  invalidateGeneralForces();
}

void OxSystemActiveState::invalidateAll() {
  for (unsigned int i = 0; i < m_manipulatorActiveStates.size(); ++i)
    m_manipulatorActiveStates[i].invalidateAll();
  invalidateSystemLevel();
}

void OxSystemActiveState::resizeCaches(unsigned int n) {
  std::vector<OxManipulatorActiveState>& caches = m_manipulatorActiveStates.vectorContainer();
  if (caches.empty() && n > 0 && !m_setAsideStates.empty()) {
    caches.swap(m_setAsideStates);
    // Surplus caches are cut before the reset so that no work goes into them. With 3 set aside and
    // n = 2, two are reset and kept; with n = 5, all three are reset and the final resize adds two
    // new ones.
    if (caches.size() > n) caches.resize(n);
    // Assignment keeps the members' storage and takes every value of a new
    // cache, the run-time parts included.
    OxManipulatorActiveState const fresh;
    for (OxManipulatorActiveState& cache : caches) cache = fresh;
  }
  caches.resize(n);
}

void OxSystemActiveState::resetForSystemChange() {
  std::vector<OxManipulatorActiveState>& caches = m_manipulatorActiveStates.vectorContainer();
  // The test matters when two resets follow each other: the second finds no caches, and an
  // unconditional swap would bring the parked ones back just for the clear below to destroy them.
  if (!caches.empty()) caches.swap(m_setAsideStates);
  caches.clear();
  // Invalidating alone would keep the old sizes, which belong to the previous system; clearing the
  // initialised flag marks the databases as needing a new setup.
  m_boundingBoxState.setIsInitialized(false);
  m_shapeProximityState.setIsInitialized(false);
  m_collisionState.setIsInitialized(false);
  m_deformationStatus.invalidateAll();
  m_generalForces.resize(0);
  m_generalForceValid = false;
  m_modifiedShapeKeys.clear();
}

OxToken const& OxSystemActiveState::classToken() { return OxManip::OxSystemActiveStateToken; }

OxSystemActiveState OxSystemActiveState::testObject() {
  OxSystemActiveState state;
  // Only the registered member is filled. Data in another member would not be written, yet
  // operator== would compare it after reading.
  state.m_manipulatorActiveStates.pushBack(OxManipulatorActiveState::testObject());
  state.m_manipulatorActiveStates.pushBack(OxManipulatorActiveState::testObject());
  return state;
}

OxXmlObject* OxSystemActiveState::clone() const { return new OxSystemActiveState(*this); }

OxXmlObject* OxSystemActiveState::newObject() const { return new OxSystemActiveState(); }

bool OxSystemActiveState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemActiveState const*>(other);
}

bool OxSystemActiveState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxSystemActiveState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxSystemActiveState::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

bool OxSystemActiveState::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemActiveState.xml", classToken());
}

void OxSystemActiveState::registerComponents() {
  registerComponent(OxManip::OxManipulatorActiveStateVectorToken, &m_manipulatorActiveStates);
}
