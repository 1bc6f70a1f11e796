#include "manipulator/state/oxPositionStateRandomVariation.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxPositionStateRandomVariation::OxPositionStateRandomVariation(OxPositionStateRandomVariation const& other)
    : OxXmlCompoundType(other),
      m_jointSigmas(other.m_jointSigmas),
      m_defaultJointSigma(other.m_defaultJointSigma),
      m_baseSigma(other.m_baseSigma),
      m_angleSigma(other.m_angleSigma) {}

OxPositionStateRandomVariation& OxPositionStateRandomVariation::operator=(
    OxPositionStateRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_jointSigmas = other.m_jointSigmas;
    m_defaultJointSigma = other.m_defaultJointSigma;
    m_baseSigma = other.m_baseSigma;
    m_angleSigma = other.m_angleSigma;
  }
  return *this;
}

OxXmlObject* OxPositionStateRandomVariation::clone() const {
  return new OxPositionStateRandomVariation(*this);
}

OxXmlObject* OxPositionStateRandomVariation::newObject() const {
  return new OxPositionStateRandomVariation();
}

bool OxPositionStateRandomVariation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPositionStateRandomVariation const*>(other);
}

bool OxPositionStateRandomVariation::operator==(OxPositionStateRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_jointSigmas == other.m_jointSigmas &&
         m_defaultJointSigma == other.m_defaultJointSigma && m_baseSigma == other.m_baseSigma &&
         m_angleSigma == other.m_angleSigma;
}

void OxPositionStateRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPositionStateRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxJointPositionOneSigmasToken, &m_jointSigmas);
  registerComponent(OxManip::OxDefaultJointPositionOneSigmaToken, &m_defaultJointSigma);
  registerComponent(OxManip::OxBasePositionOneSigmaToken, &m_baseSigma);
  registerComponent(OxManip::OxBaseAngleOneSigmaToken, &m_angleSigma);
}

OxPositionStateRandomVariation OxPositionStateRandomVariation::testObject() {
  OxPositionStateRandomVariation variation;
  variation.setBasePositionOneSigma(0.1);
  variation.setBaseAngleOneSigma(0.03490658503988659);
  variation.setJointPositionOneSigmas(RealVector(2, OxXmlBasicType<double>(0.1)));
  variation.setDefaultJointPositionOneSigma(0.0);
  return variation;
}

void OxPositionStateRandomVariation::getRandomPositionState(OxPositionState const& source,
                                                            OxPositionState& result) const {
  OxCoordinateSystemTransformation const offset =
      OxRandomVariationDetail::randomRigidOffset(m_baseSigma.value(), m_angleSigma.value());
  result.setCoordSysXForm(source.coordSysXForm() * offset);
  OxRandomVariationDetail::randomJointValues(source.jointPositions(), m_jointSigmas,
                                             defaultJointPositionOneSigma(), result.jointPositions());
}

bool OxPositionStateRandomVariation::selfTest() const {
  OxPositionStateRandomVariation const sample = testObject();
  bool const ok = OxXml::roundTripSelfTest(sample, "OxPositionStateRandomVariation.xml",
                                           OxManip::OxPositionStateRandomVariationToken);
  OxRandomVariationDetail::SeededDraws const seeded(OxRandomVariationDetail::selfTestSeed);
  OxPositionState drawn;
  sample.getRandomPositionState(OxPositionState::testObject(), drawn);
  return ok;
}
