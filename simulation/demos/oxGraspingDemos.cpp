// The grasping demos: the humanoid's hand grasps, presses on and lifts the
// capsule, the sphere and the ground of the grasping scene in turn; and one
// two-armed robot made of the Rovel arm and a turned copy of it.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionContainer.h"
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
#include "control/force/oxDesiredForce.h"
#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "grasping/oxBaseHandGraspingModule.h"
#include "grasping/oxGraspDescriptor.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// ---- The fixed-base grasping demo ----

/// The objects of the scene in the order they are grasped.
unsigned int const theObjects[3] = {2, 1, 3};
/// The ground is only touched: no force phase, no release.
unsigned int const theGround = 3;

/// Where fingertips 1 to 5 are released during the lift: at A + B at lift
/// step 10, at A + B/2 after it (system coordinates).
struct Release {
  OxVector a;
  OxVector b;
};
// Entry k belongs to end-effector k + 1, because end-effector 0 is the palm. The first fingertip,
// for example, goes to x = 0.0962588 - 0.02 = 0.0762588 at lift step 10 and to 0.0962588 - 0.01 =
// 0.0862588 afterwards.
Release const theReleases[5] = {
    {OxVector(0.0962588, 0.0847967, 0.000463304), OxVector(-0.02, -0.03, -0.06)},
    {OxVector(0.192618, 0.0343403, 0.0103396), OxVector(-0.04, -0.005, -0.07)},
    {OxVector(0.192972, 0.00368766, 0.010285), OxVector(-0.05, -0.01, -0.07)},
    {OxVector(0.174519, -0.0339006, -0.0291847), OxVector(-0.04, 0.0075, -0.03)},
    {OxVector(0.170323, -0.0675315, -0.0270887), OxVector(-0.04, 0.0175, -0.03)},
};

// Forty of these steps make up the 1.75 time units over which closeFingers() spreads the closing;
// change the step, the count and the 1.75 together.
double const theClosingStep = 0.04375;
double const theForceStep = 1.0 / 30.0;

/// The driven simulation, its state and its running time across the passes.
struct GraspRun {
  // The simulation is held by reference and must outlive the run.
  explicit GraspRun(OxSystemSimulation& driven) : simulation(driven) {}

  OxSystemSimulation& simulation;
  OxManipulatorSystemState state;
  // Runs on from one object to the next and is not set back between passes, because
  // calculateState() is given the total time and not a step length.
  double time = 0.0;
  // The step of the phase that ran last before the lift: theClosingStep for the ground,
  // theForceStep for an object that was pressed.
  double liftStep = theClosingStep;

  void step(double dt) {
    // Time moves first, so the state is calculated for the end of the step.
    time += dt;
    simulation.calculateState(time, state);
  }
};

/// Moves the hand to the pre-grasp pose; false, with a message, when the
/// palm does not come within 1e-5 of it in 40 steps.
bool reachPreGrasp(GraspRun& run, OxBaseHandGraspingModule& hand) {
  // Required by the call but not looked at: the set is installed here in either case, since the
  // hand may still have the set of the previous object.
  bool changed = false;
  run.simulation.setEndEffectorSet(hand.endEffectorSet(0.0, changed), 0);
  OxManipulatorEndEffectorPlacement const preGrasp = hand.endEffectorPositions(0.0);
  run.simulation.setDesiredPlacement(preGrasp, 0);
  // Without an end-effector there is nothing to compare with. The loop then runs through its 40
  // steps and the pass is reported as not converged.
  bool const hasTarget = preGrasp.numEndEffectors() > 0;
  for (unsigned int i = 0; i < 40; ++i) {
    // The printed time counts from the start of this phase, unlike run.time, which covers the
    // whole run.
    std::cout << "\t\t\tInitialization time: " << i * 0.1 << std::endl;
    run.step(0.1);
    // Fetched again after each step, as the placements change with the state. The comparison
    // covers the palm's position and not its orientation.
    OxSystemSimulation::Placements const& actual = run.simulation.actualPlacementVector();
    if (hasTarget && actual.size() > 0 && actual[0].numEndEffectors() > 0 &&
        actual[0].offsetTransformations()[0].translation().approxEq(
            preGrasp.offsetTransformations()[0].translation(), 1e-5))
      return true;
  }
  Ox::Print::instance().write(4, "\t\tConvergence failed\n");
  return false;
}

