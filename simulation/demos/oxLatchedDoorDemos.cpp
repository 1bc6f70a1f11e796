// Doors held shut by a latch that a handle joint releases, simulated
// dynamically without gravity: a door of three boxes beside a free sphere,
// and the door and handle of a loaded structure beside the Kelsa arm.
#include <cmath>
#include <string>
#include <vector>

#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "convertSimulation/loaders/oxSimulationExpander.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxLatchedDoorLinks.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/testSimulations/oxFrictionalContact.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxColor.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// Where the latch holds the door and where the handle releases it, in
/// radians of their joints, and the holding spring-damper.
struct Latch {
  double closedLower;
  double closedUpper;
  double unlatchingLower;
  double unlatchingUpper;
  double damper;
};

Latch const theSimpleLatch = {-M_PI / 180.0, M_PI / 180.0, M_PI / 2.0, M_PI, 4000.0};
Latch const theStructureLatch = {-1.25, -1.2, -0.96, 0.0, 2000.0};

/// Contact forces without friction, then the latch on the door (link 0) and
/// handle (link 1) of manipulator 0.
OxLinkInteractionsVector doorInteractions(Latch const& values) {
  OxLinkCollisionForce const collision = OxFrictionalContact::collision(
      OxFrictionalContact::springs(OxFrictionCoefficientLookupTool::testObject(), false));

  OxLatchedDoorLinks latch;
  latch.setManipulatorIndex(0);
  latch.setDoorLinkIndex(0);
  latch.setHandleLinkIndex(1);
  latch.setClosedDoorAngleLowerBound(values.closedLower);
  latch.setClosedDoorAngleUpperBound(values.closedUpper);
  latch.setUnlatchingAngleLowerBound(values.unlatchingLower);
  latch.setUnlatchingAngleUpperBound(values.unlatchingUpper);
  latch.setSpringConstant(1000000.0);
  latch.setDamperConstant(values.damper);

  OxLinkInteractionsVector interactions;
  interactions.pushBack(collision);
  interactions.pushBack(latch);
  return interactions;
}

OxSystemEnvironment weightless() {
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0.0, 0.0, 0.0));
  return environment;
}

/// The door's manipulator simulated by Adams-Bashforth-Moulton; the others
/// (the arm or the sphere) keep a switched-off entry.
OxDynamicSimulatorSystem doorSimulators(unsigned int manipulators, double timeStep) {
  OxDynamicSimulatorSystem simulators;
  for (unsigned int i = 0; i < manipulators; ++i) {
    OxIndividualDynamicSimulator simulator;
    simulator.setIntegrators(OxAdamsBashforthMoulton());
    simulator.setIsOn(i == 0);
    simulator.setTimeStep(timeStep);
    simulators.pushIndividualSimulator(simulator);
  }
  return simulators;
}

/// The expander's controllers over the stated system, dynamically simulated
/// by `simulators`, seen from `eyepoint` onto the origin.
void expand(OxStatedSystem const& stated, OxDynamicSimulatorSystem const& simulators,
            OxVisualizationParameters view, OxVector const& eyepoint, OxSystemSimulation& simulation) {
  OxVisualizableStatedSystem scene;
  scene.setStatedSystem(stated);
  OxSimulationExpander().convertVisualizableStatedSystemToSimulation(scene, simulation);
  // Switching dynamic simulation on sizes the simulators to the system: the
  // simulators are set first, as reading the file sets them.
  simulation.setDynamicSimulatorSystem(simulators);
  simulation.setDynamicallySimulate(true);
  OxPovParameters pov = view.povParameters();
  pov.setEyepoint(eyepoint);
  pov.setCenterOfInterest(OxVector(0.0, 0.0, 0.0));
  view.setPovParameters(pov);
  OxRenderParameters render = view.renderParameters();
  render.setBackgroundColor(OxColor(0.4, 0.5, 0.7, 1.0));
  view.setRenderParameters(render);
  simulation.setVisualizationParameters(view);
}

OxDenavitHartenberg revolute(double a) {
  OxDenavitHartenberg dh;
  dh.setDhA(a);
  dh.setDhAlpha(OxAngle(0.0));
  dh.setDhD(0.0);
  dh.setDhType(1);
  dh.setJointType(0);
  return dh;
}

OxCoordinateSystemTransformation shifted(OxVector const& translation) {
  OxCoordinateSystemTransformation frame = OxCoordinateSystemTransformation::nullObject();
  frame.setTranslation(translation);
  return frame;
}

