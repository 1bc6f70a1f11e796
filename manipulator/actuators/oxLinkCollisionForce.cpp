/*
 * Turns overlapping link pairs into contact forces. forceBetweenLinks takes the pairs from the
 * bounding box state, drops those that may not collide, runs the exact intersection test on the
 * rest and passes each contact to the contact model, which works on the state and the forces.
 * Descriptors go into slots that are reused from pass to pass, and materialsOf finds the kept
 * material record of a contact's shape pair. Both are mutable members changed by a const method,
 * so passes on one object must not overlap.
 */
#include "manipulator/actuators/oxLinkCollisionForce.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>

#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxLinkCollisionForce::OxLinkCollisionForce(OxLinkCollisionForce const& other)
    : OxBaseLinkInteractions(other),
      m_collisionForceContainer(other.m_collisionForceContainer),
      m_precisionLevel(other.m_precisionLevel) {}

OxLinkCollisionForce& OxLinkCollisionForce::operator=(OxLinkCollisionForce const& other) {
  if (this != &other) {
    OxBaseLinkInteractions::operator=(other);
    m_collisionForceContainer = other.m_collisionForceContainer;
    m_precisionLevel.value() = other.m_precisionLevel.value();
    m_contactMaterials.clear();
  }
  return *this;
}

OxLinkCollisionForce::~OxLinkCollisionForce() = default;

bool OxLinkCollisionForce::operator==(OxLinkCollisionForce const& other) const {
  return OxBaseLinkInteractions::operator==(other) && m_collisionForceContainer == other.m_collisionForceContainer;
}

OxXmlObject* OxLinkCollisionForce::clone() const { return new OxLinkCollisionForce(*this); }

OxXmlObject* OxLinkCollisionForce::newObject() const { return new OxLinkCollisionForce(); }

bool OxLinkCollisionForce::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkCollisionForce const*>(other);
}

bool OxLinkCollisionForce::xmlInit() { return OxBaseLinkInteractions::xmlInit(); }

// Cleared before the base reads, so that even a read that fails partway leaves no values resolved
// with the former contact model.
bool OxLinkCollisionForce::read(OxXmlReader& reader) {
  m_contactMaterials.clear();
  return OxBaseLinkInteractions::read(reader);
}

bool OxLinkCollisionForce::write(OxXmlWriter& writer) const { return OxBaseLinkInteractions::write(writer); }

void OxLinkCollisionForce::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxLinkCollisionForce));
  OxBaseLinkInteractions::registerComponents();
  registerComponent(OxManip::OxCollisionForceContainerToken, &m_collisionForceContainer);
  registerComponent(OxManip::OxCollisionBvhPrecisionLevelToken, &m_precisionLevel);
}

OxToken OxLinkCollisionForce::token() const { return classToken(); }

OxToken const& OxLinkCollisionForce::classToken() { return OxManip::OxLinkCollisionForceToken; }

OxLinkCollisionForce OxLinkCollisionForce::testObject() {
  OxLinkCollisionForce force;
  force.m_collisionForceContainer.setTopElement(OxMassSpringCollisionForceProcessor::testObject());
  return force;
}

namespace {

// Compares addresses, not contents: an equal copy of a held interaction does not count as held.
bool heldBy(OxManipulatorSystem const& system, OxBaseLinkInteractions const* interaction) {
  for (OxBaseLinkInteractions const* held : system.linkInteractionsVector().vectorContainer())
    if (held == interaction) return true;
  return false;
}

}  // namespace

