#ifndef OX_MANIPULATOR_DYNAMICS_OXCRBIACCELERATIONTOOL_H
#define OX_MANIPULATOR_DYNAMICS_OXCRBIACCELERATIONTOOL_H

#include <vector>

#include "manipulator/dynamics/oxMassMatrixTool.h"
#include "manipulator/dynamics/oxMatrixDTool.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"

class OxManipulatorExternalForce;
class OxManipulatorSystem;
class OxManipulatorTorque;
class OxPositionState;
class OxStatedSystem;
class OxVelocityState;

/// Forward dynamics of one manipulator by the composite-rigid-body method:
/// joint (motor) torques, the force applied to a free base and external
/// forces give the joint accelerations and the base acceleration, from the
/// joint-space mass matrix H (plus the actuators' rotor inertias), matrix D
/// and the composite inertia Ic of the whole tree, with the bias torques of
/// the total-torque tool. A free base is eliminated by the Schur complement
/// S = H - D Ic^-1 D^T; its factor and that of Ic make the factor of the
/// whole system. The hybrid form takes, variable by variable, either the
/// torque (force) or the acceleration as given and solves for the other.
///
/// Frames: base accelerations in acceleration states are in system axes,
/// base forces in the base's Denavit-Hartenberg frame; the hybrid form's
/// base variables are the components in the base DH frame.
///
/// The active-state forms take the state as the caller prepared it (zero
/// joint accelerations and the gravity-balancing base acceleration give
/// the accelerations under gravity). The position/velocity forms prepare
/// the tool's private state themselves, with the up-gravity vector of the
/// given system's environment read on every call; the system is read for
/// nothing else.
///
/// The evaluate flag renews the mass matrix and the factors; without it the
/// stored ones serve, unless none are stored, the last evaluation failed or
/// the joint count or the base kind changed since, in which case they are
/// evaluated all the same. A matrix that is not positive definite makes the
/// call write a type-4 message and return false with the caller's
/// accelerations and torque untouched; so does a solution that is not
/// finite. One tool serves one thread at a time; nothing allocates once the
/// work matrices have their sizes.
class OxCrbiAccelerationTool {
public:
  OxCrbiAccelerationTool() = default;
  /// The private state, the mass-matrix and total-torque tools, H and L;
  /// the copy evaluates at its first call.
  OxCrbiAccelerationTool(OxCrbiAccelerationTool const& other);
  OxCrbiAccelerationTool& operator=(OxCrbiAccelerationTool const& other);
  virtual ~OxCrbiAccelerationTool() = default;

  /// With a state: the active-state form with it (p and v not read). With
  /// null: the private state takes p, v, zero joint accelerations and the
  /// environment's up-gravity as base acceleration, then the active-state
  /// form runs on it.
  virtual bool acceleration(OxManipulatorSystem const& system, OxIndividualManipulator const& manipulator,
                            OxPositionState const& p, OxVelocityState const& v, OxManipulatorTorque const& torque,
                            OxManipulatorExternalForce const& external, OxAccelerationState& result,
                            OxManipulatorActiveState* state, bool evaluate);
  /// Joint accelerations (n of them) and base acceleration (zero for a fixed
  /// base, system axes) into `result`. The system is not read.
  virtual bool acceleration(OxManipulatorSystem const& system, OxIndividualManipulator const& manipulator,
                            OxManipulatorTorque const& torque, OxManipulatorExternalForce const& external,
                            OxAccelerationState& result, OxManipulatorActiveState& state, bool evaluate);
  /// As the position/velocity acceleration, then the hybrid solution.
  virtual bool hybridTorqueAcceleration(OxManipulatorSystem const& system, OxIndividualManipulator const& manipulator,
                                        OxPositionState const& p, OxVelocityState const& v,
                                        OxManipulatorExternalForce const& external,
                                        std::vector<bool> const& torqueGiven, OxManipulatorTorque& torque,
                                        OxAccelerationState& accelerations, OxManipulatorActiveState* state,
                                        bool evaluate);
  /// Variables: the n joints, then for a free base its six components
  /// (linear, angular; base DH frame). Flag u true (or missing): the torque
  /// of u is given and its acceleration wanted; false: the reverse. Wanted
  /// accelerations go into `accelerations` (joints and base), the torque of
  /// an acceleration-given joint is corrected by the missing torque over the
  /// gear ratio (kept for a gear ratio 0), and an acceleration-given base
  /// component sets that component of the base force. Both records get n
  /// joint entries. The flags are read only when evaluating.
  virtual bool hybridTorqueAcceleration(OxManipulatorSystem const& system, OxIndividualManipulator const& manipulator,
                                        OxManipulatorExternalForce const& external,
                                        std::vector<bool> const& torqueGiven, OxManipulatorTorque& torque,
                                        OxAccelerationState& accelerations, OxManipulatorActiveState& state,
                                        bool evaluate);
  /// The same four with a stated system: its system() gives the
  /// environment.
  virtual bool acceleration(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                            OxPositionState const& p, OxVelocityState const& v, OxManipulatorTorque const& torque,
                            OxManipulatorExternalForce const& external, OxAccelerationState& result,
                            OxManipulatorActiveState* state, bool evaluate);
  virtual bool acceleration(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                            OxManipulatorTorque const& torque, OxManipulatorExternalForce const& external,
                            OxAccelerationState& result, OxManipulatorActiveState& state, bool evaluate);
  virtual bool hybridTorqueAcceleration(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                                        OxPositionState const& p, OxVelocityState const& v,
                                        OxManipulatorExternalForce const& external,
                                        std::vector<bool> const& torqueGiven, OxManipulatorTorque& torque,
                                        OxAccelerationState& accelerations, OxManipulatorActiveState* state,
                                        bool evaluate);
  virtual bool hybridTorqueAcceleration(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                                        OxManipulatorExternalForce const& external,
                                        std::vector<bool> const& torqueGiven, OxManipulatorTorque& torque,
                                        OxAccelerationState& accelerations, OxManipulatorActiveState& state,
                                        bool evaluate);
  /// The self checks below; true when all hold.
  virtual bool selfTest() const;
  /// t: per joint, the actuator's output for the motor torque against the
  /// bias torque, minus that bias torque (the bias of the state's own
  /// motion: velocity, gravity, external, spring and damper terms). A joint
  /// without a given torque has motor torque 0.
  virtual void calculateJointTorqueArray(OxIndividualManipulator const& manipulator,
                                         OxManipulatorTorque const& torque,
                                         OxManipulatorExternalForce const& external, OxManipulatorActiveState& state);
  /// H with the actuators' rotor inertias on its diagonal.
  virtual void calculateMassMatrix(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state);
  /// The extended mass matrix in the base frame with the rotor inertias.
  virtual void calculateExtendedMassMatrixInBase(OxIndividualManipulator const& manipulator,
                                                 OxManipulatorActiveState& state);
  /// Against the articulated-body method: true when the two agree.
  virtual bool testCrbiVsArbi() const;
  /// Torques of the inverse dynamics fed back give the accelerations again.
  virtual bool testCrbiVsInverseDynamics() const;
  /// The hybrid solutions are reproduced by the forward dynamics.
  virtual bool testHybridCrbi() const;
  /// A one-link arm under gravity: joint acceleration -7.394469683443.
  virtual bool testSimpleArm() const;
  /// The three-joint sample arm of the checks, its base placed at (0, 2, 0)
  /// turned by pi about x.
  virtual OxIndividualManipulator testManipulator() const;
  /// A free sphere held up by an external force does not accelerate.
  virtual bool testFloatingSphere() const;

