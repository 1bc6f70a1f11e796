/*
 * Holds a link's external force and turns it into a line segment along its line of action.
 * Reading, writing and registration go straight to the base and no member is registered, so the
 * force data stays out of the XML. The segment is computed afresh from force, moment and flag at
 * each request.
 */
#include "manipulator/state/oxExternalForceDescription.h"

#include <string>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"

OxLineSegment const OxExternalForceDescription::m_TheNullLineSegment = OxLineSegment::nullObject();

// The segment is left out because representativeForceVector() rewrites it before returning it, so
// an old one cannot leak through.
OxExternalForceDescription& OxExternalForceDescription::operator=(OxExternalForceDescription const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_externalLinkForce = other.m_externalLinkForce;
    m_forceApplicationPoint = other.m_forceApplicationPoint;
    m_applicationWeight = other.m_applicationWeight;
    m_valid = other.m_valid;
  }
  return *this;
}

OxXmlObject* OxExternalForceDescription::clone() const { return new OxExternalForceDescription(*this); }

OxXmlObject* OxExternalForceDescription::newObject() const { return new OxExternalForceDescription(); }

bool OxExternalForceDescription::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxExternalForceDescription const*>(other);
}

// The application weight is not compared either: descriptions that differ only in it are equal.
bool OxExternalForceDescription::operator==(OxExternalForceDescription const& other) const {
  return OxXmlCompoundType::operator==(other) && m_externalLinkForce == other.m_externalLinkForce &&
         m_forceApplicationPoint == other.m_forceApplicationPoint;
}

bool OxExternalForceDescription::selfTest() const {
  OxExternalForceDescription const sample = testObject();
  std::string buffer;
  OxExternalForceDescription copy;
  return sample.writeToBuffer(buffer, OxManip::OxExternalForceDescriptionToken) &&
         copy.readFromBuffer(buffer) && copy == sample;
}

bool OxExternalForceDescription::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxExternalForceDescription::registerComponents() { OxXmlCompoundType::registerComponents(); }

bool OxExternalForceDescription::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxExternalForceDescription::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// With f = (0,0,2) and n = (2,0,0), d is 4 and f x n is (0,4,0), so the segment runs from (0,1,0)
// to (0,1,2). A moment part parallel to f drops out of the cross product.
OxLineSegment const& OxExternalForceDescription::representativeForceVector() const {
  OxVector const& f = m_externalLinkForce.linear();
  OxVector const& n = m_externalLinkForce.angular();
  double const d = f.dot(f);
  // Must come before the division by d.
  if (d == 0.0 || !m_valid) return m_TheNullLineSegment;
  OxVector const p0 = f.cross(n) * (1.0 / d);
  m_segment.setEndpoints(p0, p0 + f);
  return m_segment;
}
