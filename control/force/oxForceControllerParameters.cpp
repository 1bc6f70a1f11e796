/*
 * Turns a force error into a twist with a proportional-integral law and a gain matrix, keeping the
 * integral and the time of the last call from one step to the next. Successive velocity calls
 * build on each other, so one controller should follow one error signal on one clock. Copies and
 * comparisons take in this running state, whereas only the gains are registered as components.
 */
#include "control/force/oxForceControllerParameters.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// The same row object is refilled in all six columns on each pass, which clears the 0.5 of the
// pass before: at r = 1, column 0 returns to 0 and column 1 becomes 0.5.
OxForceControllerParameters::OxForceControllerParameters() {
  OxXmlVectorType<OxXmlBasicType<double> > row;
  row.resize(6);
  for (unsigned int r = 0; r < 6; ++r) {
    for (unsigned int c = 0; c < 6; ++c) row[c].value() = r == c ? 0.5 : 0.0;
    m_D.pushBack(row);
  }
}

OxForceControllerParameters::OxForceControllerParameters(OxForceControllerParameters const& other)
    : OxXmlCompoundType(other),
      m_kp(other.m_kp),
      m_ki(other.m_ki),
      m_D(other.m_D),
      m_integral(other.m_integral),
      m_lastTime(other.m_lastTime) {}

OxForceControllerParameters& OxForceControllerParameters::operator=(
    OxForceControllerParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_kp = other.m_kp;
    m_ki = other.m_ki;
    m_D = other.m_D;
    m_integral = other.m_integral;
    m_lastTime = other.m_lastTime;
  }
  return *this;
}

bool OxForceControllerParameters::operator==(OxForceControllerParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_kp == other.m_kp && m_ki == other.m_ki &&
         m_D == other.m_D && m_integral == other.m_integral && m_lastTime == other.m_lastTime;
}

bool OxForceControllerParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxForceControllerParameters const*>(other);
}

void OxForceControllerParameters::registerComponents() {
  registerComponent(OxControl::OxKpToken, &m_kp);
  registerComponent(OxControl::OxKiToken, &m_ki);
  registerComponent(OxControl::OxDToken, &m_D);
}

// Const, yet it advances the mutable state, so repeating a call can give another result. With kp
// 0.25, ki 0.05, the default D and a force x error of 1 at times 1 and 2, the first call yields
// 0.5 * 0.25 = 0.125; the second first adds 1 * (2 - 1) to the integral and yields 0.5 * (0.25 +
// 0.05) = 0.15.
bool OxForceControllerParameters::calculateVelocity(OxGeneralForce const& error, double const& time,
                                                    OxGeneralMotion& velocity) const {
  // A NaN last time counts as set, as any value other than 0 does.
  if (!(m_lastTime == 0.0)) m_integral += error * (time - m_lastTime);
  // Must follow the integration, which needs the previous time; stored earlier, the interval would
  // always be zero.
  m_lastTime = time;
  double const kp = m_kp.value();
  double const ki = m_ki.value();
  double u[6];
  for (unsigned int c = 0; c < 6; ++c) u[c] = kp * error[c] + ki * m_integral[c];
  unsigned int const rows = m_D.size() < 6 ? m_D.size() : 6;
  for (unsigned int r = 0; r < 6; ++r) {
    double w = 0.0;
    if (r < rows) {
      auto const& row = m_D[r];
      unsigned int const columns = row.size() < 6 ? row.size() : 6;
      for (unsigned int c = 0; c < columns; ++c) w += row[c].value() * u[c];
    }
    velocity.setScalarValue(r, w);
  }
  return true;
}

OxForceControllerParameters OxForceControllerParameters::testObject() {
  OxForceControllerParameters parameters;
  parameters.setKp(0.25);
  parameters.setKi(0.05);
  return parameters;
}

bool OxForceControllerParameters::selfTest() const {
  // The integral state is not written, so only a fresh controller survives
  // the file; copies carry it and are checked with a used one.
  bool result = OxXml::roundTripSelfTest(testObject(), "OxForceControllerParameters.xml",
                                         OxControl::OxForceControllerParametersToken);
  OxForceControllerParameters used = testObject();
  OxGeneralMotion velocity;
  used.calculateVelocity(OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6)), 1.0, velocity);
  // The second call is what makes the integral non-zero, so a copy that dropped it would compare
  // unequal.
  used.calculateVelocity(OxGeneralForce(OxVector(1, 2, 3), OxVector(4, 5, 6)), 2.0, velocity);
  OxForceControllerParameters const copied(used);
  OxForceControllerParameters assigned;
  assigned = used;
  return result && copied == used && assigned == used;
}
