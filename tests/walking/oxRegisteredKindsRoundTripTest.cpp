// Every kind the walking containers register keeps all of its values
// through its document.

#include <gtest/gtest.h>

#include "tests/support/oxRegisteredKindsRoundTrip.h"
#include "walking/oxEePlacementConverterVector.h"
#include "walking/oxTrajGeneratorVector.h"

TEST(RegisteredKindsRoundTrip, EveryWalkingKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"placement converters", &OxRegisteredKinds::checkEveryKindOf<OxEndEffectorPlacementConverterVector>},
      {"trajectory generators", &OxRegisteredKinds::checkEveryKindOf<OxTrajectoryGeneratorVector>},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}
