// Deformation processing of the dynamic simulator system: the processor of
// each deforming contact by material pair, and one reset for each
// remembered contact that ended.
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "simulation/deformation/oxDeformationContact.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"

namespace {

// The link index under which the base is looked up and put into shape keys, outside the range of
// the joint-numbered links.
unsigned int const theBaseLink = 0xFFFFFFFEu;

/// The model's own shape of the key, null without a deformation state for
/// its manipulator or without such a shape.
OxShape const* originalShape(OxStatedSystem const& stated, OxShapeStateCacheKey const& key) {
  OxStatedSystem::DeformationStates const& states = stated.deformationStates();
  if (key.manipID() >= states.size()) return nullptr;
  return states[key.manipID()].getOriginalShape(key.linkID(), key.shapeID());
}

/// The stated system's deformation states, made its own on first need.
/// The processors change the deformation states of the stated system of
/// the call, which its holders hand over for that purpose: they are
/// run-time data beside its model, as the rest of its caches.
OxStatedSystem::DeformationStates& ownStates(OxStatedSystem const& stated,
                                             OxStatedSystem::DeformationStates*& states) {
  // The pointer is passed by reference through the whole processing, so the states are made the
  // stated system's own at most once per pass, and not at all when no contact deforms or ends.
  if (states == nullptr)
    states = &OxDeformationContact::ownDeformationStates(const_cast<OxStatedSystem&>(stated));
  return *states;
}

}  // namespace

// The order matters: beginUpdate() opens the pass, processShape() records the deforming contacts
// and marks their pairs in the status, and only then does releaseEnded() look for remembered
// contacts without a mark. Releasing before the walk would reset contacts that still persist.
void OxDynamicSimulatorSystem::processDeformationProperties(OxSystemActiveState& activeState,
                                                            OxStatedSystem const& stated,
                                                            unsigned int precisionLevel,
                                                            ExternalForces& forces) {
  OxStatedSystem::DeformationStates* states = nullptr;
  OxManipulatorSystem const& system = stated.system();
  m_contactPairs.beginUpdate();
  for (unsigned int u = 0; u < system.numberOfManipulators(); ++u) {
    // Skipping a manipulator here does not lose its ended contacts, since those are found through
    // the remembered pairs after the loops.
    if (!activeState.collisionState().collisionDetected(u)) continue;
    OxIndividualManipulator const& manipulator = system.manipulators()[u];
    unsigned int const links = manipulator.jointDof();
    // Runs one past the joints to include the base: with 6 joints, i = 0 to 5 are the links and i
    // = 6 becomes theBaseLink.
    for (unsigned int i = 0; i <= links; ++i) {
      unsigned int const linkIndex = i == links ? theBaseLink : i;
      OxManipulatorLink const* link = manipulator.linkByIndex(linkIndex);
      if (link == nullptr) continue;
      unsigned int const shapes = link->numShapesInPhysicalRepresentation();
      for (unsigned int j = 0; j < shapes; ++j)
        if (OxShape const* shape = link->getNthNonBoundingShape(j))
          processShape(activeState, stated, *shape, u, linkIndex, precisionLevel, forces, states);
    }
  }

  OxDeformationStatusState& status = activeState.systemShapeDeformationStatus();
  m_contactPairs.releaseEnded(
      [&](OxShapeStateCacheKey const& a, OxShapeStateCacheKey const& b) {
        return status.isValid(a, b, system);
      },
      [&](OxDeformationContactPair const& pair) { release(pair, activeState, stated, forces, states); });
  m_contactPairs.endUpdate();
}

