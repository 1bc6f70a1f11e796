/*
 * Runs an insertion contact in stages. OxDeformationContact::open() decides whether there is
 * anything to deform and fills an Opening, then the mesh of A is restored or marked, and last
 * restoreOrDentB() treats the mesh of B. The Opening carries the contact's values between the
 * stages, and a failure in one stage ends the call before the next. calculateToolMotion() and
 * setInsertionForce() are separate services that process() does not call.
 */
#include "simulation/deformation/oxInsertionProcessor.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "simulation/deformation/oxDeformationContact.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {
/// Below this length of a x b the directions count as parallel.
double const theParallelSine = 1e-12;
}  // namespace

OxInsertionProcessor::OxInsertionProcessor(OxInsertionProcessor const& other)
    : OxBaseDeformationProcessor(other),
      m_defaultRadiusOfInfluence(other.m_defaultRadiusOfInfluence),
      m_tipPointId(other.m_tipPointId),
      m_endPointId(other.m_endPointId),
      m_markerColor(other.m_markerColor),
      m_markerThickness(other.m_markerThickness) {}

OxInsertionProcessor::~OxInsertionProcessor() = default;

OxInsertionProcessor& OxInsertionProcessor::operator=(OxInsertionProcessor const& other) {
  if (this != &other) {
    OxBaseDeformationProcessor::operator=(other);
    m_defaultRadiusOfInfluence = other.m_defaultRadiusOfInfluence;
    m_tipPointId = other.m_tipPointId;
    m_endPointId = other.m_endPointId;
    m_markerColor = other.m_markerColor;
    m_markerThickness = other.m_markerThickness;
  }
  return *this;
}

bool OxInsertionProcessor::operator==(OxInsertionProcessor const& other) const {
  return OxBaseDeformationProcessor::operator==(other) &&
         m_defaultRadiusOfInfluence == other.m_defaultRadiusOfInfluence && m_tipPointId == other.m_tipPointId &&
         m_endPointId == other.m_endPointId && m_markerColor == other.m_markerColor &&
         m_markerThickness == other.m_markerThickness;
}

bool OxInsertionProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxInsertionProcessor const*>(other);
}

OxToken const& OxInsertionProcessor::classToken() { return OxSim::OxInsertionProcessorToken; }

// The base call registers the settings inherited from the base class; without it they would be
// missing from the registered components.
void OxInsertionProcessor::registerComponents() {
  OxBaseDeformationProcessor::registerComponents();
  registerComponent(OxSim::OxDefaultRadiusOfInfluenceToken, &m_defaultRadiusOfInfluence);
  registerComponent(OxSim::OxTipPointIdToken, &m_tipPointId);
  registerComponent(OxSim::OxEndPointIdToken, &m_endPointId);
  registerComponent(OxSim::OxMarkerColorToken, &m_markerColor);
  registerComponent(OxSim::OxMarkerThicknessToken, &m_markerThickness);
}

bool OxInsertionProcessor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxInsertionProcessor.xml", classToken());
}

OxDataMap const& OxInsertionProcessor::defaultSurfaceProperty() { return OxDeformationContact::defaultSurfaceMap(); }

bool OxInsertionProcessor::lookupSurfaceProperty(OxManipulatorLink const& link, unsigned int const& shapeIndex,
                                                 unsigned int const& vertexIndex, OxDataMap const*& map) const {
  // The default map is the fallback when the material has no map of its own. The finite-sphere
  // processor passes null in its place, and its lookup can therefore fail.
  return OxDeformationContact::lookupSurface(&link, shapeIndex, vertexIndex, "metal", &defaultSurfaceProperty(),
                                             map);
}

