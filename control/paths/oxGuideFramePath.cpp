/*
 * Records end-effector placements against time and plays them back. add() appends to two parallel
 * vectors, samples and times, and skips a sample that comes too soon; getFrameVec() picks an end
 * sample, works between the two samples around the time, or blends from the last sample to the
 * first when the path repeats. Both share one index: add() leaves it on the newest sample, and
 * playback searches upward from it. Replaying a fresh recording therefore starts with a query at
 * or before the first time, which sets the index back to 0.
 */
#include "control/paths/oxGuideFramePath.h"

#include <cmath>
#include <typeinfo>

#include "control/oxControlTokens.h"
#include "control/paths/oxPathSearch.h"

template class OxXmlVectorType<OxXmlVectorType<OxManipulatorEndEffectorPlacement> >;

// Members are listed by hand here, in operator= and, except for the repeat flag, in operator==, so
// a new one has to be added in each. The index is copied too: a copy goes on playing from where
// the original stands.
OxGuideFramePath::OxGuideFramePath(OxGuideFramePath const& other)
    : OxXmlCompoundType(other),
      m_manipulatorFrameVectorVector(other.m_manipulatorFrameVectorVector),
      m_timeVector(other.m_timeVector),
      m_transitionPeriod(other.m_transitionPeriod),
      m_unitaryMapContainer(other.m_unitaryMapContainer),
      m_lastTimeIndex(other.m_lastTimeIndex),
      m_minTimeBetweenSample(other.m_minTimeBetweenSample),
      m_repeatPath(other.m_repeatPath) {}

OxGuideFramePath& OxGuideFramePath::operator=(OxGuideFramePath const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorFrameVectorVector = other.m_manipulatorFrameVectorVector;
    m_timeVector = other.m_timeVector;
    m_transitionPeriod = other.m_transitionPeriod;
    m_unitaryMapContainer = other.m_unitaryMapContainer;
    m_lastTimeIndex = other.m_lastTimeIndex;
    m_minTimeBetweenSample = other.m_minTimeBetweenSample;
    m_repeatPath = other.m_repeatPath;
  }
  return *this;
}

bool OxGuideFramePath::operator==(OxGuideFramePath const& other) const {
  return OxXmlCompoundType::operator==(other) && m_lastTimeIndex == other.m_lastTimeIndex &&
         m_manipulatorFrameVectorVector == other.m_manipulatorFrameVectorVector &&
         m_timeVector == other.m_timeVector && m_transitionPeriod == other.m_transitionPeriod &&
         m_unitaryMapContainer == other.m_unitaryMapContainer &&
         m_minTimeBetweenSample == other.m_minTimeBetweenSample;
}

OxXmlObject* OxGuideFramePath::clone() const { return new OxGuideFramePath(*this); }

OxXmlObject* OxGuideFramePath::newObject() const { return new OxGuideFramePath(); }

bool OxGuideFramePath::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGuideFramePath const*>(other);
}

void OxGuideFramePath::registerComponents() {
  registerComponent(OxControl::OxManipulatorFrameVectorVectorToken, &m_manipulatorFrameVectorVector);
  registerComponent(OxControl::OxTimeVectorToken, &m_timeVector);
  registerComponent(OxControl::OxTransitionPeriodToken, &m_transitionPeriod);
  registerComponent(OxControl::OxUnitaryMapContainerToken, &m_unitaryMapContainer);
}

OxGuideFramePath OxGuideFramePath::testObject() {
  Placements sample;
  sample.pushBack(OxManipulatorEndEffectorPlacement::testObject());
  sample.pushBack(OxManipulatorEndEffectorPlacement::testObject());
  OxGuideFramePath path;
  path.add(sample, 0.0);
  path.add(sample, 0.0);
  return path;
}

// Spacing, transition period, map and repeat flag stay, so the path can record again with the same
// settings.
void OxGuideFramePath::reset() {
  m_manipulatorFrameVectorVector.clear();
  m_timeVector.clear();
  m_lastTimeIndex = 0;
}

