// The control step of the position control system: commanded velocities,
// the two passes with the singularity test, the stops at joint limits and
// collisions, the placements and the single-placement operations.

#include <algorithm>
#include <cmath>

#include "control/endEffectors/oxEndEffector.h"
#include "control/position/oxPosContSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

// Overwrites in place and keeps the shape, so a list with three entries still has three, all 0.
// holdCommands sizes the lists first and relies on this.
void zeroValues(OxManipulatorEndEffectorVelocity& velocity) {
  auto& lists = velocity.generalEndEffectorVelocities();
  for (unsigned int j = 0; j < lists.size(); ++j)
    for (unsigned int k = 0; k < lists[j].size(); ++k) lists[j][k].value() = 0.0;
}

// The number of joints is kept; the base motion is replaced by the null motion, so a free-floating
// base stops together with its joints.
void zeroVelocity(OxVelocityState& velocity) {
  auto& joints = velocity.jointVelocities();
  for (unsigned int k = 0; k < joints.size(); ++k) joints[k].value() = 0.0;
  velocity.setGeneralVelocity(OxGeneralMotion::nullObject());
}

/// For a redundant manipulator, a sign change over a step whose determinant
/// grows in magnitude is a step away from a singularity, not through it: at
/// the singularity itself the first sign is rounding, and beside it the null
/// space can turn by more than a right angle within the step, which the
/// comparison of the two bases reads as a flipped orientation. Stopping such
/// a step would hold the manipulator at the singularity for good, every step
/// being redone from the same state. Zeros are left out: a failed solve
/// reports 0.
bool leavesSingularity(double det1, double det2) {
  // The growth test is strict. From 0.001 to -0.02 the manipulator is leaving and the result is
  // true; from 0.02 to -0.001 it is approaching and the result is false, as it is for equal
  // magnitudes.
  return det1 != 0.0 && det2 != 0.0 && std::fabs(det2) > std::fabs(det1);
}

}  // namespace

