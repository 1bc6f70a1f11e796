// Documents read into the composite joint actuator (with every component and
// converter kind by its element name), into the old actuator container, and
// into the mass-spring contact model and the friction table.
//
// The first byte picks the class (oxActuatorInput.h), the rest is the
// document. What reads is written, read into a fresh object and written
// again: the two texts must agree up to rounding. The actuator that was read
// then computes torques, accelerations and converter rates on a small state
// with a short actuator state, which must not fault whatever the values.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/oxActuatorInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace {

void exercise(OxJointActuator const& actuator) {
  OxPositionState position;
  OxVelocityState velocity;
  OxAccelerationState acceleration;
  OxActuatorState state;
  for (double q : {0.3, -0.2}) {
    position.jointPositions().pushBack(OxXmlBasicType<double>(q));
    velocity.jointVelocities().pushBack(OxXmlBasicType<double>(q * 2));
    acceleration.jointAccelerations().pushBack(OxXmlBasicType<double>(q * 3));
  }
  for (unsigned int i : {0u, 1u, 5u}) {
    OxJointActuatorStates const s{i, position, velocity, acceleration, state};
    actuator.initializeActuatorStates(s);
    OxMechanicalActuatorComponentContainer const& mechanics = actuator.mechanicalComponentContainer();
    mechanics.outputTorque(1.5, 0.5, s);
    mechanics.linearTorque(s);
    if (mechanics.element()) mechanics.element()->acceleration(1.5, s);
    OxActuatorState::RealVectorVector converters;
    converters.resize(2);
    converters[0].resize(2);
    state.setPowerConverterStates(converters);
    OxBasePowerConverter::RealVector derivatives;
    actuator.powerConverterContainer().outputTorque(i, 0.7, state);
    actuator.powerConverterContainer().computeStateDerivatives(i, 0.7, state, derivatives);
    actuator.powerConverterContainer().computeStateDerivatives(i, -0.7, state, derivatives);
    actuator.effectiveInertia(0.1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const document(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  if (document.find("OxInclude") != std::string::npos) return -1;
  auto const& kinds = OxFuzz::actuatorKinds();
  OxFuzz::ActuatorKind const& kind = kinds[bytes[0] % kinds.size()];
  OxToken const root = OxManip::OxManipNamespace + kind.name;

  auto const [object, fresh, first, second] = OxFuzz::roundTrip(kind.name, kind.make, root, document);
  if (!object) return 0;
  OxFuzz::failUnlessSame(kind.name, first, second);

  if (auto const* actuator = dynamic_cast<OxJointActuator const*>(object.get())) exercise(*actuator);
  // A table read in any key order answers both orders of a pair alike.
  if (auto const* table = dynamic_cast<OxFrictionCoefficientLookupTool const*>(object.get())) {
    auto const& kinetic = table->kineticFrictionMap();
    for (unsigned int i = 0; i < kinetic.size() && i < 4; ++i) {
      OxXmlBasicType<std::string> outer;
      kinetic.indexKey(i, outer);
      std::string const partner = "steel";
      double const forward = table->coefficientOfKineticFriction(outer.value(), partner);
      double const backward = table->coefficientOfKineticFriction(partner, outer.value());
      if (forward != backward && !(std::isnan(forward) && std::isnan(backward)))
        OxFuzz::fail("friction lookup depends on the order of the pair");
    }
  }
  if (auto const* container = dynamic_cast<OxJointActuatorContainer const*>(object.get())) {
    if (auto const* old = dynamic_cast<OxOldJointActuator const*>(container->element())) {
      OxJointActuator converted;
      converted.setFromOldJointActuator(*old);
      exercise(converted);
    }
  }
  return 0;
}
