// The grasping test simulations of OxTestSimulationBuilder: the humanoid
// with fingers, touch sensors on its right hand, beside a sphere and a
// capsule on a table; the TAMSEL robot of the demo data beside a barbell.
#include <memory>
#include <string>

#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/force/oxForceControlSystem.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "foundCore/oxPrint.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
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

struct TouchSensor {
  char const* name;
  char const* link;
};

/// The right hand's fingertips that the grasp is felt through.
TouchSensor const theTouchSensors[] = {{"touch Sensor Thumb 2 R", "Thumb_J2_R"},
                                       {"touch Sensor Index 3 R", "Index_J3_R"},
                                       {"touch Sensor Middle 3 R", "Middle_J3_R"},
                                       {"touch Sensor Ring 3 R", "Ring_J3_R"},
                                       {"touch Sensor Pink 3 R", "Pink_J3_R"}};

/// False, with a message naming the first link the robot (manipulator 0)
/// lacks: a sensor on a missing link would feel nothing.
bool robotHasSensorLinks(OxSystemSimulation const& simulation) {
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      simulation.statedSystem().system().manipulators();
  for (TouchSensor const& sensor : theTouchSensors) {
    if (manipulators.size() && manipulators[0].linkByIdentifier(sensor.link)) continue;
    Ox::Print::instance().write(4, "\t\tThe robot has no sensor link %s\n", sensor.link);
    return false;
  }
  return true;
}

void addTouchSensors(OxSystemSimulation& simulation) {
  OxTouchSensorProcessor sensor;
  sensor.setManipulatorIndex(0);
  sensor.setSensorShapeName("qHull");
  // A quarter turn about the link's x axis, in the negative sense.
  sensor.setSensorFrame(OxCoordinateSystemTransformation(
      OxVector(0.01, 0, 0), OxOrientation(0.70710678118655, -0.70710678118655, 0, 0)));
  OxForceControlSystem::SensorMapVector maps;
  maps.resize(1);
  OxSensorProcessorContainer container;
  for (TouchSensor const& entry : theTouchSensors) {
    sensor.setLinkName(entry.link);
    container.setTopElement(sensor);
    maps[0].add(OxXmlBasicType<std::string>(std::string(entry.name)), container);
  }
  OxForceControlSystem force;
  force.setSensorMapVector(maps);
  force.setDefaultKp(0.002);
  force.setDefaultKi(0.001);
  force.setInited(false);
  simulation.setForceControlSystem(force);
  simulation.setIsForceControlOn(true);
}

/// The sphere, the capsule and the fixed ground of the table scene, under
/// switched-off descriptions, the two bodies simulated dynamically.
OxSystemSimulation sphereAndCapsuleOnTable() {
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(OxStatedSystem::tableWithObjects(0.0, false, true, true), 2.0);

  OxIndividualVelocityControlDescription off;
  off.setControlExpression(OxControlExpressionContainer::nullObject());
  off.setIsOn(false);
  off.setIsFixedBase(false);
  OxVelocityControlSystem::Descriptions descriptions;
  descriptions.pushBack(off);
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
  simulator.setIntegrators(OxAdamsBashforthMoulton());
  OxDynamicSimulatorSystem dynamics;
  dynamics.pushIndividualSimulator(simulator);
  dynamics.pushIndividualSimulator(simulator);
  simulator.setIsOn(false);
  dynamics.pushIndividualSimulator(simulator);
  dynamics.setDynamicSystemTimeStep(0.002);

  OxSystemSimulation table;
  table.setStatedAndPositionControlSystem(scene.statedSystem(), control);
  table.setDynamicSimulatorSystem(dynamics);
  return table;
}

/// Sets the weight of the weighted-least-squares handler at the bottom of
/// the default expression tree (error filter, joint-rate filter, AB core).
/// False, with a message naming the node that is missing or of another
/// kind; the tree is then unchanged.
bool setSoftConstraintWeight(OxIndividualVelocityControlDescription& description, double weight) {
  Ox::Print& print = Ox::Print::instance();
  auto* errorFilter =
      dynamic_cast<OxControlExpressionEndEffectorErrorFilter*>(description.controlExpression().topElement());
  if (!errorFilter) {
    print.write(4, "\t\tThe robot's control expression is not an end-effector error filter\n");
    return false;
  }
  OxControlExpressionContainer filtered = errorFilter->unfilteredRates();
  auto* rateFilter = dynamic_cast<OxControlExpressionJointRateFilter*>(filtered.topElement());
  if (!rateFilter) {
    print.write(4, "\t\tThe robot's error filter does not filter a joint-rate filter\n");
    return false;
  }
  OxControlExpressionContainer rates = rateFilter->unfilteredRates();
  auto* core = dynamic_cast<OxControlExpressionABCore*>(rates.topElement());
  if (!core) {
    print.write(4, "\t\tThe robot's joint-rate filter does not filter an AB core\n");
    return false;
  }
  OxSoftConstraintHandlerContainer handlers = core->softConstraintHandler();
  auto* handler = dynamic_cast<OxWlsSoftConstraintHandler*>(handlers.topElement());
  if (!handler) {
    print.write(4, "\t\tThe robot's AB core has no weighted-least-squares soft-constraint handler\n");
    return false;
  }
  handler->setWeight(weight);
  core->setSoftConstraintHandler(handlers);
  rateFilter->setUnfilteredRatesContainer(rates);
  errorFilter->setUnfilteredRatesContainer(filtered);
  return true;
}

void setRobotSoftConstraintWeight(OxSystemSimulation& simulation, double weight) {
  OxPositionControlSystem control = simulation.positionControlSystem();
  OxVelocityControlSystem velocity = control.velocityControlSystem();
  if (velocity.getNumSupportedManipulators() == 0 || velocity.getNumControlDescriptions(0) == 0) {
    Ox::Print::instance().write(4, "\t\tThe robot has no control description\n");
    return;
  }
  OxVelocityControlSystem::Descriptions list = velocity.controlDescriptions(0);
  if (!setSoftConstraintWeight(list[0], weight)) return;
  velocity.setControlDescriptions(list, 0);
  control.setVelocityControlSystem(velocity);
  simulation.setPositionControlSystem(control);
}

}  // namespace

OxSystemSimulation* OxTestSimulationBuilder::testSimulationWithGrasping() {
  Ox::Print::instance().write(4, "\t\tLoad Halvik CFG\n");
  // A derived builder's humanoid may live elsewhere.
  OxSystemSimulation const* humanoid = testSimulationHalvikWithFingers();
  if (humanoid != &m_simulation) m_simulation = *humanoid;
  addGraspingScene(m_simulation);
  return &m_simulation;
}

void OxTestSimulationBuilder::addGraspingScene(OxSystemSimulation& simulation) {
  if (!robotHasSensorLinks(simulation)) return;

  OxSystemSimulation::GraspingModules modules;
  modules.pushBack(OxManipulatorGraspingModule::testObject());
  simulation.setManipulatorGraspingModules(modules);
  addTouchSensors(simulation);

  simulation.setDynamicSystemTimeStep(0.002);
  simulation.mergeWith(sphereAndCapsuleOnTable());
  simulation.setDynamicallySimulate(true);
  setRobotSoftConstraintWeight(simulation, 5000.0);
}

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
  // The dropped manipulators' states go too: left in place they would come
  // before the merged scene's and hand its bodies their placements.
  OxManipulatorSystemState state = stated.state();
  if (state.positionStates().size() > 1) state.positionStates().resize(1);
  if (state.velocityStates().size() > 1) state.velocityStates().resize(1);
  stated.setState(state);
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
