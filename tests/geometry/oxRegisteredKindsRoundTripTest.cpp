// Every kind the shape containers register keeps all of its values
// through its document.

#include <gtest/gtest.h>

#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeVector.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

TEST(RegisteredKindsRoundTrip, EveryShapeKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"shape containers", &OxRegisteredKinds::checkEveryKindOf<OxShapeContainer>},
      {"shape vectors", &OxRegisteredKinds::checkEveryKindOf<OxShapeVector>},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}
