// The legged TAMSEL robot of the demo data beside a free-floating second
// body, both under velocity control with collision and joint-limit
// avoidance: a gantry of three red boxes bounded by capsules, or a small
// sphere with the robot grasping by two hands (its second hand held
// relative to its first).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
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
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

/// What the gantry scene and the grasping scene do differently.
struct Scene {
  // Steers the branches below: the second body's shape, the robot's end-effectors, the matrix of
  // its core, self-collision checks and whether a start pose is written.
  bool gantry;
  char const* secondBody;
  // Goes to the position control system as its time step.
  double positionTimeStep;
  // Scalar element of the robot's AB core; the second body's core uses 1.0 in both scenes.
  double coreScalar;
  char const* file;
};

// Initialised by position, so the values must stay in the order of the members of Scene.
Scene const theGantryScene = {true, "gantry", 0.012, 0.02,
                              "simulationTAMSELWithGantryCollisionAvoidance.xml.gz"};
Scene const theGraspingScene = {false, "avoidanceRegion", 0.008, 0.03,
                                "simulationTAMSELWithCollisionAvoidanceAndGraspingShoulder.xml.gz"};

/// The robot's pose in the grasping scene: the first joints' positions.
double const theGraspingPose[] = {0.0,      0.0,       0.0,     0.0,     0.0,       0.036285,
                                  0.424115, 0.0388305, 1.00531, 0.01568, -0.157074, 0.039059,
                                  0.612611, 0.0431248, -1.2299, 0.012};
// Sixteen, taken from the array so that the two cannot drift apart. prepareRobot() demands this
// many joints in both scenes, which also covers the highest index, 15, that robotExpression()
// writes to.
unsigned int const theNeededJoints = sizeof(theGraspingPose) / sizeof(theGraspingPose[0]);

// The hands are found by these identifiers in the loaded model, both for the end-effectors and for
// the self-collision pairs, so they must match the model's labels.
char const* const theFirstHand = "link_0_0_1_0_0_0_0_0";
char const* const theSecondHand = "link_0_0_2_0_0_0_0_0";

// Takes an angle in degrees and returns radians: 35 gives about 0.611.
double degrees(double angle) { return angle * std::acos(-1.0) / 180.0; }

OxExpressionGeneralColumn column(unsigned int n, double value) {
  OxExpressionGeneralColumn c;
  c.assign(n, value);
  return c;
}

OxExpressionScalarConstant constant(double value) {
  return OxExpressionScalarConstant::objectWithValue(value);
}

// Shared by the frames on the robot's base and on the second body, which differ only in the
// threshold: 1.0 for the base, 10.0 for the body.
OxGeneralMotionFilter baseFilter(double threshold) {
  OxGeneralMotionFilter filter;
  filter.setAngularWeight(0.2);
  filter.setThreshold(threshold);
  filter.setLinearGain(100.0);
  filter.setAngularGain(100.0);
  return filter;
}

/// Replaces the link's bounding volumes by the capsule fitted to its shape,
/// its radius scaled by `factor`. False, with a message, when the link has no
/// shape to fit a capsule to.
bool shrinkCapsule(OxIndividualManipulator& robot, char const* label, double factor) {
  Ox::Print& print = Ox::Print::instance();
  OxManipulatorLink const* link = robot.linkByIdentifier(label);
  // An unknown label and a link without a shape both end up as null here and share one failure
  // path.
  OxShape const* top = link ? link->shapeContainer().topElement() : nullptr;
  if (!top) {
    print.write(4, "\t\tThe TAMSEL robot has no link %s with a shape\n", label);
    return false;
  }
  // The work is done on a clone, so the robot keeps its old shape if no capsule can be fitted;
  // only replaceLinkShape() at the end changes the robot.
  std::unique_ptr<OxShape> shape(static_cast<OxShape*>(top->clone()));
  shape->deleteBoundingVolumes();
  shape->addBoundingVolume(OxShape::OxCapsuleType);
  // The cast gives null when the lower-fidelity shape is missing or is something other than a
  // capsule.
  auto const* fitted = dynamic_cast<OxCapsule const*>(shape->lowerFidelityRepresentation());
  if (!fitted) {
    print.write(4, "\t\tNo capsule could be fitted to the TAMSEL link %s\n", label);
    return false;
  }
  // Copied by value, because `fitted` was obtained from the bounding volumes that are deleted a
  // few lines down.
  OxCapsule shrunken(*fitted);
  print.write(4, "Capsule radius: %f\n", shrunken.radius());
  // Only the radius changes and the segment keeps its length: with a factor of 0.2, a fitted
  // radius of 0.5 becomes 0.1. The radius printed above is the one before scaling.
  shrunken.setRadius(shrunken.radius() * factor);
  shape->deleteBoundingVolumes();
  shape->addExplicitBoundingVolume(shrunken);
  return robot.replaceLinkShape(label, *shape);
}

