// Every kind the simulation containers register, and every document class
// of the simulation library, keeps all of its values through its document.

#include <gtest/gtest.h>

#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "simulation/deformation/oxDeformationProcessorContainer.h"
#include "simulation/integrators/oxIntegratorContainer.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/viewer/oxDataPlotParameters.h"
#include "simulation/viewer/oxViewerParameters.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

// Each row pairs a label with a pointer to one instantiation of the shared check, so the loop
// needs no templates. A new kind registered in one of these containers needs no change here, while
// a new container needs its own row.
TEST(RegisteredKindsRoundTrip, EverySimulationKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"deformation processors", &OxRegisteredKinds::checkEveryKindOf<OxDeformationProcessorContainer>},
      {"manipulator joint controllers",
       &OxRegisteredKinds::checkEveryKindOf<OxManipulatorJointControllerVector>},
      {"joint controller systems", &OxRegisteredKinds::checkEveryKindOf<OxJointControllerSystemContainer>},
      {"integrators", &OxRegisteredKinds::checkEveryKindOf<OxIntegratorContainer>},
  };
  for (Case const& c : cases) {
    // Names the row in a failure message, since the checks are called through the same line and
    // would otherwise look alike.
    SCOPED_TRACE(c.name);
    c.check();
  }
}

namespace {

// Used as a template argument below, so it must be an object of static storage duration; an
// automatic local of the test could not take its place.
OxToken const theRoot = OxSim::OxSimNamespace + "sample";

}  // namespace

TEST(RegisteredKindsRoundTrip, EverySimulationDocumentKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"system simulation", &OxRegisteredKinds::checkDocumentOf<OxSystemSimulation, theRoot>},
      {"viewer parameters", &OxRegisteredKinds::checkDocumentOf<OxViewerParameters, theRoot>},
      {"data plot parameters", &OxRegisteredKinds::checkDocumentOf<OxDataPlotParameters, theRoot>},
  };
  // The rows differ in document class but share one root token, so a failure in a single row
  // points at that class.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}
