#include "control/velocity/oxVelocityControlActiveStates.h"

// The velocity control system's class is written beside this file; until it
// is part of the library no system can exist, so no active state is found.
#if __has_include("control/velocity/oxVelocityControlSystem.h")
#include "control/velocity/oxVelocityControlSystem.h"
#define OX_HAS_VELOCITY_CONTROL_SYSTEM 1
#endif

OxManipulatorActiveState* OxVelocityControlActiveStates::activeState(OxVelocityControlSystem const* system,
                                                                      unsigned int index) {
#ifdef OX_HAS_VELOCITY_CONTROL_SYSTEM
  if (system == nullptr) return nullptr;
  auto& states = system->activeStates();
  return index < states.size() ? &states[index] : nullptr;
#else
  (void)system;
  (void)index;
  return nullptr;
#endif
}
