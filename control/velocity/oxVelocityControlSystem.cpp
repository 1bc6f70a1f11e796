/*
 * Keeps, per manipulator, a list of control descriptions with one active index, and turns the
 * active descriptions into joint and base rates. Nearly every change to the lists ends in
 * reconnect(), which zeroes the desired end-effector velocities and then wires the active
 * expression containers to those velocities, to this object and to the attached stated system.
 * Desired velocities are therefore set after the descriptions and the stated system are in place.
 * calculate() then evaluates each active description that is on, and exactHandMotion() multiplies
 * the Jacobian by the resulting rates to compare them with what was desired.
 */
#include "control/velocity/oxVelocityControlSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "control/oxControlTokens.h"
#include "control/velocity/oxJacobianTool.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "matrixUtilities/oxReArrayCopy.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// These shared fallbacks let the getters that return references answer a bad index. Being static,
// they outlive the call, so the returned reference stays valid.
OxVelocityControlSystem::Descriptions const OxVelocityControlSystem::m_theNullControlDescriptions;
OxIndividualVelocityControlDescription const OxVelocityControlSystem::m_theNullControlDescription;
OxEndEffectorSet const OxVelocityControlSystem::m_theNullEndEffectorSet;
OxControlExpressionContainer const OxVelocityControlSystem::m_theNullControlExpressionContainer;

namespace {

// Also reached for an index inside the lists when that entry has no active description, for
// example an empty list, because the getters built on active() only see a null pointer.
void badIndex(char const* operation, unsigned int index) {
  Ox::Print::instance().write(4, "OxVelocityControlSystem::%s(): bad manipulator index (%d).", operation,
                              index);
}

}  // namespace

// No stated system is attached yet, so the call returns at once. Made from a constructor, it runs
// this class's connectComponents(), not an override.
OxVelocityControlSystem::OxVelocityControlSystem() { connectComponents(); }

OxVelocityControlSystem::OxVelocityControlSystem(OxVelocityControlSystem const& other)
    : OxXmlCompoundType(other) {
  copyFrom(other);
  // With a stated system attached, the active containers must refer to this object and its own
  // velocity entries, not to those of the source. connectComponents() is used instead of
  // reconnect() because the latter would zero the desired velocities just copied.
  connectComponents();
}

OxVelocityControlSystem& OxVelocityControlSystem::operator=(OxVelocityControlSystem const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    copyFrom(other);
    connectComponents();
  }
  return *this;
}

void OxVelocityControlSystem::copyFrom(OxVelocityControlSystem const& other) {
  m_flatDescriptions = other.m_flatDescriptions;
  m_descriptionLists = other.m_descriptionLists;
  m_activeIndices = other.m_activeIndices;
  m_endEffectorVelocities = other.m_endEffectorVelocities;
  // Only the pointer is taken over, so both objects then refer to the same stated system, which
  // neither owns.
  m_statedSystem = other.m_statedSystem;
  // Kept as copied only while no stated system is attached; otherwise the connectComponents() that
  // follows replaces these with the stated system's velocity states.
  m_calculatedVelocityStates = other.m_calculatedVelocityStates;
  m_systemActiveState = other.m_systemActiveState;
  m_primaryDeterminants = other.m_primaryDeterminants;
  m_nullSpaces = other.m_nullSpaces;
}

// Stated systems match when both pointers are equal, two nulls included, or when both are set and
// their contents compare equal. The calculated velocities, active states and null spaces take no
// part in the comparison, but the primary determinants do.
bool OxVelocityControlSystem::operator==(OxVelocityControlSystem const& other) const {
  bool const sameSystem = m_statedSystem == other.m_statedSystem ||
                          (m_statedSystem != nullptr && other.m_statedSystem != nullptr &&
                           *m_statedSystem == *other.m_statedSystem);
  return OxXmlCompoundType::operator==(other) && sameSystem &&
         m_flatDescriptions == other.m_flatDescriptions && m_descriptionLists == other.m_descriptionLists &&
         m_activeIndices == other.m_activeIndices &&
         m_endEffectorVelocities == other.m_endEffectorVelocities &&
         m_primaryDeterminants == other.m_primaryDeterminants;
}

