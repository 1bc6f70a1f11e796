/*
 * Makes shape B's mesh bulge in a rhythm around chosen control vertices while shape A is held at
 * rest. process() finds both shapes, asks decideTwitch() for the current phase, then treats A and
 * afterwards B, measuring from the rest points and normals of the original meshes. Only the clock
 * changes in the processor during process(), and it carries the phase from one call to the next.
 */
#include "simulation/deformation/oxRegionsOfVisibleTwitchProcessor.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "simulation/deformation/oxDeformationContact.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxRegionsOfVisibleTwitchProcessor::OxRegionsOfVisibleTwitchProcessor() : m_clock(new OxWallTwitchClock()) {}

// A unique_ptr cannot be copied, so the copy operations are written by hand: a new setting has to
// be added here, in operator=, in operator== and in registerComponents(). clone() comes through
// here too and so starts with a fresh clock.
OxRegionsOfVisibleTwitchProcessor::OxRegionsOfVisibleTwitchProcessor(OxRegionsOfVisibleTwitchProcessor const& other)
    : OxBaseDeformationProcessor(other),
      m_defaultRadiusOfInfluence(other.m_defaultRadiusOfInfluence),
      m_sizeOfRegion(other.m_sizeOfRegion),
      m_controlPtsIdOnRVT(other.m_controlPtsIdOnRVT),
      m_twitchFrequency(other.m_twitchFrequency),
      m_twitchDeltaAmplitude(other.m_twitchDeltaAmplitude),
      m_twitchMaxAmplitude(other.m_twitchMaxAmplitude),
      m_clock(other.m_clock->fresh()) {}

OxRegionsOfVisibleTwitchProcessor::~OxRegionsOfVisibleTwitchProcessor() = default;

OxRegionsOfVisibleTwitchProcessor& OxRegionsOfVisibleTwitchProcessor::operator=(
    OxRegionsOfVisibleTwitchProcessor const& other) {
  if (this != &other) {
    OxBaseDeformationProcessor::operator=(other);
    m_defaultRadiusOfInfluence = other.m_defaultRadiusOfInfluence;
    m_sizeOfRegion = other.m_sizeOfRegion;
    m_controlPtsIdOnRVT = other.m_controlPtsIdOnRVT;
    m_twitchFrequency = other.m_twitchFrequency;
    m_twitchDeltaAmplitude = other.m_twitchDeltaAmplitude;
    m_twitchMaxAmplitude = other.m_twitchMaxAmplitude;
    m_clock.reset(other.m_clock->clone());
  }
  return *this;
}

// The clock counts too, so processors with equal settings can still differ through their readings.
bool OxRegionsOfVisibleTwitchProcessor::operator==(OxRegionsOfVisibleTwitchProcessor const& other) const {
  return OxBaseDeformationProcessor::operator==(other) &&
         m_defaultRadiusOfInfluence == other.m_defaultRadiusOfInfluence &&
         m_sizeOfRegion == other.m_sizeOfRegion && m_controlPtsIdOnRVT == other.m_controlPtsIdOnRVT &&
         m_twitchFrequency == other.m_twitchFrequency && m_twitchDeltaAmplitude == other.m_twitchDeltaAmplitude &&
         m_twitchMaxAmplitude == other.m_twitchMaxAmplitude && m_clock->equals(*other.m_clock);
}

bool OxRegionsOfVisibleTwitchProcessor::equality(OxXmlObject const* other) const {
  // typeid demands the exact class, which makes the static_cast valid and keeps a derived
  // processor from equalling its base.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxRegionsOfVisibleTwitchProcessor const*>(other);
}

OxToken const& OxRegionsOfVisibleTwitchProcessor::classToken() {
  return OxSim::OxRegionsOfVisibleTwitchProcessorToken;
}

void OxRegionsOfVisibleTwitchProcessor::registerComponents() {
  OxBaseDeformationProcessor::registerComponents();
  registerComponent(OxSim::OxDefaultRadiusOfInfluenceToken, &m_defaultRadiusOfInfluence);
  registerComponent(OxSim::OxSizeOfRegionToken, &m_sizeOfRegion);
  registerComponent(OxSim::OxControlPtsIdOnRVTToken, &m_controlPtsIdOnRVT);
  registerComponent(OxSim::OxTwitchFrequencyToken, &m_twitchFrequency);
  registerComponent(OxSim::OxTwitchDeltaAmplitudeToken, &m_twitchDeltaAmplitude);
  registerComponent(OxSim::OxTwitchMaxAmplitudeToken, &m_twitchMaxAmplitude);
}

bool OxRegionsOfVisibleTwitchProcessor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxRegionsOfVisibleTwitchProcessor.xml", classToken());
}

OxDataMap const& OxRegionsOfVisibleTwitchProcessor::defaultSurfaceProperty() {
  return OxDeformationContact::defaultSurfaceMap();
}

bool OxRegionsOfVisibleTwitchProcessor::lookupSurfaceProperty(OxManipulatorLink const& link,
                                                              unsigned int const& shapeIndex,
                                                              unsigned int const& vertexIndex,
                                                              OxDataMap const*& map) const {
  return OxDeformationContact::lookupSurface(&link, shapeIndex, vertexIndex, "metal", &defaultSurfaceProperty(),
                                             map);
}

void OxRegionsOfVisibleTwitchProcessor::setClock(std::unique_ptr<OxTwitchClock> clock) {
  // Ignoring null keeps m_clock set, which decideTwitch(), the copies and operator== rely on when
  // they dereference it unchecked.
  if (clock) m_clock = std::move(clock);
}