/// Only the nine pairs of a first-arm link and a second-arm link are
/// checked for collisions between the robot's own links.
OxManipulatorSelfCollisionLinkMap armAgainstArm(OxIndividualManipulator const& robot) {
  // The links of an arm are listed from the outer arm to the hand, each identifier extending the
  // one before it. Both lists must name links of the loaded robot.
  char const* const firstArm[3] = {"link_0_0_1_0_0_0", "link_0_0_1_0_0_0_0", theFirstHand};
  char const* const secondArm[3] = {"link_0_0_2_0_0_0", "link_0_0_2_0_0_0_0", theSecondHand};
  OxManipulatorSelfCollisionLinkMap map;
  map.buildMapFromSystem(robot);
  // Three links against three gives the nine pairs; no pair within one arm is switched on here.
  // robotExpression() asks for self-collision checks only in the gantry scene.
  for (char const* first : firstArm)
    for (char const* second : secondArm) map.setLinkCollisionCanditateByIdentifier(first, second, true);
  return map;
}

/// A red box member of the gantry and the capsule that bounds it: along
/// the member's z axis, as thick as the member's wider side.
void gantryMember(OxVector const& halfExtents, OxVector const& at, double pitch, OxExtentUnion& boxes,
                  OxExtentUnion& capsules) {
  // The pitch is in radians and is the middle angle, so the member tilts about the y axis, within
  // the x-z plane.
  OxOrientation turn;
  turn.setFrom123Euler(0.0, pitch, 0.0);
  OxCoordinateSystemTransformation const frame(at, turn);
  OxBox box = OxBox::unitCube(OxDataMap::redColor());
  box.setExtents(halfExtents);
  box.setPrimaryFrame(frame);
  boxes.addShapeToUnion(box);

  OxLineSegment axis;
  // The segment spans the full length of the box, so the round caps reach past its ends by the
  // radius: a half-length of 0.8128 with radius 0.025 reaches 0.8378.
  axis.setEndpoint0(OxVector(0.0, 0.0, -halfExtents.z));
  axis.setEndpoint1(OxVector(0.0, 0.0, halfExtents.z));
  OxCapsule capsule;
  capsule.setLineSegment(axis);
  // For half-extents of 0.025 and 0.05 across, the radius is 0.05.
  capsule.setRadius(std::max(halfExtents.x, halfExtents.y));
  // The capsule was laid out in the member's own axes, while the box carries the frame as its
  // primary frame. Both must use the same frame, or the bound no longer lies over the box.
  capsule.transformBy(frame);
  capsules.addShapeToUnion(capsule);
}