// The net advance is one dt whether there are one or two passes. With dt 0.008 and a start at
// 1.000, the first pass predicts the state at 1.008, the filter sets time and positions back to
// 1.000 with averaged rates, and the second pass integrates those to 1.008 again. The order of
// solves, snapshots and propagations below matters, because each solve overwrites the results held
// by the velocity control system and the rates in the stated system.
void OxPositionControlSystem::moveForwardOneTimeStep(bool lastStep) {
  if (!m_statedSystem) return;
  OxStatedSystem& ss = *m_statedSystem;
  OxVelocityControlSystem& vcs = m_velocityControlSystem;
  // The accessor gives a const reference, while the propagation takes a pointer it may write
  // through. It is handed the velocity control system's own active state, which is why `propagate`
  // resets the active states afterwards.
  OxSystemActiveState* active = const_cast<OxSystemActiveState*>(&vcs.systemActiveState());
  double const dt = m_timeStep.value();
  bool const twoPasses = m_useTwoPasses.value();
  // Cleared once per step and not between the passes, so that a joint limit met in the first pass
  // still counts in the second.
  for (unsigned int i = 0; i < m_propagationResultDataVector.size(); ++i) {
    m_propagationResultDataVector[i].setHitJointLimit(false);
    m_propagationResultDataVector[i].setHitSingularity(false);
  }
  // Must precede the snapshot on the next line: the solve writes its rates into the stated system,
  // so m_stateBeforeStep holds the start positions together with the first-pass rates.
  // multipassFilter needs both, the positions to go back to and the rates to average.
  calculateVelocityState();
  m_stateBeforeStep = ss.state();
  if (twoPasses) {
    // Copied now because later solves in this step replace both in the velocity control system,
    // and the singularity test compares the values of the two passes.
    m_firstPassDeterminants = vcs.primaryDeterminant();
    m_firstPassNullSpaces = vcs.vNullSpace();
  }
  // The target time is relative to the state's current time, so the same call serves both passes
  // once the state has been set back. Manipulators at a limit are put back before the placements
  // are computed; otherwise the actual placements would describe a pose that was then discarded.
  auto propagate = [&]() {
    ss.propagateSelfTo(ss.state().time() + dt, m_propagationResultDataVector, active,
                       m_collisionAvoidanceMode.value(), m_collisionBreakdownThreshold.value(),
                       m_bvhPrecisionLevel.value());
    resetAndStopManipulatorsAtLimits(ss, m_propagationResultDataVector, m_stateBeforeStep);
    vcs.resetActiveStates();
    calculateNewPlacements();
  };
  propagate();
  // Runs after the first propagation but before the second pass. Stops found later, in
  // multipassFilter or the second propagation, can then still zero the returned rates; solving at
  // the very end would overwrite those zeros.
  if (lastStep && m_velocityStateReturnMode.value() == DESIRED_VELOCITY_BASED) {
    calculateVelocityStateNoPositionControl(m_noPosControlVelocityStateVector);
    // A manipulator stopped in this step also returns no rates when the
    // step has a single pass.
    for (unsigned int i = 0; i < m_propagationResultDataVector.size(); ++i) {
      // The first propagation already zeroed these entries, but the solve just above filled the
      // whole vector again, so the stop has to be repeated from the flags.
      OxPropagationResultData const& r = m_propagationResultDataVector[i];
      if (r.hitJointLimit() || r.collisionOccurred()) holdReturnVelocity(i);
    }
  }
  // With a single pass the step is complete: the rates at its start were integrated over the whole
  // of dt.
  if (!twoPasses) return;
  // Solves again at the predicted positions. This also forms the commands anew, which matters on a
  // last step, where calculateVelocityStateNoPositionControl has replaced them with the bare
  // desired velocities.
  calculateVelocityState();
  m_stateAfterFirstPass = ss.state();
  m_secondPassDeterminants = vcs.primaryDeterminant();
  // Has to come before multipassFilter, which reads both the corrected signs and the record of
  // which null-space bases were compared.
  processDeterminants(m_secondPassDeterminants, m_firstPassNullSpaces, vcs.vNullSpace());
  // The same object is passed as `after` and as `out`. This works because every second-pass rate
  // is read before the average is stored in its place, and positions and time are replaced only at
  // the end.
  multipassFilter(m_stateBeforeStep, m_stateAfterFirstPass, m_firstPassDeterminants, m_secondPassDeterminants,
                  m_stateAfterFirstPass);
  // Brings positions and time back to the start of the step, now with the averaged or zeroed
  // rates, ready for the second propagation.
  ss.setState(m_stateAfterFirstPass);
  // The propagation clears only the collision flags: a manipulator that hit
  // a joint limit in the first pass is put back again.
  propagate();
}

// The fallback when calculateGeneralMotion returns false. That call may already have resized or
// partly filled the commands, and without the zeros the solve would go on using those of an
// earlier step.
void OxPositionControlSystem::holdCommands(unsigned int i) {
  if (i >= m_commandedVelocities.size()) return;
  OxManipulatorEndEffectorVelocity& commanded = m_commandedVelocities[i];
  if (i >= m_velocityControlSystem.getNumSupportedManipulators()) {
    zeroValues(commanded);
    return;
  }
  // Shaped for the set, so that the solve reads a zero for every row.
  OxEndEffectorVector const& endEffectors =
      m_velocityControlSystem.activeControlDescription(i).endEffectorSet().endEffectors();
  auto& lists = commanded.generalEndEffectorVelocities();
  // Resizes only on a mismatch, so repeated holds with an unchanged set allocate nothing. Each
  // list gets as many entries as its end-effector has constrained rows, as given by doc().
  if (lists.size() != endEffectors.size()) lists.resize(endEffectors.size());
  for (unsigned int j = 0; j < lists.size(); ++j)
    if (lists[j].size() != endEffectors[j].doc()) lists[j].resize(endEffectors[j].doc());
  zeroValues(commanded);
}

// An index beyond the vector is ignored, since the return velocities may not have been calculated
// yet and the vector may still be shorter than the number of manipulators.
void OxPositionControlSystem::holdReturnVelocity(unsigned int i) {
  if (i < m_noPosControlVelocityStateVector.size()) zeroVelocity(m_noPosControlVelocityStateVector[i]);
}

