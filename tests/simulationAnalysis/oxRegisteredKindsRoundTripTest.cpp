// Every kind the analysis containers register keeps all of its values
// through its document.

#include <gtest/gtest.h>

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "simulationAnalysis/writers/oxOutputWriterVector.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

// Runs the same check over three containers, each a different instance of one function template
// kept as a plain function pointer. The kinds come from each container's own registration, so the
// table names containers only, and the trace tells which one failed.
TEST(RegisteredKindsRoundTrip, EveryAnalysisKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"output writers", &OxRegisteredKinds::checkEveryKindOf<OxOutputWriterVector>},
      {"system data", &OxRegisteredKinds::checkEveryKindOf<OxSystemDataVector>},
      {"capture types", &OxRegisteredKinds::checkEveryKindOf<OxDataCaptureTypeVector>},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}
