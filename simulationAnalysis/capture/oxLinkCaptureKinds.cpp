#include "simulationAnalysis/capture/oxLinkCaptureKinds.h"

#include "control/position/oxPosContSystem.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

std::string const OxControlInputDataCaptureType::m_theDescription = "Control Input";
std::string const OxControlTorqueDataCaptureType::m_theDescription = "Control Torques";
std::string const OxExternalForceDataCaptureType::m_theDescription = "External Forces";
std::string const OxJointAccelerationDataCaptureType::m_theDescription = "Joint Accelerations";
std::string const OxJointPositionDataCaptureType::m_theDescription = "Joint Positions";
std::string const OxJointTorqueDataCaptureType::m_theDescription = "Joint Torques";
std::string const OxJointVelocityDataCaptureType::m_theDescription = "Joint Velocities";
std::string const OxMotorPowerDataCaptureType::m_theDescription = "Motor Power";
std::string const OxStructuralForceDataCaptureType::m_theDescription = "Structural Forces";

OxToken const& OxControlInputDataCaptureType::classToken() {
  return OxSim::OxControlInputDataCaptureTypeToken;
}
OxToken const& OxControlTorqueDataCaptureType::classToken() {
  return OxSim::OxControlTorqueDataCaptureTypeToken;
}
OxToken const& OxExternalForceDataCaptureType::classToken() {
  return OxSim::OxExternalForceDataCaptureTypeToken;
}
OxToken const& OxJointAccelerationDataCaptureType::classToken() {
  return OxSim::OxJointAccelerationDataCaptureTypeToken;
}
OxToken const& OxJointPositionDataCaptureType::classToken() {
  return OxSim::OxJointPositionDataCaptureTypeToken;
}
OxToken const& OxJointTorqueDataCaptureType::classToken() { return OxSim::OxJointTorqueDataCaptureTypeToken; }
OxToken const& OxJointVelocityDataCaptureType::classToken() {
  return OxSim::OxJointVelocityDataCaptureTypeToken;
}
OxToken const& OxMotorPowerDataCaptureType::classToken() { return OxSim::OxMotorPowerDataCaptureTypeToken; }
OxToken const& OxStructuralForceDataCaptureType::classToken() {
  return OxSim::OxStructuralForceDataCaptureTypeToken;
}

bool OxControlInputDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                unsigned int j) {
  resetData();
  if (!sources.dynamic) return false;
  OxManipulatorControlInput const* input = sources.controlInput(m);
  return input != nullptr && storeEntry(input->jointControlInputs(), j);
}

bool OxControlTorqueDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                 unsigned int j) {
  resetData();
  if (!sources.dynamic) return false;
  OxManipulatorTorque const* torque = sources.appliedTorque(m);
  return torque != nullptr && storeEntry(torque->jointTorques(), j);
}

bool OxExternalForceDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                 unsigned int j) {
  resetData();
  if (!sources.dynamic || sources.simulators == nullptr) return false;
  OxSystemActiveState::ExternalForces const& forces =
      sources.simulators->systemActiveState().generalForceVector();
  if (m >= forces.size()) return false;
  OxManipulatorExternalForce::LinkForces const& links = forces[m].linkForces();
  if (j >= links.size()) return false;
  storeSix(links[j]);
  return true;
}

bool OxJointAccelerationDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                     unsigned int j) {
  resetData();
  if (!sources.dynamic) return false;
  OxIndividualDynamicSimulator const* simulator = sources.simulator(m);
  return simulator != nullptr && storeEntry(simulator->lastAccelerationState().jointAccelerations(), j);
}

bool OxJointPositionDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                 unsigned int j) {
  resetData();
  if (sources.dynamic) {
    OxManipulatorActiveState const* state = sources.simulatedActiveState(m);
    return state != nullptr && storeEntry(state->activePositionState().positionState().jointPositions(), j);
  }
  OxManipulatorSystemState const* control = sources.controlState();
  if (control == nullptr || m >= control->positionStates().size()) return false;
  return storeEntry(control->positionStates()[m].jointPositions(), j);
}

