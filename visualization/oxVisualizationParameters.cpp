/*
 * Holds the five groups of settings that decide how a system is shown, and makes them the
 * components of one XML element. Each group is a complete object with a getter and a setter that
 * replaces it as a whole; nothing here checks one group against another. The compound base class
 * does the reading and writing, working from the token and member pairs given in
 * registerComponents. Copying, assignment and comparison go through the same five members after
 * the base part, so a new group has to be added in all of these places.
 */
#include "visualization/oxVisualizationParameters.h"

#include <typeinfo>

#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxVisualizationParameters::OxVisualizationParameters() = default;

OxVisualizationParameters::OxVisualizationParameters(OxVisualizationParameters const& other)
    : OxXmlCompoundType(other),
      m_povParameters(other.m_povParameters),
      m_lightParameters(other.m_lightParameters),
      m_renderParameters(other.m_renderParameters),
      m_displayOptions(other.m_displayOptions),
      m_guiObjectParameters(other.m_guiObjectParameters) {}

OxVisualizationParameters::~OxVisualizationParameters() = default;

OxVisualizationParameters& OxVisualizationParameters::operator=(OxVisualizationParameters const& other) {
  // Assigning an object to itself skips the base class and all five groups and just returns the
  // object.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_povParameters = other.m_povParameters;
    m_lightParameters = other.m_lightParameters;
    m_renderParameters = other.m_renderParameters;
    m_displayOptions = other.m_displayOptions;
    m_guiObjectParameters = other.m_guiObjectParameters;
  }
  return *this;
}

OxVisualizationParameters OxVisualizationParameters::testObject() {
  OxVisualizationParameters p;
  // The eye is about 16.6 from the centre of interest, so the opening of 0.15 spans about 1.24 to
  // either side of it. The groups not set here keep their defaults.
  p.setPovParameters(
      OxPovParameters(OxVector(0.0, -6.0, 15.0), OxVector(0.0, 1.0, 0.0), 0.15, OxVector(0.0, 1.0, 0.0)));
  p.setLightParameters(OxLightParameters::testObject());
  return p;
}

OxXmlObject* OxVisualizationParameters::clone() const { return new OxVisualizationParameters(*this); }

OxXmlObject* OxVisualizationParameters::newObject() const { return new OxVisualizationParameters(); }

// Null and a differing dynamic type are ruled out before the cast, so a derived object never
// equals a plain one through this method.
bool OxVisualizationParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxVisualizationParameters const*>(other);
}

// The round trip uses testObject(), not the values of the object it is called on, so the result
// says nothing about those values.
bool OxVisualizationParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxVisualizationParameters.xml",
                                  OxVis::OxVisualizationParametersToken);
}

bool OxVisualizationParameters::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxVisualizationParameters::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxVisualizationParameters::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxVisualizationParameters::registerComponents() {
  // The type passed is this class by name, not the dynamic type of *this; for an object of a
  // derived class the two differ.
  OxXml::registersComponentsAlike(*this, typeid(OxVisualizationParameters));
  registerComponent(OxVis::OxPovParametersToken, &m_povParameters);
  registerComponent(OxVis::OxLightParametersToken, &m_lightParameters);
  registerComponent(OxVis::OxRenderParametersToken, &m_renderParameters);
  registerComponent(OxVis::OxDisplayOptionsToken, &m_displayOptions);
  registerComponent(OxVis::OxGuiObjectParametersToken, &m_guiObjectParameters);
}

// Returns a reference into this object, as the other getters do: it follows later calls of the
// setter and must not outlive the object.
OxPovParameters const& OxVisualizationParameters::povParameters() const { return m_povParameters; }

void OxVisualizationParameters::setPovParameters(OxPovParameters const& parameters) {
  m_povParameters = parameters;
}

OxLightParameters const& OxVisualizationParameters::lightParameters() const { return m_lightParameters; }

void OxVisualizationParameters::setLightParameters(OxLightParameters const& parameters) {
  m_lightParameters = parameters;
}

OxRenderParameters const& OxVisualizationParameters::renderParameters() const { return m_renderParameters; }

void OxVisualizationParameters::setRenderParameters(OxRenderParameters const& parameters) {
  m_renderParameters = parameters;
}

OxDisplayOptions const& OxVisualizationParameters::displayOptions() const { return m_displayOptions; }

void OxVisualizationParameters::setDisplayOptions(OxDisplayOptions const& options) {
  m_displayOptions = options;
}

OxGUIObjectParameters const& OxVisualizationParameters::GUIObjectParameters() const {
  return m_guiObjectParameters;
}

void OxVisualizationParameters::setGUIObjectParameters(OxGUIObjectParameters const& parameters) {
  m_guiObjectParameters = parameters;
}

// Compares the base part first and stops at the first group that differs.
bool OxVisualizationParameters::operator==(OxVisualizationParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_povParameters == other.m_povParameters &&
         m_lightParameters == other.m_lightParameters && m_renderParameters == other.m_renderParameters &&
         m_displayOptions == other.m_displayOptions && m_guiObjectParameters == other.m_guiObjectParameters;
}