void OxLinkCollisionForce::forceBetweenLinks(OxSystemActiveState& state, OxManipulatorSystem const& system,
                                             double const& time,
                                             OxXmlVectorType<OxManipulatorExternalForce>& forces) const {
  OxBaseCollisionForceProcessor const* processor = m_collisionForceContainer.topElement();
  OxSystemActiveCollisionState& collisions = state.collisionState();
  if (!collisions.isInitialized()) collisions.resizeToSystem(system);
  OxSystemShapeProximityState& proximity = state.shapeProximityState();
  if (!proximity.isInitialized()) {
    proximity.resizeDatabaseToSystem(system);
    proximity.setIsInitialized(true);
  }
  // Without a contact model the pass ends before the collision state is marked valid.
  if (processor == nullptr) return;

  OxSystemActiveState::ManipulatorActiveStates& active = state.manipulatorActiveStateVector();
  OxSystemActiveBoundingBoxState::IntersectionList const& pairs =
      state.systemActiveBoundingBoxState().intersectionList(system, active);
  unsigned int const manipulators = system.numberOfManipulators();
  unsigned int const states = active.size();
  // Only the system that holds this object tells it when its manipulators
  // change, so only for that system are the kept materials its own.
  bool const keepMaterials = heldBy(system, this);
  if (keepMaterials) m_contactMaterials.rewind();
  // The toolkit's own contact model reads and writes only the records of the
  // pair it is handed, so with it every pair is tested before any contact is
  // handed on: the intersection tests and the model each run from a warm
  // instruction cache instead of evicting one another at every pair. Another
  // model gets each pair's contacts before the next pair is tested.
  bool const testFirst = typeid(*processor) == typeid(OxMassSpringCollisionForceProcessor);
  // Handles the first count descriptors, since a reused slot may hold older ones behind them. The
  // material record is looked up right before process, so the pointer in the contact is fresh when
  // the model uses it. The exact type test above means that a class derived from the mass-spring
  // model gets its contacts pair by pair.
  auto handOn = [&](PairContacts& found) {
    for (unsigned int i = 0; i < found.count; ++i) {
      OxCollisionDescriptor& contact = found.descriptors[i];
      if (keepMaterials) contact.setContactMaterials(&materialsOf(contact));
      processor->process(contact, state, forces, time);
    }
  };
  // Slot k holds the descriptors of the k-th pair that found contacts; a
  // pair that finds none leaves its slot to the next pair.
  std::size_t withContacts = 0;
  for (auto const& pair : pairs) {
    unsigned int const a = pair.first.first;
    unsigned int const linkA = pair.first.second;
    unsigned int const b = pair.second.first;
    unsigned int const linkB = pair.second.second;
    // The indices are checked against both the system and the active states, as the state may hold
    // fewer manipulators than the system.
    if (a >= manipulators || b >= manipulators || a >= states || b >= states) continue;
    // A link is never tested against itself.
    if (a == b && linkA == linkB) continue;
    OxIndividualManipulator const& manipulatorA = system.manipulators()[a];
    // Within one manipulator its own map decides; between two, the system does.
    bool const candidate =
        a == b ? manipulatorA.canCollide(linkA, linkB) : system.canCollide(a, linkA, b, linkB);
    if (!candidate) continue;
    OxManipulatorLink const* body1 = manipulatorA.linkByIndex(linkA);
    OxManipulatorLink const* body2 = system.manipulators()[b].linkByIndex(linkB);
    if (body1 == nullptr || body2 == nullptr) continue;
    // Grows by one slot at most, and the reference is taken afterwards because growing may move
    // the slots. If the first and third of three pairs find contacts, the first fills slot 0, the
    // second tries slot 1 and leaves it, the third reuses slot 1, and withContacts ends at 2.
    if (m_pairContacts.size() == withContacts) m_pairContacts.emplace_back();
    PairContacts& found = m_pairContacts[withContacts];
    unsigned int count = 0;
    if (!body1->checkIntersect(*body2, OxManipulatorStateCacheKey(a), OxManipulatorStateCacheKey(b), system, state,
                               precisionLevel(), 0.0, found.descriptors, count))
      continue;
    // The reported count is held to the descriptors that exist: a count of 5 with 4 descriptors
    // becomes 4. A pair left with none does not use up its slot.
    found.count = std::min<std::size_t>(count, found.descriptors.size());
    if (found.count == 0) continue;
    if (!testFirst) handOn(found);
    ++withContacts;
  }
  // Runs to withContacts, not to the size of the vector, because the slots beyond it may still
  // hold contacts of an earlier pass.
  if (testFirst)
    for (std::size_t k = 0; k < withContacts; ++k) handOn(m_pairContacts[k]);
  // Set after the contacts have been handed on, and also when no pair touched.
  collisions.setIsValid(true);
}

// Builds the key from manipulator, link and shape on both sides, keeping the descriptor's order of
// link 1 and link 2. A missing link gives none for both manipulator and link; a link without a
// manipulator gives none for the manipulator but keeps its link index. That way neither is
// mistaken for index 0.
OxContactMaterials& OxLinkCollisionForce::materialsOf(OxCollisionDescriptor const& contact) const {
  constexpr unsigned int none = 0xFFFFFFFFu;
  auto indices = [](OxManipulatorLink const* link, unsigned int& manipulator, unsigned int& index) {
    OxIndividualManipulator const* owner = link ? link->manipulator() : nullptr;
    manipulator = owner ? owner->manipulatorIndex() : none;
    index = link ? link->linkIndex() : none;
  };
  OxContactMaterialTable::PairKey key{};
  indices(contact.link1Pointer(), key.manipulator1, key.link1);
  indices(contact.link2Pointer(), key.manipulator2, key.link2);
  key.shape1 = contact.shapeOneID();
  key.shape2 = contact.shapeTwoID();
  return m_contactMaterials.at(key);
}

// The sample is a local object that the test system does not hold, so this pass runs without kept
// materials.
bool OxLinkCollisionForce::selfTest() const {
  OxLinkCollisionForce const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxLinkCollisionForce.xml", classToken(),
                                         OxXml::OxRoundTripChecks::FileOnly);

  // The shape union's lower sphere sinks 0.1 into the ground plane.
  OxStatedSystem const stated = OxStatedSystem::testObject10();
  OxManipulatorSystem const& system = stated.system();
  OxSystemActiveState state;
  unsigned int const n = system.numberOfManipulators();
  state.manipulatorActiveStateVector().resize(n);
  OxXmlVectorType<OxManipulatorExternalForce> forces(n);
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorActiveState& active = state.manipulatorActiveStateVector()[i];
    OxPositionState const& position = stated.state().positionStates()[i];
    active.activePositionState().setPositionState(position);
    active.activeVelocityState().setVelocityState(stated.state().velocityStates()[i]);
    active.activeForceState().resize(position.jointPositions().size());
    forces[i].resize(system.manipulators()[i].jointDof() + 1);
  }
  sample.forceBetweenLinks(state, system, 0.0, forces);

  OxSystemActiveCollisionState const& collisions = state.collisionState();
  result = result && collisions.collisionDetected(0) && collisions.collisionDetected(1);
  OxSystemActiveCollisionState::EventVector const& events = collisions.collisions(0, 0, 0);
  result = result && !events.empty() && collisions.collisions(0, 0, 1).empty();
  // An empty event list has already made result false, so front() is not reached then. Depths from
  // about -0.101 to -0.099 pass.
  result = result && std::fabs(events.front().penetrationDepth() - -0.099999) <= 0.001;
  return result;
}
