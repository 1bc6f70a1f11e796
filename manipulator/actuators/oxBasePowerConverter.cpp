/*
 * Keeps a converter's torque bounds and its link, and turns the calls without a joint index into
 * the indexed ones that the kinds implement. The index is read from the link at every call, so a
 * new link takes effect at once.
 */
#include "manipulator/actuators/oxBasePowerConverter.h"

#include <cmath>

#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"

OxBasePowerConverter::OxBasePowerConverter(OxBasePowerConverter const& other)
    : OxXmlCompoundType(other),
      m_minTorque(other.m_minTorque),
      m_maxTorque(other.m_maxTorque),
      m_link(other.m_link) {}

OxBasePowerConverter& OxBasePowerConverter::operator=(OxBasePowerConverter const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_minTorque = other.m_minTorque;
    m_maxTorque = other.m_maxTorque;
    m_link = other.m_link;
  }
  return *this;
}

bool OxBasePowerConverter::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxBasePowerConverter::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxBasePowerConverter::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxBasePowerConverter::registerComponents() {
  // A kind that overrides this must call it too, or its bounds are not registered.
  registerComponent(OxManip::OxMinTorqueToken, &m_minTorque);
  registerComponent(OxManip::OxMaxTorqueToken, &m_maxTorque);
}

void OxBasePowerConverter::scaleBy(double lengthFactor, double /*massFactor*/) {
  // A length factor of 2 gives 8, so bounds of -10 and 40 become -80 and 320. A factor of 1000
  // takes the default 1e300 to infinity, which still limits nothing.
  double const cube = std::pow(lengthFactor, 3.0);
  m_minTorque.setValue(m_minTorque.value() * cube);
  m_maxTorque.setValue(m_maxTorque.value() * cube);
}

void OxBasePowerConverter::limitOutputTorque(double& torque) const {
  // Bounds are read through the virtual getters, so a kind's overrides count. With bounds -5 and
  // 8, 12 becomes 8 and -7 becomes -5.
  if (torque > maxTorque())
    torque = maxTorque();
  else if (minTorque() > torque)
    torque = minTorque();
}

bool OxBasePowerConverter::operator==(OxBasePowerConverter const& other) const {
  return OxXmlCompoundType::operator==(other) && m_minTorque == other.m_minTorque &&
         m_maxTorque == other.m_maxTorque;
}

unsigned int OxBasePowerConverter::jointIndex() const { return m_link ? m_link->linkIndex() : 0xFFFFFFFFu; }

double OxBasePowerConverter::outputTorque(double input, OxActuatorState& state) const {
  // The unsigned first argument selects the indexed overload, so this does not call itself.
  return outputTorque(jointIndex(), input, state);
}

void OxBasePowerConverter::computeStateDerivatives(double input, OxActuatorState& state,
                                                   RealVector& derivatives) const {
  computeStateDerivatives(jointIndex(), input, state, derivatives);
}
