/*
 * Keeps the step, order and type that integrators share, and copies, compares and registers them
 * for reading and writing. The stepping and the history belong to the derived class, reached from
 * here through the virtual reset(). Changing the type restarts the integration, while changing the
 * step or assigning does not.
 */
#include "simulation/integrators/oxBaseIntegrator.h"

#include "simulation/oxSimTokens.h"

OxBaseIntegrator::OxBaseIntegrator() = default;

OxBaseIntegrator::OxBaseIntegrator(OxBaseIntegrator const& other)
    : OxXmlCompoundType(other),
      m_timeStep(other.m_timeStep),
      m_integrationOrder(other.m_integrationOrder),
      m_integrationType(other.m_integrationType) {}

OxBaseIntegrator& OxBaseIntegrator::operator=(OxBaseIntegrator const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_timeStep = other.m_timeStep;
    m_integrationOrder = other.m_integrationOrder;
    // Takes over only the number, as setIntegrationType() does, but without a reset: a derived
    // class has to bring its own history into line.
    m_integrationType = other.m_integrationType.value();
  }
  return *this;
}

void OxBaseIntegrator::setTimeStep(double h) {
  // A NaN fails this comparison too, so it is ignored like 0 or -0.001 and the previous step
  // stays.
  if (h > 0.0) m_timeStep.setValue(h);
}

void OxBaseIntegrator::setIntegrationType(unsigned int type) {
  m_integrationType = type;
  // Must follow the store, because a derived reset() may size its histories for the type it finds.
  reset();
}

void OxBaseIntegrator::registerEnumerations() {
  m_integrationType.setEnumString(FIRST_DERIVATIVES_ONLY, OxSim::OxFirstDerivativesOnlyToken.localName());
  m_integrationType.setEnumString(FIRST_AND_SECOND_DERIVATIVES, OxSim::OxFirstAndSecondDerivativesToken.localName());
  m_integrationType.setEnumString(GENERAL_MOTION, OxSim::OxGeneralMotionTypeToken.localName());
}

bool OxBaseIntegrator::xmlInit() {
  // The enumeration names are in place before the compound's initialization runs.
  registerEnumerations();
  return OxXmlCompoundType::xmlInit();
}

bool OxBaseIntegrator::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxBaseIntegrator::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxBaseIntegrator::registerComponents() {
  registerComponent(OxSim::OxTimeStepToken, &m_timeStep);
  registerComponent(OxSim::OxIntegrationOrderToken, &m_integrationOrder);
  registerComponent(OxSim::OxIntegrationTypeToken, &m_integrationType);
}

bool OxBaseIntegrator::operator==(OxBaseIntegrator const& other) const {
  return OxXmlCompoundType::operator==(other) && m_timeStep == other.m_timeStep &&
         m_integrationOrder == other.m_integrationOrder && m_integrationType == other.m_integrationType;
}

char const* OxBaseIntegrator::typeName(unsigned int type) {
  switch (type) {
    case FIRST_DERIVATIVES_ONLY:
      return "FIRST_DERIVATIVES_ONLY";
    case FIRST_AND_SECOND_DERIVATIVES:
      return "FIRST_AND_SECOND_DERIVATIVES";
    case GENERAL_MOTION:
      return "GENERAL_MOTION";
    default:
      return "UNKNOWN";
  }
}