  OxReArray const& massMatrix() const { return m_h; }
  OxReArray const& jointTorqueArray() const { return m_t; }

  static OxCrbiAccelerationTool testObject() { return OxCrbiAccelerationTool(); }
  static OxCrbiAccelerationTool nullObject() { return OxCrbiAccelerationTool(); }

private:
  /// What a set of stored factors was made for.
  struct FactorStamp {
    bool valid = false;
    unsigned int joints = 0;
    bool fixedBase = true;
    bool fits(OxIndividualManipulator const& m) const {
      return valid && joints == m.jointDof() && fixedBase == m.isFixedBase();
    }
    void set(OxIndividualManipulator const& m) {
      valid = true;
      joints = m.jointDof();
      fixedBase = m.isFixedBase();
    }
  };

  /// The private state for p and v with the up-gravity g (system axes).
  OxManipulatorActiveState& preparePrivateState(OxIndividualManipulator const& manipulator, OxPositionState const& p,
                                                OxVelocityState const& v, OxVector const& g);
  /// Whether lc, the factor of the composite inertia, is 6 x 6 and usable;
  /// false with a message.
  bool usableBaseFactor(OxReArray const& lc) const;
  /// F size x size (kept when it has that shape) with lc as its leading block.
  void placeBaseFactor(OxReArray const& lc, unsigned int size);
  /// L (and for a free base F) from the current state; false with a message.
  bool evaluateFactors(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state);
  /// The partition, its blocks and Ctt; false with a message.
  bool evaluatePartition(OxIndividualManipulator const& manipulator, std::vector<bool> const& torqueGiven,
                         OxManipulatorActiveState& state);
  /// f_b: the given base force minus the force the state's motion needs.
  void baseForceBalance(OxIndividualManipulator const& manipulator, OxManipulatorTorque const& torque,
                        OxManipulatorExternalForce const& external, OxManipulatorActiveState& state);
  /// The rotor inertias onto the diagonal of m.
  void addRotorInertias(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state, OxReArray& m) const;

  OxManipulatorActiveState m_activeState;
  OxMassMatrixTool m_massMatrixTool;
  OxTotalTorqueTool m_totalTorqueTool;
  OxMatrixDTool m_matrixDTool;
  OxReArray m_h;
  OxReArray m_hx;
  OxReArray m_l;
  OxReArray m_t;
  OxReArray m_x;
  OxReArray m_f;
  std::vector<double> m_r;
  std::vector<double> m_y;
  OxReArray m_a;
  OxReArray m_ata;
  std::vector<bool> m_torqueGiven;
  // The variables of each side of the partition, in index order.
  std::vector<unsigned int> m_givenTorqueIndex;
  std::vector<unsigned int> m_givenAccelerationIndex;
  OxReArray m_tauG;
  OxReArray m_tauF;
  OxReArray m_qddG;
  OxReArray m_qddT;
  OxReArray m_htt;
  OxReArray m_htf;
  OxReArray m_hft;
  OxReArray m_hff;
  OxReArray m_ctt;
  OxReArray m_rhs;
  // Base force balance (base DH frame) and the base acceleration.
  double m_baseForce[6] = {0, 0, 0, 0, 0, 0};
  OxGeneralMotion m_baseAcceleration;
  OxAccelerationState m_gravityAcceleration;
  FactorStamp m_accelerationFactors;
  FactorStamp m_hybridFactors;
};

#endif
