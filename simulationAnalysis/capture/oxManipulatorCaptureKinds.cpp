/*
 * Captures quantities of a manipulator's base, and its centre of mass, into the capture object's
 * own data. Each captureFrom first resets the data, then picks its source by mode: simulator state
 * in dynamic mode, control state in kinematic mode, except that base acceleration has no kinematic
 * source. A null source makes the capture fail before anything is stored.
 */
#include "simulationAnalysis/capture/oxManipulatorCaptureKinds.h"

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

std::string const OxBaseAccelerationDataCaptureType::m_theDescription = "Base Accelerations";
std::string const OxBasePositionDataCaptureType::m_theDescription = "Base Positions";
std::string const OxBaseVelocityDataCaptureType::m_theDescription = "Base Velocities";
std::string const OxCenterOfMassDataCaptureType::m_theDescription = "Center of Mass";

OxToken const& OxBaseAccelerationDataCaptureType::classToken() {
  return OxSim::OxBaseAccelerationDataCaptureTypeToken;
}
OxToken const& OxBasePositionDataCaptureType::classToken() {
  return OxSim::OxBasePositionDataCaptureTypeToken;
}
OxToken const& OxBaseVelocityDataCaptureType::classToken() {
  return OxSim::OxBaseVelocityDataCaptureTypeToken;
}
OxToken const& OxCenterOfMassDataCaptureType::classToken() {
  return OxSim::OxCenterOfMassDataCaptureTypeToken;
}

bool OxBaseAccelerationDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                    unsigned int) {
  resetData();
  // There is no kinematic branch, since the acceleration is taken from the simulator's last
  // acceleration state.
  if (!sources.dynamic) return false;
  OxIndividualDynamicSimulator const* simulator = sources.of(m).simulator;
  if (simulator == nullptr) return false;
  storeSix(simulator->lastAccelerationState().generalAcceleration());
  return true;
}

bool OxBasePositionDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                unsigned int) {
  resetData();
  OxManipulatorSources const& s = sources.of(m);
  // In dynamic mode a null simulated state is a failure; there is no fall-back to the control
  // state, which would mix commanded and simulated values in one column.
  if (sources.dynamic) {
    if (s.simulatedActiveState == nullptr) return false;
    storePlacement(s.simulatedActiveState->activePositionState().positionState().coordSysXForm(), 0);
    return true;
  }
  if (s.controlPosition == nullptr) return false;
  storePlacement(s.controlPosition->coordSysXForm(), 0);
  return true;
}

bool OxBaseVelocityDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                unsigned int) {
  resetData();
  OxManipulatorSources const& s = sources.of(m);
  // Follows the same choice of source as the base position, so that captured velocities and
  // positions belong to the same motion.
  if (sources.dynamic) {
    if (s.simulatedActiveState == nullptr) return false;
    storeSix(s.simulatedActiveState->activeVelocityState().velocityState().generalVelocity());
    return true;
  }
  if (s.controlVelocity == nullptr) return false;
  storeSix(s.controlVelocity->generalVelocity());
  return true;
}

bool OxCenterOfMassDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                unsigned int) {
  resetData();
  OxManipulatorSources const& s = sources.of(m);
  // The manipulator itself is needed in both modes, because it does the computation below.
  if (s.manipulator == nullptr) return false;
  // Only the position part of the working state is replaced, and this happens on every capture, so
  // nothing the previous computation left in the positions is carried over.
  if (sources.dynamic) {
    if (s.simulator == nullptr) return false;
    // The centre of mass reads the positions only.
    m_workingState.setPositionState(s.simulator->manipulatorActiveState().positionState());
  } else {
    if (s.controlPosition == nullptr) return false;
    m_workingState.setPositionState(*s.controlPosition);
  }
  OxVector const center = s.manipulator->getCenterOfMassInSystem(m_workingState);
  Values& data = dataValues();
  // The three components fill the X, Y and Z columns in that order, matching the data size of 3.
  for (unsigned int i = 0; i < 3; ++i) data[i].value() = center[i];
  return true;
}
