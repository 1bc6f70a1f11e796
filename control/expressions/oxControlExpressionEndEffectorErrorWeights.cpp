/*
 * Fills a column of error weights from the end-effector set found through the expression context,
 * for use as an operand in a control expression. Each evaluation writes into the element's own
 * result, which stays in place between calls and is trimmed before it is filled again.
 */
#include "control/expressions/oxControlExpressionEndEffectorErrorWeights.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionContext.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxControlExpressionEndEffectorErrorWeights::~OxControlExpressionEndEffectorErrorWeights() = default;

OxToken const& OxControlExpressionEndEffectorErrorWeights::classToken() {
  return OxControl::OxEndEffectorErrorWeightsToken;
}

bool OxControlExpressionEndEffectorErrorWeights::equality(OxXmlObject const* other) const {
  // The exact type match is tested first, which makes the static_cast valid; an object of a
  // derived class compares unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionEndEffectorErrorWeights const*>(other);
}

bool OxControlExpressionEndEffectorErrorWeights::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionEndEffectorErrorWeights.xml",
                                  classToken());
}

OxVelocityControlData const& OxControlExpressionEndEffectorErrorWeights::value() const {
  OxControlExpressionContainer const* context = OxControlExpressionContext::of(*this);
  if (context == nullptr || context->endEffectorSet() == nullptr) return result();
  OxEndEffectorSet const& set = *context->endEffectorSet();
  // The set fills in place and never shrinks: rows of end-effectors that
  // have since left the hard list must not linger as weights.
  unsigned int const rows = set.hardDoc();
  // With 9 rows left from an earlier call and 6 hard rows now, the last 3 are cut here. A result
  // that is already shorter is left for the fill below.
  if (result().rows() > rows) result().resizeArray(rows, result().columns());
  set.getHardErrorWeights(result());
  return result();
}
