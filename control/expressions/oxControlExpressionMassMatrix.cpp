/*
 * Computes the manipulator's mass matrix in two stages: the mass-matrix tool supplies the matrix
 * of the links, then addActuatorInertia adds the rotor terms to the diagonal in place. Both stages
 * use the shared result() storage, so their order matters, and both take their joint positions
 * from the same active state or, failing that, from the context's position state.
 */
#include "control/expressions/oxControlExpressionMassMatrix.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/oxControlTokens.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "xml/oxSelfTestRoundTrip.h"

OxControlExpressionMassMatrix::OxControlExpressionMassMatrix() = default;

OxControlExpressionMassMatrix::~OxControlExpressionMassMatrix() = default;

// The tool is not assigned: value() gives it the context's manipulator before each use.
OxControlExpressionMassMatrix& OxControlExpressionMassMatrix::operator=(
    OxControlExpressionMassMatrix const& other) {
  OxExpressionElement::operator=(other);
  return *this;
}

OxToken const& OxControlExpressionMassMatrix::classToken() { return OxControl::OxMassMatrixToken; }

bool OxControlExpressionMassMatrix::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionMassMatrix const*>(other);
}

bool OxControlExpressionMassMatrix::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionMassMatrix.xml", classToken());
}

// Adds to what result() already holds, so it must run exactly once after each fresh matrix. The
// joints occupy the leading rows, which leaves the six base rows of a free base untouched.
void OxControlExpressionMassMatrix::addActuatorInertia(OxIndividualManipulator const& manipulator,
                                                       OxPositionState const* position) const {
  OxVelocityControlData& m = result();
  unsigned int const n = manipulator.jointDof();
  // The matrix bounds are tested too, so a result smaller than the joint count is never indexed
  // past its end.
  for (unsigned int j = 0; j < n && j < m.rows() && j < m.columns(); ++j) {
    OxManipulatorLink const* link = manipulator.linkByIndex(j);
    if (link == nullptr) continue;
    double const q = position != nullptr && j < position->jointPositions().size()
                         ? position->jointPositions()[j].value()
                         : 0.0;
    m[j][j] += link->jointActuator().effectiveInertia(q);
  }
}

OxVelocityControlData const& OxControlExpressionMassMatrix::value() const {
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context == nullptr || context->individualManipulator() == nullptr) return result();
  OxManipulatorActiveState* state = nullptr;
  if (!OxControlExpressionContext::activeState(*context, "OxControlExpressionMassMatrix::value()", state))
    return result();
  m_tool.setManipulator(context->individualManipulator());
  // Without a velocity control system the tool's own state stands in; it is
  // put at the context's configuration so that the matrix belongs to it.
  if (state == nullptr && context->positionState() != nullptr)
    m_tool.setPositionState(*context->positionState());
  // Plain assignment discards the inertia added by the previous call. A link term of 2.0 with a
  // rotor term of 0.3 therefore gives 2.3 at every evaluation and does not grow.
  result() = context->isFixedBase() ? m_tool.massMatrix(state) : m_tool.extendedMassMatrixInSystem(state);
  OxPositionState const* position = state != nullptr ? &state->positionState() : context->positionState();
  addActuatorInertia(*context->individualManipulator(), position);
  return result();
}