// The exact type match comes before the cast and makes it valid; an object of a derived class
// never equals one of this class.
bool OxVelocityControlSystem::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxVelocityControlSystem const*>(other);
}

void OxVelocityControlSystem::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxVelocityControlSystem));
  OxXmlCompoundType::registerComponents();
  // The flat form is registered read-only, while the per-manipulator lists are the regular
  // component; read() converts the former into the latter.
  registerComponentReadOnly(OxControl::OxControlDescriptionsToken, &m_flatDescriptions);
  registerComponent(OxControl::OxControlDescriptionVectorToken, &m_descriptionLists);
  registerComponent(OxControl::OxActiveControlDescriptionIndicesToken, &m_activeIndices);
}

bool OxVelocityControlSystem::read(OxXmlReader& reader) {
  // Connected even after a failed read: the tools must never point at
  // descriptions that the read replaced.
  bool const result = OxXmlCompoundType::read(reader);
  // The flat form counts only when the document gave no per-manipulator lists.
  if (m_descriptionLists.size() == 0) copyControlDescriptions();
  // Active indices beyond a list would select nothing: they become 0.
  m_activeIndices.resize(m_descriptionLists.size());
  // An empty list also ends with index 0, for which active() still returns null, since 0 < 0
  // fails.
  for (unsigned int i = 0; i < m_descriptionLists.size(); ++i)
    if (m_activeIndices[i].value() >= m_descriptionLists[i].size()) m_activeIndices[i].value() = 0;
  // Must precede the integrity check: it resizes the end-effector velocities to the number of
  // lists, and the check compares that size with the number of manipulators.
  reconnect();
  if (m_statedSystem == nullptr) return result;
  // The check stands first so that its messages appear even when the read itself failed.
  return integrityCheck() && result;
}

// Two bounds apply: the manipulator index against both vectors, then the stored active index
// against that manipulator's list. The result points at the element inside the list, so do not
// hold it across a change to the lists.
OxIndividualVelocityControlDescription* OxVelocityControlSystem::active(unsigned int index) {
  if (!validIndex(index) || index >= m_activeIndices.size()) return nullptr;
  unsigned int const j = m_activeIndices[index].value();
  return j < m_descriptionLists[index].size() ? &m_descriptionLists[index][j] : nullptr;
}

// The cast only shares the lookup; the non-const overload changes no member itself.
OxIndividualVelocityControlDescription const* OxVelocityControlSystem::active(unsigned int index) const {
  return const_cast<OxVelocityControlSystem*>(this)->active(index);
}

bool OxVelocityControlSystem::mergeWith(OxVelocityControlSystem const& other) {
  // Appended lists take the indices after the existing ones: with two lists here, the other
  // system's list 0 becomes list 2. A list without a stored active index gets 0.
  for (unsigned int i = 0; i < other.m_descriptionLists.size(); ++i) {
    m_descriptionLists.pushBack(other.m_descriptionLists[i]);
    m_activeIndices.pushBack(i < other.m_activeIndices.size() ? other.m_activeIndices[i]
                                                              : OxXmlBasicType<unsigned int>(0u));
  }
  return true;
}

void OxVelocityControlSystem::setControlDescriptions(Descriptions const& list) {
  m_flatDescriptions = list;
  // The lists are emptied first because copyControlDescriptions() only adds entries beyond those
  // that exist. From zero lists, each flat description gets a list of its own.
  m_descriptionLists.resize(0);
  m_activeIndices.resize(0);
  copyControlDescriptions();
  reconnect();
}

void OxVelocityControlSystem::addControlDescription(
    OxIndividualVelocityControlDescription const& description) {
  // Adds a new manipulator entry holding this single description. The overload that takes an index
  // extends an existing entry instead.
  Descriptions list(1);
  list[0] = description;
  addControlDescriptions(list);
  reconnect();
}

unsigned int OxVelocityControlSystem::addControlDescriptions(Descriptions const& list) {
  m_descriptionLists.pushBack(list);
  m_activeIndices.pushBack(OxXmlBasicType<unsigned int>(0u));
  reconnect();
  return m_descriptionLists.size() - 1;
}