OxExtentUnion gantryShape() {
  OxExtentUnion boxes;
  OxExtentUnion capsules;
  // The two tilted members lean towards each other. Half of one reaches 0.8128 * sin(35°) = 0.466
  // sideways, which cancels its x offset, and 0.8128 * cos(35°) = 0.666 along z, so with a
  // right-handed turn their upper ends meet near x = 0, z = 0.666. The third box is centred at
  // almost that height, so changing the length, angle or offset means reworking the other numbers.
  gantryMember(OxVector(0.025, 0.025, 0.8128), OxVector(-0.466, 0.0, 0.0), degrees(35.0), boxes, capsules);
  gantryMember(OxVector(0.025, 0.025, 0.8128), OxVector(0.466, 0.0, 0.0), degrees(-35.0), boxes, capsules);
  gantryMember(OxVector(0.025, 0.05, 1.4), OxVector(0.0, 0.0, 0.667), 0.0, boxes, capsules);
  // The union of capsules becomes the explicit bound in place of any volumes the union of boxes
  // already had; the boxes remain the shape itself.
  boxes.deleteBoundingVolumes();
  boxes.addExplicitBoundingVolume(capsules);
  return boxes;
}

/// The floating second body, drawn in the bounding-volume colours.
OxIndividualManipulator secondBody(Scene const& scene) {
  OxIndividualManipulator body;
  body.setLabel(scene.secondBody);
  body.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  // The body gets no joints here, so its base is its only means of moving. secondBodyDescription()
  // must say the same about the base.
  body.setIsFixedBase(false);
  OxIndividualManipulator::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("color0")), OxDataMap::boundingColor());
  body.setSurfaces(surfaces);
  if (scene.gantry) {
    body.setShape(gantryShape());
  } else {
    OxSphere sphere;
    sphere.setRadius(0.05);
    body.setShape(sphere);
  }
  // Both shapes get the mass properties of the small sphere, and the mass matrix in the body's
  // control core rests on these rather than on the size of the gantry.
  body.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(1.0, 0.05));
  // Comes after the shape has been set, since the sphere is fitted to it.
  body.fitAbsoluteBoundingSphere();
  return body;
}

// Labels and weights pair up by position, so both lists must have the same length; nothing here
// checks that. The constraint acts on the weighted sum of the named joints, and a single label
// with weight 1.0 constrains that joint alone.
OxLinearConstraintEndEffector jointConstraint(char const* link, std::vector<char const*> const& labels,
                                              std::vector<double> const& weights) {
  OxLinearConstraintEndEffector constraint;
  constraint.setLinkIdentifier(link);
  OxEndEffector::StringVector labelVector;
  for (char const* label : labels) labelVector.pushBack(std::string(label));
  constraint.setLinkLabels(labelVector);
  OxEndEffector::ValueVector weightVector;
  for (double weight : weights) weightVector.pushBack(weight);
  constraint.setLinkWeights(weightVector);
  return constraint;
}

OxFrameEndEffector softFrame(char const* link, OxCoordinateSystemTransformation const& frame) {
  OxFrameEndEffector endEffector;
  endEffector.setLinkIdentifier(link);
  endEffector.setFrame(frame);
  // A soft end-effector, in contrast to a hard constraint; the callers then add a motion filter or
  // relative-link data as they need.
  endEffector.setIsHardConstraint(false);
  return endEffector;
}

/// The gantry scene: the body held in place, both hands at a point.
OxEndEffectorSet gantryEndEffectors() {
  OxEndEffectorSet set;
  OxFrameEndEffector body = softFrame("base", OxCoordinateSystemTransformation());
  body.setMotionFilter(baseFilter(1.0));
  set.addEndEffector(body);
  OxPointMotionFilter pointFilter;
  pointFilter.setThreshold(0.2);
  // Each hand gets the same offset in its own link frame. A point end-effector controls position
  // only, so the hands' orientation stays free in this scene.
  for (char const* hand : {theFirstHand, theSecondHand}) {
    OxPointEndEffector point;
    point.setLinkIdentifier(hand);
    point.setPoint(OxVector(0.1, -0.1, 0.0));
    point.setPointMotionFilter(pointFilter);
    set.addEndEffector(point);
  }
  set.addEndEffector(jointConstraint("link_0", {"link_0"}, {1.0}));
  set.addEndEffector(jointConstraint("link_0_0", {"link_0_0"}, {1.0}));
  return set;
}

