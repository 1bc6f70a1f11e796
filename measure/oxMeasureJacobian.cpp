/*
 * Hands the tool the model, base type, positions and set, then has it fill m_jacobian; the
 * returned reference is to that member, so a later call changes what an earlier caller still
 * holds.
 */
#include "measure/oxMeasureJacobian.h"

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"

OxReArray const& OxMeasureJacobian::hardJacobian(OxIndividualManipulator const& manipulator,
                                                 OxEndEffectorSet const* set,
                                                 OxManipulatorActiveState& state) {
  m_tool.setManipulator(&manipulator);
  m_tool.setIsFixedBase(manipulator.isFixedBase());
  m_tool.setPositionState(state.activePositionState().positionState());
  m_tool.setEndEffectorSet(set);
  m_tool.getHardJacobian(m_jacobian);
  return m_jacobian;
}
