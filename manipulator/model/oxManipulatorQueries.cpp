// The propagation of a manipulator's position state and its proximity
// queries against the rest of the system: distances to another
// manipulator, the collision test over the broad phase's candidates and
// the hit of a line segment.

#include <cmath>
#include <limits>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/model/oxCollisionCandidate.h"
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
/// What a link pair without shapes answers.
double const kNoDistance = std::numeric_limits<double>::infinity();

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

/// Fills the descriptor at `count` of the collecting queries from link
/// `link`'s last query result, growing the vector by 2.5 when it is full.
void appendDescriptor(OxManipulatorLink const& link, OxManipulatorLink const& otherLink,
                      OxXmlVectorType<OxCollisionDescriptor>& descriptors, unsigned int& count) {
  if (descriptors.size() < count + 1)
    descriptors.resize(static_cast<unsigned int>((descriptors.size() + 1) * 0.5 * 5));
  OxShapeQueryResult const& result = link.queryData().queryResult();
  OxCollisionDescriptor& descriptor = descriptors[count];
  if (result.intersectionPoints().size() > 1) {
    descriptor.setContactPointRel1(result.intersectionPoints()[0]);
    descriptor.setContactPointRel2(result.intersectionPoints()[1]);
  }
  descriptor.setSeparationDistance(result.distance());
  descriptor.setLink1Pointer(&link);
  descriptor.setLink2Pointer(&otherLink);
  ++count;
}

unsigned int const kNoRow = 0xFFFFFFFFu;

/// False when the two manipulators' bounding spheres are apart, or a
/// manipulator has no active state in `state`.
bool spheresMayMeet(OxIndividualManipulator const& a, OxIndividualManipulator const& b,
                    OxSystemActiveState& state) {
  auto& states = state.manipulatorActiveStateVector();
  if (a.manipulatorIndex() >= states.size() || b.manipulatorIndex() >= states.size()) return false;
  return sphereDistance(a, states[a.manipulatorIndex()], b, states[b.manipulatorIndex()]) <= 0.0;
}

/// Visits the link pairs (i, j) of a and b, each range with the base last;
/// for a self query (a is b) only j >= i. A missing link is skipped; the
/// visit returns true to stop.
template <class Visit>
void forEachLinkPair(OxIndividualManipulator const& a, OxIndividualManipulator const& b, bool self,
                     Visit visit) {
  unsigned int const n = a.jointDof();
  unsigned int const m = b.jointDof();
  for (unsigned int i = 0; i <= n; ++i) {
    OxManipulatorLink const* link = linkOrBase(a, i);
    if (!link) continue;
    for (unsigned int j = self ? i : 0; j <= m; ++j) {
      OxManipulatorLink const* otherLink = linkOrBase(b, j);
      if (otherLink && visit(i, *link, *otherLink)) return;
    }
  }
}

/// Whether the link pair touches or overlaps and its query found a
/// collision (the flag of this query only).
bool inContact(OxManipulatorLink const& link, OxManipulatorLink const& otherLink,
               OxManipulatorStateCacheKey const& key, OxManipulatorStateCacheKey const& otherKey,
               OxManipulatorSystem const& system, OxSystemActiveState& state, unsigned int fidelity) {
  return link.distanceTo(otherLink, key, otherKey, system, state, 0.0, fidelity) <= 0.0 &&
         link.queryData().queryResult().collisionOccurred();
}

/// A link-pair distance that is a failure, not a distance: the links'
/// failed value (a shapeless link's +infinity is no failure).
bool failedPair(double d) { return d >= OxShape::failedDistance() && d != kNoDistance; }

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
  // The base velocity is in system axes, the placement is taken in the
  // mounting's frame: the mounting rotation brings one into the other, as in
  // the base integrator of the simulators.
  OxCoordinateSystemTransformation& base = p.coordSysXForm();
  OxGeneralMotion const& w_S = v.generalVelocity();
  OxOrientation const R_MS = coordSysXForm().orientation().inverse();
  OxVector const linear_M = R_MS * w_S.linear();
  OxVector const angular_M = R_MS * w_S.angular();
  OxOrientation orientation = base.orientation();
  orientation.integrateReferenceFrameAngularVelocity(angular_M, dt);
  OxVector const translation = base.translation() + linear_M * dt;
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
      if (failedPair(d)) {
        // Leaving the pair out would report a distance that may be too
        // large; the failure is passed on instead.
        Ox::Print::instance().write(4, "OxIndividualManipulator::distanceTo-->link pair query failed\n");
        return OxShape::failedDistance();
      }
      if (d < best) {
        best = d;
        if (!distanceOnly) {
          point = witness;
          otherPoint = otherWitness;
        }
      }
    }
  }
  // Without a pair of shapes there is no distance to report: the spheres'
  // overlap says nothing of the shapes inside them.
  return best == 1e300 ? kNoDistance : best;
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

