/*
 * Holds the collision events found for each shape in nested lists, by manipulator, link slot and
 * shape, beside one collision flag per manipulator. resizeToSystem has to run first, since find
 * turns down indices outside the sized lists, and insertions and reads of events go through find.
 * insertCollision does not raise the manipulator's flag and setCollisionDetected adds no event, so
 * a caller that wants both makes both calls. invalidateAll empties the lists and lowers the flags
 * for the next round but keeps the sizes.
 */
#include "manipulator/stated/oxSystemActiveCollisionState.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Link index -2 (the base) is slot 0, link j slot j + 1.
unsigned int slotOf(unsigned int link) { return link == 0xFFFFFFFEu ? 0u : link + 1u; }

}  // namespace

OxSystemActiveCollisionState::EventVector const OxSystemActiveCollisionState::m_theNullCollisionDataVector;

OxSystemActiveCollisionState::OxSystemActiveCollisionState(OxSystemActiveCollisionState const& other)
    : OxXmlCompoundType(other),
      m_array(other.m_array),
      m_collisionDetected(other.m_collisionDetected),
      m_initialized(other.m_initialized),
      m_valid(other.m_valid) {}

OxSystemActiveCollisionState& OxSystemActiveCollisionState::operator=(
    OxSystemActiveCollisionState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_array = other.m_array;
    m_collisionDetected = other.m_collisionDetected;
    m_initialized = other.m_initialized;
    m_valid = other.m_valid;
  }
  return *this;
}

OxSystemActiveCollisionState::~OxSystemActiveCollisionState() = default;

bool OxSystemActiveCollisionState::operator==(OxSystemActiveCollisionState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_array == other.m_array &&
         m_initialized == other.m_initialized && m_valid == other.m_valid &&
         m_collisionDetected == other.m_collisionDetected;
}

OxSystemActiveCollisionState::EventVector const* OxSystemActiveCollisionState::find(
    unsigned int manipulator, unsigned int link, unsigned int shape) const {
  if (manipulator >= m_array.size()) return nullptr;
  // Each level is checked before the next is indexed. Link 2 lands in slot 3 and the base in slot
  // 0, so the slot and not the link index is compared with the size.
  unsigned int const slot = slotOf(link);
  if (slot >= m_array[manipulator].size()) return nullptr;
  if (shape >= m_array[manipulator][slot].size()) return nullptr;
  return &m_array[manipulator][slot][shape];
}

bool OxSystemActiveCollisionState::insertCollision(unsigned int const& manipulator, unsigned int const& link,
                                                   unsigned int const& shape,
                                                   OxShapeCollisionEvent const& event) {
  EventVector const* list = find(manipulator, link, shape);
  // A bad index must not make the events look current: nothing was stored.
  if (!list) return false;
  // find is const because the readers share it; this method is not, so its own list may be changed
  // through the cast.
  const_cast<EventVector*>(list)->push_back(event);
  m_valid = true;
  return true;
}

OxSystemActiveCollisionState::EventVector const& OxSystemActiveCollisionState::collisions(
    unsigned int const& manipulator, unsigned int const& link, unsigned int const& shape) const {
  EventVector const* list = find(manipulator, link, shape);
  return list ? *list : m_theNullCollisionDataVector;
}

OxSystemActiveCollisionState::EventVector const& OxSystemActiveCollisionState::collisions(
    OxShapeStateCacheKey const& key) const {
  return collisions(key.manipID(), key.linkID(), key.shapeID());
}

void OxSystemActiveCollisionState::invalidateAll() {
  // Only the innermost lists are cleared, so the sizes that find checks stay and new events can be
  // inserted without another resizeToSystem.
  for (auto& manipulator : m_array)
    for (auto& slot : manipulator)
      for (auto& list : slot) list.clear();
  m_collisionDetected.assign(m_collisionDetected.size(), false);
  m_valid = false;
}

void OxSystemActiveCollisionState::setCollisionDetected(unsigned int const& manipulator) {
  if (manipulator < m_collisionDetected.size()) m_collisionDetected[manipulator] = true;
}

