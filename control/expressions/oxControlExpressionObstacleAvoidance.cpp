/*
 * Evaluates the obstacle-proximity gradient for the context's manipulator. Settings, tool and work
 * column come from the base class; value() adds the choice of base type, the row count and the
 * handling of a missing active state.
 */
#include "control/expressions/oxControlExpressionObstacleAvoidance.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxMeasureGradientDetail.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxControlExpressionObstacleAvoidance::classToken() {
  return OxControl::OxObstacleAvoidanceToken;
}

bool OxControlExpressionObstacleAvoidance::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionObstacleAvoidance const*>(other);
}

bool OxControlExpressionObstacleAvoidance::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionObstacleAvoidance.xml", classToken());
}

OxControlExpressionObstacleAvoidance OxControlExpressionObstacleAvoidance::testObject() {
  OxControlExpressionObstacleAvoidance result;
  result.setTestValues();
  return result;
}

OxVelocityControlData const& OxControlExpressionObstacleAvoidance::value() const {
  OxControlExpressionContainer const* context = OxMeasureGradient::contextOf(*this);
  if (context == nullptr) return result();
  OxManipulatorActiveState* state =
      OxMeasureGradient::activeStateOf(*context, "OxControlExpressionObstacleAvoidance::value()");
  // The tool must have its settings and base type before calculateGradient runs.
  configure(*context);
  m_tool.setIsFixedBase(context->isFixedBase());
  // Seven joints give 7 rows on a fixed base and 13 on a free one.
  unsigned int const rows = OxMeasureGradient::dofOf(*context, context->isFixedBase());
  // The zeros replace any earlier gradient, and returning here keeps the null state from being
  // dereferenced below.
  if (state == nullptr) {
    OxMeasureGradient::zeroColumn(result(), rows);
    return result();
  }
  // The gradient goes into m_work, not result(), so the outcome can still be judged before it is
  // taken over.
  m_tool.calculateGradient(*state, m_work);
  takeUnlessAnObstacleWasUnknown(rows, "OxControlExpressionObstacleAvoidance::value()");
  return result();
}