// Only flat entries beyond the existing lists are converted. With three flat descriptions and one
// list, entries 1 and 2 become one-element lists with active index 0, and flat entry 0 is dropped
// in favour of the existing list.
void OxVelocityControlSystem::copyControlDescriptions() {
  unsigned int const k = m_flatDescriptions.size();
  unsigned int const d = m_descriptionLists.size();
  if (d < k) {
    m_descriptionLists.resize(k);
    m_activeIndices.resize(k);
    for (unsigned int j = d; j < k; ++j) {
      Descriptions one(1);
      one[0] = m_flatDescriptions[j];
      m_descriptionLists[j] = one;
      m_activeIndices[j].value() = 0;
    }
  }
  // Emptied even when nothing was converted, so a second call finds k equal to 0 and changes
  // nothing.
  m_flatDescriptions.resize(0);
}

void OxVelocityControlSystem::setEndEffectorVelocities(EndEffectorVelocities const& velocities) {
  bool const resized = velocities.size() != m_endEffectorVelocities.size();
  m_endEffectorVelocities = velocities;
  // The containers hold addresses of the entries, and a change in their number can move them.
  // reconnect() would be wrong here, since it overwrites the new velocities with zeros.
  if (resized) connectComponents();
}

// A null pointer detaches the system. The cached active state is reset before reconnecting,
// because connectComponents() loads the new system's state into it.
void OxVelocityControlSystem::setStatedSystem(OxStatedSystem const* system) {
  m_statedSystem = system;
  m_systemActiveState.resetForSystemChange();
  reconnect();
}

// Reaches only the active descriptions; one that is activated later keeps the time step it already
// has.
void OxVelocityControlSystem::setSystemTimeStep(double timeStep) {
  for (unsigned int i = 0; i < m_descriptionLists.size(); ++i)
    if (OxIndividualVelocityControlDescription* description = active(i))
      description->controlExpression().setTimeStep(timeStep);
}

bool OxVelocityControlSystem::setEndEffectorRelativeLinkData(unsigned int index, unsigned int endEffector,
                                                             OxEndEffectorRelativeLinkData const& data) {
  OxIndividualVelocityControlDescription* description = active(index);
  if (description == nullptr) return false;
  bool const result = description->setRelativeLinkData(endEffector, data);
  // Rebuilds the sparsity matrices with the link data while leaving the desired velocities as they
  // are, which reconnect() would not do.
  connectComponents();
  return result;
}

OxEndEffectorRelativeLinkData const& OxVelocityControlSystem::endEffectorRelativeLinkData(
    unsigned int index, unsigned int endEffector) const {
  if (OxIndividualVelocityControlDescription const* description = active(index))
    return description->relativeLinkData(endEffector);
  badIndex("endEffectorRelativeLinkData", index);
  return OxEndEffectorRelativeLinkData::referenceObject();
}

OxIndividualVelocityControlDescription const& OxVelocityControlSystem::individualVelocityControlDescription(
    unsigned int index) const {
  if (OxIndividualVelocityControlDescription const* description = active(index)) return *description;
  badIndex("individualVelocityControlDescription", index);
  return m_theNullControlDescription;
}

void OxVelocityControlSystem::setIndividualVelocityControlDescription(
    OxIndividualVelocityControlDescription const& description, unsigned int index) {
  OxIndividualVelocityControlDescription* target = active(index);
  if (target == nullptr) {
    badIndex("setIndividualVelocityControlDescription", index);
    return;
  }
  *target = description;
  // The assignment replaced the container and the end-effector set together, so the pointers, the
  // shape of the desired velocities and the sparsity matrix all have to be set up again.
  reconnect();
}

OxControlExpressionContainer const& OxVelocityControlSystem::controlExpressionContainer(
    unsigned int index) const {
  if (OxIndividualVelocityControlDescription const* description = active(index))
    return description->controlExpression();
  badIndex("controlExpressionContainer", index);
  return m_theNullControlExpressionContainer;
}

// A bad index is ignored without a message; hasActiveControlDescription() tells beforehand whether
// the call will take effect.
void OxVelocityControlSystem::setControlExpressionContainer(OxControlExpressionContainer const& container,
                                                            unsigned int index) {
  if (OxIndividualVelocityControlDescription* description = active(index)) {
    description->setControlExpression(container);
    reconnect();
  }
}

