#include "simulation/control/oxSimulationFilterTrialPlant.h"

#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"

std::unique_ptr<OxSimulationFilterPlant> OxSimulationFilterTrialPlant::clone() const {
  auto copy = std::make_unique<OxSimulationFilterTrialPlant>();
  copy->assign(*this);
  return copy;
}

void OxSimulationFilterTrialPlant::assign(OxSimulationFilterPlant const& other) {
  if (auto const* plant = dynamic_cast<OxSimulationFilterTrialPlant const*>(&other)) {
    m_jointController = plant->m_jointController;
    m_simulators = plant->m_simulators;
  }
}

bool OxSimulationFilterTrialPlant::equals(OxSimulationFilterPlant const& other) const {
  auto const* plant = dynamic_cast<OxSimulationFilterTrialPlant const*>(&other);
  return plant != nullptr && m_jointController == plant->m_jointController && m_simulators == plant->m_simulators;
}

OxSimulationFilterPlant::Components OxSimulationFilterTrialPlant::components() {
  return {{OxSim::OxManipulatorJointControllerToken, &m_jointController},
          {OxSim::OxDynamicSimulatorsToken, &m_simulators}};
}

bool OxSimulationFilterTrialPlant::hasJointController(unsigned int manipulator) const {
  return manipulator < m_jointController.variableManipulatorJointControllers().size();
}

bool OxSimulationFilterTrialPlant::jointControllerIsOn(unsigned int manipulator) const {
  return hasJointController(manipulator) && m_jointController.variableManipulatorJointControllers()[manipulator].isOn();
}

OxManipulatorSystemState const& OxSimulationFilterTrialPlant::simulateStep(OxStatedSystem const& stated,
                                                                          OxManipulatorSystemState const& desired,
                                                                          double t) {
  m_jointController.calculateControlTorques(stated, desired, m_torques);
  OxManipulatorSystemState const& simulated = m_simulators.simulateThrough(stated, m_torques, desired, t, true);
  m_simulators.configureIntegrationStates();
  return simulated;
}

void OxSimulationFilterTrialPlant::install() {
  OxSimulationFilterPlant::setMaker([]() -> std::unique_ptr<OxSimulationFilterPlant> {
    return std::make_unique<OxSimulationFilterTrialPlant>();
  });
}

namespace {
// Loading the simulation library gives every simulation filter made after it its plant.
struct InstallTrialPlant {
  InstallTrialPlant() { OxSimulationFilterTrialPlant::install(); }
} const installTrialPlant;
}  // namespace