bool OxSystemActiveCollisionState::collisionDetected(unsigned int manipulator) const {
  if (!m_initialized) return false;
  if (manipulator < m_collisionDetected.size()) return m_collisionDetected[manipulator];
  Ox::Print::instance().write(4, "OxSystemActiveCollisionState::collisionDetected-->Invalid manip ID");
  return false;
}

bool OxSystemActiveCollisionState::shapeCollisionDetected(OxShapeStateCacheKey const& key) const {
  // Read from the event lists, not from the flags, so it can be true while collisionDetected is
  // still false for the same manipulator.
  EventVector const* list = find(key.manipID(), key.linkID(), key.shapeID());
  return list && !list->empty();
}

void OxSystemActiveCollisionState::resizeToSystem(OxManipulatorSystem const& system) {
  auto const& manipulators = system.manipulators();
  unsigned int const n = manipulators.size();
  m_array.resize(n);
  m_collisionDetected.assign(n, false);
  unsigned int total = 0;
  for (unsigned int i = 0; i < n; ++i) total += manipulators[i].jointDof() + 1;
  // One place for each link of the system, bases included, other than the shape's own: joint
  // counts 2 and 3 give 3 + 4 - 1 = 6. The test for 0 keeps an empty system from wrapping to a
  // huge number. This is room set aside, not a limit on the events.
  std::size_t const room = total > 0 ? total - 1 : 0;
  for (unsigned int i = 0; i < n; ++i) {
    OxIndividualManipulator const& manipulator = manipulators[i];
    unsigned int const dof = manipulator.jointDof();
    auto& slots = m_array[i];
    slots.resize(dof + 1);
    for (unsigned int s = 0; s <= dof; ++s) {
      // The reverse of slotOf: slot 0 asks for the base, slot 3 for link 2. A missing link gets no
      // shapes, so find answers null for it.
      OxManipulatorLink const* link = manipulator.linkByIndex(s == 0 ? 0xFFFFFFFEu : s - 1);
      slots[s].resize(link ? link->numberOfShapes() : 0);
      for (auto& list : slots[s]) {
        // Resizing keeps lists that already existed, so events from before the call have to be
        // removed here.
        list.clear();
        list.reserve(room);
      }
    }
  }
  m_initialized = true;
}

OxToken const& OxSystemActiveCollisionState::classToken() {
  return OxManip::OxSystemActiveCollisionStateToken;
}

OxSystemActiveCollisionState OxSystemActiveCollisionState::testObject() {
  OxSystemActiveCollisionState state;
  // selfTest inserts events at fixed indices, which an unsized state would refuse.
  state.resizeToSystem(OxManipulatorSystem::testObject());
  return state;
}

OxXmlObject* OxSystemActiveCollisionState::clone() const { return new OxSystemActiveCollisionState(*this); }

OxXmlObject* OxSystemActiveCollisionState::newObject() const { return new OxSystemActiveCollisionState(); }

bool OxSystemActiveCollisionState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemActiveCollisionState const*>(other);
}

bool OxSystemActiveCollisionState::selfTest() const {
  OxSystemActiveCollisionState const sample = testObject();
  bool ok = OxXml::copySelfTest(sample);
  // Work on a copy, whose lists must be its own.
  OxSystemActiveCollisionState copy(sample);
  OxShapeCollisionEvent const first = OxShapeCollisionEvent::testObject();
  copy.insertCollision(0, 0, 0, first);
  OxShapeCollisionEvent second(first);
  second.setContactDirection(OxVector(1, 1, 1));
  unsigned int const base = static_cast<unsigned int>(-2);
  copy.insertCollision(1, base, 0, second);
  // These two calls insert the same event, and both must be kept: nothing filters duplicates.
  copy.insertCollision(1, 2, 0, second);
  copy.insertCollision(1, 2, 0, second);
  EventVector const& list = copy.collisions(1, 2, 0);
  ok = list.size() == 2 && ok;
  if (list.size() == 2) ok = list[0] == second && list[1] == second && ok;
  // The sample must still have no events here, which shows that the copy does not share its lists.
  return sample.collisions(1, 2, 0).size() == 0 && ok;
}

void OxSystemActiveCollisionState::registerComponents() {}
