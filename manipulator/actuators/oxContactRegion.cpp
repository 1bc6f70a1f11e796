/*
 * Keeps a frame and three moments as one XML value that can be copied, compared and moved. The
 * registration ties the members to their tokens, and reading and writing go through the base
 * class. Equality is exact, while approxEq allows a tolerance; the self test uses the tolerant one
 * on copies of the sample region.
 */
#include "manipulator/actuators/oxContactRegion.h"

#include <cmath>
#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxContactRegion::OxContactRegion(OxContactRegion const& other)
    : OxXmlCompoundType(other),
      m_contactFrame(other.m_contactFrame),
      m_momentX(other.m_momentX),
      m_momentY(other.m_momentY),
      m_momentZ(other.m_momentZ) {}

OxContactRegion& OxContactRegion::operator=(OxContactRegion const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_contactFrame = other.m_contactFrame;
    // Only the number inside each moment wrapper is overwritten; the wrapper object itself is not
    // assigned.
    m_momentX.value() = other.m_momentX.value();
    m_momentY.value() = other.m_momentY.value();
    m_momentZ.value() = other.m_momentZ.value();
  }
  return *this;
}

OxContactRegion::~OxContactRegion() = default;

bool OxContactRegion::operator==(OxContactRegion const& other) const {
  return OxXmlCompoundType::operator==(other) && m_contactFrame == other.m_contactFrame &&
         momentX() == other.momentX() && momentY() == other.momentY() && momentZ() == other.momentZ();
}

OxXmlObject* OxContactRegion::clone() const { return new OxContactRegion(*this); }

OxXmlObject* OxContactRegion::newObject() const { return new OxContactRegion(); }

// The type check must come before the cast: null or an object of another type gives false and is
// never cast.
bool OxContactRegion::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxContactRegion const*>(other);
}

OxToken const& OxContactRegion::classToken() { return OxManip::OxContactRegionToken; }

bool OxContactRegion::selfTest() const {
  OxContactRegion const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxContactRegion.xml", classToken(),
                                         OxXml::OxRoundTripChecks::FileOnly);
  // The copies are compared with the tolerant test: the frame's orientation
  // need not survive bit for bit.
  OxContactRegion assigned;
  assigned = sample;
  // The comparison stands before && result, so it runs even when the round trip has failed, and an
  // earlier failure still carries through to the return value.
  result = assigned.approxEq(sample, 1e-12) && result;
  OxContactRegion const copied(sample);
  return copied.approxEq(sample, 1e-12) && result;
}

bool OxContactRegion::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxContactRegion::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxContactRegion::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxContactRegion::registerComponents() {
  // The addresses are those of this object's own members, so a registration serves this one object
  // and not its copies.
  registerComponent(OxManip::OxContactFrameToken, &m_contactFrame);
  registerComponent(OxManip::OxMomentXToken, &m_momentX);
  registerComponent(OxManip::OxMomentYToken, &m_momentY);
  registerComponent(OxManip::OxMomentZToken, &m_momentZ);
}

OxContactRegion& OxContactRegion::transformBy(OxCoordinateSystemTransformation const& t) {
  // With t on the left, a point p given in the contact frame ends up at t * (frame * p). The
  // moments refer to the frame's own axes, which move along with it, so they need no change.
  m_contactFrame = t * m_contactFrame;
  return *this;
}

OxPlane OxContactRegion::principalPlane() const {
  return OxPlane(m_contactFrame.translation(), m_contactFrame.orientation().xAxis());
}

bool OxContactRegion::approxEq(OxContactRegion const& other, double tol) const {
  // The bound is inclusive: moments 3 and 3.5 agree at tol 0.5. A not-a-number moment or a
  // negative tol makes the test false.
  return m_contactFrame.approxEq(other.m_contactFrame, tol) &&
         std::fabs(momentX() - other.momentX()) <= tol && std::fabs(momentY() - other.momentY()) <= tol &&
         std::fabs(momentZ() - other.momentZ()) <= tol;
}

OxContactRegion OxContactRegion::testObject() {
  OxContactRegion region;
  region.setContactFrame(OxCoordinateSystemTransformation::testObject());
  // Three different moments, so that two of them swapped in a copy or a registration would show in
  // a comparison.
  region.setMomentX(3.0);
  region.setMomentY(2.0);
  region.setMomentZ(1.0);
  return region;
}
