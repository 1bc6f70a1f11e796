#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCONTEXT_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONCONTEXT_H

#include "foundCore/oxVector.h"

class OxControlExpressionContainer;
class OxExpressionElement;
class OxManipulatorActiveState;

/// How the control expressions that read the evaluation context reach it.
namespace OxControlExpressionContext {

/// The control expression container the element sits in; null without a
/// container or in another kind of container.
OxControlExpressionContainer const* of(OxExpressionElement const& element);

/// The active state of the context's manipulator in its velocity control
/// system. True with `state` null when the context has no velocity control
/// system. False, after "<where>-> Bad manipulator index, %d.\n" (type 4),
/// when the index lies outside the system's active states.
bool activeState(OxControlExpressionContainer const& context, char const* where,
                 OxManipulatorActiveState*& state);

/// The active state at which the context's manipulator is computed: the
/// velocity control system's (as `activeState`), or, without a velocity
/// control system, `own` put at the context's position state. Null after
/// the bad-index warning, or when the context offers neither.
OxManipulatorActiveState* activeStateOrOwn(OxControlExpressionContainer const& context, char const* where,
                                           OxManipulatorActiveState& own);

/// The up-gravity vector (the acceleration that balances gravity, system
/// axes) of the context's stated system; zero without a stated system.
OxVector upGravity(OxControlExpressionContainer const& context);

}  // namespace OxControlExpressionContext

#endif
