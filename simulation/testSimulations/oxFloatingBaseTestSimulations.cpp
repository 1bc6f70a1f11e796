// The floating-base and planar test simulations of OxTestSimulationBuilder:
// a free-floating tree under velocity control that minimises kinetic energy
// or descends the potential energy, and a planar walker dropped on the ground
// box under dynamic simulation. The three share one set of steps; a table of
// values tells them apart.
#include <cmath>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionPotentialEnergyGradient.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxIndividualJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/testSimulations/oxFrictionalContact.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Builds three ready-to-run simulations from one fill routine and three constant rows of values.
// Each public builder hands its row and the shared member m_simulation to
// fillFloatingBaseSimulation, which resets the simulation before filling it. The stated system
// comes first, because the end effectors and the row counts of the control expression are measured
// on its first manipulator. Control, joint controllers, simulators and view settings follow from
// the same row. Numbers that differ live in the row, while Scene selects the branches where the
// scenes need different objects rather than different numbers.
enum class Scene { MinKin, MinPot, Planar };

/// What the three builders differ in. Weights are given as the value for
/// the first rows and the value for the rows that follow.
struct FloatingBaseValues {
  // Selects the branches that numbers cannot express: manipulator, core expression, joint
  // controllers, simulators and whether dynamics runs.
  Scene scene;
  OxVector upGravity;
  // Zero-based index of the one joint whose start position is set. It must be below the joint
  // count of the first manipulator, since it is used as a plain index.
  unsigned int jointSet;
  double jointPosition;
  // Number of leaf links the sample tree should have. It is compared with the leaves found, and it
  // is also the count passed on when the end effectors are made.
  unsigned int expectedLeaves;
  char const* sizeMessage;
  // Weight of the first n rows of the joint-rate filter, n being the joint and base degrees of
  // freedom together.
  double rateWeight;
  /// Six further joint-rate weights of 1.0 follow the n of rateWeight.
  bool sixMoreRateWeights;
  double firstErrorWeight;
  // Weight of the error rows from the seventh on; the first six rows take firstErrorWeight.
  double furtherErrorWeight;
  // Step of both the velocity and the position control system. It is separate from simulationStep:
  // 0.006 against 0.002 in two of the scenes, 0.008 for both in the third.
  double controlStep;
  OxVector eyepoint;
  OxVector centerOfInterest;
  double simulationStep;
};

// The initialisers are matched to the fields by position, so a field added or moved in
// FloatingBaseValues has to be added or moved in all three rows.
FloatingBaseValues const theMinKin = {
    Scene::MinKin,
    OxVector(0.0, 0.0, 0.0),
    0,
    0.5 * M_PI,
    4,
    "OxTestSimulationBuilder::testFloatingBaseSimulationMinKin(): incorrect size assumption.\n",
    0.1,
    true,
    0.04,
    0.04,
    0.006,
    OxVector(0.5, -8.0, 15.0),
    OxVector(0.5, 0.5, 0.0),
    0.002};
// The only row without the six extra rate weights. Its error weights also differ from each other,
// 1.0 for the first six rows and 0.05 for the rest.
FloatingBaseValues const theMinPot = {
    Scene::MinPot,
    OxVector(0.0, 9.8, 0.0),
    0,
    0.5 * M_PI,
    4,
    "OxTestSimulationBuilder::testFloatingBaseSimulation(): incorrect size assumption.\n",
    0.02,
    false,
    1.0,
    0.05,
    0.008,
    OxVector(0.5, -8.0, 15.0),
    OxVector(0.5, 0.5, 0.0),
    0.008};
// The only scene that runs dynamics. Its simulationStep of 0.002 equals the step set in
// oneSimulator, so change the two together.
FloatingBaseValues const thePlanar = {Scene::Planar,
                                      OxVector(0.0, 9.8, 0.0),
                                      2,
                                      0.0,
                                      2,
                                      "OxTestSimulationBuilder::planar5Link(): incorrect size assumption.\n",
                                      0.1,
                                      true,
                                      0.04,
                                      0.04,
                                      0.006,
                                      OxVector(0.0, 0.0, 15.0),
                                      OxVector(0.0, 0.0, 0.0),
                                      0.002};

// The planar walker gets a base transform with a quarter turn in the second Euler angle; the tree
// of the other scenes is returned as the sample builder makes it.
OxIndividualManipulator sampleManipulator(Scene scene) {
  OxTestManipulatorBuilder samples;
  if (scene != Scene::Planar) return samples.testManipulator7();
  OxIndividualManipulator walker = samples.planar5LinkWalkingRobot();
  OxOrientation upright;
  upright.setFrom123Euler(0.0, 0.5 * M_PI, 0.0);
  walker.setCoordSysXForm(OxCoordinateSystemTransformation(upright));
  return walker;
}

/// Contact and friction forces between the walker's links and the ground.
OxLinkInteractionsVector contactForces() {
  // The constants are set before the processor goes into interactions(), so the result is built
  // from the stiffened springs.
  OxMassSpringCollisionForceProcessor springs = OxFrictionalContact::springs();
  springs.setDefaultSpringConstant(300000.0);
  springs.setDefaultDamperConstant(7000.0);
  return OxFrictionalContact::interactions(springs);
}

