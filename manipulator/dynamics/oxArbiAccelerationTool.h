#ifndef OX_MANIPULATOR_DYNAMICS_OXARBIACCELERATIONTOOL_H
#define OX_MANIPULATOR_DYNAMICS_OXARBIACCELERATIONTOOL_H

#include <vector>

#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorTorque.h"

class OxIndividualManipulator;
class OxManipulatorExternalForce;
class OxManipulatorSystem;
class OxPositionState;
class OxStatedSystem;
class OxVelocityState;

/// Forward dynamics of one manipulator by the articulated-body method: from
/// the commanded joint torques (motor side where an actuator has a gear),
/// the force on the base (base DH frame) and the external forces, the joint
/// accelerations and the base's spatial acceleration (system axes; zero for
/// a fixed base). The recursion lives in the link tree and its caches in
/// the active state; the tool prepares the state and the torques the
/// actuators deliver, then reads the accelerations back.
///
/// Gravity is the up-gravity vector of the system's environment, given to
/// the base as an acceleration; the accelerations returned are measured on
/// top of it, so the base's is its own.
///
/// The solve fails, with a message, false and `result` untouched, when an
/// articulated inertia is not positive definite (a negative or NaN joint
/// pivot, or a singular free base) or an acceleration comes out non-finite.
/// One tool serves one thread at a time; nothing allocates per call once
/// the work members are sized.
class OxArbiAccelerationTool {
public:
  OxArbiAccelerationTool() = default;
  /// The work active state and the total-torque tool; a fresh work torque.
  OxArbiAccelerationTool(OxArbiAccelerationTool const& other);
  OxArbiAccelerationTool& operator=(OxArbiAccelerationTool const& other);
  virtual ~OxArbiAccelerationTool() = default;

  /// The stated system's manipulator system gives the environment; the
  /// forms below do the work.
  virtual bool acceleration(OxStatedSystem const& system, OxIndividualManipulator const& manipulator,
                            OxPositionState const& position, OxVelocityState const& velocity,
                            OxManipulatorTorque const& torque,
                            OxManipulatorExternalForce const& externalForce, OxAccelerationState& result,
                            OxManipulatorActiveState* activeState);
  virtual bool acceleration(OxStatedSystem const& system, OxIndividualManipulator const& manipulator,
                            OxPositionState const& position, OxVelocityState const& velocity,
                            OxManipulatorTorque const& torque,
                            OxManipulatorExternalForce const& externalForce, OxAccelerationState& result,
                            OxManipulatorActiveState& activeState);
  /// With a null `activeState` the work active state is loaded with the
  /// position and velocity, zero joint accelerations and the environment's
  /// current up-gravity as base acceleration, its caches invalidated, and
  /// then solved in; otherwise the caller's state is solved in as it is.
  /// Preconditions: `torque` has one entry per joint, `result` at least one
  /// joint acceleration per joint, `externalForce` an entry per link.
  virtual bool acceleration(OxManipulatorSystem const& system, OxIndividualManipulator const& manipulator,
                            OxPositionState const& position, OxVelocityState const& velocity,
                            OxManipulatorTorque const& torque,
                            OxManipulatorExternalForce const& externalForce, OxAccelerationState& result,
                            OxManipulatorActiveState* activeState);
  /// The forward-dynamics step in a state that already holds the position,
  /// velocity and bias acceleration (up-gravity on the base, zero joint
  /// accelerations).
  virtual bool acceleration(OxManipulatorSystem const& system, OxIndividualManipulator const& manipulator,
                            OxPositionState const& position, OxVelocityState const& velocity,
                            OxManipulatorTorque const& torque,
                            OxManipulatorExternalForce const& externalForce, OxAccelerationState& result,
                            OxManipulatorActiveState& activeState);
  /// The four checks below, all of which must hold.
  virtual bool selfTest() const;
  virtual void resize() {}
  /// Inverse dynamics of a target motion fed back gives the target again,
  /// for fixed and free bases and a long serial arm.
  virtual bool testArbiVsInverseDynamics() const;
  /// The one-link arm's known joint acceleration.
  virtual bool testSimpleArm() const;
  /// The sample three-link manipulator "manipulator" with geared actuators.
  virtual OxIndividualManipulator testManipulator() const;
  /// A free sphere held up by its weight's worth of base force stays put.
  virtual bool testFloatingSphere() const;

  OxManipulatorActiveState const& workActiveState() const { return m_activeState; }

  static OxArbiAccelerationTool nullObject() { return OxArbiAccelerationTool(); }
  static OxArbiAccelerationTool testObject() { return OxArbiAccelerationTool(); }

private:
  OxManipulatorActiveState m_activeState;
  OxManipulatorTorque m_workTorque;
  OxTotalTorqueTool m_totalTorqueTool;
  OxAccelerationState m_workAcceleration;
  std::vector<double> m_jointAccelerations;
};

#endif
