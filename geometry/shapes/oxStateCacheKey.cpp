#include "geometry/shapes/oxStateCacheKey.h"

#include "xml/oxSelfTestRoundTrip.h"

bool OxManipulatorStateCacheKey::selfTest() const { return OxXml::copySelfTest(testObject()); }

bool OxLinkStateCacheKey::selfTest() const { return OxXml::copySelfTest(testObject()); }

bool OxShapeStateCacheKey::selfTest() const {
  OxShapeStateCacheKey a = testObject();
  OxShapeStateCacheKey b;
  // The link-key part, then the shape index.
  static_cast<OxLinkStateCacheKey&>(b) = static_cast<OxLinkStateCacheKey const&>(a);
  b.setShapeID(a.shapeID());
  bool ok = a == b;
  // Built from its parts, a key equals the one built directly.
  OxManipulatorStateCacheKey const manipulator(10);
  OxLinkStateCacheKey link(manipulator);
  link.setLinkID(20);
  a = OxShapeStateCacheKey(link);
  a.setShapeID(30);
  b = OxShapeStateCacheKey(10, 20, 30);
  return a == b && ok;
}
