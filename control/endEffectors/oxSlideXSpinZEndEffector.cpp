/*
 * Supplies the type-specific parts of an end-effector whose control behaviour sits in its base
 * class: rowComponents() picks the constrained velocity components, and the rest serves comparison
 * and the XML round trip.
 */
#include "control/endEffectors/oxSlideXSpinZEndEffector.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxSlideXSpinZEndEffector::classToken() { return OxControl::OxSlideXSpinZEndEffectorToken; }

OxSlideXSpinZEndEffector OxSlideXSpinZEndEffector::testObject() {
  OxSlideXSpinZEndEffector result;
  result.setLinkIdentifier("testString");
  result.setFrame(OxCoordinateSystemTransformation::testObject());
  return result;
}

bool OxSlideXSpinZEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxSlideXSpinZEndEffector const*>(other);
}

bool OxSlideXSpinZEndEffector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSlideXSpinZEndEffector.xml", OxControl::OxSlideXSpinZEndEffectorToken);
}

OxFrameAxesEndEffector::RowComponents const& OxSlideXSpinZEndEffector::rowComponents() const {
  // Only the first 4 entries count; the two trailing zeros fill the array and do not select
  // component 0.
  static RowComponents const rows = {4, {1, 2, 3, 4, 0, 0}};
  return rows;
}
