/*
 * Holds a frame in its own x-y plane by telling OxFrameAxesEndEffector which motion components
 * become rows.
 */
#include "control/endEffectors/oxPlanarEndEffector.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxPlanarEndEffector::classToken() { return OxControl::OxPlanarEndEffectorToken; }

OxPlanarEndEffector OxPlanarEndEffector::testObject() {
  OxPlanarEndEffector result;
  result.setLinkIdentifier("testString");
  result.setFrame(OxCoordinateSystemTransformation::testObject());
  return result;
}

bool OxPlanarEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxPlanarEndEffector const*>(other);
}

bool OxPlanarEndEffector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxPlanarEndEffector.xml", OxControl::OxPlanarEndEffectorToken);
}

OxFrameAxesEndEffector::RowComponents const& OxPlanarEndEffector::rowComponents() const {
  // Components count linear x, y, z as 0 to 2 and angular as 3 to 5, so 2, 3, 4 are linear z,
  // angular x and angular y; the zeros after the third entry are filler.
  static RowComponents const rows = {3, {2, 3, 4, 0, 0, 0}};
  return rows;
}
