#include "simulationAnalysis/capture/oxEndEffectorDataCapture.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxEndEffectorDataCapture::OxEndEffectorDataCapture(OxEndEffectorDataCapture const& other)
    : OxXmlCompoundType(other),
      m_endEffectorIndex(other.m_endEffectorIndex),
      m_dataCaptureTypeVector(other.m_dataCaptureTypeVector) {}

OxEndEffectorDataCapture::~OxEndEffectorDataCapture() = default;

OxEndEffectorDataCapture& OxEndEffectorDataCapture::operator=(OxEndEffectorDataCapture const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_endEffectorIndex = other.m_endEffectorIndex;
    m_dataCaptureTypeVector = other.m_dataCaptureTypeVector;
  }
  return *this;
}

bool OxEndEffectorDataCapture::operator==(OxEndEffectorDataCapture const& other) const {
  return OxXmlCompoundType::operator==(other) && m_endEffectorIndex == other.m_endEffectorIndex &&
         m_dataCaptureTypeVector == other.m_dataCaptureTypeVector;
}

void OxEndEffectorDataCapture::registerComponents() {
  registerComponent(OxSim::OxEndEffectorIndexToken, &m_endEffectorIndex);
  registerComponent(OxSim::OxDataCaptureTypeVectorToken, &m_dataCaptureTypeVector);
}

bool OxEndEffectorDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEndEffectorDataCapture const*>(other);
}

OxEndEffectorDataCapture OxEndEffectorDataCapture::testObject() {
  OxEndEffectorDataCapture capture;
  capture.setEndEffectorIndex(1u);
  return capture;
}

bool OxEndEffectorDataCapture::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxEndEffectorDataCapture.xml",
                                  OxSim::OxEndEffectorDataCaptureToken);
}
