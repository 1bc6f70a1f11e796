/*
 * Copies, compares and clones the in-memory record of one contact. Assignment and equality name
 * each field by hand while the copy constructor is defaulted, so a new field must be added to both
 * operators, or assignment drops it and comparison overlooks it.
 */
#include "manipulator/actuators/oxLinkCollisionEvent.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"

OxLinkCollisionEvent& OxLinkCollisionEvent::operator=(OxLinkCollisionEvent const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_contactDirection = other.m_contactDirection;
    m_contactPoint = other.m_contactPoint;
    m_linkCollisionForce = other.m_linkCollisionForce;
    m_penetrationDepth = other.m_penetrationDepth;
    m_contactLinkID = other.m_contactLinkID;
    m_contactManipulatorID = other.m_contactManipulatorID;
  }
  return *this;
}

OxLinkCollisionEvent::~OxLinkCollisionEvent() = default;

bool OxLinkCollisionEvent::operator==(OxLinkCollisionEvent const& other) const {
  return OxXmlCompoundType::operator==(other) && m_contactDirection == other.m_contactDirection &&
         m_contactPoint == other.m_contactPoint && m_linkCollisionForce == other.m_linkCollisionForce &&
         m_penetrationDepth == other.m_penetrationDepth && m_contactLinkID == other.m_contactLinkID &&
         m_contactManipulatorID == other.m_contactManipulatorID;
}

OxXmlObject* OxLinkCollisionEvent::clone() const { return new OxLinkCollisionEvent(*this); }

OxXmlObject* OxLinkCollisionEvent::newObject() const { return new OxLinkCollisionEvent(); }

// The type check makes the cast valid; null or an object of another dynamic type gives false.
bool OxLinkCollisionEvent::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkCollisionEvent const*>(other);
}

bool OxLinkCollisionEvent::selfTest() const { return OxXml::copySelfTest(testObject()); }

// The collision force is not set and keeps its default. The depth is negative because that is how
// a point inside the other body is recorded.
OxLinkCollisionEvent OxLinkCollisionEvent::testObject() {
  OxLinkCollisionEvent event;
  event.setPenetrationDepth(-0.4);
  event.setContactDirection(OxVector(1.0, 0.0, 0.0));
  event.setContactLinkID(0);
  event.setContactManipulatorID(3);
  event.setContactPoint(OxVector(0.2, 0.5, 0.6));
  return event;
}
