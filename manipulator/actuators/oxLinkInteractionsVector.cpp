/*
 * Keeps an ordered list of link interactions of different kinds and carries it through XML,
 * copying and comparison. The base vector template does the reading and writing, while this class
 * supplies the table of tokens and creator functions through registerComponentCreators(). The
 * clone, newObject and equality methods let code that holds only an OxXmlObject pointer copy,
 * create and compare lists.
 */
#include "manipulator/actuators/oxLinkInteractionsVector.h"

#include <typeinfo>

#include "manipulator/actuators/oxLatchedDoorLinks.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxLinkInteractionsVector::~OxLinkInteractionsVector() = default;

OxToken OxLinkInteractionsVector::token() const { return classToken(); }

OxToken const& OxLinkInteractionsVector::classToken() { return OxManip::OxLinkInteractionsVectorToken; }

void OxLinkInteractionsVector::registerComponentCreators() {
  // A kind is known to this list by its token, so a new kind of interaction needs its own token
  // and creator registered here.
  OxXml::registersCreatorsAlike(*this, typeid(OxLinkInteractionsVector));
  registerComponentCreator(OxSpringAndDamperBetweenLinks::classToken(), &OxSpringAndDamperBetweenLinks::creator);
  registerComponentCreator(OxLinkCollisionForce::classToken(), &OxLinkCollisionForce::creator);
  registerComponentCreator(OxLatchedDoorLinks::classToken(), &OxLatchedDoorLinks::creator);
}

bool OxLinkInteractionsVector::read(OxXmlReader& reader) {
  return OxXmlVariableVectorType<OxBaseLinkInteractions>::read(reader);
}

bool OxLinkInteractionsVector::write(OxXmlWriter& writer) const {
  return OxXmlVariableVectorType<OxBaseLinkInteractions>::write(writer);
}

OxXmlObject* OxLinkInteractionsVector::clone() const { return new OxLinkInteractionsVector(*this); }

OxXmlObject* OxLinkInteractionsVector::newObject() const { return new OxLinkInteractionsVector(); }

bool OxLinkInteractionsVector::equality(OxXmlObject const* other) const {
  // The null test must come first, because typeid of a dereferenced null pointer throws. The exact
  // type match is what makes the static_cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkInteractionsVector const*>(other);
}

bool OxLinkInteractionsVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxLinkInteractionsVector.xml", classToken());
}

OxLinkInteractionsVector OxLinkInteractionsVector::testObject() {
  OxLinkInteractionsVector interactions;
  OxSpringAndDamperBetweenLinks const spring = OxSpringAndDamperBetweenLinks::testObject();
  // The same spring goes in twice, so the round trip in selfTest() covers a list with more than
  // one entry and with equal neighbours.
  interactions.pushBack(spring);
  interactions.pushBack(spring);
  return interactions;
}
