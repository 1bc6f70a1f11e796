/*
 * Ties a manipulator index and a link label to XML: registerComponents binds both members to their
 * tokens, and xmlInit, read and write leave the rest to the compound base.
 */
#include "manipulator/model/oxManipulatorLinkIdentifier.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxXmlObject* OxManipulatorLinkIdentifier::clone() const { return new OxManipulatorLinkIdentifier(*this); }

OxXmlObject* OxManipulatorLinkIdentifier::newObject() const { return new OxManipulatorLinkIdentifier(); }

bool OxManipulatorLinkIdentifier::equality(OxXmlObject const* other) const {
  // The null test comes first because typeid on a dereferenced null pointer throws. The exact type
  // match makes the cast valid, so an object of a derived class never equals a plain identifier.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorLinkIdentifier const*>(other);
}

bool OxManipulatorLinkIdentifier::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorLinkIdentifier.xml", OxManip::OxManipulatorLinkIdToken);
}

bool OxManipulatorLinkIdentifier::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxManipulatorLinkIdentifier::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxManipulatorLinkIdentifier::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxManipulatorLinkIdentifier::registerComponents() {
  // The base receives the addresses of this object's own members, not copies of their values.
  registerComponent(OxManip::OxManipulatorIdToken, &m_manipulatorIndex);
  registerComponent(OxManip::OxLinkIdToken, &m_linkId);
}

bool OxManipulatorLinkIdentifier::operator==(OxManipulatorLinkIdentifier const& other) const {
  return OxXmlCompoundType::operator==(other) && manipulatorIndex() == other.manipulatorIndex() &&
         linkId() == other.linkId();
}
