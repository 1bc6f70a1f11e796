#include "geometry/shapes/oxStateCacheKey.h"

bool OxManipulatorStateCacheKey::selfTest() const {
  OxManipulatorStateCacheKey const sample = testObject();
  OxManipulatorStateCacheKey copy(sample);
  OxManipulatorStateCacheKey assigned;
  assigned = sample;
  return copy == sample && assigned == sample && !(sample == invalidKey());
}

bool OxLinkStateCacheKey::selfTest() const {
  OxLinkStateCacheKey const sample = testObject();
  OxLinkStateCacheKey copy(sample);
  OxLinkStateCacheKey assigned;
  assigned = sample;
  return copy == sample && assigned == sample && !(sample == invalidKey());
}

bool OxShapeStateCacheKey::selfTest() const {
  OxShapeStateCacheKey const sample = testObject();
  OxShapeStateCacheKey copy(sample);
  OxShapeStateCacheKey assigned;
  assigned = sample;
  return copy == sample && assigned == sample && !(sample == invalidKey());
}
