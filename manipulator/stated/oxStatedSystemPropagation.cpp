// Propagation of a stated system's state with collision handling, and its
// distance and line-segment queries between manipulators.

#include "geometry/elements/oxLineSegment.h"
#include "manipulator/model/oxCollisionCandidate.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemPointEvent.h"

namespace {

unsigned int const kNoCollision = 0;
unsigned int const kAllBack = 1;
unsigned int const kCollidingBack = 2;

void recordCollision(OxPropagationResultData& result, unsigned int link, unsigned int otherLink,
                     unsigned int otherManipulator) {
  result.setCollisionOccurred(true);
  result.setCollidedLink(link);
  result.setOtherCollidedLink(otherLink);
  result.setOtherCollidedManipulator(otherManipulator);
}

}  // namespace

void OxStatedSystem::propagateTo(double t, OxManipulatorSystemState& out,
                                 OxSystemActiveState* activeState) const {
  propagateTo(t, out, m_defaultPropagationResults, activeState ? *activeState : m_ownActiveState,
              kNoCollision, 1.0, 1u);
}

void OxStatedSystem::propagateTo(double t, OxManipulatorSystemState& out, PropagationResults& results,
                                 OxSystemActiveState& activeState) const {
  propagateTo(t, out, results, activeState, kNoCollision, 1.0, 1u);
}

void OxStatedSystem::propagateTo(double t, OxManipulatorSystemState& out, PropagationResults& results,
                                 OxSystemActiveState& activeState, unsigned int mode, double const& tolerance,
                                 unsigned int const& fidelity) const {
  double const dt = t - m_state.time();
  if (&out != &m_state) {
    out.setVelocityStates(m_state.velocityStates());
    out.setPositionStates(m_state.positionStates());
  }
  auto& positions = out.positionStates();
  auto const& velocities = out.velocityStates();
  unsigned int const n = positions.size() < velocities.size() ? positions.size() : velocities.size();
  results.resize(n);
  if (mode != kNoCollision) {
    m_collisionScratchResults.resize(n);
    activeState.setNumManipulators(positions.size());
    m_positionBackup = positions;
  }
  for (unsigned int i = 0; i < n; ++i) propagateSingleStateBy(i, velocities[i], dt, positions[i], results[i]);
  for (unsigned int i = 0; i < n; ++i) results[i].setCollisionOccurred(false);

  if (mode == kAllBack) {
    activeState.setNonredundantState(out);
    if (checkForCollisions(activeState, tolerance, fidelity, m_collisionScratchResults)) {
      for (unsigned int i = 0; i < n; ++i) {
        positions[i] = m_positionBackup[i];
        OxPropagationResultData const& found = m_collisionScratchResults[i];
        results[i].setCollisionOccurred(true);
        results[i].setCollidedLink(found.collidedLink());
        results[i].setOtherCollidedLink(found.otherCollidedLink());
        results[i].setOtherCollidedManipulator(found.otherCollidedManipulator());
      }
      // The active state must describe the positions handed back, not the
      // colliding ones.
      activeState.setNonredundantState(out);
    }
  } else if (mode == kCollidingBack) {
    activeState.setNonredundantState(out);
    if (n > 0) {
      for (unsigned int pass = 0; pass < n; ++pass) {
        if (!checkForCollisions(activeState, tolerance, fidelity, m_collisionScratchResults)) break;
        unsigned int count = 0;
        for (unsigned int k = 0; k < n; ++k) {
          OxPropagationResultData const& found = m_collisionScratchResults[k];
          if (!found.collisionOccurred()) continue;
          activeState.setManipulatorNonredundantPositionState(m_positionBackup[k], k);
          results[k].setCollisionOccurred(true);
          results[k].setCollidedLink(found.collidedLink());
          results[k].setOtherCollidedLink(found.otherCollidedLink());
          results[k].setOtherCollidedManipulator(found.otherCollidedManipulator());
          ++count;
        }
        if (count == n) break;
      }
      // However the passes ended, every manipulator reported as colliding
      // goes back to its start in the output too, and the active state
      // describes that output.
      for (unsigned int j = 0; j < n; ++j)
        if (results[j].collisionOccurred()) positions[j] = m_positionBackup[j];
      activeState.setNonredundantState(out);
    }
  }
  out.setTime(t);
}

void OxStatedSystem::propagateSelfTo(double t, OxSystemActiveState* activeState) {
  propagateTo(t, m_state, activeState);
}

void OxStatedSystem::propagateSelfTo(double t, PropagationResults& results,
                                     OxSystemActiveState* activeState) {
  propagateTo(t, m_state, results, activeState ? *activeState : m_ownActiveState);
}

void OxStatedSystem::propagateSelfTo(double t, PropagationResults& results, OxSystemActiveState* activeState,
                                     unsigned int mode, double const& tolerance,
                                     unsigned int const& fidelity) {
  propagateTo(t, m_state, results, activeState ? *activeState : m_ownActiveState, mode, tolerance, fidelity);
}