OxEndEffectorSet const& OxVelocityControlSystem::endEffectorSet(unsigned int index) const {
  if (OxIndividualVelocityControlDescription const* description = active(index))
    return description->endEffectorSet();
  badIndex("endEffectorSet", index);
  return m_theNullEndEffectorSet;
}

void OxVelocityControlSystem::setEndEffectorSet(OxEndEffectorSet const& set, unsigned int index) {
  if (OxIndividualVelocityControlDescription* description = active(index)) {
    description->setEndEffectorSet(set);
    // The set determines the shape of the desired velocities, so they are rebuilt as zeros before
    // the container is pointed at them.
    reconnect();
  }
}

void OxVelocityControlSystem::setControlDescriptionVectors(DescriptionLists const& lists) {
  m_descriptionLists = lists;
  m_activeIndices.resize(lists.size());
  // Selections made for the former lists mean nothing for the new ones, so each manipulator starts
  // at its first description.
  for (unsigned int i = 0; i < lists.size(); ++i) m_activeIndices[i].value() = 0;
  reconnect();
}

bool OxVelocityControlSystem::addControlDescription(OxIndividualVelocityControlDescription const& description,
                                                    unsigned int const& index) {
  if (!validIndex(index)) {
    badIndex("addControlDescription", index);
    return false;
  }
  // The active index stays as it is, but the growing list may move its elements, hence the
  // reconnection.
  m_descriptionLists[index].pushBack(description);
  reconnect();
  return true;
}

bool OxVelocityControlSystem::deleteControlDescription(unsigned int const& index,
                                                       unsigned int const& description) {
  if (!validIndex(index)) {
    badIndex("deleteControlDescription", index);
    return false;
  }
  Descriptions& list = m_descriptionLists[index];
  // A list keeps at least one description through this method, and this test comes before the
  // check of `description`. Removing a whole entry is the job of deleteControlDescriptions().
  if (list.size() == 1) {
    Ox::Print::instance().write(
        4,
        "OxVelocityControlSystem::deleteControlDescription(): Only ONE control description "
        "exists and can NOT be deleted");
    return false;
  }
  if (!list.erase(description)) {
    Ox::Print::instance().write(
        4,
        "OxVelocityControlSystem::deleteControlDescription(): bad control description "
        "index (%d).",
        description);
    return false;
  }
  // Keeps the same description active where possible. With index 2 active, deleting 0 shifts it to
  // 1, deleting 3 leaves it at 2, and deleting 2 itself falls back to 0.
  unsigned int& activeIndex = m_activeIndices[index].value();
  if (activeIndex == description)
    activeIndex = 0;
  else if (activeIndex > description)
    --activeIndex;
  reconnect();
  return true;
}

bool OxVelocityControlSystem::deleteControlDescriptions(unsigned int const& index) {
  if (!validIndex(index)) {
    badIndex("deleteControlDescriptions", index);
    return false;
  }
  // Both vectors are erased together so that they stay parallel. Later entries move down one place
  // and so pair with a different manipulator; with a stated system attached, calculate() refuses
  // to run until the number of lists again matches its velocity states.
  m_descriptionLists.erase(index);
  m_activeIndices.erase(index);
  reconnect();
  return true;
}

OxVelocityControlSystem::Descriptions const& OxVelocityControlSystem::controlDescriptions(
    unsigned int const& index) const {
  if (validIndex(index)) return m_descriptionLists[index];
  badIndex("controlDescriptions", index);
  return m_theNullControlDescriptions;
}

bool OxVelocityControlSystem::setControlDescriptions(Descriptions const& list, unsigned int const& index) {
  if (!validIndex(index)) {
    badIndex("setControlDescriptions", index);
    return false;
  }
  m_descriptionLists[index] = list;
  // The old index could lie beyond the new list. An empty list is accepted and leaves the
  // manipulator without an active description.
  m_activeIndices[index].value() = 0;
  reconnect();
  return true;
}

OxIndividualVelocityControlDescription const& OxVelocityControlSystem::activeControlDescription(
    unsigned int const& index) const {
  if (OxIndividualVelocityControlDescription const* description = active(index)) return *description;
  badIndex("activeControlDescription", index);
  return m_theNullControlDescription;
}