/// The red base box carrying the green door box, which carries the blue
/// handle bar.
OxIndividualManipulator simpleDoor() {
  OxIndividualManipulator manipulator;
  OxTestSimulationBuilder::createBoxShapedManipulatorLink(0.1, 0.5, 1.5, "base", OxDataMap::redColor(),
                                                          manipulator);
  OxManipulatorLink door;
  OxTestSimulationBuilder::createBoxShapedManipulatorLink(1.0, 0.05, 1.2, "door", OxDataMap::greenColor(),
                                                          door);
  OxManipulatorLink handle;
  OxTestSimulationBuilder::createBoxShapedManipulatorLink(0.2, 0.03, 0.03, "handle", OxDataMap::blueColor(),
                                                          handle);
  OxJointActuator actuator(0.1, 1000.0, 1.0, -M_PI / 2.0, M_PI / 2.0, 100.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  door.setLinkKinematics(revolute(0.9));
  door.setJointActuator(actuator);
  door.setPrimaryFrame(shifted(OxVector(-0.4, 0.0, 0.0)));
  handle.setLinkKinematics(revolute(0.0));
  actuator.setLowerLimit(0.0);
  actuator.setUpperLimit(M_PI);
  actuator.setFrictionCoefficient(10.0);
  handle.setJointActuator(actuator);
  handle.setPrimaryFrame(shifted(OxVector(-0.1, -0.08, 0.0)));
  manipulator.addLinkToEndOfChain(door);
  manipulator.addLinkToEndOfChain(handle);
  manipulator.setIsFixedBase(true);
  manipulator.addBoundingBoxToLinks();
  return manipulator;
}

/// The structure's own base link alone, relabelled "shell", followed by a
/// new door (link 0) and handle (link 1) with light actuators on the
/// structure's limits and capsule masses; a missing link is left out.
/// False, with a message, when a link has no shape to take its mass from.
bool doorOfStructure(OxIndividualManipulator& structure) {
  structure.deleteAllBoundingVolumes();
  OxIndividualManipulator shell = structure;
  shell.setLabel("shell");
  shell.clearChildLinks();
  char const* const labels[2] = {"door", "handle"};
  double const masses[2] = {50.0, 2.0};
  for (unsigned int i = 0; i < 2; ++i) {
    OxManipulatorLink const* original = structure.linkByIndex(i);
    if (!original) continue;
    OxManipulatorLink link = *original;
    link.clearChildLinks();
    OxJointActuator const& limits = original->jointActuator();
    link.setJointActuator(OxJointActuator(0.001, 0.01, 1.0, limits.lowerLimit(), limits.upperLimit(), 0.0,
                                          0.0, 0.0, 0.0, 0.0, 0.0));
    OxCapsule const* capsule = link.physicalExtent().capsuleBoundingVolume();
    if (!capsule) {
      Ox::Print::instance().write(4, "\t\tThe structure's link %u has no shape to take its mass from\n", i);
      return false;
    }
    link.setMassProperties(OxRigidBodyMassProperties::uniformSolidCapsule(masses[i], *capsule));
    link.setLabel(labels[i]);
    if (i == 1) link.addBoundingVolume(OxShape::OxCapsuleType);
    shell.addLinkToEndOfChain(link);
  }
  structure = shell;
  structure.setIsFixedBase(true);
  return true;
}

/// Loads the Kelsa arm's first manipulator; false, with a message naming
/// the path found, when it does not load.
bool kelsaArm(OxIndividualManipulator& arm) {
  std::string const path = OxDemoModel::find("kelsa", "kelsa.s3ds");
  OxSystemSimulation loaded;
  bool const ok = !path.empty() && OxSimulationAllLoader().loadSimulationFromFile(loaded, path) &&
                  loaded.statedSystem().system().manipulators().size() > 0;
  if (!ok) {
    Ox::Print::instance().write(4, "Could not load file (%s)\n", path.c_str());
    return false;
  }
  arm = loaded.statedSystem().system().manipulators()[0];
  return true;
}

/// The structure's links kept clear of the arm's: every arm link but the
/// base's neighbour "H1.3DSbase" for the handle.
OxSystemCollisionExclusionMap structureAgainstArm() {
  std::vector<std::string> const arm = {"H1.3DSbase", "S2.3DSbase", "S3.3DSbase", "E1.3DSbase",
                                        "E2.3DSbase", "W1.3DSbase", "W2.3DSbase"};
  OxSystemCollisionExclusionMap map;
  for (char const* structure : {"shell", "door", "handle"})
    for (std::string const& link : arm)
      if (std::string(structure) != "handle" || link != "H1.3DSbase")
        map.excludeLinkCollisionCandidate(0, structure, 1, link);
  return map;
}

}  // namespace