void OxDynamicSimulatorSystem::processShape(OxSystemActiveState& activeState, OxStatedSystem const& stated,
                                            OxShape const& shape, unsigned int u, unsigned int link,
                                            unsigned int precisionLevel, ExternalForces& forces,
                                            OxStatedSystem::DeformationStates*& states) {
  OxShape const* tested = &shape;
  // Walks down to the first representation whose level reaches the precision level, or to the last
  // one there is. In a chain with levels 0, 1 and 2, precision 1 stops at level 1 and precision 5
  // at level 2.
  while (tested->lowerFidelityRepresentation() != nullptr && tested->bvhLevel() < precisionLevel)
    tested = tested->lowerFidelityRepresentation();

  OxManipulatorSystem const& system = stated.system();
  m_shapeCollisionEvents.clear();
  if (!tested->collisions(activeState, OxLinkStateCacheKey(int(u), int(link)), system,
                          OxShape::OxCollisionQueryOptions(0), stated.state().time(), m_shapeCollisionEvents))
    return;

  OxDeformationStatusState& status = activeState.systemShapeDeformationStatus();
  for (OxShapeCollisionEvent const& e : m_shapeCollisionEvents) {
    int const cm = int(e.contactManipulatorID());
    int const cl = int(e.contactLinkID());
    // Two pairs of keys describe one contact. keyTested and keyContact name the shapes that the
    // collision test used and find the proximity data; keyA and keyB name the shapes that are
    // processed and marked.
    OxShapeStateCacheKey const keyTested(int(u), int(link), int(tested->proximityDatabaseIndex()));
    OxShapeStateCacheKey const keyContact(cm, cl, int(e.contactShapeID()));
    OxShapeStateCacheKey const keyA(int(u), int(link), int(shape.proximityDatabaseIndex()));
    OxShapeStateCacheKey const keyB(cm, cl, 0);
    // keyB always has shape index 0, so several events against one link share a pair: hits on
    // shapes 2 and 3 of the same link give the same keyB, and the second is skipped once the first
    // has been marked.
    if (status.isValid(keyA, keyB, system)) continue;

    OxShapeProximityData const* proximity =
        activeState.shapeProximityState().getProximityData(keyTested, keyContact);
    OxVector pointA(0.0, 1.0, 0.0);
    OxVector pointB(0.0, 1.0, 0.0);
    // Each point is replaced separately, so one without a penetration point keeps the preset (0,
    // 1, 0).
    if (proximity != nullptr) {
      if (OxVector const* p = proximity->getPenetrationPointShape1Primary(0)) pointA = *p;
      if (OxVector const* p = proximity->getPenetrationPointShape2Primary(0)) pointB = *p;
    }
    m_input.setPointA(pointA);
    m_input.setPointB(pointB);
    m_input.setShapeKeyA(keyA);
    m_input.setShapeKeyB(keyB);
    m_input.setTransBToA(proximity != nullptr ? proximity->relXformObject1()
                                              : OxCoordinateSystemTransformation::nullObject());
    m_input.setPointIndexA(e.closestPointIndexShape1());
    m_input.setPointIndexB(e.closestPointIndexShape2());
    m_input.setAccumulateDeformation(false);
    m_input.setResetDeformation(false);

    OxShape const* other = originalShape(stated, keyB);
    // The point index of the event belongs to the tested shape. Only when that is the processed
    // shape itself can it select the surface at the point; for a coarser representation the
    // property of the whole shape is used.
    std::string const a =
        keyA == keyTested ? shape.impactedSurface(m_input.pointIndexA()) : shape.surfaceProperty();
    // Without a shape on the other side the tested material stands in for it, so the lookup is for
    // a paired with itself.
    std::string const b = other == nullptr     ? a
                          : keyB == keyContact ? other->impactedSurface(m_input.pointIndexB())
                                               : other->surfaceProperty();
    OxBaseDeformationProcessor const& processor = lookupDeformationProcessor(a, b);
    // A contacted link without an undeformed shape leaves only the tested
    // shape to decide.
    if (OxDeformationContactPairs::deforms(shape, other)) {
      processor.process(m_input, activeState, ownStates(stated, states), forces);
      // Both key pairs are remembered, because release() takes the materials from the tested
      // shapes and sends the reset to the marked ones.
      m_contactPairs.record(OxDeformationContactPair{keyTested, keyContact, keyA, keyB});
    }
    // Set even when nothing deformed, so that further events of the same pair are not examined
    // again.
    status.setValid(keyA, keyB, system);
  }
}

void OxDynamicSimulatorSystem::release(OxDeformationContactPair const& pair, OxSystemActiveState& activeState,
                                       OxStatedSystem const& stated, ExternalForces& forces,
                                       OxStatedSystem::DeformationStates*& states) {
  OxShape const* sA = originalShape(stated, pair.tested);
  OxShape const* sB = originalShape(stated, pair.contact);
  // Both collision shapes are needed for the material lookup; if either cannot be found, the
  // contact ends without a reset.
  if (sA == nullptr || sB == nullptr) return;
  // The reset goes to the shapes the contact was processed and marked
  // under.
  OxShape const* lA = originalShape(stated, pair.markA);
  OxShape const* lB = originalShape(stated, pair.markB);
  // One deformable shape of the two is enough; a missing one counts as not deformable.
  if (!(lA != nullptr && lA->canDeform()) && !(lB != nullptr && lB->canDeform())) return;
  // No collision event exists for an ended contact, so the surfaces are taken at each shape's own
  // support point.
  OxBaseDeformationProcessor const& processor = lookupDeformationProcessor(
      sA->impactedSurface(sA->supportPointID()), sB->impactedSurface(sB->supportPointID()));
  OxVector const zero(0.0, 0.0, 0.0);
  // m_input is shared with processShape() and still holds the last contact, so every field set
  // there is overwritten here; the reset flag is what tells this call from a normal one.
  m_input.setPointA(zero);
  m_input.setPointB(zero);
  m_input.setTransBToA(OxCoordinateSystemTransformation::nullObject());
  m_input.setPointIndexA(0);
  m_input.setPointIndexB(0);
  m_input.setAccumulateDeformation(false);
  m_input.setResetDeformation(true);
  m_input.setShapeKeyA(pair.markA);
  m_input.setShapeKeyB(pair.markB);
  processor.process(m_input, activeState, ownStates(stated, states), forces);
}
