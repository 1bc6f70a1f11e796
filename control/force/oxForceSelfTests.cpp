// The self tests of force control and of the sensor processor container.

#include "control/force/oxBaseSensorProcessor.h"
#include "control/force/oxForceControlSystem.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

bool OxForceControlSystem::selfTest() const {
  // The one-force sample first, under the class's document name; the sample
  // without forces beside it.
  return OxXml::roundTripSelfTest(testObject2(), "OxForceControlSystem.xml",
                                  OxControl::OxForceControlSystemToken) &&
         OxXml::roundTripSelfTest(testObject(), "OxForceControlSystem1.xml",
                                  OxControl::OxForceControlSystemToken);
}

bool OxSensorProcessorContainer::selfTest() const {
  OxSensorProcessorContainer const a = testObject();
  OxSensorProcessorContainer b;
  bool result = OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxSensorProcessorContainer.xml"),
                                             classToken()) &&
                a == b;
  // The held processors compared by their base members as well.
  OxBaseSensorProcessor const* held = a.topElement();
  OxBaseSensorProcessor const* readBack = b.topElement();
  result = held != nullptr && readBack != nullptr && *held == *readBack && result;
  OxSensorProcessorContainer c;
  c = a;
  result = a == c && result;
  OxSensorProcessorContainer const d(a);
  result = a == d && result;
  // An empty container round-trips too.
  return OxXml::roundTripSelfTest(OxSensorProcessorContainer(), "OxSensorProcessorContainer2.xml",
                                  classToken()) &&
         result;
}
