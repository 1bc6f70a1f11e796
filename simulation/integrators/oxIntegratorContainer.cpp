/*
 * Ties the generic one-element container to integrators: it registers the creator of the built-in
 * kind under its element name, and supplies the comparison and the round-trip test.
 */
#include "simulation/integrators/oxIntegratorContainer.h"

#include <typeinfo>

#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxToken const& OxIntegratorContainer::classToken() { return OxSim::OxIntegratorContainerToken; }

OxToken OxIntegratorContainer::token() const { return classToken(); }

void OxIntegratorContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxIntegratorContainer));
  registerComponentCreator(OxAdamsBashforthMoulton::classToken(), &OxAdamsBashforthMoulton::creator);
}

bool OxIntegratorContainer::equality(OxXmlObject const* other) const {
  // The null and type checks come first because the cast itself checks nothing. The types must
  // match exactly, so an object of a derived class compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxIntegratorContainer const*>(other);
}

OxIntegratorContainer OxIntegratorContainer::testObject() {
  OxIntegratorContainer container;
  container.setElement(OxAdamsBashforthMoulton::testObject());
  return container;
}

bool OxIntegratorContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxIntegratorContainer.xml", classToken());
}
