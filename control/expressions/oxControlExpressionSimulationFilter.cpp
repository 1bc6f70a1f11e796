/*
 * Chooses among several candidate rate columns the first one that the simulated manipulator can
 * follow closely enough. For each candidate in turn, chooseCandidate() writes the rates into a
 * trial state, propagates it one time step to look for joint limits, has the plant simulate the
 * same step and compares the rates reached with those asked for. The weights tree scales the
 * deviations, and the thresholds set how much is accepted. When nothing passes or something needed
 * is absent, the first candidate is the answer, so the order of the candidates is their order of
 * preference. The candidate and weight trees must share this element's container, which
 * setContainer() and the setters see to.
 */
#include "control/expressions/oxControlExpressionSimulationFilter.h"

#include <cmath>
#include <typeinfo>

#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"

OxControlExpressionSimulationFilter::OxControlExpressionSimulationFilter()
    : m_plant(OxSimulationFilterPlant::make()) {
  setContainer(nullptr);
}

OxControlExpressionSimulationFilter::OxControlExpressionSimulationFilter(
    OxControlExpressionContainer const* container)
    : OxExpressionElement(container), m_plant(OxSimulationFilterPlant::make()) {
  setContainer(container);
}

// The plant is cloned, not shared, so simulating with or changing the settings of one filter
// leaves the other alone. The copied trees are then pointed at this element's container.
OxControlExpressionSimulationFilter::OxControlExpressionSimulationFilter(
    OxControlExpressionSimulationFilter const& other)
    : OxExpressionElement(other),
      m_candidates(other.m_candidates),
      m_weights(other.m_weights),
      m_plant(other.m_plant != nullptr ? other.m_plant->clone() : nullptr),
      m_thresholds(other.m_thresholds),
      m_thresholdOption(other.m_thresholdOption) {
  setContainer(container());
}

OxControlExpressionSimulationFilter& OxControlExpressionSimulationFilter::operator=(
    OxControlExpressionSimulationFilter const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_candidates = other.m_candidates;
    m_weights = other.m_weights;
    // The plant's members are registered by address: it takes the settings in place.
    if (m_plant != nullptr && other.m_plant != nullptr) m_plant->assign(*other.m_plant);
    m_thresholds = other.m_thresholds;
    m_thresholdOption = other.m_thresholdOption.value();
    setContainer(container());
  }
  return *this;
}

OxControlExpressionSimulationFilter::~OxControlExpressionSimulationFilter() = default;

bool OxControlExpressionSimulationFilter::operator==(OxControlExpressionSimulationFilter const& other) const {
  // If either plant is null, the pointers are compared, which gives equality only when both are
  // null; otherwise the plants compare by content.
  bool const samePlant = m_plant == nullptr || other.m_plant == nullptr
                             ? m_plant == other.m_plant
                             : m_plant->equals(*other.m_plant);
  return OxExpressionElement::operator==(other) && m_candidates == other.m_candidates &&
         m_weights == other.m_weights && samePlant && m_thresholds == other.m_thresholds &&
         m_thresholdOption.value() == other.m_thresholdOption.value();
}

OxToken const& OxControlExpressionSimulationFilter::classToken() { return OxControl::OxSimulationFilterToken; }

bool OxControlExpressionSimulationFilter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionSimulationFilter const*>(other);
}

OxControlExpressionSimulationFilter OxControlExpressionSimulationFilter::testObject() {
  OxControlExpressionSimulationFilter filter;
  filter.setUnfilteredRatesElement(OxExpressionGeneralColumn::testObject());
  filter.setWeightsElement(OxExpressionGeneralColumn::testObject());
  filter.thresholdPushBack(0.001);
  return filter;
}

void OxControlExpressionSimulationFilter::registerEnumerations() {
  m_thresholdOption.setEnumString(ONE_NORM, "oneNorm");
  m_thresholdOption.setEnumString(TWO_NORM, "twoNorm");
  m_thresholdOption.setEnumString(INFINITY_NORM, "infinityNorm");
}

bool OxControlExpressionSimulationFilter::xmlInit() {
  bool const result = OxExpressionElement::xmlInit();
  registerEnumerations();
  return result;
}

void OxControlExpressionSimulationFilter::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxUnfilteredRatesVectorToken, &m_candidates);
  registerComponent(OxControl::OxWeightsToken, &m_weights);
  // The plant's members are registered directly on this element, so they are read and written
  // beside the filter's own components. The registered addresses must stay valid, so the plant
  // object must not be replaced afterwards.
  if (m_plant != nullptr)
    for (auto const& member : m_plant->components()) registerComponent(member.first, member.second);
  registerComponent(OxControl::OxThresholdToken, &m_thresholds);
  registerComponent(OxControl::OxThresholdOptionToken, &m_thresholdOption);
}

