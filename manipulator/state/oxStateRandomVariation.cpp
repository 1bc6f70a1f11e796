#include "manipulator/state/oxStateRandomVariation.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

template class OxXmlVectorType<OxPositionStateRandomVariation>;
template class OxXmlVectorType<OxVelocityStateRandomVariation>;

OxStateRandomVariation::OxStateRandomVariation()
    : m_defaultPosition(OxPositionStateRandomVariation::testObject()),
      m_defaultVelocity(OxVelocityStateRandomVariation::testObject()) {}

OxStateRandomVariation::OxStateRandomVariation(OxStateRandomVariation const& other)
    : OxXmlCompoundType(other),
      m_positions(other.m_positions),
      m_velocities(other.m_velocities),
      m_defaultPosition(other.m_defaultPosition),
      m_defaultVelocity(other.m_defaultVelocity) {}

OxStateRandomVariation& OxStateRandomVariation::operator=(OxStateRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_positions = other.m_positions;
    m_velocities = other.m_velocities;
    m_defaultPosition = other.m_defaultPosition;
    m_defaultVelocity = other.m_defaultVelocity;
  }
  return *this;
}

OxXmlObject* OxStateRandomVariation::clone() const { return new OxStateRandomVariation(*this); }

OxXmlObject* OxStateRandomVariation::newObject() const { return new OxStateRandomVariation(); }

bool OxStateRandomVariation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStateRandomVariation const*>(other);
}

bool OxStateRandomVariation::operator==(OxStateRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_positions == other.m_positions &&
         m_velocities == other.m_velocities && m_defaultPosition == other.m_defaultPosition &&
         m_defaultVelocity == other.m_defaultVelocity;
}

void OxStateRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxStateRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxPositionStateRandomVariationsToken, &m_positions);
  registerComponent(OxManip::OxVelocityStateRandomVariationsToken, &m_velocities);
  registerComponent(OxManip::OxDefaultPositionStateRandomVariationToken, &m_defaultPosition);
  registerComponent(OxManip::OxDefaultVelocityStateRandomVariationToken, &m_defaultVelocity);
}

bool OxStateRandomVariation::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStateRandomVariation.xml",
                                  OxManip::OxStateRandomVariationToken);
}
