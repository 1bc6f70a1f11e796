#include "control/velocity/oxVelocityControlActiveStates.h"

#include "control/velocity/oxVelocityControlSystem.h"

OxManipulatorActiveState* OxVelocityControlActiveStates::activeState(OxVelocityControlSystem const* system,
                                                                      unsigned int index) {
  if (system == nullptr) return nullptr;
  auto& states = system->activeStates();
  return index < states.size() ? &states[index] : nullptr;
}
