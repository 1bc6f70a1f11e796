/*
 * Captures placement, velocity and acceleration of one end-effector. Each capture resets its data,
 * obtains a refreshed working state, looks up the manipulator and end-effector, and lets the
 * end-effector compute from that state. In kinematic mode the placement is instead taken through
 * the control system's actual placements, and acceleration is not captured. The working state
 * comes from the set shared through the sources when that offers one, and otherwise from the
 * capture object itself.
 */
#include "simulationAnalysis/capture/oxEndEffectorCaptureKinds.h"

#include "control/endEffectors/oxEndEffector.h"
#include "control/position/oxPosContSystem.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"
#include "simulationAnalysis/capture/oxEndEffectorWorkingStates.h"

std::string const OxEndEffectorPlacementDataCaptureType::m_theDescription = "End Effector Placements";
std::string const OxEndEffectorVelocityDataCaptureType::m_theDescription = "End Effector Velocities";
std::string const OxEndEffectorAccelerationDataCaptureType::m_theDescription = "End Effector Accelerations";

OxToken const& OxEndEffectorPlacementDataCaptureType::classToken() {
  return OxSim::OxEndEffectorPlacementDataCaptureTypeToken;
}
OxToken const& OxEndEffectorVelocityDataCaptureType::classToken() {
  return OxSim::OxEndEffectorVelocityDataCaptureTypeToken;
}
OxToken const& OxEndEffectorAccelerationDataCaptureType::classToken() {
  return OxSim::OxEndEffectorAccelerationDataCaptureTypeToken;
}

void oxRefreshWorkingState(OxCaptureSources const& sources, unsigned int m, bool both,
                           OxManipulatorActiveState& working) {
  OxManipulatorSources const& s = sources.of(m);
  // In dynamic mode `both` plays no part: all motion states come from the one simulated active
  // state. Without that state the working state keeps what the previous capture left.
  if (sources.dynamic) {
    // The motion states, not the whole active state: an unchanged position
    // keeps the working state's link frames, and nothing is copied that the
    // end-effectors do not read.
    if (OxManipulatorActiveState const* simulated = s.simulatedActiveState) {
      working.setPositionState(simulated->positionState());
      working.setVelocityState(simulated->velocityState());
      // Setting an acceleration always drops the derived accelerations.
      if (!(working.accelerationState() == simulated->accelerationState()))
        working.setAccelerationState(simulated->accelerationState());
    }
    return;
  }
  bool const hasPosition = s.controlPosition != nullptr;
  bool const hasVelocity = s.controlVelocity != nullptr;
  // With a control position but no control velocity, `both` set leaves the working state entirely
  // unchanged. With `both` clear, the new position is taken and the velocity stays as it was.
  if (both && !(hasPosition && hasVelocity)) return;
  if (hasPosition) working.setPositionState(*s.controlPosition);
  if (hasVelocity) working.setVelocityState(*s.controlVelocity);
}

OxManipulatorActiveState& oxWorkingState(OxCaptureSources const& sources, unsigned int m, bool both,
                                         OxManipulatorActiveState& own) {
  // The shared set returns null when no row has begun or when m is not the row's manipulator. The
  // capture then falls back to its own state, which is refreshed on every call.
  if (sources.workingStates != nullptr)
    if (OxManipulatorActiveState* shared = sources.workingStates->state(sources, m, both)) return *shared;
  oxRefreshWorkingState(sources, m, both, own);
  return own;
}

bool OxEndEffectorPlacementDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                        unsigned int e) {
  // Resetting comes first so that the failure returns below do not leave the values of an earlier
  // capture.
  resetData();
  // `both` is true here and false for the velocity kind, so in kinematic mode the two kinds use
  // different shared states.
  OxManipulatorActiveState& working = oxWorkingState(sources, m, true, m_workingState);
  OxManipulatorSources const& s = sources.of(m);
  OxIndividualManipulator const* manipulator = s.manipulator;
  OxEndEffector const* endEffector = s.endEffector(e);
  if (manipulator == nullptr || endEffector == nullptr) return false;
  if (sources.dynamic) {
    endEffector->calculatePlacement(*manipulator, working, m_placement);
  } else if (!OxCaptureSources::guideFrame(sources.control->actualPlacementVector(), m, e, *endEffector,
                                           *manipulator, working.activePositionState(), m_placement)) {
    return false;
  }
  // m_placement is a scratch member; the captured columns change only here, once a placement has
  // been obtained.
  storePlacement(m_placement, 0);
  return true;
}

namespace {

// The velocity and acceleration kinds: the end-effector writes its rows from
// column 0, and the data keeps its six columns whatever it wrote.
template <class Compute>
bool captureRows(OxCaptureSources const& sources, unsigned int m, unsigned int e, Compute compute) {
  OxManipulatorSources const& s = sources.of(m);
  OxEndEffector const* endEffector = s.endEffector(e);
  if (s.manipulator == nullptr || endEffector == nullptr) return false;
  // The computation reports no result, so true means that the manipulator and the end-effector
  // were found and the computation was called.
  compute(*endEffector, *s.manipulator);
  return true;
}

}  // namespace

bool OxEndEffectorVelocityDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                       unsigned int e) {
  resetData();
  OxManipulatorActiveState& working = oxWorkingState(sources, m, false, m_workingState);
  bool const captured = captureRows(
      sources, m, e,
      [this, &working](OxEndEffector const& endEffector, OxIndividualManipulator const& manipulator) {
        endEffector.calculateVelocity(manipulator, working, dataValues(), 0);
      });
  // Runs after the end-effector has worked directly on dataValues(), and also when nothing was
  // captured. An end-effector that writes three rows still leaves six columns.
  keepDataSize();
  return captured;
}

bool OxEndEffectorAccelerationDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                           unsigned int e) {
  resetData();
  // Returns before a working state is requested, so in kinematic mode this kind refreshes neither
  // the shared states nor its own.
  if (!sources.dynamic) return false;
  OxManipulatorActiveState& working = oxWorkingState(sources, m, false, m_workingState);
  bool const captured = captureRows(
      sources, m, e,
      [this, &working](OxEndEffector const& endEffector, OxIndividualManipulator const& manipulator) {
        endEffector.calculateAcceleration(manipulator, working, dataValues(), 0);
      });
  keepDataSize();
  return captured;
}
