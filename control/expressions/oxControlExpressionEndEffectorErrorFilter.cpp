/*
 * Scales joint rates down when the end-effector motion they produce over one time step departs too
 * far from the linear prediction, and can hold them back further at joint limits and collisions.
 * An evaluation computes the hard end-effector velocity at the stated position and again after a
 * trial step, then weighs the difference. The limit and collision stages work on the rates already
 * scaled, first cutting null-space motion and then slowing or stopping everything. They read the
 * base and null-space split from the context's core result, so that split must belong to the rates
 * being filtered.
 */
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

/// Collision mode of the trial: every manipulator back when any collides.
unsigned int const kAllBackOnCollision = 1;

// An empty row counts as a rate of 0; i itself must be below the row count.
double rateOf(OxReArray const& rates, unsigned int i) { return rates[i].empty() ? 0.0 : rates[i][0]; }

void scaleAll(OxReArray& a, double factor) {
  for (std::vector<double>& row : a)
    for (double& x : row) x *= factor;
}

/// The manipulator's position in the stated system's own state.
OxPositionState const& statedPosition(OxControlExpressionContainer const& context) {
  // The index is not tested here, so contextComplete() must have accepted the context first.
  return context.system()->state().positionStates()[context.index()];
}

/// Joint i's limits narrowed by `range`; false for a joint without a link.
bool narrowedLimits(OxIndividualManipulator const& manipulator, unsigned int i, double range, double& lower,
                    double& upper) {
  OxManipulatorLink const* link = manipulator.linkByIndex(i);
  if (link == nullptr) return false;
  OxJointActuator const& actuator = link->jointActuator();
  // Limits of -2 and 2 with a range of 0.1 become -1.9 and 1.9, so a joint stops short of its real
  // limit.
  lower = actuator.lowerLimit() + range;
  upper = actuator.upperLimit() - range;
  return true;
}

/// d kept at least 1e-30 away from zero with its sign: the null-space step
/// P - Q may point either way.
double signedNonZero(double d) { return d < 0.0 ? -OxMath::nonZeroPos(-d) : OxMath::nonZeroPos(d); }

}  // namespace

/// What the collision trial keeps between evaluations: the trial state and
/// its active state and results, and a stated system that shares the
/// context's manipulator system.
struct OxControlExpressionEndEffectorErrorFilter::CollisionTrial {
  OxManipulatorSystemState state;
  OxSystemActiveState activeState;
  OxStatedSystem::PropagationResults results;
  // Its manipulator system is compared by address with that of the context to tell whether the
  // trial can be kept.
  OxStatedSystem system;
};

OxControlExpressionEndEffectorErrorFilter::OxControlExpressionEndEffectorErrorFilter() {
  setContainer(nullptr);
}

OxControlExpressionEndEffectorErrorFilter::OxControlExpressionEndEffectorErrorFilter(
    OxControlExpressionContainer const* container)
    : OxExpressionElement(container) {
  setContainer(container);
}

// Only the settings and the sub-trees are copied. The tools, work columns and collision trial are
// not, so a copy builds its own.
OxControlExpressionEndEffectorErrorFilter::OxControlExpressionEndEffectorErrorFilter(
    OxControlExpressionEndEffectorErrorFilter const& other)
    : OxExpressionElement(other),
      m_weights(other.m_weights),
      m_defaultWeight(other.m_defaultWeight),
      m_unfilteredRates(other.m_unfilteredRates),
      m_threshold(other.m_threshold),
      m_stopsAtLimits(other.m_stopsAtLimits),
      m_stopsAtCollisions(other.m_stopsAtCollisions),
      m_jointLimitStoppingRange(other.m_jointLimitStoppingRange),
      m_bvhPrecisionLevel(other.m_bvhPrecisionLevel) {
  setContainer(container());
}

OxControlExpressionEndEffectorErrorFilter& OxControlExpressionEndEffectorErrorFilter::operator=(
    OxControlExpressionEndEffectorErrorFilter const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_weights = other.m_weights;
    m_defaultWeight = other.m_defaultWeight;
    m_unfilteredRates = other.m_unfilteredRates;
    m_threshold = other.m_threshold;
    m_stopsAtLimits = other.m_stopsAtLimits;
    m_stopsAtCollisions = other.m_stopsAtCollisions;
    m_jointLimitStoppingRange = other.m_jointLimitStoppingRange;
    m_bvhPrecisionLevel = other.m_bvhPrecisionLevel;
    setContainer(container());
  }
  return *this;
}

