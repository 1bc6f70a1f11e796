// Dynamic simulations around an arm of the demo data: the Pelmar arm,
// rebuilt with physics properties, simulated above a ground box; and the
// OSKA arm, held by its own position control, beside a free capsule of
// 45 kg that falls onto it. Contact forces with friction join the two.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/position/oxPosContSystem.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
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
#include "visualization/oxVisualizationParameters.h"

namespace {

/// The base link's index for OxIndividualManipulator::linkByIndex.
std::uint32_t const theBaseLink = static_cast<std::uint32_t>(-2);

/// What the Pelmar demo and the OSKA demo do differently.
struct ArmDemo {
  bool pelmar;
  char const* title;
  char const* modelFolder;
  char const* modelFile;
  char const* loaded;
  char const* loadFailure;
  char const* arm;
  /// The link pairs (indices; theBaseLink for the base) checked for
  /// collisions between the arm's own links.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> selfCollisionPairs;
  char const* writeLine;
  char const* file;
};

ArmDemo const& pelmarDemo() {
  static ArmDemo const demo = {
      true,
      "\tCreate Pelmar demo with dynamic simulation\n",
      "pelmar",
      "pelmar.oxz",
      "\t Pelmar Loaded\n",
      "\tCouldn't load Pelmar\n",
      "Pelmar",
      {{theBaseLink, 1}, {theBaseLink, 2}, {theBaseLink, 3}, {theBaseLink, 4}, {theBaseLink, 5}},
      "\t\tWrite XML File for Pelmar Demo\n",
      "pelmarDynamicSimulation.xml.gz"};
  return demo;
}

ArmDemo const& oskaDemo() {
  static ArmDemo const demo = {false,
                               "\tCreate OSKA demo with collision avoidance region\n",
                               "oska",
                               "oska.xml.gz",
                               "\t\tOSKA Loaded\n",
                               "\tCouldn't load OSKA\n",
                               "OSKA",
                               {{theBaseLink, 6}, {theBaseLink, 5}, {0, 6}, {0, 5}},
                               "\t\tWrite XML File for OSKA Demo\n",
                               "oskaDynamicSimulation.xml.gz"};
  return demo;
}

OxIndividualManipulator::SurfaceMap boundingSurfaces() {
  OxIndividualManipulator::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("color0")), OxDataMap::boundingColor());
  return surfaces;
}

/// The fixed green ground box "ground", 20 by 0.2 by 20.
OxIndividualManipulator ground() {
  OxIndividualManipulator body;
  body.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  body.setSurfaces(boundingSurfaces());
  body.setLabel("ground");
  body.setIsFixedBase(true);
  OxBox box = OxBox::unitCube(OxDataMap::greenColor());
  box.setExtents(OxVector(10.0, 0.1, 10.0));
  body.setShape(box);
  body.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(1.0, 0.1));
  return body;
}

/// The free capsule "capsuleManip", 1 m long along x, of 45 kg.
OxIndividualManipulator freeCapsule() {
  OxIndividualManipulator body;
  body.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  body.setSurfaces(boundingSurfaces());
  body.setLabel("capsuleManip");
  body.setIsFixedBase(false);
  OxLineSegment axis;
  axis.setEndpoint0(OxVector(-0.5, 0.0, 0.0));
  axis.setEndpoint1(OxVector(0.5, 0.0, 0.0));
  OxCapsule capsule;
  capsule.setLineSegment(axis);
  capsule.setRadius(0.06);
  capsule.setSurfaceProperty("color0");
  capsule.setSurfaces(boundingSurfaces());
  body.setShape(capsule);
  body.setMassProperties(OxRigidBodyMassProperties::uniformSolidCapsule(45.0, capsule));
  return body;
}

/// One Adams-Bashforth-Moulton simulator per body, the arm's on in the
/// Pelmar demo, the capsule's in the OSKA demo.
OxDynamicSimulatorSystem simulators(bool armSimulated) {
  OxDynamicSimulatorSystem system;
  for (bool on : {armSimulated, !armSimulated}) {
    OxIndividualDynamicSimulator simulator;
    simulator.setTimeStep(0.002);
    simulator.setIntegrators(OxAdamsBashforthMoulton());
    simulator.setIsOn(on);
    system.pushIndividualSimulator(simulator);
  }
  return system;
}

