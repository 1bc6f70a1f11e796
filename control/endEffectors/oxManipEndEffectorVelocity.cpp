/*
 * Keeps the velocity lists of a manipulator's end-effectors as an XML record, and flattens or
 * counts them either in full or for chosen end-effectors. The flattening and counting are left to
 * OxEndEffectorValueLists, which gets the lists afresh at each call, so no cached size needs
 * updating when a list changes. Reading and writing run through the base class and the component
 * registered here.
 */
#include "control/endEffectors/oxManipEndEffectorVelocity.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorEndEffectorVelocity::OxManipulatorEndEffectorVelocity(
    OxManipulatorEndEffectorVelocity const& other)
    : OxXmlCompoundType(other), m_generalEndEffectorVelocities(other.m_generalEndEffectorVelocities) {}

OxManipulatorEndEffectorVelocity& OxManipulatorEndEffectorVelocity::operator=(
    OxManipulatorEndEffectorVelocity const& other) {
  if (this != &other) {
    // Copies the base part, which operator== also compares; without it an assigned record could
    // still be unequal to its source.
    OxXmlCompoundType::operator=(other);
    m_generalEndEffectorVelocities = other.m_generalEndEffectorVelocities;
  }
  return *this;
}

bool OxManipulatorEndEffectorVelocity::operator==(OxManipulatorEndEffectorVelocity const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         m_generalEndEffectorVelocities == other.m_generalEndEffectorVelocities;
}

OxManipulatorEndEffectorVelocity OxManipulatorEndEffectorVelocity::testObject() {
  OxManipulatorEndEffectorVelocity result;
  result.m_generalEndEffectorVelocities = OxEndEffectorValueLists::testLists();
  return result;
}

OxXmlObject* OxManipulatorEndEffectorVelocity::clone() const {
  return new OxManipulatorEndEffectorVelocity(*this);
}

OxXmlObject* OxManipulatorEndEffectorVelocity::newObject() const {
  return new OxManipulatorEndEffectorVelocity();
}

bool OxManipulatorEndEffectorVelocity::equality(OxXmlObject const* other) const {
  // The order of the tests matters: null first, since typeid would throw on it, then the exact
  // type, which makes the cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorEndEffectorVelocity const*>(other);
}

bool OxManipulatorEndEffectorVelocity::selfTest() const {
  // The result is stored rather than returned at once, so the count below is checked even when the
  // round trip fails.
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxManipulatorEndEffectorVelocity.xml",
                                               OxControl::OxManipulatorEndEffectorVelocityToken);
  // The count over four lists of two values, whatever the sample held.
  OxManipulatorEndEffectorVelocity a = testObject();
  Lists lists;
  for (int i = 0; i < 4; ++i) lists.pushBack(Values(2, OxXmlBasicType<double>(1.2)));
  a.setGeneralEndEffectorVelocities(lists);
  // Four lists of two values, each listed once, give 4 * 2 = 8.
  return a.doc(std::vector<unsigned int>{0, 1, 2, 3}) == 8 && result;
}

bool OxManipulatorEndEffectorVelocity::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxManipulatorEndEffectorVelocity::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxManipulatorEndEffectorVelocity::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxManipulatorEndEffectorVelocity::registerComponents() {
  registerComponent(OxControl::OxGeneralEndEffectorVelocitiesToken, &m_generalEndEffectorVelocities);
}

void OxManipulatorEndEffectorVelocity::getSingleVector(std::vector<double>& out) const {
  OxEndEffectorValueLists::getSingleVector(m_generalEndEffectorVelocities, out);
}

unsigned int OxManipulatorEndEffectorVelocity::doc() const {
  return OxEndEffectorValueLists::doc(m_generalEndEffectorVelocities);
}

// The index list sets both the choice and the order: with lists of lengths 6, 3 and 3, the indices
// {2, 0} give 9 values, those of list 2 first. Pass the same indices to doc to get the matching
// count.
void OxManipulatorEndEffectorVelocity::getSingleVector(std::vector<unsigned int> const& indices,
                                                       std::vector<double>& out) const {
  OxEndEffectorValueLists::getSingleVector(m_generalEndEffectorVelocities, indices, out);
}

unsigned int OxManipulatorEndEffectorVelocity::doc(std::vector<unsigned int> const& indices) const {
  return OxEndEffectorValueLists::doc(m_generalEndEffectorVelocities, indices);
}

bool OxManipulatorEndEffectorVelocity::setGeneralEndEffectorVelocity(unsigned int i, Values const& values) {
  // An index equal to the size is refused as well, so this never appends; the lists must exist
  // beforehand. Nothing is printed, so the return value is the only sign of failure. The new list
  // may have another length, which changes doc().
  if (i >= m_generalEndEffectorVelocities.size()) return false;
  m_generalEndEffectorVelocities[i] = values;
  return true;
}
