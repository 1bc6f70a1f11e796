/*
 * Evaluates the product of the transposed null-space basis and the mass matrix without building
 * the mass matrix. value() first checks context, manipulator, active state and end-effector set,
 * and then configures the tool and asks it for the null-space torques. With 7 joints on a fixed
 * base and a basis of one column, the result is 1 x 7.
 */
#include "control/expressions/oxControlExpressionMassMatrixAB.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "xml/oxSelfTestRoundTrip.h"

OxControlExpressionMassMatrixAB::~OxControlExpressionMassMatrixAB() = default;

OxControlExpressionMassMatrixAB& OxControlExpressionMassMatrixAB::operator=(
    OxControlExpressionMassMatrixAB const& other) {
  OxExpressionElement::operator=(other);
  return *this;
}

OxToken const& OxControlExpressionMassMatrixAB::classToken() { return OxControl::OxMassMatrixAbToken; }

bool OxControlExpressionMassMatrixAB::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionMassMatrixAB const*>(other);
}

bool OxControlExpressionMassMatrixAB::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionMassMatrixAB.xml", classToken());
}

OxVelocityControlData const& OxControlExpressionMassMatrixAB::value() const {
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context == nullptr || context->individualManipulator() == nullptr) return result();
  OxManipulatorActiveState* state = nullptr;
  if (!OxControlExpressionContext::activeState(*context, "OxControlExpressionMassMatrixAB::value()", state))
    return result();
  OxEndEffectorSet const* set = context->endEffectorSet();
  // The set is needed for its number of hard constraints. This test comes before the tool is
  // touched, so a failure leaves both the tool and the last result as they were.
  if (set == nullptr) {
    Ox::Print::instance().write(4, "OxControlExpressionMassMatrixAB::value(): NULL end-effector set.\n");
    return result();
  }
  m_tool.setManipulator(context->individualManipulator());
  m_tool.setIsFixedBase(context->isFixedBase());
  m_tool.setDegreesOfConstraint(set->hardDoc());
  // Without an active state the tool works on its own state, which has to be moved to the
  // context's configuration before the torques are computed.
  if (state == nullptr && context->positionState() != nullptr)
    m_tool.setPositionState(*context->positionState());
  result() = m_tool.nullSpaceTorque(state);
  return result();
}
