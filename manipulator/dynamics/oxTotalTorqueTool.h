#ifndef OX_MANIPULATOR_DYNAMICS_OXTOTALTORQUETOOL_H
#define OX_MANIPULATOR_DYNAMICS_OXTOTALTORQUETOOL_H

#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorTorque.h"

class OxGeneralForce;
class OxIndividualManipulator;
class OxManipulatorExternalForce;
class OxPositionState;
class OxVector;
class OxVelocityState;

/// Inverse dynamics of one manipulator: the joint torques (forces for
/// sliding joints) and the base force that produce the motion held by an
/// active state under the given external forces, by the link tree's
/// Newton-Euler recursion cached in that state. Gravity is a base
/// acceleration: give the base the gravity-balancing acceleration (up,
/// magnitude g, system axes) and the weights are included.
///
/// Each joint torque is the rigid-body term plus the link's spring and
/// damper torques plus the actuator's reflected inertia times the joint
/// acceleration, then the actuator's mechanical term chosen by the type.
/// Torques are in N m (N for sliding joints), the base force in the base's
/// Denavit-Hartenberg frame.
///
/// Operations given a null active-state pointer use the tool's private
/// state, which the setters fill. The manipulator is borrowed, not owned.
/// One tool serves one thread at a time.
class OxTotalTorqueTool {
public:
  /// How the actuator's mechanical component enters each joint torque.
  enum OxTotalTorqueType : unsigned int {
    /// Minus the component's output for zero motor torque against the
    /// torque as load (its friction and stopper torques).
    withOutputTorque = 0,
    /// Plus the component's linear (stopper and viscous) torque.
    withLinearTorque = 1,
    /// Nothing further; any other value acts the same.
    rigidBodyOnly = 2
  };

  OxTotalTorqueTool() = default;
  /// The manipulator, the private state, the result and the type; fresh
  /// work members.
  OxTotalTorqueTool(OxTotalTorqueTool const& other);
  OxTotalTorqueTool& operator=(OxTotalTorqueTool const& other);
  virtual ~OxTotalTorqueTool() = default;

  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  /// Stores the pointer and sizes the result.
  virtual void setManipulator(OxIndividualManipulator const* manipulator);
  /// The private state's base acceleration becomes (linear g, angular 0),
  /// system axes; its joint accelerations stay.
  virtual void setBaseAccelerationFromGravityVector(OxVector const& g);
  virtual void setPositionState(OxPositionState const& p);
  /// Also gives the private state zero accelerations for every joint when
  /// its acceleration state has fewer joints than `v` (a base acceleration
  /// set before is then lost).
  virtual void setVelocityState(OxVelocityState const& v);
  virtual void setAccelerationState(OxAccelerationState const& a);
  virtual OxTotalTorqueType const& totalTorqueType() const { return m_type; }
  virtual void setTotalTorqueType(OxTotalTorqueType const& type) { m_type = type; }

  /// Every joint torque and the base force; the record is valid until the
  /// next call. Without a manipulator the record is returned untouched.
  /// With a null state the private one is used, its actuator states first
  /// initialised when they are short.
  virtual OxManipulatorTorque const& torques(OxManipulatorExternalForce const& f,
                                             OxManipulatorActiveState* s);
  virtual OxManipulatorTorque const& torques(OxManipulatorExternalForce const& f,
                                             OxManipulatorActiveState& s);
  /// The torques of a free-floating manipulator whose base accelerates so
  /// that it needs no base force: the base acceleration of `s` is corrected
  /// through the whole tree's composite inertia and left in `s`. When that
  /// inertia is not positive definite a message is written, `s` keeps its
  /// acceleration, the record holds the torques for it and
  /// `baseForceEliminated()` is false.
  virtual OxManipulatorTorque const& torquesNoBaseForce(OxManipulatorExternalForce const& f,
                                                        OxManipulatorActiveState* s);
  virtual OxManipulatorTorque const& torquesNoBaseForce(OxManipulatorExternalForce const& f,
                                                        OxManipulatorActiveState& s);
  /// The total torque of joint i; 0 without a manipulator, for i at or
  /// above the joint count or without a link.
  virtual double torque(unsigned int i, OxManipulatorExternalForce const& f, OxManipulatorActiveState* s);
  virtual double torque(unsigned int i, OxManipulatorExternalForce const& f, OxManipulatorActiveState& s);
  /// The force the base must supply, base DH frame (a reference into the
  /// state's cache); the shared zero force without a manipulator.
  virtual OxGeneralForce const& generalForce(OxManipulatorExternalForce const& f,
                                             OxManipulatorActiveState* s);
  virtual OxGeneralForce const& generalForce(OxManipulatorExternalForce const& f,
                                             OxManipulatorActiveState& s);
  /// Checks of the tool on a sample arm; true when they hold.
  virtual bool selfTest() const;
  /// The result sized to the joint count (nothing without a manipulator).
  virtual void resize();

  /// Whether the last torquesNoBaseForce could solve for the base
  /// acceleration.
  bool baseForceEliminated() const { return m_baseForceEliminated; }
  OxManipulatorActiveState const& activeState() const { return m_activeState; }
  OxManipulatorActiveState& activeState() { return m_activeState; }

  static OxTotalTorqueTool nullObject() { return OxTotalTorqueTool(); }
  static OxTotalTorqueTool testObject() { return OxTotalTorqueTool(); }

private:
  OxIndividualManipulator const* m_manipulator = nullptr;
  OxManipulatorActiveState m_activeState;
  OxManipulatorTorque m_result;
  OxTotalTorqueType m_type = withOutputTorque;
  OxManipulatorTorque m_workTorque;
  OxAccelerationState m_workAcceleration;
  bool m_baseForceEliminated = true;
};

#endif
