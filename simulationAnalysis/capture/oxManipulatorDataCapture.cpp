#include "simulationAnalysis/capture/oxManipulatorDataCapture.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorDataCapture::OxManipulatorDataCapture(OxManipulatorDataCapture const& other)
    : OxXmlCompoundType(other),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_dataCaptureTypeVector(other.m_dataCaptureTypeVector),
      m_linkDataCaptureVector(other.m_linkDataCaptureVector),
      m_endEffectorDataCaptureVector(other.m_endEffectorDataCaptureVector) {}

OxManipulatorDataCapture::~OxManipulatorDataCapture() = default;

OxManipulatorDataCapture& OxManipulatorDataCapture::operator=(OxManipulatorDataCapture const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorIndex = other.m_manipulatorIndex;
    m_dataCaptureTypeVector = other.m_dataCaptureTypeVector;
    m_linkDataCaptureVector = other.m_linkDataCaptureVector;
    m_endEffectorDataCaptureVector = other.m_endEffectorDataCaptureVector;
  }
  return *this;
}

bool OxManipulatorDataCapture::operator==(OxManipulatorDataCapture const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulatorIndex == other.m_manipulatorIndex &&
         m_dataCaptureTypeVector == other.m_dataCaptureTypeVector &&
         m_linkDataCaptureVector == other.m_linkDataCaptureVector &&
         m_endEffectorDataCaptureVector == other.m_endEffectorDataCaptureVector;
}

void OxManipulatorDataCapture::registerComponents() {
  registerComponent(OxSim::OxManipulatorIndexToken, &m_manipulatorIndex);
  registerComponent(OxSim::OxDataCaptureTypeVectorToken, &m_dataCaptureTypeVector);
  registerComponent(OxSim::OxLinkDataCaptureVectorToken, &m_linkDataCaptureVector);
  registerComponent(OxSim::OxEndEffectorDataCaptureVectorToken, &m_endEffectorDataCaptureVector);
}

bool OxManipulatorDataCapture::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorDataCapture const*>(other);
}

OxManipulatorDataCapture OxManipulatorDataCapture::testObject() {
  OxManipulatorDataCapture capture;
  capture.linkDataCaptureVector().pushBack(OxLinkDataCapture::testObject());
  return capture;
}

bool OxManipulatorDataCapture::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorDataCapture.xml",
                                  OxSim::OxManipulatorDataCaptureToken);
}