void OxInsertionProcessor::calculateToolMotion(OxVector const& a, OxVector const& b,
                                               OxCoordinateSystemTransformation& motion) const {
  // For unit vectors the cross product's length is the sine of the angle and the dot product its
  // cosine. With a = (1, 0, 0) and b = (0, 1, 0), cross is (0, 0, 1) and cosine 0, a quarter turn
  // about z. Other lengths give a wrong angle: (2, 0, 0) and (1, 1, 0) are 45 degrees apart, but
  // their dot product 2 is clamped to 1, which means no turn.
  OxVector const cross = a.cross(b);
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos would return
  // NaN.
  double const cosine = std::max(-1.0, std::min(1.0, a.dot(b)));
  OxOrientation turn;
  // A cross product near zero has no usable direction, so it is not normalized. For equal
  // directions neither branch runs and turn keeps its initial value.
  if (cross.mag() > theParallelSine) {
    turn.setFromAngleAxis(std::acos(cosine), cross.unitVector());
  } else if (cosine < 0.0) {
    // Opposite directions: any axis perpendicular to a gives the half
    // turn; take the one from the coordinate axis least aligned with a.
    OxVector const helper = std::fabs(a.x) < 0.9 ? OxVector(1, 0, 0) : OxVector(0, 1, 0);
    // The 0.9 limit keeps this cross product well away from zero: a unit vector with |x| below 0.9
    // is at least 0.43 off the x axis, and one with |x| of 0.9 or more has |y| below 0.44. For a =
    // (1, 0, 0) the helper is (0, 1, 0) and the axis (0, 0, 1).
    turn.setFromAngleAxis(M_PI, a.cross(helper).unitVector());
  }
  motion.setOrientation(turn);
}

void OxInsertionProcessor::setInsertionForce(double magnitude,
                                             OxXmlVectorType<OxManipulatorExternalForce>& forces) const {
  if (forces.size() == 0) {
    Ox::Print::instance().write(4, "OxInsertionProcessor::setInsertionForce(): expected at least one "
                                   "manipulator's external forces, got none\n");
    return;
  }
  // The force is set, not added: calls with 2 and then 3 leave (3, 0, 0). Later entries are not
  // touched.
  forces[0].setBaseForce(OxGeneralForce(OxVector(magnitude, 0, 0), OxVector(0, 0, 0)));
}

// The forces parameter is unnamed because this method neither reads nor changes it.
bool OxInsertionProcessor::process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
                                   OxXmlVectorType<OxDeformationState>& states,
                                   OxXmlVectorType<OxManipulatorExternalForce>&) const {
  namespace C = OxDeformationContact;
  C::Opening c;
  C::Next const next =
      C::open(input, activeState, states, "OxInsertionProcessor", &defaultSurfaceProperty(), c);
  // Done ends the call with true, and a result that is neither Done nor Deform ends it with false.
  if (next != C::Next::Deform) return next == C::Next::Done;
  OxShapeStateCacheKey const& keyA = input.shapeKeyA();
  bool const reset = input.resetDeformation();

  OxBasePhysicalExtent* eA = nullptr;
  OxBasePhysicalExtent const* oA = nullptr;
  // eA is the current mesh, which gets changed, and oA the original, which is just read. Without
  // both, this block is skipped and B is still treated.
  if (C::meshes(c.defA, C::originalShape(states, keyA), keyA, activeState, eA, oA) && eA && oA) {
    if (reset) {
      // The flag true makes the restore cover the texture markings too; the finite-sphere
      // processor passes false and leaves them in place.
      C::restore(*eA, *oA, true);
    } else if (activateTextureMarking() &&
               !C::markTexture(*eA, *oA, true, c.firstCollision, input.pointIndexA(), input.pointA(), c.qB, markerColor(),
                               markerThickness())) {
      // B has not been dented yet when marking A fails.
      return false;
    }
  }
  // The literal true is the one difference from the radius-of-influence processor's call, which
  // passes false there.
  return C::restoreOrDentB(input, activeState, states, c, activateTextureMarking(), true, defaultRadiusOfInfluence(),
                           markerColor(), markerThickness());
}
