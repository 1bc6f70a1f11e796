#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXENDEFFECTORCAPTUREKINDS_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXENDEFFECTORCAPTUREKINDS_H

#include <string>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxManipActiveState.h"
#include "simulationAnalysis/capture/oxDataCaptureKind.h"

// The end-effector-level capture kinds: quantities of one end-effector of
// the manipulator's active end-effector set; the sub-index is its position
// in the set.
//
// Each keeps a working active state, whose motion states are refreshed from
// the simulated active state (dynamic mode) or the control state (kinematic
// mode) when the source has an entry for the manipulator, and otherwise kept
// from the previous capture. Captured through a manipulator capture, the
// kinds compute instead on the working states it shares among all its
// end-effector kinds (`OxEndEffectorWorkingStates`). Working members are
// neither written, copied nor compared: a copy starts with fresh ones,
// assignment keeps the target's own.

/// Shared by the three kinds (and the reach target): the working state.
template <class Kind>
class OxEndEffectorCaptureKind : public OxDataCaptureKind<Kind> {
protected:
  OxEndEffectorCaptureKind() = default;
  OxEndEffectorCaptureKind(OxEndEffectorCaptureKind const& other) : OxDataCaptureKind<Kind>(other) {}
  OxEndEffectorCaptureKind& operator=(OxEndEffectorCaptureKind const& other) {
    OxDataCaptureKind<Kind>::operator=(other);
    return *this;
  }

  OxManipulatorActiveState m_workingState;
};

/// Refreshes `working` for manipulator m. `both` true: in kinematic mode the
/// position and velocity states are taken only when the control state has
/// both; false: each when it has its own.
void oxRefreshWorkingState(OxCaptureSources const& sources, unsigned int m, bool both,
                           OxManipulatorActiveState& working);
/// The state an end-effector kind computes on: the one the sources' working
/// states share for manipulator m in this row, or else `own`, refreshed.
OxManipulatorActiveState& oxWorkingState(OxCaptureSources const& sources, unsigned int m, bool both,
                                         OxManipulatorActiveState& own);

/// The end-effector's placement in the system frame (translation, then
/// quaternion): computed from the working state in dynamic mode, the
/// position control system's actual placement in kinematic mode.
class OxEndEffectorPlacementDataCaptureType
    : public OxEndEffectorCaptureKind<OxEndEffectorPlacementDataCaptureType> {
public:
  static constexpr unsigned int theLevel = endEffectorLevel;
  static constexpr unsigned int theDataSize = 7;
  static constexpr char const* theClassName = "OxEndEffectorPlacementDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return OxCaptureLabels::placement(); }

  OxEndEffectorPlacementDataCaptureType() = default;
  OxEndEffectorPlacementDataCaptureType(OxEndEffectorPlacementDataCaptureType const& other)
      : OxEndEffectorCaptureKind(other) {}
  OxEndEffectorPlacementDataCaptureType& operator=(OxEndEffectorPlacementDataCaptureType const& other) {
    OxEndEffectorCaptureKind::operator=(other);
    return *this;
  }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;

private:
  OxCoordinateSystemTransformation m_placement;
};

/// The end-effector's velocity rows from the working state: as many leading
/// columns as it has degrees of constraint, the rest zero.
class OxEndEffectorVelocityDataCaptureType
    : public OxEndEffectorCaptureKind<OxEndEffectorVelocityDataCaptureType> {
public:
  static constexpr unsigned int theLevel = endEffectorLevel;
  static constexpr unsigned int theDataSize = 6;
  static constexpr char const* theClassName = "OxEndEffectorVelocityDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return OxCaptureLabels::motion(); }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

/// The end-effector's acceleration rows from the working state, as the
/// velocity kind. Dynamic mode only.
class OxEndEffectorAccelerationDataCaptureType
    : public OxEndEffectorCaptureKind<OxEndEffectorAccelerationDataCaptureType> {
public:
  static constexpr unsigned int theLevel = endEffectorLevel;
  static constexpr unsigned int theDataSize = 6;
  static constexpr char const* theClassName = "OxEndEffectorAccelerationDataCaptureType";
  static std::string const m_theDescription;
  static OxToken const& classToken();
  static OxCaptureLabels::List columnLabels() { return OxCaptureLabels::motion(); }

  bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                   unsigned int subIndex) override;
};

#endif
