// The VANTOR stick model standing above a ground box in a fixed starting
// posture: sphere pads on two links of each leg touch the ground through
// contact and friction forces, and only its joint controllers and the
// dynamics move it (every velocity control description is off).
#include <cmath>
#include <memory>

#include "control/position/oxPosContContainer.h"
#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/testSimulations/oxFrictionalContact.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

char const* const theModelFile = "stick_model.oxz";

/// The starting posture of joints 0 to 11; joints 12 to 21 start at 0.
double const theStartingJoints[12] = {0.0,        -0.111701,  -2.21653,  -1.23046, 0.0,      0.020944,
                                      -0.0235619, -0.0942478, 0.0698132, 0.178024, -1.15192, -0.150934};
unsigned int const thePostureJoints = 22;

/// A contact link and its pad: a union of eight spheres of radius 0.02, or
/// one sphere of radius 0.01.
struct ContactVolume {
  char const* link;
  bool pad;
  OxVector centres[8];
};

ContactVolume const theContactVolumes[] = {
    {"link_0_0_0_0_0_0",
     true,
     {OxVector(0.04, -0.015, 0), OxVector(-0.04, -0.015, 0), OxVector(0, -0.015, 0.056),
      OxVector(0, -0.015, -0.056), OxVector(0.04, -0.015, 0.056), OxVector(-0.04, -0.015, 0.056),
      OxVector(0.04, -0.015, -0.056), OxVector(-0.04, -0.015, -0.056)}},
    {"link_0_0_0_0_0_0_0", false, {OxVector(0.04, -0.015, 0)}},
    {"link_1_0_0_0_0_0",
     true,
     {OxVector(-0.015, 0.04, 0), OxVector(-0.015, -0.04, 0), OxVector(-0.015, 0, 0.056),
      OxVector(-0.015, 0, -0.056), OxVector(-0.015, 0.04, 0.056), OxVector(-0.015, -0.04, 0.056),
      OxVector(-0.015, 0.04, -0.056), OxVector(-0.015, -0.04, -0.056)}},
    {"link_1_0_0_0_0_0_0", false, {OxVector(0.04, -0.015, 0)}},
};

/// Contact springs with static, viscous and kinetic friction between all
/// shapes.
OxLinkInteractionsVector contactForces() {
  OxFrictionCoefficientLookupTool coefficients = OxFrictionCoefficientLookupTool::testObject();
  coefficients.setDefaultLinearKineticFrictionCoefficient(0.6);
  coefficients.setDefaultLinearNormalStaticFrictionCoefficient(0.7);
  coefficients.setDefaultLinearTangentialStaticFrictionCoefficient(0.7);
  OxMassSpringCollisionForceProcessor springs = OxFrictionalContact::springs(coefficients);
  springs.setDefaultSpringExponent(1.0);
  return OxFrictionalContact::interactions(springs);
}

/// The stick model, floating, with its base at the identity; false, with a
/// message, when the model lacks a link that the scene pads.
bool stickModel(OxSystemSimulation const& model, OxIndividualManipulator& walker) {
  Ox::Print& print = Ox::Print::instance();
  OxManipulatorSystem::ManipulatorVector const& manipulators = model.statedSystem().system().manipulators();
  if (manipulators.size() == 0) {
    print.write(4, "\t\tThe VANTOR model holds no manipulator\n");
    return false;
  }
  walker = manipulators[0];
  for (ContactVolume const& volume : theContactVolumes) {
    if (!walker.linkByIdentifier(volume.link)) {
      print.write(4, "\t\tThe VANTOR model has no link %s\n", volume.link);
      return false;
    }
  }
  OxOrientation identity;
  identity.setFrom123Euler(0.0, 0.0, 0.0);
  walker.setCoordSysXForm(OxCoordinateSystemTransformation(identity));
  walker.setIsFixedBase(false);
  return true;
}

OxIndividualManipulator groundPlane() {
  OxIndividualManipulator ground = OxTestSimulationBuilder::groundBox(0.2, 3.05);
  ground.setLabel("ground-plane");
  ground.setIsFixedBase(true);
  OxOrientation identity;
  identity.setFrom123Euler(0.0, 0.0, 0.0);
  ground.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, 0.05, 0.0), identity));
  return ground;
}

