#ifndef OX_MEASURE_OXMEASUREJACOBIAN_H
#define OX_MEASURE_OXMEASUREJACOBIAN_H

#include "control/velocity/oxJacobianTool.h"
#include "matrixUtilities/oxReArray.h"

class OxEndEffectorSet;
class OxIndividualManipulator;
class OxManipulatorActiveState;

/// The working Jacobian of the measures that read the hard end-effectors:
/// a Jacobian tool and its result. Working storage only: a copy starts
/// fresh, and assignment keeps this object's own.
class OxMeasureJacobian {
public:
  OxMeasureJacobian() = default;
  OxMeasureJacobian(OxMeasureJacobian const&) {}
  OxMeasureJacobian& operator=(OxMeasureJacobian const&) { return *this; }

  /// The Jacobian of the set's hard-constraint end-effectors at the
  /// position state of `state`: their summed doc() rows in the set's hard
  /// order, one column per joint (plus six for a free base). Without a set
  /// the previous Jacobian stays (empty at first).
  OxReArray const& hardJacobian(OxIndividualManipulator const& manipulator, OxEndEffectorSet const* set,
                                OxManipulatorActiveState& state);
  OxReArray const& jacobian() const { return m_jacobian; }

private:
  OxJacobianTool m_tool;
  OxReArray m_jacobian;
};

#endif
