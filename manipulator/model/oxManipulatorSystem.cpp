/*
 * Holds a list of manipulators that copies of the system can share until one of them writes, and
 * keeps the data derived from that list in step with it. A change first obtains this system's own
 * list through unshared(), and changes to the list's make-up end in remap(), which renumbers the
 * manipulators, resolves references by label and rebuilds the exclusion map. Since a reference
 * borrows its content from another manipulator, edits such as setJointLimit() call
 * aboutToModifyManipulator() beforehand to separate the two. Link forces are computed on request
 * into an OxSystemActiveState, whose flag prevents repeated work.
 */
#include "manipulator/model/oxManipulatorSystem.h"

#include <algorithm>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// The largest 32-bit unsigned value, returned by deleteManipulator() for an unknown label.
// firstWithLabel() signals a miss differently, with the list size, so its callers test the result
// against the number of manipulators.
unsigned int const theNotFound = 0xFFFFFFFFu;

/// The first manipulator whose label equals `label`; n when none does.
unsigned int firstWithLabel(OxManipulatorSystem::ManipulatorVector const& list, std::string const& label) {
  unsigned int const n = list.size();
  for (unsigned int k = 0; k < n; ++k)
    if (list[k].label() == label) return k;
  return n;
}

/// Every sample system's gravity.
/// A copy of the sample with its own base placement.
OxIndividualManipulator placed(OxIndividualManipulator const& sample,
                               OxCoordinateSystemTransformation const& at) {
  OxIndividualManipulator copy(sample);
  copy.setCoordSysXForm(at);
  return copy;
}

/// The link interactions of the arm samples: the sample spring and damper
/// between link 1 of manipulators 0 and 1, then the sample link collision
/// force.
OxLinkInteractionsVector springAndContacts() {
  OxLinkInteractionsVector interactions;
  interactions.pushBack(OxSpringAndDamperBetweenLinks::testObject());
  interactions.pushBack(OxLinkCollisionForce::testObject());
  return interactions;
}

/// The link collision forces keep material values that come from the
/// manipulators' surfaces: every change of the manipulators drops them.
void forgetContactMaterials(OxLinkInteractionsVector const& interactions) {
  // The vector is const but its elements are pointers, so the interactions themselves can still be
  // changed. A null entry fails the dynamic_cast and is passed over.
  for (OxBaseLinkInteractions* interaction : interactions.vectorContainer())
    if (auto* contacts = dynamic_cast<OxLinkCollisionForce*>(interaction)) contacts->forgetContactMaterials();
}

OxLinkInteractionsVector contactsOnly() {
  OxLinkInteractionsVector interactions;
  interactions.pushBack(OxLinkCollisionForce::testObject());
  return interactions;
}

// Sets flag and label together, since the description keeps them independent and a label alone
// makes no reference.
OxManipulatorReferenceDescription referenceTo(std::string const& label) {
  OxManipulatorReferenceDescription description;
  description.setIsManipulatorReferenced(true);
  description.setReferencedManipulatorLabel(label);
  return description;
}

/// Whether `manipulator` is one of the list's own elements.
bool holds(OxManipulatorSystem::ManipulatorVector const& list, OxIndividualManipulator const& manipulator) {
  // Compares addresses, not values: an equal manipulator stored elsewhere is not held. Callers use
  // this to learn whether clearing the list would destroy their argument.
  auto const& held = list.vectorContainer();
  return std::any_of(held.begin(), held.end(),
                     [&](OxIndividualManipulator const& m) { return &m == &manipulator; });
}

}  // namespace

OxManipulatorSystem::OxManipulatorSystem(OxManipulatorSystem const& other)
    : OxXmlCompoundType(other),
      m_environment(other.m_environment),
      m_manipulators(other.m_manipulators),
      m_linkInteractions(other.m_linkInteractions),
      m_collisionExclusionMap(other.m_collisionExclusionMap),
      m_collisionDetectionPrecisionLevel(other.m_collisionDetectionPrecisionLevel) {
  // The shared list is mapped already and the lookup is copied with the
  // exclusions: mapping again would give the same result.
}

// As in the copy constructor, nothing is mapped here: the manipulators arrive mapped and the
// precision level is copied with the interactions it was derived from. The first later write
// separates the lists.
OxManipulatorSystem& OxManipulatorSystem::operator=(OxManipulatorSystem const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_environment = other.m_environment;
    m_manipulators = other.m_manipulators;
    m_linkInteractions = other.m_linkInteractions;
    m_collisionExclusionMap = other.m_collisionExclusionMap;
    m_collisionDetectionPrecisionLevel = other.m_collisionDetectionPrecisionLevel;
  }
  return *this;
}

