// The TAMSEL collision-avoidance simulations: the two-armed robot of the
// demo data under velocity control that pushes its joints away from their
// limits and from collisions, alone (its arms avoid each other), beside a
// floating pole, and on its rail beside a floating sphere (the rail scene
// serves every robot that its model file puts on a rail), and the demos that
// write the first two.
#include <memory>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxControlExpressionVectorToAB.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionTimes.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/demos/oxRailAvoidanceScene.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// The values in which the robot's control expressions of the three scenes
/// differ.
struct AvoidanceTerms {
  unsigned int errorWeights;
  /// False: both filters keep their default thresholds.
  bool setThresholds;
  double errorThreshold;
  double rateThreshold;
  /// True: the joint-rate weights of the odd joints 3 to 13 are raised.
  bool raiseOddJointRates;
  double jointLimitGain;
  /// True: the joint-limit term avoids a fractional zone of 0.1 with
  /// exponent 3; false: the term's sample values.
  bool narrowJointLimits;
  double collisionGain;
  bool environmentCollisions;
  bool selfCollision;
  double collisionExponent;
  bool intervalProcessing;
  double scalar;
};

AvoidanceTerms const theSelfAvoidance = {3,   true,  0.05, 0.05, false, -50.0, true,
                                         0.1, false, true, 3.0,  true,  0.05};
AvoidanceTerms const thePoleAvoidance = {3,   true, 0.5,   0.15, true,  -50.0, true,
                                         0.3, true, false, 2.0,  false, 0.05};
AvoidanceTerms const theRailAvoidance = {6,   false, 0.0,  0.0, false, -2.0, false,
                                         0.2, true,  true, 2.0, false, 1.0};

char const* const theRegionLabel = "avoidanceRegion";

OxExpressionGeneralColumn column(unsigned int n, double value) {
  OxExpressionGeneralColumn c;
  c.assign(n, value);
  return c;
}

OxExpressionScalarConstant constant(double value) {
  OxExpressionScalarConstant c;
  c.setScalar(value);
  return c;
}

/// The end-effector error filter over the joint-rate filter over `core`,
/// with the scene's thresholds.
OxControlExpressionContainer filtered(OxExpressionElement const& core,
                                      OxExpressionGeneralColumn const& rateWeights, unsigned int errorWeights,
                                      AvoidanceTerms const& terms) {
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(core);
  if (terms.setThresholds) rateFilter.setThreshold(terms.rateThreshold);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(column(errorWeights, 1.0));
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);
  if (terms.setThresholds) errorFilter.setThreshold(terms.errorThreshold);
  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  return expression;
}

/// The robot's expression: an AB core whose vector element weighs the
/// joint-limit term against the collision term, under both filters.
OxControlExpressionContainer robotExpression(AvoidanceTerms const& terms, unsigned int joints) {
  OxControlExpressionMatrixToAB matrix;
  matrix.setChild(OxControlExpressionMassMatrix());

  OxControlExpressionJointLimitAvoidance jointLimits = OxControlExpressionJointLimitAvoidance::testObject();
  if (terms.narrowJointLimits) {
    jointLimits.setAvoidanceZone(0.1);
    jointLimits.setFractional(true);
    jointLimits.setExponent(3.0);
  }
  OxControlExpressionVectorToAB jointLimitsAB;
  jointLimitsAB.setChild(jointLimits);
  OxExpressionTimes jointLimitTerm;
  jointLimitTerm.setLeft(constant(terms.jointLimitGain));
  jointLimitTerm.setRight(jointLimitsAB);

  OxControlExpressionCollisionAvoidanceAB collisions;
  collisions.setAvoidanceDistance(0.05);
  collisions.setBoundaryValue(30.0);
  collisions.setCheckEnvironmentCollisions(terms.environmentCollisions);
  collisions.setCheckSelfCollision(terms.selfCollision);
  collisions.setExponent(terms.collisionExponent);
  if (terms.intervalProcessing) collisions.setUseIntervalProcessing(true);
  OxExpressionTimes collisionTerm;
  collisionTerm.setLeft(constant(terms.collisionGain));
  collisionTerm.setRight(collisions);

  OxExpressionPlus vector;
  vector.setLeft(jointLimitTerm);
  vector.setRight(collisionTerm);
  OxControlExpressionABCore core;
  core.setMatrixElement(matrix);
  core.setVectorElement(vector);
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(terms.scalar));

  OxExpressionGeneralColumn rateWeights = column(joints, 0.1);
  if (terms.raiseOddJointRates) {
    // A robot with fewer joints has no weight at the later indices.
    for (unsigned int i = 3; i <= 13; i += 2) rateWeights.setValue(i, 1.1);
  }
  return filtered(core, rateWeights, terms.errorWeights, terms);
}

