// Every kind the manipulator containers register keeps all of its values
// through its document.

#include <gtest/gtest.h>

#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessorContainer.h"
#include "manipulator/actuators/oxJointActuatorContainer.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "manipulator/actuators/oxPowerConverterContainer.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "tests/support/oxRegisteredKindsRoundTrip.h"

// Runs one shared check per container type. Every row instantiates the template for its container,
// so a container without a row is not covered by this test, while the kinds within a container
// need no row of their own.
TEST(RegisteredKindsRoundTrip, EveryManipulatorKindKeepsItsValues) {
  struct Case {
    char const* name;
    // A plain function pointer without arguments or result: the container type is fixed by the
    // template instantiation, and failures have to be reported through the test framework.
    void (*check)();
  } const cases[] = {
      {"mechanical actuator components",
       &OxRegisteredKinds::checkEveryKindOf<OxMechanicalActuatorComponentContainer>},
      {"link interactions", &OxRegisteredKinds::checkEveryKindOf<OxLinkInteractionsVector>},
      {"power converters", &OxRegisteredKinds::checkEveryKindOf<OxPowerConverterContainer>},
      {"joint actuators", &OxRegisteredKinds::checkEveryKindOf<OxJointActuatorContainer>},
      {"collision forces", &OxRegisteredKinds::checkEveryKindOf<OxCollisionForceContainer>},
      {"dissipative force processors",
       &OxRegisteredKinds::checkEveryKindOf<OxDissipativeForceProcessorContainer>},
      {"link kinematics", &OxRegisteredKinds::checkEveryKindOf<OxLinkKinematicsContainer>},
      {"bound objects", &OxRegisteredKinds::checkEveryKindOf<OxGeneralBoundObjectVector>},
  };
  for (Case const& c : cases) {
    // The assertions sit in the shared helper, where the source location is the same for all
    // containers. The trace adds which one was being checked.
    SCOPED_TRACE(c.name);
    c.check();
  }
}
