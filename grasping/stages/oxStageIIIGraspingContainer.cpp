/*
 * Owns one stage-III module, created by name, and stands in front of it for the grasp request and
 * all five outputs. Each call looks up the held module afresh, so a replaced module takes effect
 * at once. When the container is empty, the grasp fails and the outputs come from m_empty, so a
 * caller can ask for them without testing for a module first.
 */
#include "grasping/stages/oxStageIIIGraspingContainer.h"

#include <typeinfo>

#include "grasping/oxGraspingTokens.h"
#include "grasping/stages/oxStageIIIGraspingPassThrough.h"
#include "xml/oxSelfTestRoundTrip.h"

OxStageIIIGraspingContainer::~OxStageIIIGraspingContainer() = default;

OxToken const& OxStageIIIGraspingContainer::classToken() {
  return OxGrasping::OxStageIIIGraspingContainerToken;
}

// The pass-through is the one kind a document can name here.
void OxStageIIIGraspingContainer::registerComponentCreators() {
  registerComponentCreator(OxStageIIIGraspingPassThrough::classToken(),
                           &OxStageIIIGraspingPassThrough::creator);
}

bool OxStageIIIGraspingContainer::equality(OxXmlObject const* other) const {
  // A null or a differently typed object is settled before the cast is reached.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageIIIGraspingContainer const*>(other);
}

bool OxStageIIIGraspingContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageIIIGraspingContainer.xml", classToken());
}

OxStageIIIGraspingContainer OxStageIIIGraspingContainer::testObject() {
  OxStageIIIGraspingContainer container;
  container.setElement(OxStageIIIGraspingPassThrough::testObject());
  return container;
}

bool OxStageIIIGraspingContainer::calculateGrasp(OxGraspDescriptor const& request,
                                                 OxStatedSystem const& objectSystem, unsigned int objectIndex,
                                                 OxStatedSystem const& handSystem, unsigned int handIndex) {
  OxBaseStageIIIGraspingModule* module = element();
  // The module is tested first, since && then skips the call on a null pointer.
  return module != nullptr &&
         module->calculateGrasp(request, objectSystem, objectIndex, handSystem, handIndex);
}

// Takes the stage-II module itself, not its container. An empty container drops the pointer, so
// the module must be set first and linked afterwards.
void OxStageIIIGraspingContainer::setPrecursorPointer(OxBaseStageIIGraspingModule* precursor) {
  if (OxBaseStageIIIGraspingModule* module = element()) module->setPrecursorPointer(precursor);
}

OxEndEffectorSet& OxStageIIIGraspingContainer::endEffectorSet(double progress, bool& changed) {
  OxBaseStageIIIGraspingModule* module = element();
  // Both branches are references of one type, so the result is the object itself and not a
  // temporary; the same holds for the outputs below. Empty, `changed` comes back false and
  // `progress` is ignored.
  return module ? module->endEffectorSet(progress, changed) : m_empty.endEffectorSet(changed);
}

OxEndEffectorSet& OxStageIIIGraspingContainer::endEffectorSetForForceControl() {
  OxBaseStageIIIGraspingModule* module = element();
  return module ? module->endEffectorSetForForceControl() : m_empty.endEffectorSetForForceControl();
}

OxManipulatorEndEffectorPlacement& OxStageIIIGraspingContainer::endEffectorPositions(double progress) {
  OxBaseStageIIIGraspingModule* module = element();
  // The empty placement has no offset transformations, so a caller must check the size before
  // reading entry 0 as the palm.
  return module ? module->endEffectorPositions(progress) : m_empty.endEffectorPositions();
}

OxManipulatorEndEffectorPlacement& OxStageIIIGraspingContainer::endEffectorPositionsForForceControl() {
  OxBaseStageIIIGraspingModule* module = element();
  return module ? module->endEffectorPositionsForForceControl()
                : m_empty.endEffectorPositionsForForceControl();
}

// Empty, this gives a list of size 0, not forces of zero value: there is no entry for any
// manipulator.
OxGraspForces& OxStageIIIGraspingContainer::graspForces() {
  OxBaseStageIIIGraspingModule* module = element();
  return module ? module->graspForces() : m_empty.graspForces();
}
