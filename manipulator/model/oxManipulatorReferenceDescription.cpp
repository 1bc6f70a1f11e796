/*
 * Gives the reference flag and label their XML form, copying through OxXmlObject pointers and
 * comparison. registerComponents() ties both fields to their tokens, while xmlInit(), read() and
 * write() pass straight to OxXmlCompoundType.
 */
#include "manipulator/model/oxManipulatorReferenceDescription.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Both values differ from those of a default object, so a round trip that lost either one would
// show up as a difference.
OxManipulatorReferenceDescription OxManipulatorReferenceDescription::testObject() {
  OxManipulatorReferenceDescription result;
  result.setIsManipulatorReferenced(true);
  result.setReferencedManipulatorLabel("referenceManipulator");
  return result;
}

OxXmlObject* OxManipulatorReferenceDescription::clone() const {
  return new OxManipulatorReferenceDescription(*this);
}

OxXmlObject* OxManipulatorReferenceDescription::newObject() const {
  return new OxManipulatorReferenceDescription();
}

// The null test comes first because typeid on a dereferenced null pointer throws. The types must
// match exactly, which also makes the static_cast valid; a derived object is unequal even when its
// fields agree.
bool OxManipulatorReferenceDescription::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorReferenceDescription const*>(other);
}

bool OxManipulatorReferenceDescription::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorReferenceDescription.xml", OxManip::OxManipulatorReferenceDescriptionToken);
}

bool OxManipulatorReferenceDescription::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxManipulatorReferenceDescription::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxManipulatorReferenceDescription::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxManipulatorReferenceDescription::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxManipulatorReferenceDescription));
  registerComponent(OxManip::OxIsManipulatorReferencedToken, &m_isManipulatorReferenced);
  registerComponent(OxManip::OxReferencedManipulatorLabelToken, &m_referencedManipulatorLabel);
}

// The label counts even while the flag is false, so two non-references with different labels are
// unequal.
bool OxManipulatorReferenceDescription::operator==(OxManipulatorReferenceDescription const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         isManipulatorReferenced() == other.isManipulatorReferenced() &&
         referencedManipulatorLabel() == other.referencedManipulatorLabel();
}
