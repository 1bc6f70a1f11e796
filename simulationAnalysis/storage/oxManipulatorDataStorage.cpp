/*
 * Stores one manipulator's captured numbers in nested lists, two levels deep for manipulator-level
 * data and three for links and end effectors. The indexed setters share one path: listAt turns the
 * indices into a pointer to a value list, or null, and setValue or copyValues checks that pointer
 * and the element range before writing. None of them adds or resizes a list, so the layout has to
 * be in place before values are stored through them. valueCount walks the same lists that
 * forEachValue visits, so its result equals the number of visits.
 */
#include "simulationAnalysis/storage/oxManipulatorDataStorage.h"

#include <cstdint>
#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

typedef OxManipulatorDataStorage::RealList RealList;
typedef OxManipulatorDataStorage::RealLists RealLists;
typedef OxManipulatorDataStorage::RealListGroups RealListGroups;

/// The list at `typeIndex` of `lists`, or null when there is none.
RealList* listAt(RealLists& lists, unsigned int typeIndex) {
  // The bound is tested before the element is touched. With two lists, index 1 gives the second
  // list and index 2 gives null.
  return typeIndex < lists.size() ? &lists[typeIndex] : nullptr;
}

// Resolves the outer index here and leaves the inner one to the overload above, so a missing group
// and a missing list both end as null.
RealList* listAt(RealListGroups& groups, unsigned int groupIndex, unsigned int typeIndex) {
  return groupIndex < groups.size() ? listAt(groups[groupIndex], typeIndex) : nullptr;
}

void setValue(RealList* target, unsigned int elementIndex, double value) {
  // The null test has to come first because size() is called through the pointer. An index equal
  // to the size is already out of range.
  if (target != nullptr && elementIndex < target->size()) (*target)[elementIndex].value() = value;
}

// Copies the whole list or nothing. For a target of five elements, two values at start 3 fit
// exactly (3 + 2 = 5), while at start 4 they would need six and nothing is written. With a 32-bit
// sum, start 4294967295 plus 2 would wrap to 1 and pass the test.
void copyValues(RealList* target, unsigned int startIndex, RealList const& values) {
  // Compared in 64 bits so that a start index near the top cannot wrap.
  if (target == nullptr || std::uint64_t(startIndex) + values.size() > target->size()) return;
  // No bound test is needed per element, since the check above covers the highest index used,
  // startIndex + values.size() - 1.
  for (unsigned int i = 0; i < values.size(); ++i) (*target)[startIndex + i] = values[i];
}

}  // namespace

// The members are listed by hand, so a new member must be added here as well as in operator= and
// operator==; left out here, it would be default-constructed in every copy without a compile
// error.
OxManipulatorDataStorage::OxManipulatorDataStorage(OxManipulatorDataStorage const& other)
    : OxXmlCompoundType(other),
      m_manipulatorLevelData(other.m_manipulatorLevelData),
      m_linkLevelData(other.m_linkLevelData),
      m_endEffectorData(other.m_endEffectorData) {}

OxManipulatorDataStorage::~OxManipulatorDataStorage() = default;

OxManipulatorDataStorage& OxManipulatorDataStorage::operator=(OxManipulatorDataStorage const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorLevelData = other.m_manipulatorLevelData;
    m_linkLevelData = other.m_linkLevelData;
    m_endEffectorData = other.m_endEffectorData;
  }
  return *this;
}

bool OxManipulatorDataStorage::operator==(OxManipulatorDataStorage const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulatorLevelData == other.m_manipulatorLevelData &&
         m_linkLevelData == other.m_linkLevelData && m_endEffectorData == other.m_endEffectorData;
}

void OxManipulatorDataStorage::setSpecificManipulatorLevelData(unsigned int typeIndex,
                                                               unsigned int elementIndex, double value) {
  setValue(listAt(m_manipulatorLevelData, typeIndex), elementIndex, value);
}

void OxManipulatorDataStorage::setSpecificManipulatorLevelData(unsigned int typeIndex,
                                                               unsigned int startIndex,
                                                               RealList const& values) {
  copyValues(listAt(m_manipulatorLevelData, typeIndex), startIndex, values);
}

// The link index picks the group and the type index the list inside it, so groups may hold
// different numbers of lists.
void OxManipulatorDataStorage::setSpecificLinkLevelData(unsigned int linkIndex, unsigned int typeIndex,
                                                        unsigned int elementIndex, double value) {
  setValue(listAt(m_linkLevelData, linkIndex, typeIndex), elementIndex, value);
}

void OxManipulatorDataStorage::setSpecificLinkLevelData(unsigned int linkIndex, unsigned int typeIndex,
                                                        unsigned int startIndex, RealList const& values) {
  copyValues(listAt(m_linkLevelData, linkIndex, typeIndex), startIndex, values);
}

void OxManipulatorDataStorage::setSpecificEndEffectorData(unsigned int endEffectorIndex,
                                                          unsigned int typeIndex, unsigned int elementIndex,
                                                          double value) {
  setValue(listAt(m_endEffectorData, endEffectorIndex, typeIndex), elementIndex, value);
}

void OxManipulatorDataStorage::setSpecificEndEffectorData(unsigned int endEffectorIndex,
                                                          unsigned int typeIndex, unsigned int startIndex,
                                                          RealList const& values) {
  copyValues(listAt(m_endEffectorData, endEffectorIndex, typeIndex), startIndex, values);
}

// For the test object this gives 2 * 5 + 3 * 1 * 5 + 5 * 1 * 5 = 50. Empty lists and groups add
// nothing.
unsigned int OxManipulatorDataStorage::valueCount() const {
  unsigned int count = 0;
  for (RealList const& list : m_manipulatorLevelData.vectorContainer()) count += list.size();
  // Looping over pointers handles both members with one body and without copying either of them.
  for (RealListGroups const* groups : {&m_linkLevelData, &m_endEffectorData})
    for (RealLists const& group : groups->vectorContainer())
      for (RealList const& list : group.vectorContainer()) count += list.size();
  return count;
}

// The base class receives the addresses of this object's own members, so the registration refers
// to this object and not to the one it may have been copied from.
void OxManipulatorDataStorage::registerComponents() {
  registerComponent(OxSim::OxManipulatorLevelDataToken, &m_manipulatorLevelData);
  registerComponent(OxSim::OxLinkLevelDataToken, &m_linkLevelData);
  registerComponent(OxSim::OxEndEffectorDataToken, &m_endEffectorData);
}

// The null test guards the dereference inside typeid, and the exact type match makes the
// static_cast valid. An object of a derived class is therefore unequal even when its lists match.
bool OxManipulatorDataStorage::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorDataStorage const*>(other);
}

OxManipulatorDataStorage OxManipulatorDataStorage::testObject() {
  RealList const five(5, OxXmlBasicType<double>(1.6));
  RealLists const one(1, five);
  OxManipulatorDataStorage storage;
  storage.setManipulatorLevelData(RealLists(2, five));
  storage.setLinkLevelData(RealListGroups(3, one));
  storage.setEndEffectorData(RealListGroups(5, one));
  return storage;
}

// The round trip runs on a fresh test object, so the result does not depend on the values held by
// the object it is called on.
bool OxManipulatorDataStorage::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorDataStorage.xml", OxXml::OxDefaultToken);
}