void closeFingers(GraspRun& run, OxBaseHandGraspingModule& hand) {
  for (unsigned int j = 0; j < 40; ++j) {
    std::cout << "\t\t\tGrasping time: " << j * theClosingStep << std::endl;
    // Goes from 0 to almost closed: j = 20 gives 0.875 / 1.75 = 0.5, and the last step, j = 39,
    // gives 0.975. The full 1.0 is first asked for in lift().
    double const fraction = std::min(j * theClosingStep / 1.75, 1.0);
    bool rebuilt = false;
    OxEndEffectorSet const& set = hand.endEffectorSet(fraction, rebuilt);
    // The set can change while the fingers close, and is installed again just when the module
    // reports a rebuild. This comes before the placement, so that the new targets meet the
    // end-effectors they were made for.
    if (rebuilt) run.simulation.setEndEffectorSet(set, 0);
    run.simulation.setDesiredPlacement(hand.endEffectorPositions(fraction), 0);
    run.step(theClosingStep);
  }
  // The ground's pass goes straight from here to the lift; for the other objects pressOn()
  // replaces this value.
  run.liftStep = theClosingStep;
}

// Changes the hand from following positions to pressing with the grasp forces. Force control is
// still on when this returns, and lift() relies on that for its first ten steps.
void pressOn(GraspRun& run, OxBaseHandGraspingModule& hand) {
  run.simulation.setEndEffectorSet(hand.endEffectorSetForForceControl(), 0);
  OxManipulatorEndEffectorPlacement const pressing = hand.endEffectorPositionsForForceControl();
  run.simulation.setDesiredPlacement(pressing, 0);
  OxSystemSimulation::DesiredForces forces = hand.graspForces();
  unsigned int const manipulators = run.simulation.statedSystem().system().manipulators().size();
  // The hand's forces stand for manipulator 0, so the loop starts at 1 and adds an empty list for
  // each of the others. In a system of four manipulators it adds three.
  for (unsigned int m = 1; m < manipulators; ++m)
    forces.pushBack(OxXmlVectorType<OxXmlVectorType<OxDesiredForce> >());
  run.simulation.setDesiredForceVec3D(forces);
  run.simulation.setIsForceControlOn(true);
  // Three steps of 1/30 let the forces act for 0.1 time units before the lift begins.
  for (unsigned int k = 0; k < 3; ++k) {
    std::cout << "\t\t\tGrasping force time: " << k * theForceStep << std::endl;
    run.simulation.setDesiredPlacement(pressing, 0);
    run.step(theForceStep);
  }
  run.liftStep = theForceStep;
}

/// Raises the hand 0.15 up and 0.02 back over ten steps and holds it there;
/// from step 10 on, the fingertips of a grasped body open to their release
/// points.
void lift(GraspRun& run, OxBaseHandGraspingModule& hand, unsigned int object) {
  bool const pressed = object != theGround;
  // For the three objects of this demo `pressed` and `releases` agree. They differ for another
  // index, such as 0, which would be pressed and raised but not let go, since the release points
  // belong to objects 1 and 2.
  bool const releases = object == 1 || object == 2;
  // Steps 0 to 9 raise the hand, step 10 reaches the full height, and steps 11 to 18 hold it
  // there.
  for (unsigned int w = 0; w < 19; ++w) {
    bool rebuilt = false;
    OxManipulatorEndEffectorPlacement base;
    if (pressed) {
      // Installed once, at the first step. From step 10 on, the release branch below puts the
      // position-control set in its place.
      if (w == 0) run.simulation.setEndEffectorSet(hand.endEffectorSetForForceControl(), 0);
      base = hand.endEffectorPositionsForForceControl();
    } else {
      run.simulation.setIsForceControlOn(false);
      OxEndEffectorSet const& set = hand.endEffectorSet(1.0, rebuilt);
      if (w == 0 || rebuilt) run.simulation.setEndEffectorSet(set, 0);
      base = hand.endEffectorPositions(1.0);
    }
    // The offset is added to a fresh copy of the base pose in each step, so the rise does not add
    // up from step to step.
    OxManipulatorEndEffectorPlacement raised = base;
    if (raised.numEndEffectors() > 0) {
      OxCoordinateSystemTransformation palm = raised.offsetTransformations()[0];
      // At w = 5 the factor is 0.5 and the palm stands 0.075 up and 0.01 back; from w = 10 on
      // min() holds the factor at 1.
      palm.setTranslation(palm.translation() + OxVector(0.0, 0.15, -0.02) * std::min(w / 10.0, 1.0));
      raised.setOffsetInSystem(0, palm);
    }
    if (releases && w >= 10) {
      // The fingers can open only when they follow positions again, so force control goes off and
      // the position set comes back before their targets are given.
      run.simulation.setIsForceControlOn(false);
      run.simulation.setEndEffectorSet(hand.endEffectorSet(1.0, rebuilt), 0);
      // Room for the palm at 0 and the five fingertips at 1 to 5. The loop below fills in the
      // fingertips.
      raised.resize(6);
      for (unsigned int k = 0; k < 5; ++k) {
        OxVector const b = w == 10 ? theReleases[k].b : theReleases[k].b * 0.5;
        // These targets are fixed points in the system and do not move with the raised palm. A
        // change to the lift height or to the scene calls for new release points.
        raised.setOffsetInSystem(k + 1, OxCoordinateSystemTransformation(theReleases[k].a + b));
      }
    }
    run.simulation.setDesiredPlacement(raised, 0);
    run.step(run.liftStep);
  }
}