// Defined here, where CollisionTrial is a complete type, as destroying the trial requires.
OxControlExpressionEndEffectorErrorFilter::~OxControlExpressionEndEffectorErrorFilter() = default;

bool OxControlExpressionEndEffectorErrorFilter::operator==(
    OxControlExpressionEndEffectorErrorFilter const& other) const {
  return OxExpressionElement::operator==(other) && m_weights == other.m_weights &&
         m_defaultWeight == other.m_defaultWeight && m_unfilteredRates == other.m_unfilteredRates &&
         m_threshold == other.m_threshold && m_stopsAtLimits == other.m_stopsAtLimits &&
         m_stopsAtCollisions == other.m_stopsAtCollisions &&
         m_jointLimitStoppingRange == other.m_jointLimitStoppingRange &&
         m_bvhPrecisionLevel == other.m_bvhPrecisionLevel;
}

OxToken const& OxControlExpressionEndEffectorErrorFilter::classToken() {
  return OxControl::OxEndEffectorErrorFilterToken;
}

bool OxControlExpressionEndEffectorErrorFilter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionEndEffectorErrorFilter const*>(other);
}

OxControlExpressionEndEffectorErrorFilter OxControlExpressionEndEffectorErrorFilter::testObject() {
  OxControlExpressionEndEffectorErrorFilter filter;
  filter.setWeightsElement(OxExpressionGeneralColumn::testObject());
  filter.setUnfilteredRatesElement(OxExpressionGeneralColumn::testObject());
  return filter;
}

void OxControlExpressionEndEffectorErrorFilter::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxControlExpressionEndEffectorErrorFilter));
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxWeightsToken, &m_weights);
  registerComponent(OxControl::OxDefaultWeightToken, &m_defaultWeight);
  registerComponent(OxControl::OxUnfilteredRatesToken, &m_unfilteredRates);
  registerComponent(OxControl::OxThresholdToken, &m_threshold);
  registerComponent(OxControl::OxStopsAtLimitsToken, &m_stopsAtLimits);
  registerComponent(OxControl::OxStopsAtCollisionsToken, &m_stopsAtCollisions);
  registerComponent(OxControl::OxJointLimitStoppingRangeToken, &m_jointLimitStoppingRange);
  registerComponent(OxControl::OxBvhPrecisionLevelToken, &m_bvhPrecisionLevel);
}

// Both trees follow the owner, so the weights and the rates are evaluated in the same context as
// the filter.
void OxControlExpressionEndEffectorErrorFilter::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  OxExpressionElement::setContainer(owner);
  pointTree(m_weights);
  pointTree(m_unfilteredRates);
}

void OxControlExpressionEndEffectorErrorFilter::pointTree(OxControlExpressionContainer& tree) const {
  if (container() != nullptr)
    tree.setContainer(container());
  else
    tree.setTopElementContainerToThis();
}

void OxControlExpressionEndEffectorErrorFilter::setWeightsContainer(
    OxControlExpressionContainer const& container) {
  m_weights = container;
  pointTree(m_weights);
}

void OxControlExpressionEndEffectorErrorFilter::setWeightsElement(OxExpressionElement const& element) {
  m_weights.setTopElement(element);
  pointTree(m_weights);
}

void OxControlExpressionEndEffectorErrorFilter::setUnfilteredRatesContainer(
    OxControlExpressionContainer const& container) {
  m_unfilteredRates = container;
  pointTree(m_unfilteredRates);
}

void OxControlExpressionEndEffectorErrorFilter::setUnfilteredRatesElement(
    OxExpressionElement const& element) {
  m_unfilteredRates.setTopElement(element);
  pointTree(m_unfilteredRates);
}

OxControlExpressionContainer const* OxControlExpressionEndEffectorErrorFilter::context() const {
  return dynamic_cast<OxControlExpressionContainer const*>(container());
}

