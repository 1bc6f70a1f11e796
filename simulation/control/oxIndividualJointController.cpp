/*
 * Computes the output of a proportional-derivative servo for a single joint and estimates how fast
 * that servo settles. control() and settlingTimeBound() choose between derived and explicit gains
 * through the same flag, so both describe the same servo; the on switch and the output limits
 * affect control() alone. The remaining code carries the settings through copying, comparison and
 * XML: a new member has to be entered in the copy constructor, the assignment, operator== and
 * registerComponents() alike.
 */
#include "simulation/control/oxIndividualJointController.h"

#include <typeinfo>

#include "foundCore/oxMath.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxIndividualJointController::OxIndividualJointController(OxIndividualJointController const& other)
    : OxXmlCompoundType(other),
      m_isOn(other.m_isOn),
      m_dampingRatio(other.m_dampingRatio),
      m_undampedFrequency(other.m_undampedFrequency),
      m_assumedInertia(other.m_assumedInertia),
      m_minOutput(other.m_minOutput),
      m_maxOutput(other.m_maxOutput),
      m_explicitPositionGain(other.m_explicitPositionGain),
      m_explicitVelocityGain(other.m_explicitVelocityGain),
      m_useExplicitGains(other.m_useExplicitGains) {}

OxIndividualJointController::~OxIndividualJointController() = default;

OxIndividualJointController& OxIndividualJointController::operator=(
    OxIndividualJointController const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_isOn = other.m_isOn;
    m_dampingRatio = other.m_dampingRatio;
    m_undampedFrequency = other.m_undampedFrequency;
    m_assumedInertia = other.m_assumedInertia;
    m_minOutput = other.m_minOutput;
    m_maxOutput = other.m_maxOutput;
    m_explicitPositionGain = other.m_explicitPositionGain;
    m_explicitVelocityGain = other.m_explicitVelocityGain;
    m_useExplicitGains = other.m_useExplicitGains;
  }
  return *this;
}

bool OxIndividualJointController::operator==(OxIndividualJointController const& other) const {
  return OxXmlCompoundType::operator==(other) && m_isOn == other.m_isOn &&
         m_dampingRatio == other.m_dampingRatio && m_undampedFrequency == other.m_undampedFrequency &&
         m_assumedInertia == other.m_assumedInertia && m_minOutput == other.m_minOutput &&
         m_maxOutput == other.m_maxOutput && m_explicitPositionGain == other.m_explicitPositionGain &&
         m_explicitVelocityGain == other.m_explicitVelocityGain &&
         m_useExplicitGains == other.m_useExplicitGains;
}

double OxIndividualJointController::control(double q, double qDesired, double v, double vDesired,
                                            double bias) const {
  double u = 0.0;
  if (isOn()) {
    double kp = explicitPositionGain();
    double kd = explicitVelocityGain();
    // Derived gains replace the explicit ones read above. With z = 1, wn = 50 and I = 1 they are
    // 2500 and 100, so a position error of 0.01, a velocity error of -0.1 and no bias give 25 - 10
    // = 15.
    if (!useExplicitGainsIgnoreDampingRatioAndFrequency()) {
      double const wn = undampedFrequency();
      kp = assumedInertia() * wn * wn;
      kd = 2.0 * dampingRatio() * wn * assumedInertia();
    }
    u = bias + kp * (qDesired - q) + kd * (vDesired - v);
  }
  // The limits also act on the 0 of a servo that is off: with limits 2 and 10 it returns 2. The
  // minimum is applied last, so it wins if it exceeds the maximum.
  if (u > maximumOutput()) u = maximumOutput();
  if (minimumOutput() > u) u = minimumOutput();
  return u;
}

double OxIndividualJointController::settlingTimeBound() const {
  double zetaOmega = dampingRatio() * undampedFrequency();
  if (useExplicitGainsIgnoreDampingRatioAndFrequency()) {
    double const inertia = assumedInertia();
    double const wn = OxMath::sqrt(explicitPositionGain() / OxMath::nonZeroPos(inertia));
    zetaOmega = explicitVelocityGain() / OxMath::nonZeroPos(2.0 * inertia * wn) * wn;
  }
  return 4.0 / OxMath::nonZeroPos(zetaOmega);
}

void OxIndividualJointController::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxIndividualJointController));
  registerComponent(OxSim::OxIsOnToken, &m_isOn);
  registerComponent(OxSim::OxDampingRatioToken, &m_dampingRatio);
  registerComponent(OxSim::OxUndampedFrequencyToken, &m_undampedFrequency);
  registerComponent(OxSim::OxAssumedInertiaToken, &m_assumedInertia);
  registerComponent(OxSim::OxMinOutputToken, &m_minOutput);
  registerComponent(OxSim::OxMaxOutputToken, &m_maxOutput);
  registerComponent(OxSim::OxExplicitPositionGainToken, &m_explicitPositionGain);
  registerComponent(OxSim::OxExplicitVelocityGainToken, &m_explicitVelocityGain);
  registerComponent(OxSim::OxUseExplicitGainsIgnoreDampingRatioAndFrequencyToken, &m_useExplicitGains);
}

bool OxIndividualJointController::equality(OxXmlObject const* other) const {
  // Comparing the dynamic types first makes the static_cast valid, and makes an object of a
  // derived class unequal even when its servo members match.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxIndividualJointController const*>(other);
}

OxToken const& OxIndividualJointController::classToken() { return OxSim::OxIndividualJointControllerToken; }

OxIndividualJointController OxIndividualJointController::testObject() {
  OxIndividualJointController servo;
  // These three values differ from the member defaults, so a round trip that lost one of them
  // would not compare equal.
  servo.setUndampedFrequency(50.0);
  servo.setExplicitPositionGain(1.0);
  servo.setExplicitVelocityGain(1.5);
  return servo;
}

bool OxIndividualJointController::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxIndividualJointController.xml", classToken());
}
