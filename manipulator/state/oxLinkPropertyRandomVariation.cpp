/*
 * Bundles the random variations of one link, so that they are copied, compared and written as a
 * unit. The object draws nothing itself: a caller fetches a member variation and asks that one for
 * a draw. Each member is registered as a nested component, and the surface vector as a single
 * component whatever its length. The self-test covers the XML round trip and then the draws.
 */
#include "manipulator/state/oxLinkPropertyRandomVariation.h"

#include <typeinfo>

#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxRandomVariationDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Matches the extern template declaration in the header: files that include it rely on this one
// instantiation, and without it their links could fail.
template class OxXmlVectorType<OxSurfacePropertyRandomVariation>;

OxLinkPropertyRandomVariation::OxLinkPropertyRandomVariation(OxLinkPropertyRandomVariation const& other)
    : OxXmlCompoundType(other),
      m_kinematics(other.m_kinematics),
      m_mass(other.m_mass),
      m_actuator(other.m_actuator),
      m_surfaces(other.m_surfaces) {}

// The surface vector is replaced as a whole, so entries the target held before are not kept beside
// the new ones.
OxLinkPropertyRandomVariation& OxLinkPropertyRandomVariation::operator=(
    OxLinkPropertyRandomVariation const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_kinematics = other.m_kinematics;
    m_mass = other.m_mass;
    m_actuator = other.m_actuator;
    m_surfaces = other.m_surfaces;
  }
  return *this;
}

OxXmlObject* OxLinkPropertyRandomVariation::clone() const { return new OxLinkPropertyRandomVariation(*this); }

// Gives a blank object with zero actuator and kinematics sigmas and none of this one's values;
// clone() is the one that carries them over.
OxXmlObject* OxLinkPropertyRandomVariation::newObject() const { return new OxLinkPropertyRandomVariation(); }

bool OxLinkPropertyRandomVariation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkPropertyRandomVariation const*>(other);
}

bool OxLinkPropertyRandomVariation::operator==(OxLinkPropertyRandomVariation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_kinematics == other.m_kinematics &&
         m_mass == other.m_mass && m_actuator == other.m_actuator && m_surfaces == other.m_surfaces;
}

// The first three element names are also the root names that a member variation's own self-test
// would use, as the kinematics and actuator ones do, so changing a token affects both forms.
void OxLinkPropertyRandomVariation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxLinkPropertyRandomVariation));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxLinkKinematicsRandomVariationToken, &m_kinematics);
  registerComponent(OxManip::OxMassPropertyRandomVariationToken, &m_mass);
  registerComponent(OxManip::OxJointActuatorRandomVariationToken, &m_actuator);
  registerComponent(OxManip::OxSurfacePropertyRandomVariationVectorToken, &m_surfaces);
}

// Puts one entry in the surface vector, which selfTest() needs: it fails on an empty one.
OxLinkPropertyRandomVariation OxLinkPropertyRandomVariation::testObject() {
  OxLinkPropertyRandomVariation variation;
  variation.setLinkKinematicsVariation(OxLinkKinematicsRandomVariation::testObject());
  variation.setMassPropertyVariation(OxMassPropertyRandomVariation::testObject());
  variation.setJointActuatorVariation(OxJointActuatorRandomVariation::testObject());
  SurfaceVector surfaces;
  surfaces.pushBack(OxSurfacePropertyRandomVariation::testObject());
  variation.setSurfacePropertyVariationVector(surfaces);
  return variation;
}

bool OxLinkPropertyRandomVariation::selfTest() const {
  OxLinkPropertyRandomVariation const sample = testObject();
  bool const ok = OxXml::roundTripSelfTest(sample, "OxLinkPropertyRandomVariation.xml",
                                           OxManip::OxLinkPropertyRandomVariationToken);
  // One draw from each member variation; they need only complete.
  OxRandomVariationDetail::SeededDraws const seeded(OxRandomVariationDetail::selfTestSeed);
  // The draws run in a fixed order, kinematics, mass, then surface, within the lifetime of the
  // seeded object. The joint actuator is left out because it has no draw method.
  OxCoordinateSystemTransformation offset;
  sample.linkKinematicsVariation().getRandomLinkKinematicsOffset(offset);
  OxRigidBodyMassProperties drawnMass;
  sample.massPropertyVariation().getRandomMassProperty(OxRandomVariationDetail::selfTestMassProperties(),
                                                       drawnMass);
  OxDataMap drawnSurface;
  // Guards the access to entry 0. With an empty vector the draw is skipped and the return below
  // reports failure, even if the round trip succeeded.
  if (sample.surfacePropertyVariationVector().size() > 0) {
    sample.surfacePropertyVariationVector()[0].getRandomSurfaceProperty(
        OxRandomVariationDetail::selfTestSurfaceProperties(), drawnSurface);
  }
  return ok && sample.surfacePropertyVariationVector().size() > 0;
}