// The message names just the first part found missing. The calculation steps pass false for warn,
// since value() has already reported the problem.
bool OxControlExpressionEndEffectorErrorFilter::contextComplete(OxControlExpressionContainer const& context,
                                                                bool warn) const {
  char const* missing = nullptr;
  if (context.system() == nullptr)
    missing = "no stated system";
  else if (context.individualManipulator() == nullptr)
    missing = "no manipulator";
  else if (context.endEffectorSet() == nullptr)
    missing = "no end-effector set";
  if (missing != nullptr) {
    if (warn)
      Ox::Print::instance().write(4,
                                  "OxControlExpressionEndEffectorErrorFilter::value(): %s in the context; "
                                  "the rates are set to zero.\n",
                                  missing);
    return false;
  }
  unsigned int const index = context.index();
  unsigned int const positions = context.system()->state().positionStates().size();
  OxVelocityControlSystem const* system = context.velocityControlSystem();
  // The index needs a position state and, with a velocity control system, an active state too:
  // with 2 of each, indices 0 and 1 pass and 2 does not.
  if (index >= positions || (system != nullptr && index >= system->activeStates().size())) {
    if (warn)
      Ox::Print::instance().write(
          4,
          "OxControlExpressionEndEffectorErrorFilter::value(): manipulator index %d has no "
          "state; the rates are set to zero.\n",
          index);
    return false;
  }
  return true;
}

OxVelocityControlData const& OxControlExpressionEndEffectorErrorFilter::value() const {
  // The sub-trees come first: a core expression evaluated among them writes its split to the
  // context's core result, which the limit and collision stages read later.
  OxVelocityControlData const& W = m_weights.value();
  OxVelocityControlData const& q = m_unfilteredRates.value();
  OxControlExpressionContainer const* context = this->context();
  if (context != nullptr && !contextComplete(*context, true)) {
    OxVelocityControlData& out = result();
    // Copying before scaling keeps the row count of the unfiltered rates, so the caller gets a
    // zero for each rate.
    out = q;
    scaleAll(out, 0.0);
    return out;
  }
  calculateInitialHandVelocity(q);
  calculateFinalHandVelocity(q);
  calculateFilteredRates(q, W);
  return result();
}

// Makes the linear prediction: the hard Jacobian at the stated position times the rates, split
// into one velocity per hard end-effector. Without a usable context or a velocity control system
// it returns false and leaves m_initialVelocity as it was.
bool OxControlExpressionEndEffectorErrorFilter::calculateInitialHandVelocity(
    OxVelocityControlData const& rates) const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr || context->velocityControlSystem() == nullptr || !contextComplete(*context, false))
    return false;
  OxEndEffectorSet const* set = context->endEffectorSet();
  OxPositionState const& stated = statedPosition(*context);
  OxManipulatorActiveState const* active =
      OxVelocityControlActiveStates::activeState(context->velocityControlSystem(), context->index());
  if (active != nullptr && active->activePositionState().positionState() == stated) {
    // The control's own state stands where the stated system does, as it
    // does once the system is connected: the link frames it keeps for the
    // control's own Jacobians serve this one too, instead of a second walk
    // of the links in a state of the tool's own.
    m_jacobianTool.getJacobian(set->hardConstraintIndices(), context, m_jacobian);
  } else {
    m_jacobianTool.setManipulator(context->individualManipulator());
    m_jacobianTool.setPositionState(stated);
    m_jacobianTool.setEndEffectorSet(set);
    m_jacobianTool.setIsFixedBase(context->isFixedBase());
    m_jacobianTool.getHardJacobian(m_jacobian);
  }
  // J q over the columns that the rates reach.
  unsigned int const m = m_jacobian.rows();
  // With 13 Jacobian columns and 7 rates only the first 7 columns are summed, which treats the
  // missing rates as 0.
  unsigned int const k = std::min(m_jacobian.columns(), rates.rows());
  m_jq.resize(m);
  for (unsigned int r = 0; r < m; ++r) {
    double s = 0.0;
    for (unsigned int j = 0; j < k; ++j) s += m_jacobian[r][j] * rateOf(rates, j);
    m_jq[r] = s;
  }
  set->setHardVelocityFromValues(m_initialVelocity, m_jq);
  return true;
}

// Base rates follow the joint rates: with 7 joints, rows 7 to 12 fill the six base components. A
// fixed base or a missing row writes 0, so no component keeps an earlier value.
void OxControlExpressionEndEffectorErrorFilter::baseVelocityFromRates(
    OxControlExpressionContainer const& context, OxReArray const& rates, OxVelocityState& velocity) const {
  OxGeneralMotion& base = velocity.generalVelocity();
  unsigned int const n = context.individualManipulator()->jointDof();
  for (unsigned int j = 0; j < 6; ++j)
    base.setScalarValue(j, !context.isFixedBase() && n + j < rates.rows() ? rateOf(rates, n + j) : 0.0);
}