/// The label of the manipulator's first leaf link; a manipulator without
/// links is its own leaf.
std::string firstLeafLabel(OxIndividualManipulator const& manipulator) {
  OxManipulatorLink::LinkPointerVector leaves;
  manipulator.collectLeafLinks(leaves);
  return leaves.empty() ? manipulator.label() : leaves[0]->label();
}

OxGeneralMotionFilter frameFilter() {
  OxGeneralMotionFilter filter;
  filter.setAngularWeight(0.2);
  filter.setThreshold(1.0);
  filter.setLinearGain(100.0);
  filter.setAngularGain(100.0);
  return filter;
}

/// A frame end-effector on the robot's first leaf under frameFilter().
OxFrameEndEffector leafFrame(OxIndividualManipulator const& robot, bool soft) {
  OxFrameEndEffector frame;
  frame.setLinkIdentifier(firstLeafLabel(robot));
  frame.setFrame(OxCoordinateSystemTransformation());
  if (soft) frame.setIsHardConstraint(false);
  frame.setMotionFilter(frameFilter());
  return frame;
}

OxIndividualVelocityControlDescription description(OxControlExpressionContainer const& expression,
                                                   OxEndEffectorSet const& set) {
  OxIndividualVelocityControlDescription d;
  d.setControlExpression(expression);
  d.setEndEffectorSet(set);
  return d;
}

/// The floating body "avoidanceRegion" of one shape in the bounding-volume
/// colours, a uniform solid sphere of mass 1 and the given radius.
OxIndividualManipulator avoidanceRegion(OxShape& shape, double massRadius) {
  OxIndividualManipulator region;
  region.setLabel(theRegionLabel);
  region.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  region.setIsFixedBase(false);
  OxIndividualManipulator::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("color0")), OxDataMap::boundingColor());
  region.setSurfaces(surfaces);
  shape.setSurfaceProperty("color0");
  shape.setSurfaces(surfaces);
  region.setShape(shape);
  region.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(1.0, massRadius));
  region.fitAbsoluteBoundingSphere();
  return region;
}

/// A bar 1.0 long along y through (0.15, 0, 0.18).
OxIndividualManipulator pole() {
  OxLineSegment axis;
  axis.setEndpoint0(OxVector(0.15, -0.5, 0.18));
  axis.setEndpoint1(OxVector(0.15, 0.5, 0.18));
  OxCapsule capsule;
  capsule.setRadius(0.025);
  capsule.setLineSegment(axis);
  return avoidanceRegion(capsule, 0.025);
}

OxIndividualManipulator avoidanceSphere() {
  OxSphere sphere;
  sphere.setRadius(0.15);
  sphere.setCenter(OxVector::zeroVector());
  return avoidanceRegion(sphere, 0.15);
}

