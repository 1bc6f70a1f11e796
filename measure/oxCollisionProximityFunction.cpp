/*
 * Sums a distance penalty over link pairs for one manipulator in a given state. evaluate() checks
 * the pointers it needs, clears the proximity cache and then takes one of two paths:
 * sumIntervalPairs walks the candidates of the bounding-box state, while sumAllPairs loops over
 * the links directly. Both measure through distance(), turn the result into a penalty and add to a
 * sum that evaluate() discards if the path reports failure. The setters must have supplied the
 * manipulator, system, proximity state and bounding-box state beforehand, and the objects behind
 * them must outlive the evaluation.
 */
#include "measure/oxCollisionProximityFunction.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"
#include "manipulator/stated/oxSystemActiveState.h"

// These static objects stand in for unset pointers so that the accessors can return references.
// They are shared by all instances and not const, so a change made through one accessor shows up
// in every instance that falls back on them.
OxCollisionProximityFunction::ActiveStateVector
    OxCollisionProximityFunction::m_theNullManipulatorActiveStateVector;
OxSystemShapeProximityState OxCollisionProximityFunction::m_theNullActiveProximityState;
OxSystemActiveBoundingBoxState OxCollisionProximityFunction::m_theNullActiveBoundingBoxState;

namespace {

/// The base link's index as the link tables hold it.
unsigned int const theBaseLinkIndex = static_cast<unsigned int>(-2);

/// Own link i of 0..jointDof, jointDof standing for the base link.
OxManipulatorLink const* linkOrBase(OxIndividualManipulator const& manipulator, unsigned int i) {
  // The base link sits outside the range 0..jointDof-1, so loops that run up to and including
  // jointDof reach it through this mapping. The result can be null, which callers check.
  return i == manipulator.jointDof() ? manipulator.linkByIndex(theBaseLinkIndex) : manipulator.linkByIndex(i);
}

}  // namespace

// The proximity state stays null in the new object, so evaluate() on a copy returns 0 with a
// message until setActiveProximityState() is called. The other pointers are shared with the
// source.
OxCollisionProximityFunction::OxCollisionProximityFunction(OxCollisionProximityFunction const& other)
    : OxScalarManipulatorFunction(other),
      m_manipulator(other.m_manipulator),
      m_exponent(other.m_exponent),
      m_boundaryValue(other.m_boundaryValue),
      m_avoidanceDistance(other.m_avoidanceDistance),
      m_precisionLevel(other.m_precisionLevel),
      m_useIntervalProcessing(other.m_useIntervalProcessing),
      m_checkSelfCollision(other.m_checkSelfCollision),
      m_checkEnvironmentCollisions(other.m_checkEnvironmentCollisions),
      m_system(other.m_system),
      m_activeStates(other.m_activeStates),
      m_boundingBoxState(other.m_boundingBoxState) {}

// Unlike copy construction, assignment leaves the target's existing proximity state and stored
// manipulator index as they were.
OxCollisionProximityFunction& OxCollisionProximityFunction::operator=(
    OxCollisionProximityFunction const& other) {
  if (this == &other) return *this;
  m_manipulator = other.m_manipulator;
  m_exponent = other.m_exponent;
  m_boundaryValue = other.m_boundaryValue;
  m_avoidanceDistance = other.m_avoidanceDistance;
  m_precisionLevel = other.m_precisionLevel;
  m_useIntervalProcessing = other.m_useIntervalProcessing;
  m_checkSelfCollision = other.m_checkSelfCollision;
  m_checkEnvironmentCollisions = other.m_checkEnvironmentCollisions;
  m_system = other.m_system;
  m_activeStates = other.m_activeStates;
  m_boundingBoxState = other.m_boundingBoxState;
  return *this;
}

OxCollisionProximityFunction::~OxCollisionProximityFunction() = default;

OxSystemShapeProximityState& OxCollisionProximityFunction::activeProximityState() const {
  return m_proximityState ? *m_proximityState : m_theNullActiveProximityState;
}

OxSystemActiveBoundingBoxState& OxCollisionProximityFunction::activeBoundingBoxState() const {
  return m_boundingBoxState ? *m_boundingBoxState : m_theNullActiveBoundingBoxState;
}

OxCollisionProximityFunction::ActiveStateVector& OxCollisionProximityFunction::manipulatorActiveStateVector(
    ActiveStateVector&) const {
  return m_activeStates ? *m_activeStates : m_theNullManipulatorActiveStateVector;
}

OxCollisionProximityFunction OxCollisionProximityFunction::testObject() {
  OxCollisionProximityFunction result;
  result.setCheckSelfCollision(true);
  result.setAvoidanceDistance(0.05);
  result.setBoundaryValue(30.0);
  result.setExponent(2.0);
  return result;
}