/// One pass over an object; false when the pre-grasp pose was not reached
/// (the pass goes on regardless). A scene without the left hand's module
/// skips the pass.
bool graspPass(GraspRun& run, OxManipulatorGraspingModule const& modules, unsigned int object) {
  OxBaseHandGraspingModule* hand = modules.getGraspingModule("left");
  if (!hand) return true;
  Ox::Print::instance().write(4, "\t\tHand Available\n");
  OxGraspDescriptor request;
  request.graspType = "fingertip";
  request.graspParameter = 5;
  OxStatedSystem const& stated = run.simulation.statedSystem();
  // Must come before the phases below, which ask the hand for the sets, poses and forces of this
  // grasp. The same scene is passed twice, once with the index of the object and once with
  // manipulator 0, the one that the phases drive.
  hand->calculateGrasp(request, stated, object, stated, 0);
  // The result is kept and returned at the end, so a missed pose marks the demo as failed without
  // stopping the pass.
  bool const reached = reachPreGrasp(run, *hand);
  closeFingers(run, *hand);
  if (object != theGround) pressOn(run, *hand);
  Ox::Print::instance().write(4, "\t\tStart Lifting\n");
  lift(run, *hand, object);
  return reached;
}

// ---- The two-armed Rovel robot ----

/// The right arm's placement: a half turn about z, 0.3105 along x.
OxCoordinateSystemTransformation rightArmPlacement() {
  OxOrientation halfTurn;
  halfTurn.setFrom123Euler(0.0, 0.0, M_PI);
  // Under this placement a point (x, y, z) goes to (0.3105 - x, 0.0025 - y, z), so the second arm
  // faces the opposite way: (0.1, 0, 0) lands at (0.2105, 0.0025, 0).
  return OxCoordinateSystemTransformation(OxVector(0.3105, 0.0025, 0.0), halfTurn);
}

struct LinkPair {
  char const* first;
  char const* second;
};

/// The pairs checked for self-collision beyond those with the base: each
/// palm against the other arm's palm, elbow and wrist.
LinkPair const theCheckedPairs[] = {
    {"GripperPalm.3DSbase", "GripperPalm.3DSbase_right"}, {"GripperPalm.3DSbase", "ElbowPitch.3dsbase_right"},
    {"GripperPalm.3DSbase", "WristRoll.3dsbase_right"},   {"GripperPalm.3DSbase", "WristPitch.3DSbase_right"},
    {"GripperPalm.3DSbase_right", "ElbowPitch.3dsbase"},  {"GripperPalm.3DSbase_right", "WristRoll.3dsbase"},
    {"GripperPalm.3DSbase_right", "WristPitch.3DSbase"},
};

/// The capsule-bounded base shape of an arm; null, with a message, when
/// its base has no shape.
std::unique_ptr<OxShape> cappedBaseShape(OxIndividualManipulator const& arm) {
  // The shape still belongs to the arm, which is const; the changes below are made on a clone that
  // the caller then owns.
  OxShape const* shape = arm.shapeContainer().topElement();
  if (!shape) {
    Ox::Print::instance().write(4, "\t\tThe Rovel arm's base has no shape\n");
    return nullptr;
  }
  std::unique_ptr<OxShape> capped(static_cast<OxShape*>(shape->clone()));
  // The old volumes go first, so that the capsule is the one bounding volume left.
  capped->deleteBoundingVolumes();
  capped->addBoundingVolume(OxShape::OxCapsuleType);
  return capped;
}

