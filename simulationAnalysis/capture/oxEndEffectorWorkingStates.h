#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXENDEFFECTORWORKINGSTATES_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXENDEFFECTORWORKINGSTATES_H

#include "manipulator/state/oxManipActiveState.h"

struct OxCaptureSources;

/// The working active states that the end-effector kinds of one manipulator
/// capture share within a row, so that the manipulator's link frames and
/// motions are refreshed and computed once a row instead of once for every
/// kind and end-effector. Two refresh rules exist in kinematic mode (the
/// position and velocity states only together, or each on its own, as
/// `oxRefreshWorkingState` says), so two states are kept; dynamic mode has
/// one rule and uses the first. Each state is refreshed on its first use in
/// a row and carries over to the next row when its source has no entry.
/// Neither written, copied nor compared: the owner keeps it as a working
/// member.
class OxEndEffectorWorkingStates {
public:
  /// Starts a row of manipulator `manipulatorIndex`: every state is
  /// refreshed again on its next use.
  void beginRow(unsigned int manipulatorIndex);
  /// The state of the row's manipulator refreshed by rule `both`; null when
  /// `manipulatorIndex` is not the row's manipulator.
  OxManipulatorActiveState* state(OxCaptureSources const& sources, unsigned int manipulatorIndex, bool both);

private:
  unsigned int m_manipulatorIndex = 0;
  bool m_inRow = false;
  OxManipulatorActiveState m_states[2];
  bool m_refreshed[2] = {false, false};
};

#endif