bool OxVelocityControlSystem::setActiveControlDescription(unsigned int const& index,
                                                          unsigned int const& description) {
  if (!validIndex(index)) {
    badIndex("setActiveControlDescription", index);
    return false;
  }
  if (description >= m_descriptionLists[index].size()) {
    Ox::Print::instance().write(
        4,
        "OxVelocityControlSystem::setActiveControlDescription(): bad control description "
        "index (%d).",
        description);
    return false;
  }
  m_activeIndices[index].value() = description;
  // Only active descriptions are ever wired, so the newly chosen one has yet to receive its
  // pointers. The desired velocities are zeroed in the shape of its set.
  reconnect();
  return true;
}

bool OxVelocityControlSystem::setActiveControlDescription(unsigned int const& index,
                                                          std::string const& label) {
  if (!validIndex(index)) {
    badIndex("setActiveControlDescription", index);
    return false;
  }
  Descriptions const& list = m_descriptionLists[index];
  // With duplicate labels the first match wins. The index overload does the storing and
  // reconnecting.
  for (unsigned int j = 0; j < list.size(); ++j)
    if (list[j].label() == label) return setActiveControlDescription(index, j);
  Ox::Print::instance().write(
      4,
      "OxVelocityControlSystem::setActiveControlDescription(): no control description "
      "labelled %s.",
      label.c_str());
  return false;
}

// The 0 returned for a bad index is also a legitimate active index, so only the message tells them
// apart.
unsigned int OxVelocityControlSystem::activeControlDescriptionIndex(unsigned int const& index) const {
  if (validIndex(index) && index < m_activeIndices.size()) return m_activeIndices[index].value();
  badIndex("activeControlDescriptionIndex", index);
  return 0;
}

unsigned int OxVelocityControlSystem::getNumControlDescriptions(unsigned int const& index) const {
  if (validIndex(index)) return m_descriptionLists[index].size();
  badIndex("getNumControlDescriptions", index);
  return 0;
}

void OxVelocityControlSystem::initializeEndEffectorVelocities() {
  unsigned int const d = m_descriptionLists.size();
  // One entry per list, also for a manipulator without an active description, whose entry is not
  // written below.
  m_endEffectorVelocities.resize(d);
  for (unsigned int i = 0; i < d && i < m_activeIndices.size(); ++i)
    if (OxIndividualVelocityControlDescription const* description = active(i)) {
      // In place: a reconnection finds the lists of the last one.
      OxEndEffectorSet const& set = description->endEffectorSet();
      set.writeZeroVelocity(set.allConstraintIndices(), m_endEffectorVelocities[i]);
    }
}

void OxVelocityControlSystem::setDataMapPointer(unsigned int index, OxDataMap const* map) {
  if (OxIndividualVelocityControlDescription* description = active(index))
    description->setDataMapPointer(map);
}

OxDataMap const* OxVelocityControlSystem::dataMapPointer(unsigned int index) const {
  if (OxIndividualVelocityControlDescription const* description = active(index))
    return description->dataMapPointer();
  badIndex("dataMapPointer", index);
  return nullptr;
}

void OxVelocityControlSystem::resetActiveStates() {
  if (m_statedSystem != nullptr) m_systemActiveState.setNonredundantState(m_statedSystem->state());
}

// Requires an attached stated system. connectComponents() returns early without one, and
// calculate() gets here only after its own null check.
void OxVelocityControlSystem::pointContainersAtStatedSystem() {
  auto const& manipulators = m_statedSystem->system().manipulators();
  auto const& positions = m_statedSystem->state().positionStates();
  for (unsigned int i = 0; i < m_descriptionLists.size(); ++i)
    if (OxIndividualVelocityControlDescription* description = active(i)) {
      OxControlExpressionContainer& container = description->controlExpression();
      // Null is stored for an entry beyond the system's lists, so that the container does not keep
      // a pointer from an earlier connection.
      container.setIndividualManipulator(i < manipulators.size() ? &manipulators[i] : nullptr);
      container.setPositionState(i < positions.size() ? &positions[i] : nullptr);
    }
}

