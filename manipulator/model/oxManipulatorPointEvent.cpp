/*
 * Adds the index of the hit link to a link's point event and carries it through copying,
 * comparison and XML. OxIndividualManipulator::intersectLineSegmentWithManipulator passes one
 * event from link to link and sets the id whenever a nearer hit turns up. Copying, comparison and
 * registration let the base do its part first, then treat the link id.
 */
#include "manipulator/model/oxManipulatorPointEvent.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorPointEvent::OxManipulatorPointEvent(OxManipulatorPointEvent const& other)
    : OxLinkPointEvent(other), m_linkId(other.m_linkId) {}

OxManipulatorPointEvent& OxManipulatorPointEvent::operator=(OxManipulatorPointEvent const& other) {
  if (this != &other) {
    OxLinkPointEvent::operator=(other);
    m_linkId.value() = other.m_linkId.value();
  }
  return *this;
}

OxManipulatorPointEvent::~OxManipulatorPointEvent() = default;

bool OxManipulatorPointEvent::operator==(OxManipulatorPointEvent const& other) const {
  return OxLinkPointEvent::operator==(other) && m_linkId.value() == other.m_linkId.value();
}

OxToken const& OxManipulatorPointEvent::classToken() { return OxManip::OxManipulatorPointEventToken; }

OxManipulatorPointEvent OxManipulatorPointEvent::testObject() {
  OxManipulatorPointEvent event;
  event.setDistance(5.0);
  // Differs from the default 0, so operator== can tell a link id that was lost from one that was
  // kept.
  event.setLinkID(2);
  event.setShapeID(3);
  return event;
}

OxXmlObject* OxManipulatorPointEvent::clone() const { return new OxManipulatorPointEvent(*this); }

OxXmlObject* OxManipulatorPointEvent::newObject() const { return new OxManipulatorPointEvent(); }

bool OxManipulatorPointEvent::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorPointEvent const*>(other);
}

bool OxManipulatorPointEvent::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorPointEvent.xml", OxManip::OxManipulatorPointEventToken);
}

void OxManipulatorPointEvent::registerComponents() {
  OxLinkPointEvent::registerComponents();
  // The value is the link's index, not the label that OxManipulatorLinkIdentifier registers under
  // the same token; a base link is held as 4294967294, the unsigned reading of -2.
  registerComponent(OxManip::OxLinkIdToken, &m_linkId);
}