/// The region's description: it follows its own frame end-effector (the
/// robot's end-effector, moved to the region, its filter threshold raised
/// to 10) under a mass-matrix core with the robot's filter thresholds.
OxIndividualVelocityControlDescription regionDescription(OxIndividualManipulator const& region,
                                                         OxFrameEndEffector frame,
                                                         AvoidanceTerms const& terms) {
  frame.setLinkIdentifier(firstLeafLabel(region));
  OxGeneralMotionFilter filter = frameFilter();
  filter.setThreshold(10.0);
  frame.setMotionFilter(filter);
  OxEndEffectorSet set;
  set.addEndEffector(frame);

  OxControlExpressionCore core;
  core.setMatrixElement(OxControlExpressionMassMatrix());
  core.setVectorElement(OxControlExpressionJointLimitAvoidance());
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(1.0));
  OxIndividualVelocityControlDescription d =
      description(filtered(core, column(region.jointAndBaseDof(), 0.1), 6, terms), set);
  d.setIsFixedBase(false);
  return d;
}

/// The self-collision map of the robot with only the nine pairs of a
/// first-arm link and a second-arm link checked.
OxManipulatorSelfCollisionLinkMap armAgainstArm(OxIndividualManipulator const& robot) {
  char const* const firstArm[3] = {"link_1_0_0_0_0_0", "link_1_0_0_0_0", "link_1_0_0_0"};
  char const* const secondArm[3] = {"link_2_0_0_0_0_0", "link_2_0_0_0_0", "link_2_0_0_0"};
  OxManipulatorSelfCollisionLinkMap map;
  map.buildMapFromSystem(robot);
  for (char const* first : firstArm)
    for (char const* second : secondArm) map.setLinkCollisionCanditateByIdentifier(first, second, true);
  return map;
}

/// The working simulation loaded from the TAMSEL model file, and its robot
/// (manipulator 0). False, with a message, when the file does not load or
/// holds no manipulator.
bool loadTamsel(OxSystemSimulation& working, char const* file, OxIndividualManipulator& robot) {
  Ox::Print& print = Ox::Print::instance();
  if (!OxDemoModel::load(working, "tamsel", file)) {
    print.write(4, "\tCouldn't load TAMSEL\n");
    return false;
  }
  print.write(4, "\t\t TAMSEL Loaded\n");
  OxManipulatorSystem::ManipulatorVector const& manipulators = working.statedSystem().system().manipulators();
  if (manipulators.size() == 0) {
    print.write(4, "\t\tThe TAMSEL model holds no manipulator\n");
    return false;
  }
  robot = manipulators[0];
  return true;
}

/// The shape of the robot's link "base", for refitting its bounding
/// volumes; null, with a message, when there is no such link or it has no
/// shape.
std::unique_ptr<OxShape> baseShape(OxIndividualManipulator const& robot) {
  OxManipulatorLink const* base = robot.linkByIdentifier("base");
  OxShape const* shape = base ? base->shapeContainer().topElement() : nullptr;
  if (!shape) {
    Ox::Print::instance().write(4, "\t\tThe TAMSEL robot has no link base with a shape\n");
    return nullptr;
  }
  return std::unique_ptr<OxShape>(static_cast<OxShape*>(shape->clone()));
}

/// The base link bounded by a polygon mesh fitted to its shape.
bool fitBaseMesh(OxIndividualManipulator& robot) {
  std::unique_ptr<OxShape> shape = baseShape(robot);
  if (!shape) return false;
  shape->deleteBoundingVolumes();
  shape->addBoundingVolume(OxShape::OxBaseMeshType);
  return robot.replaceLinkShape("base", *shape);
}

/// The base link bounded by a capsule fitted to its shape and shrunk to a
/// fifth of its radius, so that the pole can come close to the body.
bool fitShrunkenBaseCapsule(OxIndividualManipulator& robot) {
  std::unique_ptr<OxShape> shape = baseShape(robot);
  if (!shape) return false;
  shape->deleteBoundingVolumes();
  shape->addBoundingVolume(OxShape::OxCapsuleType);
  auto const* fitted = dynamic_cast<OxCapsule const*>(shape->lowerFidelityRepresentation());
  if (!fitted) {
    Ox::Print::instance().write(4, "\t\tNo capsule could be fitted to the TAMSEL base\n");
    return false;
  }
  OxCapsule shrunken(*fitted);
  Ox::Print::instance().write(4, "Capsule radius: %f\n", shrunken.radius());
  shrunken.setRadius(shrunken.radius() * 0.2);
  shape->deleteBoundingVolumes();
  shape->addExplicitBoundingVolume(shrunken);
  return robot.replaceLinkShape("base", *shape);
}

