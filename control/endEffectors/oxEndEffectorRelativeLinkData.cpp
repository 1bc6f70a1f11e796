/*
 * Stores two values, a link identifier and a flag, and copies, compares, clones and reads or
 * writes them as XML. registerComponents() ties both members to their tokens; reading and writing
 * pass straight to the base class.
 */
#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// referenceObject() hands out a reference to this one object, which
// OxEndEffectorSet::relativeLinkData() returns for a bad index, so it must outlive its callers.
OxEndEffectorRelativeLinkData const OxEndEffectorRelativeLinkData::m_theReferenceObject;

OxEndEffectorRelativeLinkData::OxEndEffectorRelativeLinkData(OxEndEffectorRelativeLinkData const& other)
    : OxXmlCompoundType(other),
      m_relativeLinkId(other.m_relativeLinkId),
      m_isRelativeLink(other.m_isRelativeLink) {}

OxEndEffectorRelativeLinkData& OxEndEffectorRelativeLinkData::operator=(
    OxEndEffectorRelativeLinkData const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    // Assigns the values inside the existing wrappers, where the copy constructor copies the
    // wrappers themselves.
    m_relativeLinkId.value() = other.m_relativeLinkId.value();
    m_isRelativeLink.value() = other.m_isRelativeLink.value();
  }
  return *this;
}

bool OxEndEffectorRelativeLinkData::operator==(OxEndEffectorRelativeLinkData const& other) const {
  return OxXmlCompoundType::operator==(other) && m_relativeLinkId.value() == other.m_relativeLinkId.value() &&
         m_isRelativeLink.value() == other.m_isRelativeLink.value();
}

// Both values differ from the defaults, empty and false, so a field lost in the round trip of
// selfTest() would change the object.
OxEndEffectorRelativeLinkData OxEndEffectorRelativeLinkData::testObject() {
  OxEndEffectorRelativeLinkData result;
  result.setRelativeLinkID("link-1");
  result.setIsRelativeLink(true);
  return result;
}

OxXmlObject* OxEndEffectorRelativeLinkData::clone() const { return new OxEndEffectorRelativeLinkData(*this); }

OxXmlObject* OxEndEffectorRelativeLinkData::newObject() const { return new OxEndEffectorRelativeLinkData(); }

bool OxEndEffectorRelativeLinkData::equality(OxXmlObject const* other) const {
  // The order matters: the null test guards the dereference, and the exact type match makes the
  // static_cast valid. An object of a derived class therefore compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEndEffectorRelativeLinkData const*>(other);
}

bool OxEndEffectorRelativeLinkData::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxEndEffectorRelativeLinkData.xml",
                                  OxControl::OxRelativeLinkDataToken);
}

bool OxEndEffectorRelativeLinkData::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxEndEffectorRelativeLinkData::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxEndEffectorRelativeLinkData::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxEndEffectorRelativeLinkData::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxEndEffectorRelativeLinkData));
  // Registration takes the members' addresses, so it refers to this particular object.
  registerComponent(OxControl::OxRelativeLinkIdToken, &m_relativeLinkId);
  registerComponent(OxControl::OxIsRelativeLinkToken, &m_isRelativeLink);
}
