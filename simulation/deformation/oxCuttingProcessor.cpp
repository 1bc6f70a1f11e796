/*
 * Cuts the meshes of deformable shapes in contact, looking first at shape A of the pair and then
 * at shape B. The pair's proximity record and the input's reset flag choose one of three steps: a
 * first collision starts a cut or restores a marked mesh, a continuing contact cuts at the other
 * shape's contact point, and a reset ends the cut. The clean-up flag on the mesh carries the need
 * for a restore from a reset to the next first collision. Each step needs both the cuttable mesh
 * and its undeformed original.
 */
#include "simulation/deformation/oxCuttingProcessor.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "simulation/deformation/oxDeformationContact.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

char const* const theNullExtent = "OxCuttingProcessor::process OxCuttingPhysicalExtent pointer is null";

/// The cut mesh of a deformable shape and its undeformed original's mesh;
/// false, with a message, when either is missing or the mesh cannot be cut.
bool cutMeshes(OxShape* deformable, OxShape const* original, OxCuttingPhysicalExtent*& cut,
               OxBasePhysicalExtent const*& rest) {
  // The cast gives null both for a shape without a mesh and for a mesh of another kind, so one
  // message covers the two.
  cut = dynamic_cast<OxCuttingPhysicalExtent*>(deformable->physicalExtent());
  if (cut == nullptr) {
    Ox::Print::instance().write(4, "%s", theNullExtent);
    return false;
  }
  rest = original != nullptr ? original->physicalExtent() : nullptr;
  if (rest == nullptr) {
    Ox::Print::instance().write(4, "OxCuttingProcessor::process(): the cut shape has no undeformed mesh\n");
    return false;
  }
  return true;
}

/// The first-collision branch of one side: a mesh marked for clean-up is
/// restored from its original, otherwise a new cut starts on it.
void startOrRestore(OxCuttingPhysicalExtent& cut, OxBasePhysicalExtent const& rest,
                    OxShapeStateCacheKey const& key, OxSystemActiveState& activeState) {
  if (cut.cleanupCut()) {
    cut.setPoints(rest.points());
    // The facets come from the cut mesh's own saved copy, while points and surfaces come from the
    // undeformed shape.
    cut.setSurfKeyTriVecPairVector(cut.originalCopyOfFacet());
    cut.setSurfaces(rest.surfaces());
    cut.initForCuttingProcess();
    // Cleared so that the next first collision starts a new cut instead of restoring again.
    cut.setCleanupCut(false);
    cut.setModIsCleanedUp(true);
  } else {
    // The active state records the shape's key on this path; the restore above leaves that record
    // alone.
    activeState.setModifiedShapeKey(key);
    cut.initForCuttingProcess();
    cut.initModifiedFacetIndices();
  }
}

}  // namespace

OxCuttingProcessor::OxCuttingProcessor(OxCuttingProcessor const& other)
    : OxBaseDeformationProcessor(other),
      m_defaultCutOpeningDistance(other.m_defaultCutOpeningDistance),
      m_previousToolPosition(other.m_previousToolPosition) {}

OxCuttingProcessor::~OxCuttingProcessor() = default;

OxCuttingProcessor& OxCuttingProcessor::operator=(OxCuttingProcessor const& other) {
  if (this != &other) {
    OxBaseDeformationProcessor::operator=(other);
    m_defaultCutOpeningDistance = other.m_defaultCutOpeningDistance;
    m_previousToolPosition = other.m_previousToolPosition;
  }
  return *this;
}

bool OxCuttingProcessor::operator==(OxCuttingProcessor const& other) const {
  return OxBaseDeformationProcessor::operator==(other) &&
         m_defaultCutOpeningDistance == other.m_defaultCutOpeningDistance &&
         m_previousToolPosition == other.m_previousToolPosition;
}

bool OxCuttingProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCuttingProcessor const*>(other);
}

OxToken const& OxCuttingProcessor::classToken() { return OxSim::OxCuttingProcessorToken; }

