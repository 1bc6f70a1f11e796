/*
 * Dents both meshes of a contact within a radius, each by its own share of the gap, and marks them
 * if texture marking is on. OxDeformationContact::open() runs first and fills the Opening that
 * both halves read. The half for A is written out here, while the one for B is left to
 * restoreOrDentB(), which the insertion processor uses as well. A failure on A returns before B is
 * treated.
 */
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"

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

OxRadiusOfInfluenceDeformationProcessor::OxRadiusOfInfluenceDeformationProcessor(
    OxRadiusOfInfluenceDeformationProcessor const& other)
    : OxBaseDeformationProcessor(other),
      m_defaultRadiusOfInfluence(other.m_defaultRadiusOfInfluence),
      m_markerColor(other.m_markerColor),
      m_markerThickness(other.m_markerThickness) {}

OxRadiusOfInfluenceDeformationProcessor::~OxRadiusOfInfluenceDeformationProcessor() = default;

OxRadiusOfInfluenceDeformationProcessor& OxRadiusOfInfluenceDeformationProcessor::operator=(
    OxRadiusOfInfluenceDeformationProcessor const& other) {
  // Assigning an object to itself skips the copying. The base part is assigned explicitly because
  // a hand-written operator= does not do that by itself.
  if (this != &other) {
    OxBaseDeformationProcessor::operator=(other);
    m_defaultRadiusOfInfluence = other.m_defaultRadiusOfInfluence;
    m_markerColor = other.m_markerColor;
    m_markerThickness = other.m_markerThickness;
  }
  return *this;
}

// The marker settings count even while texture marking is off, so two processors that would dent
// alike can still compare unequal.
bool OxRadiusOfInfluenceDeformationProcessor::operator==(
    OxRadiusOfInfluenceDeformationProcessor const& other) const {
  return OxBaseDeformationProcessor::operator==(other) &&
         m_defaultRadiusOfInfluence == other.m_defaultRadiusOfInfluence &&
         m_markerColor == other.m_markerColor && m_markerThickness == other.m_markerThickness;
}

// Requires the same dynamic type on both sides, which makes the downcast valid; null gives false.
bool OxRadiusOfInfluenceDeformationProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxRadiusOfInfluenceDeformationProcessor const*>(other);
}

OxToken const& OxRadiusOfInfluenceDeformationProcessor::classToken() {
  return OxSim::OxRadiusOfInfluenceDeformationProcessorToken;
}

// Members are registered by address, so this list ties the tokens to this object's own fields. The
// inherited settings come in through the base call.
void OxRadiusOfInfluenceDeformationProcessor::registerComponents() {
  OxBaseDeformationProcessor::registerComponents();
  registerComponent(OxSim::OxDefaultRadiusOfInfluenceToken, &m_defaultRadiusOfInfluence);
  registerComponent(OxSim::OxMarkerColorToken, &m_markerColor);
  registerComponent(OxSim::OxMarkerThicknessToken, &m_markerThickness);
}

bool OxRadiusOfInfluenceDeformationProcessor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxRadiusOfInfluenceDeformationProcessor.xml", classToken());
}

// Forwards to the shared default map, the same one the insertion processor uses, so a change to it
// affects both.
OxDataMap const& OxRadiusOfInfluenceDeformationProcessor::defaultSurfaceProperty() {
  return OxDeformationContact::defaultSurfaceMap();
}

bool OxRadiusOfInfluenceDeformationProcessor::lookupSurfaceProperty(OxManipulatorLink const& link,
                                                                    unsigned int const& shapeIndex,
                                                                    unsigned int const& vertexIndex,
                                                                    OxDataMap const*& map) const {
  return OxDeformationContact::lookupSurface(&link, shapeIndex, vertexIndex, "metal", &defaultSurfaceProperty(),
                                             map);
}

// The forces parameter is unnamed: contacts handled here change meshes, not external forces.
bool OxRadiusOfInfluenceDeformationProcessor::process(OxDeformationProcessorInput const& input,
                                                      OxSystemActiveState& activeState,
                                                      OxXmlVectorType<OxDeformationState>& states,
                                                      OxXmlVectorType<OxManipulatorExternalForce>&) const {
  namespace C = OxDeformationContact;
  C::Opening c;
  // The default map goes in here as well, so a material without a map of its own does not make the
  // contact fail, as it does in the finite-sphere processor.
  C::Next const next = C::open(input, activeState, states, "OxRadiusOfInfluenceDeformationProcessor",
                               &defaultSurfaceProperty(), c);
  // Done means the contact needs no deformation and counts as success; a result other than Done or
  // Deform is a failure.
  if (next != C::Next::Deform) return next == C::Next::Done;
  OxShapeStateCacheKey const& keyA = input.shapeKeyA();
  bool const reset = input.resetDeformation();

  OxBasePhysicalExtent* eA = nullptr;
  OxBasePhysicalExtent const* oA = nullptr;
  // A is skipped if it lacks a current or an original mesh, and the call goes on with B.
  if (C::meshes(c.defA, C::originalShape(states, keyA), keyA, activeState, eA, oA) && eA && oA) {
    if (reset) {
      // A restore replaces marking and denting; the two never happen in the same call for A.
      // Otherwise markAndDent() gets the displacement dA * (sA / dist): with dA = (0, 0, 0.4),
      // dist 0.4 and sA 0.1 that is (0, 0, 0.1). The rest of the gap is not A's to close.
      C::restore(*eA, *oA, true);
    } else if (!C::markAndDent(*eA, *oA, activateTextureMarking(), false, c.firstCollision, input.pointIndexA(),
                               input.pointA(), c.qB, defaultRadiusOfInfluence(), c.dA * (c.sA / c.dist), markerColor(),
                               markerThickness())) {
      // Returning here leaves B undented, so after a failure the two shapes may not match each
      // other.
      return false;
    }
  }
  // B's result is the result of the whole call. It gets the same radius and marker settings as A,
  // so both sides of the contact are shaped and marked alike.
  return C::restoreOrDentB(input, activeState, states, c, activateTextureMarking(), false, defaultRadiusOfInfluence(),
                           markerColor(), markerThickness());
}