/// The left arm and its copy moved by `placement` on one base; false, with a
/// message, when the arm has no base shape or no link.
bool twoArmed(OxIndividualManipulator const& left, OxCoordinateSystemTransformation const& placement,
              OxIndividualManipulator& robot) {
  // Both checks come before the first change to `robot`, so a false result leaves it as it was.
  // They also cover the copy, whose link and base shape are used below without another test.
  OxManipulatorLink const* firstLink = left.linkByIndex(0);
  if (!firstLink) {
    Ox::Print::instance().write(4, "\t\tThe Rovel arm has no link\n");
    return false;
  }
  std::unique_ptr<OxShape> leftBase = cappedBaseShape(left);
  if (!leftBase) return false;
  OxExtentUnion base;
  base.addShapeToUnion(*leftBase);
  OxIndividualManipulator const copy = left;
  // The copy has the base shape that the left arm has.
  std::unique_ptr<OxShape> rightBase = cappedBaseShape(copy);
  // The base shape and the link tree of the copy must be moved by the same placement, or the right
  // arm would come away from its half of the base.
  rightBase->transformBy(placement);
  base.addShapeToUnion(*rightBase);
  base.addBoundingVolume(OxShape::OxCapsuleType);

  robot.setShape(base);
  OxManipulatorLink::LinkVector arms;
  arms.pushBack(*firstLink);
  arms.pushBack(*copy.linkByIndex(0));
  arms[0].deleteBoundingVolumes();
  arms[1].transformLinkTreeBy(placement);
  // The suffix tells the two arms apart wherever links are found by label: "GripperPalm.3DSbase"
  // of the copy becomes "GripperPalm.3DSbase_right". The checked pairs and the end-effectors use
  // these names, so changing the suffix means changing them too.
  arms[1].appendToAllLabels("_right");
  robot.setChildLinks(arms);
  // The volumes that came with the links are cleared before new capsules are made for the
  // assembled robot.
  robot.deleteBoundingVolumes();
  robot.addCapsuleBoundingVolumeToLinks();

  OxManipulatorSelfCollisionLinkMap map;
  // Built after the links and their labels are final, because the entries below are addressed by
  // label.
  map.buildMapFromSystem(robot);
  // The index -2 stands for the base, as it does for the springs of the buckyball demo. Its label
  // is read from the robot instead of being spelled out like the others.
  std::string const baseLabel = robot.linkByIndex(static_cast<std::uint32_t>(-2))->label();
  map.setLinkCollisionCanditateByIdentifier(baseLabel, "GripperPalm.3DSbase", true);
  map.setLinkCollisionCanditateByIdentifier(baseLabel, "GripperPalm.3DSbase_right", true);
  for (LinkPair const& pair : theCheckedPairs)
    map.setLinkCollisionCanditateByIdentifier(pair.first, pair.second, true);
  robot.setSelfCollisionLinkMap(map);
  return true;
}

OxPointEndEffector palmPoint(char const* link) {
  // Both palms are made here and so share the same threshold and gain.
  OxPointMotionFilter filter;
  filter.setThreshold(0.8);
  filter.setLinearGain(10.0);
  OxPointEndEffector point;
  point.setLinkIdentifier(link);
  point.setPoint(OxVector(0.1, 0.0, 0.0));
  point.setPointMotionFilter(filter);
  return point;
}

/// A constraint on the weighted sum of the named links' joints.
OxLinearConstraintEndEffector fingerSum(char const* link, std::vector<char const*> const& summed) {
  OxEndEffector::StringVector labels;
  OxEndEffector::ValueVector weights;
  // Labels and weights are filled side by side and must stay equal in number. With weights of 1.0
  // the constraint acts on the plain sum of the joints, and with a single label on that joint
  // alone.
  for (char const* label : summed) {
    labels.pushBack(OxXmlBasicType<std::string>(std::string(label)));
    weights.pushBack(OxXmlBasicType<double>(1.0));
  }
  OxLinearConstraintEndEffector constraint;
  constraint.setLinkIdentifier(link);
  constraint.setLinkLabels(labels);
  constraint.setLinkWeights(weights);
  return constraint;
}