bool OxTestSimulationBuilder::buildSimpleLatchedDoorDynamicsDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate Simple LatchedDoor demo with dynamic simulation\n");
  OxTestManipulatorBuilder samples;
  OxIndividualManipulator sphere = samples.testSphere(0.05, false);
  sphere.setLabel("sphere");
  sphere.setIsFixedBase(false);

  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(simpleDoor());
  manipulators.pushBack(sphere);
  OxSystemCollisionExclusionMap exclusions;
  exclusions.excludeLinkCollisionCandidate(0, "base", 1, "sphere");
  OxManipulatorSystem system;
  system.setManipulators(manipulators);
  system.setCollisionExclusionMap(exclusions);
  system.setLinkInteractionsVector(doorInteractions(theSimpleLatch));
  system.setEnvironment(weightless());

  OxStatedSystem stated;
  stated.setSystem(system);
  OxManipulatorSystemState state = stated.state();
  stated.rightSizeState(state);
  OxPositionState& door = state.positionStates()[0];
  door.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0)));
  door.jointPositions()[0].value() = 0.0;
  // 100 degrees: inside the unlatching range, so the door starts free.
  door.jointPositions()[1].value() = 1.7453292519943295;
  state.positionStates()[1].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.5, -0.5, 0.0)));
  stated.setState(state);

  OxSystemSimulation simulation;
  expand(stated, doorSimulators(2, 0.002), OxSystemSimulation().visualizationParameters(),
         OxVector(0.0, 0.0, 10.0), simulation);
  print.write(4, "\t\tWrite XML File for Simple LatchedDoor Demo\n");
  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(simulation, "simpleLatchedDoorDynamicSimulation.xml", "\t\tRead File\n",
                                      "\tFile comparison failed\n", readBack);
}

bool OxTestSimulationBuilder::buildLatchedDoorDynamicsDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate LatchedDoor demo with dynamic simulation\n");
  OxSystemSimulation model;
  if (!OxDemoModel::load(model, "corvath", "as_strct_shut_0508.oxz")) {
    print.write(4, "\tCouldn't load LatchedDoor\n");
    return false;
  }
  print.write(4, "\t LatchedDoor Loaded\n");
  if (model.statedSystem().system().manipulators().size() == 0) {
    print.write(4, "\t\tThe LatchedDoor model holds no manipulator\n");
    return false;
  }
  OxIndividualManipulator structure = model.statedSystem().system().manipulators()[0];
  if (!doorOfStructure(structure)) return false;

  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(structure);
  OxIndividualManipulator arm;
  // Without the arm the door is built alone, and the demo fails.
  bool const withArm = kelsaArm(arm);
  OxManipulatorSystem system;
  if (withArm) {
    manipulators.pushBack(arm);
    system.setCollisionExclusionMap(structureAgainstArm());
  }
  system.setManipulators(manipulators);
  system.setLinkInteractionsVector(doorInteractions(theStructureLatch));
  system.setEnvironment(weightless());

  OxStatedSystem stated;
  stated.setSystem(system);
  OxManipulatorSystemState state = stated.state();
  stated.rightSizeState(state);
  OxPositionState& door = state.positionStates()[0];
  door.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0)));
  if (door.jointPositions().size() > 0) door.jointPositions()[0].value() = -1.22173;
  if (door.jointPositions().size() > 1) door.jointPositions()[1].value() = -0.4;
  if (withArm) {
    OxPositionState& placed = state.positionStates()[1];
    OxOrientation turn;
    turn.setFrom123Euler(0.0, -1.57, 0.0);
    OxCoordinateSystemTransformation base;
    base.setOrientation(turn);
    base.setTranslation(OxVector(3.1, 1.7, -0.3));
    placed.setCoordSysXForm(base);
    if (placed.jointPositions().size() > 3) {
      placed.jointPositions()[1].value() = 0.9528;
      placed.jointPositions()[3].value() = 0.81294;
    }
  }
  stated.setState(state);

  OxSystemSimulation simulation;
  expand(stated, doorSimulators(manipulators.size(), 0.02), model.visualizationParameters(),
         OxVector(50.0, 0.0, 0.0), simulation);
  print.write(4, "\t\tWrite XML File for LatchedDoor Demo\n");
  OxSystemSimulation readBack;
  bool const equal = OxDemoFile::writeAndReadBack(simulation, "latchedDoorDynamicSimulation.xml.gz",
                                                  "\t\tRead File\n", "\tFile comparison failed\n", readBack);
  return equal && withArm;
}
