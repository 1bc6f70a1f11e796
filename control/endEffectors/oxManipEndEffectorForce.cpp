/*
 * Keeps the force lists of a manipulator's end-effectors as an XML record with value semantics.
 * Reading and writing go through the base class, which reaches the lists by the component that
 * registerComponents names. The flat vector and the value count are both computed from the same
 * lists at each call, so neither can go stale after an edit through the non-const accessor.
 */
#include "control/endEffectors/oxManipEndEffectorForce.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorEndEffectorForce::OxManipulatorEndEffectorForce(OxManipulatorEndEffectorForce const& other)
    : OxXmlCompoundType(other), m_generalEndEffectorForces(other.m_generalEndEffectorForces) {}

OxManipulatorEndEffectorForce& OxManipulatorEndEffectorForce::operator=(
    OxManipulatorEndEffectorForce const& other) {
  if (this != &other) {
    // The base part has to be assigned too, since operator== compares it: without this line a copy
    // could differ from its source.
    OxXmlCompoundType::operator=(other);
    m_generalEndEffectorForces = other.m_generalEndEffectorForces;
  }
  return *this;
}

bool OxManipulatorEndEffectorForce::operator==(OxManipulatorEndEffectorForce const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         m_generalEndEffectorForces == other.m_generalEndEffectorForces;
}

OxManipulatorEndEffectorForce OxManipulatorEndEffectorForce::testObject() {
  OxManipulatorEndEffectorForce result;
  result.m_generalEndEffectorForces = OxEndEffectorValueLists::testLists();
  return result;
}

OxXmlObject* OxManipulatorEndEffectorForce::clone() const { return new OxManipulatorEndEffectorForce(*this); }

OxXmlObject* OxManipulatorEndEffectorForce::newObject() const { return new OxManipulatorEndEffectorForce(); }

bool OxManipulatorEndEffectorForce::equality(OxXmlObject const* other) const {
  // The null test comes first because typeid on a dereferenced null pointer throws. The exact type
  // match makes the static_cast valid, and it also makes an object of a derived class unequal to a
  // plain record.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorEndEffectorForce const*>(other);
}

bool OxManipulatorEndEffectorForce::selfTest() const {
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxManipulatorEndEffectorForce.xml",
                                               OxControl::OxManipulatorEndEffectorForceToken);
  return result;
}

bool OxManipulatorEndEffectorForce::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxManipulatorEndEffectorForce::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxManipulatorEndEffectorForce::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

// Registers the address of this object's own member, so the registration must not outlive the
// object.
void OxManipulatorEndEffectorForce::registerComponents() {
  registerComponent(OxControl::OxGeneralEndEffectorForcesToken, &m_generalEndEffectorForces);
}

void OxManipulatorEndEffectorForce::getSingleVector(std::vector<double>& out) const {
  OxEndEffectorValueLists::getSingleVector(m_generalEndEffectorForces, out);
}

unsigned int OxManipulatorEndEffectorForce::doc() const {
  return OxEndEffectorValueLists::doc(m_generalEndEffectorForces);
}
