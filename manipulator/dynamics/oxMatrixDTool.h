#ifndef OX_MANIPULATOR_DYNAMICS_OXMATRIXDTOOL_H
#define OX_MANIPULATOR_DYNAMICS_OXMATRIXDTOOL_H

#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"

class OxIndividualManipulator;
class OxOrientation;
class OxPositionState;

/// Matrix D of one manipulator: the n x 6 coupling between its n joints and
/// the motion of a free base. Row i is the spatial force (force; moment),
/// in the base's Denavit-Hartenberg frame and about its origin, that the
/// composite body of joint i's subtree needs for a unit acceleration of
/// joint i; D[i] . a is then the generalised force on joint i due to a base
/// acceleration a (linear; angular, base DH frame), and D is the joint-base
/// block of the floating-base mass matrix.
///
/// The manipulator is borrowed; operations given a null active state use
/// the tool's private one. One tool serves one thread at a time.
class OxMatrixDTool {
public:
  OxMatrixDTool() = default;
  OxMatrixDTool(OxMatrixDTool const& other) = default;
  OxMatrixDTool& operator=(OxMatrixDTool const& other) = default;
  virtual ~OxMatrixDTool() = default;

  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  /// Stores the pointer, then resize().
  virtual void setManipulator(OxIndividualManipulator const* manipulator);
  virtual void setPositionState(OxPositionState const& p);
  /// D for the state (the private one for null): n x 6, a reference valid
  /// until the next call. Without a manipulator D is returned unchanged. A
  /// joint without a link is reported and its row stays zero.
  virtual OxReArray const& matrixD(OxManipulatorActiveState* state);
  virtual OxReArray const& matrixD(OxManipulatorActiveState& state);
  /// out = d with the force and the moment part of every row rotated by r
  /// (out must not be d).
  virtual void transformMatrixD(OxReArray const& d, OxOrientation const& r, OxReArray& out) const;
  /// Checks of the tool on a sample tree; true when they hold.
  virtual bool selfTest() const;
  /// D becomes n x 6 zeros (nothing without a manipulator).
  virtual void resize();

  static OxMatrixDTool testObject() { return OxMatrixDTool(); }
  static OxMatrixDTool nullObject() { return OxMatrixDTool(); }

private:
  OxIndividualManipulator const* m_manipulator = nullptr;
  OxManipulatorActiveState m_activeState;
  OxReArray m_d;
};

#endif