// Each manipulator is treated separately: one that is stopped returns to its position in `before`,
// not to the limit or the point of contact, while the others keep their progress. The system time
// is not set back.
void OxPositionControlSystem::resetAndStopManipulatorsAtLimits(OxStatedSystem& system,
                                                               PropagationResults const& results,
                                                               OxManipulatorSystemState const& before) {
  auto const& positions = before.positionStates();
  for (unsigned int i = 0; i < results.size(); ++i) {
    // Either flag is enough. As the joint limit flag lasts for the whole step, a manipulator that
    // reached a limit only in the first pass is put back after the second as well.
    if (!results[i].hitJointLimit() && !results[i].collisionOccurred()) continue;
    if (i < positions.size()) system.setIndividualPositionState(i, positions[i]);
    system.zeroIndividualVelocityState(i);
    if (m_velocityStateReturnMode.value() == DESIRED_VELOCITY_BASED) holdReturnVelocity(i);
  }
}

// Decides manipulator by manipulator, so one at a singularity does not stop the rest. The flags
// from processDeterminants must belong to the same pair of passes.
void OxPositionControlSystem::multipassFilter(OxManipulatorSystemState const& before,
                                              OxManipulatorSystemState const& after, Determinants const& det1,
                                              Determinants const& det2, OxManipulatorSystemState& out) {
  // Works on the smallest of the counts, so vectors of differing length are never read past their
  // end. Manipulators beyond it keep the rates already in `out`.
  unsigned int const n = std::min({static_cast<unsigned int>(before.positionStates().size()), det1.size(),
                                   det2.size(), m_propagationResultDataVector.size()});
  auto const& v0 = before.velocityStates();
  auto const& v1 = after.velocityStates();
  auto& vo = out.velocityStates();
  for (unsigned int i = 0; i < n && i < v0.size() && i < v1.size() && i < vo.size(); ++i) {
    auto const& q0 = v0[i].jointVelocities();
    auto const& q1 = v1[i].jointVelocities();
    auto& qo = vo[i].jointVelocities();
    unsigned int const joints = std::min({q0.size(), q1.size(), qo.size()});
    double const d1 = det1[i].value(), d2 = det2[i].value();
    bool const comparedBases = i < m_comparedNullSpaces.size() && m_comparedNullSpaces[i];
    // With determinants 0.02 and 0.03 the rates are averaged. With 0.02 and -0.03 they are
    // averaged only if the null-space bases were compared, and otherwise the manipulator stops.
    // With 0.02 and -0.01 it stops either way. A NaN fails both tests and also stops it.
    if (d1 * d2 > 0.0 || (comparedBases && leavesSingularity(d1, d2))) {
      // Equal weights for both ends of the step: joint rates of 0.4 and 0.6 give 0.5.
      for (unsigned int k = 0; k < joints; ++k) qo[k].value() = 0.5 * q0[k].value() + 0.5 * q1[k].value();
      vo[i].setGeneralVelocity(0.5 * v1[i].generalVelocity() + 0.5 * v0[i].generalVelocity());
      continue;
    }
    // A sign change towards a singularity, or a zero (a failed solve reports
    // 0): the manipulator stops for the redone step.
    for (unsigned int k = 0; k < joints; ++k) qo[k].value() = 0.0;
    vo[i].setGeneralVelocity(OxGeneralMotion::nullObject());
    if (m_velocityStateReturnMode.value() == DESIRED_VELOCITY_BASED) holdReturnVelocity(i);
    // Tells the caller why the manipulator stood still. The flag remains until the next step
    // begins.
    m_propagationResultDataVector[i].setHitSingularity(true);
  }
  // Done for all manipulators, including those stopped above. The predicted positions served only
  // to obtain the second set of rates and are dropped here.
  out.setPositionStates(before.positionStates());
  out.setTime(before.time());
}