/// Both palms, and the fingers of each gripper coupled; the right gripper's
/// first constraint sums its F1 joint, as the left one's sums F2.
OxEndEffectorSet bothGrippers() {
  // The order in which the end-effectors are added is their order in the set: the two palms first,
  // then two constraints for the left gripper and two for the right.
  OxEndEffectorSet set;
  set.addEndEffector(palmPoint("GripperPalm.3DSbase"));
  set.addEndEffector(palmPoint("GripperPalm.3DSbase_right"));
  set.addEndEffector(fingerSum("GripperF2.3DSbase", {"GripperF2.3DSbase"}));
  set.addEndEffector(fingerSum("GripperF1.3DSbase", {"GripperF1.3DSbase", "GripperF2.3DSbase"}));
  set.addEndEffector(fingerSum("GripperF2.3DSbase_right", {"GripperF1.3DSbase_right"}));
  set.addEndEffector(
      fingerSum("GripperF1.3DSbase_right", {"GripperF1.3DSbase_right", "GripperF2.3DSbase_right"}));
  return set;
}

OxExpressionScalarConstant constant(double value) {
  OxExpressionScalarConstant c;
  c.setScalar(value);
  return c;
}

OxExpressionGeneralColumn column(unsigned int n, double value) {
  OxExpressionGeneralColumn c;
  c.assign(n, value);
  return c;
}

// Builds the expression from the inside out: the mass matrix as its matrix part, -4 times the
// joint-limit term plus 0.2 times the collision term as its vector part, and the constant 0.1 as
// its scalar part.
OxControlExpressionABCore selfAvoidingCore() {
  OxControlExpressionCollisionAvoidanceAB collisions;
  collisions.setAvoidanceDistance(0.05);
  collisions.setBoundaryValue(30.0);
  // The robot is the sole manipulator of its system, so just the self-collision check is turned
  // on. Which links it covers is decided by the map set in twoArmed().
  collisions.setCheckEnvironmentCollisions(false);
  collisions.setCheckSelfCollision(true);
  collisions.setExponent(2.0);
  OxControlExpressionVectorToAB jointLimits;
  // The joint-limit expression is wrapped by the adapter, while the collision expression enters
  // the sum as it is.
  jointLimits.setChild(OxControlExpressionJointLimitAvoidance::testObject());
  OxExpressionTimes jointLimitTerm;
  jointLimitTerm.setLeft(constant(-4.0));
  jointLimitTerm.setRight(jointLimits);
  OxExpressionTimes collisionTerm;
  collisionTerm.setLeft(constant(0.2));
  collisionTerm.setRight(collisions);
  OxExpressionPlus vector;
  vector.setLeft(jointLimitTerm);
  vector.setRight(collisionTerm);
  OxControlExpressionMatrixToAB matrix;
  matrix.setChild(OxControlExpressionMassMatrix());
  OxControlExpressionABCore core;
  core.setMatrixElement(matrix);
  core.setVectorElement(vector);
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(0.1));
  return core;
}

// Wraps the core in two layers: the joint-rate filter takes the core's rates, and the end-effector
// error filter takes the output of that. The outer filter becomes the top element, so evaluation
// starts there.
OxControlExpressionContainer filtered(OxControlExpressionABCore const& core, unsigned int joints) {
  OxControlExpressionJointRateFilter rateFilter;
  // One weight per joint, so `joints` has to be the joint count of the finished robot with both
  // arms and not that of a single arm.
  rateFilter.setWeightsElement(column(joints, 0.1));
  rateFilter.setUnfilteredRatesElement(core);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(column(6, 1.0));
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);
  errorFilter.setStopsAtCollisions(true);
  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  return expression;
}

}  // namespace

