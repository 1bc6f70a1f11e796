// The legged TAMSEL robot of the demo data made ready to lift the trevan
// person model: first the robot's own simulation with its base held by a
// planar end-effector, then the robot, the person (each link a capsule of
// flesh-like density) and a ground plate in one scene with contact forces.
#include <cmath>
#include <memory>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPlanarEndEffector.h"
#include "control/position/oxPosContContainer.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/testSimulations/oxFrictionalContact.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// Mass per volume of the person's capsules.
double const theDensity = 750.000001;

/// Loads the model found as `file` in "<data>/norix/<folder>"; false, with
/// `failure` naming what the search found, when it cannot.
bool loadModel(OxSystemSimulation& simulation, char const* folder, char const* file, char const* failure) {
  std::string const path = OxDemoModel::find(folder, file);
  if (path.empty() || !OxSimulationAllLoader().loadSimulationFromFile(simulation, path)) {
    Ox::Print::instance().write(4, failure, path.c_str());
    return false;
  }
  return true;
}

/// Manipulator 0 of the simulation; false, with a message, when it has none.
bool firstManipulator(OxSystemSimulation const& simulation, char const* model,
                      OxIndividualManipulator& first) {
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      simulation.statedSystem().system().manipulators();
  if (manipulators.size() == 0) {
    Ox::Print::instance().write(4, "The %s model holds no manipulator\n", model);
    return false;
  }
  first = manipulators[0];
  return true;
}

OxCoordinateSystemTransformation placement(OxVector const& translation, double roll) {
  OxCoordinateSystemTransformation t;
  t.setTranslation(translation);
  OxOrientation q;
  q.setFrom123Euler(roll, 0.0, 0.0);
  t.setOrientation(q);
  return t;
}

/// The first and the last end-effector of manipulator 0 give way to a
/// planar end-effector on the robot's base, in the last one's frame when
/// that was a frame end-effector. False, with a message, on an empty set.
bool planarSwap(OxSystemSimulation const& simulation, std::string const& robot, OxEndEffectorSet& set) {
  set = simulation.endEffectorSet(0);
  unsigned int const n = set.size();
  if (n == 0) {
    Ox::Print::instance().write(4, "The TAMSEL robot has no end-effector to replace\n");
    return false;
  }
  OxPlanarEndEffector planar;
  planar.setLinkIdentifier(robot);
  if (auto const* last = dynamic_cast<OxFrameEndEffector const*>(&set.endEffectors()[n - 1]))
    planar.setFrame(last->frame());
  set.removeEndEffector(n - 1);
  // With a single end-effector the set is empty by now.
  if (set.size() > 0) set.removeEndEffector(0);
  set.addEndEffector(planar);
  return true;
}

/// The shape's merged polygon mesh, or null when the shape does not merge
/// into one.
std::unique_ptr<OxPolyPhysicalExtent> mergedMesh(OxManipulatorLink const& link) {
  OxShape const* top = link.shapeContainer().topElement();
  auto const* mesh = top ? dynamic_cast<OxPolyPhysicalExtent const*>(top->physicalExtent()) : nullptr;
  return mesh ? std::make_unique<OxPolyPhysicalExtent>(*mesh) : nullptr;
}

/// The capsule that bounds the link's first shape, or null.
OxCapsule const* boundingCapsule(OxManipulatorLink const& link) {
  OxShape const* top = link.shapeContainer().topElement();
  return top ? dynamic_cast<OxCapsule const*>(top->lowerFidelityRepresentation()) : nullptr;
}

OxRigidBodyMassProperties capsuleMass(OxCapsule const& capsule) {
  Ox::Print::instance().write(0, "Capsule Radius (%lf) Capsule Length (%lf)\n", capsule.radius(),
                              capsule.lineSegment().length());
  return OxRigidBodyMassProperties::uniformSolidCapsule(capsule.volume() * theDensity, capsule);
}

/// Every link of the person one mesh, bounded by a capsule whose solid
/// gives its mass properties, its joints light and a little stiff.
void preparePerson(OxIndividualManipulator& person) {
  Ox::Print& print = Ox::Print::instance();
  if (std::unique_ptr<OxPolyPhysicalExtent> mesh = mergedMesh(person)) {
    person.setShape(*mesh);
    print.write(0, "Merging Unions\n");
  }
  for (unsigned int i = 0; i < person.jointDof(); ++i) {
    if (std::unique_ptr<OxPolyPhysicalExtent> mesh = mergedMesh(*person.linkByIndex(i))) {
      person.replaceLinkShape(i, *mesh);
      print.write(0, "Merging Unions\n");
    } else {
      print.write(0, "NOT a poly-physical extent\n");
    }
  }

  person.deleteAllBoundingVolumes();
  person.addCapsuleBoundingVolumeToLinks();
  for (unsigned int i = 0; i < person.jointDof(); ++i) {
    OxManipulatorLink const& link = *person.linkByIndex(i);
    OxCapsule const* capsule = boundingCapsule(link);
    if (!capsule) continue;
    OxManipulatorLink properties;
    link.copyLinkProperties(properties);
    properties.setMassProperties(capsuleMass(*capsule));
    OxJointActuator actuator = link.jointActuator();
    actuator.setInertia(0.1);
    actuator.setFrictionCoefficient(0.01);
    properties.setJointActuator(actuator);
    std::string const label = link.label();
    person.replaceLinkProperties(label, properties, false);
    print.write(0, "Adding Mass Properties to link (%d)\n", static_cast<int>(i));
  }
  if (OxCapsule const* capsule = boundingCapsule(person)) {
    person.setMassProperties(capsuleMass(*capsule));
    print.write(0, "Adding Mass Properties to base\n");
  }
  person.setCoordSysXForm(placement(OxVector(0.0, 0.0, 0.0), 0.0));
  person.setIsFixedBase(false);
}

