/*
 * Turns joint positions near their limits into a column of pushes back towards the inside of the
 * range. value() makes one pass over the joints, writing a push weighted by each joint's depth in
 * its zone and adding up the depths, then a second pass dividing by that sum. The result is
 * therefore a depth-weighted share, and moving one joint in its zone changes the rows of the
 * others there too. The four parameters are plain settings read afresh at each evaluation.
 */
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"

#include <cmath>
#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/oxControlTokens.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxPositionState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// The smallest zone power divided by: a zero zone gives a huge but finite A.
constexpr double OxSMALL = 1e-300;

}  // namespace

OxControlExpressionJointLimitAvoidance::OxControlExpressionJointLimitAvoidance(
    OxControlExpressionJointLimitAvoidance const& other)
    : OxExpressionElement(other),
      m_exponent(other.m_exponent),
      m_avoidanceZone(other.m_avoidanceZone),
      m_maximum(other.m_maximum),
      m_fractional(other.m_fractional) {}

OxControlExpressionJointLimitAvoidance& OxControlExpressionJointLimitAvoidance::operator=(
    OxControlExpressionJointLimitAvoidance const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_exponent = other.m_exponent;
    m_avoidanceZone = other.m_avoidanceZone;
    m_maximum = other.m_maximum;
    m_fractional = other.m_fractional;
  }
  return *this;
}

OxControlExpressionJointLimitAvoidance::~OxControlExpressionJointLimitAvoidance() = default;

bool OxControlExpressionJointLimitAvoidance::operator==(
    OxControlExpressionJointLimitAvoidance const& other) const {
  return OxExpressionElement::operator==(other) && m_exponent == other.m_exponent &&
         m_avoidanceZone == other.m_avoidanceZone && m_maximum == other.m_maximum &&
         m_fractional == other.m_fractional;
}

OxToken const& OxControlExpressionJointLimitAvoidance::classToken() {
  return OxControl::OxJointLimitAvoidanceToken;
}

bool OxControlExpressionJointLimitAvoidance::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionJointLimitAvoidance const*>(other);
}

bool OxControlExpressionJointLimitAvoidance::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionJointLimitAvoidance.xml", classToken());
}

void OxControlExpressionJointLimitAvoidance::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxControlExpressionJointLimitAvoidance));
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxExponentToken, &m_exponent);
  registerComponent(OxControl::OxAvoidanceZoneToken, &m_avoidanceZone);
  registerComponent(OxControl::OxMaxToken, &m_maximum);
  registerComponent(OxControl::OxFractionalToken, &m_fractional);
}

OxControlExpressionJointLimitAvoidance OxControlExpressionJointLimitAvoidance::testObject() {
  OxControlExpressionJointLimitAvoidance object;
  object.setExponent(2.0);
  object.setAvoidanceZone(0.75);
  object.setMaximum(50.0);
  return object;
}

OxVelocityControlData const& OxControlExpressionJointLimitAvoidance::value() const {
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context == nullptr) return result();
  OxIndividualManipulator const* manipulator = context->individualManipulator();
  OxPositionState const* position = context->positionState();
  if (manipulator == nullptr || position == nullptr) return result();

  unsigned int const n = manipulator->jointDof();
  unsigned int const m = context->isFixedBase() ? n : manipulator->jointAndBaseDof();
  OxVelocityControlData& out = result();
  // The column is resized only when its length changes, so old values may still be in it; the
  // loops below overwrite each row.
  if (out.rows() != m) out.setToZeros(m, 1);

  OxPositionState::JointVector const& q = position->jointPositions();
  double const p = m_exponent.value();
  double depthSum = 0.0;
  for (unsigned int j = 0; j < n; ++j) {
    double& row = out[j][0];
    row = 0.0;
    OxManipulatorLink const* link = manipulator->linkByIndex(j);
    // A joint without a link or a position keeps its 0 and adds nothing to the sum of depths.
    if (link == nullptr || j >= q.size()) continue;
    double const lo = link->jointActuator().lowerLimit();
    double const hi = link->jointActuator().upperLimit();
    double const range = hi - lo;
    double z = m_fractional.value() ? m_avoidanceZone.value() * range : m_avoidanceZone.value();
    // Keeps the two zones from overlapping, so no joint is pushed from both sides. For limits 0
    // and 1 and a width of 0.75, z becomes 0.5 and both zones end at 0.5.
    if (2.0 * z > range) z = 0.5 * range;
    double t = std::pow(z, p);
    if (t < OxSMALL) t = OxSMALL;
    // Scales the push to reach the maximum at full depth z. With the defaults z = 0.5, p = 3 and
    // maximum 50, t is 0.125 and A is 400: depth 0.25 gives 6.25 and depth 0.5 gives 50. Nothing
    // caps the push past the limit, so depth 1 gives 400.
    double const A = m_maximum.value() / t;
    double const L = lo + z;
    double const U = hi - z;
    double const qj = q[j].value();
    double depth = 0.0;
    if (qj < L) {
      row = A * std::pow(L - qj, p);
      depth = std::fabs(L - qj);
    }
    if (qj > U) {
      // Subtracting from the 0 set above gives a negative row, which pushes down from the upper
      // limit.
      row -= A * std::pow(qj - U, p);
      depth = std::fabs(qj - U);
    }
    if (depth > 0.0) {
      // Weighting by depth lets the deepest joint dominate. With the defaults, depths 0.5 and 0.25
      // give 50 and 6.25, weighted 25 and 1.5625; divided by the sum 0.75 they end as about 33.3
      // and 2.08.
      row *= depth;
      depthSum += depth;
    }
  }
  // Base rows are cleared on each call; with a fixed base m equals n and the loop does not run.
  for (unsigned int j = n; j < m; ++j) out[j][0] = 0.0;
  // With no joint in a zone the sum is 0 and the rows are already 0; dividing would turn them into
  // NaN.
  if (depthSum > 0.0 && n > 0)
    for (unsigned int j = 0; j < n; ++j) out[j][0] /= depthSum;
  return out;
}