bool OxManipulatorSystem::operator==(OxManipulatorSystem const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulators == other.m_manipulators &&
         m_environment == other.m_environment && m_linkInteractions == other.m_linkInteractions &&
         m_collisionExclusionMap == other.m_collisionExclusionMap &&
         m_collisionDetectionPrecisionLevel == other.m_collisionDetectionPrecisionLevel;
}

OxXmlObject* OxManipulatorSystem::clone() const { return new OxManipulatorSystem(*this); }

OxXmlObject* OxManipulatorSystem::newObject() const { return new OxManipulatorSystem(); }

// Null is ruled out before typeid dereferences the pointer, and the exact type match makes the
// static_cast valid.
bool OxManipulatorSystem::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorSystem const*>(other);
}

// Each check is called before the `&& ok`, so a later check still runs after an earlier one has
// failed and the result covers them all.
bool OxManipulatorSystem::selfTest() const {
  bool ok = OxXml::roundTripSelfTest(testObject(), "OxManipulatorSystem.xml",
                                     OxManip::OxManipulatorSystemToken, OxXml::OxRoundTripChecks::FileOnly);
  ok = OxXml::roundTripSelfTest(testObject2(), "OxManipulatorSystem.xml", OxManip::OxManipulatorSystemToken,
                                OxXml::OxRoundTripChecks::FileOnly) &&
       ok;
  OxManipulatorSystem const third = testObject3();
  // Assigned over a system that holds other manipulators: nothing of them
  // may stay behind.
  OxManipulatorSystem assigned = testObject2();
  assigned = third;
  ok = third == assigned && ok;
  ok = OxXml::roundTripSelfTest(third, "OxManipulatorSystem3.xml", OxManip::OxManipulatorSystemToken) && ok;
  // Starts from a default state, so rightSizeState() has to create the entry for the sample's
  // manipulator and size its joints before isCompatible() can agree.
  OxManipulatorSystemState state;
  third.rightSizeState(state);
  return third.isCompatible(state) && ok;
}

// Advances the positions with the velocities held fixed over the step: only the positions and the
// time are written.
void OxManipulatorSystem::propagateStateBy(OxManipulatorSystemState& state, double dt) const {
  auto& positions = state.positionStates();
  auto const& velocities = state.velocityStates();
  ManipulatorVector const& held = manipulators();
  // The shortest of the three lists limits the loop, so no index runs past an end. With 2
  // positions, 3 velocities and 2 manipulators, n is 2 and the third velocity is ignored. The time
  // moves on by dt even when n is 0.
  unsigned int const n = std::min({positions.size(), velocities.size(), held.size()});
  for (unsigned int i = 0; i < n; ++i) held[i].propagateState(velocities[i], dt, positions[i]);
  state.setTime(state.time() + dt);
}

bool OxManipulatorSystem::xmlInit() { return OxXmlCompoundType::xmlInit(); }

// The derived data is rebuilt whatever the base read returns, and that result is handed back
// afterwards. The order matters for the last step: the exclusion map is built from this system, so
// the manipulators must have their indices and resolved references by then.
bool OxManipulatorSystem::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  mapManipulators();
  computeCollisionDetectionPrecisionLevel();
  m_collisionExclusionMap.buildMapFromSystem(*this);
  return result;
}

bool OxManipulatorSystem::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The precision level is not registered, because it is derived: read() works it out again from the
// link interactions.
void OxManipulatorSystem::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxManipulatorSystem));
  registerComponent(OxManip::OxEnvironmentToken, &m_environment);
  registerComponent(OxManip::OxManipulatorsToken, &m_manipulators);
  registerComponent(OxManip::OxLinkInteractionsVectorToken, &m_linkInteractions);
  registerComponent(OxManip::OxSystemCollisionExclusionMapToken, &m_collisionExclusionMap);
}

// The way to a writable list. When the list is shared, unshared() makes a private copy, so a
// reference or pointer taken earlier from manipulators() may still lead to the old list; fetch it
// again after this call. Contact materials are dropped on each call, since the caller is about to
// change what they came from.
OxManipulatorSystem::ManipulatorVector& OxManipulatorSystem::mutableManipulators() {
  forgetContactMaterials(m_linkInteractions);
  bool copied = false;
  ManipulatorVector& list = m_manipulators.unshared(&copied);
  // The copied references still point into the list they were copied from.
  if (copied) mapManipulators();
  return list;
}

// Renumbers the manipulators by position and resolves each reference against this list. It has to
// run after anything that moves or replaces elements, because a resolved reference points into the
// list. Called from mutableManipulators(), it finds the list already private, so its own
// unshared() makes no second copy.
void OxManipulatorSystem::mapManipulators() {
  forgetContactMaterials(m_linkInteractions);
  ManipulatorVector& list = m_manipulators.unshared();
  unsigned int const n = list.size();
  for (unsigned int i = 0; i < n; ++i) {
    list[i].setManipulatorIndex(i);
    list[i].configureManipulatorReference(list);
  }
}