/// The robot, the person and the ground plate; the robot never touches
/// the plate.
OxVisualizableStatedSystem liftingScene(OxIndividualManipulator const& robot,
                                        OxIndividualManipulator const& person) {
  OxIndividualManipulator ground = OxTestSimulationBuilder::groundBox(1.0, 10.0);
  ground.setLabel("ground-plane");
  ground.setIsFixedBase(true);
  ground.setCoordSysXForm(placement(OxVector(0.0, 0.05, 0.0), std::acos(-1.0) / 2));

  OxManipulatorSystem system;
  system.setFromIndividualManipulator(robot);
  system.addManipulator(person);
  system.addManipulator(ground);
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0.0, 0.0, 1.8));
  system.setEnvironment(environment);
  system.setLinkInteractionsVector(OxFrictionalContact::interactions());
  OxSystemCollisionExclusionMap exclusions;
  exclusions.excludeManipulatorCollisionCandidates(0, 2);
  system.setCollisionExclusionMap(exclusions);

  OxStatedSystem stated;
  stated.setFromSystem(system);
  OxManipulatorSystemState state = stated.state();
  state.positionStates()[0].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(1.0, 0.0, 0.5)));
  state.positionStates()[1].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(2.0, 0.0, 2.0)));
  stated.setState(state);
  OxVisualizableStatedSystem visualizable;
  visualizable.setFromStatedSystem(stated, 2.0);
  return visualizable;
}

/// The robot and the ground are not simulated, the person is, by the
/// articulated-body method; dynamic
/// simulation stays off until the viewer switches it on.
void setUpSimulators(OxSystemSimulation& scene) {
  OxDynamicSimulatorSystem dynamics = scene.dynamicSimulatorSystem();
  OxDynamicSimulatorSystem::Simulators simulators = dynamics.dynamicSimulators();
  for (unsigned int i = 0; i < simulators.size(); ++i) {
    simulators[i].setSimulationType(3);
    if (i == 0 || i == 2) simulators[i].setIsOn(false);
  }
  dynamics.setDynamicSimulators(simulators);
  scene.setDynamicSimulatorSystem(dynamics);
  scene.setDynamicallySimulate(false);
  scene.setTimeStep(0.0008);
}

/// The robot under the control descriptions of its own simulation, its base
/// planar; the person's descriptions floating and off, the ground's fixed
/// and off. False, with a message, when the robot's simulation has no
/// descriptions or end-effectors to give.
bool setUpControl(OxSystemSimulation const& robotSimulation, std::string const& robot,
                  OxSystemSimulation& scene) {
  OxVelocityControlSystem::DescriptionLists const& own =
      robotSimulation.positionControlSystem().velocityControlSystem().controlDescriptionVectors();
  if (own.size() == 0) {
    Ox::Print::instance().write(4, "The TAMSEL simulation has no control description\n");
    return false;
  }
  OxPositionControlContainer container = scene.positionControlContainer();
  OxVelocityControlSystem velocity = container.velocityControlSystem();
  velocity.setControlDescriptions(own[0], 0);
  container.setVelocityControlSystem(velocity);
  scene.setPositionControlContainer(container);

  OxEndEffectorSet planar;
  if (!planarSwap(scene, robot, planar)) return false;

  OxPositionControlContainer switched = scene.positionControlContainer();
  switched.setCollisionAvoidanceMode(0);
  OxVelocityControlSystem switchedVelocity = switched.velocityControlSystem();
  OxVelocityControlSystem::DescriptionLists lists = switchedVelocity.controlDescriptionVectors();
  for (unsigned int m = 0; m < lists.size(); ++m) {
    for (unsigned int d = 0; d < lists[m].size(); ++d) {
      lists[m][d].setIsFixedBase(m > 1);
      lists[m][d].setIsOn(m == 0);
    }
  }
  switchedVelocity.setControlDescriptionVectors(lists);
  switched.setVelocityControlSystem(switchedVelocity);
  switched.setEndEffectorSet(planar, 0);
  scene.setPositionControlContainer(switched);
  return true;
}

}  // namespace

bool OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo() {
  OxSystemSimulation tamsel;
  if (!loadModel(tamsel, "tamsel/", "tamselWithLegs2_28.oxz",
                 "Could not open TAMSEL  model, check path: %s\n"))
    return false;
  OxIndividualManipulator robot;
  if (!firstManipulator(tamsel, "TAMSEL", robot)) return false;
  robot.setCoordSysXForm(placement(OxVector(0.0, 0.0, 0.0), 0.0));

  OxEndEffectorSet planar;
  if (!planarSwap(tamsel, robot.label(), planar)) return false;
  OxPositionControlContainer container = tamsel.positionControlContainer();
  container.setEndEffectorSet(planar, 0);
  OxSystemSimulation planarSimulation = tamsel;
  planarSimulation.setPositionControlContainer(container);
  bool const planarWritten = OxDemoFile::write(planarSimulation, "simulationTAMSELPlanar.xml.gz");

  OxSystemSimulation trevan;
  if (!loadModel(trevan, "trevan", "trevan2.oxz", "Could not open trevan model, check path: %s\n"))
    return false;
  OxIndividualManipulator person;
  if (!firstManipulator(trevan, "trevan", person)) return false;
  preparePerson(person);

  OxSystemSimulation scene;
  if (!scene.setFromVisualizableStatedSystem(liftingScene(robot, person))) return false;
  setUpSimulators(scene);
  if (!setUpControl(tamsel, robot.label(), scene)) return false;
  return OxDemoFile::write(scene, "simulationTAMSELTrevanGrasping.xml.gz") && planarWritten;
}
