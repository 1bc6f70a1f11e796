// The deformation, tissue-marking and cutting test simulations of
// OxTestSimulationBuilder: a position-controlled arm, or a small tool sphere,
// pressing into, marking or cutting a deformable host body under dynamic
// simulation with deformation processing on. The host is the sample system's
// sphere or a mesh read from the "/norix/hosts" data folder.
#include <memory>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "convertSimulation/loaders/oxSimulationExpander.h"
#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "simulation/deformation/oxCuttingProcessor.h"
#include "simulation/deformation/oxDeformationProcessorContainer.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

/// The mesh hosts: where they come from and what they are called in the
/// material map.
enum class Host { Sphere, Torso, Plate };

struct HostModel {
  // The name of the public builder method, used by hostMesh() in its messages.
  char const* builder;
  char const* fileName;
  // Names the host's surface on the mesh and also keys the material map. The two must be equal for
  // a processor to be found for the host.
  char const* surface;
};

// Rows are picked by the enumerator's value, so they must stand in the order of Host: Sphere 0,
// Torso 1, Plate 2. A new host needs its row at the same position. The table is static, which
// keeps the returned reference valid.
HostModel const& hostModel(Host host) {
  static HostModel const models[] = {
      {"testSimulationDeformationWithTexturedSphere", "sphereWithMap.3ds", "sphere-surface"},
      {"testSimulationTissueMarkingWithTorso", "skinTorso.3ds", "torso-surface"},
      {"testSimulationCutting", "bendedPlate.3DS", "plate-surface"}};
  return models[static_cast<int>(host)];
}

/// The arm's joint positions for hosts of a twelve-joint arm.
double const theArmPose[12] = {0.503881,  -0.46942,  -1.77795, 0.994958, 0.425054,  2.13634,
                               -0.011515, 0.0592323, 0.579904, 0.826406, -0.334235, 0.299118};

// Puts in a single controller, which stands at position 0 like the tool; the host gets none.
void setDeformationJointControllers(OxSystemSimulation& simulation) {
  OxManipulatorJointControllerVector controllers;
  controllers.pushBack(OxFeedforwardManipulatorJointController::testObject2());
  OxJointControllerSystem system;
  system.setVariableManipulatorJointControllers(controllers);
  OxJointControllerSystemContainer container;
  container.setTopElement(system);
  simulation.setJointControllerSystemContainer(container);
}

/// The scene's visualizable system, seen from the common point of view.
OxVisualizableStatedSystem viewedScene(OxStatedSystem const& stated) {
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(stated, 2.0);
  // The view is read back after setFromStatedSystem(), so only the point of view is replaced and
  // the other parameters stay as the scene set them.
  OxVisualizationParameters view = scene.visualizationParameters();
  OxPovParameters pov;
  pov.setEyepoint(OxVector(0.0, -0.3033, 3.05));
  pov.setCenterOfInterest(OxVector(0.0, 0.3033, 1.25));
  pov.setFieldOfView(0.92729);
  view.setPovParameters(pov);
  scene.setVisualizationParameters(view);
  return scene;
}

/// A position control system that moves the arm's two leaf links and leaves
/// the host alone.
OxPositionControlSystem armControl(OxIndividualManipulator const& arm) {
  // The descriptions are pushed as tool, then host, the same order in which the scenes hold their
  // manipulators. Swapping them would switch off the arm and give its end-effectors to the host.
  OxIndividualVelocityControlDescription tool;
  tool.setControlExpression(OxControlExpressionContainer::testObject());
  tool.setEndEffectorSet(OxTestSimulationBuilder::leafLinkEndEffectors(arm, 2));
  tool.setIsFixedBase(true);
  tool.setIsOn(true);
  OxIndividualVelocityControlDescription host;
  host.setIsOn(false);
  OxVelocityControlSystem::Descriptions descriptions;
  descriptions.pushBack(tool);
  descriptions.pushBack(host);
  OxVelocityControlSystem velocity;
  velocity.setControlDescriptions(descriptions);
  velocity.initializeEndEffectorVelocities();
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setIsOn(true);
  return control;
}

