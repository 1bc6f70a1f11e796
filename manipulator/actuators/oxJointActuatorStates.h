#ifndef OX_MANIPULATOR_ACTUATORS_OXJOINTACTUATORSTATES_H
#define OX_MANIPULATOR_ACTUATORS_OXJOINTACTUATORSTATES_H

class OxAccelerationState;
class OxActuatorState;
class OxPositionState;
class OxVelocityState;

/// What the per-joint computations of an actuator read and write: the joint
/// index of the actuator's link, the manipulator's joint position, velocity
/// and acceleration states and its actuator state (all lists indexed by
/// joint index). It only refers to the states; they must outlive it.
struct OxJointActuatorStates {
  unsigned int index;
  OxPositionState const& position;
  OxVelocityState const& velocity;
  OxAccelerationState const& acceleration;
  OxActuatorState& actuator;
};

#endif