/// The grasping scene: the second hand keeps its place relative to the
/// first, and its shoulder joint follows the first shoulder's.
OxEndEffectorSet graspingEndEffectors() {
  OxEndEffectorSet set;
  OxFrameEndEffector body = softFrame("base", OxCoordinateSystemTransformation());
  body.setMotionFilter(baseFilter(1.0));
  set.addEndEffector(body);
  OxFrameEndEffector first =
      softFrame(theFirstHand, OxCoordinateSystemTransformation(OxVector(0.1, -0.1, 0.0)));
  // The same threshold as the hands have in the gantry scene, but in a general filter, because a
  // frame has an orientation as well as a position.
  OxGeneralMotionFilter firstFilter;
  firstFilter.setThreshold(0.2);
  first.setMotionFilter(firstFilter);
  set.addEndEffector(first);
  OxFrameEndEffector second = softFrame(theSecondHand, OxCoordinateSystemTransformation());
  // Makes the second hand's frame relative to the first hand instead of the world, so a motion of
  // the first hand carries the second along.
  OxEndEffectorRelativeLinkData relative;
  relative.setIsRelativeLink(true);
  relative.setRelativeLinkID(theFirstHand);
  second.setRelativeLinkData(relative);
  set.addEndEffector(second);
  set.addEndEffector(jointConstraint("link_0_0_1_0", {"link_0_0_1_0"}, {1.0}));
  // The weights form the difference between the first shoulder and the second: joint values of 0.5
  // and 0.3 give -0.3 + 0.5 = 0.2. Holding that value steady makes the second joint change by as
  // much as the first. Swapping the labels without the weights flips the sign.
  set.addEndEffector(jointConstraint("link_0_0_2_0", {"link_0_0_2_0", "link_0_0_1_0"}, {-1.0, 1.0}));
  set.addEndEffector(jointConstraint("link_0", {"link_0"}, {1.0}));
  set.addEndEffector(jointConstraint("link_0_0", {"link_0_0"}, {1.0}));
  return set;
}

/// The end-effector error filter over the joint-rate filter over `core`.
OxControlExpressionContainer filtered(OxExpressionElement const& core,
                                      OxExpressionGeneralColumn const& rateWeights,
                                      unsigned int errorWeights) {
  // Rates pass from the inside out: `core` produces them, the joint-rate filter takes them as its
  // unfiltered input, and the error filter takes that result in turn. The container holds the
  // outermost filter as its top element.
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(core);
  rateFilter.setThreshold(0.15);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(column(errorWeights, 1.0));
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);
  errorFilter.setThreshold(0.2);
  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  return expression;
}

/// The robot's AB core weighs its narrowed joint-limit term against the
/// collision term; the wrist and elbow joints (odd indices 5 to 15) move
/// less readily.
OxControlExpressionContainer robotExpression(Scene const& scene, unsigned int joints) {
  OxControlExpressionMatrixToAB matrix;
  // The gantry scene puts a plain column of ones where the grasping scene uses the robot's mass
  // matrix. The length 25 is a literal and does not follow `joints`.
  if (scene.gantry) {
    matrix.setChild(column(25, 1.0));
  } else {
    matrix.setChild(OxControlExpressionMassMatrix());
  }

  // Starts from the test object and overrides three settings; the others keep the values
  // testObject() gives them.
  OxControlExpressionJointLimitAvoidance jointLimits = OxControlExpressionJointLimitAvoidance::testObject();
  jointLimits.setAvoidanceZone(0.1);
  jointLimits.setFractional(true);
  jointLimits.setExponent(3.0);
  // The joint-limit vector is wrapped into AB form so that it can be added to the collision term,
  // which is already in that form.
  OxControlExpressionVectorToAB jointLimitsAB;
  jointLimitsAB.setChild(jointLimits);
  OxExpressionTimes jointLimitTerm;
  jointLimitTerm.setLeft(constant(-50.0));
  jointLimitTerm.setRight(jointLimitsAB);

  OxControlExpressionCollisionAvoidanceAB collisions;
  collisions.setAvoidanceDistance(0.05);
  collisions.setBoundaryValue(30.0);
  collisions.setCheckEnvironmentCollisions(true);
  // The pairs that count as self-collisions come from the map that prepareRobot() puts on the
  // robot.
  collisions.setCheckSelfCollision(scene.gantry);
  collisions.setExponent(3.0);
  OxExpressionTimes collisionTerm;
  collisionTerm.setLeft(constant(0.3));
  collisionTerm.setRight(collisions);

  // The vector handed to the core is -50 times the joint-limit term plus 0.3 times the collision
  // term, so changing either constant shifts the balance between the two.
  OxExpressionPlus vector;
  vector.setLeft(jointLimitTerm);
  vector.setRight(collisionTerm);
  OxControlExpressionABCore core;
  core.setMatrixElement(matrix);
  core.setVectorElement(vector);
  core.setScalarElement(constant(scene.coreScalar));

  OxExpressionGeneralColumn rateWeights = column(joints, 0.1);
  // Indices 5, 7, 9, 11, 13 and 15 get eleven times the weight of the others. This needs at least
  // 16 joints, which prepareRobot() has checked before this runs.
  for (unsigned int i = 5; i <= 15; i += 2) rateWeights.setValue(i, 1.1);
  return filtered(core, rateWeights, 3);
}

