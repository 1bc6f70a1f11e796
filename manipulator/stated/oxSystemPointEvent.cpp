/*
 * Extends the manipulator event with a contact point and a manipulator index, and carries both
 * through copying, comparison and XML. Each of these steps handles the base part first and then
 * the two own members, so a new member has to be added to all of them.
 */
#include "manipulator/stated/oxSystemPointEvent.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemPointEvent::OxSystemPointEvent(OxSystemPointEvent const& other)
    : OxManipulatorPointEvent(other),
      m_contactPoint(other.m_contactPoint),
      m_manipulatorId(other.m_manipulatorId) {}

OxSystemPointEvent& OxSystemPointEvent::operator=(OxSystemPointEvent const& other) {
  if (this != &other) {
    OxManipulatorPointEvent::operator=(other);
    m_contactPoint = other.m_contactPoint;
    // Only the number inside the XML wrapper is assigned, and operator== likewise compares just
    // that number.
    m_manipulatorId.value() = other.m_manipulatorId.value();
  }
  return *this;
}

OxSystemPointEvent::~OxSystemPointEvent() = default;

bool OxSystemPointEvent::operator==(OxSystemPointEvent const& other) const {
  return OxManipulatorPointEvent::operator==(other) && m_contactPoint == other.m_contactPoint &&
         m_manipulatorId.value() == other.m_manipulatorId.value();
}

OxToken const& OxSystemPointEvent::classToken() { return OxManip::OxSystemPointEventToken; }

OxSystemPointEvent OxSystemPointEvent::testObject() {
  OxSystemPointEvent event;
  event.setContactPoint(OxVector::testObject());
  event.setDistance(5.0);
  // The indices 1, 2 and 3 differ from one another, so taking one for another shows up in a
  // comparison.
  event.setManipulatorID(1);
  event.setLinkID(2);
  event.setShapeID(3);
  event.setIsImpacted(true);
  return event;
}

OxXmlObject* OxSystemPointEvent::clone() const { return new OxSystemPointEvent(*this); }

OxXmlObject* OxSystemPointEvent::newObject() const { return new OxSystemPointEvent(); }

bool OxSystemPointEvent::equality(OxXmlObject const* other) const {
  // The null test has to come first, since typeid dereferences the pointer. Requiring the same
  // dynamic type makes the cast valid and an object of a derived class unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemPointEvent const*>(other);
}

bool OxSystemPointEvent::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemPointEvent.xml", classToken());
}

void OxSystemPointEvent::registerComponents() {
  // This override replaces the inherited one, so without the call the base event's components
  // would not be registered.
  OxManipulatorPointEvent::registerComponents();
  registerComponent(OxManip::OxContactPointToken, &m_contactPoint);
  registerComponent(OxManip::OxManipulatorIdToken, &m_manipulatorId);
}