bool OxControlExpressionSimulationFilter::read(OxXmlReader& reader) {
  bool const result = OxExpressionElement::read(reader);
  // Reading may have created new candidate trees that do not know their container yet, so they are
  // pointed once the content is in place.
  setContainer(container());
  // This waits until the plant's settings have been read.
  if (m_plant != nullptr) m_plant->configureIntegrationStates();
  return result;
}

void OxControlExpressionSimulationFilter::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  OxExpressionElement::setContainer(owner);
  for (OxControlExpressionContainer& candidate : m_candidates.vectorContainer()) pointTree(candidate);
  pointTree(m_weights);
}

void OxControlExpressionSimulationFilter::pointTree(OxControlExpressionContainer& tree) const {
  if (container() != nullptr)
    tree.setContainer(container());
  else
    tree.setTopElementContainerToThis();
}

void OxControlExpressionSimulationFilter::setUnfilteredRatesContainer(Candidates const& candidates) {
  m_candidates = candidates;
  for (OxControlExpressionContainer& candidate : m_candidates.vectorContainer()) pointTree(candidate);
}

void OxControlExpressionSimulationFilter::setUnfilteredRatesElement(OxExpressionElement const& element) {
  // The element is added behind the existing candidates, not put in their place: a second call
  // gives a second, less preferred candidate. setUnfilteredRatesContainer() replaces the whole
  // list instead.
  m_candidates.pushBack(OxControlExpressionContainer());
  m_candidates[m_candidates.size() - 1].setTopElement(element);
  // A push may move the earlier candidates: point them all again.
  for (OxControlExpressionContainer& candidate : m_candidates.vectorContainer()) pointTree(candidate);
}

void OxControlExpressionSimulationFilter::setWeightsContainer(OxControlExpressionContainer const& container) {
  m_weights = container;
  pointTree(m_weights);
}

void OxControlExpressionSimulationFilter::setWeightsElement(OxExpressionElement const& element) {
  m_weights.setTopElement(element);
  pointTree(m_weights);
}

void OxControlExpressionSimulationFilter::setPlant(OxSimulationFilterPlant const& plant) {
  if (m_plant != nullptr) m_plant->assign(plant);
}

void OxControlExpressionSimulationFilter::thresholdPushBack(double threshold) {
  m_thresholds.pushBack(OxXmlBasicType<double>(threshold));
}

// Returns false so that chooseCandidate() can report and give up in one statement; value() then
// takes the first candidate.
bool OxControlExpressionSimulationFilter::warn(char const* reason) const {
  Ox::Print::instance().write(4, "OxControlExpressionSimulationFilter::value(): %s; the first candidate is taken.\n",
                              reason);
  return false;
}

OxVelocityControlData const& OxControlExpressionSimulationFilter::value() const {
  // Without candidates there is nothing to fall back on, so the previous result stays.
  if (m_candidates.size() == 0) return result();
  auto const* context = dynamic_cast<OxControlExpressionContainer const*>(container());
  if (context == nullptr) {
    result() = m_candidates[0].value();
    return result();
  }
  if (!chooseCandidate(*context)) result() = m_candidates[0].value();
  return result();
}