double OxCollisionProximityFunction::penalty(double d, double d0) const {
  // The negated comparison also sends a NaN distance to 0. The test on d0 prevents a division by
  // zero, for example with an avoidance distance of 0 and a positive exponent.
  if (!(d < m_avoidanceDistance) || d0 == 0.0) return 0.0;
  // With avoidance distance 0.05, boundary value 30 and exponent 2, contact (d = 0) gives 30, and
  // a penetration of d = -0.05 gives 30 * 0.01 / 0.0025 = 120.
  return m_boundaryValue * std::pow(m_avoidanceDistance - d, m_exponent) / d0;
}

double OxCollisionProximityFunction::weighted(double penalty, OxManipulatorLink const& a,
                                              OxManipulatorLink const& b) {
  // The metrics are property lookups: only pairs that count pay for them.
  if (penalty == 0.0) return 0.0;
  return a.lookupCollisionAvoidanceMetric() * b.lookupCollisionAvoidanceMetric() * penalty;
}

// Dereferences the system and the proximity state without a check, so it relies on evaluate()
// having tested both. Each key carries the index of the manipulator that its link belongs to.
double OxCollisionProximityFunction::distance(OxManipulatorLink const& a, unsigned int manipA,
                                              OxManipulatorActiveState& stateA, OxManipulatorLink const& b,
                                              unsigned int manipB, OxManipulatorActiveState& stateB) const {
  OxManipulatorStateCacheKey keyA;
  keyA.setManipID(manipA);
  OxManipulatorStateCacheKey keyB;
  keyB.setManipID(manipB);
  return a.distanceTo(b, keyA, keyB, *m_system, stateA, stateB, *m_proximityState, m_precisionLevel);
}

bool OxCollisionProximityFunction::hasActiveState(unsigned int index) const {
  // A missing vector counts as holding no states, so every index fails with the message rather
  // than through a null pointer.
  unsigned int const count = m_activeStates ? m_activeStates->size() : 0;
  if (index < count) return true;
  Ox::Print::instance().write(
      4, "OxCollisionProximityFunction::evaluate: no active state for manipulator %u (%u given).\n", index,
      count);
  return false;
}

bool OxCollisionProximityFunction::sumIntervalPairs(OxManipulatorActiveState& state, double d0,
                                                    double& sum) const {
  OxManipulatorSystem::ManipulatorVector const& manipulators = m_system->manipulators();
  unsigned int const own = m_manipulator->manipulatorIndex();
  // The boxes are placed from the vector, so it must hold every manipulator.
  if (manipulators.size() > 0 && !hasActiveState(manipulators.size() - 1)) return false;
  OxSystemActiveBoundingBoxState::IntersectionList const& pairs =
      m_boundingBoxState->intersectionList(*m_system, *m_activeStates);
  // Each side of a pair is (manipulator index, link index). The manipulator index is checked
  // before it is used to subscript; a link index that yields no link only skips the pair.
  for (auto const& pair : pairs) {
    unsigned int const manipA = pair.first.first;
    unsigned int const manipB = pair.second.first;
    if (manipA >= manipulators.size() || manipB >= manipulators.size()) {
      Ox::Print::instance().write(4,
                                  "OxCollisionProximityFunction::evaluate: candidate pair (%u, %u) names a "
                                  "manipulator beyond the %u of the system.\n",
                                  manipA, manipB, static_cast<unsigned int>(manipulators.size()));
      return false;
    }
    OxManipulatorLink const* linkA = manipulators[manipA].linkByIndex(pair.first.second);
    OxManipulatorLink const* linkB = manipulators[manipB].linkByIndex(pair.second.second);
    if (!linkA || !linkB) continue;
    double d = 0.0;
    if (manipA == manipB) {
      // Two links of the same manipulator count only if it is the evaluated one. Pairs within
      // another manipulator do not belong to this function's sum.
      if (manipA != own || pair.first.second == pair.second.second || !m_checkSelfCollision ||
          !manipulators[manipA].canCollide(pair.first.second, pair.second.second)) {
        continue;
      }
      d = distance(*linkA, own, state, *linkB, own, state);
    } else {
      if (!m_checkEnvironmentCollisions || (manipA != own && manipB != own)) continue;
      // The evaluated manipulator may be on either side of the pair. Its links take the state
      // passed to evaluate(), not its entry in the vector, while the opposite side takes its
      // entry.
      if (manipA == own) {
        d = distance(*linkA, own, state, *linkB, manipB, (*m_activeStates)[manipB]);
      } else {
        d = distance(*linkA, manipA, (*m_activeStates)[manipA], *linkB, own, state);
      }
    }
    sum += weighted(penalty(d, d0), *linkA, *linkB);
  }
  return true;
}

