/*
 * Extends the shape's point event with the id of the shape that was hit and carries that id
 * through copying, comparison and XML. Each operation runs the base class part first and then
 * handles the id, so a change to the fields has to be made in the copy constructor, assignment,
 * comparison and registerComponents() alike.
 */
#include "manipulator/actuators/oxLinkPointEvent.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxLinkPointEvent::OxLinkPointEvent(OxLinkPointEvent const& other)
    : OxShapePointEvent(other), m_shapeId(other.m_shapeId) {}

OxLinkPointEvent& OxLinkPointEvent::operator=(OxLinkPointEvent const& other) {
  if (this != &other) {
    OxShapePointEvent::operator=(other);
    m_shapeId.value() = other.m_shapeId.value();
  }
  return *this;
}

OxLinkPointEvent::~OxLinkPointEvent() = default;

bool OxLinkPointEvent::operator==(OxLinkPointEvent const& other) const {
  return OxShapePointEvent::operator==(other) && m_shapeId.value() == other.m_shapeId.value();
}

OxLinkPointEvent OxLinkPointEvent::testObject() {
  OxLinkPointEvent event;
  event.setDistance(5.0);
  event.setShapeID(3);
  event.setIsImpacted(true);
  return event;
}

OxXmlObject* OxLinkPointEvent::clone() const { return new OxLinkPointEvent(*this); }

OxXmlObject* OxLinkPointEvent::newObject() const { return new OxLinkPointEvent(); }

bool OxLinkPointEvent::equality(OxXmlObject const* other) const {
  // An object of a derived class compares unequal even when its shared fields match, since the
  // dynamic types must be the same.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkPointEvent const*>(other);
}

bool OxLinkPointEvent::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxLinkPointEvent.xml", OxManip::OxLinkPointEventToken);
}

void OxLinkPointEvent::registerComponents() {
  OxShapePointEvent::registerComponents();
  // The member is registered by address, so the registration belongs to this one object.
  registerComponent(OxManip::OxShapeIdToken, &m_shapeId);
}