/// Position control over `velocity` on the scene's stated system, per
/// manipulator collision avoidance; the working simulation is set up from it
/// with the scene's view.
void setUpFromControl(OxSystemSimulation& working, OxVelocityControlSystem const& velocity,
                      OxVisualizableStatedSystem const& scene, double timeStep) {
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setTimeStep(timeStep);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  control.setStatedSystem(&scene.statedSystem());
  control.setCollisionAvoidanceMode(2);
  control.setBvhPrecisionLevel(1);
  control.setTime(0.0);
  working.setFromPositionControlSystem(control, scene.visualizationParameters());
}

bool buildSelfAvoidance(OxSystemSimulation& working) {
  OxIndividualManipulator robot;
  if (!loadTamsel(working, "tamselWithHead2.oxz", robot) || !fitBaseMesh(robot)) return false;
  robot.setSelfCollisionLinkMap(armAgainstArm(robot));

  OxStatedSystem stated;
  stated.setFromManipulator(robot);
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(stated, 2.0);

  OxPointEndEffector point;
  point.setLinkIdentifier(firstLeafLabel(robot));
  point.setPoint(OxVector(0.0, 0.0, 0.0));
  point.setMotionThreshold(0.05);
  OxEndEffectorSet set;
  set.addEndEffector(point);
  OxVelocityControlSystem velocity;
  velocity.addControlDescription(description(robotExpression(theSelfAvoidance, robot.jointDof()), set));

  setUpFromControl(working, velocity, scene, 0.008);
  Ox::Print::instance().write(4, "\t\tWrite XML File for TAMSEL Collision Avoidance Demo\n");
  return OxDemoFile::write(working, "simulationTAMSELWithCollisionAvoidance.xml.gz");
}

bool buildPoleAvoidance(OxSystemSimulation& working) {
  OxIndividualManipulator robot;
  if (!loadTamsel(working, "tamselHeadStart.oxz", robot) || !fitShrunkenBaseCapsule(robot)) return false;
  robot.setSelfCollisionLinkMap(armAgainstArm(robot));
  OxIndividualManipulator const region = pole();

  OxManipulatorSystem system;
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(robot);
  manipulators.pushBack(region);
  system.setManipulators(manipulators);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  OxVisualizableStatedSystem scene;
  scene.setFromStatedSystem(stated, 2.0);

  OxFrameEndEffector const frame = leafFrame(robot, true);
  OxEndEffectorSet set;
  set.addEndEffector(frame);
  OxVelocityControlSystem velocity;
  velocity.addControlDescription(description(robotExpression(thePoleAvoidance, robot.jointDof()), set));
  velocity.addControlDescription(regionDescription(region, frame, thePoleAvoidance));

  setUpFromControl(working, velocity, scene, 0.01);
  Ox::Print::instance().write(4, "\t\tWrite XML File for TAMSEL With Pole Collision Avoidance Demo\n");
  return OxDemoFile::write(working, "simulationTAMSELWithPollCollisionAvoidance.xml.gz");
}

}  // namespace

OxSystemSimulation* OxTestSimulationBuilder::testSimulationTAMSELWithCollisionAvoidance() {
  OxSystemSimulation working;
  buildSelfAvoidance(working);
  m_simulation = working;
  return &m_simulation;
}

OxSystemSimulation* OxTestSimulationBuilder::testSimulationTAMSELWithCollisionAvoidanceAndPoll() {
  OxSystemSimulation working;
  buildPoleAvoidance(working);
  m_simulation = working;
  return &m_simulation;
}