// True means that result() already holds the answer, be it an accepted candidate or the first one
// as fallback. False, after a warning, leaves it to value() to take the first candidate, even if
// the trouble arose at a later one.
bool OxControlExpressionSimulationFilter::chooseCandidate(OxControlExpressionContainer const& context) const {
  OxStatedSystem const* stated = context.system();
  if (stated == nullptr) return warn("no stated system in the context");
  unsigned int const i0 = context.index();
  OxManipulatorSystemState const& s = stated->state();
  auto const& manipulators = stated->system().manipulators();
  if (i0 >= manipulators.size() || i0 >= s.positionStates().size() || i0 >= s.velocityStates().size())
    return warn("bad manipulator index");
  double const dt = context.timeStep();
  // The weights do not depend on the candidate, so they are evaluated once before the loop.
  OxVelocityControlData const& W = m_weights.value();
  unsigned int const n = manipulators[i0].jointDof();
  for (unsigned int k = 0; k < m_candidates.size(); ++k) {
    OxVelocityControlData const& q = m_candidates[k].value();
    // Stored up front as the fallback for the case that the loop ends without an accepted
    // candidate.
    if (k == 0) result() = q;
    // The rates of a free base end with the six base rates (linear, then
    // angular, system axes): they drive the base, not joints.
    bool const freeBase = !context.isFixedBase() && q.rows() == n + 6;
    // A fresh copy for each candidate, since the propagation and simulation of the one before have
    // changed m_trial.
    m_trial = s;
    // For a free base with seven joints, a 13-row candidate is split into seven joint rates and
    // six base rates. A column of another length is taken as joint rates throughout.
    if (!setTrialRates(q, freeBase ? n : q.rows(), m_trial.velocityStates()[i0]))
      return warn("a candidate without a rate in some row");
    m_propagation = OxPropagationResultData();
    manipulators[i0].propagateState(m_trial.velocityStates()[i0], dt, m_trial.positionStates()[i0], m_propagation);
    // A candidate that would run into a joint limit within the step is dropped before the costlier
    // simulation.
    if (m_propagation.hitJointLimit()) continue;
    if (m_plant == nullptr || !m_plant->hasJointController(i0)) return warn("no joint controller for the manipulator");
    // With the controller off there is no tracking to judge, so staying clear of the joint limits
    // is enough to be accepted.
    if (!m_plant->jointControllerIsOn(i0)) {
      result() = q;
      return true;
    }
    // Thresholds and weights are checked only here, because a candidate accepted with the
    // controller off needs neither.
    if (m_thresholds.size() == 0) return warn("no threshold");
    if (W.rows() < q.rows()) return warn("fewer weights than rates");
    m_trial = m_plant->simulateStep(*stated, m_trial, s.time() + dt);
    if (i0 >= m_trial.velocityStates().size()) return warn("the simulation lost the manipulator");
    // Candidates beyond the end of the list use the first threshold: with thresholds 0.01 and
    // 0.02, the third candidate is tested against 0.01.
    double const t = k < m_thresholds.size() ? m_thresholds[k].value() : m_thresholds[0].value();
    OxVelocityState const& simulated = m_trial.velocityStates()[i0];
    // The simulated rates are laid out like the candidate, joints first and then the six base
    // rates, so that testThreshold() can compare them row by row.
    m_simulatedRates = simulated.jointVelocities();
    if (freeBase)
      for (unsigned int j = 0; j < 6; ++j)
        m_simulatedRates.pushBack(OxXmlBasicType<double>(simulated.generalVelocity()[j]));
    if (testThreshold(q, m_simulatedRates, W, t)) {
      result() = q;
      return true;
    }
  }
  // None passed: the result still holds the first candidate.
  return true;
}

// Rows below `joints` become joint rates and the rest go into the general velocity from index 0,
// so with seven joints row 7 is its first component. On false the velocity may be partly written,
// and the caller must discard it.
bool OxControlExpressionSimulationFilter::setTrialRates(OxVelocityControlData const& q, unsigned int joints,
                                                        OxVelocityState& velocity) const {
  OxVelocityState::JointVector& rates = velocity.jointVelocities();
  rates.resize(joints);
  for (unsigned int i = 0; i < q.rows(); ++i) {
    if (q[i].empty()) return false;
    if (i < joints)
      rates[i].value() = q[i][0];
    else
      velocity.generalVelocity().setScalarValue(i - joints, q[i][0]);
  }
  return true;
}

bool OxControlExpressionSimulationFilter::testThreshold(OxVelocityControlData const& q, RealVector const& v,
                                                        OxReArray const& weights, double t) const {
  unsigned int const n = q.rows();
  if (n == 0) return false;
  if (v.size() != n) {
    Ox::Print::instance().write(4, "OxControlExpressionSimulationFilter::testThreshold(): unfiltered joint rate size "
                                   "not equal to simulation joint rate.\n");
    return false;
  }
  // A threshold of exactly zero switches the test off and accepts the candidate. It has to be
  // handled here because the strict comparison at the end could not pass with t = 0.
  if (t == 0.0) return true;
  if (weights.rows() < n) return false;
  // For weights (1, 4) and deviations (0.3, -0.1), the one norm gives 0.3 + 0.4 = 0.7, the two
  // norm the squared sum 0.09 + 0.04 = 0.13, and the infinity norm 0.4. With t = 0.5 the one norm
  // fails, while the two norm (0.13 < 0.25) and the infinity norm pass.
  double e = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    double const d = v[i].value() - (q[i].empty() ? 0.0 : q[i][0]);
    double const w = weights[i].empty() ? 0.0 : weights[i][0];
    switch (m_thresholdOption.value()) {
      case ONE_NORM:
        e += std::fabs(w * d);
        break;
      case TWO_NORM:
        e += std::fabs(w) * d * d;
        break;
      default: {
        // A NaN term stays the largest, so that it fails here as it fails
        // the sums of the other norms.
        double const a = std::fabs(w * d);
        // Once e is NaN, a > e is false for later terms, so an ordinary number cannot replace it.
        if (a > e || std::isnan(a)) e = a;
        break;
      }
    }
  }
  // The two norm is compared in squares, as e was summed without taking a root. The comparison is
  // strict, so a deviation equal to the threshold fails, and so does a NaN.
  return m_thresholdOption.value() == TWO_NORM ? e < t * t : e < t;
}