// The closing step of changes to the list. Mapping goes first, so the exclusion map is built from
// a system whose indices and references are already current.
void OxManipulatorSystem::remap() {
  mapManipulators();
  m_collisionExclusionMap.buildMapFromSystem(*this);
}

// Appends the other system's manipulators after the ones held, so existing indices stay as they
// are: with 2 held and 3 added, the new ones become 2, 3 and 4. The other system's environment,
// link interactions and exclusions are not taken over.
bool OxManipulatorSystem::mergeWith(OxManipulatorSystem const& other) {
  // Copied first: `other` may be this system.
  ManipulatorVector const added = other.manipulators();
  ManipulatorVector& list = mutableManipulators();
  // Grown once: each regrowth would copy every manipulator already held.
  list.reserve(list.size() + added.size());
  for (OxIndividualManipulator const& manipulator : added.vectorContainer()) list.pushBack(manipulator);
  remap();
  return true;
}

unsigned int OxManipulatorSystem::jointDof() const {
  unsigned int total = 0;
  for (OxIndividualManipulator const& manipulator : manipulators().vectorContainer())
    total += manipulator.jointDof();
  return total;
}

// An index past the end is reported and counts as 0 degrees of freedom, the same value a
// manipulator without joints gives, so the result alone does not tell the two apart.
unsigned int OxManipulatorSystem::jointDof(unsigned int const& index) const {
  if (index >= numberOfManipulators()) {
    Ox::Print::instance().write(4, "OxManipulatorSystem::jointDof-->manipulator at index (%d) undefined\n",
                                static_cast<int>(index));
    return 0;
  }
  return manipulators()[index].jointDof();
}

unsigned int OxManipulatorSystem::jointAndBaseDof() const {
  unsigned int total = 0;
  for (OxIndividualManipulator const& manipulator : manipulators().vectorContainer())
    total += manipulator.jointAndBaseDof();
  return total;
}

OxSystemEnvironment const& OxManipulatorSystem::environment() const { return m_environment; }

void OxManipulatorSystem::setEnvironment(OxSystemEnvironment const& environment) {
  m_environment = environment;
}

OxManipulatorSystem::ManipulatorVector const& OxManipulatorSystem::manipulators() const {
  return m_manipulators.vector();
}

// Replaces all manipulators but leaves the link interactions in place, unlike
// setFromIndividualManipulator(), which clears them.
void OxManipulatorSystem::setManipulators(ManipulatorVector const& list) {
  // When the argument is this system's own list there is nothing to assign, and only the derived
  // data is refreshed. Otherwise the content is copied before unshared() touches the stored list.
  if (&list != &manipulators()) {
    ManipulatorVector const copy = list;
    m_manipulators.unshared() = copy;
  }
  remap();
}

void OxManipulatorSystem::addManipulator(OxIndividualManipulator const& manipulator) {
  // Copied first: `manipulator` may live in this list, which may grow.
  OxIndividualManipulator const copy(manipulator);
  mutableManipulators().pushBack(copy);
  remap();
}

// Replaces the first manipulator with this label and keeps its position. The newcomer may bear
// another label; manipulators that referred to the old one were already given its content or a new
// target, so they do not depend on the old label being there.
bool OxManipulatorSystem::exchangeManipulator(std::string const& label,
                                              OxIndividualManipulator const& manipulator) {
  unsigned int const index = firstWithLabel(manipulators(), label);
  if (index >= numberOfManipulators()) return false;
  // Taken before the list is touched, because `manipulator` may be one of its elements and the
  // next step can rewrite or relocate them.
  OxIndividualManipulator const copy(manipulator);
  // What referred to the replaced manipulator keeps its content.
  aboutToModifyManipulator(index);
  mutableManipulators()[index] = copy;
  remap();
  return true;
}

// Returns the index the manipulator had, or theNotFound when the label is unknown. Of several
// manipulators with the same label, only the first is removed.
unsigned int OxManipulatorSystem::deleteManipulator(std::string const& label) {
  unsigned int const index = firstWithLabel(manipulators(), label);
  if (index >= numberOfManipulators()) return theNotFound;
  // Has to precede the erase: it moves the content to the manipulators that borrow it, which would
  // otherwise be left naming a manipulator that is gone.
  if (aboutToModifyManipulator(index)) {
    mutableManipulators().erase(index);
    // The exclusion map is told the old index before remap() builds it from the shortened list, in
    // which later manipulators have moved down by one. Deleting index 1 of 3 turns the former 2
    // into 1.
    m_collisionExclusionMap.removeManipulatorIndex(index);
    remap();
  }
  return index;
}

