/*
 * Flattens one sample into a row of texts or reals and passes indexed writes on to the manipulator
 * storage they address. Both row builders walk the storages with forEachValue, so a value has the
 * same column in either form. The length of a row comes from the cached m_elementSize and not from
 * the lists themselves, so a storage that was filled but never counted still gives an empty row.
 * The usual order is to set the layout, call computeElementSize once, then write values and fetch
 * rows.
 */
#include "simulationAnalysis/storage/oxSystemDataStorage.h"

#include <charconv>
#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// `target` becomes the text `OxDOUBLE2STRING` gives for `value` (the
/// shortest that reads back exactly), formatted in place so that a string
/// reused from the previous row keeps its capacity.
void assignRealText(std::string& target, double value) {
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so the conversion cannot run out of room and its error code is not examined.
  char buffer[64];
  std::to_chars_result const result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // to_chars writes no terminating zero; the end of the text is known only from result.ptr.
  target.assign(buffer, result.ptr);
}

// A 32-bit index has at most ten digits (4294967295), which fits the buffer.
void assignIndexText(std::string& target, unsigned int value) {
  char buffer[16];
  std::to_chars_result const result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  target.assign(buffer, result.ptr);
}

}  // namespace

// The element size is copied along with the layout it was counted from, so a copy produces the
// same rows without a recount.
OxSystemDataStorage::OxSystemDataStorage(OxSystemDataStorage const& other)
    : OxBaseSystemDataComponent(other),
      m_manipulatorDataVector(other.m_manipulatorDataVector),
      m_time(other.m_time),
      m_pathPointIndex(other.m_pathPointIndex),
      m_elementSize(other.m_elementSize) {}

OxSystemDataStorage::~OxSystemDataStorage() = default;

OxSystemDataStorage& OxSystemDataStorage::operator=(OxSystemDataStorage const& other) {
  if (this != &other) {
    OxBaseSystemDataComponent::operator=(other);
    m_manipulatorDataVector = other.m_manipulatorDataVector;
    m_time = other.m_time;
    m_pathPointIndex = other.m_pathPointIndex;
    m_elementSize = other.m_elementSize;
  }
  return *this;
}

// The element size takes part in the comparison: two storages with equal values differ when only
// one of them has been counted.
bool OxSystemDataStorage::operator==(OxSystemDataStorage const& other) const {
  return OxBaseSystemDataComponent::operator==(other) &&
         m_manipulatorDataVector == other.m_manipulatorDataVector && m_time == other.m_time &&
         m_pathPointIndex == other.m_pathPointIndex && m_elementSize == other.m_elementSize;
}

// The pointer leads into m_manipulatorDataVector, so writes through it change this row directly.
// Use it at once and do not keep it across a replacement of the vector.
OxManipulatorDataStorage* OxSystemDataStorage::manipulatorAt(unsigned int manipulatorIndex) {
  return manipulatorIndex < m_manipulatorDataVector.size() ? &m_manipulatorDataVector[manipulatorIndex]
                                                           : nullptr;
}

// This and the other indexed setters change numbers but no list lengths, so m_elementSize stays
// valid and no recount is needed after them.
void OxSystemDataStorage::setSpecificManipulatorLevelData(unsigned int manipulatorIndex,
                                                          unsigned int typeIndex, unsigned int elementIndex,
                                                          double value) {
  if (OxManipulatorDataStorage* m = manipulatorAt(manipulatorIndex))
    m->setSpecificManipulatorLevelData(typeIndex, elementIndex, value);
}

void OxSystemDataStorage::setSpecificManipulatorLevelData(unsigned int manipulatorIndex,
                                                          unsigned int typeIndex, unsigned int startIndex,
                                                          RealList const& values) {
  if (OxManipulatorDataStorage* m = manipulatorAt(manipulatorIndex))
    m->setSpecificManipulatorLevelData(typeIndex, startIndex, values);
}

void OxSystemDataStorage::setSpecificLinkLevelData(unsigned int manipulatorIndex, unsigned int linkIndex,
                                                   unsigned int typeIndex, unsigned int elementIndex,
                                                   double value) {
  if (OxManipulatorDataStorage* m = manipulatorAt(manipulatorIndex))
    m->setSpecificLinkLevelData(linkIndex, typeIndex, elementIndex, value);
}

void OxSystemDataStorage::setSpecificLinkLevelData(unsigned int manipulatorIndex, unsigned int linkIndex,
                                                   unsigned int typeIndex, unsigned int startIndex,
                                                   RealList const& values) {
  if (OxManipulatorDataStorage* m = manipulatorAt(manipulatorIndex))
    m->setSpecificLinkLevelData(linkIndex, typeIndex, startIndex, values);
}

