/*
 * Holds one manipulator's joint commands and base force as an XML compound whose two registered
 * members are what the inherited reading and writing work on. Assignment, comparison and the self
 * test cover the same two members. A member added to the class must therefore also go into
 * operator=, registerComponents(), operator== and the copy constructor in the header.
 */
#include "simulation/dynamics/oxManipulatorControlInput.h"

#include <typeinfo>

#include "manipulator/state/oxStateDetail.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorControlInput& OxManipulatorControlInput::operator=(OxManipulatorControlInput const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_jointControlInputs = other.m_jointControlInputs;
    m_generalControlInput = other.m_generalControlInput;
  }
  return *this;
}

bool OxManipulatorControlInput::setJointControlInputs(OxReArray const& array) {
  return OxStateDetail::setFromFirstColumn(m_jointControlInputs, array,
                                           "OxManipulatorControlInput::setJointControlInputs()");
}

OxToken const& OxManipulatorControlInput::classToken() { return OxSim::OxManipulatorControlInputToken; }

void OxManipulatorControlInput::registerComponents() {
  registerComponent(OxSim::OxJointControlInputsToken, &m_jointControlInputs);
  registerComponent(OxSim::OxGeneralControlInputToken, &m_generalControlInput);
}

bool OxManipulatorControlInput::operator==(OxManipulatorControlInput const& other) const {
  return OxXmlCompoundType::operator==(other) && m_jointControlInputs == other.m_jointControlInputs &&
         m_generalControlInput == other.m_generalControlInput;
}

bool OxManipulatorControlInput::equality(OxXmlObject const* other) const {
  // The null and exact type tests come before the cast, so a null pointer or an object of a
  // derived class gives false.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorControlInput const*>(other);
}

OxManipulatorControlInput OxManipulatorControlInput::testObject() {
  OxManipulatorControlInput input;
  for (double v : {1.0, 2.0, -3.0, 0.0}) input.jointControlInputs().pushBack(OxXmlBasicType<double>(v));
  input.setGeneralControlInput(OxGeneralForce(OxVector(1.5, -2.0, 3.25), OxVector(-0.5, 4.0, 0.125)));
  return input;
}

bool OxManipulatorControlInput::selfTest() const {
  // Works on a fresh testObject(), so the values held by this object do not affect the result.
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorControlInput.xml", classToken());
}