// Leaves a shared list shared. The pointer leads into that list and must not be kept across a
// change of the system; it is null when the label is unknown.
OxIndividualManipulator const* OxManipulatorSystem::manipulatorByIdentifier(std::string const& label) const {
  unsigned int const index = firstWithLabel(manipulators(), label);
  return index < numberOfManipulators() ? &manipulators()[index] : nullptr;
}

// Reduces the system to this one manipulator. The link interactions are cleared as well, since
// they may name manipulators by indices that no longer exist.
void OxManipulatorSystem::setFromIndividualManipulator(OxIndividualManipulator const& manipulator) {
  ManipulatorVector& list = mutableManipulators();
  if (holds(list, manipulator)) {
    // One of this system's own: clearing the list would destroy it first.
    OxIndividualManipulator const copy(manipulator);
    list.clear();
    list.pushBack(copy);
  } else {
    list.clear();
    list.pushBack(manipulator);
  }
  m_linkInteractions.clear();
  remap();
}

// Moves the manipulator in only when this object is exactly an OxManipulatorSystem and the
// argument exactly an OxIndividualManipulator. A derived type on either side, or an argument that
// is an element of the list, goes to the copying overload. The static_cast selects that overload;
// a named rvalue reference is an lvalue, so the cast also spells out that nothing is moved.
void OxManipulatorSystem::setFromIndividualManipulator(OxIndividualManipulator&& manipulator) {
  if (holds(mutableManipulators(), manipulator) || typeid(*this) != typeid(OxManipulatorSystem) ||
      typeid(manipulator) != typeid(OxIndividualManipulator)) {
    setFromIndividualManipulator(static_cast<OxIndividualManipulator const&>(manipulator));
    return;
  }
  ManipulatorVector& list = mutableManipulators();
  list.clear();
  list.vectorContainer().push_back(std::move(manipulator));
  m_linkInteractions.clear();
  remap();
}

// The precision level depends on the interactions, so it is recomputed with each new set.
void OxManipulatorSystem::setLinkInteractionsVector(OxLinkInteractionsVector const& interactions) {
  m_linkInteractions = interactions;
  computeCollisionDetectionPrecisionLevel();
}

// The first link collision force in the vector decides and later ones are ignored; without one the
// level is 0. Null entries fail the cast and are skipped.
void OxManipulatorSystem::computeCollisionDetectionPrecisionLevel() {
  m_collisionDetectionPrecisionLevel = 0;
  for (OxBaseLinkInteractions const* interaction : m_linkInteractions.vectorContainer()) {
    if (auto const* contacts = dynamic_cast<OxLinkCollisionForce const*>(interaction)) {
      m_collisionDetectionPrecisionLevel = contacts->precisionLevel();
      return;
    }
  }
}

OxSystemCollisionExclusionMap const& OxManipulatorSystem::collisonExclusionMap() const {
  return m_collisionExclusionMap;
}

// The given map may come from another system, so it is built again from this system's manipulators
// after the copy.
void OxManipulatorSystem::setCollisionExclusionMap(OxSystemCollisionExclusionMap const& map) {
  m_collisionExclusionMap = map;
  m_collisionExclusionMap.buildMapFromSystem(*this);
}

// Compares counts only: one position and one velocity state per manipulator, each with as many
// joints as the manipulator has. The count test comes first, so the loop can index both state
// lists freely.
bool OxManipulatorSystem::isCompatible(OxManipulatorSystemState const& state) const {
  unsigned int const n = numberOfManipulators();
  if (state.positionStates().size() != n || state.velocityStates().size() != n) return false;
  for (unsigned int k = 0; k < n; ++k) {
    unsigned int const dof = manipulators()[k].jointDof();
    if (state.positionStates()[k].jointPositions().size() != dof ||
        state.velocityStates()[k].jointVelocities().size() != dof)
      return false;
  }
  return true;
}

// Fits the state to the system while keeping what still applies. If the state has one manipulator
// with 5 joints and the system has two with 7 and 2, the first keeps its base values and 5 joints
// and gains 2 default joints, and the second is all defaults. Surplus manipulators and joints are
// dropped. A state that already fits is left untouched.
void OxManipulatorSystem::rightSizeState(OxManipulatorSystemState& state) const {
  if (isCompatible(state)) return;
  unsigned int const n = numberOfManipulators();
  OxManipulatorSystemState::PositionStates const& oldPositions = state.positionStates();
  OxManipulatorSystemState::VelocityStates const& oldVelocities = state.velocityStates();
  OxManipulatorSystemState::PositionStates positions;
  OxManipulatorSystemState::VelocityStates velocities;
  positions.resize(n);
  velocities.resize(n);
  for (unsigned int k = 0; k < n; ++k) {
    unsigned int const dof = manipulators()[k].jointDof();
    OxPositionState& position = positions[k];
    // New joints start at 1e-9, not at exactly 0; new joint velocities below do start at 0.
    position.jointPositions().assign(dof, OxXmlBasicType<double>(1e-9));
    if (k < oldPositions.size()) {
      OxPositionState const& old = oldPositions[k];
      position.setCoordSysXForm(old.coordSysXForm());
      unsigned int const carried = std::min(old.jointPositions().size(), dof);
      for (unsigned int j = 0; j < carried; ++j) position.jointPositions()[j] = old.jointPositions()[j];
    }
    OxVelocityState& velocity = velocities[k];
    velocity.jointVelocities().assign(dof, OxXmlBasicType<double>(0.0));
    if (k < oldVelocities.size()) {
      OxVelocityState const& old = oldVelocities[k];
      velocity.setGeneralVelocity(old.generalVelocity());
      unsigned int const carried = std::min(old.jointVelocities().size(), dof);
      for (unsigned int j = 0; j < carried; ++j) velocity.jointVelocities()[j] = old.jointVelocities()[j];
    }
  }
  // Written back only now, because oldPositions and oldVelocities refer into the state and are
  // read until the loop ends.
  state.setPositionStates(positions);
  state.setVelocityStates(velocities);
}

