/*
 * Binds an end-effector set and a manipulator to one active state and evaluates the end-effectors'
 * placements and velocities there. The hard, soft and all forms fetch an index list from the set
 * and pass it on, so the index-list forms that take a state do the work;
 * calcOneEndEffectorPlacement handles a single end-effector by itself. Set and manipulator have to
 * be given before anything is evaluated, and the state setters can be called again to move the
 * tool. Results follow the order of the index list, not of the set.
 */
#include "control/endEffectors/oxEndEffectorTool.h"

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/oxSamePointee.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxPositionState.h"

OxEndEffectorTool::OxEndEffectorTool() = default;

// Both tools then point at the same set and manipulator, which have to outlive them.
// m_paddedVelocity is left default-built, since setPositionAndVelocityState overwrites it before
// reading it.
OxEndEffectorTool::OxEndEffectorTool(OxEndEffectorTool const& other)
    : m_endEffectorSet(other.m_endEffectorSet),
      m_manipulator(other.m_manipulator),
      m_activeState(other.m_activeState) {}

OxEndEffectorTool& OxEndEffectorTool::operator=(OxEndEffectorTool const& other) {
  if (this != &other) {
    m_endEffectorSet = other.m_endEffectorSet;
    m_manipulator = other.m_manipulator;
    m_activeState = other.m_activeState;
  }
  return *this;
}

// m_paddedVelocity takes no part: it is working storage, and two tools in the same state may have
// padded differently on the way there.
bool OxEndEffectorTool::operator==(OxEndEffectorTool const& other) const {
  return OxControl::samePointee(m_endEffectorSet, other.m_endEffectorSet) &&
         OxControl::samePointee(m_manipulator, other.m_manipulator) && m_activeState == other.m_activeState;
}

OxManipulatorActivePositionState const& OxEndEffectorTool::activePositionState() const {
  return m_activeState.activePositionState();
}

void OxEndEffectorTool::setPositionState(OxPositionState const& state) {
  m_activeState.setPositionState(state);
}

void OxEndEffectorTool::setVelocityState(OxVelocityState const& state) {
  m_activeState.setVelocityState(state);
}

void OxEndEffectorTool::setPositionAndVelocityState(OxPositionState const& position,
                                                    OxVelocityState const& velocity) {
  setPositionState(position);
  unsigned int const joints = position.jointPositions().size();
  // A velocity with as many rates as joints, or more, is passed on whole; surplus rates are not
  // cut here.
  if (velocity.jointVelocities().size() >= joints) {
    setVelocityState(velocity);
    return;
  }
  // Copying the whole velocity keeps its general velocity along with the given rates; only the
  // joint list is then lengthened. With 7 joints and 5 rates, given is 5, the list grows to 7 and
  // entries 5 and 6 are set to zero.
  m_paddedVelocity = velocity;
  OxVelocityState::JointVector& rates = m_paddedVelocity.jointVelocities();
  unsigned int const given = rates.size();
  rates.resize(joints);
  for (unsigned int j = given; j < joints; ++j) rates[j].value() = 0.0;
  setVelocityState(m_paddedVelocity);
}

bool OxEndEffectorTool::calcHardEndEffectorPlacement(OxManipulatorEndEffectorPlacement& placement) {
  // The state goes on by non-const reference, so the evaluation works on the tool's own state
  // rather than on a copy; the forms without a state argument are therefore not const.
  return calcHardEndEffectorPlacement(m_activeState, placement);
}
bool OxEndEffectorTool::calcSoftEndEffectorPlacement(OxManipulatorEndEffectorPlacement& placement) {
  return calcSoftEndEffectorPlacement(m_activeState, placement);
}
bool OxEndEffectorTool::calcAllEndEffectorPlacement(OxManipulatorEndEffectorPlacement& placement) {
  return calcAllEndEffectorPlacement(m_activeState, placement);
}
bool OxEndEffectorTool::calcEndEffectorPlacement(IndexList const& indices,
                                                 OxManipulatorEndEffectorPlacement& placement) {
  return calcEndEffectorPlacement(indices, m_activeState, placement);
}

bool OxEndEffectorTool::calcHardEndEffectorPlacement(OxManipulatorActiveState& state,
                                                     OxManipulatorEndEffectorPlacement& placement) const {
  // The null test has to come first: && stops there, so the set is not dereferenced and the record
  // keeps its size.
  return m_endEffectorSet != nullptr &&
         calcEndEffectorPlacement(m_endEffectorSet->hardConstraintIndices(), state, placement);
}
bool OxEndEffectorTool::calcSoftEndEffectorPlacement(OxManipulatorActiveState& state,
                                                     OxManipulatorEndEffectorPlacement& placement) const {
  return m_endEffectorSet != nullptr &&
         calcEndEffectorPlacement(m_endEffectorSet->softConstraintIndices(), state, placement);
}
bool OxEndEffectorTool::calcAllEndEffectorPlacement(OxManipulatorActiveState& state,
                                                    OxManipulatorEndEffectorPlacement& placement) const {
  return m_endEffectorSet != nullptr &&
         calcEndEffectorPlacement(m_endEffectorSet->allConstraintIndices(), state, placement);
}

bool OxEndEffectorTool::readyForPlacements() const {
  if (m_endEffectorSet != nullptr && m_manipulator != nullptr) return true;
  Ox::Print::instance().write(4,
                              "OxEndEffectorTool::calcEndEffectorPlacement(): attempt to calculate "
                              "end-effector placement without valid manipulator and end-effector\n");
  return false;
}

