// Every document class of the visualization library keeps all of its
// values through its document.

#include <gtest/gtest.h>

#include "tests/support/oxRegisteredKindsRoundTrip.h"
#include "visualization/oxColor.h"
#include "visualization/oxDisplayOptions.h"
#include "visualization/oxDisplayOptionsParameters.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxIntegerColor.h"
#include "visualization/oxJointLimitDisplayParameters.h"
#include "visualization/oxLight.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Serves as a template argument below, which needs an object with static storage duration; a local
// variable of the test could not be used.
OxToken const theRoot = OxVis::OxVisNamespace + "sample";

}  // namespace

TEST(RegisteredKindsRoundTrip, EveryVisualizationDocumentKeepsItsValues) {
  // With class and root fixed as template arguments, the checks become plain functions without
  // parameters, so one array can hold them for unrelated classes. The list is kept by hand: a
  // document class without a row here is not checked by this test.
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"OxColor", &OxRegisteredKinds::checkDocumentOf<OxColor, theRoot>},
      {"OxDisplayOptions", &OxRegisteredKinds::checkDocumentOf<OxDisplayOptions, theRoot>},
      {"OxDisplayOptionsParameters",
       &OxRegisteredKinds::checkDocumentOf<OxDisplayOptionsParameters, theRoot>},
      {"OxGUIObjectParameters", &OxRegisteredKinds::checkDocumentOf<OxGUIObjectParameters, theRoot>},
      {"OxIntegerColor", &OxRegisteredKinds::checkDocumentOf<OxIntegerColor, theRoot>},
      {"OxJointLimitDisplayParameters",
       &OxRegisteredKinds::checkDocumentOf<OxJointLimitDisplayParameters, theRoot>},
      {"OxLight", &OxRegisteredKinds::checkDocumentOf<OxLight, theRoot>},
      {"OxLightParameters", &OxRegisteredKinds::checkDocumentOf<OxLightParameters, theRoot>},
      {"OxPovParameters", &OxRegisteredKinds::checkDocumentOf<OxPovParameters, theRoot>},
      {"OxRenderParameters", &OxRegisteredKinds::checkDocumentOf<OxRenderParameters, theRoot>},
      {"OxVisualizableStatedSystem",
       &OxRegisteredKinds::checkDocumentOf<OxVisualizableStatedSystem, theRoot>},
      {"OxVisualizationParameters", &OxRegisteredKinds::checkDocumentOf<OxVisualizationParameters, theRoot>},
  };
  for (Case const& c : cases) {
    // The checks run in shared template code, where a failure's file and line are the same for
    // every class. The trace adds the class name.
    SCOPED_TRACE(c.name);
    // A fatal assertion inside a check returns from that check alone, so the loop still goes on to
    // the remaining classes.
    c.check();
  }
}