// Encloses the manipulators as placed by the state. Unequal counts are reported and only the
// leading manipulators that have a position state are included. With none, the result is a default
// OxSphere.
OxSphere OxManipulatorSystem::absoluteBoundingSphere(OxManipulatorSystemState const& state) const {
  unsigned int const n = numberOfManipulators();
  unsigned int count = state.positionStates().size();
  if (count != n) {
    Ox::Print::instance().write(
        4, "OxManipulatorSystem::absoluteBoundingSphere(): system size, %d, not equal to state size, %d.",
        static_cast<int>(n), static_cast<int>(count));
    count = std::min(count, n);
  }
  OxSphere result;
  for (unsigned int k = 0; k < count; ++k) {
    OxIndividualManipulator const& manipulator = manipulators()[k];
    // Read from right to left: the manipulator's own sphere is moved by the base placement in the
    // state, then by the manipulator's fixed placement. Joint positions and the environment's
    // placement are not applied here.
    OxSphere const placed = manipulator.coordSysXForm() * (state.positionStates()[k].coordSysXForm() *
                                                           manipulator.absoluteBoundingSphere());
    result.expandSelfToInclude(placed);
  }
  return result;
}

unsigned int OxManipulatorSystem::numberOfManipulators() const { return manipulators().size(); }

unsigned int OxManipulatorSystem::collisionDetectionPrecisionLevel() const {
  return m_collisionDetectionPrecisionLevel;
}

// Does its work once per valid state: while the flag is set the call returns at once and `time` is
// not looked at, so a new time needs the flag cleared to have an effect.
void OxManipulatorSystem::processlinkInteractions(OxSystemActiveState& activeState, double const& time) const {
  if (activeState.generalForceValid()) return;
  OxSystemActiveState::ExternalForces& forces = activeState.generalForceVector();
  unsigned int const n = numberOfManipulators();
  forces.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    // One force entry per joint of each manipulator, set to zero so that nothing from an earlier
    // evaluation remains when the interactions run. They all receive the same vector.
    forces[i].resize(manipulators()[i].jointDof());
    forces[i].setToZeros();
  }
  for (OxBaseLinkInteractions const* interaction : m_linkInteractions.vectorContainer())
    if (interaction) interaction->forceBetweenLinks(activeState, *this, time, forces);
  // Set only after the last interaction has run, so the flag stands for a complete set of forces.
  activeState.setGeneralForceValid(true);
}

// The interactions run first, and the collision state is read from activeState after them. With
// forces already valid, it is returned as it stands.
OxSystemActiveCollisionState const& OxManipulatorSystem::shapeCollisionState(OxSystemActiveState& activeState,
                                                                             double const& time) const {
  processlinkInteractions(activeState, time);
  return activeState.collisionState();
}

// Replaces repeated manipulators by references to an earlier equal one, then lets those that keep
// their own content look for repeats within themselves. An empty system skips this and is not
// given a private list for nothing.
bool OxManipulatorSystem::findAndConvertToReferences() {
  unsigned int const n = numberOfManipulators();
  if (n > 0) {
    ManipulatorVector& list = mutableManipulators();
    // Since j rises, each earlier manipulator has already been settled, and references among them
    // are not used as targets. With three equal manipulators, 1 becomes a reference to 0; then 2
    // matches 0 and refers to it, and the comparison with 1 is skipped because 1 is now a
    // reference.
    for (unsigned int j = 1; j < n; ++j) {
      for (unsigned int i = 0; i < j; ++i) {
        if (list[i].manipulatorReferenceDescription().isManipulatorReferenced() || !(list[j] == list[i]))
          continue;
        list[j].clearChildLinks();
        list[j].setShapeContainer(OxShapeContainer());
        list[j].setSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap());
        list[j].setManipulatorReferenceDescription(referenceTo(list[i].label()));
      }
    }
    for (unsigned int k = 0; k < n; ++k)
      if (!list[k].manipulatorReferenceDescription().isManipulatorReferenced())
        list[k].findAndConvertToReferences();
  }
  // The new references hold only a label up to here; mapping resolves them against the list.
  remap();
  return true;
}

