// The propagation of a manipulator's position state and its proximity
// queries against the rest of the system: distances to another
// manipulator, the collision test over the broad phase's candidates and
// the hit of a line segment.

#include <cmath>

#include "foundCore/oxOrientation.h"
#include "geometry/elements/oxLineSegment.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorPointEvent.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"
#include "manipulator/stated/oxSystemActiveState.h"

namespace {

std::uint32_t const kBaseLink = 0xFFFFFFFEu;

/// Link i of the manipulator, the base for i = jointDof.
OxManipulatorLink const* linkOrBase(OxIndividualManipulator const& manipulator, unsigned int i) {
  return i == manipulator.jointDof() ? &manipulator : manipulator.linkByIndex(i);
}

/// The distance of the two manipulators' bounding spheres, each placed by
/// its base's primary frame in the system.
double sphereDistance(OxIndividualManipulator const& a, OxManipulatorActiveState& stateA,
                      OxIndividualManipulator const& b, OxManipulatorActiveState& stateB) {
  OxSphere const& sa = a.absoluteBoundingSphere();
  OxSphere const& sb = b.absoluteBoundingSphere();
  OxVector const ca = a.primaryFrameInSystem(stateA.activePositionState()) * sa.center();
  OxVector const cb = b.primaryFrameInSystem(stateB.activePositionState()) * sb.center();
  return (ca - cb).mag() - sa.radius() - sb.radius();
}

}  // namespace

void OxIndividualManipulator::propagateState(OxVelocityState const& v, double dt, OxPositionState& p,
                                             OxPropagationResultData& r) const {
  auto& q = p.jointPositions();
  auto const& rates = v.jointVelocities();
  unsigned int n = jointDof();
  if (rates.size() < n) n = rates.size();
  if (q.size() < n) n = q.size();
  for (unsigned int i = 0; i < n; ++i) {
    double value = q[i].value() + dt * rates[i].value();
    if (OxManipulatorLink const* link = linkByIndex(i)) {
      OxJointActuator const& actuator = link->jointActuator();
      if (value >= actuator.upperLimit()) {
        value = actuator.upperLimit();
        r.setHitJointLimit(true);
      }
      if (value <= actuator.lowerLimit()) {
        value = actuator.lowerLimit();
        r.setHitJointLimit(true);
      }
    }
    q[i].value() = value;
  }
  OxCoordinateSystemTransformation& base = p.coordSysXForm();
  OxGeneralMotion const& baseVelocity = v.generalVelocity();
  OxOrientation orientation = base.orientation();
  orientation.integrateReferenceFrameAngularVelocity(baseVelocity.angular(), dt);
  OxVector const translation = base.translation() + baseVelocity.linear() * dt;
  base = OxCoordinateSystemTransformation(translation, orientation);
}

void OxIndividualManipulator::propagateState(OxVelocityState const& v, double dt, OxPositionState& p) const {
  OxPropagationResultData scratch;
  propagateState(v, dt, p, scratch);
}

double OxIndividualManipulator::distanceTo(OxIndividualManipulator const& other,
                                           OxManipulatorStateCacheKey const& key,
                                           OxManipulatorStateCacheKey const& otherKey,
                                           OxSystemActiveState& state, OxManipulatorSystem const& system,
                                           double hint, double cutoff, unsigned int fidelity) const {
  OxVector point;
  OxVector otherPoint;
  return distanceAndWitnessPointsTo(other, key, otherKey, state, system, hint, cutoff, fidelity, true, point,
                                    otherPoint);
}

