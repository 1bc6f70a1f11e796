#ifndef OX_CONTROL_VELOCITY_OXFINITEDIFFERENCETOOL_H
#define OX_CONTROL_VELOCITY_OXFINITEDIFFERENCETOOL_H

#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxPositionState.h"
#include "matrixUtilities/oxReArray.h"

class OxIndividualManipulator;
class OxScalarManipulatorFunction;

/// Forward-difference derivatives of a scalar manipulator function over a
/// manipulator's joints and, for a free base, its base pose.
///
/// Row layout of every result column: the joints in position-state order
/// (n of them), then for a free base the x, y, z translation of the base
/// placement and its rotations about the x, y, z axes of the placement's
/// reference frame.
///
/// The caller's state only gives the base value, the position state and the
/// null-space basis; every perturbed configuration is evaluated on the
/// tool's own active state, so the caller's caches are never disturbed.
/// The function and manipulator are plain pointers, not owned. Not an XML
/// object.
class OxFiniteDifferenceTool {
public:
  OxFiniteDifferenceTool() = default;
  /// Copies the pointers, the step, the base flag and the active state; the
  /// work storage starts empty.
  OxFiniteDifferenceTool(OxFiniteDifferenceTool const& other);
  /// As the copy; the target keeps its work storage.
  OxFiniteDifferenceTool& operator=(OxFiniteDifferenceTool const& other);
  virtual ~OxFiniteDifferenceTool() = default;

  virtual OxScalarManipulatorFunction const* function() const { return m_function; }
  virtual void setFunction(OxScalarManipulatorFunction const* function) { m_function = function; }
  /// Kept for the caller and compared; the differences do not use it.
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  /// The state of the last perturbed evaluation.
  virtual OxManipulatorActiveState const& activeState() const { return m_activeState; }
  virtual double epsilon() const { return m_epsilon; }
  virtual void setEpsilon(double epsilon) { m_epsilon = epsilon; }
  /// True: joints only; false: joints and the six base degrees of freedom.
  virtual bool isFixedBase() const { return m_isFixedBase; }
  virtual void setIsFixedBase(bool isFixedBase) { m_isFixedBase = isFixedBase; }

  /// The forward-difference gradient at `state`. A gradient with fewer than
  /// n (free base: n + 6) rows becomes a zero column of that length first;
  /// a longer one keeps its size and its extra rows. False without a
  /// function (the gradient then sized but holding its previous values).
  virtual bool calculateGradient(OxManipulatorActiveState& state, OxReArray& gradient);
  /// One directional derivative per column of the null-space basis that
  /// `state`'s active position state holds (or computes from its Jacobian);
  /// along the unit directions when it has none. `derivatives` becomes a
  /// c x 1 column unless it is one. False without a function, or with a
  /// basis of fewer rows than the differentiated degrees of freedom (n, or
  /// n + 6 for a free base; reported).
  virtual bool calculateDirectionalDerivativeInNull(OxManipulatorActiveState& state, OxReArray& derivatives);
  virtual bool selfTest() const;

  bool operator==(OxFiniteDifferenceTool const& other) const;
  bool operator!=(OxFiniteDifferenceTool const& other) const { return !(*this == other); }

  static OxFiniteDifferenceTool nullObject() { return OxFiniteDifferenceTool(); }
  static OxFiniteDifferenceTool testObject() { return OxFiniteDifferenceTool(); }

private:
  /// Loads the working position state into the own active state and
  /// evaluates the function there.
  double evaluateWorkingState();
  /// The basis to differentiate along: the state's, or the identity of the
  /// differentiated dimension when the state has none.
  OxReArray const& basisOf(OxManipulatorActiveState& state, unsigned int dimension);

  OxScalarManipulatorFunction const* m_function = nullptr;
  OxIndividualManipulator const* m_manipulator = nullptr;
  double m_epsilon = 1e-8;
  bool m_isFixedBase = true;
  OxManipulatorActiveState m_activeState;
  OxPositionState m_working;
  OxReArray m_identityBasis;
};

#endif