/// One simulator per manipulator (tool, then host), deformation on.
OxDynamicSimulatorSystem deformationSimulators(bool toolOn) {
  // Both simulators start from this one, so they share time step and integrator. Only the copy for
  // the tool can be switched off; the host's always stays on.
  OxIndividualDynamicSimulator simulator;
  simulator.setTimeStep(0.004);
  simulator.setIntegrators(OxAdamsBashforthMoulton());
  OxDynamicSimulatorSystem simulators;
  OxIndividualDynamicSimulator tool = simulator;
  if (!toolOn) tool.setIsOn(false);
  simulators.pushIndividualSimulator(tool);
  simulators.pushIndividualSimulator(simulator);
  simulators.setDynamicSystemTimeStep(0.007);
  simulators.setPerformDeformationProcessing(true);
  return simulators;
}

/// The material map of one pair of surfaces.
OxDeformationMaterialMap materialMap(std::string const& host, std::string const& tool,
                                     OxBaseDeformationProcessor const& processor) {
  // The map is nested: the host's surface name leads to an inner map, in which the tool's surface
  // name leads to the processor. The pair is entered in this direction only, so swapping the two
  // names at a call gives a different map.
  OxDeformationProcessorContainer container;
  container.setTopElement(processor);
  OxDeformationProcessorInnerMap byTool;
  byTool.add(OxXmlBasicType<std::string>(tool), container);
  OxDeformationMaterialMap map;
  map.add(OxXmlBasicType<std::string>(host), byTool);
  return map;
}

// Sets everything but the joint controllers, which callers set beforehand. It turns dynamic
// simulation on, so calculateState() steps the plant instead of only asking the position control.
void fillScene(OxSystemSimulation& simulation, OxVisualizableStatedSystem const& scene,
               OxPositionControlSystem const& control, OxDynamicSimulatorSystem const& simulators) {
  simulation.setStatedAndPositionControlSystem(scene.statedSystem(), control);
  simulation.setVisualizationParameters(scene.visualizationParameters());
  simulation.setDynamicSimulatorSystem(simulators);
  simulation.setDynamicallySimulate(true);
}

/// Loads the host's file from the data folder; false, with the builder's
/// message, when it cannot be read.
bool loadHostModel(Host host, OxVisualizableStatedSystem& loaded) {
  // The folder has to be known to OxFileUtil before findFile() searches for the bare file name.
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/norix/hosts");
  std::string const path = OxFileUtil::findFile(hostModel(host).fileName);
  OxSystem3dsLoader loader;
  // The loader's options depend on the host: the torso is not loaded as polygons, the plate is
  // loaded as a cutting extent, and the sphere keeps the loader's defaults.
  if (host == Host::Torso) loader.setLoadAsPolygon(false);
  if (host == Host::Plate) loader.setLoadAsCuttingPhyExt(true);
  if (loader.loadVisualizableStatedSystemFromFile(loaded, path)) return true;
  switch (host) {
    case Host::Sphere:
      Ox::Print::instance().write(4, "Could not open sphere model, check path: %s\n", path.c_str());
      break;
    case Host::Torso:
      Ox::Print::instance().write(4, "Could not open torso model, check path: %s\n", path.c_str());
      break;
    case Host::Plate:
      Ox::Print::instance().write(4, "Could not open spher model, check path\n");
      break;
  }
  return false;
}

/// The mesh of the loaded model's base link, or null, with a message, when
/// the model holds no manipulator, its base link no physical extent, or the
/// extent no surface "0" (the host's surface is taken from it).
OxBasePhysicalExtent const* hostMesh(Host host, OxVisualizableStatedSystem const& loaded) {
  // The returned pointer leads into the loaded model, so the caller must keep that model alive and
  // unchanged while using the mesh.
  char const* const builder = hostModel(host).builder;
  OxManipulatorSystem::ManipulatorVector const& manipulators = loaded.statedSystem().system().manipulators();
  if (manipulators.size() == 0) {
    Ox::Print::instance().write(4, "OxTestSimulationBuilder::%s(): the model holds no manipulator.\n",
                                builder);
    return nullptr;
  }
  // The cast gives null both for a base link without a shape and for a shape of another type, so
  // the message below covers both cases.
  auto const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(manipulators[0].shapeContainer().topElement());
  if (!mesh) {
    Ox::Print::instance().write(4, "OxTestSimulationBuilder::%s(): the model's base link has no mesh.\n",
                                builder);
    return nullptr;
  }
  OxDataMap const* surface = nullptr;
  // Checking for the surface here lets deformableHost() use the properties it looks up without
  // testing them again.
  if (!mesh->lookup("0", surface)) {
    Ox::Print::instance().write(4, "OxTestSimulationBuilder::%s(): the model's mesh has no surface \"0\".\n",
                                builder);
    return nullptr;
  }
  return mesh;
}

