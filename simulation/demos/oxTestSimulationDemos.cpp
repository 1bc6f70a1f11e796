// The demos that write a test simulation for the viewer; the default
// manipulators' demo also reads its file back and compares. Also the two
// that build a small simulation of their own: the pendulum model's load and
// the sample manipulator with frictional, inertia-free joint motors.
#include <cmath>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxVisualizableStatedSystem.h"

// Each demo builds its scene from local objects, so nothing carries over from one demo to the
// next, and all but the pendulum's hand the result to OxDemoFile under a fixed file name. The
// scenes come either from the test builder or, for the last demo, from a manipulator changed link
// by link and wrapped step by step into a simulation. In the grasping, halvik and collision
// reasoning demos true means that the end was reached; the default manipulators' and the motor
// demo pass on what OxDemoFile returns.
bool OxTestSimulationBuilder::buildTAMSELGraspingDemo() {
  OxTestSimulationBuilder builder;
  OxDemoFile::write(*builder.tamselGraspingTest(), "simulationTAMSELGrasing.xml.gz");
  return true;
}

bool OxTestSimulationBuilder::halvikCollisionAvoidanceDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate halvik collision avoidance demo\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& simulation = *builder.testSimulationHalvikWithCollisionAvoidance();
  // Printed between building and writing, so the output shows which of the two a run had reached.
  print.write(4, "\t\tWrite halvik collision avoidance demo\n");
  OxDemoFile::write(simulation, "halvikCollisionAvoidance.xml.gz");
  return true;
}

bool OxTestSimulationBuilder::halvikForceControlDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate halvik force control demo\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& simulation = *builder.testSimulationWithForceControl();
  print.write(4, "\t\tWrite halvik force control demo\n");
  OxDemoFile::write(simulation, "halvikForceControl.xml.gz");
  return true;
}

bool OxTestSimulationBuilder::buildCollisionReasoningDemo() {
  Ox::Print::instance().write(4, "\tTest Collision Reasoning\n");
  OxTestSimulationBuilder builder;
  // Held by value, because the builder is used again below while this scene has its own file.
  // Building the table first would change what both scenes start from.
  OxSystemSimulation const reasoning = *builder.testCollisionReasoning();
  OxDemoFile::write(reasoning, "simulationCollisionReasoning.xml");
  // The same builder: the table scene keeps what the reasoning scene set.
  OxSystemSimulation const table = *builder.testSimulationWithGraspingTableOnly();
  OxDemoFile::write(table, "graspingTable.xml");
  return true;
}

bool OxTestSimulationBuilder::buildDefaultManipulatorsCollisionAvoidanceDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate default 12-Link manipulators demo with collision avoidance region\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const written = *builder.testCollisionAvoidanceDefaultManipulators();
  print.write(4, "\t\tWrite 12-Link Manipulator Collision Avoidance Demo\n");
  // Starts as a default simulation and serves only as the target of the reading; it is dropped on
  // return.
  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(written, "simulationDefaultManipulatorsWithCollisionAvoidance.xml.gz",
                                      "\t\tRead File\n", "\tFile comparison failed\n", readBack);
}

bool OxTestSimulationBuilder::buildPendulumDynamicsDemo() {
  Ox::Print::instance().write(4, "\tCreate 3-link pendulum dynamics demo\n");
  OxSystemSimulation pendulum;
  // A failed load is the only way to false; the loaded model is neither stepped nor written and
  // ends with this call.
  if (!OxDemoModel::load(pendulum, "tarn3", "tarn3.pntp")) return false;
  Ox::Print::instance().write(4, "\t\tTarn3 Loaded\n");
  return true;
}

bool OxTestSimulationBuilder::buildZeroMotorInertiaDynamicSimTestDemo() {
  OxTestManipulatorBuilder manipulators;
  OxIndividualManipulator manipulator = manipulators.testManipulator(false);
  for (unsigned int i = 0; i < manipulator.jointDof(); ++i) {
    OxManipulatorLink const& link = *manipulator.linkByIndex(i);
    // A copy: the changes below reach the manipulator only through replaceLinkProperties at the
    // end of the loop body.
    OxJointActuator actuator = link.jointActuator();
    actuator.setInertia(0.0);
    actuator.setGearRatio(1.0);
    actuator.setFrictionCoefficient(0.1);
    actuator.setLowerLimit(-M_PI);
    actuator.setUpperLimit(M_PI);
    // Filled from the link first and given the new actuator afterwards; the other way round the
    // copy could put the old actuator back.
    OxManipulatorLink properties;
    link.copyLinkProperties(properties);
    properties.setJointActuator(actuator);
    // Copied into its own string, since link refers into the manipulator that the next call
    // changes.
    std::string const label = link.label();
    manipulator.replaceLinkProperties(label, properties, false);
  }

  OxManipulatorSystem system;
  system.setFromIndividualManipulator(manipulator);
  OxSystemEnvironment environment = system.environment();
  // The vector points up, so z is vertical here, whereas the walking demo uses y.
  environment.setUpGravityVector(OxVector(0.0, 0.0, 9.8));
  system.setEnvironment(environment);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  OxVisualizableStatedSystem visualizable;
  visualizable.setFromStatedSystem(stated, 2.0);

  OxSystemSimulation simulation;
  simulation.setFromVisualizableStatedSystem(visualizable);
  OxDynamicSimulatorSystem simulators = simulation.dynamicSimulatorSystem();
  OxDynamicSimulatorSystem::Simulators individual = simulators.dynamicSimulators();
  // Entry 0 exists only if the simulation made a simulator for the manipulator; without one the
  // system-wide settings below still apply.
  if (individual.size()) {
    individual[0].setTimeStep(0.001);
    // With a step of 0.001, one mass matrix serves about ten steps.
    individual[0].setTimeBetweenMassMatrixEvaluations(0.01);
    // Composite-rigid-body inertia.
    individual[0].setSimulationType(1);
  }
  // The list and the simulator system are both local copies, so each must be set back into its
  // owner, innermost first.
  simulators.setDynamicSimulators(individual);
  simulators.setDynamicSystemTimeStep(0.001);
  simulation.setDynamicSimulatorSystem(simulators);
  simulation.setDynamicallySimulate(true);
  // The same 0.001 as the individual and the system simulator, which keeps all three levels in
  // step.
  simulation.setTimeStep(0.001);
  OxPositionControlSystem control = simulation.positionControlSystem();
  // Switched off so that position control does not drive the joints of a scene meant to move by
  // its dynamics.
  control.setIsOn(false);
  simulation.setPositionControlSystem(control);
  return OxDemoFile::write(simulation, "dynamicSimTester.xml.gz");
}