/// The second body follows a soft frame end-effector of its own under a
/// mass-matrix core.
OxIndividualVelocityControlDescription secondBodyDescription(OxIndividualManipulator const& body,
                                                             Scene const& scene) {
  OxManipulatorLink::LinkPointerVector leaves;
  body.collectLeafLinks(leaves);
  OxFrameEndEffector frame;
  // Attaches to the first leaf link, or to the body's own label when no leaf is collected.
  frame.setLinkIdentifier(leaves.empty() ? body.label() : leaves[0]->label());
  frame.setMotionFilter(baseFilter(10.0));
  frame.setIsHardConstraint(false);
  // The same offset as the first hand's frame has in the grasping scene; the gantry's frame keeps
  // its default.
  if (!scene.gantry) frame.setFrame(OxCoordinateSystemTransformation(OxVector(0.1, -0.1, 0.0)));
  OxEndEffectorSet set;
  set.addEndEffector(frame);

  OxControlExpressionCore core;
  core.setMatrixElement(OxControlExpressionMassMatrix());
  core.setVectorElement(OxControlExpressionJointLimitAvoidance());
  core.setScalarElement(constant(1.0));
  OxIndividualVelocityControlDescription description;
  // The rate weights cover the base as well as the joints because the body floats; the robot's
  // weights count joints alone. This error filter gets six weights, the robot's three.
  description.setControlExpression(filtered(core, column(body.jointAndBaseDof(), 0.1), 6));
  description.setEndEffectorSet(set);
  description.setIsFixedBase(false);
  return description;
}

/// The robot (manipulator 0 of the loaded model) made ready for the scene;
/// false, with a message, when the model lacks what the scene takes from it.
bool prepareRobot(OxSystemSimulation const& loaded, OxIndividualManipulator& robot) {
  Ox::Print& print = Ox::Print::instance();
  OxManipulatorSystem::ManipulatorVector const& manipulators = loaded.statedSystem().system().manipulators();
  if (manipulators.size() == 0) {
    print.write(4, "\t\tThe TAMSEL model holds no manipulator\n");
    return false;
  }
  // Assigned to the caller's object, so the changes below leave the loaded simulation as it was.
  // On a later failure `robot` may be left partly prepared and should not be used.
  robot = manipulators[0];
  if (robot.jointDof() < theNeededJoints) {
    print.write(4, "\t\tThe TAMSEL robot has %u joints, the scene needs %u\n", robot.jointDof(),
                theNeededJoints);
    return false;
  }
  // The second capsule is tried only if the first succeeded; shrinkCapsule() has already printed
  // the reason when either fails.
  if (!shrinkCapsule(robot, "base", 0.2) || !shrinkCapsule(robot, "link_0_0", 0.45)) return false;
  robot.setSelfCollisionLinkMap(armAgainstArm(robot));
  return true;
}

