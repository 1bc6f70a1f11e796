/*
 * Wraps one bounding rectangle as an XML object of its own. The region adds no geometry: copying,
 * comparison and the XML form all come down to the rectangle member and the base class, and
 * registerComponents() is what ties the two together.
 */
#include "sensCore/image/oxImageRegion.h"

#include <typeinfo>

#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxImageRegion::OxImageRegion(OxImageRegion const& other)
    : OxXmlCompoundType(other), m_boundingRectangle(other.m_boundingRectangle) {}

OxImageRegion& OxImageRegion::operator=(OxImageRegion const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_boundingRectangle = other.m_boundingRectangle;
  }
  return *this;
}

OxImageRegion::~OxImageRegion() = default;

OxImageRegion OxImageRegion::testObject() {
  OxImageRegion region;
  // Built through the setter from the rectangle's own test object, so the round trip in selfTest()
  // carries corner values that were set on purpose.
  region.setBoundingRectangle(OxImageRectangle::testObject());
  return region;
}

OxXmlObject* OxImageRegion::clone() const { return new OxImageRegion(*this); }

OxXmlObject* OxImageRegion::newObject() const { return new OxImageRegion(); }

bool OxImageRegion::equality(OxXmlObject const* other) const {
  // Only an object of exactly this type gets as far as the cast and the comparison by value.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxImageRegion const*>(other);
}

bool OxImageRegion::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxImageRegion.xml", OxSensorCore::OxImageRegionToken);
}

bool OxImageRegion::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxImageRegion::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxImageRegion::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxImageRegion::registerComponents() {
  // The base class receives a pointer to this object's own member, not a copy of it.
  registerComponent(OxSensorCore::OxBoundingRectangleToken, &m_boundingRectangle);
}

OxImageRectangle const& OxImageRegion::boundingRectangle() const { return m_boundingRectangle; }

void OxImageRegion::setBoundingRectangle(OxImageRectangle const& rectangle) {
  m_boundingRectangle = rectangle;
}

bool OxImageRegion::operator==(OxImageRegion const& other) const {
  return OxXmlCompoundType::operator==(other) && m_boundingRectangle == other.m_boundingRectangle;
}