bool OxTestSimulationBuilder::buildFixedBaseGraspingDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tTest Fixed Base Simulation With Grasping\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const written = *builder.testSimulationWithGrasping();
  print.write(4, "\t\tWrite File\n");
  OxSystemSimulation driven;
  bool result = OxDemoFile::writeAndReadBack(written, "simulationWithGrasping.xml.gz", "\t\tRead File\n",
                                             "\tFile comparison failed\n", driven);
  // The passes drive the simulation that was read back, not the one that was written, so they also
  // exercise what came through the file.
  OxSystemSimulation::GraspingModules const& modules = driven.manipulatorGraspingModules();
  if (modules.size() == 0) {
    print.write(4, "\t\tThe grasping simulation holds no grasping module\n");
    result = false;
  } else {
    GraspRun run(driven);
    // graspPass() stands to the left of && so that a failed pass does not keep the remaining
    // objects from being tried.
    for (unsigned int object : theObjects) result = graspPass(run, modules[0], object) && result;
  }
  print.write(4, "\t\tWrite File\n");
  // Takes back the time that the passes ran up before the final state is written.
  driven.resetTime();
  // The write comes first in the expression, so the finish file is written even when an earlier
  // step failed.
  return OxDemoFile::write(driven, "simulationWithGraspingFinish.xml.gz") && result;
}

bool OxTestSimulationBuilder::buildBiHandedRovelDemo() {
  Ox::Print& print = Ox::Print::instance();
  OxSystemSimulation loaded;
  if (!OxDemoModel::load(loaded, "rovel", "rovel.oxz")) {
    print.write(4, "OxTrainingDay5::example4()-->Unable to load rovel\n");
    return false;
  }
  print.write(4, "Rovel loaded\n");
  // A reference into `loaded`, which has to stay alive until twoArmed() has copied what it needs.
  OxManipulatorSystem::ManipulatorVector const& arms = loaded.statedSystem().system().manipulators();
  if (arms.size() == 0) {
    print.write(4, "\t\tThe Rovel model holds no manipulator\n");
    return false;
  }
  OxIndividualManipulator robot;
  if (!twoArmed(arms[0], rightArmPlacement(), robot)) return false;

  OxStatedSystem stated;
  stated.setFromManipulator(robot);
  OxVisualizableStatedSystem scene;
  scene.setStatedSystem(stated);
  OxSystemSimulation simulation;
  simulation.setFromVisualizableStatedSystem(scene);
  // Refers to the robot held by the simulation, so the joint count used below is that of the model
  // that will be controlled.
  OxIndividualManipulator const& placed = simulation.statedSystem().system().manipulators()[0];

  OxManipulatorLink::LinkPointerVector leaves;
  placed.collectLeafLinks(leaves);
  print.write(0, "Num Leaf Nodes (%ld)\n", static_cast<long>(leaves.size()));
  OxEndEffectorSet const set = bothGrippers();
  OxControlExpressionABCore const core = selfAvoidingCore();
  print.write(0, "Joint DOF: (%d)\n", static_cast<int>(placed.jointDof()));
  OxControlExpressionContainer const expression = filtered(core, placed.jointDof());
  print.write(0, "15920\n");

  OxIndividualVelocityControlDescription description;
  description.setControlExpression(expression);
  description.setEndEffectorSet(set);
  OxVelocityControlSystem velocity;
  velocity.addControlDescription(description);
  print.write(0, "15928\n");
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  print.write(0, "15931\n");
  // Passes a pointer into `simulation`, which therefore has to outlive `control`; being declared
  // earlier, it is destroyed later.
  control.setStatedSystem(&simulation.statedSystem());
  control.setCollisionAvoidanceMode(2);
  simulation.setPositionControlSystem(control);

  // Works on copies from the outside in, then stores them back from the inside out: `pov` into
  // `view`, and `view` into the simulation. Leaving out either step would lose the new camera.
  OxVisualizationParameters view = simulation.visualizationParameters();
  OxPovParameters pov = view.povParameters();
  OxVector const& coi = pov.centerOfInterest();
  OxVector const& eye = pov.eyepoint();
  // Printed before the setters run, so the output shows the view as it was before the change.
  print.write(0, "CoI (%g,%g,%g)\n", coi.x, coi.y, coi.z);
  print.write(0, "eyepoint (%g,%g,%g)\n", eye.x, eye.y, eye.z);
  pov.setEyepoint(OxVector(0.14258521790355572, -7.286849075729538, 1.1187086512443862));
  pov.setCenterOfInterest(OxVector(0.1561267930511788, -0.07150216658698438, 0.3280995072165028));
  view.setPovParameters(pov);
  simulation.setVisualizationParameters(view);
  print.write(0, "15935\n");

  bool const written = OxDemoFile::write(simulation, "rovelBiHandedSimulation.xml.gz");
  print.write(0, "15939\n");
  print.write(0, "15942\n");
  return written;
}
