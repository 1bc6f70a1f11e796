// The standard test simulations of OxTestSimulationBuilder: the sample
// system under each kind of position control, and the table scenes with
// free bodies under dynamic simulation. They only wire sample objects of
// other classes together.
#include <memory>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/position/oxPosContSystemWithAcc.h"
#include "control/position/oxPosContSystemWithSim.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

/// A copy of `control` (of its own kind) with a switched-off description for
/// every manipulator of `stated` past those it describes. The articulated-body
/// comparison sample describes only the first manipulator of the
/// two-manipulator sample system; without the completion the simulation's
/// integrity check fails on every read and position control refuses to step.
std::unique_ptr<OxPositionControlSystem> describingEveryManipulator(OxPositionControlSystem const& control,
                                                                    OxStatedSystem const& stated) {
  // The clone keeps the derived kind, such as the acceleration variant, which a plain copy through
  // the base class would slice away. The unique_ptr owns it on both return paths, and the caller's
  // control stays unchanged.
  std::unique_ptr<OxPositionControlSystem> complete(static_cast<OxPositionControlSystem*>(control.clone()));
  // The additions below go into this local; they take effect in the clone when it is set back
  // after the loop.
  OxVelocityControlSystem velocity = complete->velocityControlSystem();
  unsigned int const manipulators = stated.system().numberOfManipulators();
  if (velocity.getNumSupportedManipulators() >= manipulators) return complete;
  // Relies on each added description raising the supported count. With one description and three
  // manipulators the loop runs twice and adds two that are switched off.
  while (velocity.getNumSupportedManipulators() < manipulators) {
    OxIndividualVelocityControlDescription off;
    off.setIsOn(false);
    velocity.addControlDescription(off);
  }
  complete->setVelocityControlSystem(velocity);
  return complete;
}

}  // namespace

