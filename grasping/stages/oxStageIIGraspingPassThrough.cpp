/*
 * Relays each grasp request to the linked stage-I module and returns that module's own output
 * objects. With no link, requests fail and the outputs come from m_empty, so callers get a valid
 * reference in both cases.
 */
#include "grasping/stages/oxStageIIGraspingPassThrough.h"

#include <typeinfo>

#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxStageIIGraspingPassThrough::~OxStageIIGraspingPassThrough() = default;

OxToken const& OxStageIIGraspingPassThrough::classToken() {
  return OxGrasping::OxStageIIGraspingPassThroughToken;
}

bool OxStageIIGraspingPassThrough::equality(OxXmlObject const* other) const {
  // Through the base comparison this also compares the precursors' contents; m_empty takes no
  // part.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageIIGraspingPassThrough const*>(other);
}

bool OxStageIIGraspingPassThrough::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageIIGraspingPassThrough.xml", classToken());
}

bool OxStageIIGraspingPassThrough::calculateGrasp(OxGraspDescriptor const& request,
                                                  OxStatedSystem const& objectSystem,
                                                  unsigned int objectIndex, OxStatedSystem const& handSystem,
                                                  unsigned int handIndex) {
  if (!precursorPointer()) return false;
  // This runs the precursor's calculation itself, so the state it keeps for its outputs is
  // replaced. Calling both stages for one grasp computes it twice.
  return precursorPointer()->calculateGrasp(request, objectSystem, objectIndex, handSystem, handIndex);
}

OxEndEffectorSet& OxStageIIGraspingPassThrough::endEffectorSet(double progress, bool& changed) {
  // The empty set also writes `changed`, so the caller's flag is defined on this path too.
  if (!precursorPointer()) return m_empty.endEffectorSet(changed);
  return precursorPointer()->endEffectorSet(progress, changed);
}

OxEndEffectorSet& OxStageIIGraspingPassThrough::endEffectorSetForForceControl() {
  if (!precursorPointer()) return m_empty.endEffectorSetForForceControl();
  return precursorPointer()->endEffectorSetForForceControl();
}

OxManipulatorEndEffectorPlacement& OxStageIIGraspingPassThrough::endEffectorPositions(double progress) {
  if (!precursorPointer()) return m_empty.endEffectorPositions();
  // The reference points into the precursor: what a caller writes through it changes the
  // precursor's object, and it must not be used once that module is gone.
  return precursorPointer()->endEffectorPositions(progress);
}

OxManipulatorEndEffectorPlacement& OxStageIIGraspingPassThrough::endEffectorPositionsForForceControl() {
  // A separate object from the one endEffectorPositions falls back to, so both references can be
  // held together.
  if (!precursorPointer()) return m_empty.endEffectorPositionsForForceControl();
  return precursorPointer()->endEffectorPositionsForForceControl();
}

OxGraspForces& OxStageIIGraspingPassThrough::graspForces() {
  // Emptied on each request, which also clears a list the caller still refers to from an earlier
  // call.
  if (!precursorPointer()) return m_empty.graspForces();
  return precursorPointer()->graspForces();
}
