/*
 * Gives the viewer settings their value behaviour: copying, comparison, registration under element
 * tokens and a round-trip self test. The plot settings and the plane are held by value, so copying
 * or comparing a viewer goes on into their own operators. registerComponents() binds the element
 * names to the members and gives the control modes their text. The member list is repeated in four
 * methods, which have to be kept in step.
 */
#include "simulation/viewer/oxViewerParameters.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// clone() copies through here. A member left out would silently take its header default, for
// example a frame rate of 40 where the source has 44.
OxViewerParameters::OxViewerParameters(OxViewerParameters const& other)
    : OxXmlCompoundType(other),
      m_frameRate(other.m_frameRate),
      m_runOnLoad(other.m_runOnLoad),
      m_initialControlMode(other.m_initialControlMode),
      m_initiallyControlledManipulator(other.m_initiallyControlledManipulator),
      m_timeScaleFactor(other.m_timeScaleFactor),
      m_renderableBvLevel(other.m_renderableBvLevel),
      m_dataPlotParameters(other.m_dataPlotParameters),
      m_outputDirectory(other.m_outputDirectory),
      m_outputFileName(other.m_outputFileName),
      m_zmpPlane(other.m_zmpPlane) {}

OxViewerParameters::~OxViewerParameters() = default;

OxViewerParameters& OxViewerParameters::operator=(OxViewerParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    // Here a forgotten member would keep the target's old value, not its default.
    m_frameRate = other.m_frameRate;
    m_runOnLoad = other.m_runOnLoad;
    m_initialControlMode = other.m_initialControlMode;
    m_initiallyControlledManipulator = other.m_initiallyControlledManipulator;
    m_timeScaleFactor = other.m_timeScaleFactor;
    m_renderableBvLevel = other.m_renderableBvLevel;
    m_dataPlotParameters = other.m_dataPlotParameters;
    m_outputDirectory = other.m_outputDirectory;
    m_outputFileName = other.m_outputFileName;
    m_zmpPlane = other.m_zmpPlane;
  }
  return *this;
}

bool OxViewerParameters::operator==(OxViewerParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_frameRate == other.m_frameRate &&
         m_runOnLoad == other.m_runOnLoad && m_initialControlMode == other.m_initialControlMode &&
         m_initiallyControlledManipulator == other.m_initiallyControlledManipulator &&
         m_timeScaleFactor == other.m_timeScaleFactor && m_renderableBvLevel == other.m_renderableBvLevel &&
         m_dataPlotParameters == other.m_dataPlotParameters && m_outputDirectory == other.m_outputDirectory &&
         m_outputFileName == other.m_outputFileName && m_zmpPlane == other.m_zmpPlane;
}

void OxViewerParameters::registerComponents() {
  // Each mode gets the local name of a token as its text, so endEffector (1) is paired with that
  // of OxEndEffectorControlModeToken. A new ControlMode value needs its own line here.
  m_initialControlMode.setEnumString(eyepoint, OxSim::OxEyepointToken.localName());
  m_initialControlMode.setEnumString(endEffector, OxSim::OxEndEffectorControlModeToken.localName());
  m_initialControlMode.setEnumString(centerOfInterest, OxSim::OxCenterOfInterestToken.localName());
  // The addresses passed are those of this object's own members, so they are good only while this
  // object lives.
  registerComponent(OxSim::OxFrameRateToken, &m_frameRate);
  registerComponent(OxSim::OxRunOnLoadToken, &m_runOnLoad);
  registerComponent(OxSim::OxInitialControlModeToken, &m_initialControlMode);
  registerComponent(OxSim::OxInitiallyControlledManipulatorToken, &m_initiallyControlledManipulator);
  registerComponent(OxSim::OxTimeScaleFactorToken, &m_timeScaleFactor);
  registerComponent(OxSim::OxRenderableBvLevelToken, &m_renderableBvLevel);
  // The nested settings are registered as one component; their element name is chosen here, by the
  // holder.
  registerComponent(OxSim::OxDataPlotParametersToken, &m_dataPlotParameters);
  registerComponent(OxSim::OxOutputDirectoryToken, &m_outputDirectory);
  registerComponent(OxSim::OxOutputFileNameToken, &m_outputFileName);
  registerComponent(OxSim::OxZmpPlaneToken, &m_zmpPlane);
}

bool OxViewerParameters::equality(OxXmlObject const* other) const {
  // Comparing exact types means that an object of a derived class is unequal to a plain
  // OxViewerParameters, even when all the values match.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxViewerParameters const*>(other);
}

OxViewerParameters OxViewerParameters::testObject() {
  OxViewerParameters viewer;
  // The four values set here differ from the defaults (40, false, eyepoint and 1.0), so they can
  // be told apart from those of a newly built object.
  viewer.setFrameRate(44u);
  viewer.setRunOnLoad(true);
  viewer.setInitialControlMode(endEffector);
  viewer.setTimeScaleFactor(2.0);
  return viewer;
}

bool OxViewerParameters::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxViewerParameters.xml", OxSim::OxViewerParametersToken);
}