bool OxRailAvoidanceScene::build() const {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "%s", title);
  OxSystemSimulation working;
  if (!OxDemoModel::load(working, modelFolder, modelFile)) {
    print.write(4, "%s", loadFailure);
    return false;
  }
  print.write(4, "%s", loaded);
  OxManipulatorSystem::ManipulatorVector const& loadedRobots = working.statedSystem().system().manipulators();
  if (loadedRobots.size() == 0) {
    print.write(4, "\t\tThe %s model holds no manipulator\n", robot);
    return false;
  }
  OxIndividualManipulator robotOnRail = loadedRobots[0];
  OxManipulatorSystemState const& loadedState = working.statedSystem().state();
  if (loadedState.positionStates().size() == 0) {
    print.write(4, "\t\tThe %s rail model holds no position state\n", robot);
    return false;
  }
  OxManipulatorSelfCollisionLinkMap pairs;
  pairs.buildMapFromSystem(robotOnRail);
  if (checkPairs && !checkPairs(robotOnRail, pairs)) return false;
  robotOnRail.setSelfCollisionLinkMap(pairs);

  OxManipulatorSystem system;
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(robotOnRail);
  manipulators.pushBack(avoidanceSphere());
  system.setManipulators(manipulators);
  OxStatedSystem stated;
  stated.setSystem(system);
  // The robot keeps the pose of the file; the sphere the right-sized default.
  OxManipulatorSystemState state = stated.state();
  stated.rightSizeState(state);
  state.positionStates()[0] = loadedState.positionStates()[0];
  if (placeRegion) state.positionStates()[1].setCoordSysXForm(OxCoordinateSystemTransformation(regionStart));
  stated.setState(state);
  OxVisualizableStatedSystem scene;
  scene.setVisualizationParameters(working.visualizationParameters());
  scene.setStatedSystem(stated);

  OxIndividualManipulator const& placedRobot = scene.statedSystem().system().manipulators()[0];
  OxIndividualManipulator const& region = scene.statedSystem().system().manipulators()[1];
  OxFrameEndEffector const frame = leafFrame(placedRobot, false);
  OxEndEffectorSet set;
  set.addEndEffector(frame);
  OxVelocityControlSystem velocity;
  velocity.addControlDescription(description(robotExpression(theRailAvoidance, robotOnRail.jointDof()), set));
  velocity.addControlDescription(regionDescription(region, frame, theRailAvoidance));

  setUpFromControl(working, velocity, scene, 0.008);
  print.write(4, "%s", writeLine);
  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(working, file, "\t\tRead File\n", "\tFile comparison failed\n",
                                      readBack);
}

bool OxTestSimulationBuilder::buildTAMSEL0nRailWithCollisionAvoidanceDemo() {
  OxRailAvoidanceScene const tamsel = {"\tCreate TAMSEL rail demo with collision avoidance region\n",
                                       "tamsel",
                                       "tamselOnRail.oxz",
                                       "\tCouldn't load TAMSEL\n",
                                       "\t\t TAMSEL Loaded\n",
                                       "TAMSEL",
                                       nullptr,
                                       false,
                                       OxVector(),
                                       "\t\tWrite XML File for TAMSEL Rail Demo\n",
                                       "simulationTAMSELOnRailWithCollisionAvoidance.xml.gz"};
  return tamsel.build();
}

// The demos run the builders' steps themselves: the builders return their
// simulation, not whether the model loaded and the file was written.
bool OxTestSimulationBuilder::buildTAMSELWithCollisionAvoidanceDemo() {
  OxSystemSimulation working;
  return buildSelfAvoidance(working);
}

bool OxTestSimulationBuilder::buildTAMSELWithPollCollisionAvoidanceDemo() {
  OxSystemSimulation working;
  return buildPoleAvoidance(working);
}