void OxCuttingProcessor::registerComponents() {
  OxBaseDeformationProcessor::registerComponents();
  // The previous tool position is not registered, so a document does not carry it, although
  // copying and operator== include it.
  registerComponent(OxSim::OxDefaultCutOpeningDistanceToken, &m_defaultCutOpeningDistance);
}

bool OxCuttingProcessor::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxCuttingProcessor.xml", classToken());
}

OxDataMap const& OxCuttingProcessor::defaultSurfaceProperty() { return OxDeformationContact::defaultSurfaceMap(); }

bool OxCuttingProcessor::lookupSurfaceProperty(OxManipulatorLink const& link, unsigned int const& shapeIndex,
                                               unsigned int const& surfaceIndex, OxDataMap const*& map) const {
  return OxDeformationContact::lookupSurface(&link, shapeIndex, surfaceIndex, "tissue", nullptr, map);
}

bool OxCuttingProcessor::process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
                                 OxXmlVectorType<OxDeformationState>& states,
                                 OxXmlVectorType<OxManipulatorExternalForce>&) const {
  namespace C = OxDeformationContact;
  // Checked before the keys are used to look up shapes in the states.
  if (!C::manipulatorsInRange(input, states)) return false;
  OxShapeStateCacheKey const& keyA = input.shapeKeyA();
  OxShapeStateCacheKey const& keyB = input.shapeKeyB();
  OxShape* defA = C::deformableShape(states, keyA);
  OxShape* defB = C::deformableShape(states, keyB);
  // Neither shape can deform, so there is nothing to cut and the contact counts as handled.
  if (defA == nullptr && defB == nullptr) return true;
  // Whether a cut starts depends on the pair's record; without one there is
  // no telling, so nothing is cut.
  OxShapeProximityData const* data = activeState.shapeProximityState().getData(keyA, keyB);
  if (data == nullptr) {
    Ox::Print::instance().write(4, "OxCuttingProcessor::process(): no proximity record for the pair\n");
    return false;
  }
  // A first collision takes precedence: with first and reset both true, the start-or-restore step
  // runs and the reset is not acted on.
  bool const first = data->firstCollisionOccurred();
  bool const reset = input.resetDeformation();
  double const opening = defaultCutOpeningDistance();
  OxXmlVectorVector cutPoints;

  if (defA != nullptr) {
    OxCuttingPhysicalExtent* cut = nullptr;
    OxBasePhysicalExtent const* rest = nullptr;
    if (!cutMeshes(defA, C::originalShape(states, keyA), cut, rest)) return false;
    if (first) {
      startOrRestore(*cut, *rest, keyA, activeState);
    } else if (!reset) {
      // Carries point B into A's frame, where A's mesh is cut.
      OxVector const tool = input.transBToA() * input.pointB();
      cut->cuttingProcess(input.pointIndexA(), tool, opening, cutPoints);
      cut->updateObjectAfterCut();
      // A continuing cut ends here, so when both shapes are deformable A is cut and B is left as
      // it is; the other two steps go on to B.
      return true;
    } else {
      cut->setPoints(rest->points());
      cut->setSurfaces(rest->surfaces());
      // Points and surfaces are back, but the facets have not been set; the mark makes the next
      // first collision restore them too.
      cut->setCleanupCut(true);
      cut->initModifiedFacetIndices();
      cut->initForCuttingProcess();
    }
  }
  if (defB == nullptr) return true;
  OxCuttingPhysicalExtent* cut = nullptr;
  OxBasePhysicalExtent const* rest = nullptr;
  // A false return from here comes after A's step has run, and A's changes stay in place.
  if (!cutMeshes(defB, C::originalShape(states, keyB), cut, rest)) return false;
  if (first) {
    startOrRestore(*cut, *rest, keyB, activeState);
  } else if (!reset) {
    // The inverse carries point A into B's frame, the mirror of the step for A.
    OxVector const tool = input.transBToA().inverse() * input.pointA();
    cut->cuttingProcess(input.pointIndexB(), tool, opening, cutPoints);
    cut->updateObjectAfterCut();
  } else {
    // B is only marked; its restore waits for the pair's next first contact.
    cut->setCleanupCut(true);
  }
  return true;
}
