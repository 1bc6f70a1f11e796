/*
 * Gives control expressions their way to the context of the container they sit in. An expression
 * first finds its container with of() and then passes it to the other functions. The active state
 * comes from the velocity control system at the container's index, or is built from the position
 * state when there is no such system.
 */
#include "control/expressions/oxControlExpressionContext.h"

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/stated/oxStatedSystem.h"

OxControlExpressionContainer const* OxControlExpressionContext::of(OxExpressionElement const& element) {
  // Gives null when the element has no container or one of another kind, so callers must test the
  // result.
  return dynamic_cast<OxControlExpressionContainer const*>(element.container());
}

bool OxControlExpressionContext::activeState(OxControlExpressionContainer const& context, char const* where,
                                             OxManipulatorActiveState*& state) {
  state = nullptr;
  OxVelocityControlSystem const* system = context.velocityControlSystem();
  // A missing system is not a failure: the result is true with a null state, so callers have to
  // check both.
  if (system == nullptr) return true;
  state = OxVelocityControlActiveStates::activeState(system, context.index());
  if (state != nullptr) return true;
  Ox::Print::instance().write(4, "%s-> Bad manipulator index, %d.\n", where, context.index());
  return false;
}

OxManipulatorActiveState* OxControlExpressionContext::activeStateOrOwn(
    OxControlExpressionContainer const& context, char const* where, OxManipulatorActiveState& own) {
  OxManipulatorActiveState* state = nullptr;
  if (!activeState(context, where, state)) return nullptr;
  if (state != nullptr) return state;
  // Reached only without a velocity control system; a bad index has already returned null above.
  if (context.positionState() == nullptr) return nullptr;
  own.setPositionState(*context.positionState());
  return &own;
}

OxVector OxControlExpressionContext::upGravity(OxControlExpressionContainer const& context) {
  OxStatedSystem const* stated = context.system();
  // The zero vector has no direction, so it must not be normalised.
  if (stated == nullptr) return OxVector(0.0, 0.0, 0.0);
  return stated->system().environment().upGravityVector();
}
