/*
 * Copies, compares and serialises the record of a single contact. The fields are XML objects that
 * registerComponents() ties to their tokens, while most accessors work on the plain value inside.
 * Assignment, comparison and registration each spell out the fields by hand, so a new field has to
 * be added to all three; the defaulted copy constructor picks it up by itself. Generic code
 * reaches the same operations through OxXmlObject pointers with clone(), newObject() and
 * equality().
 */
#include "manipulator/actuators/oxShapeCollisionEvent.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxShapeCollisionEvent& OxShapeCollisionEvent::operator=(OxShapeCollisionEvent const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    // Assigning through value() replaces the content and leaves the wrapper object in place; the
    // force below is assigned as a whole.
    m_contactDirection.value() = other.m_contactDirection.value();
    m_contactPoint.value() = other.m_contactPoint.value();
    m_linkCollisionForce = other.m_linkCollisionForce;
    m_penetrationDepth.value() = other.m_penetrationDepth.value();
    m_contactLinkId.value() = other.m_contactLinkId.value();
    m_contactManipulatorId.value() = other.m_contactManipulatorId.value();
    m_contactShapeId.value() = other.m_contactShapeId.value();
    m_closestPointIndexShape1.value() = other.m_closestPointIndexShape1.value();
    m_closestPointIndexShape2.value() = other.m_closestPointIndexShape2.value();
  }
  return *this;
}

// Numbers are compared without a tolerance, so a depth that differs in its last bit makes two
// events unequal, and an event whose depth is NaN does not even equal itself.
bool OxShapeCollisionEvent::operator==(OxShapeCollisionEvent const& other) const {
  return OxXmlCompoundType::operator==(other) && contactDirection() == other.contactDirection() &&
         contactPoint() == other.contactPoint() && m_linkCollisionForce == other.m_linkCollisionForce &&
         penetrationDepth() == other.penetrationDepth() && contactLinkID() == other.contactLinkID() &&
         contactManipulatorID() == other.contactManipulatorID() &&
         contactShapeID() == other.contactShapeID() &&
         closestPointIndexShape1() == other.closestPointIndexShape1() &&
         closestPointIndexShape2() == other.closestPointIndexShape2();
}

OxToken const& OxShapeCollisionEvent::classToken() { return OxManip::OxShapeCollisionEventToken; }

// The collision force and both closest-point indices are not set, so they keep their defaults in
// the self test.
OxShapeCollisionEvent OxShapeCollisionEvent::testObject() {
  OxShapeCollisionEvent event;
  event.setPenetrationDepth(-0.4);
  event.setContactDirection(OxVector(1.0, 0.0, 0.0));
  event.setContactLinkID(0);
  event.setContactManipulatorID(3);
  event.setContactShapeID(1);
  event.setContactPoint(OxVector(0.2, 0.5, 0.6));
  return event;
}

OxXmlObject* OxShapeCollisionEvent::clone() const { return new OxShapeCollisionEvent(*this); }

OxXmlObject* OxShapeCollisionEvent::newObject() const { return new OxShapeCollisionEvent(); }

// The null and typeid tests run first and make the static_cast valid; an object of another type
// simply compares unequal.
bool OxShapeCollisionEvent::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapeCollisionEvent const*>(other);
}

bool OxShapeCollisionEvent::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxShapeCollisionEvent.xml", classToken());
}

// The id tokens say Impacted where the members say contact; both mean the same fields.
void OxShapeCollisionEvent::registerComponents() {
  registerComponent(OxManip::OxCollisionNormalToken, &m_contactDirection);
  registerComponent(OxManip::OxCollisionPointPrimaryFrameToken, &m_contactPoint);
  registerComponent(OxManip::OxLinkCollisionForceMemberToken, &m_linkCollisionForce);
  registerComponent(OxManip::OxPenetrationDepthToken, &m_penetrationDepth);
  registerComponent(OxManip::OxImpactedLinkIdToken, &m_contactLinkId);
  registerComponent(OxManip::OxImpactedManipulatorIdToken, &m_contactManipulatorId);
  registerComponent(OxManip::OxImpactedShapeIdToken, &m_contactShapeId);
  registerComponent(OxManip::OxClosestPointIndexShape1Token, &m_closestPointIndexShape1);
  registerComponent(OxManip::OxClosestPointIndexShape2Token, &m_closestPointIndexShape2);
}