// The order matters: containers get their pointers first, then the active states are loaded, and
// the sparsity matrices come last because they are initialized from the wired containers.
// Descriptions that are not active are left alone.
void OxVelocityControlSystem::connectComponents() {
  if (m_statedSystem == nullptr) return;
  unsigned int const d = m_descriptionLists.size();
  for (unsigned int i = 0; i < d; ++i) {
    OxIndividualVelocityControlDescription* description = active(i);
    if (description == nullptr) continue;
    OxControlExpressionContainer& container = description->controlExpression();
    container.setSystem(m_statedSystem);
    container.setVelocityControlSystem(this);
    container.setIndex(i);
    if (i < m_endEffectorVelocities.size())
      container.setDesiredEndEffectorVelocity(&m_endEffectorVelocities[i]);
  }
  pointContainersAtStatedSystem();
  // Discards the rates of the last calculate() in favour of the stated system's own velocities,
  // and gives the vector the size that calculate() checks.
  m_calculatedVelocityStates = m_statedSystem->state().velocityStates();
  resetActiveStates();
  unsigned int const m = m_statedSystem->system().manipulators().size();
  for (unsigned int i = 0; i < d && i < m; ++i)
    if (OxIndividualVelocityControlDescription* description = active(i))
      description->endEffectorSet().initializeSparsityMatrix(description->controlExpression());
}

bool OxVelocityControlSystem::calculate() {
  unsigned int const d = m_descriptionLists.size();
  if (m_calculatedVelocityStates.size() != d) {
    Ox::Print::instance().write(
        4,
        "OxVelocityControlSystem::calculate(): the number of control descriptions, %d, "
        "does not match the number of calculated velocity states, %d.\n",
        d, m_calculatedVelocityStates.size());
    return false;
  }
  if (d > 0 && m_statedSystem == nullptr) {
    Ox::Print::instance().write(4, "OxVelocityControlSystem::calculate(): no stated system is attached.\n");
    return false;
  }
  m_primaryDeterminants.resize(d);
  m_nullSpaces.resize(d);
  // Zero lists count as success even without a stated system, and leaving here keeps the null
  // pointer from being dereferenced below.
  if (d == 0) return true;
  // The stated system may have been un-shared or replaced since the last
  // connection: the containers point at what it holds now.
  pointContainersAtStatedSystem();
  ActiveStates& states = activeStates();
  for (unsigned int i = 0; i < d; ++i) {
    OxIndividualVelocityControlDescription const* description = active(i);
    // A skipped entry keeps its previous determinant, null space and velocities, and the method
    // still returns true.
    if (description == nullptr || !description->isOn()) continue;
    // Evaluation has to come first: it fills the cached kinematics in `states`, from which the
    // null space is copied below.
    OxVelocityControlData const& value = description->value();
    m_primaryDeterminants[i].value() = value.primaryDeterminant();
    if (i < states.size()) {
      OxManipulatorActivePositionState& position = states[i].activePositionState();
      // A tree without a core sets no Jacobian (a description without
      // end-effectors): there is no null space to compute, and no message.
      if (position.nullSpaceValid() || position.jacobianValid())
        copyKeepingStorage(position.nullSpace(), m_nullSpaces[i]);
    }
    OxVelocityState& velocity = m_calculatedVelocityStates[i];
    auto& joints = velocity.jointVelocities();
    // Rows hold the joint rates first and the base rates after them. With 7 joints and 13 rows,
    // rows 0 to 6 go to the joints and rows 7 to 12 to base components 0 to 5.
    unsigned int const rows = value.rows();
    unsigned int const nJ = joints.size();
    for (unsigned int k = 0; k < nJ; ++k) {
      // Only the first column is used. A missing or empty row gives 0, and so does an infinite or
      // NaN rate, so neither reaches the joint velocities.
      double const rate = k < rows && !value[k].empty() ? value[k][0] : 0.0;
      joints[k].value() = std::isfinite(rate) ? rate : 0.0;
    }
    // The test rows > nJ must come before the subtraction, which is unsigned: 5 rows with 7 joints
    // would wrap to a huge number and let the loop run six times. Without extra rows the base
    // velocity stays unchanged.
    for (unsigned int j = 0; rows > nJ && j < std::min(6u, rows - nJ); ++j) {
      double const rate = value[nJ + j].empty() ? 0.0 : value[nJ + j][0];
      velocity.generalVelocity().setScalarValue(j, std::isfinite(rate) ? rate : 0.0);
    }
  }
  return true;
}

