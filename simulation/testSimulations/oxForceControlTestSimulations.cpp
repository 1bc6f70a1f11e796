// The force-control test simulations of OxTestSimulationBuilder: a robot
// loaded from the demo data presses, through one touch sensor, on a
// three-link pendulum loaded from a second file and merged in. They load
// over the builder's simulation without resetting it.
#include <cmath>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/force/oxForceControlSystem.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

namespace {

/// What the two robots differ in.
struct ForceControlRobot {
  char const* title;
  char const* folder;
  char const* file;
  char const* sensorLink;
  OxCoordinateSystemTransformation sensorFrame;
  char const* sensorName;
  /// True: the sensor link carries the robot's one guide frame; false: the
  /// sensor link's shape gets a fitted bounding volume instead.
  bool guideFrame;
  OxVector pendulumBase;
};

char const* const thePendulumKey = "pendProp";

OxDataMap pendulumSurface() {
  OxDataMap surface;
  surface.add(OxManip::OxAmbientRedToken, 0.5);
  surface.add(OxManip::OxAmbientGreenToken, 0.5);
  surface.add(OxManip::OxAmbientBlueToken, 0.1);
  surface.add(OxManip::OxAmbientAlphaToken, 1.0);
  surface.add(OxManip::OxDiffuseRedToken, 0.5);
  surface.add(OxManip::OxDiffuseGreenToken, 0.5);
  surface.add(OxManip::OxDiffuseBlueToken, 0.1);
  surface.add(OxManip::OxDiffuseAlphaToken, 1.0);
  surface.add(OxManip::OxShininessToken, 0.2);
  surface.add(std::string("oxCollisionAvoidanceMetric"), 0.2);
  surface.add(OxManip::OxSpecularRedToken, 0.5);
  surface.add(OxManip::OxSpecularGreenToken, 0.5);
  surface.add(OxManip::OxSpecularBlueToken, 0.1);
  surface.add(OxManip::OxSpecularAlphaToken, 1.0);
  surface.add(OxManip::OxEmissionRedToken, 0.0);
  surface.add(OxManip::OxEmissionGreenToken, 0.0);
  surface.add(OxManip::OxEmissionBlueToken, 0.0);
  surface.add(OxManip::OxEmissionAlphaToken, 1.0);
  surface.add(OxManip::OxSurfaceTensionSpringConstantToken, 200.0);
  return surface;
}

/// The robot's only simulator, switched off, so that control moves the robot
/// while dynamics runs for what is merged later. False, with a message, when
/// the model brought no simulator.
bool switchOffRobotDynamics(OxSystemSimulation& simulation) {
  OxDynamicSimulatorSystem dynamics = simulation.dynamicSimulatorSystem();
  if (dynamics.dynamicSimulators().size() == 0) {
    Ox::Print::instance().write(4, "\t\tThe robot model has no dynamic simulator\n");
    return false;
  }
  dynamics.setDynamicSystemTimeStep(0.005);
  OxIndividualDynamicSimulator robot = dynamics.dynamicSimulators()[0];
  robot.setIsOn(false);
  OxDynamicSimulatorSystem::Simulators only;
  only.pushBack(robot);
  dynamics.setDynamicSimulators(only);
  simulation.setDynamicSimulatorSystem(dynamics);
  simulation.setDynamicallySimulate(true);
  return true;
}

void addTouchSensor(OxSystemSimulation& simulation, ForceControlRobot const& robot) {
  OxTouchSensorProcessor sensor;
  sensor.setLinkName(robot.sensorLink);
  sensor.setManipulatorIndex(0);
  sensor.setSensorShapeName("qHull");
  sensor.setSensorFrame(robot.sensorFrame);
  OxSensorProcessorContainer container;
  container.setTopElement(sensor);
  OxForceControlSystem::SensorMapVector maps;
  maps.resize(1);
  maps[0].add(OxXmlBasicType<std::string>(std::string(robot.sensorName)), container);

  OxForceControlSystem force;
  force.setSensorMapVector(maps);
  force.setDefaultKp(0.125);
  force.setDefaultKi(0.1);
  force.setInited(false);
  simulation.setForceControlSystem(force);
  simulation.setIsForceControlOn(true);
}

void setGuideFrame(OxSystemSimulation& simulation, std::string const& link) {
  OxFrameEndEffector frame;
  frame.setLinkIdentifier(link);
  OxSystemSimulation::EndEffectorSets sets;
  sets.resize(1);
  sets[0].addEndEffector(frame);
  simulation.setGuideFrameEndEffectorSetVec(sets);
}

/// Fits a polygon mesh (the convex hull, "qHull", of a shape that is not
/// convex) to a sensor link whose top shape is a polygon extent; any other
/// shape stays as it is. False, with a message, when the robot or the link
/// is missing.
bool fitSensorShape(OxSystemSimulation& simulation, std::string const& link) {
  OxStatedSystem stated = simulation.statedSystem();
  OxManipulatorSystem system = stated.system();
  OxManipulatorSystem::ManipulatorVector manipulators = system.manipulators();
  OxManipulatorLink const* sensorLink =
      manipulators.size() ? manipulators[0].linkByIdentifier(link) : nullptr;
  if (!sensorLink) {
    Ox::Print::instance().write(4, "\t\tThe robot has no sensor link %s\n", link.c_str());
    return false;
  }
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(sensorLink->shapeContainer().topElement());
  if (!mesh) return true;
  OxPolyPhysicalExtent fitted(*mesh);
  fitted.addBoundingVolume(OxShape::OxBaseMeshType);
  manipulators[0].replaceLinkShape(link, fitted);
  system.setManipulators(manipulators);
  stated.setSystem(system);
  simulation.setStatedSystem(stated);
  return true;
}

/// Every shape of the link's fidelity chain gets the surface "pendProp" and
/// shows it.
OxManipulatorLink withPendulumSurface(OxManipulatorLink link) {
  OxShapeContainer container = link.shapeContainer();
  OxDataMap const surface = pendulumSurface();
  for (OxShape* shape = container.topElement(); shape; shape = shape->lowerFidelityRepresentation()) {
    OxShape::SurfaceMap surfaces = shape->surfaces();
    surfaces.add(OxXmlBasicType<std::string>(std::string(thePendulumKey)), surface);
    shape->setSurfaces(surfaces);
    shape->setSurfaceProperty(thePendulumKey);
  }
  link.setShapeContainer(container);
  return link;
}

/// The pendulum of the file as a chain of its first three links on a fixed
/// base at `base`, hanging at joint positions -pi/2, 0, 0, driven only by its
/// own simulator. False, with a message, when the file does not hold a
/// manipulator of three links or more.
bool buildPendulum(OxSystemSimulation& pendulum, OxVector const& base) {
  Ox::Print& print = Ox::Print::instance();
  OxManipulatorSystem::ManipulatorVector const& loaded = pendulum.statedSystem().system().manipulators();
  if (loaded.size() == 0 || loaded[0].jointDof() < 3) {
    print.write(4, "\t\tThe pendulum model has no manipulator of three links\n");
    return false;
  }
  OxIndividualManipulator chain = loaded[0];
  OxManipulatorLink::LinkVector links;
  for (unsigned int i = 0; i < chain.jointDof(); ++i)
    links.pushBack(withPendulumSurface(*chain.linkByIndex(i)));
  links[1].clearChildLinks();
  links[0].clearChildLinks();
  links[2].clearChildLinks();
  links[1].addChild(links[2]);
  links[0].addChild(links[1]);
  OxManipulatorLink::LinkVector top;
  top.pushBack(links[0]);
  chain.setChildLinks(top);

  OxStatedSystem stated = pendulum.statedSystem();
  OxManipulatorSystem system = stated.system();
  OxManipulatorSystem::ManipulatorVector only;
  only.pushBack(chain);
  system.setManipulators(only);
  stated.setSystem(system);
  pendulum.setStatedSystem(stated);

  OxIndividualVelocityControlDescription description;
  description.setControlExpression(OxControlExpressionContainer::testObject());
  description.setIsOn(false);
  description.setIsFixedBase(true);
  OxVelocityControlSystem::Descriptions descriptions;
  descriptions.pushBack(description);
  OxVelocityControlSystem velocity;
  velocity.setControlDescriptions(descriptions);
  velocity.initializeEndEffectorVelocities();
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setIsOn(false);

  OxIndividualDynamicSimulator simulator;
  simulator.setTimeStep(0.002);
  simulator.setIsOn(true);
  simulator.setIntegrators(OxAdamsBashforthMoulton());
  OxDynamicSimulatorSystem dynamics;
  dynamics.pushIndividualSimulator(simulator);

  OxStatedSystem placed = pendulum.statedSystem();
  OxManipulatorSystemState state = placed.state();
  // The file's state may describe the links that were dropped, or none.
  placed.rightSizeState(state);
  OxPositionState& position = state.positionStates()[0];
  position.setCoordSysXForm(OxCoordinateSystemTransformation(base));
  OxPositionState::JointVector& q = position.jointPositions();
  q[0].value() = -0.5 * M_PI;
  q[1].value() = 0.0;
  q[2].value() = 0.0;
  placed.setState(state);
  pendulum.setStatedAndPositionControlSystem(placed, control);
  pendulum.setDynamicSimulatorSystem(dynamics);
  return true;
}

/// The steps both builders share past the load, on the robot's simulation as
/// OxDemoModel::load loaded it. A model that lacks what they need ends the
/// build with a message; the simulation keeps what was built until then.
void fillForceControlSimulation(OxSystemSimulation& simulation, ForceControlRobot const& robot) {
  Ox::Print& print = Ox::Print::instance();
  if (!switchOffRobotDynamics(simulation)) return;
  addTouchSensor(simulation, robot);
  if (robot.guideFrame) {
    setGuideFrame(simulation, robot.sensorLink);
  } else if (!fitSensorShape(simulation, robot.sensorLink)) {
    return;
  }

  OxSystemSimulation pendulum;
  print.write(4, "\t\tLoad Pendulum PNTP\n");
  if (!OxDemoModel::load(pendulum, "tarn3", "tarn3half.xml")) {
    print.write(4, "\t\tLoad Pendulum PNTP Failed!\n");
    return;
  }
  if (!buildPendulum(pendulum, robot.pendulumBase)) return;
  print.write(4, "\t\tMerge with Pendulum\n");
  simulation.mergeWith(pendulum);
}

void buildForceControlSimulation(OxSystemSimulation& simulation, ForceControlRobot const& robot) {
  Ox::Print::instance().write(4, "%s", robot.title);
  if (OxDemoModel::load(simulation, robot.folder, robot.file)) fillForceControlSimulation(simulation, robot);
}

ForceControlRobot halvik() {
  return {
      "\t\tLoad Halvik CFG\n",
      "halvik",
      "/fullBody/kerrit_V3.2_full.cfg",
      "Index_J3_R",
      OxCoordinateSystemTransformation(OxVector(), OxOrientation(0.70710678118655, 0, 0.70710678118655, 0)),
      "touch Sensor Index 3 R",
      true,
      OxVector(0.0, 1.8, 1.0)};
}

ForceControlRobot sarvo() {
  return {"\t\tLoad Sarvo XML\n",
          "sarvo",
          "Sarvo.xml.gz",
          "link_0_0_0_0_0",
          OxCoordinateSystemTransformation(OxVector(-0.056, -0.015, -0.065)),
          "touch Sensor link_0_0_0_0_0",
          false,
          OxVector(0.0, 1.0, 0.5)};
}

}  // namespace

OxSystemSimulation* OxTestSimulationBuilder::testSimulationWithForceControl() {
  buildForceControlSimulation(m_simulation, halvik());
  return &m_simulation;
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulationWithForceControlSarvo() {
  buildForceControlSimulation(m_simulation, sarvo());
  return &m_simulation;
}

void OxTestSimulationBuilder::fillHalvikForceControlSimulation(OxSystemSimulation& loaded) {
  fillForceControlSimulation(loaded, halvik());
}

void OxTestSimulationBuilder::fillSarvoForceControlSimulation(OxSystemSimulation& loaded) {
  fillForceControlSimulation(loaded, sarvo());
}
