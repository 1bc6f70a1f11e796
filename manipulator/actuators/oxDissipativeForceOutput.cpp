/*
 * Gives the friction result record its assignment, comparison and polymorphic copying, covering
 * the stick flag and the force on each body. All three members are plain values, so copies share
 * nothing, and the self test works on a default record.
 */
#include "manipulator/actuators/oxDissipativeForceOutput.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"

OxDissipativeForceOutput& OxDissipativeForceOutput::operator=(OxDissipativeForceOutput const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_inStaticFrictionMode = other.m_inStaticFrictionMode;
    m_body1ForcePrimary = other.m_body1ForcePrimary;
    m_body2ForcePrimary = other.m_body2ForcePrimary;
  }
  return *this;
}

OxDissipativeForceOutput::~OxDissipativeForceOutput() = default;

bool OxDissipativeForceOutput::operator==(OxDissipativeForceOutput const& other) const {
  return OxXmlCompoundType::operator==(other) && m_inStaticFrictionMode == other.m_inStaticFrictionMode &&
         m_body1ForcePrimary == other.m_body1ForcePrimary && m_body2ForcePrimary == other.m_body2ForcePrimary;
}

// The caller owns the result. A derived class has to override this, or its clone would hold only
// the part declared here.
OxXmlObject* OxDissipativeForceOutput::clone() const { return new OxDissipativeForceOutput(*this); }

OxXmlObject* OxDissipativeForceOutput::newObject() const { return new OxDissipativeForceOutput(); }

bool OxDissipativeForceOutput::equality(OxXmlObject const* other) const {
  // Requires the same dynamic type on both sides, so a derived record never equals a plain one
  // through this function.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDissipativeForceOutput const*>(other);
}

bool OxDissipativeForceOutput::selfTest() const { return OxXml::copySelfTest(testObject()); }