// Moves a copy of the stated position by one time step with the given rates and computes the hard
// end-effector velocity there with the same rates. If the Jacobian did not change along the step
// this would equal the initial velocity, so the difference measures how nonlinear the step is.
bool OxControlExpressionEndEffectorErrorFilter::calculateFinalHandVelocity(
    OxVelocityControlData const& rates) const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr || !contextComplete(*context, false)) return false;
  OxIndividualManipulator const* manipulator = context->individualManipulator();
  m_endEffectorTool.setManipulator(manipulator);
  m_endEffectorTool.setEndEffectorSet(context->endEffectorSet());
  // Joint rates for the joints; the rows after them are base rates.
  unsigned int const k = std::min(rates.rows(), manipulator->jointDof());
  OxVelocityState::JointVector& joints = m_velocityState.jointVelocities();
  joints.resize(k);
  for (unsigned int i = 0; i < k; ++i) joints[i].value() = rateOf(rates, i);
  baseVelocityFromRates(*context, rates, m_velocityState);
  m_positionState = statedPosition(*context);
  context->system()->propagateSingleStateBy(context->index(), m_velocityState, context->timeStep(),
                                            m_positionState);
  m_endEffectorTool.setPositionAndVelocityState(m_positionState, m_velocityState);
  return m_endEffectorTool.calcHardEndEffectorVelocity(m_finalVelocity);
}

// Applies error scaling, joint limits and collisions in that order. Each stage works on what the
// one before left in the result, so the collision trial sees rates that have already been slowed
// for the limits.
bool OxControlExpressionEndEffectorErrorFilter::calculateFilteredRates(OxVelocityControlData const& rates,
                                                                       OxReArray const& weights) const {
  OxVelocityControlData& out = result();
  out = rates;
  auto const& initial = m_initialVelocity.generalEndEffectorVelocities();
  auto const& final = m_finalVelocity.generalEndEffectorVelocities();
  if (initial.size() != final.size()) {
    Ox::Print::instance().write(
        4,
        "OxControlExpressionEndEffectorErrorFilter::calculateFilteredRates(): initial and "
        "final hand velocities are not compatible.\n");
    // Rates checked against nothing must not move the manipulator.
    scaleAll(out, 0.0);
    return false;
  }
  unsigned int const m = m_finalVelocity.doc();
  m_error.assign(m, 0.0);
  unsigned int offset = 0;
  for (unsigned int e = 0; e < final.size(); ++e) {
    unsigned int const both = std::min(final[e].size(), initial[e].size());
    for (unsigned int c = 0; c < both && offset + c < m; ++c)
      m_error[offset + c] = final[e][c].value() - initial[e][c].value();
    // Advancing by the final velocity's size keeps each end-effector at its own place even if its
    // initial list is shorter: sizes 6 and 3 start at 0 and 6.
    offset += final[e].size();
  }

  // The weights may cover fewer entries than the error has: with 3 rows for 6 entries, entries 3
  // to 5 take the default weight below.
  unsigned int const covered = std::min(weights.rows(), m);
  double s = 0.0;
  // A single column is read as the diagonal of the weighting. Otherwise the rows form a matrix,
  // and each covered row adds its error times the weighted sum of all errors it reaches.
  if (weights.columns() == 1) {
    for (unsigned int j = 0; j < covered; ++j) s += weights[j][0] * m_error[j] * m_error[j];
  } else {
    for (unsigned int j = 0; j < covered; ++j) {
      unsigned int const columns = std::min<unsigned int>(m, weights[j].size());
      double row = 0.0;
      for (unsigned int k = 0; k < columns; ++k) row += weights[j][k] * m_error[k];
      s += m_error[j] * row;
    }
  }
  for (unsigned int j = covered; j < m; ++j) s += m_defaultWeight.value() * m_error[j] * m_error[j];
  double const threshold = m_threshold.value();
  // s is a weighted sum of squares, hence the squared threshold. Errors of 0.3 and 0.4 with weight
  // 1 give s = 0.25, and a threshold of 0.1 then scales the rates by 0.1 / 0.5 = 0.2.
  if (s > threshold * threshold) scaleAll(out, threshold / std::sqrt(s));

  double factor = 1.0;
  // Null-space motion is reduced first because it does not move the hard end-effectors. If a limit
  // is still crossed, all rates shrink by one common factor, which keeps their proportions.
  if (m_stopsAtLimits.value() && jointLimitActive(out, factor)) {
    adjustWithNullSpaceComponent(out);
    if (jointLimitActive(out, factor)) scaleAll(out, factor);
  }
  // Dropping the null-space part changes the path, so the trial runs again; a collision that
  // remains sets all rates to zero.
  if (m_stopsAtCollisions.value() && collisionActive(out)) {
    removeNullSpaceComponent(out);
    if (collisionActive(out)) scaleAll(out, 0.0);
  }
  return true;
}

