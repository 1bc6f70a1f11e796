/*
 * Stores system states as they are recorded and gives back the state for a requested time. When
 * the path repeats, getState() wraps the time first and leaves times from the last state on to
 * transition(); otherwise it returns an end state or interpolates the pair around the time.
 * transition() also derives velocities, by giving computeVelocityState() the positions now and a
 * short step later. The last time index ties the calls together: add() measures the spacing from
 * it and getState() searches upward from it.
 */
#include "control/paths/oxStatePath.h"

#include <cmath>
#include <typeinfo>

#include "control/oxControlTokens.h"
#include "control/paths/oxPathSearch.h"

template class OxXmlVectorType<OxManipulatorSystemState>;

namespace {

// The step of the forward difference that gives transition velocities.
double const transitionVelocityStep = 0.01;

}  // namespace

OxStatePath::OxStatePath(OxStatePath const& other)
    : OxXmlCompoundType(other),
      m_stateVector(other.m_stateVector),
      m_transitionPeriod(other.m_transitionPeriod),
      m_unitaryMapContainer(other.m_unitaryMapContainer),
      m_lastTimeIndex(other.m_lastTimeIndex),
      m_minTimeBetweenSample(other.m_minTimeBetweenSample),
      m_repeatPath(other.m_repeatPath) {}

OxStatePath& OxStatePath::operator=(OxStatePath const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_stateVector = other.m_stateVector;
    m_transitionPeriod = other.m_transitionPeriod;
    m_unitaryMapContainer = other.m_unitaryMapContainer;
    m_lastTimeIndex = other.m_lastTimeIndex;
    m_minTimeBetweenSample = other.m_minTimeBetweenSample;
    m_repeatPath = other.m_repeatPath;
  }
  return *this;
}

// The index counts here, and const queries move it, so two equal recordings compare unequal once
// one of them has been played to a different index.
bool OxStatePath::operator==(OxStatePath const& other) const {
  return OxXmlCompoundType::operator==(other) && m_lastTimeIndex == other.m_lastTimeIndex &&
         m_stateVector == other.m_stateVector && m_transitionPeriod == other.m_transitionPeriod &&
         m_unitaryMapContainer == other.m_unitaryMapContainer &&
         m_minTimeBetweenSample == other.m_minTimeBetweenSample;
}

OxXmlObject* OxStatePath::clone() const { return new OxStatePath(*this); }

OxXmlObject* OxStatePath::newObject() const { return new OxStatePath(); }

// The typeid test has to come before the cast, which it makes valid. It also keeps an object of a
// derived class from equalling one of this class.
bool OxStatePath::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStatePath const*>(other);
}

void OxStatePath::registerComponents() {
  registerComponent(OxControl::OxStateVectorToken, &m_stateVector);
  registerComponent(OxControl::OxTransitionPeriodToken, &m_transitionPeriod);
  registerComponent(OxControl::OxUnitaryMapContainerToken, &m_unitaryMapContainer);
}

OxStatePath OxStatePath::testObject() {
  OxStatePath path;
  path.add(OxManipulatorSystemState::testObject());
  path.add(OxManipulatorSystemState::testObject());
  return path;
}

void OxStatePath::reset() {
  m_stateVector.clear();
  m_lastTimeIndex = 0;
}

void OxStatePath::add(OxManipulatorSystemState const& state) {
  // The first state has no predecessor to keep a distance from, so it is taken whatever its time.
  if (m_stateVector.size() == 0) {
    m_stateVector.pushBack(state);
    m_lastTimeIndex = 0;
    return;
  }
  // A document read into the path may have left the index past its end.
  if (m_lastTimeIndex >= m_stateVector.size()) m_lastTimeIndex = m_stateVector.size() - 1;
  // With a spacing of 0.1 and 0.6 as the time at the index, a state at 0.65 is dropped and one at
  // 0.7 is kept.
  if (!OxPathSearch::farEnough(state.time(), m_stateVector[m_lastTimeIndex].time(), m_minTimeBetweenSample))
    return;
  m_stateVector.pushBack(state);
  m_lastTimeIndex = m_stateVector.size() - 1;
}

bool OxStatePath::getState(double t, OxManipulatorSystemState& out, OxInterpolationMethod method) const {
  unsigned int const n = m_stateVector.size();
  if (n == 0) return false;
  unsigned int const last = n - 1;
  // A document read into the path may have left the index past its end.
  if (m_lastTimeIndex > last) m_lastTimeIndex = 0;
  double const tFirst = m_stateVector[0].time();
  double const tLast = m_stateVector[last].time();
  // A cycle of no length has nothing to wrap by (fmod would give NaN): the
  // path plays as one that does not repeat.
  double const cycle = tLast + m_transitionPeriod.value();
  if (m_repeatPath && cycle != 0.0) {
    // The result keeps the sign of t, so a negative time stays negative and is not moved into the
    // cycle.
    t = std::fmod(t, cycle);
    if (t >= tLast) return transition(t, out);
  }
  if (t <= tFirst) {
    out = m_stateVector[0];
    m_lastTimeIndex = 0;
    return true;
  }
  if (t >= tLast) {
    out = m_stateVector[last];
    m_lastTimeIndex = last;
    return true;
  }
  // The search cannot step back. To play again from the start, a caller first asks for a time at
  // or before the first state, which sets the index to 0.
  if (m_stateVector[m_lastTimeIndex].time() > t) return false;
  if (method != LINEAR_INTERPOLATION) return false;
  unsigned int k = 0;
  if (!OxPathSearch::bracket(
          t, m_lastTimeIndex, last, [this](unsigned int i) { return m_stateVector[i].time(); }, k))
    return false;
  // The time itself is passed here, not a fraction of the interval as in the guide-frame path.
  out.linearInterpolation(m_stateVector[k], m_stateVector[k + 1], t);
  m_lastTimeIndex = k;
  return true;
}