// Works from the inside out: environment and manipulators go into the system, the system into the
// stated system, and only then is a state made for it.
OxStatedSystem floatingBaseStatedSystem(FloatingBaseValues const& v) {
  OxSystemEnvironment environment;
  environment.setUpGravityVector(v.upGravity);
  OxManipulatorSystem system;
  system.setEnvironment(environment);
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(sampleManipulator(v.scene));
  if (v.scene == Scene::Planar) {
    // Pushed second, so index 0 stays the walker, which the joint position below and the control
    // set-up rely on. The box has a fixed base, 1.2728 below the origin along the axis of the
    // up-gravity vector.
    OxIndividualManipulator ground = OxTestSimulationBuilder::groundBox(0.3, 3.05);
    ground.setLabel("ground-plane");
    ground.setIsFixedBase(true);
    ground.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, -1.2728, 0.0), OxOrientation()));
    manipulators.pushBack(ground);
  }
  system.setManipulators(manipulators);
  if (v.scene == Scene::Planar) system.setLinkInteractionsVector(contactForces());

  OxStatedSystem stated;
  stated.setSystem(system);
  // Needs the system in place, because the state has to match its manipulators; the joint position
  // can be indexed only after this.
  stated.addCompatibleState();
  // A local copy is edited, so without the setState call below the new joint position would be
  // lost.
  OxManipulatorSystemState state = stated.state();
  state.positionStates()[0].jointPositions()[v.jointSet] = v.jointPosition;
  stated.setState(state);
  return stated;
}

// Nests three layers: the core goes into the joint-rate filter, that into the end-effector error
// filter, and that into the container. Each layer is complete before it is handed on. Here n sizes
// the core's columns and the rate weights, while h sizes the error weights.
OxControlExpressionContainer floatingBaseExpression(FloatingBaseValues const& v, unsigned int n,
                                                    unsigned int h) {
  OxControlExpressionCore core;
  if (v.scene == Scene::MinPot) {
    OxExpressionGeneralColumn weighting;
    // One weight of 5.0 for each of the n joint and base degrees of freedom.
    weighting.assign(n, 5.0);
    core.setMatrixElement(weighting);
    core.setVectorElement(OxControlExpressionPotentialEnergyGradient());
    core.setScalarElement(OxExpressionScalarConstant::objectWithValue(4.0));
  } else {
    // An n by 1 column whose single set element is 0.0, so the whole gradient is zero and the mass
    // matrix alone shapes the core. The scalar is zero as well.
    OxExpressionSingleElementMatrix zeroGradient;
    zeroGradient.setRowSize(n);
    zeroGradient.setColumnSize(1);
    zeroGradient.setRowPosition(3);
    zeroGradient.setColumnPosition(0);
    zeroGradient.setElementValue(0.0);
    core.setMatrixElement(OxControlExpressionMassMatrix());
    core.setVectorElement(zeroGradient);
    core.setScalarElement(OxExpressionScalarConstant::objectWithValue(0.0));
  }

  // Starts with n equal weights. With n = 10, the column ends with 10 rows, or 16 when the six
  // weights of 1.0 are appended.
  OxXmlVectorType<OxXmlBasicType<double> > rateWeights(n, v.rateWeight);
  if (v.sixMoreRateWeights) {
    for (unsigned int i = 0; i < 6; ++i) rateWeights.pushBack(1.0);
  }
  OxExpressionGeneralColumn rateColumn;
  rateColumn.setColumn(rateWeights);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateColumn);
  rateFilter.setUnfilteredRatesElement(core);

  OxXmlVectorType<OxXmlBasicType<double> > errorWeights(6, v.firstErrorWeight);
  // Adds rows only beyond the sixth: h = 12 gives six of each weight, while an h of 6 or less
  // still leaves six rows.
  for (unsigned int row = 6; row < h; ++row) errorWeights.pushBack(v.furtherErrorWeight);
  OxExpressionGeneralColumn errorColumn;
  errorColumn.setColumn(errorWeights);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorColumn);
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);

  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  return expression;
}

// Named controllers that go beside the default one. For MinKin the collection stays empty, leaving
// just the default set by fillFloatingBaseSimulation.
OxFeedforwardManipulatorJointController::CollectionMap jointControllerCollection(Scene scene) {
  OxFeedforwardManipulatorJointController::CollectionMap collection;
  OxIndividualJointController servo = OxIndividualJointController::testObject();
  if (scene == Scene::MinPot) {
    // Keys from "link-0" to "link-20", although the tree's links are
    // numbered from 1 to 21: the controllers are keyed as they always were.
    for (unsigned int i = 0; i <= 20; ++i) {
      collection.add(OxXmlBasicType<std::string>("link-" + std::to_string(i)), servo);
    }
  } else if (scene == Scene::Planar) {
    // The torso moves only under the simulated gravity and contact forces.
    servo.setIsOn(false);
    // The servo is switched off before the loop, so all three named entries are off while the
    // default controller is untouched.
    for (char const* joint : {"constraint0", "constraint1", "torso"}) {
      collection.add(OxXmlBasicType<std::string>(joint), servo);
    }
  }
  return collection;
}

