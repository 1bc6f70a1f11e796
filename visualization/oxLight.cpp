/*
 * Stores the settings of one light source and passes them to and from XML. The constructor sets up
 * a complete light, the setters then replace single values, and registerComponents() ties each of
 * the thirteen members to a token, while read() and write() go straight to the base class. Nothing
 * links the member lists in the constructor, operator=, registerComponents() and operator==, so a
 * new field has to be added to all four.
 */
#include "visualization/oxLight.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

// The spot and attenuation defaults are neutral. A cutoff of pi is 180 degrees, the fixed-function
// setting for a light without a cone, so direction and exponent do not narrow it. Attenuation 1,
// 0, 0 gives the factor 1 / (1 + 0 * d + 0 * d * d) = 1 at any distance d.
OxLight::OxLight()
    : m_isOn(true),
      m_lightAtEye(true),
      m_ambient(0.0, 0.0, 0.0, 1.0),
      m_diffuse(1.0, 1.0, 1.0, 1.0),
      m_specular(1.0, 1.0, 1.0, 1.0),
      m_position(OxVector(0.0, 0.0, 1.0)),
      m_isPositional(true),
      m_spotDirection(OxVector(0.0, 0.0, -1.0)),
      m_spotExponent(0.0),
      m_spotCutoff(3.141592653589793),
      m_constantAttenuation(1.0),
      m_linearAttenuation(0.0),
      m_quadraticAttenuation(0.0) {}

// The members are first default-constructed and then overwritten by the assignment. A field left
// out of operator= would therefore silently hold its default in a copy, and clone() would pass
// that on.
OxLight::OxLight(OxLight const& other) : OxXmlCompoundType(other) { *this = other; }

OxLight::~OxLight() = default;

OxLight& OxLight::operator=(OxLight const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_isOn = other.m_isOn;
    m_lightAtEye = other.m_lightAtEye;
    m_ambient = other.m_ambient;
    m_diffuse = other.m_diffuse;
    m_specular = other.m_specular;
    m_position = other.m_position;
    m_isPositional = other.m_isPositional;
    m_spotDirection = other.m_spotDirection;
    m_spotExponent = other.m_spotExponent;
    m_spotCutoff = other.m_spotCutoff;
    m_constantAttenuation = other.m_constantAttenuation;
    m_linearAttenuation = other.m_linearAttenuation;
    m_quadraticAttenuation = other.m_quadraticAttenuation;
  }
  return *this;
}

OxLight OxLight::testObject() {
  // lightAtEye is not set below and keeps the constructor's true.
  OxLight light;
  light.setIsOn(true);
  light.setAmbient(OxColor(0.1, 0.1, 0.1, 1.0));
  light.setDiffuse(OxColor(0.75, 0.75, 0.75, 1.0));
  light.setSpecular(OxColor(0.75, 0.75, 0.75, 1.0));
  light.setPosition(OxVector(0.0, 0.0, 1.0));
  light.setIsPositional(true);
  light.setSpotDirection(OxVector(0.0, 0.0, -1.0));
  light.setSpotExponent(0.0);
  light.setSpotCutoff(3.141592653589793);
  light.setConstantAttenuation(1.0);
  light.setLinearAttenuation(0.0);
  light.setQuadraticAttenuation(0.0);
  return light;
}

OxXmlObject* OxLight::clone() const { return new OxLight(*this); }

OxXmlObject* OxLight::newObject() const { return new OxLight(); }

// Short-circuiting keeps typeid away from a null pointer, on which it would throw. The dynamic
// types must match exactly before the cast, after which the fieldwise operator== decides.
bool OxLight::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxLight const*>(other);
}

// Works on a fresh test object, so the values of the light it is called on play no part and stay
// as they are.
bool OxLight::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxLight.xml", OxVis::OxLightToken);
}