// Tells whether a step with these rates carries a joint past a narrowed limit. If so, factor
// becomes the share of the step, from 0 to 1, that brings the first such joint to its limit;
// otherwise factor is left untouched.
bool OxControlExpressionEndEffectorErrorFilter::jointLimitActive(OxReArray const& rates,
                                                                 double& factor) const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr || context->positionState() == nullptr ||
      context->individualManipulator() == nullptr)
    return false;
  OxIndividualManipulator const& manipulator = *context->individualManipulator();
  OxPositionState::JointVector const& p = context->positionState()->jointPositions();
  double const dt = context->timeStep();
  double const range = m_jointLimitStoppingRange.value();
  unsigned int const k =
      std::min({rates.rows(), manipulator.jointDof(), static_cast<unsigned int>(p.size())});
  bool found = false;
  auto candidate = [&](double ratio) {
    // The smallest ratio wins, as it belongs to the joint that meets its limit first. The first
    // candidate replaces whatever the caller passed in.
    if (!found || ratio < factor) factor = ratio;
    found = true;
  };
  for (unsigned int i = 0; i < k; ++i) {
    double lower = 0.0, upper = 0.0;
    if (!narrowedLimits(manipulator, i, range, lower, upper)) continue;
    double const now = p[i].value();
    double const next = now + dt * rateOf(rates, i);
    // A joint already past a narrowed limit must be free to come back: only
    // a step that takes it further out stops it.
    if (lower > next && (now >= lower || next < now))
      candidate((now - lower) / OxMath::nonZeroPos(now - next));
    // At 0.9 with an upper limit of 1.0, a step to 1.3 gives 0.1 / 0.4 = 0.25.
    if (next > upper && (now <= upper || next > now))
      candidate((upper - now) / OxMath::nonZeroPos(next - now));
  }
  if (!found) return false;
  // A joint already past its limit and moving further out gives a negative ratio, which becomes 0,
  // a full stop.
  factor = std::min(1.0, std::max(0.0, factor));
  return true;
}