/// The arm (manipulator 0 of the model) bounded by a mesh fitted to its
/// base's shape, fixed, only the demo's pairs of links checked against
/// each other. False, with a message, when the model has no arm or the arm
/// lacks a link that a pair names.
bool prepareArm(ArmDemo const& demo, OxSystemSimulation const& model, OxIndividualManipulator& arm) {
  Ox::Print& print = Ox::Print::instance();
  OxManipulatorSystem::ManipulatorVector const& manipulators = model.statedSystem().system().manipulators();
  if (manipulators.size() == 0) {
    print.write(4, "\t\tThe %s model holds no manipulator\n", demo.arm);
    return false;
  }
  arm = manipulators[0];
  if (demo.pelmar) OxTestSimulationBuilder().addPelmarPhysicsProperties(arm);
  unsigned int needed = 0;
  for (auto const& pair : demo.selfCollisionPairs)
    for (std::uint32_t link : {pair.first, pair.second})
      if (link != theBaseLink) needed = std::max(needed, link + 1);
  if (arm.jointDof() < needed) {
    print.write(4, "\t\tThe %s arm has %u links, the demo needs %u\n", demo.arm, arm.jointDof(), needed);
    return false;
  }

  OxShapeContainer shape = arm.shapeContainer();
  shape.deleteBoundingVolumes();
  shape.addBoundingVolume(OxShape::OxBaseMeshType);
  arm.setShapeContainer(shape);

  OxManipulatorSelfCollisionLinkMap map;
  map.buildMapFromSystem(arm);
  for (auto const& pair : demo.selfCollisionPairs)
    map.setLinkCollisionCanditateByIdentifier(arm.linkByIndex(pair.first)->label(),
                                              arm.linkByIndex(pair.second)->label(), true);
  arm.setSelfCollisionLinkMap(map);
  arm.setIsFixedBase(true);
  return true;
}

/// The arm and the second body in one system under y-up gravity, the arm
/// placed as the demo places it.
OxStatedSystem scene(ArmDemo const& demo, OxIndividualManipulator const& arm) {
  OxManipulatorSystem system;
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(arm);
  manipulators.pushBack(demo.pelmar ? ground() : freeCapsule());
  system.setManipulators(manipulators);
  system.setLinkInteractionsVector(OxFrictionalContact::interactions());
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0.0, 9.8, 0.0));
  system.setEnvironment(environment);

  OxStatedSystem stated;
  stated.setSystem(system);
  OxManipulatorSystemState state = stated.state();
  stated.rightSizeState(state);
  if (demo.pelmar) {
    state.positionStates()[0].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0)));
    state.positionStates()[1].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, -0.4, 0.0)));
  } else {
    state.positionStates()[0].setCoordSysXForm(
        OxCoordinateSystemTransformation(OxOrientation::yRotation(std::acos(-1.0))));
    state.positionStates()[1].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.1, 0.26, 0.5)));
  }
  stated.setState(state);
  return stated;
}

/// The OSKA demo keeps the position control of its file; the capsule gets
/// a switched-off description of its own.
bool setUpOskaControl(OxSystemSimulation const& model, OxVisualizableStatedSystem const& visualizable,
                      OxSystemSimulation& simulation) {
  OxIndividualVelocityControlDescription capsule;
  capsule.setControlExpression(OxControlExpressionContainer::testObject());
  capsule.setIsOn(false);
  capsule.setIsFixedBase(false);
  OxPositionControlSystem control = model.positionControlSystem();
  OxVelocityControlSystem velocity = control.velocityControlSystem();
  velocity.addControlDescription(capsule);
  control.setVelocityControlSystem(velocity);
  control.setStatedSystem(&visualizable.statedSystem());
  control.setTimeStep(0.008);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  control.setTime(0.0);
  return simulation.setFromPositionControlSystem(control, visualizable.visualizationParameters());
}

bool buildArmDemo(ArmDemo const& demo) {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "%s", demo.title);
  OxSystemSimulation model;
  if (!OxDemoModel::load(model, demo.modelFolder, demo.modelFile)) {
    print.write(4, "%s", demo.loadFailure);
    return false;
  }
  print.write(4, "%s", demo.loaded);
  OxIndividualManipulator arm;
  if (!prepareArm(demo, model, arm)) return false;

  OxVisualizableStatedSystem visualizable;
  visualizable.setStatedSystem(scene(demo, arm));
  OxSystemSimulation simulation;
  bool const controlled = demo.pelmar ? simulation.setFromVisualizableStatedSystem(visualizable)
                                      : setUpOskaControl(model, visualizable, simulation);
  if (!controlled) return false;
  // Switched on last, so that the simulators are set up for the scene as
  // a simulation read from the file has them.
  simulation.setDynamicSimulatorSystem(simulators(demo.pelmar));
  simulation.setDynamicallySimulate(true);

  OxVisualizationParameters view = model.visualizationParameters();
  OxPovParameters pov = view.povParameters();
  pov.setEyepoint(OxVector(0.0, 1.0, 5.0));
  pov.setCenterOfInterest(OxVector(0.0, 0.5, 0.0));
  view.setPovParameters(pov);
  if (demo.pelmar) {
    OxRenderParameters render = view.renderParameters();
    render.setBackgroundColor(OxColor(0.4, 0.5, 0.7, 1.0));
    view.setRenderParameters(render);
  }
  simulation.setVisualizationParameters(view);

  print.write(4, "%s", demo.writeLine);
  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(simulation, demo.file, "\t\tRead File\n", "\tFile comparison failed\n",
                                      readBack);
}

}  // namespace

bool OxTestSimulationBuilder::buildPelmarRobotDynamicSimulationDemo() { return buildArmDemo(pelmarDemo()); }

bool OxTestSimulationBuilder::buildOskaDynamicSimulationDemo() { return buildArmDemo(oskaDemo()); }