// Loads and prepares the robot, sets it beside the second body, puts both under control and writes
// the result to the scene's file. A failed step returns false before anything is written.
bool buildScene(Scene const& scene) {
  Ox::Print& print = Ox::Print::instance();
  OxSystemSimulation simulation;
  if (!OxDemoModel::load(simulation, "tamsel", "tamselWithLegs_straight.oxz")) {
    print.write(4, "\tCouldn't load TAMSEL\n");
    return false;
  }
  print.write(4, "\t\t TAMSEL Loaded\n");
  OxIndividualManipulator robot;
  if (!prepareRobot(simulation, robot)) return false;
  OxIndividualManipulator const body = secondBody(scene);

  OxManipulatorSystem system;
  OxManipulatorSystem::ManipulatorVector manipulators;
  // The order matters: the robot is manipulator 0 and the second body 1, and both the position
  // states and the control descriptions below rely on it.
  manipulators.pushBack(robot);
  manipulators.pushBack(body);
  system.setManipulators(manipulators);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  if (!scene.gantry) {
    // The positions and the state are copies, so the pose takes effect only through
    // setPositionStates() followed by setState().
    OxManipulatorSystemState::PositionStates positions = stated.state().positionStates();
    for (unsigned int i = 0; i < theNeededJoints; ++i)
      positions[0].jointPositions()[i].value() = theGraspingPose[i];
    // Moves the second body from its default place to its start position in the grasping scene.
    positions[1].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(-0.38, 0.6792, 0.44685)));
    OxManipulatorSystemState state = stated.state();
    state.setPositionStates(positions);
    stated.setState(state);
  }
  OxVisualizableStatedSystem visualizable;
  // Made after the pose has been set, so that it takes over the start positions.
  visualizable.setFromStatedSystem(stated, 2.0);

  OxIndividualVelocityControlDescription robotDescription;
  robotDescription.setControlExpression(robotExpression(scene, robot.jointDof()));
  robotDescription.setEndEffectorSet(scene.gantry ? gantryEndEffectors() : graspingEndEffectors());
  OxVelocityControlSystem velocity;
  // Added in the order of the manipulators: the robot's description first, then the second body's.
  velocity.addControlDescription(robotDescription);
  velocity.addControlDescription(secondBodyDescription(body, scene));

  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setTimeStep(scene.positionTimeStep);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  // Control is given a pointer to the stated system inside `visualizable`, which therefore has to
  // stay alive while `control` is in use.
  control.setStatedSystem(&visualizable.statedSystem());
  control.setCollisionAvoidanceMode(2);
  control.setBvhPrecisionLevel(1);
  control.setTime(0.0);
  if (!simulation.setFromPositionControlSystem(control, visualizable.visualizationParameters())) return false;

  // The view and its camera settings are edited as copies and handed back from the inside out. The
  // eye sits on the positive x axis, looking at the origin with z up.
  OxVisualizationParameters view = simulation.visualizationParameters();
  OxPovParameters pov = view.povParameters();
  pov.setEyepoint(OxVector(1.0, 0.0, 0.0));
  pov.setCenterOfInterest(OxVector(0.0, 0.0, 0.0));
  pov.setUp(OxVector(0.0, 0.0, 1.0));
  view.setPovParameters(pov);
  simulation.setVisualizationParameters(view);

  if (!scene.gantry)
    print.write(4, "\t\tWrite XML File for TAMSEL With TAMSEL Grasping Collision Avoidance Demo\n");
  // Receives the simulation as read from the file and is not used after the call.
  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(simulation, scene.file, "\t\tRead File\n", "\tFile comparison failed\n",
                                      readBack);
}

}  // namespace

// Runs the shared build with the gantry as second body; the result is false if any step fails.
bool OxTestSimulationBuilder::buildTAMSELWithGantryCollisionAvoidanceDemo() {
  return buildScene(theGantryScene);
}

// Runs the same build with the sphere as second body and the two hands coupled.
bool OxTestSimulationBuilder::buildTAMSELWithAvoidanceZoneAndTwoHandedGraspingDemo() {
  return buildScene(theGraspingScene);
}