// Shrinks or even reverses the null-space part so that the joints end within their narrowed limits
// where one common factor can do it. The rates stay as they are when the core result has no
// null-space part or gives no coordinates for them.
bool OxControlExpressionEndEffectorErrorFilter::adjustWithNullSpaceComponent(OxReArray& rates) const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr) return false;
  OxCoreResult const& core = *context->coreResult();
  core.getComponents(m_base, m_null);
  if (core.isNullSpaceComponentZero()) return false;
  OxIndividualManipulator const* manipulator = context->individualManipulator();
  OxPositionState const* position = context->positionState();
  if (manipulator == nullptr || position == nullptr) return false;
  OxPositionState::JointVector const& p = position->jointPositions();
  unsigned int const k =
      std::min({rates.rows(), manipulator->jointDof(), static_cast<unsigned int>(p.size()),
                static_cast<unsigned int>(m_base.size()), static_cast<unsigned int>(m_null.size())});
  double a = 0.0, b = 0.0;
  // The coordinates express the rates as a times the base part plus b times the null-space part,
  // the form in which they are rebuilt below.
  if (!core.getComponentCoordinates(rates, a, b)) return false;
  double const dt = context->timeStep();
  double const range = m_jointLimitStoppingRange.value();
  // The factor beta of the null-space part: 0 keeps the base part's step, 1
  // the full step. Joint i after the step is P + beta (Q - P); each joint
  // that the full step carries past a limit bounds beta by the value that
  // puts it on the limit.
  double lo = -1.0, hi = 1.0;
  for (unsigned int i = 0; i < k; ++i) {
    double lower = 0.0, upper = 0.0;
    if (!narrowedLimits(*manipulator, i, range, lower, upper)) continue;
    double const P = p[i].value() + dt * a * m_base[i];
    double const Q = p[i].value() + dt * rateOf(rates, i);
    if (lower > Q) {
      double const s = (P - lower) / signedNonZero(P - Q);
      // Where a growing beta raises the joint, a lower limit bounds beta from below; where it
      // lowers the joint, from above. The upper limit works the other way round.
      if (Q - P >= 0.0)
        lo = std::max(lo, s);
      else
        hi = std::min(hi, s);
    }
    if (Q > upper) {
      // With P = 0.8, Q = 1.3 and an upper limit of 1.0, s = -0.2 / -0.5 = 0.4. Q lies above P, so
      // this caps beta, and 0.8 + 0.4 * 0.5 = 1.0 lands on the limit.
      double const s = (P - upper) / signedNonZero(P - Q);
      if (Q - P < 0.0)
        lo = std::max(lo, s);
      else
        hi = std::min(hi, s);
    }
  }
  // The upper bound keeps as much of the null-space motion as the limits allow. If the bounds
  // contradict each other, their midpoint is taken, held within -1 and 1; a limit may then still
  // be crossed, which is why the caller tests again.
  double const beta = hi > lo ? hi : std::min(1.0, std::max(-1.0, (hi + lo) / 2.0));
  if (beta < 1.0)
    for (unsigned int i = 0; i < k; ++i)
      if (!rates[i].empty()) rates[i][0] = a * m_base[i] + beta * b * m_null[i];
  return true;
}

// Leaves just the base part at its present scale, so the hard end-effectors keep their velocity
// while the redundant motion goes. Without a null-space part or coordinates nothing changes.
bool OxControlExpressionEndEffectorErrorFilter::removeNullSpaceComponent(OxReArray& rates) const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr) return false;
  OxCoreResult const& core = *context->coreResult();
  core.getComponents(m_base, m_null);
  if (core.isNullSpaceComponentZero()) return false;
  double a = 0.0, b = 0.0;
  if (!core.getComponentCoordinates(rates, a, b)) return false;
  // The joint count does not bound k here, so base-rate rows are rewritten as well, unlike in the
  // limit adjustment.
  unsigned int const k = std::min(rates.rows(), static_cast<unsigned int>(m_base.size()));
  for (unsigned int i = 0; i < k; ++i)
    if (!rates[i].empty()) rates[i][0] = a * m_base[i];
  return true;
}

// Tries the rates for one time step in a separate stated system and reports whether this
// manipulator collided. The context's own system is only read.
bool OxControlExpressionEndEffectorErrorFilter::collisionActive(OxReArray const& rates) const {
  OxControlExpressionContainer const* context = this->context();
  if (context == nullptr || context->system() == nullptr || context->individualManipulator() == nullptr)
    return false;
  OxStatedSystem const& stated = *context->system();
  unsigned int const index = context->index();
  // Sharing the context's manipulator system costs a pointer. A system that
  // was replaced or changed since (its holder then un-shared) starts a new
  // trial, whose active state holds no caches of the old model.
  if (!m_trial || &m_trial->system.system() != &stated.system()) {
    m_trial.reset(new CollisionTrial);
    m_trial->system = stated;
  }
  CollisionTrial& trial = *m_trial;
  // Each trial starts from the present state, and only this manipulator's velocities are replaced,
  // so the others move on with their stated ones.
  trial.state = stated.state();
  if (index >= trial.state.velocityStates().size()) return false;
  OxVelocityState& velocity = trial.state.velocityStates()[index];
  unsigned int const n = context->individualManipulator()->jointDof();
  OxVelocityState::JointVector& joints = velocity.jointVelocities();
  joints.resize(n);
  unsigned int const k = std::min(rates.rows(), n);
  for (unsigned int i = 0; i < k; ++i) joints[i].value() = rateOf(rates, i);
  baseVelocityFromRates(*context, rates, velocity);
  trial.system.setState(trial.state);
  trial.system.propagateTo(stated.state().time() + context->timeStep(), trial.state, trial.results,
                           trial.activeState, kAllBackOnCollision, 1.0, m_bvhPrecisionLevel.value());
  return index < trial.results.size() && trial.results[index].collisionOccurred();
}
