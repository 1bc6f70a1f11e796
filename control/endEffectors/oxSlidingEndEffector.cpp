/*
 * Leaves the control work to the base class, telling it which five velocity components to
 * constrain, and adds an acceleration check to the XML round-trip test.
 */
#include "control/endEffectors/oxSlidingEndEffector.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxSlidingEndEffector::classToken() { return OxControl::OxSlidingEndEffectorToken; }

OxSlidingEndEffector OxSlidingEndEffector::testObject() {
  OxSlidingEndEffector result;
  result.setLinkIdentifier("testString");
  result.setFrame(OxCoordinateSystemTransformation::testObject());
  return result;
}

bool OxSlidingEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxSlidingEndEffector const*>(other);
}

bool OxSlidingEndEffector::selfTest() const {
  // The result is stored, not returned at once, so that the acceleration check below also runs
  // after a failed round trip.
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxSlidingEndEffector.xml", OxControl::OxSlidingEndEffectorToken);
  OxSlidingEndEffector a = testObject();
  return OxEndEffectorSelfTest::slidingAccelerationMatchesInSystem(a, 1e-7) && result;
}

OxFrameAxesEndEffector::RowComponents const& OxSlidingEndEffector::rowComponents() const {
  // The leading 5 is the row count, so the final 0 is filler.
  static RowComponents const rows = {5, {1, 2, 3, 4, 5, 0}};
  return rows;
}
