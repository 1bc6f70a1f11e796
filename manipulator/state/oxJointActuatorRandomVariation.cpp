/*
 * Carries three one-sigma values of a joint actuator through copying, comparison and XML.
 * registerComponents() ties each value to its element name, and the self-test sends a filled
 * sample through a write and a read. A further value has to be added to the copy constructor, the
 * assignment, operator== and the registration alike, or it is silently lost in one of them.
 */
#include "manipulator/state/oxJointActuatorRandomVariation.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// The base is named explicitly, since a hand-written copy constructor would otherwise
// default-construct it.
OxJointActuatorRandomVariation::OxJointActuatorRandomVariation(OxJointActuatorRandomVariation const& other)
    : OxXmlCompoundType(other),
      m_torque(other.m_torque),
      m_position(other.m_position),
      m_velocity(other.m_velocity) {}

OxJointActuatorRandomVariation& OxJointActuatorRandomVariation::operator=(
    OxJointActuatorRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_torque = other.m_torque;
    m_position = other.m_position;
    m_velocity = other.m_velocity;
  }
  return *this;
}

OxXmlObject* OxJointActuatorRandomVariation::clone() const {
  return new OxJointActuatorRandomVariation(*this);
}

OxXmlObject* OxJointActuatorRandomVariation::newObject() const {
  return new OxJointActuatorRandomVariation();
}

// The exact type match makes the static_cast valid and keeps an object of a derived class from
// equalling one of this class.
bool OxJointActuatorRandomVariation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxJointActuatorRandomVariation const*>(other);
}

bool OxJointActuatorRandomVariation::operator==(OxJointActuatorRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_torque == other.m_torque &&
         m_position == other.m_position && m_velocity == other.m_velocity;
}

// Hands over the addresses of this object's own members, so the registration belongs to this one
// object.
void OxJointActuatorRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxJointActuatorRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxTorqueRandomVariationToken, &m_torque);
  registerComponent(OxManip::OxPositionRandomVariationToken, &m_position);
  registerComponent(OxManip::OxVelocityRandomVariationToken, &m_velocity);
}

// The three values differ from each other and from the default 0, so a lost or swapped member
// shows up when the sample is compared.
OxJointActuatorRandomVariation OxJointActuatorRandomVariation::testObject() {
  OxJointActuatorRandomVariation variation;
  variation.setTorqueOneSigma(5.0);
  variation.setPositionOneSigma(0.04);
  variation.setVelocityOneSigma(0.08);
  return variation;
}

bool OxJointActuatorRandomVariation::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxJointActuatorRandomVariation.xml",
                                  OxManip::OxJointActuatorRandomVariationToken);
}
