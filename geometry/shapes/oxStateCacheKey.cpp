/*
 * Tests the three index keys by copying and comparing samples; the shape key's sample must also
 * differ from the key with no index set.
 */
#include "geometry/shapes/oxStateCacheKey.h"

#include "xml/oxSelfTestRoundTrip.h"

bool OxManipulatorStateCacheKey::selfTest() const { return OxXml::copySelfTest(testObject()); }

bool OxLinkStateCacheKey::selfTest() const { return OxXml::copySelfTest(testObject()); }

bool OxShapeStateCacheKey::selfTest() const {
  OxShapeStateCacheKey const sample = testObject();
  OxShapeStateCacheKey copy(sample);
  OxShapeStateCacheKey assigned;
  assigned = sample;
  return copy == sample && assigned == sample && !(sample == invalidKey());
}