bool OxRegionsOfVisibleTwitchProcessor::decideTwitch(bool firstCollision) const {
  if (firstCollision || !m_clock->isRunning()) {
    // reset() has to come first: restart() alone would count on from the old time.
    m_clock->reset();
    m_clock->restart();
  }
  double const t = m_clock->elapsedTime();
  double const f = twitchFrequency();
  double const period = f != 0.0 ? 1.0 / f : 1.0;
  // A frequency of 2 gives a period of 0.5 s and an on-time of about 0.167 s, so 0.1 s twitches,
  // 0.3 s rests and 0.6 s starts a new period.
  double const onTime = f != 0.0 ? 1.0 / (3.0 * f) : 1.0 / 3.0;
  Ox::Print& print = Ox::Print::instance();
  // The excess is dropped: at 0.6 s of a 0.5 s period the count starts again from 0, so a period
  // lasts until the first call after its end.
  if (t > period) {
    m_clock->reset();
    m_clock->restart();
    return true;
  }
  print.write(0, "%f\n", t);
  if (t > onTime) {
    print.write(0, "-->no-twitch on RVT!!\n");
    return false;
  }
  print.write(0, "-->twitch on RVT!!\n");
  return true;
}

bool OxRegionsOfVisibleTwitchProcessor::process(OxDeformationProcessorInput const& input,
                                                OxSystemActiveState& activeState,
                                                OxXmlVectorType<OxDeformationState>& states,
                                                OxXmlVectorType<OxManipulatorExternalForce>&) const {
  namespace C = OxDeformationContact;
  if (!C::manipulatorsInRange(input, states)) {
    Ox::Print::instance().write(4, "OxRegionsOfVisibleTwitchProcessor::process wrong manip ID.");
    return false;
  }
  OxShapeStateCacheKey const& keyA = input.shapeKeyA();
  OxShapeStateCacheKey const& keyB = input.shapeKeyB();
  OxShape* defA = C::deformableShape(states, keyA);
  OxShape* defB = C::deformableShape(states, keyB);
  // Decided before the early returns below, so the clock keeps pace even when neither shape is
  // deformable or the call is a reset.
  bool const twitch = decideTwitch(C::firstCollision(activeState, keyA, keyB));
  if (defA == nullptr && defB == nullptr) return true;
  bool const reset = input.resetDeformation();

  OxBasePhysicalExtent* eA = nullptr;
  OxBasePhysicalExtent const* oA = nullptr;
  if (C::meshes(defA, C::originalShape(states, keyA), keyA, activeState, eA, oA) && eA && oA) {
    if (reset) {
      C::restore(*eA, *oA, true);
    } else {
      auto* tri = dynamic_cast<OxTriPhysicalExtent*>(eA);
      if (tri == nullptr) return false;
      OxVector const qB = input.transBToA() * input.pointB();
      // The zero step and the final false ask for no twitch; a failure here returns before B is
      // touched.
      if (!tri->twitchInRegionOfVisibleTwitch(input.pointIndexA(), qB, defaultRadiusOfInfluence(),
                                              OxVector(0, 0, 0), twitchMaxAmplitude(), oA->points(), false))
        return false;
    }
  }
  OxBasePhysicalExtent* eB = nullptr;
  OxBasePhysicalExtent const* oB = nullptr;
  if (!C::meshes(defB, C::originalShape(states, keyB), keyB, activeState, eB, oB) || !eB || !oB) return true;
  if (reset) {
    C::restore(*eB, *oB, true);
    return true;
  }
  // A null cast matters only once a region is reached: with no regions, B stays as it is and the
  // call succeeds.
  auto* tri = dynamic_cast<OxTriPhysicalExtent*>(eB);
  OxXmlVectorVector const& rest = oB->points();
  OxXmlVectorVector const& normals = oB->normalsOfPoints();
  for (unsigned int i = 0; i < m_sizeOfRegion.size(); ++i) {
    // The size test comes first because the later ones index the vector. Ids count from zero, so a
    // mesh of 100 vertices takes 0 to 99. Ids beyond the number of regions are ignored.
    if (i >= m_controlPtsIdOnRVT.size() || m_controlPtsIdOnRVT[i].value() >= rest.size() ||
        m_controlPtsIdOnRVT[i].value() >= normals.size()) {
      Ox::Print::instance().write(4,
                                  "OxRegionsOfVisibleTwitchProcessor::process(): region %u needs a control "
                                  "vertex with a normal on a mesh of %u vertices and %u normals\n",
                                  i, rest.size(), normals.size());
      // Undoes the regions this loop has already moved as well, so B is not left half bulged; A
      // keeps its result.
      eB->setPoints(rest);
      return false;
    }
    unsigned int const c = m_controlPtsIdOnRVT[i].value();
    // Rest normals keep the direction fixed while the bulge grows, and unit length makes the step
    // equal the delta amplitude. With a delta of 0.004 and a maximum of 0.01, two steps reach
    // 0.008 and a third would fail.
    OxVector const v = normals[c].unitVector() * twitchDeltaAmplitude();
    if (tri == nullptr || !tri->twitchInRegionOfVisibleTwitch(c, rest[c], m_sizeOfRegion[i].value(), v,
                                                              twitchMaxAmplitude(), rest, twitch)) {
      eB->setPoints(rest);
      return false;
    }
  }
  return true;
}
