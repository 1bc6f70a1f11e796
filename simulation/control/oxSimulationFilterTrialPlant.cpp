/*
 * Runs trial steps for the simulation filter on a private controller and simulator system, and
 * installs itself as the plant that filters get. A step computes control torques from the stated
 * and desired states, simulates with them, then configures the integration states. Cloning goes
 * through assign, comparison goes through written documents, and components() exposes both systems
 * under the names which that comparison also uses.
 */
#include "simulation/control/oxSimulationFilterTrialPlant.h"

#include <string>

#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"

std::unique_ptr<OxSimulationFilterPlant> OxSimulationFilterTrialPlant::clone() const {
  auto copy = std::make_unique<OxSimulationFilterTrialPlant>();
  // Takes over the two systems but not the torque work vector, which simulateStep hands to the
  // controller before the simulators read it.
  copy->assign(*this);
  return copy;
}

void OxSimulationFilterTrialPlant::assign(OxSimulationFilterPlant const& other) {
  // A plant of another kind fails the cast and leaves this one unchanged, without a report.
  if (auto const* plant = dynamic_cast<OxSimulationFilterTrialPlant const*>(&other)) {
    m_jointController = plant->m_jointController;
    m_simulators = plant->m_simulators;
  }
}

namespace {

/// The document of `object` under `token`.
std::string documentOf(OxXmlObject const& object, OxToken const& token) {
  std::string text;
  object.writeToBuffer(text, token);
  return text;
}

}  // namespace

bool OxSimulationFilterTrialPlant::equals(OxSimulationFilterPlant const& other) const {
  // Plants compare by their settings, that is by their documents: the trials
  // leave integrator histories and active states behind that no document
  // holds, so a plant read back would otherwise never equal the one written.
  auto const* plant = dynamic_cast<OxSimulationFilterTrialPlant const*>(&other);
  return plant != nullptr &&
         documentOf(m_jointController, OxSim::OxManipulatorJointControllerToken) ==
             documentOf(plant->m_jointController, OxSim::OxManipulatorJointControllerToken) &&
         documentOf(m_simulators, OxSim::OxDynamicSimulatorsToken) ==
             documentOf(plant->m_simulators, OxSim::OxDynamicSimulatorsToken);
}

OxSimulationFilterPlant::Components OxSimulationFilterTrialPlant::components() {
  // The entries point at this plant's members, so they hold no longer than the plant does.
  return {{OxSim::OxManipulatorJointControllerToken, &m_jointController},
          {OxSim::OxDynamicSimulatorsToken, &m_simulators}};
}

bool OxSimulationFilterTrialPlant::hasJointController(unsigned int manipulator) const {
  return manipulator < m_jointController.variableManipulatorJointControllers().size();
}

bool OxSimulationFilterTrialPlant::jointControllerIsOn(unsigned int manipulator) const {
  // The range test comes first and keeps the index valid; a manipulator without a controller
  // counts as off.
  return hasJointController(manipulator) && m_jointController.variableManipulatorJointControllers()[manipulator].isOn();
}

OxManipulatorSystemState const& OxSimulationFilterTrialPlant::simulateStep(OxStatedSystem const& stated,
                                                                          OxManipulatorSystemState const& desired,
                                                                          double t) {
  m_jointController.calculateControlTorques(stated, desired, m_torques);
  // The result is a reference, not a copy, and is taken before the integration states are
  // configured.
  OxManipulatorSystemState const& simulated = m_simulators.simulateThrough(stated, m_torques, desired, t, true);
  m_simulators.configureIntegrationStates();
  return simulated;
}

void OxSimulationFilterTrialPlant::install() {
  OxSimulationFilterPlant::setMaker([]() -> std::unique_ptr<OxSimulationFilterPlant> {
    // Each call of the maker builds a separate plant, owned by the caller.
    return std::make_unique<OxSimulationFilterTrialPlant>();
  });
}

namespace {
// Loading the simulation library gives every simulation filter made after it its plant.
struct InstallTrialPlant {
  InstallTrialPlant() { OxSimulationFilterTrialPlant::install(); }
} const installTrialPlant;
}  // namespace
