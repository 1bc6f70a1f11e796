// Every kind the image sensor containers register keeps all of its values
// through its document.

#include <gtest/gtest.h>

#include "imageSensor/oxImageSensorVector.h"
#include "imageSensor/oxSensorNoiseVector.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

TEST(RegisteredKindsRoundTrip, EveryImageSensorKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"image sensors", &OxRegisteredKinds::checkEveryKindOf<OxImageSensorVector>},
      {"sensor noises", &OxRegisteredKinds::checkEveryKindOf<OxSensorNoiseVector>},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}
