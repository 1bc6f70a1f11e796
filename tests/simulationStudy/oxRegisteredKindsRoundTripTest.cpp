// Every kind the study containers register keeps all of its values
// through its document.

#include <gtest/gtest.h>

#include "simulationStudy/modifications/oxRunTimeSimulationModificationVector.h"
#include "simulationStudy/modifications/oxSimulationModificationVector.h"
#include "simulationStudy/studies/oxBasicStudyVector.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

// The check is a template without arguments or result, so one instance for each container fits
// into a table of function pointers. Failures are raised inside the check itself, and the trace
// tells which container they belong to.
TEST(RegisteredKindsRoundTrip, EveryStudyKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"studies", &OxRegisteredKinds::checkEveryKindOf<OxBasicStudyVector>},
      {"run-time modifications", &OxRegisteredKinds::checkEveryKindOf<OxRunTimeSimulationModificationVector>},
      {"modifications", &OxRegisteredKinds::checkEveryKindOf<OxSimulationModificationVector>},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}
