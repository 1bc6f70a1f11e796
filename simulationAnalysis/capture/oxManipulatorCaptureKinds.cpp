#include "simulationAnalysis/capture/oxManipulatorCaptureKinds.h"

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipSysState.h"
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
  if (!sources.dynamic) return false;
  OxIndividualDynamicSimulator const* simulator = sources.simulator(m);
  if (simulator == nullptr) return false;
  storeSix(simulator->lastAccelerationState().generalAcceleration());
  return true;
}

bool OxBasePositionDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                unsigned int) {
  resetData();
  if (sources.dynamic) {
    OxManipulatorActiveState const* state = sources.simulatedActiveState(m);
    if (state == nullptr) return false;
    storePlacement(state->activePositionState().positionState().coordSysXForm(), 0);
    return true;
  }
  OxManipulatorSystemState const* control = sources.controlState();
  if (control == nullptr || m >= control->positionStates().size()) return false;
  storePlacement(control->positionStates()[m].coordSysXForm(), 0);
  return true;
}

bool OxBaseVelocityDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                unsigned int) {
  resetData();
  if (sources.dynamic) {
    OxManipulatorActiveState const* state = sources.simulatedActiveState(m);
    if (state == nullptr) return false;
    storeSix(state->activeVelocityState().velocityState().generalVelocity());
    return true;
  }
  OxManipulatorSystemState const* control = sources.controlState();
  if (control == nullptr || m >= control->velocityStates().size()) return false;
  storeSix(control->velocityStates()[m].generalVelocity());
  return true;
}

bool OxCenterOfMassDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                unsigned int) {
  resetData();
  OxIndividualManipulator const* manipulator = sources.manipulator(m);
  if (manipulator == nullptr) return false;
  if (sources.dynamic) {
    OxIndividualDynamicSimulator const* simulator = sources.simulator(m);
    if (simulator == nullptr) return false;
    // The centre of mass reads the positions only.
    m_workingState.setPositionState(simulator->manipulatorActiveState().positionState());
  } else {
    OxManipulatorSystemState const* control = sources.controlState();
    if (control == nullptr || m >= control->positionStates().size()) return false;
    m_workingState.setPositionState(control->positionStates()[m]);
  }
  OxVector const center = manipulator->getCenterOfMassInSystem(m_workingState);
  Values& data = dataValues();
  for (unsigned int i = 0; i < 3; ++i) data[i].value() = center[i];
  return true;
}
