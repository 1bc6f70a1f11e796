/*
 * Copies, compares and registers the four plot settings by hand, and tests them through a document
 * round trip. A new setting has to be added to the copy constructor, the assignment, operator==
 * and registerComponents() alike. The self test feeds testObject() to the shared helper, so its
 * result does not depend on the object it is called on.
 */
#include "simulation/viewer/oxDataPlotParameters.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// A member missing from this list would start at its header default, such as 250 for the width,
// instead of the other object's value.
OxDataPlotParameters::OxDataPlotParameters(OxDataPlotParameters const& other)
    : OxXmlCompoundType(other),
      m_plotAreaWidth(other.m_plotAreaWidth),
      m_plotAreaHeight(other.m_plotAreaHeight),
      m_maxTimeScale(other.m_maxTimeScale),
      m_initialTimeScale(other.m_initialTimeScale) {}

OxDataPlotParameters::~OxDataPlotParameters() = default;

OxDataPlotParameters& OxDataPlotParameters::operator=(OxDataPlotParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_plotAreaWidth = other.m_plotAreaWidth;
    m_plotAreaHeight = other.m_plotAreaHeight;
    m_maxTimeScale = other.m_maxTimeScale;
    m_initialTimeScale = other.m_initialTimeScale;
  }
  return *this;
}

bool OxDataPlotParameters::operator==(OxDataPlotParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_plotAreaWidth == other.m_plotAreaWidth &&
         m_plotAreaHeight == other.m_plotAreaHeight && m_maxTimeScale == other.m_maxTimeScale &&
         m_initialTimeScale == other.m_initialTimeScale;
}

void OxDataPlotParameters::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxDataPlotParameters));
  registerComponent(OxSim::OxPlotAreaWidthToken, &m_plotAreaWidth);
  registerComponent(OxSim::OxPlotAreaHeightToken, &m_plotAreaHeight);
  registerComponent(OxSim::OxMaxTimeScaleToken, &m_maxTimeScale);
  registerComponent(OxSim::OxInitialTimeScaleToken, &m_initialTimeScale);
}

bool OxDataPlotParameters::equality(OxXmlObject const* other) const {
  // Null is ruled out first because typeid of a dereferenced null pointer throws. The exact type
  // match then makes the cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDataPlotParameters const*>(other);
}

OxDataPlotParameters OxDataPlotParameters::testObject() {
  OxDataPlotParameters plot;
  plot.setPlotAreaWidth(150u);
  plot.setPlotAreaHeight(150u);
  plot.setMaxTimeScale(15u);
  plot.setInitialTimeScale(6u);
  return plot;
}

bool OxDataPlotParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDataPlotParameters.xml", OxSim::OxDataPlotParametersToken);
}
