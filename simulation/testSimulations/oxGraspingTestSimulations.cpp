// The grasping test simulations of OxTestSimulationBuilder: the TAMSEL robot
// of the demo data beside a barbell on a table.
#include <memory>

#include "control/expressions/oxControlExpressionContainer.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// Drops the control descriptions and dynamic simulators of every
/// manipulator but the first: the scene merged later appends its own, which
/// would otherwise fall to the wrong bodies (the ground simulated, the
/// barbell under a dropped manipulator's controller).
void keepFirstManipulatorControl(OxSystemSimulation& simulation) {
  std::unique_ptr<OxPositionControlSystem> control(
      static_cast<OxPositionControlSystem*>(simulation.positionControlSystem().clone()));
  OxVelocityControlSystem velocity = control->velocityControlSystem();
  OxVelocityControlSystem::DescriptionLists lists = velocity.controlDescriptionVectors();
  if (lists.size() > 1) {
    lists.resize(1);
    velocity.setControlDescriptionVectors(lists);
    control->setVelocityControlSystem(velocity);
    simulation.setPositionControlSystem(*control);
  }
  OxDynamicSimulatorSystem dynamics = simulation.dynamicSimulatorSystem();
  if (dynamics.dynamicSimulators().size() > 1) {
    OxDynamicSimulatorSystem::Simulators first;
    first.pushBack(dynamics.dynamicSimulators()[0]);
    dynamics.setDynamicSimulators(first);
    simulation.setDynamicSimulatorSystem(dynamics);
  }
}

}  // namespace

OxSystemSimulation* OxTestSimulationBuilder::tamselGraspingTest() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\t\tLoad TAMSEL CFG\n");
  OxSystemSimulation loaded;
  if (!OxDemoModel::load(loaded, "tamsel", "tamselWithHead2.oxz")) return &m_simulation;
  print.write(4, "\t\t TAMSEL Loaded\n");
  if (loaded.statedSystem().system().manipulators().size() == 0) {
    print.write(4, "\t\tThe TAMSEL model holds no manipulator\n");
    return &m_simulation;
  }
  m_simulation = loaded;

  // Only the robot stays, on a fixed base.
  OxIndividualManipulator robot = m_simulation.statedSystem().system().manipulators()[0];
  robot.setIsFixedBase(true);
  OxStatedSystem stated = m_simulation.statedSystem();
  OxManipulatorSystem system = stated.system();
  OxManipulatorSystem::ManipulatorVector only;
  only.pushBack(robot);
  system.setManipulators(only);
  stated.setSystem(system);
  m_simulation.setStatedSystem(stated);
  keepFirstManipulatorControl(m_simulation);

  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(OxStatedSystem::tableWithBarbell(0.06, 0.8), 2.0);

  // The barbell and the ground are both marked fixed-base: the barbell moves
  // by dynamics alone.
  OxIndividualVelocityControlDescription off;
  off.setControlExpression(OxControlExpressionContainer::nullObject());
  off.setIsOn(false);
  OxVelocityControlSystem::Descriptions descriptions;
  descriptions.pushBack(off);
  off.setIsFixedBase(true);
  descriptions.pushBack(off);
  OxVelocityControlSystem velocity;
  velocity.setControlDescriptions(descriptions);
  velocity.initializeEndEffectorVelocities();
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setIsOn(false);

  OxIndividualDynamicSimulator simulator;
  simulator.setTimeStep(0.002);
  OxDynamicSimulatorSystem dynamics;
  dynamics.pushIndividualSimulator(simulator);
  simulator.setIsOn(false);
  dynamics.pushIndividualSimulator(simulator);
  dynamics.setDynamicSystemTimeStep(0.002);

  OxSystemSimulation barbell;
  barbell.setStatedAndPositionControlSystem(scene.statedSystem(), control);
  barbell.setDynamicSimulatorSystem(dynamics);
  m_simulation.setDynamicSystemTimeStep(0.002);
  m_simulation.mergeWith(barbell);
  m_simulation.setDynamicallySimulate(true);
  return &m_simulation;
}