void OxStatedSystem::propagateSingleStateBy(unsigned int i, OxVelocityState const& v, double dt,
                                            OxPositionState& p, OxPropagationResultData& r) const {
  auto const& manipulators = system().manipulators();
  if (i < manipulators.size()) manipulators[i].propagateState(v, dt, p, r);
}

void OxStatedSystem::propagateSingleStateBy(unsigned int i, OxVelocityState const& v, double dt,
                                            OxPositionState& p) const {
  auto const& manipulators = system().manipulators();
  if (i < manipulators.size()) manipulators[i].propagateState(v, dt, p);
}

bool OxStatedSystem::checkForCollisions(OxSystemActiveState& activeState, double const& tolerance,
                                        unsigned int const& fidelity, PropagationResults& results) const {
  OxManipulatorSystem const& held = system();
  unsigned int const m = held.manipulators().size();
  if (results.size() < m) results.resize(m);
  for (unsigned int i = 0; i < results.size(); ++i) results[i].setCollisionOccurred(false);
  if (m == 0) return false;
  OxSystemShapeProximityState& proximity = activeState.shapeProximityState();
  if (!proximity.isInitialized()) {
    proximity.resizeDatabaseToSystem(held);
    proximity.setIsInitialized(true);
  }
  // One walk over the candidates answers every manipulator's collision
  // query: each manipulator takes the first intersecting pair it belongs
  // to, and a pair is measured once, only while one of its manipulators
  // has no collision yet, as the per-manipulator walks would measure it.
  auto const& candidates = activeState.systemActiveBoundingBoxState().intersectionList(
      held, activeState.manipulatorActiveStateVector());
  bool any = false;
  for (auto const& candidate : candidates) {
    unsigned int const m1 = candidate.first.first;
    unsigned int const m2 = candidate.second.first;
    if (m1 >= m || m2 >= m) continue;
    // Qualified calls: no class derives from the record.
    bool const open1 = !results[m1].OxPropagationResultData::collisionOccurred();
    bool const open2 = !results[m2].OxPropagationResultData::collisionOccurred();
    if (!open1 && !open2) continue;
    if (!collisionCandidateIntersects(candidate, activeState, held, true, true, fidelity, 0.0, tolerance))
      continue;
    if (open1) recordCollision(results[m1], candidate.first.second, candidate.second.second, m2);
    if (open2 && m2 != m1) recordCollision(results[m2], candidate.second.second, candidate.first.second, m1);
    any = true;
  }
  return any;
}

bool OxStatedSystem::generateCollisionReport(PropagationResults& results,
                                             unsigned int const& fidelity) const {
  if (!m_collisionReportState) m_collisionReportState = new OxSystemActiveState();
  m_collisionReportState->setNonredundantState(state());
  return checkForCollisions(*m_collisionReportState, 1.0, fidelity, results);
}

double OxStatedSystem::distanceBetweenManipulators(unsigned int a, unsigned int b, double d, double cutoff,
                                                   OxSystemActiveState* activeState,
                                                   unsigned int fidelity) const {
  auto const& manipulators = system().manipulators();
  if (a >= manipulators.size() || b >= manipulators.size()) return cutoff;
  return manipulators[a].distanceTo(
      manipulators[b], OxManipulatorStateCacheKey(a), OxManipulatorStateCacheKey(b),
      activeState ? *activeState : m_ownActiveState, system(), d, cutoff, fidelity);
}

double OxStatedSystem::distanceAndWitnessPointsBetweenManipulators(unsigned int a, unsigned int b, double d,
                                                                   double cutoff, OxVector& pointA,
                                                                   OxVector& pointB,
                                                                   OxSystemActiveState* activeState,
                                                                   unsigned int fidelity) const {
  auto const& manipulators = system().manipulators();
  if (a >= manipulators.size() || b >= manipulators.size()) return cutoff;
  return manipulators[a].distanceAndWitnessPointsTo(
      manipulators[b], OxManipulatorStateCacheKey(a), OxManipulatorStateCacheKey(b),
      activeState ? *activeState : m_ownActiveState, system(), d, cutoff, fidelity, false, pointA, pointB);
}

void OxStatedSystem::intersectLineSegment(OxLineSegment const& segment, OxSystemPointEvent& event,
                                          OxSystemActiveState* activeState, unsigned int fidelity) const {
  event.setIsImpacted(false);
  if (!activeState) return;
  auto const& manipulators = system().manipulators();
  auto& states = activeState->manipulatorActiveStateVector();
  unsigned int const m = manipulators.size() < states.size() ? manipulators.size() : states.size();
  double best = 1e300;
  for (unsigned int i = 0; i < m; ++i) {
    manipulators[i].intersectLineSegmentWithManipulator(segment, event, &states[i], fidelity);
    if (event.isImpacted() && event.distance() < best) {
      event.setManipulatorID(i);
      best = event.distance();
    }
  }
}