/// Prints the mean of the mesh's points as stored in the file; a mesh
/// without points has no mean and prints nothing.
void printTorsoPosition(OxBasePhysicalExtent const& mesh) {
  OxXmlVectorVector const& points = mesh.points();
  if (points.size() == 0) return;
  OxVector sum(0.0, 0.0, 0.0);
  for (unsigned int i = 0; i < points.size(); ++i) sum = sum + points[i];
  double const n = points.size();
  Ox::Print::instance().write(4, "Torso Position (%lf,%lf,%lf)\n", sum.x / n, sum.y / n, sum.z / n);
}

/// The loaded model's first manipulator made a fixed, deformable, convex
/// host whose surface is the model's surface "0" under the host's name.
OxIndividualManipulator deformableHost(Host host, OxIndividualManipulator const& model,
                                       OxBasePhysicalExtent const& mesh) {
  std::string const surfaceName = hostModel(host).surface;
  // Works on copies of the manipulator and, below, of its mesh, so the loaded model keeps its
  // original state.
  OxIndividualManipulator deformable = model;
  deformable.setIsFixedBase(true);
  deformable.setDeformable(true);
  // The clone belongs to this function and is freed by the unique_ptr on return. The downcast
  // holds because the cloned object is itself an OxBasePhysicalExtent.
  std::unique_ptr<OxBasePhysicalExtent> shape(static_cast<OxBasePhysicalExtent*>(mesh.clone()));
  shape->setDeformable(true);
  // The old volumes go first, leaving the mesh type as the only one; in the reverse order the new
  // volume would be deleted too.
  shape->deleteBoundingVolumes();
  shape->addBoundingVolume(OxShape::OxBaseMeshType);
  shape->setSurfaceProperty(surfaceName);
  shape->setIsConvex(true);
  OxDataMap const* properties = nullptr;
  // The properties are read from the original mesh, not from the clone, so adding an entry to the
  // clone's surfaces cannot disturb the object being added. hostMesh() has already made sure that
  // surface "0" exists.
  mesh.lookup("0", properties);
  shape->surfaces().add(OxXmlBasicType<std::string>(surfaceName), *properties);
  deformable.setShape(*shape);
  return deformable;
}