// An index past the end returns false before anything is changed; otherwise the manipulator's own
// answer is returned.
bool OxManipulatorSystem::setSurfacesByKey(OxShapeStateCacheKey const& key, SurfaceMap const& surfaces) {
  if (key.manipID() >= numberOfManipulators()) return false;
  // Surfaces belong to the content a reference shares.
  aboutToModifyManipulator(key.manipID());
  return mutableManipulators()[key.manipID()].setSurfacesByIDs(key.linkID(), key.shapeID(), surfaces);
}

// Separates the manipulator from those sharing its content first, so the new limit applies to this
// one alone. An index past the end is reported and returns false with the system unchanged.
bool OxManipulatorSystem::setJointLimit(unsigned int index, std::string const& linkLabel, bool lower,
                                        double value) {
  if (index >= numberOfManipulators()) {
    Ox::Print::instance().write(4, "OxManipulatorSystem::setJointLimit() - invalid manipulator index.\n");
    return false;
  }
  aboutToModifyManipulator(index);
  return mutableManipulators()[index].setJointLimit(linkLabel, lower, value);
}

bool OxManipulatorSystem::canCollide(unsigned int m1, unsigned int l1, unsigned int m2,
                                     unsigned int l2) const {
  return !m_collisionExclusionMap.isLinkCollisionCandidateExcluded(m1, l1, m2, l2);
}

// Works like setJointLimit(): check the index, separate shared content, then let the manipulator
// make the change and return its result.
bool OxManipulatorSystem::replaceLinkProperties(unsigned int index, std::string const& linkLabel,
                                                OxManipulatorLink const& link, bool flag) {
  if (index >= numberOfManipulators()) {
    Ox::Print::instance().write(
        4, "OxManipulatorSystem::replaceLinkProperties() - invalid manipulator index.\n");
    return false;
  }
  // `link` may be a link of this system, which the next step may move.
  OxManipulatorLink const copy(link);
  aboutToModifyManipulator(index);
  return mutableManipulators()[index].replaceLinkProperties(linkLabel, copy, flag);
}

// Hands out a writable element, so the list becomes private first; the index found before stays
// right because a copy keeps the order. References are not separated here: that is the task of
// aboutToModifyManipulator(). The pointer ends with the next change that moves or replaces list
// elements.
OxIndividualManipulator* OxManipulatorSystem::manipulatorByLabel(std::string const& label) {
  unsigned int const index = firstWithLabel(manipulators(), label);
  if (index >= numberOfManipulators()) return nullptr;
  return &mutableManipulators()[index];
}

void OxManipulatorSystem::truncateValues(double const& tolerance) {
  for (OxIndividualManipulator& manipulator : mutableManipulators().vectorContainer())
    manipulator.truncateValues(tolerance);
}

// An unknown label returns false without a message, whereas the overload by index reports a bad
// index.
bool OxManipulatorSystem::aboutToModifyManipulator(std::string const& label) {
  unsigned int const index = firstWithLabel(manipulators(), label);
  if (index >= numberOfManipulators()) return false;
  return aboutToModifyManipulator(index);
}

// Gives the target its own links, shapes and self-collision map while its other properties, such
// as its label and placement, stay. Both callers pass a source that is no reference itself, so
// what is read is the source's own content.
void OxManipulatorSystem::takeSharedContent(OxIndividualManipulator& target,
                                            OxIndividualManipulator const& source) {
  // Built in a fresh copy: a copy answers from its own links, whatever the
  // target referred to.
  OxIndividualManipulator result(target);
  // Cleared before the setters run, so that they fill a manipulator that stands on its own.
  result.setManipulatorReferenceDescription(OxManipulatorReferenceDescription());
  result.setShapeContainer(source.memberShapeContainer());
  result.setChildLinks(source.childLinks());
  result.setSelfCollisionLinkMap(source.selfCollisionLinkMap());
  target = result;
}