bool OxJointTorqueDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                               unsigned int j) {
  resetData();
  if (!sources.dynamic) return false;
  OxIndividualDynamicSimulator const* simulator = sources.simulator(m);
  return simulator != nullptr &&
         storeEntry(simulator->manipulatorActiveState().actuatorState().outputTorques(), j);
}

bool OxJointVelocityDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                 unsigned int j) {
  resetData();
  if (sources.dynamic) {
    OxManipulatorActiveState const* state = sources.simulatedActiveState(m);
    return state != nullptr && storeEntry(state->activeVelocityState().velocityState().jointVelocities(), j);
  }
  OxManipulatorSystemState const* control = sources.controlState();
  if (control == nullptr) return false;
  switch (sources.control->velocityStateReturnMode()) {
    case OxPositionControlSystem::POSITION_CONTROL_RESULT:
      return m < control->velocityStates().size() &&
             storeEntry(control->velocityStates()[m].jointVelocities(), j);
    case OxPositionControlSystem::DESIRED_VELOCITY_BASED: {
      OxPositionControlSystem::VelocityStates const& states =
          sources.control->noPosControlVelocityStateVector();
      return m < states.size() && storeEntry(states[m].jointVelocities(), j);
    }
    default:
      return false;
  }
}

bool OxMotorPowerDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                              unsigned int j) {
  resetData();
  if (!sources.dynamic || !sources.useControlTorques) return false;
  OxManipulatorTorque const* torque = sources.appliedTorque(m);
  OxManipulatorActiveState const* state = sources.simulatedActiveState(m);
  OxIndividualManipulator const* manipulator = sources.manipulator(m);
  if (torque == nullptr || state == nullptr || manipulator == nullptr) return false;
  OxVelocityState::JointVector const& velocities =
      state->activeVelocityState().velocityState().jointVelocities();
  if (j >= torque->jointTorques().size() || j >= velocities.size() || j >= manipulator->jointDof())
    return false;
  OxManipulatorLink const* link = manipulator->linkByIndex(j);
  if (link == nullptr) return false;
  OxJointActuator const& actuator = link->jointActuator();
  OxDcElectricMotor const* motor = motorOf(actuator.powerConverterContainer().element());
  if (motor == nullptr) return false;
  // A motor read from a document may carry an efficiency of 0 or less; the
  // power is then undefined rather than infinite or of the wrong sign.
  double const efficiency = motor->maxEfficiency();
  if (!(efficiency > 0.0)) return false;
  dataValues()[0].value() =
      velocities[j].value() * actuator.gearRatio() * torque->jointTorques()[j].value() / efficiency;
  return true;
}

OxDcElectricMotor const* OxMotorPowerDataCaptureType::motorOf(OxBasePowerConverter const* converter) {
  if (converter == nullptr) return nullptr;
  std::type_info const& type = typeid(*converter);
  if (converter != m_castConverter || &type != m_castType) {
    m_castConverter = converter;
    m_castType = &type;
    m_castMotor = dynamic_cast<OxDcElectricMotor const*>(converter);
  }
  return m_castMotor;
}

bool OxStructuralForceDataCaptureType::captureFrom(OxCaptureSources const& sources, unsigned int m,
                                                   unsigned int j) {
  resetData();
  if (!sources.dynamic) return false;
  OxIndividualDynamicSimulator const* simulator = sources.simulator(m);
  if (simulator == nullptr) return false;
  OxManipulatorActiveForceState::LinkStateVector const& links =
      simulator->manipulatorActiveState().activeForceState().linkForceStates();
  if (j >= links.size() || !links[j].localDhValid()) return false;
  storeSix(links[j].dhFrameForceInLocal());
  return true;
}