/// The tool and the host in an environment without gravity, with collision
/// forces between links, in the mesh scenes' start state.
OxStatedSystem meshScene(Host host, OxIndividualManipulator const& tool,
                         OxIndividualManipulator const& body) {
  OxSystemEnvironment environment;
  environment.setCoordSysXForm(OxCoordinateSystemTransformation());
  environment.setUpGravityVector(OxVector(0.0, 0.0, 0.0));
  OxManipulatorSystem system;
  system.setEnvironment(environment);
  OxManipulatorSystem::ManipulatorVector manipulators;
  // Tool at 0 and host at 1 is the order the control descriptions, the simulators and the start
  // positions below rely on.
  manipulators.pushBack(tool);
  manipulators.pushBack(body);
  system.setManipulators(manipulators);
  OxLinkInteractionsVector interactions;
  interactions.pushBack(OxLinkCollisionForce::testObject());
  system.setLinkInteractionsVector(interactions);
  OxStatedSystem stated;
  stated.setSystem(system);
  // The state is added after the system is set, because it has to match that system's manipulators
  // and joints. It is then edited as a copy and written back at the end.
  stated.addCompatibleState();

  OxManipulatorSystemState state = stated.state();
  for (unsigned int m = 0; m < state.positionStates().size(); ++m) {
    OxPositionState& position = state.positionStates()[m];
    OxVelocityState& velocity = state.velocityStates()[m];
    position.setCoordSysXForm(OxCoordinateSystemTransformation());
    velocity.setGeneralVelocity(OxGeneralMotion());
    unsigned int const joints = position.jointPositions().size();
    // An arm of twelve joints facing the sphere or torso starts in theArmPose at rest. With the
    // plate, or with any other joint count, each joint gets position and velocity 0.01. The test
    // for 12 also keeps the index within the table.
    bool const posed = host != Host::Plate && joints == 12;
    for (unsigned int j = 0; j < joints; ++j) {
      position.jointPositions()[j] = posed ? theArmPose[j] : 0.01;
    }
    for (unsigned int j = 0; j < velocity.jointVelocities().size(); ++j) {
      velocity.jointVelocities()[j] = posed ? 0.0 : 0.01;
    }
  }
  // Placed after the loop, which resets the frame of every manipulator and would otherwise undo
  // these positions.
  state.positionStates()[0].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(-1.25, 1.0, 0.0)));
  if (host == Host::Torso) {
    OxOrientation tilted;
    // The middle angle is -70 degrees in radians.
    tilted.setFrom123Euler(0.0, -1.2217304763960306, 0.0);
    state.positionStates()[1].setCoordSysXForm(
        OxCoordinateSystemTransformation(OxVector(-0.2, 0.7, 0.7), tilted));
  }
  stated.setState(state);
  return stated;
}

// Loads and checks the host, builds the two-manipulator scene, then adds control, simulators and
// the processor for the pair of surfaces. On failure it returns the address of an empty
// simulation, not a null pointer, so callers cannot detect failure by testing the pointer.
OxSystemSimulation* fillArmOnMeshSimulation(Host host, OxSystemSimulation& simulation) {
  simulation = OxSystemSimulation::nullObject();
  setDeformationJointControllers(simulation);
  OxVisualizableStatedSystem loaded;
  if (!loadHostModel(host, loaded)) {
    // The joint controllers are already set at this point, so the simulation is reset again to
    // hand back an empty one.
    simulation = OxSystemSimulation::nullObject();
    return &simulation;
  }
  // Points into loaded, which therefore has to stay in scope until deformableHost() has made its
  // copy.
  OxBasePhysicalExtent const* const mesh = hostMesh(host, loaded);
  if (!mesh) {
    simulation = OxSystemSimulation::nullObject();
    return &simulation;
  }
  if (host == Host::Torso) printTorsoPosition(*mesh);
  OxIndividualManipulator const body =
      deformableHost(host, loaded.statedSystem().system().manipulators()[0], *mesh);

  OxTestManipulatorBuilder samples;
  OxIndividualManipulator arm = samples.testManipulatorForDeformation(false);
  arm.setCoordSysXForm(OxCoordinateSystemTransformation());
  OxVisualizableStatedSystem const scene = viewedScene(meshScene(host, arm, body));

  OxRadiusOfInfluenceDeformationProcessor processor = OxRadiusOfInfluenceDeformationProcessor::testObject();
  // The torso gets a tenth of the sphere's radius, 0.05 against 0.5, so a contact reaches a much
  // smaller area.
  processor.setDefaultRadiusOfInfluence(host == Host::Torso ? 0.05 : 0.5);
  processor.setActivateTextureMarking(true);
  OxDynamicSimulatorSystem simulators = deformationSimulators(true);
  simulators.setDeformationProcessorMaterialMap(materialMap(hostModel(host).surface, "metal", processor));
  // The control is made from the arm as the finished scene holds it, at index 0, so its
  // end-effectors refer to the simulated manipulator.
  fillScene(simulation, scene, armControl(scene.statedSystem().system().manipulators()[0]), simulators);
  return &simulation;
}

}  // namespace