// One fourth-order Adams-Bashforth-Moulton simulator. The step of 0.002 is set on the simulator
// and again on the system that holds it; keep both equal.
OxDynamicSimulatorSystem oneSimulator() {
  OxIndividualDynamicSimulator simulator;
  simulator.setIntegrators(OxAdamsBashforthMoulton());
  simulator.setSimulationType(0);
  simulator.setTimeStep(0.002);
  simulator.setIntegrationOrder(4);
  OxDynamicSimulatorSystem simulators;
  simulators.pushIndividualSimulator(simulator);
  simulators.setDynamicSystemTimeStep(0.002);
  return simulators;
}

OxSystemSimulation* fillFloatingBaseSimulation(FloatingBaseValues const& v, OxSystemSimulation& simulation) {
  // Clears what an earlier builder left, since all three fill the same object.
  simulation = OxSystemSimulation::nullObject();
  OxStatedSystem const stated = floatingBaseStatedSystem(v);

  // Element 0 is the tree or the walker, never the ground box.
  OxIndividualManipulator const& controlled = stated.system().manipulators()[0];
  OxManipulatorLink::LinkPointerVector leaves;
  controlled.collectLeafLinks(leaves);
  // A mismatch is only reported and the build goes on. The message is passed as an argument to
  // "%s", so it is not read as a format string.
  if (leaves.size() != v.expectedLeaves) Ox::Print::instance().write(4, "%s", v.sizeMessage);
  OxEndEffectorSet const endEffectors =
      OxTestSimulationBuilder::leafLinkEndEffectors(controlled, v.expectedLeaves);
  unsigned int const n = controlled.jointAndBaseDof();

  OxIndividualVelocityControlDescription description;
  description.setEndEffectorSet(endEffectors);
  // The weight columns are sized from this manipulator and these end effectors, so both must be
  // final by now.
  description.setControlExpression(floatingBaseExpression(v, n, endEffectors.hardDoc()));
  description.setIsFixedBase(false);
  OxVelocityControlSystem::Descriptions descriptions;
  descriptions.pushBack(description);
  if (v.scene == Scene::Planar) {
    // Gives the ground box its own entry, in the same order as the manipulators. It starts as a
    // copy of the walker's description, with the end effectors replaced by an empty set.
    OxIndividualVelocityControlDescription ground = description;
    ground.setEndEffectorSet(OxEndEffectorSet());
    descriptions.pushBack(ground);
  }
  OxVelocityControlSystem velocity;
  velocity.setControlDescriptions(descriptions);
  velocity.setSystemTimeStep(v.controlStep);
  // Takes no arguments and works from what the system holds, so it follows setControlDescriptions.
  velocity.initializeEndEffectorVelocities();
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setTimeStep(v.controlStep);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  simulation.setStatedAndPositionControlSystem(stated, control);

  OxFeedforwardManipulatorJointController joints;
  joints.setIsOn(true);
  joints.setDefaultJointController(OxIndividualJointController::testObject());
  joints.setJointControllerCollection(jointControllerCollection(v.scene));
  OxManipulatorJointControllerVector jointVector;
  jointVector.pushBack(joints);
  OxJointControllerSystem jointSystem;
  jointSystem.setVariableManipulatorJointControllers(jointVector);
  OxJointControllerSystemContainer jointContainer;
  jointContainer.setTopElement(jointSystem);
  simulation.setJointControllerSystemContainer(jointContainer);

  // MinPot takes the library's test simulators; the other two scenes take the single one with the
  // 0.002 step.
  simulation.setDynamicSimulatorSystem(v.scene == Scene::MinPot ? OxDynamicSimulatorSystem::testObject()
                                                                : oneSimulator());
  // In the two tree scenes dynamics stays off, so the motion comes from velocity control.
  simulation.setDynamicallySimulate(v.scene == Scene::Planar);

  OxPovParameters pov;
  pov.setEyepoint(v.eyepoint);
  pov.setCenterOfInterest(v.centerOfInterest);
  pov.setFieldOfView(0.15);
  OxVisualizationParameters view;
  view.setPovParameters(pov);
  view.setLightParameters(OxLightParameters::testObject());
  simulation.setVisualizationParameters(view);
  simulation.setTimeStep(v.simulationStep);
  return &simulation;
}

}  // namespace

// Returns the address of the builder's own member: the caller must not delete it, and the next
// build overwrites what it points to.
OxSystemSimulation* OxTestSimulationBuilder::testFloatingBaseSimulationMinKin() {
  return fillFloatingBaseSimulation(theMinKin, m_simulation);
}

OxSystemSimulation* OxTestSimulationBuilder::testFloatingBaseSimulationMinPot() {
  return fillFloatingBaseSimulation(theMinPot, m_simulation);
}

OxSystemSimulation* OxTestSimulationBuilder::planar5Link() {
  return fillFloatingBaseSimulation(thePlanar, m_simulation);
}
