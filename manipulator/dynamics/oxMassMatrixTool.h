#ifndef OX_MANIPULATOR_DYNAMICS_OXMASSMATRIXTOOL_H
#define OX_MANIPULATOR_DYNAMICS_OXMASSMATRIXTOOL_H

#include <vector>

#include "foundCore/oxVector.h"
#include "manipulator/dynamics/oxMatrixDTool.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxVelocityState.h"
#include "matrixUtilities/oxReArray.h"

class OxIndividualManipulator;
class OxPositionState;

/// The inertia matrices of one manipulator for the state of an active
/// state: the n x n joint-space mass matrix H (composite-rigid-body
/// recursion, no actuator rotor inertias), the N x N (N = n + 6) mass
/// matrix of a free base E = [[H, D], [D^T, Ic]] with the six base
/// variables after the joints (linear before angular; D from the D-matrix
/// tool, Ic the composite inertia of the whole tree), and the joint torques
/// of unit motions along the columns of a null-space basis.
///
/// Units follow the joints: kg m^2 between rotational joints, kg between
/// sliding ones. Results are members, valid until the next call that
/// rewrites them. The manipulator is borrowed; operations given a null
/// active state use the tool's private one. Per-link quantities come from
/// the active state's caches. One tool serves one thread at a time.
class OxMassMatrixTool {
public:
  OxMassMatrixTool() = default;
  /// The manipulator, the private state, H, E and the two settings; the
  /// work members start empty.
  OxMassMatrixTool(OxMassMatrixTool const& other);
  /// The same members; the work members stay as they are.
  OxMassMatrixTool& operator=(OxMassMatrixTool const& other);
  virtual ~OxMassMatrixTool() = default;

  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  /// Stores the pointer, then resize().
  virtual void setManipulator(OxIndividualManipulator const* manipulator);
  virtual void setPositionState(OxPositionState const& p);
  /// H, n x n and symmetric; entries of two joints of which neither is an
  /// ancestor of the other are 0. Without a manipulator H is returned
  /// untouched.
  virtual OxReArray const& massMatrix(OxManipulatorActiveState* state);
  virtual OxReArray const& massMatrix(OxManipulatorActiveState& state);
  /// E with its base block in the base's Denavit-Hartenberg frame, referred
  /// to its origin. Untouched without a manipulator.
  virtual OxReArray const& extendedMassMatrixInBase(OxManipulatorActiveState* state);
  virtual OxReArray const& extendedMassMatrixInBase(OxManipulatorActiveState& state);
  /// E with D and Ic rotated into system axes (still referred to the base DH
  /// origin). Untouched without a manipulator.
  virtual OxReArray const& extendedMassMatrixInSystem(OxManipulatorActiveState* state);
  virtual OxReArray const& extendedMassMatrixInSystem(OxManipulatorActiveState& state);
  /// The tool's own flag (not the manipulator's); read by nullSpaceTorque.
  virtual bool isFixedBase() const { return m_isFixedBase; }
  virtual void setIsFixedBase(bool fixed) { m_isFixedBase = fixed; }
  virtual unsigned int degreesOfConstraint() const { return m_degreesOfConstraint; }
  virtual void setDegreesOfConstraint(unsigned int dof) { m_degreesOfConstraint = dof; }
  /// R, k x m for a null-space basis B of m rows and k columns (the active
  /// position state's, or the identity of jointDof, or of jointAndBaseDof
  /// when the tool's base is free, when that is empty and no degree of
  /// constraint is set): row c holds the inverse dynamics, without velocity,
  /// gravity or external force, of a unit motion along column c, i.e. H B_c
  /// plus the spring, damper and rotor-inertia terms. Rows of B beyond the
  /// joints drive the base (base DH frame, linear first) and receive the
  /// base force there, so that the identity basis of a free base gives E in
  /// the base frame. The state's velocity and acceleration states are left
  /// as they were. Untouched without a manipulator.
  virtual OxReArray const& nullSpaceTorque(OxManipulatorActiveState* state);
  virtual OxReArray const& nullSpaceTorque(OxManipulatorActiveState& state);
  /// Checks of the tool on a sample tree; true when they hold.
  virtual bool selfTest() const;
  /// H becomes n x n zeros (nothing without a manipulator).
  virtual void resize();

  static OxMassMatrixTool testObject() { return OxMassMatrixTool(); }
  static OxMassMatrixTool nullObject() { return OxMassMatrixTool(); }

private:
  /// E = [[H, D], [D^T, Ic]] from the blocks given.
  void assembleExtended(OxReArray const& h, OxReArray const& d, OxReArray const& ic);
  /// The joint's unit motion and its placement in the parent, per link.
  void gatherJoints(OxManipulatorActiveState& state);

  /// Joint i's unit motion (linear, angular) in its link's DH frame and in
  /// the frame of the tree's root (the base DH frame), the link frame's
  /// rotation (row by row) and origin in the root frame, and the parent's
  /// joint index (-1: the base or no link).
  struct JointAxis {
    double local[6];
    double unit[6];
    double rotation[9];
    double origin[3];
    int parent;
  };

  OxIndividualManipulator const* m_manipulator = nullptr;
  OxManipulatorActiveState m_activeState;
  OxReArray m_massMatrix;
  OxReArray m_extendedMassMatrix;
  bool m_isFixedBase = true;
  unsigned int m_degreesOfConstraint = 0;
  OxVelocityState m_workVelocity;
  OxReArray m_nullSpaceTorque;
  OxManipulatorExternalForce m_workExternalForce;
  OxAccelerationState m_workAcceleration;
  OxTotalTorqueTool m_totalTorqueTool;
  OxMatrixDTool m_matrixDTool;
  OxReArray m_defaultNullSpace;
  OxReArray m_baseInertia;
  OxReArray m_rotatedD;
  OxRigidBodyMassProperties m_rotatedCrbi;
  // The caller's states, put back after the null-space torques.
  OxVelocityState m_savedVelocity;
  OxAccelerationState m_savedAcceleration;
  std::vector<JointAxis> m_joints;
};

#endif