// Uses the sample system instead of a file, so it has no loading step that could fail. The tool's
// simulator is off, and no material map is set.
OxSystemSimulation* OxTestSimulationBuilder::testSimulationDeformation() {
  m_simulation = OxSystemSimulation::nullObject();
  setDeformationJointControllers(m_simulation);
  OxStatedSystem stated = OxStatedSystem::testSphereWithArm();
  OxManipulatorSystem system = stated.system();
  // This is a copy, as is the system above. The change to the host at index 1 takes effect only
  // because the manipulators are put back into the system and the system back into the stated
  // system.
  OxManipulatorSystem::ManipulatorVector manipulators = system.manipulators();
  manipulators[1].setIsFixedBase(true);
  system.setManipulators(manipulators);
  stated.setSystem(system);
  OxVisualizableStatedSystem const scene = viewedScene(stated);
  fillScene(m_simulation, scene, armControl(scene.statedSystem().system().manipulators()[0]),
            deformationSimulators(false));
  return &m_simulation;
}

// Unlike the torso, the sphere keeps the untilted start frame, and the mean of its points is not
// printed.
OxSystemSimulation* OxTestSimulationBuilder::testSimulationDeformationWithTexturedSphere() {
  return fillArmOnMeshSimulation(Host::Sphere, m_simulation);
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulationTissueMarkingWithTorso() {
  return fillArmOnMeshSimulation(Host::Torso, m_simulation);
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulationCutting() {
  m_simulation = OxSystemSimulation::nullObject();
  setDeformationJointControllers(m_simulation);
  OxVisualizableStatedSystem loaded;
  // The mesh is looked up only when the file was read, so a failed load and an unusable model both
  // end in the single null check below, each having printed its own message.
  OxBasePhysicalExtent const* const mesh =
      loadHostModel(Host::Plate, loaded) ? hostMesh(Host::Plate, loaded) : nullptr;
  if (!mesh) {
    m_simulation = OxSystemSimulation::nullObject();
    return &m_simulation;
  }
  OxIndividualManipulator const plate =
      deformableHost(Host::Plate, loaded.statedSystem().system().manipulators()[0], *mesh);
  OxTestManipulatorBuilder samples;
  OxIndividualManipulator tool = samples.testSphereCanDeformOrDeformable(0.05, true, false, "tool");
  tool.setCoordSysXForm(OxCoordinateSystemTransformation());
  OxVisualizableStatedSystem const scene = viewedScene(meshScene(Host::Plate, tool, plate));

  OxManipulatorSystem::ManipulatorVector const& manipulators = scene.statedSystem().system().manipulators();
  // Each description is made for a manipulator's label as found in the scene, and they are added
  // in the scene's order, tool first.
  OxIndividualVelocityControlDescription moving = buildBaseOnlyManipControlSystem(manipulators[0].label());
  moving.setIsOn(true);
  moving.setIsFixedBase(false);
  OxIndividualVelocityControlDescription held = buildBaseOnlyManipControlSystem(manipulators[1].label());
  held.setIsOn(true);
  // The plate's control stays on but its base is fixed, whereas armControl() switches the host's
  // control off altogether. Only the tool's base is free to move.
  held.setIsFixedBase(true);
  OxVelocityControlSystem velocity;
  velocity.addControlDescription(moving);
  velocity.addControlDescription(held);
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setTimeStep(0.008);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  control.setIsOn(true);

  OxCuttingProcessor cutting = OxCuttingProcessor::testObject();
  cutting.setDefaultCutOpeningDistance(0.1);
  OxDynamicSimulatorSystem simulators = deformationSimulators(false);
  // The first name must equal the surface that hostModel() lists for the plate, since
  // deformableHost() gives the mesh that name. Change both together.
  simulators.setDeformationProcessorMaterialMap(materialMap("plate-surface", "red", cutting));

  // The expander gives the scene its joint controllers; the builder's own
  // control and simulators replace the expander's afterwards.
  OxSimulationExpander().convertVisualizableStatedSystemToSimulation(scene, m_simulation);
  m_simulation.setPositionControlSystem(control);
  m_simulation.setDynamicSimulatorSystem(simulators);
  // Set here because this builder does not go through fillScene(), which turns it on for the other
  // scenes.
  m_simulation.setDynamicallySimulate(true);
  return &m_simulation;
}
