/*
 * Supplies the type-specific pieces of an end-effector whose motion is otherwise handled by its
 * base class: the class token, a sample object, exact-type equality and the row selection.
 */
#include "control/endEffectors/oxFreeSpinInZEndEffector.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxFreeSpinInZEndEffector::classToken() { return OxControl::OxFreeSpinInZEndEffectorToken; }

OxFreeSpinInZEndEffector OxFreeSpinInZEndEffector::testObject() {
  OxFreeSpinInZEndEffector result;
  result.setLinkIdentifier("testString");
  result.setFrame(OxCoordinateSystemTransformation::testObject());
  return result;
}

bool OxFreeSpinInZEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxFreeSpinInZEndEffector const*>(other);
}

bool OxFreeSpinInZEndEffector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxFreeSpinInZEndEffector.xml", OxControl::OxFreeSpinInZEndEffectorToken);
}

OxFrameAxesEndEffector::RowComponents const& OxFreeSpinInZEndEffector::rowComponents() const {
  // The leading 5 is the row count, so the sixth array entry is filler; component 5, spin about z,
  // is left out.
  static RowComponents const rows = {5, {0, 1, 2, 3, 4, 0}};
  return rows;
}