void OxPositionControlSystem::processDeterminants(Determinants& det2, std::vector<OxReArray> const& N1,
                                                  std::vector<OxReArray> const& N2) const {
  unsigned int const n = det2.size();
  // Only ever grows, so the work matrices are reused from step to step.
  if (m_nullSpaceProducts.size() < n) m_nullSpaceProducts.resize(n);
  // Starts from false for every manipulator, so that no comparison from an earlier step can excuse
  // a sign change in this one.
  m_comparedNullSpaces.assign(n, false);
  for (unsigned int i = 0; i < n && i < N1.size() && i < N2.size(); ++i) {
    // Without both bases, or with bases of different dimension, there is no
    // orientation to compare.
    if (N1[i].rows() == 0 || N2[i].rows() == 0 || N1[i].columns() != N2[i].columns()) continue;
    // Records that a comparison took place, whether or not the sign is then changed;
    // multipassFilter allows its exception for growing determinants only here.
    m_comparedNullSpaces[i] = true;
    OxReArray& product = m_nullSpaceProducts[i];
    N2[i].leftTransposeTransform(N1[i], product);
    // A product determinant of exactly 0 says nothing about orientation and leaves the sign as it
    // is.
    if (product.determinant() < 0.0) det2[i].value() = -det2[i].value();
  }
}

// Passing false lets a derived class's calculateGeneralMotion form the commands.
void OxPositionControlSystem::calculateVelocityState() { solveVelocityState(false); }

// Commands are formed for all manipulators first and then solved together in one call. Only the
// velocity states of the stated system change; positions move when the caller propagates.
void OxPositionControlSystem::solveVelocityState(bool plainMotion) {
  if (!m_statedSystem) return;
  unsigned int const n = numberOfManipulators();
  for (unsigned int i = 0; i < n; ++i) {
    // The qualified name bypasses virtual dispatch, so an override is not called when plain motion
    // is asked for.
    bool const formed =
        plainMotion ? OxPositionControlSystem::calculateGeneralMotion(i) : calculateGeneralMotion(i);
    if (!formed) holdCommands(i);
  }
  m_velocityControlSystem.setEndEffectorVelocities(m_commandedVelocities);
  m_velocityControlSystem.calculate();
  m_statedSystem->setVelocityStates(m_velocityControlSystem.calculatedVelocityStates());
}

// Turns the desired placements into commanded velocities, using the active states of the velocity
// control system. These must match the current positions, which is why they are reset after each
// propagation. On false the commands may be half formed, and the caller is expected to hold the
// manipulator.
bool OxPositionControlSystem::calculateGeneralMotion(unsigned int i) {
  OxVelocityControlSystem& vcs = m_velocityControlSystem;
  if (i >= vcs.getNumSupportedManipulators()) {
    Ox::Print::instance().write(4,
                                "OxPositionControlSystem::calculateGeneralMotion(): The control description "
                                "size, %d, is too small for the index, %d\n",
                                vcs.getNumSupportedManipulators(), i);
    return false;
  }
  if (!m_statedSystem || i >= m_commandedVelocities.size()) return false;
  OxEndEffectorSet const& set = vcs.activeControlDescription(i).endEffectorSet();
  unsigned int const m = set.size();
  auto& commanded = m_commandedVelocities[i].generalEndEffectorVelocities();
  if (commanded.size() != m) commanded.resize(m);
  // A desired velocity is needed for every end-effector, even if it is zero; one missing list
  // holds the whole manipulator. A missing frame is left to the loop below, where it affects only
  // its own end-effector.
  if (i >= m_desiredPlacementVector.size() || i >= m_desiredVelocityVector.size() ||
      m_desiredVelocityVector[i].generalEndEffectorVelocities().size() < m)
    return false;
  // An empty set is not a failure: there is nothing to command, and the manipulator still takes
  // part in the solve.
  if (m == 0) return true;
  auto const& manipulators = m_statedSystem->system().manipulators();
  auto& states = vcs.activeStates();
  if (i >= manipulators.size() || i >= states.size()) return false;
  OxIndividualManipulator const& manipulator = manipulators[i];
  OxManipulatorActiveState& state = states[i];
  OxManipulatorEndEffectorPlacement const& desired = m_desiredPlacementVector[i];
  auto const& feedForward = m_desiredVelocityVector[i].generalEndEffectorVelocities();
  double const dt = m_timeStep.value();
  OxCoordinateSystemTransformation guide;
  for (unsigned int j = 0; j < m; ++j) {
    OxEndEffector const& endEffector = set.endEffectors()[j];
    // The target is worked out in system coordinates from the present position state, so it is
    // evaluated afresh in each pass.
    if (!desired.guideFrameInSystem(j, endEffector.relativeLinkData(), manipulator,
                                    state.activePositionState(), guide)) {
      // A target that cannot be placed holds the end-effector.
      commanded[j].resize(endEffector.doc());
      // The feed-forward is dropped too, so the end-effector is not carried along without a
      // target. The others in the set go on tracking, and the method still returns true.
      for (unsigned int k = 0; k < commanded[j].size(); ++k) commanded[j][k].value() = 0.0;
      continue;
    }
    endEffector.filterEndEffectorVelocity(manipulator, guide, feedForward[j], dt, state, commanded[j]);
  }
  return true;
}

