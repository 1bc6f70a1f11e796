/*
 * Copies, compares, registers and round-trips the description of one plot. Its four members are
 * listed by hand in the copy constructor, the assignment, the comparison and registerComponents(),
 * so a new member has to be added to all four. The plot type is a number with a name, and the
 * tokens that supply the names are used both for setting it by name and for registering the
 * enumeration.
 */
#include "simulationAnalysis/capture/oxDisplaySystemDataCapture.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDisplaySystemDataCapture::OxDisplaySystemDataCapture(OxDisplaySystemDataCapture const& other)
    : OxXmlCompoundType(other),
      m_title(other.m_title),
      m_left(other.m_left),
      m_right(other.m_right),
      m_plotType(other.m_plotType) {}

OxDisplaySystemDataCapture::~OxDisplaySystemDataCapture() = default;

OxDisplaySystemDataCapture& OxDisplaySystemDataCapture::operator=(OxDisplaySystemDataCapture const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_title = other.m_title;
    m_left = other.m_left;
    m_right = other.m_right;
    m_plotType = other.m_plotType;
  }
  return *this;
}

bool OxDisplaySystemDataCapture::operator==(OxDisplaySystemDataCapture const& other) const {
  return OxXmlCompoundType::operator==(other) && m_title == other.m_title && m_left == other.m_left &&
         m_right == other.m_right && m_plotType == other.m_plotType;
}

// The position of a name in plotTypeTokens() is the value stored: "barChart" is found at position
// 1 and stores 1. The order of that list must therefore follow the PlotType enumeration.
void OxDisplaySystemDataCapture::setPlotType(std::string const& name) {
  std::vector<std::string> const& names = plotTypeTokens();
  for (unsigned int value = 0; value < names.size(); ++value)
    if (names[value] == name) m_plotType.value() = value;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept.
std::vector<std::string> const& OxDisplaySystemDataCapture::plotTypeTokens() {
  static std::vector<std::string> const theNames = {OxSim::OxScrollingCurveToken.localName(),
                                                    OxSim::OxBarChartToken.localName()};
  return theNames;
}

// Pairs each value with the same token that plotTypeTokens() lists at that position. A new plot
// type needs an entry here, in that list, in the enumeration and in numPlotTypes().
void OxDisplaySystemDataCapture::registerEnumerations() {
  m_plotType.setEnumString(scrollingCurve, OxSim::OxScrollingCurveToken.localName());
  m_plotType.setEnumString(barChart, OxSim::OxBarChartToken.localName());
}

void OxDisplaySystemDataCapture::registerComponents() {
  registerEnumerations();
  registerComponent(OxSim::OxTitleToken, &m_title);
  registerComponent(OxSim::OxLeftSystemDataCaptureToken, &m_left);
  registerComponent(OxSim::OxRightSystemDataCaptureToken, &m_right);
  registerComponent(OxSim::OxPlotTypeToken, &m_plotType);
}

bool OxDisplaySystemDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDisplaySystemDataCapture const*>(other);
}

OxDisplaySystemDataCapture OxDisplaySystemDataCapture::testObject() {
  OxDisplaySystemDataCapture plot;
  plot.setTitle("Plot 1");
  plot.setLeftSystemDataCapture(OxSystemDataCapture::testObject());
  plot.setRightSystemDataCapture(OxSystemDataCapture::testObject());
  return plot;
}

bool OxDisplaySystemDataCapture::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDisplaySystemDataCapture.xml",
                                  OxSim::OxDisplaySystemDataCaptureToken);
}
