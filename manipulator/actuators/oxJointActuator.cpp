#include "manipulator/actuators/oxJointActuator.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"

OxToken const& OxJointActuator::classToken() { return OxManip::OxCompositeJointActuatorToken; }

OxJointActuator OxJointActuator::testObject() {
  OxJointActuator result;
  result.setLowerLimit(-150.0);
  result.setUpperLimit(150.0);
  return result;
}

OxXmlObject* OxJointActuator::clone() const { return new OxJointActuator(*this); }

OxXmlObject* OxJointActuator::newObject() const { return new OxJointActuator(); }

bool OxJointActuator::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxJointActuator const*>(other);
}

bool OxJointActuator::selfTest() const {
  OxJointActuator const sample = testObject();
  OxJointActuator copy(sample);
  OxJointActuator assigned;
  assigned = sample;
  return copy == sample && assigned == sample && !(sample == OxJointActuator());
}

bool OxJointActuator::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxJointActuator::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxJointActuator::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxJointActuator::registerComponents() {}

bool OxJointActuator::operator==(OxJointActuator const& other) const {
  return OxXmlCompoundType::operator==(other) && m_lowerLimit == other.m_lowerLimit &&
         m_upperLimit == other.m_upperLimit;
}
