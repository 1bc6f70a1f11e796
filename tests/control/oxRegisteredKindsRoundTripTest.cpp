// Every kind the control containers register keeps all of its values
// through its document.

#include <gtest/gtest.h>

#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionContainer.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/position/oxPosContContainer.h"
#include "control/velocity/oxSoftConstraintHandlerContainer.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

// One table can hold checks for unrelated containers because the template instances share the
// signature void(). A container that gains its own registered kinds needs a row here, or those
// kinds go untested by this loop.
TEST(RegisteredKindsRoundTrip, EveryControlKindKeepsItsValues) {
  struct Case {
    char const* name;
    void (*check)();
  } const cases[] = {
      {"end effectors", &OxRegisteredKinds::checkEveryKindOf<OxEndEffectorVector>},
      {"expressions", &OxRegisteredKinds::checkEveryKindOf<OxExpressionContainer>},
      {"control expressions", &OxRegisteredKinds::checkEveryKindOf<OxControlExpressionContainer>},
      {"sensor processors", &OxRegisteredKinds::checkEveryKindOf<OxSensorProcessorContainer>},
      {"position control", &OxRegisteredKinds::checkEveryKindOf<OxPositionControlContainer>},
      {"soft constraint handlers", &OxRegisteredKinds::checkEveryKindOf<OxSoftConstraintHandlerContainer>},
  };
  for (Case const& c : cases) {
    // The trace puts the container's name into failures raised inside the shared check. A fatal
    // assertion there returns only from that check, so the loop still reaches the later rows.
    SCOPED_TRACE(c.name);
    c.check();
  }
}
