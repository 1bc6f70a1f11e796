#include "manipulator/state/oxSurfacePropertyRandomVariation.h"

#include <typeinfo>

#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxRandom.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxSurfacePropertyRandomVariation::OxSurfacePropertyRandomVariation(
    OxSurfacePropertyRandomVariation const& other)
    : OxXmlCompoundType(other),
      m_material(other.m_material),
      m_springSigma(other.m_springSigma),
      m_damperSigma(other.m_damperSigma),
      m_defaultSpring(other.m_defaultSpring),
      m_defaultDamper(other.m_defaultDamper) {}

OxSurfacePropertyRandomVariation& OxSurfacePropertyRandomVariation::operator=(
    OxSurfacePropertyRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_material = other.m_material;
    m_springSigma = other.m_springSigma;
    m_damperSigma = other.m_damperSigma;
    m_defaultSpring = other.m_defaultSpring;
    m_defaultDamper = other.m_defaultDamper;
  }
  return *this;
}

OxXmlObject* OxSurfacePropertyRandomVariation::clone() const {
  return new OxSurfacePropertyRandomVariation(*this);
}

OxXmlObject* OxSurfacePropertyRandomVariation::newObject() const {
  return new OxSurfacePropertyRandomVariation();
}

bool OxSurfacePropertyRandomVariation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSurfacePropertyRandomVariation const*>(other);
}

bool OxSurfacePropertyRandomVariation::operator==(OxSurfacePropertyRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_material == other.m_material &&
         m_springSigma == other.m_springSigma && m_damperSigma == other.m_damperSigma &&
         m_defaultSpring == other.m_defaultSpring && m_defaultDamper == other.m_defaultDamper;
}

void OxSurfacePropertyRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSurfacePropertyRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxSurfaceMaterialToken, &m_material);
  registerComponent(OxManip::OxTensionSpringConstantRandomVariationToken, &m_springSigma);
  registerComponent(OxManip::OxTensionDamperConstantRandomVariationToken, &m_damperSigma);
  registerComponent(OxManip::OxDefaultSpringConstantToken, &m_defaultSpring);
  registerComponent(OxManip::OxDefaultDamperConstantToken, &m_defaultDamper);
}

OxSurfacePropertyRandomVariation OxSurfacePropertyRandomVariation::testObject() {
  OxSurfacePropertyRandomVariation variation;
  variation.setMaterial("metal");
  variation.setTensionSpringConstantOneSigma(1000.0);
  variation.setTensionDamperConstantOneSigma(1.0);
  variation.setDefaultSpringConstant(10000.0);
  variation.setDefaultDamperConstant(10.0);
  return variation;
}

void OxSurfacePropertyRandomVariation::getRandomSurfaceProperty(OxDataMap const& source,
                                                                OxDataMap& result) const {
  double spring = defaultSpringConstant();
  double damper = defaultDamperConstant();
  source.lookup(OxManip::OxSurfaceTensionSpringConstantToken, spring);
  source.lookup(OxManip::OxSurfaceTensionDamperConstantToken, damper);
  double const drawnSpring = OxNonNegReal(OxRandom::normalRandom(spring, tensionSpringConstantOneSigma()));
  double const drawnDamper = OxNonNegReal(OxRandom::normalRandom(damper, tensionDamperConstantOneSigma()));
  if (&result != &source) result = source;
  result.add(OxManip::OxSurfaceTensionSpringConstantToken, drawnSpring);
  result.add(OxManip::OxSurfaceTensionDamperConstantToken, drawnDamper);
}

bool OxSurfacePropertyRandomVariation::selfTest() const {
  OxSurfacePropertyRandomVariation const sample = testObject();
  bool const ok = OxXml::roundTripSelfTest(sample, "OxSurfacePropertyRandomVariation.xml",
                                           OxManip::OxSurfacePropertyRandomVariationToken);
  OxRandomVariationDetail::SeededDraws const seeded(OxRandomVariationDetail::selfTestSeed);
  OxDataMap drawn;
  sample.getRandomSurfaceProperty(OxRandomVariationDetail::selfTestSurfaceProperties(), drawn);
  return ok;
}