void OxGuideFramePath::add(Placements const& placements, double t) {
  if (m_timeVector.size() == 0) {
    m_manipulatorFrameVectorVector.pushBack(placements);
    m_timeVector.pushBack(OxXmlBasicType<double>(t));
    m_lastTimeIndex = 0;
    return;
  }
  // A document read into the path may have left the index past its end.
  if (m_lastTimeIndex >= m_timeVector.size()) m_lastTimeIndex = m_timeVector.size() - 1;
  if (!OxPathSearch::farEnough(t, m_timeVector[m_lastTimeIndex].value(), m_minTimeBetweenSample)) return;
  // Both vectors must grow together, because getFrameVec() refuses to play when their sizes
  // differ.
  m_manipulatorFrameVectorVector.pushBack(placements);
  m_timeVector.pushBack(OxXmlBasicType<double>(t));
  m_lastTimeIndex = m_timeVector.size() - 1;
}

void OxGuideFramePath::blend(Placements const& a, Placements const& b, double s, Placements& out) const {
  unsigned int const n = a.size();
  out.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    // The copy comes first so that a placement without a partner in b still ends as a's: with
    // three in a and two in b, out[2] is a[2]. It also means out must not be b itself, whose value
    // would be overwritten before it is read.
    out[i] = a[i];
    if (i < b.size()) out[i].linearInterpolation(a[i], b[i], s);
  }
}

bool OxGuideFramePath::getFrameVec(double t, Placements& out, OxInterpolationMethod method) const {
  unsigned int const n = m_timeVector.size();
  // Leaving here also keeps n - 1 from wrapping round to a huge unsigned index.
  if (n == 0) return false;
  // Times and samples replaced or read separately may disagree.
  if (m_manipulatorFrameVectorVector.size() != n) return false;
  unsigned int const last = n - 1;
  // A document read into the path may have left the index past its end.
  if (m_lastTimeIndex > last) m_lastTimeIndex = 0;
  double const tFirst = m_timeVector[0].value();
  double const tLast = m_timeVector[last].value();
  Placements const& firstSample = m_manipulatorFrameVectorVector[0];
  Placements const& lastSample = m_manipulatorFrameVectorVector[last];
  // A cycle of no length has nothing to wrap by (fmod would give NaN): the
  // path plays as one that does not repeat.
  double const cycle = tLast + m_transitionPeriod.value();
  if (m_repeatPath && cycle != 0.0) {
    // The cycle is counted from time 0, not from the first sample. With times from 2 to 5 and a
    // period of 1 the cycle is 6: t = 7 becomes 1 and gives the first sample, while t = 5.5 stays
    // and lies halfway through the transition.
    t = std::fmod(t, cycle);
    if (t >= tLast) {
      double const u = m_unitaryMapContainer.evaluate((t - tLast) / m_transitionPeriod.value());
      blend(lastSample, firstSample, u, out);
      m_lastTimeIndex = 0;
      return true;
    }
  }
  // The ends are tested before the index and the method, so these queries succeed whatever either
  // of them is.
  if (t <= tFirst) {
    out = firstSample;
    m_lastTimeIndex = 0;
    return true;
  }
  if (t >= tLast) {
    out = lastSample;
    m_lastTimeIndex = last;
    return true;
  }
  if (m_timeVector[m_lastTimeIndex].value() > t) return false;
  if (method != LINEAR_INTERPOLATION && method != NEAREST_SAMPLE) return false;
  unsigned int k = 0;
  // Both ends of an interval count as inside. With times 0, 1, 2, 3 and the index at 0, t = 2
  // stops at k = 1 with s = 1, which is the sample at 2 seen from below.
  if (!OxPathSearch::bracket(
          t, m_lastTimeIndex, last, [this](unsigned int i) { return m_timeVector[i].value(); }, k))
    return false;
  double const tk = m_timeVector[k].value();
  double const tNext = m_timeVector[k + 1].value();
  // Times set from outside may repeat; two equal ones give the earlier sample instead of a
  // division by 0.
  double const s = tk < tNext ? (t - tk) / (tNext - tk) : 0.0;
  Placements const& a = m_manipulatorFrameVectorVector[k];
  Placements const& b = m_manipulatorFrameVectorVector[k + 1];
  if (method == LINEAR_INTERPOLATION) {
    blend(a, b, s, out);
  } else {
    out.resize(a.size());
    // A tie at s = 0.5 goes to the earlier sample.
    for (unsigned int i = 0; i < a.size(); ++i) out[i] = s <= 0.5 || i >= b.size() ? a[i] : b[i];
  }
  // Keeping k rather than k + 1 lets a later query in the same interval still find its lower
  // sample.
  m_lastTimeIndex = k;
  return true;
}