// Solves with the desired velocities in place of the commands and leaves the stated system alone;
// the rates go only to `out`. The commands stay overwritten until the next calculateVelocityState.
void OxPositionControlSystem::calculateVelocityStateNoPositionControl(VelocityStates& out) {
  if (!m_statedSystem) return;
  OxVelocityControlSystem& vcs = m_velocityControlSystem;
  unsigned int const n = std::min({numberOfManipulators(), vcs.getNumSupportedManipulators(),
                                   m_desiredVelocityVector.size(), m_commandedVelocities.size()});
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const m = vcs.activeControlDescription(i).endEffectorSet().size();
    auto& commanded = m_commandedVelocities[i].generalEndEffectorVelocities();
    if (commanded.size() != m) commanded.resize(m);
    auto const& desired = m_desiredVelocityVector[i].generalEndEffectorVelocities();
    // With too few desired velocities the existing commands stay. After this class's own
    // calculateGeneralMotion these are zeros, since the same shortage made it fail and the
    // manipulator was held.
    if (m == 0 || desired.size() < m) continue;
    for (unsigned int j = 0; j < m; ++j) commanded[j] = desired[j];
  }
  vcs.setEndEffectorVelocities(m_commandedVelocities);
  vcs.calculate();
  out = vcs.calculatedVelocityStates();
}

// Takes positions from the stated system for the tools and link data from the active states. Both
// must describe the same pose, so the active states have to be reset before this is called.
void OxPositionControlSystem::calculateNewPlacements() {
  if (!m_statedSystem) return;
  auto const& positions = m_statedSystem->state().positionStates();
  auto& states = m_velocityControlSystem.activeStates();
  unsigned int const n =
      std::min({numberOfManipulators(), static_cast<unsigned int>(m_endEffectorTools.size()),
                m_actualPlacementVector.size()});
  for (unsigned int i = 0; i < n && i < positions.size(); ++i)
    m_endEffectorTools[i].setPositionState(positions[i]);
  for (unsigned int i = 0; i < n && i < states.size(); ++i)
    m_endEffectorTools[i].calcAllEndEffectorPlacement(states[i], m_actualPlacementVector[i]);
}

