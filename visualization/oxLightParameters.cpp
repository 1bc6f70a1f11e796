/*
 * Wraps a list of lights as one XML component. The list is read and replaced as a whole through
 * lights() and setLights(), and registerComponents() hands it to the base class, which does the
 * reading and writing.
 */
#include "visualization/oxLightParameters.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxLightParameters::OxLightParameters() = default;

OxLightParameters::OxLightParameters(OxLightParameters const& other)
    : OxXmlCompoundType(other), m_lights(other.m_lights) {}

OxLightParameters::~OxLightParameters() = default;

OxLightParameters& OxLightParameters::operator=(OxLightParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_lights = other.m_lights;
  }
  return *this;
}

OxLightParameters OxLightParameters::testObject() {
  OxLightParameters p;
  // Fills the member directly, as the class offers no method to add a single light. Outside code
  // copies lights(), changes the copy and gives it to setLights().
  p.m_lights.pushBack(OxLight::testObject());
  return p;
}

OxXmlObject* OxLightParameters::clone() const { return new OxLightParameters(*this); }

OxXmlObject* OxLightParameters::newObject() const { return new OxLightParameters(); }

// Null is answered with false before typeid can throw on it, and a differing dynamic type before
// the cast.
bool OxLightParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLightParameters const*>(other);
}

bool OxLightParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxLightParameters.xml", OxVis::OxLightParametersToken);
}

bool OxLightParameters::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxLightParameters::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxLightParameters::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxLightParameters::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxLightParameters));
  registerComponent(OxVis::OxLightsToken, &m_lights);
}

// The reference follows the member, so after setLights() it shows the new list; take a copy to
// keep the old one.
OxXmlVectorType<OxLight> const& OxLightParameters::lights() const { return m_lights; }

void OxLightParameters::setLights(OxXmlVectorType<OxLight> const& lights) { m_lights = lights; }

bool OxLightParameters::operator==(OxLightParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_lights == other.m_lights;
}