/// The stated system in the starting posture, the walker above the ground
/// and turned a quarter of pi about x; false when the state does not hold
/// the posture's joints.
bool startingPosture(OxManipulatorSystem const& system, OxStatedSystem& stated) {
  stated.setFromSystem(system);
  OxManipulatorSystemState state = stated.state();
  unsigned int const joints =
      state.positionStates().size() ? state.positionStates()[0].jointPositions().size() : 0;
  if (joints < thePostureJoints) {
    Ox::Print::instance().write(4, "\t\tThe VANTOR model: expected %u joints, got %u\n", thePostureJoints,
                                joints);
    return false;
  }
  OxPositionState& walker = state.positionStates()[0];
  for (unsigned int i = 0; i < thePostureJoints; ++i)
    walker.jointPositions()[i].value() = i < 12 ? theStartingJoints[i] : 0.0;
  OxOrientation turn;
  turn.setFrom123Euler(M_PI / 4.0, 0.0, 0.0);
  walker.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.5, 1.0, 0.5), turn));
  stated.setState(state);
  return true;
}

/// The walker's joint controller and its default servo switched on, when it
/// is a feed-forward controller.
void switchOnJointControllers(OxSystemSimulation& simulation) {
  OxJointControllerSystemContainer container = simulation.jointControllerSystemContainer();
  auto* system = dynamic_cast<OxJointControllerSystem*>(container.topElement());
  if (!system || system->variableManipulatorJointControllers().size() == 0) return;
  OxManipulatorJointControllerVector controllers = system->variableManipulatorJointControllers();
  auto* first = dynamic_cast<OxFeedforwardManipulatorJointController*>(&controllers[0]);
  if (!first) return;
  OxIndividualJointController servo = first->defaultJointController();
  servo.setIsOn(true);
  first->setDefaultJointController(servo);
  first->setIsOn(true);
  system->setVariableManipulatorJointControllers(controllers);
  simulation.setJointControllerSystemContainer(container);
}

void addContactVolumes(OxStatedSystem& stated) {
  OxIndividualManipulator const& walker = stated.system().manipulators()[0];
  for (ContactVolume const& volume : theContactVolumes) {
    OxManipulatorLink link = *walker.linkByIdentifier(volume.link);
    OxShapeContainer shapes = link.shapeContainer();
    shapes.deleteBoundingVolumes();
    if (volume.pad) {
      OxExtentUnion pad;
      for (OxVector const& centre : volume.centres) pad.addShapeToUnion(OxSphere(centre, 0.02, 3));
      shapes.addExplicitBoundingVolume(pad);
    } else {
      shapes.addExplicitBoundingVolume(OxSphere(volume.centres[0], 0.01, 3));
    }
    link.setShapeContainer(shapes);
    stated.replaceLinkProperties(0, volume.link, link, true);
  }
}

/// No end-effector is controlled: every description off and floating-base,
/// no collision avoidance.
void switchOffVelocityControl(OxSystemSimulation& simulation) {
  std::unique_ptr<OxPositionControlContainer> container(
      static_cast<OxPositionControlContainer*>(simulation.positionControlContainer().clone()));
  container->setCollisionAvoidanceMode(0);
  OxVelocityControlSystem velocity = container->velocityControlSystem();
  OxVelocityControlSystem::DescriptionLists lists = velocity.controlDescriptionVectors();
  for (unsigned int m = 0; m < lists.size(); ++m) {
    for (unsigned int d = 0; d < lists[m].size(); ++d) {
      lists[m][d].setIsFixedBase(false);
      lists[m][d].setIsOn(false);
    }
  }
  velocity.setControlDescriptionVectors(lists);
  container->setVelocityControlSystem(velocity);
  simulation.setPositionControlContainer(*container);
}

}  // namespace

bool OxTestSimulationBuilder::buildVANTORWalkingSimulation() {
  OxSystemSimulation model;
  if (!OxDemoModel::load(model, "vantor", theModelFile)) {
    Ox::Print::instance().write(4, "Could not open VANTOR  model, check path: %s\n", theModelFile);
    return false;
  }
  OxIndividualManipulator walker;
  if (!stickModel(model, walker)) return false;

  OxManipulatorSystem system;
  system.setFromIndividualManipulator(walker);
  system.addManipulator(groundPlane());
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0.0, 9.8, 0.0));
  system.setEnvironment(environment);
  system.setLinkInteractionsVector(contactForces());

  OxStatedSystem stated;
  if (!startingPosture(system, stated)) return false;
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(stated, 2.0);
  OxSystemSimulation simulation;
  simulation.setFromVisualizableStatedSystem(scene);
  simulation.setDynamicallySimulate(true);
  simulation.setTimeStep(0.0006);

  switchOnJointControllers(simulation);
  addContactVolumes(simulation.statedSystem());
  switchOffVelocityControl(simulation);
  return OxDemoFile::write(simulation, "vantorWalkingSimulation.xml.gz");
}
