/*
 * Draws a randomly changed copy of a body's mass properties from a single number, the one sigma of
 * the mass. The mass is drawn first, and a zero there ends the work early; otherwise a first
 * moment is drawn about the old one and the result is repaired into a valid body. The two
 * deviation methods are offered to callers and take no part in that draw.
 */
#include "manipulator/state/oxMassPropertyRandomVariation.h"

#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxRandom.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxMassPropertyRandomVariation::OxMassPropertyRandomVariation(OxMassPropertyRandomVariation const& other)
    : OxXmlCompoundType(other), m_mass(other.m_mass) {}

OxMassPropertyRandomVariation& OxMassPropertyRandomVariation::operator=(
    OxMassPropertyRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_mass = other.m_mass;
  }
  return *this;
}

OxXmlObject* OxMassPropertyRandomVariation::clone() const { return new OxMassPropertyRandomVariation(*this); }

OxXmlObject* OxMassPropertyRandomVariation::newObject() const { return new OxMassPropertyRandomVariation(); }

bool OxMassPropertyRandomVariation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxMassPropertyRandomVariation const*>(other);
}

bool OxMassPropertyRandomVariation::operator==(OxMassPropertyRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_mass == other.m_mass;
}

void OxMassPropertyRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxMassPropertyRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxMassRandomVariationToken, &m_mass);
}

OxMassPropertyRandomVariation OxMassPropertyRandomVariation::testObject() {
  OxMassPropertyRandomVariation variation;
  variation.setMassOneSigma(5.0);
  return variation;
}

void OxMassPropertyRandomVariation::getRandomMassProperty(OxRigidBodyMassProperties const& source,
                                                          OxRigidBodyMassProperties& result) const {
  double const m = source.mass();
  // The null properties are the default-constructed ones: nullObject() is
  // repaired to a tiny positive mass, and a varied-away body has none.
  if (m == 0.0) {
    result = OxRigidBodyMassProperties();
    return;
  }
  double const s = massOneSigma();
  OxNonNegReal const drawnMass(OxRandom::normalRandom(m, s));
  // A draw below zero has been clamped to zero by now: mass 1 with sigma 5 and a draw of -2 ends
  // here with the null properties.
  if (drawnMass == OxNonNegReal(0.0)) {
    result = OxRigidBodyMassProperties();
    return;
  }
  // Copies first: result may be source.
  OxVector const h = source.firstMoment();
  OxSecondMoment const J = source.secondMoment();
  // Each deviation equals s * sqrt((sum of the other two diagonal entries - own entry) / (2m)),
  // with the source mass and not the drawn one. For m = 100, s = 5 and three diagonal entries of
  // 2, k is about 0.354 and each deviation is 0.354 * sqrt(2) = 0.5. The radicands stay
  // non-negative only while no diagonal entry exceeds the sum of the other two.
  double const k = s / OxMath::sqrt(2.0 * m);
  double const sigmaX = k * OxMath::sqrt(J.jyy() + J.jzz() - J.jxx());
  double const sigmaY = k * OxMath::sqrt(J.jxx() + J.jzz() - J.jyy());
  double const sigmaZ = k * OxMath::sqrt(J.jxx() + J.jyy() - J.jzz());
  // Separate statements fix the order x, y, z. As arguments of one call the draws could run in any
  // order, and the same seed could give different bodies.
  double const hx = OxRandom::normalRandom(h.x, sigmaX);
  double const hy = OxRandom::normalRandom(h.y, sigmaY);
  double const hz = OxRandom::normalRandom(h.z, sigmaZ);
  result.set(drawnMass, OxVector(hx, hy, hz), J, true);
  // Mass and first moment were drawn without regard to the second moment that is kept, so the
  // three together need not describe a possible body until this repair.
  result.makeValid();
}

double OxMassPropertyRandomVariation::diagonalDeviation(double a, double b) const {
  double const a2 = a * a;
  double const b2 = b * b;
  // The root is the rms value of x^2 + y^2 over a uniform solid ellipsoid with semi-axes a and b,
  // where x^4 averages 3a^4/35 and x^2 y^2 averages a^2 b^2/35. With a = b = 1 and sigma 5 the
  // result is 5 * sqrt(8/35), about 2.39.
  return massOneSigma() * OxMath::sqrt((3.0 * a2 * a2 + 2.0 * a2 * b2 + 3.0 * b2 * b2) / 35.0);
}

double OxMassPropertyRandomVariation::offDiagonalDeviation(double a, double b) const {
  // The matching rms value of x * y over the same ellipsoid; a = 2, b = 3 and sigma 5 give 30 /
  // 5.916, about 5.07.
  return a * massOneSigma() * b / OxMath::sqrt(35.0);
}

bool OxMassPropertyRandomVariation::selfTest() const {
  OxMassPropertyRandomVariation const sample = testObject();
  bool const ok = OxXml::roundTripSelfTest(sample, "OxMassPropertyRandomVariation.xml",
                                           OxManip::OxMassPropertyRandomVariationToken);
  // A one-sigma of 5 about mass 100 keeps the drawn mass far from zero, so
  // the repaired result must be a valid body.
  OxRandomVariationDetail::SeededDraws const seeded(OxRandomVariationDetail::selfTestSeed);
  OxRigidBodyMassProperties drawn;
  sample.getRandomMassProperty(OxRandomVariationDetail::selfTestMassProperties(), drawn);
  return drawn.isValid() && ok;
}
