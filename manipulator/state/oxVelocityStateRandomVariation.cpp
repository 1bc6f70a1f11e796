/*
 * Draws a random velocity state around a given one. The linear and angular velocity of the base
 * each get an offset of normally distributed length along a random unit direction; the joint rates
 * go to a shared helper together with their sigmas. The draws happen in a fixed sequence, so the
 * order of the statements is part of the behaviour, and moving one changes what a seeded run
 * yields. Copying, comparison and registration name the same four sigma members and have to stay
 * in step.
 */
#include "manipulator/state/oxVelocityStateRandomVariation.h"

#include <typeinfo>

#include "foundCore/oxRandom.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxVelocityStateRandomVariation::OxVelocityStateRandomVariation(OxVelocityStateRandomVariation const& other)
    : OxXmlCompoundType(other),
      m_jointSigmas(other.m_jointSigmas),
      m_defaultJointSigma(other.m_defaultJointSigma),
      m_linearSigma(other.m_linearSigma),
      m_angularSigma(other.m_angularSigma) {}

OxVelocityStateRandomVariation& OxVelocityStateRandomVariation::operator=(
    OxVelocityStateRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_jointSigmas = other.m_jointSigmas;
    m_defaultJointSigma = other.m_defaultJointSigma;
    m_linearSigma = other.m_linearSigma;
    m_angularSigma = other.m_angularSigma;
  }
  return *this;
}

OxXmlObject* OxVelocityStateRandomVariation::clone() const {
  return new OxVelocityStateRandomVariation(*this);
}

OxXmlObject* OxVelocityStateRandomVariation::newObject() const {
  return new OxVelocityStateRandomVariation();
}

bool OxVelocityStateRandomVariation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxVelocityStateRandomVariation const*>(other);
}

bool OxVelocityStateRandomVariation::operator==(OxVelocityStateRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_jointSigmas == other.m_jointSigmas &&
         m_defaultJointSigma == other.m_defaultJointSigma && m_linearSigma == other.m_linearSigma &&
         m_angularSigma == other.m_angularSigma;
}

void OxVelocityStateRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxVelocityStateRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxJointVelocityOneSigmasToken, &m_jointSigmas);
  registerComponent(OxManip::OxDefaultJointVelocityOneSigmaToken, &m_defaultJointSigma);
  registerComponent(OxManip::OxBaseLinearVelocityOneSigmaToken, &m_linearSigma);
  registerComponent(OxManip::OxBaseAngularVelocityOneSigmaToken, &m_angularSigma);
}

OxVelocityStateRandomVariation OxVelocityStateRandomVariation::testObject() {
  OxVelocityStateRandomVariation variation;
  variation.setBaseLinearVelocityOneSigma(0.5);
  variation.setBaseAngularVelocityOneSigma(0.17453292519943295);
  // Two sigmas stand against the four joints of OxVelocityState::testObject(), so the draw in the
  // self test needs the default for joints 2 and 3.
  variation.setJointVelocityOneSigmas(RealVector(2, OxXmlBasicType<double>(0.5)));
  variation.setDefaultJointVelocityOneSigma(0.0);
  return variation;
}

void OxVelocityStateRandomVariation::getRandomVelocityState(OxVelocityState const& source,
                                                            OxVelocityState& result) const {
  // The sigma belongs to a signed length, not to each axis. A draw of -0.5 with the direction (0,
  // 0, 1) adds (0, 0, -0.5), so a negative length just reverses the direction.
  double const a = OxRandom::normalRandom(0.0, m_linearSigma.value());
  // Each draw has a statement of its own because C++ leaves the order in which function arguments
  // are evaluated open; nested in one call, the sequence could differ between compilers.
  OxVector const u = OxRandom::randomUnitVector();
  double const b = OxRandom::normalRandom(0.0, m_angularSigma.value());
  OxVector const w = OxRandom::randomUnitVector();
  OxGeneralMotion const& v = source.generalVelocity();
  // Both sums are complete before the setter runs, so v may refer to the velocity of result
  // itself.
  result.setGeneralVelocity(OxGeneralMotion(v.linear() + u * a, v.angular() + w * b));
  // Setting the base velocity left the joint rates alone, so the original rates are still there
  // when source and result are the same object.
  OxRandomVariationDetail::randomJointValues(source.jointVelocities(), m_jointSigmas,
                                             defaultJointVelocityOneSigma(), result.jointVelocities());
}

bool OxVelocityStateRandomVariation::selfTest() const {
  OxVelocityStateRandomVariation const sample = testObject();
  bool const ok = OxXml::roundTripSelfTest(sample, "OxVelocityStateRandomVariation.xml",
                                           OxManip::OxVelocityStateRandomVariationToken);
  // The answer comes from the round trip alone; the draw below adds a run of the sampling path
  // under the test seed.
  OxRandomVariationDetail::SeededDraws const seeded(OxRandomVariationDetail::selfTestSeed);
  OxVelocityState drawn;
  sample.getRandomVelocityState(OxVelocityState::testObject(), drawn);
  return ok;
}