// Makes a manipulator independent before a change, in two steps: what refers to it gets another
// source, then it takes its own copy of what it borrowed. Say 1 and 2 refer to 0. Preparing 0
// gives 1 the content and points 2 at 1. Preparing 1 instead just copies the content of 0 into 1.
// For a valid index the result is true, also when the walk below finds no source.
bool OxManipulatorSystem::aboutToModifyManipulator(unsigned int index) {
  unsigned int const n = numberOfManipulators();
  if (index >= n) {
    Ox::Print::instance().write(4, "OxManipulatorSystem::aboutToModifyManipulator(): bad index (%u).\n",
                                index);
    return false;
  }
  ManipulatorVector& list = mutableManipulators();
  std::string const label = list[index].label();
  std::vector<unsigned int> referrers;
  for (unsigned int k = 0; k < n; ++k) {
    OxManipulatorReferenceDescription const& description = list[k].manipulatorReferenceDescription();
    if (!description.isManipulatorReferenced() || description.referencedManipulatorLabel() != label) continue;
    // A manipulator naming its own label must not enter the referrers, or it would be chosen to
    // inherit from itself.
    if (k == index) {
      Ox::Print::instance().write(
          4, "OxManipulatorSystem::aboutToModifyManipulator(): self-reference error for manipulator %u.\n",
          k);
      continue;
    }
    referrers.push_back(k);
  }

  bool const isReference = list[index].manipulatorReferenceDescription().isManipulatorReferenced();
  // A reference has no content to pass on, so its referrers receive its own target: with 2
  // referring to 1 and 1 to 0, preparing 1 points 2 at 0. Otherwise the referrer with the lowest
  // index takes the content and the others are pointed at it, so the content is copied once, not
  // once per referrer.
  if (!referrers.empty()) {
    if (isReference) {
      OxManipulatorReferenceDescription const description = list[index].manipulatorReferenceDescription();
      for (unsigned int k : referrers) list[k].setManipulatorReferenceDescription(description);
    } else {
      unsigned int const first = referrers.front();
      takeSharedContent(list[first], list[index]);
      OxManipulatorReferenceDescription const description = referenceTo(list[first].label());
      for (std::size_t r = 1; r < referrers.size(); ++r)
        list[referrers[r]].setManipulatorReferenceDescription(description);
    }
  }

  // Follows the labels until a manipulator with its own content is found and copies from that one.
  // It runs after the referrers have been redirected, since they need the description this step
  // removes.
  if (isReference) {
    // A cyclic chain (a file can hold one) must end the walk.
    std::set<unsigned int> visited{index};
    std::string target = list[index].manipulatorReferenceDescription().referencedManipulatorLabel();
    for (;;) {
      unsigned int const found = firstWithLabel(list, target);
      if (found >= n) {
        Ox::Print::instance().write(
            4, "OxManipulatorSystem::aboutToModifyManipulator(): could not find referenced manipulator %s\n.",
            target.c_str());
        break;
      }
      // insert() reports false for an index already visited. The starting index is in the set from
      // the outset, so a chain leading back to it also stops here.
      if (!visited.insert(found).second) {
        Ox::Print::instance().write(
            4, "OxManipulatorSystem::aboutToModifyManipulator(): reference cycle at manipulator %u.\n",
            found);
        break;
      }
      OxManipulatorReferenceDescription const& description = list[found].manipulatorReferenceDescription();
      if (!description.isManipulatorReferenced()) {
        takeSharedContent(list[index], list[found]);
        break;
      }
      target = description.referencedManipulatorLabel();
    }
  }
  // Needed because takeSharedContent() replaces whole elements and descriptions may have changed,
  // so the references have to be resolved anew.
  remap();
  return true;
}

// Two arms at the same placement, the second a reference by label. Both come from the same sample
// and bear the same label; the lookup takes the first match, so the arm with the links has to be
// first in the list.
OxManipulatorSystem OxManipulatorSystem::testObject() {
  OxManipulatorSystem result;
  OxSystemEnvironment environment;
  environment.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(1.0, 1.0, 0.0)));
  environment.setUpGravityVector(OxVector(0.0, 9.8, 0.0));
  result.setEnvironment(environment);

  OxCoordinateSystemTransformation const placement(OxVector(0.0, 1.0, 0.0));
  OxIndividualManipulator first = OxIndividualManipulator::testObject();
  first.findAndConvertToReferences();
  first.setCoordSysXForm(placement);
  OxIndividualManipulator second = OxIndividualManipulator::testObject();
  second.findAndConvertToReferences();
  second.setCoordSysXForm(placement);
  second.clearChildLinks();
  second.setManipulatorReferenceDescription(referenceTo(first.label()));
  ManipulatorVector list;
  list.pushBack(first);
  list.pushBack(second);
  result.setManipulators(list);
  result.setLinkInteractionsVector(springAndContacts());
  return result;
}

OxManipulatorSystem OxManipulatorSystem::testObject9() {
  OxTestManipulatorBuilder builder;
  return sampleSystem({builder.testSphere(0.5, true)});
}

OxManipulatorSystem OxManipulatorSystem::testObject11() {
  OxTestManipulatorBuilder builder;
  return sampleSystem({builder.testCapsule(1.0, 0.25, true)});
}