// No stated system or no manipulators fails without a message. Otherwise the comparisons all run,
// so one call reports each mismatch it finds.
bool OxVelocityControlSystem::integrityCheck() const {
  if (m_statedSystem == nullptr) return false;
  unsigned int const m = m_statedSystem->system().manipulators().size();
  if (m == 0) return false;
  unsigned int const s = m_statedSystem->state().positionStates().size();
  unsigned int const d = m_descriptionLists.size();
  unsigned int const v = m_endEffectorVelocities.size();
  bool result = true;
  if (m != s) {
    Ox::Print::instance().write(
        4,
        "OxVelocityControlSystem::integrityCheck(): the number of states, %d, does not "
        "match the number of manipulators, %d.\n",
        s, m);
    result = false;
  }
  if (m != d) {
    Ox::Print::instance().write(
        4,
        "OxVelocityControlSystem::integrityCheck(): the number of control descriptions, "
        "%d, does not match the number of manipulators, %d.\n",
        d, m);
    result = false;
  }
  if (m != v) {
    Ox::Print::instance().write(4,
                                "OxVelocityControlSystem::integrityCheck(): the number of end-effector "
                                "velocities, %d, does not match the number of manipulators, %d.\n",
                                v, m);
    result = false;
  }
  return result;
}

bool OxVelocityControlSystem::exactHandMotion() const {
  if (m_statedSystem == nullptr) return false;
  unsigned int const d = m_descriptionLists.size();
  if (d == 0) return true;
  auto const& manipulators = m_statedSystem->system().manipulators();
  auto const& positions = m_statedSystem->state().positionStates();
  for (unsigned int i = 0; i < d; ++i) {
    OxIndividualVelocityControlDescription const* description = active(i);
    // A manipulator that lacks any of its inputs counts as a failure. isOn() is not consulted, so
    // a description that is off is judged too, by whatever rates its entry holds.
    if (description == nullptr || i >= manipulators.size() || i >= positions.size() ||
        i >= m_calculatedVelocityStates.size() || i >= m_endEffectorVelocities.size())
      return false;
    OxEndEffectorSet const& set = description->endEffectorSet();
    OxJacobianTool tool;
    tool.setManipulator(&manipulators[i]);
    tool.setPositionState(positions[i]);
    tool.setEndEffectorSet(&set);
    // A free base moves the end-effectors too: its rates follow the joints'.
    tool.setIsFixedBase(description->isFixedBase());
    OxReArray J;
    tool.getAllJacobian(J);
    OxVelocityState const& velocity = m_calculatedVelocityStates[i];
    std::vector<double> rates;
    for (unsigned int k = 0; k < velocity.jointVelocities().size(); ++k)
      rates.push_back(velocity.jointVelocities()[k].value());
    // The six base rates go after the joints to line up with the Jacobian columns of a free base.
    if (!description->isFixedBase())
      for (unsigned int k = 0; k < 6; ++k) rates.push_back(velocity.generalVelocity()[k]);
    OxManipulatorEndEffectorVelocity const& desired = m_endEffectorVelocities[i];
    // Checked before the loops below index the Jacobian by row.
    if (J.rows() < desired.doc()) return false;
    auto const& lists = desired.generalEndEffectorVelocities();
    // Runs on across end-effectors: with lists of 3 and 6 components, the second one uses rows 3
    // to 8.
    unsigned int row = 0;
    bool passed = true;
    for (unsigned int e = 0; e < lists.size(); ++e) {
      // Absolute tolerance per component: a desired 0.5 reached as 0.52 passes for a soft
      // end-effector and fails for a hard one. An entry beyond the set is treated as soft.
      double const tolerance = e < set.size() && set.endEffectors()[e].isHardConstraint() ? 1e-12 : 0.05;
      for (unsigned int c = 0; c < lists[e].size(); ++c, ++row) {
        double v = 0.0;
        for (unsigned int j = 0; j < J[row].size() && j < rates.size(); ++j) v += J[row][j] * rates[j];
        // Written as a negated <= so that a NaN, for which every such comparison is false, counts
        // as a miss.
        if (!(std::fabs(v - lists[e][c].value()) <= tolerance)) passed = false;
      }
    }
    if (!passed) return false;
  }
  return true;
}
