/*
 * Holds the accelerations wanted of a set of end effectors, one list of values for each, next to a
 * list of offset transformations. Setting the acceleration lists also brings the offsets to the
 * same length, so that the two can be matched by index. The total count and the flat vector are
 * worked out from the lists on each call, not stored, and so follow any change to them.
 */
#include "control/endEffectors/oxManipEndEffectorAcceleration.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorEndEffectorAcceleration::OxManipulatorEndEffectorAcceleration(
    OxManipulatorEndEffectorAcceleration const& other)
    : OxXmlCompoundType(other),
      m_offsetTransformations(other.m_offsetTransformations),
      m_generalEndEffectorAccelerations(other.m_generalEndEffectorAccelerations) {}

OxManipulatorEndEffectorAcceleration& OxManipulatorEndEffectorAcceleration::operator=(
    OxManipulatorEndEffectorAcceleration const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_offsetTransformations = other.m_offsetTransformations;
    m_generalEndEffectorAccelerations = other.m_generalEndEffectorAccelerations;
  }
  return *this;
}

bool OxManipulatorEndEffectorAcceleration::operator==(
    OxManipulatorEndEffectorAcceleration const& other) const {
  return OxXmlCompoundType::operator==(other) && m_offsetTransformations == other.m_offsetTransformations &&
         m_generalEndEffectorAccelerations == other.m_generalEndEffectorAccelerations;
}

OxManipulatorEndEffectorAcceleration OxManipulatorEndEffectorAcceleration::testObject() {
  OxManipulatorEndEffectorAcceleration result;
  // The members are filled directly here, without the setter, so the offsets stay at two whatever
  // number of sample lists follows.
  result.m_offsetTransformations.pushBack(OxCoordinateSystemTransformation::testObject());
  result.m_offsetTransformations.pushBack(OxCoordinateSystemTransformation::testObject());
  result.m_generalEndEffectorAccelerations = OxEndEffectorValueLists::testLists();
  return result;
}

OxXmlObject* OxManipulatorEndEffectorAcceleration::clone() const {
  return new OxManipulatorEndEffectorAcceleration(*this);
}

OxXmlObject* OxManipulatorEndEffectorAcceleration::newObject() const {
  return new OxManipulatorEndEffectorAcceleration();
}

bool OxManipulatorEndEffectorAcceleration::equality(OxXmlObject const* other) const {
  // The type check comes before the cast, so an object of another class, or null, gives false.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorEndEffectorAcceleration const*>(other);
}

bool OxManipulatorEndEffectorAcceleration::selfTest() const {
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxManipulatorEndEffectorAcceleration.xml",
                                               OxControl::OxManipulatorEndEffectorAccelerationToken);
  // The count over four lists of two values, whatever the sample held.
  OxManipulatorEndEffectorAcceleration a = testObject();
  Lists lists;
  for (int i = 0; i < 4; ++i) lists.pushBack(Values(2, OxXmlBasicType<double>(1.2)));
  // Going through the setter also resizes the sample's two offsets to four. Four lists of two
  // values must then count as 8.
  a.setGeneralEndEffectorAccelerations(lists);
  return a.doc() == 8 && result;
}

bool OxManipulatorEndEffectorAcceleration::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxManipulatorEndEffectorAcceleration::read(OxXmlReader& reader) {
  return OxXmlCompoundType::read(reader);
}

bool OxManipulatorEndEffectorAcceleration::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxManipulatorEndEffectorAcceleration::registerComponents() {
  registerComponent(OxControl::OxOffsetTransformationsToken, &m_offsetTransformations);
  registerComponent(OxControl::OxGeneralEndEffectorAccelerationsToken, &m_generalEndEffectorAccelerations);
}

// Flattens the nested lists into the caller's vector, using the same helper class that counts them
// in doc.
void OxManipulatorEndEffectorAcceleration::getSingleVector(std::vector<double>& out) const {
  OxEndEffectorValueLists::getSingleVector(m_generalEndEffectorAccelerations, out);
}

// Counts values, not lists: lists of 6, 2 and 1 values give 9.
unsigned int OxManipulatorEndEffectorAcceleration::doc() const {
  return OxEndEffectorValueLists::doc(m_generalEndEffectorAccelerations);
}

// Replaces the lists and keeps one offset for each. Offsets at indices that remain are kept, not
// reset: going from two lists to four keeps the first two, and going from four to two drops the
// last two. A caller whose end effectors change order must therefore set the offsets again, even
// when the count is the same.
void OxManipulatorEndEffectorAcceleration::setGeneralEndEffectorAccelerations(Lists const& lists) {
  m_generalEndEffectorAccelerations = lists;
  if (m_offsetTransformations.size() != lists.size()) m_offsetTransformations.resize(lists.size());
}
