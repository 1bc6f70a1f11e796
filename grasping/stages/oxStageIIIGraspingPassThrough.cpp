/*
 * Forwards each stage-III request to the linked precursor and hands its answer back by reference,
 * so nothing is computed or stored on the way. The precursor is looked up again on each call.
 * Without one, calculateGrasp reports failure and the output methods fall back on m_empty, so
 * callers receive a reference to a real object either way.
 */
#include "grasping/stages/oxStageIIIGraspingPassThrough.h"

#include <typeinfo>

#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxStageIIIGraspingPassThrough::~OxStageIIIGraspingPassThrough() = default;

OxToken const& OxStageIIIGraspingPassThrough::classToken() {
  return OxGrasping::OxStageIIIGraspingPassThroughToken;
}

bool OxStageIIIGraspingPassThrough::equality(OxXmlObject const* other) const {
  // Null is ruled out before typeid dereferences the pointer. The exact types must match, so an
  // object of a derived class is unequal, and the static_cast is valid once the type test has
  // passed.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageIIIGraspingPassThrough const*>(other);
}

bool OxStageIIIGraspingPassThrough::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageIIIGraspingPassThrough.xml", classToken());
}

bool OxStageIIIGraspingPassThrough::calculateGrasp(OxGraspDescriptor const& request,
                                                   OxStatedSystem const& objectSystem,
                                                   unsigned int objectIndex, OxStatedSystem const& handSystem,
                                                   unsigned int handIndex) {
  if (!precursorPointer()) return false;
  return precursorPointer()->calculateGrasp(request, objectSystem, objectIndex, handSystem, handIndex);
}

OxEndEffectorSet& OxStageIIIGraspingPassThrough::endEffectorSet(double progress, bool& changed) {
  // The changed flag goes along on both paths, while progress is not used when there is no
  // precursor.
  if (!precursorPointer()) return m_empty.endEffectorSet(changed);
  return precursorPointer()->endEffectorSet(progress, changed);
}

OxEndEffectorSet& OxStageIIIGraspingPassThrough::endEffectorSetForForceControl() {
  if (!precursorPointer()) return m_empty.endEffectorSetForForceControl();
  return precursorPointer()->endEffectorSetForForceControl();
}

OxManipulatorEndEffectorPlacement& OxStageIIIGraspingPassThrough::endEffectorPositions(double progress) {
  if (!precursorPointer()) return m_empty.endEffectorPositions();
  return precursorPointer()->endEffectorPositions(progress);
}

OxManipulatorEndEffectorPlacement& OxStageIIIGraspingPassThrough::endEffectorPositionsForForceControl() {
  if (!precursorPointer()) return m_empty.endEffectorPositionsForForceControl();
  return precursorPointer()->endEffectorPositionsForForceControl();
}

// The reference is writable and comes from the precursor when linked, from this module otherwise,
// so a caller should fetch it again after the link changes.
OxGraspForces& OxStageIIIGraspingPassThrough::graspForces() {
  if (!precursorPointer()) return m_empty.graspForces();
  return precursorPointer()->graspForces();
}
