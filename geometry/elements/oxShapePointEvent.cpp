/*
 * Keeps the nearest hit of a segment as two XML-backed values, a distance and a flag. A new event
 * has distance 0 and no hit, so the distance has a meaning just while isImpacted() is true. Hits
 * come in through recordHit, which reads both values before it replaces them. Reading and writing
 * are left to OxXmlCompoundType, which gets at the two members through registerComponents.
 */
#include "geometry/elements/oxShapePointEvent.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

OxToken const& distanceToken() {
  static OxToken const token(OxManip::OxManipNamespace + "distance");
  return token;
}

OxToken const& isImpactedToken() {
  static OxToken const token(OxManip::OxManipNamespace + "isImpacted");
  return token;
}

}  // namespace

OxShapePointEvent::OxShapePointEvent() : m_distance(0.0), m_isImpacted(false) {}

OxShapePointEvent::OxShapePointEvent(OxShapePointEvent const& other)
    : OxXmlCompoundType(other), m_distance(other.m_distance), m_isImpacted(other.m_isImpacted) {}

OxShapePointEvent::~OxShapePointEvent() = default;

OxShapePointEvent& OxShapePointEvent::operator=(OxShapePointEvent const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_distance = other.m_distance;
    m_isImpacted = other.m_isImpacted;
  }
  return *this;
}

OxShapePointEvent OxShapePointEvent::testObject() {
  OxShapePointEvent event;
  event.setDistance(5.0).setIsImpacted(true);
  return event;
}

OxXmlObject* OxShapePointEvent::clone() const { return new OxShapePointEvent(*this); }

OxXmlObject* OxShapePointEvent::newObject() const { return new OxShapePointEvent(); }

// The typeid test precedes the cast and asks for the same dynamic type on both sides, so an object
// of a derived class is unequal to a plain event even when both values agree.
bool OxShapePointEvent::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapePointEvent const*>(other);
}

bool OxShapePointEvent::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxShapePointEvent.xml", OxGeom::OxShapePointEventToken);
}

bool OxShapePointEvent::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxShapePointEvent::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxShapePointEvent::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxShapePointEvent::registerComponents() {
  registerComponent(distanceToken(), &m_distance);
  registerComponent(isImpactedToken(), &m_isImpacted);
}

bool OxShapePointEvent::operator==(OxShapePointEvent const& other) const {
  return OxXmlCompoundType::operator==(other) && m_distance == other.m_distance &&
         m_isImpacted == other.m_isImpacted;
}

double const& OxShapePointEvent::distance() const { return m_distance.value(); }

OxShapePointEvent& OxShapePointEvent::setDistance(double const& distance) {
  m_distance = distance;
  return *this;
}

bool const& OxShapePointEvent::isImpacted() const { return m_isImpacted.value(); }

OxShapePointEvent& OxShapePointEvent::setIsImpacted(bool const& impacted) {
  m_isImpacted = impacted;
  return *this;
}

// The flag is tested first because a fresh event holds distance 0, which no positive distance
// could undercut. With hits at 7, 3 and 5 in turn, 7 is taken as the first, 3 replaces it and 5 is
// dropped.
void OxShapePointEvent::recordHit(double distance) {
  if (!isImpacted() || distance < this->distance()) {
    setDistance(distance);
    setIsImpacted(true);
  }
}