bool OxCollisionProximityFunction::sumAllPairs(OxManipulatorActiveState& state, double d0,
                                               double& sum) const {
  OxManipulatorSystem::ManipulatorVector const& manipulators = m_system->manipulators();
  unsigned int const own = m_manipulator->manipulatorIndex();
  unsigned int const n = m_manipulator->jointDof();
  if (m_checkEnvironmentCollisions) {
    // All other manipulators are checked before the first distance query, so the subscripts into
    // the vector further down are valid. The own index is exempt because its state arrives as an
    // argument.
    for (unsigned int l = 0; l < manipulators.size(); ++l) {
      if (l != own && !hasActiveState(l)) return false;
    }
  }
  for (unsigned int i = 0; i <= n; ++i) {
    OxManipulatorLink const* linkI = linkOrBase(*m_manipulator, i);
    if (!linkI) continue;
    if (m_checkSelfCollision) {
      // Starting at i visits each unordered pair once. The pair of a link with itself is visited
      // too, and canCollide() decides whether it counts.
      for (unsigned int k = i; k <= n; ++k) {
        OxManipulatorLink const* linkK = linkOrBase(*m_manipulator, k);
        if (!linkK || !m_manipulator->canCollide(linkI->linkIndex(), linkK->linkIndex())) continue;
        sum += weighted(penalty(distance(*linkI, own, state, *linkK, own, state), d0), *linkI, *linkK);
      }
    }
    if (!m_checkEnvironmentCollisions) continue;
    for (unsigned int l = 0; l < manipulators.size(); ++l) {
      if (l == own) continue;
      OxIndividualManipulator const& other = manipulators[l];
      for (unsigned int m = 0; m <= other.jointDof(); ++m) {
        OxManipulatorLink const* linkM = linkOrBase(other, m);
        if (!linkM) continue;
        // Pairs with other manipulators are added without the metric weights here, whereas
        // sumIntervalPairs weights them. The two paths can therefore give different sums when a
        // metric is not 1.
        sum += penalty(distance(*linkI, own, state, *linkM, l, (*m_activeStates)[l]), d0);
      }
    }
  }
  return true;
}

double OxCollisionProximityFunction::evaluate(OxManipulatorActiveState& state) const {
  // The power is the same for every pair, so it is computed once here and handed down as the
  // divisor that makes contact equal the boundary value.
  double const d0 = std::pow(m_avoidanceDistance, m_exponent);
  if (!m_manipulator || !m_system || !m_proximityState || !m_boundingBoxState) {
    Ox::Print::instance().write(4,
                                "OxCollisionProximityFunction::evaluate: a pointer was not initialized.\n");
    return 0.0;
  }
  // Distances cached in an earlier evaluation may belong to other link positions, so they must be
  // dropped before any query.
  m_proximityState->invalidateAll();
  double sum = 0.0;
  bool const complete =
      m_useIntervalProcessing ? sumIntervalPairs(state, d0, sum) : sumAllPairs(state, d0, sum);
  // A path that fails midway may already have added some pairs; that partial sum is not returned.
  return complete ? sum : 0.0;
}

bool OxCollisionProximityFunction::selfTest() const {
  // Two touching spheres; the move opens a gap of 0.02.
  OxStatedSystem stated = OxStatedSystem::testObject9();
  OxManipulatorSystem const& system = stated.system();
  if (system.manipulators().size() < 2) return false;
  OxManipulatorSystemState moved = stated.state();
  OxCoordinateSystemTransformation& base = moved.positionStates()[0].coordSysXForm();
  base.setTranslationX(base.translation().x - 0.02);
  OxSystemActiveState active;
  active.setNonredundantState(moved);
  OxCollisionProximityFunction function;
  // The assignment also copies the test object's null pointers, so the setters have to follow it.
  function = testObject();
  function.setManipulator(&system.manipulators()[0]);
  function.setManipulatorSystem(&system);
  function.setManipulatorActiveStateVector(&active.manipulatorActiveStateVector());
  function.setActiveProximityState(&active.shapeProximityState());
  function.setActiveBoundingBoxState(&active.systemActiveBoundingBoxState());
  // Entry 0 is the state of the manipulator set above, and the default settings lead through
  // sumAllPairs.
  double const value = function.evaluate(active.manipulatorActiveStateVector()[0]);
  // The gap of 0.02 gives 30 * (0.05 - 0.02)^2 / 0.05^2 = 30 * 0.0009 / 0.0025 = 10.8. The
  // tolerance allows for rounding.
  return std::fabs(value - 10.8) <= 1e-12;
}
