/*
 * Holds the penalty parameters and capsules of the obstacle-avoidance expressions and prepares the
 * numerical work on them. A derived value() calls configure(), lets m_tool differentiate m_measure
 * into m_work, and ends with takeUnlessAnObstacleWasUnknown(), which publishes the column or keeps
 * the old one. The failure count inside m_measure links the two calls, so they must enclose the
 * differentiation in that order.
 */
#include "control/expressions/oxControlExpressionObstacleAvoidanceBase.h"

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxMeasureGradientDetail.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"

OxControlExpressionObstacleAvoidanceBase::OxControlExpressionObstacleAvoidanceBase()
    : m_exponent(3.0), m_avoidanceDistance(0.5), m_boundaryValue(1.0e9) {}

// The measure, tool and work column are left out on purpose. After configure() the measure holds
// the address of the source's capsules and the tool that of the source's measure, so copying them
// could leave the new object pointing into the old one.
OxControlExpressionObstacleAvoidanceBase::OxControlExpressionObstacleAvoidanceBase(
    OxControlExpressionObstacleAvoidanceBase const& other)
    : OxExpressionElement(other),
      m_exponent(other.m_exponent),
      m_avoidanceDistance(other.m_avoidanceDistance),
      m_boundaryValue(other.m_boundaryValue),
      m_capsules(other.m_capsules) {}

OxControlExpressionObstacleAvoidanceBase& OxControlExpressionObstacleAvoidanceBase::operator=(
    OxControlExpressionObstacleAvoidanceBase const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_exponent = other.m_exponent;
    m_avoidanceDistance = other.m_avoidanceDistance;
    m_boundaryValue = other.m_boundaryValue;
    m_capsules = other.m_capsules;
  }
  return *this;
}

bool OxControlExpressionObstacleAvoidanceBase::operator==(
    OxControlExpressionObstacleAvoidanceBase const& other) const {
  return OxExpressionElement::operator==(other) && m_exponent == other.m_exponent &&
         m_avoidanceDistance == other.m_avoidanceDistance && m_boundaryValue == other.m_boundaryValue &&
         m_capsules == other.m_capsules;
}

void OxControlExpressionObstacleAvoidanceBase::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxExponentToken, &m_exponent);
  registerComponent(OxControl::OxAvoidanceDistanceToken, &m_avoidanceDistance);
  registerComponent(OxControl::OxBoundaryValueToken, &m_boundaryValue);
  registerComponent(OxControl::OxCapsulesToken, &m_capsules);
}

void OxControlExpressionObstacleAvoidanceBase::setTestValues() {
  setExponent(2.0);
  setAvoidanceDistance(0.25);
  setBoundaryValue(1e8);
  Capsules capsules;
  capsules.pushBack(OxCapsule::testObject());
  setCapsules(capsules);
}

// The parameters are handed over anew at each call, so values changed by a setter or by reading
// XML take effect at the next evaluation.
void OxControlExpressionObstacleAvoidanceBase::configure(OxControlExpressionContainer const& context) const {
  m_measure.setManipulator(context.individualManipulator());
  m_measure.setExponent(m_exponent.value());
  m_measure.setBoundaryValue(m_boundaryValue.value());
  m_measure.setAvoidanceDistance(m_avoidanceDistance.value());
  // The measure gets the address of this object's own vector, so m_capsules must not change while
  // the tool is differentiating.
  m_measure.setCapsules(&m_capsules);
  m_tool.setManipulator(context.individualManipulator());
  m_tool.setFunction(&m_measure);
  // Failures left from an earlier evaluation would otherwise make the next good gradient be
  // rejected.
  m_measure.clearFailures();
}

void OxControlExpressionObstacleAvoidanceBase::takeUnlessAnObstacleWasUnknown(unsigned int rows,
                                                                              char const* caller) const {
  if (m_measure.failures() == 0) {
    result() = m_work;
    return;
  }
  Ox::Print::instance().write(
      4, "%s: an obstacle distance could not be computed; the gradient keeps its last value.\n", caller);
  // The kept value must still fit the present number of directions. With rows = 7, a seven-row
  // result stays as it is, while an empty one or one of six rows is replaced by seven zeros.
  if (result().rows() != rows) OxMeasureGradient::zeroColumn(result(), rows);
}
