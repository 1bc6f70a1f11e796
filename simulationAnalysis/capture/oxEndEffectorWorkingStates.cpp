/*
 * Hands out shared working states, refreshing each at most once between two beginRow() calls.
 */
#include "simulationAnalysis/capture/oxEndEffectorWorkingStates.h"

#include "simulationAnalysis/capture/oxCaptureSources.h"
#include "simulationAnalysis/capture/oxEndEffectorCaptureKinds.h"

void OxEndEffectorWorkingStates::beginRow(unsigned int manipulatorIndex) {
  m_manipulatorIndex = manipulatorIndex;
  m_inRow = true;
  m_refreshed[0] = m_refreshed[1] = false;
}

OxManipulatorActiveState* OxEndEffectorWorkingStates::state(OxCaptureSources const& sources,
                                                            unsigned int manipulatorIndex, bool both) {
  if (!m_inRow || manipulatorIndex != m_manipulatorIndex) return nullptr;
  // Dynamic mode uses state 0 whatever `both` says; kinematic mode uses 0 for true and 1 for
  // false.
  unsigned int const rule = sources.dynamic || both ? 0 : 1;
  if (!m_refreshed[rule]) {
    oxRefreshWorkingState(sources, manipulatorIndex, both, m_states[rule]);
    // Set even if the source had no entry, so the refresh is not retried within the row.
    m_refreshed[rule] = true;
  }
  return &m_states[rule];
}
