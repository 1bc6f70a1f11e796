/*
 * Implements a small XML record of a flag and a link label: registration binds both members to
 * their tokens, while reading and writing are left to the compound base. No method here looks the
 * label up or checks it against the flag.
 */
#include "manipulator/model/oxLinkReferenceDescription.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Both values differ from those of a new object, so a component lost in the round trip shows up in
// the comparison.
OxLinkReferenceDescription OxLinkReferenceDescription::testObject() {
  OxLinkReferenceDescription result;
  result.setIsShapeReferenced(true);
  result.setReferencedLinkLabel("referenceLink");
  return result;
}

OxXmlObject* OxLinkReferenceDescription::clone() const { return new OxLinkReferenceDescription(*this); }

OxXmlObject* OxLinkReferenceDescription::newObject() const { return new OxLinkReferenceDescription(); }

// The type test must come first, since it is what makes the static_cast valid.
bool OxLinkReferenceDescription::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkReferenceDescription const*>(other);
}

bool OxLinkReferenceDescription::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxLinkReferenceDescription.xml", OxManip::OxLinkReferenceDescriptionToken);
}

bool OxLinkReferenceDescription::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxLinkReferenceDescription::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxLinkReferenceDescription::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Registration takes the members' addresses, so it is tied to this particular object.
void OxLinkReferenceDescription::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxLinkReferenceDescription));
  registerComponent(OxManip::OxIsShapeReferencedToken, &m_isShapeReferenced);
  registerComponent(OxManip::OxReferencedLinkLabelToken, &m_referencedLinkLabel);
}

// The label counts even when the flag is false: two objects with false and the labels "a" and "b"
// are unequal.
bool OxLinkReferenceDescription::operator==(OxLinkReferenceDescription const& other) const {
  return OxXmlCompoundType::operator==(other) && isShapeReferenced() == other.isShapeReferenced() &&
         referencedLinkLabel() == other.referencedLinkLabel();
}