double OxIndividualManipulator::distanceAndWitnessPointsTo(
    OxIndividualManipulator const& other, OxManipulatorStateCacheKey const& key,
    OxManipulatorStateCacheKey const& otherKey, OxSystemActiveState& state, OxManipulatorSystem const& system,
    double hint, double cutoff, unsigned int fidelity, bool distanceOnly, OxVector& point,
    OxVector& otherPoint) const {
  auto& states = state.manipulatorActiveStateVector();
  if (key.manipID() >= states.size() || otherKey.manipID() >= states.size()) return cutoff;
  double const sphere = sphereDistance(*this, states[key.manipID()], other, states[otherKey.manipID()]);
  if (sphere >= cutoff) return sphere;
  double best = 1e300;
  OxVector witness;
  OxVector otherWitness;
  unsigned int const n = jointDof();
  unsigned int const m = other.jointDof();
  for (unsigned int i = 0; i <= n; ++i) {
    OxManipulatorLink const* link = linkOrBase(*this, i);
    if (!link) continue;
    for (unsigned int j = 0; j <= m; ++j) {
      OxManipulatorLink const* otherLink = linkOrBase(other, j);
      if (!otherLink) continue;
      double const d = link->distanceAndWitnessPointsTo(*otherLink, key, otherKey, system, state, hint,
                                                        fidelity, distanceOnly, witness, otherWitness);
      if (d < best) {
        best = d;
        if (!distanceOnly) {
          point = witness;
          otherPoint = otherWitness;
        }
      }
    }
  }
  return best == 1e300 ? sphere : best;
}

void OxIndividualManipulator::intersectLineSegmentWithManipulator(OxLineSegment const& segment,
                                                                  OxManipulatorPointEvent& event,
                                                                  OxManipulatorActiveState* state,
                                                                  unsigned int fidelity) const {
  if (!state) return;
  double best = event.isImpacted() ? event.distance() : 1e300;
  unsigned int const n = jointDof();
  for (unsigned int i = 0; i <= n; ++i) {
    OxManipulatorLink const* link = linkOrBase(*this, i);
    if (!link) continue;
    link->intersectLineSegment(segment, event, state, fidelity);
    if (event.isImpacted() && event.distance() < best) {
      event.setLinkID(i == n ? kBaseLink : i);
      best = event.distance();
    }
  }
}

bool OxIndividualManipulator::inCollision(OxSystemActiveState& state, OxManipulatorSystem const& system,
                                          bool const& self, bool const& others, unsigned int fidelity,
                                          double const& tolerance, double const& metricThreshold,
                                          unsigned int& link, unsigned int& otherLink,
                                          unsigned int& otherManipulator) const {
  OxSystemShapeProximityState& proximity = state.shapeProximityState();
  if (!proximity.isInitialized()) {
    proximity.resizeDatabaseToSystem(system);
    proximity.setIsInitialized(true);
  }
  OxSystemActiveBoundingBoxState::IntersectionList const& candidates =
      state.systemActiveBoundingBoxState().intersectionList(system, state.manipulatorActiveStateVector());
  unsigned int const me = manipulatorIndex();
  auto const& manipulators = system.manipulators();
  for (auto const& candidate : candidates) {
    unsigned int const m1 = candidate.first.first;
    unsigned int const l1 = candidate.first.second;
    unsigned int const m2 = candidate.second.first;
    unsigned int const l2 = candidate.second.second;
    if (m1 != me && m2 != me) continue;
    if (m1 >= manipulators.size() || m2 >= manipulators.size()) continue;
    bool const allowed =
        m1 == m2 ? self && manipulators[m1].canCollide(l1, l2) : others && system.canCollide(m1, l1, m2, l2);
    if (!allowed) continue;
    OxManipulatorLink const* link1 = manipulators[m1].linkByIndex(l1);
    OxManipulatorLink const* link2 = manipulators[m2].linkByIndex(l2);
    if (!link1 || !link2) continue;
    if (link1->lookupCollisionAvoidanceMetric() < metricThreshold ||
        link2->lookupCollisionAvoidanceMetric() < metricThreshold)
      continue;
    if (!link1->checkIntersect(*link2, OxManipulatorStateCacheKey(m1), OxManipulatorStateCacheKey(m2), system,
                               state, fidelity, tolerance))
      continue;
    if (m1 == me) {
      link = l1;
      otherLink = l2;
      otherManipulator = m2;
    } else {
      link = l2;
      otherLink = l1;
      otherManipulator = m1;
    }
    return true;
  }
  return false;
}
