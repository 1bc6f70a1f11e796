/*
 * Evaluates the slope of the gravitational energy over the joints and, for a free base, over the
 * six base motions. value() picks a state, has the torque tool compute the joint rows, and appends
 * base rows built from the mass and first moment of the whole manipulator. The early returns hand
 * back the result untouched, so a caller then sees the previous gradient.
 */
#include "control/expressions/oxControlExpressionPotentialEnergyGradient.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/oxControlTokens.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "xml/oxSelfTestRoundTrip.h"

// Only the element part is assigned; the tool and m_ownState are overwritten as needed by the next
// value().
OxControlExpressionPotentialEnergyGradient& OxControlExpressionPotentialEnergyGradient::operator=(
    OxControlExpressionPotentialEnergyGradient const& other) {
  OxExpressionElement::operator=(other);
  return *this;
}

OxControlExpressionPotentialEnergyGradient::~OxControlExpressionPotentialEnergyGradient() = default;

OxToken const& OxControlExpressionPotentialEnergyGradient::classToken() {
  return OxControl::OxPotentialEnergyGradientToken;
}

bool OxControlExpressionPotentialEnergyGradient::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionPotentialEnergyGradient const*>(other);
}

bool OxControlExpressionPotentialEnergyGradient::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionPotentialEnergyGradient.xml",
                                  classToken());
}

OxVelocityControlData const& OxControlExpressionPotentialEnergyGradient::value() const {
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context == nullptr) return result();
  OxIndividualManipulator const* manipulator = context->individualManipulator();
  if (manipulator == nullptr) return result();
  // m_ownState gives storage for a state when the velocity control system supplies none.
  OxManipulatorActiveState* state = OxControlExpressionContext::activeStateOrOwn(
      *context, "OxControlExpressionPotentialEnergyGradient::value()", m_ownState);
  if (state == nullptr) return result();
  OxVector const g = OxControlExpressionContext::upGravity(*context);
  m_tool.setManipulator(manipulator);
  m_tool.setGravityVector(g);
  OxReArray const& torques = m_tool.gravitationalTorques(state);
  OxVelocityControlData& out = result();
  if (context->isFixedBase()) {
    out = torques;
    return out;
  }
  unsigned int const k = torques.rows();
  // With seven joints this makes 13 rows: 0 to 6 for the joints, 7 to 9 for base translation and
  // 10 to 12 for base rotation.
  out.setToZeros(k + 6, 1);
  for (unsigned int j = 0; j < k; ++j) out[j][0] = torques[j][0];
  OxRigidBodyMassProperties const& body = manipulator->crbi(*state);
  double const M = body.mass();
  // The first moment is rotated from the base frame into system axes so that it can be crossed
  // with g. For M = 10, a centre of mass 0.2 along x from the base origin and g = (0, 0, 9.8), h
  // is (2, 0, 0), the force rows are (0, 0, 98) and the moment is (0, -19.6, 0): a positive turn
  // about y lowers the mass.
  OxVector const h =
      manipulator->dhFrameInSystem(state->activePositionState()).orientation() * body.firstMoment();
  OxVector const moment = h.cross(g);
  double const rows[6] = {M * g.x, M * g.y, M * g.z, moment.x, moment.y, moment.z};
  for (unsigned int b = 0; b < 6; ++b) out[k + b][0] = rows[b];
  return out;
}