void OxPositionControlSystem::setSensedState(OxManipulatorSystemState const& sensed, double const& elapsed) {
  if (!m_statedSystem) return;
  // The weight depends on elapsed time and not on the number of calls. At a rate of 0.98, an
  // elapsed time of 1 gives 0.98 and 0.5 gives about 0.859. Two updates of 0.5 leave 0.141 * 0.141
  // = 0.02 of the error, the same as one update of 1. An elapsed time of 0 changes nothing.
  double const w = 1.0 - std::pow(1.0 - m_defaultFeedbackAssimilationRate.value(), elapsed);
  auto const& manipulators = m_statedSystem->system().manipulators();
  auto const& sensedPositions = sensed.positionStates();
  unsigned int const n = std::min(numberOfManipulators(), static_cast<unsigned int>(sensedPositions.size()));
  OxCoordinateSystemTransformation f;
  for (unsigned int i = 0; i < n; ++i) {
    // A fixed base keeps its own placement. Only base placements are assimilated; the sensed joint
    // positions are not used.
    if (manipulators[i].isFixedBase() || i >= m_statedSystem->state().positionStates().size()) continue;
    f.interpolation(m_statedSystem->state().positionStates()[i].coordSysXForm(),
                    sensedPositions[i].coordSysXForm(), w);
    m_statedSystem->setIndividualCoordinateSystemTransformation(i, f);
  }
}

// Replaces the whole record without comparing its number of frames with the end-effector set. A
// bad index leaves everything as it was.
void OxPositionControlSystem::setDesiredPlacement(OxManipulatorEndEffectorPlacement const& placement,
                                                  unsigned int i) {
  if (i < m_desiredPlacementVector.size()) {
    m_desiredPlacementVector[i] = placement;
    return;
  }
  Ox::Print::instance().write(4,
                              "OxPositionControlSystem::setDesiredPlacement(): index %d is to big for the "
                              "placement size (%d).\n",
                              i, m_desiredPlacementVector.size());
}

// Checks only the manipulator index itself; whether j is accepted is decided by setOffsetInSystem,
// whose result is returned.
bool OxPositionControlSystem::setDesiredPlacement(unsigned int i, unsigned int j,
                                                  OxCoordinateSystemTransformation const& frame) {
  if (i < m_desiredPlacementVector.size()) return m_desiredPlacementVector[i].setOffsetInSystem(j, frame);
  Ox::Print::instance().write(4, "OxPositionControlSystem::setDesiredPlacement(): bad manipulator (%d).\n",
                              i);
  return false;
}

// Gives the frame as stored, before calculateGeneralMotion converts it to system coordinates. The
// identity is also a legitimate placement, so the returned value alone does not reveal a bad
// index.
OxCoordinateSystemTransformation const& OxPositionControlSystem::desiredPlacement(unsigned int i,
                                                                                  unsigned int j) const {
  if (i >= m_desiredPlacementVector.size()) {
    Ox::Print::instance().write(4, "OxPositionControlSystem::desiredPlacement(), bad manipulator index (%d).",
                                i);
    return OxCoordinateSystemTransformation::identity();
  }
  auto const& frames = m_desiredPlacementVector[i].offsetTransformations();
  if (j >= frames.size()) {
    Ox::Print::instance().write(
        4, "OxPositionControlSystem::desiredPlacement(), bad end-effector index (%d).", j);
    return OxCoordinateSystemTransformation::identity();
  }
  return frames[j];
}

// New frames follow the existing ones: with two already present, the first frame of p becomes the
// target of end-effector 2.
void OxPositionControlSystem::addDesiredPlacement(unsigned int const& i,
                                                  OxManipulatorEndEffectorPlacement const& p) {
  if (i >= m_desiredPlacementVector.size()) {
    Ox::Print::instance().write(4,
                                "OxPositionControlSystem::addDesiredPlacement(): index %d is to big for the "
                                "placement size (%d).\n",
                                i, m_desiredPlacementVector.size());
    return;
  }
  for (unsigned int k = 0; k < p.size(); ++k)
    m_desiredPlacementVector[i].addOffsetTransformation(p.offsetTransformations()[k]);
}

// The record should hold one list per end-effector of the active set; with fewer,
// calculateGeneralMotion fails and the manipulator is held.
void OxPositionControlSystem::setDesiredVelocity(OxManipulatorEndEffectorVelocity const& velocity,
                                                 unsigned int i) {
  if (i < m_desiredVelocityVector.size()) {
    m_desiredVelocityVector[i] = velocity;
    return;
  }
  Ox::Print::instance().write(4,
                              "OxPositionControlSystem::setDesiredVelocity(): index %u is to big for the "
                              "placement size (%u).\n",
                              i, m_desiredVelocityVector.size());
}

