/*
 * Deforms both meshes of a contact, first A and then B, by letting each mesh compute its own
 * deformation. OxDeformationContact::open() must come first, since it fills the Opening with the
 * distance and the shares sA and sB that scale the two displacements. Each mesh is worked on in
 * its own frame; the original mesh supplies the vertex and the undeformed points, while the
 * current mesh is the one changed.
 */
#include "simulation/deformation/oxMethodOfFiniteSphereProcessor.h"

#include <typeinfo>

#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "simulation/deformation/oxDeformationContact.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxMethodOfFiniteSphereProcessor::OxMethodOfFiniteSphereProcessor(OxMethodOfFiniteSphereProcessor const& other)
    : OxBaseDeformationProcessor(other),
      m_defaultRadiusOfInfluence(other.m_defaultRadiusOfInfluence),
      m_defaultYoungsModulus(other.m_defaultYoungsModulus),
      m_defaultPoisson(other.m_defaultPoisson) {}

OxMethodOfFiniteSphereProcessor::~OxMethodOfFiniteSphereProcessor() = default;

OxMethodOfFiniteSphereProcessor& OxMethodOfFiniteSphereProcessor::operator=(
    OxMethodOfFiniteSphereProcessor const& other) {
  if (this != &other) {
    OxBaseDeformationProcessor::operator=(other);
    m_defaultRadiusOfInfluence = other.m_defaultRadiusOfInfluence;
    m_defaultYoungsModulus = other.m_defaultYoungsModulus;
    m_defaultPoisson = other.m_defaultPoisson;
  }
  return *this;
}

// Young's modulus and the Poisson ratio count here although process() does not read them, so a
// round trip that lost them would compare unequal.
bool OxMethodOfFiniteSphereProcessor::operator==(OxMethodOfFiniteSphereProcessor const& other) const {
  return OxBaseDeformationProcessor::operator==(other) &&
         m_defaultRadiusOfInfluence == other.m_defaultRadiusOfInfluence &&
         m_defaultYoungsModulus == other.m_defaultYoungsModulus && m_defaultPoisson == other.m_defaultPoisson;
}

bool OxMethodOfFiniteSphereProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxMethodOfFiniteSphereProcessor const*>(other);
}

OxToken const& OxMethodOfFiniteSphereProcessor::classToken() { return OxSim::OxMethodOfFiniteSphereProcessorToken; }

void OxMethodOfFiniteSphereProcessor::registerComponents() {
  OxBaseDeformationProcessor::registerComponents();
  registerComponent(OxSim::OxDefaultRadiusOfInfluenceToken, &m_defaultRadiusOfInfluence);
  registerComponent(OxSim::OxDefaultYoungsModulusToken, &m_defaultYoungsModulus);
  registerComponent(OxSim::OxDefaultPoissonToken, &m_defaultPoisson);
}

bool OxMethodOfFiniteSphereProcessor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxMethodOfFiniteSphereProcessor.xml", classToken());
}

bool OxMethodOfFiniteSphereProcessor::lookupSurfaceProperty(OxManipulatorLink const& link,
                                                            unsigned int const& shapeIndex,
                                                            unsigned int const& vertexIndex,
                                                            OxDataMap const*& map) const {
  // Null stands where the other processors pass their default map. process() hands the same null
  // to open(), so a material without a map ends the contact there.
  return OxDeformationContact::lookupSurface(&link, shapeIndex, vertexIndex, "metal", nullptr, map);
}

bool OxMethodOfFiniteSphereProcessor::process(OxDeformationProcessorInput const& input,
                                              OxSystemActiveState& activeState,
                                              OxXmlVectorType<OxDeformationState>& states,
                                              OxXmlVectorType<OxManipulatorExternalForce>&) const {
  namespace C = OxDeformationContact;
  C::Opening c;
  C::Next const next = C::open(input, activeState, states, "OxMethodOfFiniteSphereProcessor", nullptr, c);
  if (next != C::Next::Deform) return next == C::Next::Done;
  OxShapeStateCacheKey const& keyA = input.shapeKeyA();
  OxShapeStateCacheKey const& keyB = input.shapeKeyB();
  bool const reset = input.resetDeformation();
  // One radius serves both meshes; it does not depend on the shape or its material.
  double const r = defaultRadiusOfInfluence();

  OxBasePhysicalExtent* eA = nullptr;
  OxBasePhysicalExtent const* oA = nullptr;
  // A shape without both a current and an original mesh is passed over, and the other one is still
  // treated.
  if (C::meshes(c.defA, C::originalShape(states, keyA), keyA, activeState, eA, oA) && eA && oA) {
    if (reset) {
      // The flag false limits the restore so that texture markings stay.
      C::restore(*eA, *oA, false);
    } else {
      // The vertex is looked up on the original mesh, so dents already present in eA do not change
      // which vertex the contact picks.
      unsigned const v = oA->getClosestPointID(input.pointA(), input.pointIndexA());
      // The displacement is dA scaled by sA / dist: with dA = (0, 0, 4), dist 4 and sA 1 it is (0,
      // 0, 1). The division relies on open() having turned away contacts with a tiny gap.
      if (!eA->deformUsingMFS(v, input.pointA(), c.qB, r, c.dA * (c.sA / c.dist), oA->points())) return false;
    }
  }
  OxBasePhysicalExtent* eB = nullptr;
  OxBasePhysicalExtent const* oB = nullptr;
  if (C::meshes(c.defB, C::originalShape(states, keyB), keyB, activeState, eB, oB) && eB && oB) {
    if (reset) {
      C::restore(*eB, *oB, false);
    } else {
      // B needs A's point in its own frame. With transBToA a translation by (0, 0, 2), pointA (0,
      // 0, 5) becomes (0, 0, 3). From pointB (0, 0, 1) the whole way is then (0, 0, 2), and with
      // sB 1 and dist 2 B is displaced by (0, 0, 1), towards A.
      OxVector const pA = input.transBToA().inverse() * input.pointA();
      unsigned const v = oB->getClosestPointID(input.pointB(), input.pointIndexB());
      if (!eB->deformUsingMFS(v, input.pointB(), pA, r, (pA - input.pointB()) * (c.sB / c.dist), oB->points()))
        return false;
    }
  }
  // Also reached when neither shape had a mesh to deform: having nothing to do counts as success.
  return true;
}