void OxSystemDataStorage::setSpecificEndEffectorData(unsigned int manipulatorIndex,
                                                     unsigned int endEffectorIndex, unsigned int typeIndex,
                                                     unsigned int elementIndex, double value) {
  if (OxManipulatorDataStorage* m = manipulatorAt(manipulatorIndex))
    m->setSpecificEndEffectorData(endEffectorIndex, typeIndex, elementIndex, value);
}

void OxSystemDataStorage::setSpecificEndEffectorData(unsigned int manipulatorIndex,
                                                     unsigned int endEffectorIndex, unsigned int typeIndex,
                                                     unsigned int startIndex, RealList const& values) {
  if (OxManipulatorDataStorage* m = manipulatorAt(manipulatorIndex))
    m->setSpecificEndEffectorData(endEffectorIndex, typeIndex, startIndex, values);
}

// Two manipulators with 50 values each give 2 * 50 + 2 = 102. With no manipulators the result is
// 2, which differs from the 0 of a storage that was never counted.
void OxSystemDataStorage::computeElementSize() {
  unsigned int size = 0;
  for (OxManipulatorDataStorage const& m : m_manipulatorDataVector.vectorContainer()) size += m.valueCount();
  m_elementSize = size + 2;
}

unsigned int OxSystemDataStorage::elementSize(bool valuesOnly) const {
  // A storage never laid out has size 0; without time and index it is empty.
  if (!valuesOnly) return m_elementSize;
  // Without the test, subtracting 2 from the unsigned 0 of an uncounted storage would wrap to a
  // huge row length.
  return m_elementSize >= 2 ? m_elementSize - 2 : 0;
}

// assign resets every slot to 0, so a vector reused from an earlier row keeps none of its old
// numbers.
void OxSystemDataStorage::getRealElements(std::vector<double>& elements, bool valuesOnly) const {
  elements.assign(elementSize(valuesOnly), 0.0);
  std::size_t next = 0;
  // With valuesOnly set, next stays 0 and the row is two slots shorter, so the values start at the
  // first slot and still fit.
  if (!valuesOnly && elements.size() >= 2) {
    elements[0] = m_time.value();
    elements[1] = m_pathPointIndex.value();
    next = 2;
  }
  for (OxManipulatorDataStorage const& m : m_manipulatorDataVector.vectorContainer())
    m.forEachValue([&](double value) {
      // forEachValue offers no way to stop early, so the bound is tested at each visit and surplus
      // values are passed over. The counter is captured by reference and runs on from one
      // manipulator to the next.
      if (next < elements.size()) elements[next++] = value;
    });
}

// Uses resize where the real version uses assign: existing strings keep their buffers, but also
// their old text, so each slot has to be overwritten or cleared below.
void OxSystemDataStorage::getStringElements(std::vector<std::string>& elements) const {
  elements.resize(m_elementSize);
  if (elements.size() < 2) return;
  assignRealText(elements[0], m_time.value());
  assignIndexText(elements[1], m_pathPointIndex.value());
  std::size_t next = 2;
  for (OxManipulatorDataStorage const& m : m_manipulatorDataVector.vectorContainer())
    m.forEachValue([&](double value) {
      if (next < elements.size()) assignRealText(elements[next++], value);
    });
  // Slots that no value reached may still show the previous row's text. With an element size of
  // 102 and only 50 values, slots 2 to 51 are filled and 52 to 101 are cleared here.
  for (; next < elements.size(); ++next) elements[next].clear();
}

// The recount runs even when the base read reports failure, so the size matches whatever layout
// the members then hold; the caller still gets the base's result.
bool OxSystemDataStorage::read(OxXmlReader& reader) {
  bool const result = OxBaseSystemDataComponent::read(reader);
  // The element size is not written; a storage read from a document must
  // produce rows of the layout it holds.
  computeElementSize();
  return result;
}

void OxSystemDataStorage::registerComponents() {
  registerComponent(OxSim::OxManipulatorDataVectorToken, &m_manipulatorDataVector);
  registerComponent(OxSim::OxStorageTimeToken, &m_time);
  registerComponent(OxSim::OxPathPointIndexToken, &m_pathPointIndex);
}

bool OxSystemDataStorage::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemDataStorage const*>(other);
}

OxToken const& OxSystemDataStorage::classToken() { return OxSim::OxGeneralStorageToken; }

// The count must follow setManipulatorDataVector. Reading recounts and operator== compares the
// size, so an object left at 0 would not equal its reread copy, which has 102.
OxSystemDataStorage OxSystemDataStorage::testObject() {
  OxSystemDataStorage storage;
  storage.setManipulatorDataVector(ManipulatorStorages(2, OxManipulatorDataStorage::testObject()));
  storage.setTime(1.2);
  storage.computeElementSize();
  return storage;
}

bool OxSystemDataStorage::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemDataStorage.xml", classToken());
}
