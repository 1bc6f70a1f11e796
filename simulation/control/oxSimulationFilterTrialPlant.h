#ifndef OX_SIMULATION_CONTROL_OXSIMULATIONFILTERTRIALPLANT_H
#define OX_SIMULATION_CONTROL_OXSIMULATIONFILTERTRIALPLANT_H

#include "control/expressions/oxSimulationFilterPlant.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"

/// The simulation filter's trial plant: its own joint controller system
/// ("manipulatorJointController") and dynamic simulator system
/// ("dynamicSimulators"), never those of the running simulation. Loading
/// the simulation library installs it as the control library's plant. Two
/// plants are equal when their settings, that is their documents, are: the
/// state that trials leave in the simulators takes no part.
class OxSimulationFilterTrialPlant : public OxSimulationFilterPlant {
public:
  std::unique_ptr<OxSimulationFilterPlant> clone() const override;
  void assign(OxSimulationFilterPlant const& other) override;
  bool equals(OxSimulationFilterPlant const& other) const override;
  Components components() override;
  bool hasJointController(unsigned int manipulator) const override;
  bool jointControllerIsOn(unsigned int manipulator) const override;
  OxManipulatorSystemState const& simulateStep(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                                               double t) override;
  void configureIntegrationStates() override { m_simulators.configureIntegrationStates(); }

  OxJointControllerSystem const& jointController() const { return m_jointController; }
  void setJointController(OxJointControllerSystem const& system) { m_jointController = system; }
  OxDynamicSimulatorSystem const& dynamicSimulation() const { return m_simulators; }
  void setDynamicSimulation(OxDynamicSimulatorSystem const& system) { m_simulators = system; }

  /// Installs this kind as the simulation filter's plant.
  static void install();

private:
  OxJointControllerSystem m_jointController;
  OxDynamicSimulatorSystem m_simulators;
  /// Work: the control torques of one trial.
  OxDynamicSimulatorSystem::Torques m_torques;
};

#endif
