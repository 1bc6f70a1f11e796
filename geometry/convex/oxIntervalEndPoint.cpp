/*
 * Checks end point copying through the XML self-test helper.
 */
#include "geometry/convex/oxIntervalEndPoint.h"

#include "xml/oxSelfTestRoundTrip.h"

// Tests the fixed sample, not this object's values.
bool OxIntervalEndPoint::selfTest() const { return OxXml::copySelfTest(testObject()); }