// Common assembly for the samples below. It goes through the public setters, so references,
// exclusion map and precision level are derived just as for any other caller. The position in
// `manipulators` becomes the manipulator's index.
OxManipulatorSystem OxManipulatorSystem::sampleSystem(
    std::vector<OxIndividualManipulator> const& manipulators,
    OxCoordinateSystemTransformation const& environmentPlacement, OxLinkInteractionsVector const& interactions) {
  OxManipulatorSystem result;
  OxSystemEnvironment environment;
  environment.setCoordSysXForm(environmentPlacement);
  environment.setUpGravityVector(OxVector(0.0, 9.8, 0.0));
  result.setEnvironment(environment);
  ManipulatorVector list;
  for (OxIndividualManipulator const& manipulator : manipulators) list.pushBack(manipulator);
  result.setManipulators(list);
  result.setLinkInteractionsVector(interactions);
  return result;
}

// Two copies of one arm, 2 units apart along x at 1 and -1, which gives the sample spring a
// manipulator 0 and a manipulator 1 to join.
OxManipulatorSystem OxManipulatorSystem::testObjectNoPaths() {
  OxIndividualManipulator const arm = OxIndividualManipulator::testObjectNoPaths();
  return sampleSystem({placed(arm, OxCoordinateSystemTransformation(OxVector(1.0, 1.0, 0.0))),
                       placed(arm, OxCoordinateSystemTransformation(OxVector(-1.0, 1.0, 0.0)))},
                      OxCoordinateSystemTransformation(OxVector(1.0, 1.0, 0.0)), springAndContacts());
}

OxManipulatorSystem OxManipulatorSystem::testObjectNoRails() {
  // Two builds, not two copies of one: the builder starts each from a clean
  // manipulator, so both carry the same labels and nothing more.
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const first =
      placed(builder.testManipulator(false), OxCoordinateSystemTransformation(OxVector(1.0, 1.0, 0.0)));
  OxIndividualManipulator const second =
      placed(builder.testManipulator(false), OxCoordinateSystemTransformation(OxVector(-1.0, 1.0, 0.0)));
  return sampleSystem({first, second}, OxCoordinateSystemTransformation(OxVector(1.0, 1.0, 0.0)),
                      springAndContacts());
}

OxManipulatorSystem OxManipulatorSystem::testObjectOneManipulator() {
  return sampleSystem({placed(OxIndividualManipulator::testObject(), OxCoordinateSystemTransformation())},
                      OxCoordinateSystemTransformation(), springAndContacts());
}

// The arm is manipulator 0 and the deformable sphere manipulator 1. Only the contact force acts
// between them, without the spring.
OxManipulatorSystem OxManipulatorSystem::testSphereWithArm() {
  OxTestManipulatorBuilder builder;
  return sampleSystem(
      {placed(builder.testManipulatorForDeformation(false), OxCoordinateSystemTransformation()),
       OxIndividualManipulator::testDeformableSphere()},
      OxCoordinateSystemTransformation(), contactsOnly());
}

OxManipulatorSystem OxManipulatorSystem::testObject2() {
  return sampleSystem({placed(OxIndividualManipulator::testObject2(), OxCoordinateSystemTransformation())});
}

OxManipulatorSystem OxManipulatorSystem::testObject3() {
  return sampleSystem({placed(OxIndividualManipulator::testObject3(), OxCoordinateSystemTransformation())});
}

OxManipulatorSystem OxManipulatorSystem::testObject4() {
  return sampleSystem({placed(OxIndividualManipulator::testObject4(), OxCoordinateSystemTransformation())});
}

OxManipulatorSystem OxManipulatorSystem::testObject5() {
  return sampleSystem({placed(OxIndividualManipulator::testObject5(), OxCoordinateSystemTransformation())});
}

OxManipulatorSystem OxManipulatorSystem::testObject6() {
  return sampleSystem({placed(OxIndividualManipulator::testObject6(), OxCoordinateSystemTransformation())});
}

// The list order sets the indices: the arm is 0, the individual sample 9 is 1 and sample 8 is 2.
// Those numbers belong to OxIndividualManipulator's samples, not to the system samples of the same
// names here.
OxManipulatorSystem OxManipulatorSystem::testObject7() {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const arm =
      placed(builder.testManipulator(false), OxCoordinateSystemTransformation());
  return sampleSystem({arm, OxIndividualManipulator::testObject9(), OxIndividualManipulator::testObject8()},
                      OxCoordinateSystemTransformation(), contactsOnly());
}

OxManipulatorSystem OxManipulatorSystem::testObject8() {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const shapes = builder.testShapeUnion();
  return sampleSystem({shapes, OxIndividualManipulator::testObject9()});
}

OxManipulatorSystem OxManipulatorSystem::testObject10() {
  OxTestManipulatorBuilder builder;
  return sampleSystem({builder.testBox(1.0, 1.0, 1.0, "box", 0.0, 0.0, 0.0)});
}
