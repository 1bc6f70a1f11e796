/*
 * Stores the joint torques of one manipulator together with the spatial force on its base, and
 * gives them copying, comparison and XML storage. The XML work is done by the compound base class
 * on the members named in registerComponents(). Torques can also be taken from the first column of
 * an array, where the outcome is reported by the return value.
 */
#include "manipulator/state/oxManipulatorTorque.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxStateDetail.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorTorque& OxManipulatorTorque::operator=(OxManipulatorTorque const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_jointTorques = other.m_jointTorques;
    m_generalForce = other.m_generalForce;
  }
  return *this;
}

OxXmlObject* OxManipulatorTorque::clone() const { return new OxManipulatorTorque(*this); }

OxXmlObject* OxManipulatorTorque::newObject() const { return new OxManipulatorTorque(); }

bool OxManipulatorTorque::equality(OxXmlObject const* other) const {
  // The type test comes before the cast and is exact, so a derived object never equals a plain
  // torque object, and null is unequal to everything.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorTorque const*>(other);
}

bool OxManipulatorTorque::operator==(OxManipulatorTorque const& other) const {
  return OxXmlCompoundType::operator==(other) && OxStateDetail::sameJoints(m_jointTorques, other.m_jointTorques) &&
         m_generalForce == other.m_generalForce;
}

OxManipulatorTorque OxManipulatorTorque::testObject() {
  OxManipulatorTorque torque;
  torque.setGeneralForce(OxGeneralForce(OxVector(1, 2, 3), OxVector(-3, -2, -1)));
  // Four joints with positive, negative and zero values, so that the round trip covers signs and
  // an explicit zero as well as the count.
  for (double tau : {1.0, 2.0, -3.0, 0.0}) torque.m_jointTorques.pushBack(OxXmlBasicType<double>(tau));
  return torque;
}

bool OxManipulatorTorque::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorTorque.xml", OxManip::OxManipulatorTorqueToken);
}

bool OxManipulatorTorque::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxManipulatorTorque::registerComponents() {
  OxXmlCompoundType::registerComponents();
  // read() and write() name no member themselves; the token and address paired here are what tie
  // each member to its XML element.
  registerComponent(OxManip::OxJointTorquesToken, &m_jointTorques);
  registerComponent(OxManip::OxGeneralForceToken, &m_generalForce);
}

bool OxManipulatorTorque::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxManipulatorTorque::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

bool OxManipulatorTorque::setJointTorques(OxReArray const& array) {
  // A 4 x 1 array sets four torques; in a 3 x 2 array the second column is ignored and three are
  // set. The text names this method in the message for a row without a value, so the result must
  // be checked before the torques are relied on.
  return OxStateDetail::setFromFirstColumn(m_jointTorques, array, "OxManipulatorTorque::setJointTorques()");
}
