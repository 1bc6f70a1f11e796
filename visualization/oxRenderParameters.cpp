/*
 * Stores clipping distances, background colour, a z-buffer flag and a flag for using defaults, and
 * passes them to and from XML. The flags are plain data here: no method consults them, so
 * interpreting them is left to the caller. Each member is registered under a token in
 * registerComponents(), and read() and write() then go through the base class.
 */
#include "visualization/oxRenderParameters.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

// These values also fill newObject() and the fields that testObject() leaves alone. The member
// lists of both constructors, operator=, registerComponents() and operator== have to stay in step
// when a field is added.
OxRenderParameters::OxRenderParameters()
    : m_useDefaults(true),
      m_nearClippingDistance(0.1),
      m_farClippingDistance(20.0),
      m_backgroundColor(0.0, 0.0, 0.0, 1.0),
      m_zBufferFlag(false) {}

// Copies member by member without going through operator=, so a field missing from this list would
// start out default-constructed, not with the default value given above.
OxRenderParameters::OxRenderParameters(OxRenderParameters const& other)
    : OxXmlCompoundType(other),
      m_useDefaults(other.m_useDefaults),
      m_nearClippingDistance(other.m_nearClippingDistance),
      m_farClippingDistance(other.m_farClippingDistance),
      m_backgroundColor(other.m_backgroundColor),
      m_zBufferFlag(other.m_zBufferFlag) {}

OxRenderParameters::~OxRenderParameters() = default;

OxRenderParameters& OxRenderParameters::operator=(OxRenderParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_useDefaults = other.m_useDefaults;
    m_nearClippingDistance = other.m_nearClippingDistance;
    m_farClippingDistance = other.m_farClippingDistance;
    m_backgroundColor = other.m_backgroundColor;
    m_zBufferFlag = other.m_zBufferFlag;
  }
  return *this;
}

// Near 0.5 and far 50 differ from the constructor's 0.1 and 20. Background colour and z-buffer
// flag keep their defaults.
OxRenderParameters OxRenderParameters::testObject() {
  OxRenderParameters p;
  p.setUseDefaults(true);
  p.setNearClippingDistance(0.5);
  p.setFarClippingDistance(50.0);
  return p;
}

OxXmlObject* OxRenderParameters::clone() const { return new OxRenderParameters(*this); }

OxXmlObject* OxRenderParameters::newObject() const { return new OxRenderParameters(); }

// The order of the tests matters: null first, as typeid would throw on it, then the exact type,
// which the cast relies on.
bool OxRenderParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxRenderParameters const*>(other);
}

bool OxRenderParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxRenderParameters.xml", OxVis::OxRenderParametersToken);
}

bool OxRenderParameters::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxRenderParameters::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxRenderParameters::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxRenderParameters::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxRenderParameters));
  registerComponent(OxVis::OxUseDefaultsToken, &m_useDefaults);
  registerComponent(OxVis::OxNearClippingDistanceToken, &m_nearClippingDistance);
  registerComponent(OxVis::OxFarClippingDistanceToken, &m_farClippingDistance);
  registerComponent(OxVis::OxBackgroundColorToken, &m_backgroundColor);
  registerComponent(OxVis::OxZBufferFlagToken, &m_zBufferFlag);
}

bool OxRenderParameters::useDefaults() const { return m_useDefaults.value(); }

// Sets the flag alone. The distances and the colour keep their stored values, and their getters
// return those whether the flag is set or not.
void OxRenderParameters::setUseDefaults(bool flag) { m_useDefaults = flag; }

double OxRenderParameters::nearClippingDistance() const { return m_nearClippingDistance.value(); }

// Stored without a comparison to the far distance, so the two setters can be called in either
// order. Going from 0.1 and 20 to 30 and 60 near first passes through a state with near beyond
// far; a reader in between would see it.
void OxRenderParameters::setNearClippingDistance(double distance) { m_nearClippingDistance = distance; }

double OxRenderParameters::farClippingDistance() const { return m_farClippingDistance.value(); }

void OxRenderParameters::setFarClippingDistance(double distance) { m_farClippingDistance = distance; }

// A reference to the member, valid as long as this object and changed by a later
// setBackgroundColor().
OxColor const& OxRenderParameters::backgroundColor() const { return m_backgroundColor; }

void OxRenderParameters::setBackgroundColor(OxColor const& color) { m_backgroundColor = color; }

bool OxRenderParameters::ZBufferFlag() const { return m_zBufferFlag.value(); }

void OxRenderParameters::setZBufferFlag(bool flag) { m_zBufferFlag = flag; }

// The useDefaults flag does not shorten the comparison: two objects that both have it set are
// still unequal if their stored distances differ.
bool OxRenderParameters::operator==(OxRenderParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_useDefaults == other.m_useDefaults &&
         m_nearClippingDistance == other.m_nearClippingDistance &&
         m_farClippingDistance == other.m_farClippingDistance &&
         m_backgroundColor == other.m_backgroundColor && m_zBufferFlag == other.m_zBufferFlag;
}
