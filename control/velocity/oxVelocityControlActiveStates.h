#ifndef OX_CONTROL_VELOCITY_OXVELOCITYCONTROLACTIVESTATES_H
#define OX_CONTROL_VELOCITY_OXVELOCITYCONTROLACTIVESTATES_H

class OxManipulatorActiveState;
class OxVelocityControlSystem;

namespace OxVelocityControlActiveStates {

/// The active state of manipulator `index` that the velocity control system
/// keeps for its expressions; null for a null system or an index outside
/// its active states. The end-effector set and the Jacobian tool reach the
/// system only through this, so that they need not see its whole class.
OxManipulatorActiveState* activeState(OxVelocityControlSystem const* system, unsigned int index);

}  // namespace OxVelocityControlActiveStates

#endif