bool OxPositionControlSystem::setDesiredVelocity(unsigned int i, unsigned int j, Values const& values) {
  if (i < m_desiredVelocityVector.size())
    return m_desiredVelocityVector[i].setGeneralEndEffectorVelocity(j, values);
  Ox::Print::instance().write(4, "OxPositionControlSystem::setDesiredVelocity(): bad manipulator (%u).\n", i);
  return false;
}

// Fills the caller's vector and leaves the tracked velocities alone. The tools supply the shape,
// so a manipulator without a tool gets an empty list.
void OxPositionControlSystem::setToZeroDesiredVelocityVector(Velocities& out) const {
  if (!m_statedSystem) return;
  unsigned int const n = numberOfManipulators();
  out.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    if (i < m_endEffectorTools.size())
      m_endEffectorTools[i].setAllZeroEndEffectorVelocity(out[i]);
    else
      out[i].generalEndEffectorVelocities().resize(0);
  }
}

// Returns the stored placement from the latest calculateNewPlacements or setActualPlacementVector;
// nothing is recalculated here.
OxCoordinateSystemTransformation const& OxPositionControlSystem::actualPlacement(unsigned int i,
                                                                                 unsigned int j) const {
  if (i < m_actualPlacementVector.size() && j < m_actualPlacementVector[i].size())
    return m_actualPlacementVector[i].offsetTransformations()[j];
  Ox::Print::instance().write(
      4,
      "OxPositionControlSystem::actualPlacement(): bad manipulator and end effector (%d, "
      "%d).\n",
      i, j);
  return OxCoordinateSystemTransformation::identity();
}

// Evaluates the state passed in, not the system's current one, and leaves the stored actual
// placements alone. With a bad index `frame` is not touched.
bool OxPositionControlSystem::calcEndEffectorPlacement(unsigned int i, unsigned int j,
                                                       OxManipulatorActiveState& state,
                                                       OxCoordinateSystemTransformation& frame) const {
  if (i >= m_endEffectorTools.size()) {
    Ox::Print::instance().write(
        4,
        "OxPositionControlSystem::calcAllEndEffectorPlacements(): invalid manipulator "
        "index %u\n",
        i);
    return false;
  }
  // j counts within the active end-effector set, so its valid range can change when another
  // control description is made active.
  if (j >= endEffectorSet(i).size()) {
    Ox::Print::instance().write(
        4,
        "OxPositionControlSystem::calcAllEndEffectorPlacements(): invalid end-effector "
        "index %u\n",
        j);
    return false;
  }
  // One end-effector straight into the caller's frame: no index list or
  // placement record to allocate for every pose asked.
  return m_endEffectorTools[i].calcOneEndEffectorPlacement(j, state, frame);
}

// Replaces `frames` as a whole, in the order of the active set; a bad manipulator index leaves it
// unchanged.
bool OxPositionControlSystem::calcAllEndEffectorPlacements(unsigned int i, OxManipulatorActiveState& state,
                                                           Frames& frames) const {
  if (i >= m_endEffectorTools.size()) {
    Ox::Print::instance().write(
        4,
        "OxPositionControlSystem::calcAllEndEffectorPlacements(): invalid manipulator "
        "index %u\n",
        i);
    return false;
  }
  OxManipulatorEndEffectorPlacement placement;
  m_endEffectorTools[i].calcAllEndEffectorPlacement(state, placement);
  frames = placement.offsetTransformations();
  return true;
}

// `frames` always gets one entry per manipulator, but with fewer states than manipulators the
// remaining entries are not calculated.
void OxPositionControlSystem::calcAllEndEffectorPlacements(OxXmlVectorType<OxManipulatorActiveState>& states,
                                                           OxXmlVectorType<Frames>& frames) const {
  if (!m_statedSystem) return;
  unsigned int const n = numberOfManipulators();
  frames.resize(n);
  for (unsigned int i = 0; i < n && i < states.size(); ++i)
    calcAllEndEffectorPlacements(i, states[i], frames[i]);
}
