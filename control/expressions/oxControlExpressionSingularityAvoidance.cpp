/*
 * Turns a singularity proximity measure into a joint-space gradient and offers it as the value of
 * an expression node. value() finds the enclosing control expression container, loads the measure
 * with its manipulator, end-effector set and the two weight vectors, and lets the
 * finite-difference tool fill the result column. Copying, comparison and registration deal with
 * the weights alone, since value() sets up the measure and the tool again before it uses them.
 */
#include "control/expressions/oxControlExpressionSingularityAvoidance.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxMeasureGradientDetail.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

// m_measure and m_tool start fresh because value() hands them pointers to members of its own
// object; copied, they could stay tied to the source's buffers.
OxControlExpressionSingularityAvoidance::OxControlExpressionSingularityAvoidance(
    OxControlExpressionSingularityAvoidance const& other)
    : OxExpressionElement(other),
      m_inputWeights(other.m_inputWeights),
      m_outputWeights(other.m_outputWeights) {}

OxControlExpressionSingularityAvoidance& OxControlExpressionSingularityAvoidance::operator=(
    OxControlExpressionSingularityAvoidance const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_inputWeights = other.m_inputWeights;
    m_outputWeights = other.m_outputWeights;
  }
  return *this;
}

bool OxControlExpressionSingularityAvoidance::operator==(
    OxControlExpressionSingularityAvoidance const& other) const {
  return OxExpressionElement::operator==(other) && m_inputWeights == other.m_inputWeights &&
         m_outputWeights == other.m_outputWeights;
}

OxToken const& OxControlExpressionSingularityAvoidance::classToken() {
  return OxControl::OxSingularityAvoidanceToken;
}

bool OxControlExpressionSingularityAvoidance::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionSingularityAvoidance const*>(other);
}

bool OxControlExpressionSingularityAvoidance::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionSingularityAvoidance.xml", classToken());
}

void OxControlExpressionSingularityAvoidance::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxInputWeightsToken, &m_inputWeights);
  registerComponent(OxControl::OxOutputWeightsToken, &m_outputWeights);
}

OxVelocityControlData const& OxControlExpressionSingularityAvoidance::value() const {
  OxControlExpressionContainer const* context = OxMeasureGradient::contextOf(*this);
  if (context == nullptr) return result();
  OxManipulatorActiveState* state =
      OxMeasureGradient::activeStateOf(*context, "OxControlExpressionSingularityAvoidance::value()");
  m_measure.setManipulator(context->individualManipulator());
  m_measure.setEndEffectorSet(context->endEffectorSet());
  // The measure is given the addresses of these buffers, so they are refreshed before the gradient
  // is taken; otherwise weights changed since the last call would have no effect.
  OxMeasureGradient::copyValues(m_inputWeights, m_inputValues);
  OxMeasureGradient::copyValues(m_outputWeights, m_outputValues);
  m_measure.setInputWeights(&m_inputValues);
  m_measure.setOutputWeights(&m_outputValues);
  m_tool.setManipulator(context->individualManipulator());
  m_tool.setFunction(&m_measure);
  // Without a state there is nothing to dereference, so the column is zeroed instead of keeping
  // the gradient of an earlier call.
  if (state == nullptr)
    OxMeasureGradient::zeroColumn(result(), OxMeasureGradient::dofOf(*context, true));
  else
    m_tool.calculateGradient(*state, result());
  return result();
}