// Needs at least one state and a time already wrapped by getState(), at or after the last state.
// The method is not passed on, so a query that lands here is answered whatever method was asked
// for.
bool OxStatePath::transition(double t, OxManipulatorSystemState& out) const {
  OxManipulatorSystemState const& first = m_stateVector[0];
  OxManipulatorSystemState const& lastState = m_stateVector[m_stateVector.size() - 1];
  // With a positive last time, a period of 0 does not reach these divisions: the cycle then equals
  // the last time, and the wrapped time stays below it.
  double const period = m_transitionPeriod.value();
  double const tLast = lastState.time();
  double const u = m_unitaryMapContainer.evaluate((t - tLast) / period);
  // The map receives the elapsed fraction of the transition. With a last time of 4, a period of 2
  // and t = 4.5 that is 0.25, and the look-ahead step of 0.01 s makes the later fraction 0.255.
  double const later = (t + transitionVelocityStep - tLast) / period;
  double const uLater = m_unitaryMapContainer.evaluate(later);
  unsigned int const n = lastState.positionStates().size();
  unsigned int const common = std::min(n, first.positionStates().size());
  out.positionStates().resize(n);
  out.velocityStates().resize(n);
  // This is the wrapped time, which can be smaller than the one the caller asked for.
  out.setTime(t);
  for (unsigned int i = 0; i < n; ++i) {
    OxPositionState const& from = lastState.positionStates()[i];
    OxPositionState& position = out.positionStates()[i];
    OxVelocityState& velocity = out.velocityStates()[i];
    // A manipulator that the first state lacks stays where the last state has it.
    OxPositionState const& to = i < common ? first.positionStates()[i] : from;
    position.linearInterpolation(from, to, u);
    // The unmapped fraction decides. With a period of 1, from 0.99 s into the transition the
    // look-ahead would reach or pass its end, so no difference is taken and the joint rates become
    // 0.
    if (later < 1.0) {
      OxPositionState ahead;
      ahead.linearInterpolation(from, to, uLater);
      computeVelocityState(transitionVelocityStep, position, ahead, velocity);
    } else {
      // The caller's object may still hold rates from an earlier query, so they are overwritten
      // and sized to the joints just interpolated.
      velocity.setJointVelocities(
          OxVelocityState::JointVector(position.jointPositions().size(), OxXmlBasicType<double>(0.0)));
      velocity.setGeneralVelocity(OxGeneralMotion());
    }
  }
  // The recording starts over after the transition, so the next search has to begin at the first
  // state.
  m_lastTimeIndex = 0;
  return true;
}

void OxStatePath::computeVelocityState(double dt, OxPositionState const& from, OxPositionState const& to,
                                       OxVelocityState& out) const {
  if (dt == 0.0) return;
  unsigned int const joints = from.jointPositions().size();
  unsigned int const common = std::min(joints, to.jointPositions().size());
  OxVelocityState::JointVector& rates = out.jointVelocities();
  rates.resize(joints);
  // A joint moving from 0.20 to 0.21 in 0.01 s gets the rate 1. A joint that the target lacks gets
  // 0, so no old value stays in the resized vector.
  for (unsigned int k = 0; k < joints; ++k)
    rates[k].value() =
        k < common ? (to.jointPositions()[k].value() - from.jointPositions()[k].value()) / dt : 0.0;
  OxOrientation const& qFrom = from.coordSysXForm().orientation();
  OxOrientation const& qTo = to.coordSysXForm().orientation();
  // A quaternion and its negative describe the same orientation, so both must come with matching
  // signs for their difference to be a rate.
  double const rate[4] = {(qTo.q0() - qFrom.q0()) / dt, (qTo.q1() - qFrom.q1()) / dt,
                          (qTo.q2() - qFrom.q2()) / dt, (qTo.q3() - qFrom.q3()) / dt};
  OxVector angular;
  qFrom.referenceFrameAngularVelocityFromQuaternionRate(rate, angular);
  OxVector const linear = (to.coordSysXForm().translation() - from.coordSysXForm().translation()) / dt;
  out.setGeneralVelocity(OxGeneralMotion(linear, angular));
}