bool OxEndEffectorTool::calcEndEffectorPlacement(IndexList const& indices, OxManipulatorActiveState& state,
                                                 OxManipulatorEndEffectorPlacement& placement) const {
  if (placement.numEndEffectors() != indices.size())
    placement.resize(static_cast<unsigned int>(indices.size()));
  // Nothing is computed without both: the caller must not take the
  // record's frames for the end-effectors' placements.
  if (!readyForPlacements()) return false;
  OxEndEffectorVector const& endEffectors = m_endEffectorSet->endEffectors();
  // k counts places in the record and indices[k] names the end-effector: for indices {2, 0}, entry
  // 0 gets end-effector 2 and entry 1 gets end-effector 0. Each index has to be below the set's
  // size, as it is not tested here.
  for (std::size_t k = 0; k < indices.size(); ++k) {
    // A fresh frame in each pass keeps one end-effector's result out of the next. A kind that
    // cannot find its link, such as those using OxFrameAxesEndEffector::calculatePlacement, leaves
    // the frame as it got it, and the entry is then the identity.
    OxCoordinateSystemTransformation frame;
    endEffectors[indices[k]].calculatePlacement(*m_manipulator, state, frame);
    placement.setOffsetInSystem(static_cast<unsigned int>(k), frame);
  }
  return true;
}

bool OxEndEffectorTool::calcOneEndEffectorPlacement(unsigned int index, OxManipulatorActiveState& state,
                                                    OxCoordinateSystemTransformation& frame) const {
  if (!readyForPlacements()) return false;
  OxEndEffectorVector const& endEffectors = m_endEffectorSet->endEffectors();
  if (index >= endEffectors.size()) {
    Ox::Print::instance().write(4,
                                "OxEndEffectorTool::calcOneEndEffectorPlacement(): end-effector %u, but the "
                                "set has %u.\n",
                                index, static_cast<unsigned int>(endEffectors.size()));
    return false;
  }
  // Clears what the caller had in frame, for the same reason as in the list form; true can
  // therefore also come with a plain identity when the end-effector's link is not found.
  frame = OxCoordinateSystemTransformation();
  endEffectors[index].calculatePlacement(*m_manipulator, state, frame);
  return true;
}

bool OxEndEffectorTool::calcHardEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) {
  return m_endEffectorSet != nullptr &&
         calcEndEffectorVelocity(m_endEffectorSet->hardConstraintIndices(), velocity);
}
bool OxEndEffectorTool::calcSoftEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) {
  return m_endEffectorSet != nullptr &&
         calcEndEffectorVelocity(m_endEffectorSet->softConstraintIndices(), velocity);
}
bool OxEndEffectorTool::calcAllEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) {
  return m_endEffectorSet != nullptr &&
         calcEndEffectorVelocity(m_endEffectorSet->allConstraintIndices(), velocity);
}
bool OxEndEffectorTool::calcEndEffectorVelocity(IndexList const& indices,
                                                OxManipulatorEndEffectorVelocity& velocity) {
  return calcEndEffectorVelocity(indices, m_activeState, velocity);
}

bool OxEndEffectorTool::calcEndEffectorVelocity(IndexList const& indices, OxManipulatorActiveState& state,
                                                OxManipulatorEndEffectorVelocity& velocity) const {
  if (m_endEffectorSet == nullptr || m_manipulator == nullptr) return false;
  OxEndEffectorValueLists::Lists& lists = velocity.generalEndEffectorVelocities();
  if (lists.size() != indices.size()) lists.resize(static_cast<unsigned int>(indices.size()));
  OxEndEffectorVector const& endEffectors = m_endEffectorSet->endEffectors();
  for (std::size_t k = 0; k < indices.size(); ++k) {
    OxEndEffector const& endEffector = endEffectors[indices[k]];
    // The test comes before calculateVelocity because that call may overwrite the entry:
    // OxFrameAxesEndEffector writes zeros when it finds no link. A skipped entry keeps its old
    // values, or stays as the resize left it.
    if (m_manipulator->linkByIdentifier(endEffector.linkIdentifier()) == nullptr) continue;
    endEffector.calculateVelocity(*m_manipulator, state, lists[static_cast<unsigned int>(k)], 0);
  }
  return true;
}

bool OxEndEffectorTool::setHardZeroEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) const {
  // Without a set this gives false, whereas the index-list form called directly gives true.
  return m_endEffectorSet != nullptr &&
         setZeroEndEffectorVelocity(m_endEffectorSet->hardConstraintIndices(), velocity);
}
bool OxEndEffectorTool::setSoftZeroEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) const {
  return m_endEffectorSet != nullptr &&
         setZeroEndEffectorVelocity(m_endEffectorSet->softConstraintIndices(), velocity);
}
bool OxEndEffectorTool::setAllZeroEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) const {
  return m_endEffectorSet != nullptr &&
         setZeroEndEffectorVelocity(m_endEffectorSet->allConstraintIndices(), velocity);
}

bool OxEndEffectorTool::setZeroEndEffectorVelocity(IndexList const& indices,
                                                   OxManipulatorEndEffectorVelocity& velocity) const {
  if (m_endEffectorSet != nullptr) m_endEffectorSet->writeZeroVelocity(indices, velocity);
  return true;
}