bool OxLight::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxLight::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxLight::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Hands over the addresses of this object's own members, so the registration belongs to this
// instance and holds as long as it lives.
void OxLight::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxLight));
  registerComponent(OxVis::OxIsOnToken, &m_isOn);
  registerComponent(OxVis::OxLightAtEyeToken, &m_lightAtEye);
  registerComponent(OxVis::OxAmbientToken, &m_ambient);
  registerComponent(OxVis::OxDiffuseToken, &m_diffuse);
  registerComponent(OxVis::OxSpecularToken, &m_specular);
  registerComponent(OxVis::OxPositionToken, &m_position);
  registerComponent(OxVis::OxIsPositionalToken, &m_isPositional);
  registerComponent(OxVis::OxSpotDirectionToken, &m_spotDirection);
  registerComponent(OxVis::OxSpotExponentToken, &m_spotExponent);
  registerComponent(OxVis::OxSpotCutoffToken, &m_spotCutoff);
  registerComponent(OxVis::OxConstantAttenuationToken, &m_constantAttenuation);
  registerComponent(OxVis::OxLinearAttenuationToken, &m_linearAttenuation);
  registerComponent(OxVis::OxQuadraticAttenuationToken, &m_quadraticAttenuation);
}

bool OxLight::isOn() const { return m_isOn.value(); }

void OxLight::setIsOn(bool flag) { m_isOn = flag; }

bool OxLight::lightAtEye() const { return m_lightAtEye.value(); }

void OxLight::setLightAtEye(bool flag) { m_lightAtEye = flag; }

// Returns a reference to the member, not a copy: a later setAmbient() or assignment to the light
// shows through it, and it must not outlive the light. The same goes for diffuse() and specular().
OxColor const& OxLight::ambient() const { return m_ambient; }

void OxLight::setAmbient(OxColor const& color) { m_ambient = color; }

OxColor const& OxLight::diffuse() const { return m_diffuse; }

void OxLight::setDiffuse(OxColor const& color) { m_diffuse = color; }

OxColor const& OxLight::specular() const { return m_specular; }

void OxLight::setSpecular(OxColor const& color) { m_specular = color; }

OxVector const& OxLight::position() const { return m_position.value(); }

void OxLight::setPosition(OxVector const& position) { m_position = position; }

bool OxLight::isPositional() const { return m_isPositional.value(); }

// Changes how the stored position is read, not the vector itself: (0, 0, 1) turns from a point one
// unit along z into the direction +z. A caller switching the kind of light usually has to set the
// position as well.
void OxLight::setIsPositional(bool flag) { m_isPositional = flag; }

OxVector const& OxLight::spotDirection() const { return m_spotDirection.value(); }

void OxLight::setSpotDirection(OxVector const& direction) { m_spotDirection = direction; }

double OxLight::spotExponent() const { return m_spotExponent.value(); }

void OxLight::setSpotExponent(double exponent) { m_spotExponent = exponent; }

double OxLight::spotCutoff() const { return m_spotCutoff.value(); }

// Takes radians, where the fixed-function call takes degrees: a cutoff of 60 degrees is stored as
// about 1.047.
void OxLight::setSpotCutoff(double angle) { m_spotCutoff = angle; }

double OxLight::constantAttenuation() const { return m_constantAttenuation.value(); }

void OxLight::setConstantAttenuation(double value) { m_constantAttenuation = value; }

double OxLight::linearAttenuation() const { return m_linearAttenuation.value(); }

void OxLight::setLinearAttenuation(double value) { m_linearAttenuation = value; }

double OxLight::quadraticAttenuation() const { return m_quadraticAttenuation.value(); }

// The three attenuation values form the divisor constant + linear * d + quadratic * d * d. With 1,
// 0.5 and 0.25 at distance 2 it is 1 + 1 + 1 = 3, leaving a third of the intensity. All three at
// zero would make the divisor zero, and no setter prevents that.
void OxLight::setQuadraticAttenuation(double value) { m_quadraticAttenuation = value; }

// Compares values that may have no visible effect too: two lights that are both off but differ in
// spot exponent are unequal.
bool OxLight::operator==(OxLight const& other) const {
  return OxXmlCompoundType::operator==(other) && m_isOn == other.m_isOn &&
         m_lightAtEye == other.m_lightAtEye && m_ambient == other.m_ambient && m_diffuse == other.m_diffuse &&
         m_specular == other.m_specular && m_position == other.m_position &&
         m_isPositional == other.m_isPositional && m_spotDirection == other.m_spotDirection &&
         m_spotExponent == other.m_spotExponent && m_spotCutoff == other.m_spotCutoff &&
         m_constantAttenuation == other.m_constantAttenuation &&
         m_linearAttenuation == other.m_linearAttenuation &&
         m_quadraticAttenuation == other.m_quadraticAttenuation;
}
