#include "simulationAnalysis/capture/oxLinkDataCapture.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxLinkDataCapture::OxLinkDataCapture(OxLinkDataCapture const& other)
    : OxXmlCompoundType(other),
      m_linkIdentification(other.m_linkIdentification),
      m_dataCaptureTypeVector(other.m_dataCaptureTypeVector) {}

OxLinkDataCapture::~OxLinkDataCapture() = default;

OxLinkDataCapture& OxLinkDataCapture::operator=(OxLinkDataCapture const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_linkIdentification = other.m_linkIdentification;
    m_dataCaptureTypeVector = other.m_dataCaptureTypeVector;
  }
  return *this;
}

bool OxLinkDataCapture::operator==(OxLinkDataCapture const& other) const {
  return OxXmlCompoundType::operator==(other) && m_linkIdentification == other.m_linkIdentification &&
         m_dataCaptureTypeVector == other.m_dataCaptureTypeVector;
}

void OxLinkDataCapture::registerComponents() {
  registerComponent(OxSim::OxLinkIdentificationToken, &m_linkIdentification);
  registerComponent(OxSim::OxDataCaptureTypeVectorToken, &m_dataCaptureTypeVector);
}

bool OxLinkDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkDataCapture const*>(other);
}

OxLinkDataCapture OxLinkDataCapture::testObject() {
  OxLinkDataCapture capture;
  capture.setLinkIdentifier("link-3");
  return capture;
}

bool OxLinkDataCapture::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxLinkDataCapture.xml", OxSim::OxLinkDataCaptureToken);
}