bool collisionCandidateIntersects(
    OxSystemActiveBoundingBoxState::IntersectionList::value_type const& candidate, OxSystemActiveState& state,
    OxManipulatorSystem const& system, bool self, bool others, unsigned int fidelity, double tolerance,
    double metricThreshold) {
  auto const& manipulators = system.manipulators();
  unsigned int const m1 = candidate.first.first;
  unsigned int const l1 = candidate.first.second;
  unsigned int const m2 = candidate.second.first;
  unsigned int const l2 = candidate.second.second;
  // A qualified call: this runs for every candidate at every state.
  unsigned int const count = manipulators.OxXmlVectorType<OxIndividualManipulator>::size();
  if (m1 >= count || m2 >= count) return false;
  bool const allowed =
      m1 == m2 ? self && manipulators[m1].canCollide(l1, l2) : others && system.canCollide(m1, l1, m2, l2);
  if (!allowed) return false;
  OxManipulatorLink const* link1 = manipulators[m1].linkByIndex(l1);
  OxManipulatorLink const* link2 = manipulators[m2].linkByIndex(l2);
  if (!link1 || !link2) return false;
  OxManipulatorStateCacheKey const key1(m1), key2(m2);
  // Far pairs, most of the broad phase's, are settled before the metrics'
  // look-ups: either way the answer is false and nothing changes.
  if (linksSettledApart(*link1, *link2, key1, key2, state, fidelity, tolerance)) return false;
  if (link1->lookupCollisionAvoidanceMetric() < metricThreshold ||
      link2->lookupCollisionAvoidanceMetric() < metricThreshold)
    return false;
  return link1->checkIntersect(*link2, key1, key2, system, state, fidelity, tolerance);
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
  for (auto const& candidate : candidates) {
    unsigned int const m1 = candidate.first.first;
    unsigned int const m2 = candidate.second.first;
    if (m1 != me && m2 != me) continue;
    if (!collisionCandidateIntersects(candidate, state, system, self, others, fidelity, tolerance,
                                      metricThreshold))
      continue;
    if (m1 == me) {
      link = candidate.first.second;
      otherLink = candidate.second.second;
      otherManipulator = m2;
    } else {
      link = candidate.second.second;
      otherLink = candidate.first.second;
      otherManipulator = m1;
    }
    return true;
  }
  return false;
}

bool OxIndividualManipulator::checkIntersect(OxIndividualManipulator const& other, OxSystemActiveState& state,
                                             OxManipulatorSystem const& system, unsigned int fidelity,
                                             double tolerance) const {
  OxManipulatorStateCacheKey const key(manipulatorIndex());
  OxManipulatorStateCacheKey const otherKey(other.manipulatorIndex());
  if (!spheresMayMeet(*this, other, state)) return false;
  // Every pair of the row of the first intersection is still measured.
  unsigned int hitRow = kNoRow;
  forEachLinkPair(*this, other, false,
                  [&](unsigned int i, OxManipulatorLink const& link, OxManipulatorLink const& otherLink) {
                    if (hitRow != kNoRow && i != hitRow) return true;
                    if (link.distanceTo(otherLink, key, otherKey, system, state, 0.0, fidelity) <= tolerance)
                      hitRow = i;
                    return false;
                  });
  return hitRow != kNoRow;
}

bool OxIndividualManipulator::checkIntersect(OxIndividualManipulator const& other, OxSystemActiveState& state,
                                             unsigned int const& fidelity, double const&,
                                             OxManipulatorSystem const& system,
                                             OxXmlVectorType<OxCollisionDescriptor>& descriptors,
                                             unsigned int& count) const {
  count = 0;
  if (descriptors.size() < jointAndBaseDof()) descriptors.resize(jointAndBaseDof());
  OxManipulatorStateCacheKey const key(manipulatorIndex());
  OxManipulatorStateCacheKey const otherKey(other.manipulatorIndex());
  if (!spheresMayMeet(*this, other, state)) return false;
  forEachLinkPair(*this, other, false,
                  [&](unsigned int, OxManipulatorLink const& link, OxManipulatorLink const& otherLink) {
                    if (inContact(link, otherLink, key, otherKey, system, state, fidelity))
                      appendDescriptor(link, otherLink, descriptors, count);
                    return false;
                  });
  return count > 0;
}

bool OxIndividualManipulator::checkSelfCollision(OxSystemActiveState& state,
                                                 OxManipulatorSystem const& system, unsigned int fidelity,
                                                 double threshold) const {
  OxManipulatorStateCacheKey const key(manipulatorIndex());
  bool found = false;
  forEachLinkPair(*this, *this, true,
                  [&](unsigned int, OxManipulatorLink const& link, OxManipulatorLink const& otherLink) {
                    if (!canCollide(link.linkIndex(), otherLink.linkIndex())) return false;
                    found = link.distanceTo(otherLink, key, key, system, state, 0.0, fidelity) < threshold;
                    return found;
                  });
  return found;
}

bool OxIndividualManipulator::checkSelfCollision(OxSystemActiveState& state, unsigned int const& fidelity,
                                                 OxManipulatorSystem const& system,
                                                 OxXmlVectorType<OxCollisionDescriptor>& descriptors,
                                                 unsigned int& count) const {
  OxManipulatorStateCacheKey const key(manipulatorIndex());
  bool found = false;
  forEachLinkPair(*this, *this, true,
                  [&](unsigned int, OxManipulatorLink const& link, OxManipulatorLink const& otherLink) {
                    if (!canCollide(link.linkIndex(), otherLink.linkIndex())) return false;
                    found = inContact(link, otherLink, key, key, system, state, fidelity);
                    if (found) appendDescriptor(link, otherLink, descriptors, count);
                    return found;
                  });
  return found;
}
