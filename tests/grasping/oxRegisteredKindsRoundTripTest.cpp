// Every kind the grasping containers register keeps all of its values
// through its document.

#include <gtest/gtest.h>

#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "grasping/stages/oxStageIGraspingContainer.h"
#include "grasping/stages/oxStageIIGraspingContainer.h"
#include "grasping/stages/oxStageIIIGraspingContainer.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

// Runs one shared check per container type. The template instantiations have the same signature,
// so they fit in a table of function pointers, and a further container needs just one more row.
TEST(RegisteredKindsRoundTrip, EveryGraspingKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"first stages", &OxRegisteredKinds::checkEveryKindOf<OxStageIGraspingContainer>},
      {"second stages", &OxRegisteredKinds::checkEveryKindOf<OxStageIIGraspingContainer>},
      {"third stages", &OxRegisteredKinds::checkEveryKindOf<OxStageIIIGraspingContainer>},
      {"hand modules", &OxRegisteredKinds::checkEveryKindOf<OxManipulatorGraspingModule>},
      {"decision trees", &OxRegisteredKinds::checkEveryKindOf<OxGraspingDecisionTreeContainer>},
  };
  for (Case const& c : cases) {
    // The check returns nothing and reports failures itself, so this trace is what ties a failure
    // to its container.
    SCOPED_TRACE(c.name);
    c.check();
  }
}