// Does not reset m_simulation itself. The callers assign nullObject() first, so that members not
// set here cannot carry over from an earlier build on the same builder.
OxSystemSimulation* OxTestSimulationBuilder::sampleSystemSimulation(OxStatedSystem const& stated,
                                                                    OxPositionControlSystem const& control) {
  // The completed control is a temporary that is destroyed at the end of this statement, so the
  // simulation must not hold on to the reference it is given.
  m_simulation.setStatedAndPositionControlSystem(stated, *describingEveryManipulator(control, stated));
  m_simulation.setJointControllerSystemContainer(OxJointControllerSystemContainer::testObject());
  m_simulation.setDynamicSimulatorSystem(OxDynamicSimulatorSystem::testObject());
  // The simulators are installed but stay idle: the sample moves under position control alone
  // until a caller turns this on.
  m_simulation.setDynamicallySimulate(false);
  m_simulation.setVisualizationParameters(OxVisualizationParameters::testObject());
  m_simulation.setTimeStep(0.008);
  return &m_simulation;
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulation() {
  m_simulation = OxSystemSimulation::nullObject();
  return sampleSystemSimulation(OxStatedSystem::testObject(), OxPositionControlSystem::testObject());
}

// Both arguments have to be the one-manipulator samples: completion only adds descriptions, so it
// would not trim a controller that describes two.
OxSystemSimulation* OxTestSimulationBuilder::testSimulationOneManipulator() {
  m_simulation = OxSystemSimulation::nullObject();
  return sampleSystemSimulation(OxStatedSystem::testObjectOneManipulator(),
                                OxPositionControlSystem::testObjectOneManipulator());
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulationWithPositionSimulationControl() {
  m_simulation = OxSystemSimulation::nullObject();
  return sampleSystemSimulation(OxStatedSystem::testObjectNoPaths(),
                                OxPositionControlSystemWithSimulation::testObject());
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulationWithAccelerationControl() {
  m_simulation = OxSystemSimulation::nullObject();
  return sampleSystemSimulation(OxStatedSystem::testObject(),
                                OxPositionControlSystemWithAcceleration::testObject());
}

// The control names its links by the labels of OxStatedSystem::testObject(), while the simulation
// runs on the sample without paths. The two samples therefore have to agree in link labels and
// joint count.
OxSystemSimulation* OxTestSimulationBuilder::testSimulationWithVelocitySimulationControl() {
  m_simulation = OxSystemSimulation::nullObject();
  return sampleSystemSimulation(OxStatedSystem::testObjectNoPaths(),
                                testObjectWithVelocitySimulationControl());
}

OxPositionControlSystem OxTestSimulationBuilder::testObjectWithVelocitySimulationControl() {
  OxVelocityControlSystem velocity = testObjectWithSimulationControl();
  // Runs before the system is handed to the position control, so that the control receives the
  // velocities already initialized.
  velocity.initializeEndEffectorVelocities();
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  // This is the control's own step. sampleSystemSimulation() gives the surrounding simulation a
  // step of 0.008, so changing one leaves the other as it is.
  control.setTimeStep(0.012);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  return control;
}

OxSystemSimulation* OxTestSimulationBuilder::testABVersusNonABSimulation() {
  m_simulation = OxSystemSimulation::nullObject();
  OxVelocityControlSystem velocity = OxVelocityControlSystem::testObjectABVersusNonAB();
  velocity.initializeEndEffectorVelocities();
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setTimeStep(0.008);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  return sampleSystemSimulation(OxStatedSystem::testObject(), control);
}

// Passes the bodies through a visualizable system, from which the simulation takes its set-up, and
// then adjusts the result. There is no reset here or in the callers.
OxSystemSimulation* OxTestSimulationBuilder::tableScene(OxStatedSystem const& stated) {
  OxVisualizableStatedSystem scene;
  scene.setStatedSystem(stated);
  m_simulation.setFromVisualizableStatedSystem(scene);
  // Has to follow the set-up above, because it takes the control that the simulation holds by then
  // and changes only its switch. The bodies are then left to the dynamics.
  OxPositionControlSystem off = m_simulation.positionControlSystem();
  off.setIsOn(false);
  m_simulation.setPositionControlSystem(off);
  m_simulation.setDynamicallySimulate(true);
  return &m_simulation;
}

OxSystemSimulation* OxTestSimulationBuilder::twoSpheresOnTableDynamicSimulation() {
  return tableScene(OxStatedSystem::tableWithTwoSpheres(0.3));
}

OxSystemSimulation* OxTestSimulationBuilder::testObjectsOnTableDynamicSimulation() {
  return tableScene(OxStatedSystem::tableWithObjects(0.1, true, true, true));
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulationWithGraspingTableOnly() {
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(OxStatedSystem::tableWithObjects(0.0, true, true, true), 2.0);
  // The camera is changed in this copy, not in the scene, so `view` has to be given to the
  // simulation separately at the end.
  OxVisualizationParameters view = scene.visualizationParameters();
  OxPovParameters pov;
  // The eye and the centre of interest share x = 0 and y = 0.3033, so the camera looks level along
  // -z over a distance of 3.05 - 1.25 = 1.8.
  pov.setEyepoint(OxVector(0.0, 0.3033, 3.05));
  pov.setCenterOfInterest(OxVector(0.0, 0.3033, 1.25));
  pov.setFieldOfView(0.92729);
  view.setPovParameters(pov);

  // The three bodies float; the ground, last, is fixed.
  OxVelocityControlSystem::Descriptions descriptions(4);
  // The 4 stands for three bodies and the ground and has to match the manipulators in the scene,
  // since this builder does not go through describingEveryManipulator(). The test i == 3 is false
  // for 0, 1 and 2 and true for the ground.
  for (unsigned int i = 0; i < 4; ++i) {
    descriptions[i].setControlExpression(OxControlExpressionContainer::testObject());
    descriptions[i].setIsOn(false);
    descriptions[i].setIsFixedBase(i == 3);
  }
  OxVelocityControlSystem velocity;
  velocity.setControlDescriptions(descriptions);
  velocity.initializeEndEffectorVelocities();
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setIsOn(false);

  // One simulator serves as the pattern for the four entries, the fixed ground included, which
  // keeps simulator i beside manipulator i. The step set on each is 0.002, the one on the system
  // as a whole 0.003.
  OxIndividualDynamicSimulator body;
  body.setTimeStep(0.002);
  body.setIntegrators(OxAdamsBashforthMoulton());
  OxDynamicSimulatorSystem simulators;
  for (unsigned int i = 0; i < 4; ++i) simulators.pushIndividualSimulator(body);
  simulators.setDynamicSystemTimeStep(0.003);

  m_simulation.setStatedAndPositionControlSystem(scene.statedSystem(), control);
  m_simulation.setVisualizationParameters(view);
  m_simulation.setDynamicSimulatorSystem(simulators);
  m_simulation.setDynamicallySimulate(true);
  return &m_simulation;
}
