/*
 * Computes how the obstacle proximity changes along the manipulator's null-space directions and
 * returns it as a column for velocity control. An evaluation finds the enclosing container and its
 * active state, sets up the measure and tool inherited from the base class, differentiates into a
 * work column, and then decides whether that column becomes the result. The remaining functions
 * serve the XML side: comparison by exact type and a round trip of a test object.
 */
#include "control/expressions/oxControlExpressionObstacleAvoidanceAB.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxMeasureGradientDetail.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxControlExpressionObstacleAvoidanceAB::classToken() {
  return OxControl::OxObstacleAvoidanceAbToken;
}

bool OxControlExpressionObstacleAvoidanceAB::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionObstacleAvoidanceAB const*>(other);
}

bool OxControlExpressionObstacleAvoidanceAB::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionObstacleAvoidanceAB.xml", classToken());
}

OxControlExpressionObstacleAvoidanceAB OxControlExpressionObstacleAvoidanceAB::testObject() {
  OxControlExpressionObstacleAvoidanceAB result;
  result.setTestValues();
  return result;
}

OxVelocityControlData const& OxControlExpressionObstacleAvoidanceAB::value() const {
  OxControlExpressionContainer const* context = OxMeasureGradient::contextOf(*this);
  if (context == nullptr) return result();
  OxManipulatorActiveState* state =
      OxMeasureGradient::activeStateOf(*context, "OxControlExpressionObstacleAvoidanceAB::value()");
  // The tool keeps its fixed-base flag: the directions move the joints only.
  configure(*context);
  unsigned int const rows = OxMeasureGradient::dofOf(*context, true);
  if (state == nullptr) {
    OxMeasureGradient::zeroColumn(result(), rows);
    return result();
  }
  // configure() must have run by now, since it gives the tool its manipulator and function and
  // resets the failure count that the next call reads. The output goes to m_work, not result(), so
  // a failed distance cannot overwrite the last good gradient.
  m_tool.calculateDirectionalDerivativeInNull(*state, m_work);
  takeUnlessAnObstacleWasUnknown(m_work.rows(), "OxControlExpressionObstacleAvoidanceAB::value()");
  return result();
}
