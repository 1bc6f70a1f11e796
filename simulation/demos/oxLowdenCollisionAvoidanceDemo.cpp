// The Lowden arm of the demo data under position control that keeps it away
// from its joint limits and from collisions with its surroundings through
// an articulated-body core, one point end-effector on its first leaf.
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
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
#include "control/velocity/oxSoftConstraintHandlerContainer.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/demos/oxDemoModel.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxColor.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// The starting joint angles, one per joint of the arm.
double const theStartingJoints[] = {-0.013672, 0.018433, 0.0419407, -0.5};
// Four here, counted from the array so that an angle added or removed changes it too. armAlone()
// refuses an arm with another joint count, which keeps the posture and the arm in step.
unsigned int const theJoints = sizeof(theStartingJoints) / sizeof(theStartingJoints[0]);

OxExpressionScalarConstant constant(double value) {
  OxExpressionScalarConstant c;
  c.setScalar(value);
  return c;
}

// A column of n equal weights; n has to match what is weighted, here the four joint rates or the
// three components of the point error.
OxExpressionGeneralColumn column(unsigned int n, double value) {
  OxExpressionGeneralColumn c;
  c.assign(n, value);
  return c;
}

OxEndEffectorSet palmPoint(std::string const& leaf) {
  OxPointMotionFilter filter;
  filter.setThreshold(1.0);
  filter.setLinearGain(100.0);
  OxPointEndEffector point;
  point.setLinkIdentifier(leaf);
  point.setPoint(OxVector(0.0, -0.18, -0.32));
  point.setPointMotionFilter(filter);
  // Soft, so the goal is weighed by the handler that avoidanceExpression() puts into the core
  // instead of being imposed exactly, and avoidance can pull the point away from it.
  point.setIsHardConstraint(false);
  OxEndEffectorSet set;
  set.addEndEffector(point);
  return set;
}

/// -2 times the joint-limit term plus 0.2 times the collision term, solved
/// in articulated-body form under a weighted-least-squares handler of the
/// soft constraints, under the joint-rate and end-effector error filters.
OxControlExpressionContainer avoidanceExpression(unsigned int joints) {
  OxControlExpressionCollisionAvoidanceAB collisions;
  collisions.setAvoidanceDistance(0.05);
  collisions.setBoundaryValue(30.0);
  // This term looks at the surroundings and leaves contacts between the arm's own links out.
  collisions.setCheckEnvironmentCollisions(true);
  collisions.setCheckSelfCollision(false);
  collisions.setExponent(2.0);

  // The joint-limit vector is converted to articulated-body form first, because it is added to the
  // collision term, which is in that form already.
  OxControlExpressionVectorToAB jointLimits;
  jointLimits.setChild(OxControlExpressionJointLimitAvoidance::testObject());
  OxExpressionTimes jointLimitTerm;
  // The factors set the balance of the two terms: where both children yield 1, the sum receives
  // -2.0 from the joint limits and 0.2 from the collisions, ten times less and of opposite sign.
  jointLimitTerm.setLeft(constant(-2.0));
  jointLimitTerm.setRight(jointLimits);
  OxExpressionTimes collisionTerm;
  collisionTerm.setLeft(constant(0.2));
  collisionTerm.setRight(collisions);
  OxExpressionPlus vector;
  vector.setLeft(jointLimitTerm);
  vector.setRight(collisionTerm);

  OxControlExpressionMatrixToAB matrix;
  matrix.setChild(OxControlExpressionMassMatrix());
  OxWlsSoftConstraintHandler weighted;
  weighted.setWeight(100.0);
  OxSoftConstraintHandlerContainer handler;
  handler.setTopElement(weighted);
  OxControlExpressionABCore core;
  core.setMatrixElement(matrix);
  core.setVectorElement(vector);
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(1.0));
  core.setSoftConstraintHandler(handler);

  // The filters are nested from the inside out: the core's rates pass through the joint-rate
  // filter, and its result through the error filter, which becomes the top element.
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(column(joints, 0.1));
  rateFilter.setUnfilteredRatesElement(core);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  // Three weights for the three coordinates of a point end-effector; a frame end-effector, which
  // also has an orientation, would take six.
  errorFilter.setWeightsElement(column(3, 1.0));
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(false);
  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  return expression;
}

/// The arm alone in the starting posture, its base where the file put it;
/// false, with a message, when the loaded simulation holds no four-jointed
/// arm with a position state.
bool armAlone(OxSystemSimulation const& loaded, OxStatedSystem& stated) {
  Ox::Print& print = Ox::Print::instance();
  OxManipulatorSystem::ManipulatorVector const& manipulators = loaded.statedSystem().system().manipulators();
  OxManipulatorSystemState const& loadedState = loaded.statedSystem().state();
  // Entry 0 of both lists is read below, so both have to be filled.
  if (manipulators.size() == 0 || loadedState.positionStates().size() == 0) {
    print.write(4, "\t\tThe Lowden model holds no manipulator with a position state\n");
    return false;
  }
  OxIndividualManipulator const& arm = manipulators[0];
  // The posture assigned below replaces the whole joint vector, so it has to hold exactly one
  // angle per joint of the arm.
  if (arm.jointDof() != theJoints) {
    print.write(4, "\t\tThe Lowden arm: expected %u joints, got %u\n", theJoints, arm.jointDof());
    return false;
  }
  // The arm moves into a fresh system, which leaves behind further manipulators and the
  // system-wide settings of the loaded model.
  OxManipulatorSystem::ManipulatorVector only;
  only.pushBack(arm);
  OxManipulatorSystem system;
  system.setManipulators(only);
  stated.setSystem(system);
  OxManipulatorSystemState state = stated.state();
  // The state is sized to the new one-arm system before its entry 0 is assigned.
  stated.rightSizeState(state);
  // The loaded position state brings the base placement along with the file's joint positions. The
  // posture has to follow it, or the file's joints would overwrite the starting angles.
  state.positionStates()[0] = loadedState.positionStates()[0];
  OxPositionState::JointVector posture;
  for (double q : theStartingJoints) posture.pushBack(q);
  state.positionStates()[0].setJointPositions(posture);
  stated.setState(state);
  return true;
}

/// The view from (2, 0, -15) with -x up, onto the origin, on a blue
/// background.
OxVisualizationParameters lowdenView(OxVisualizationParameters view) {
  // The view is a copy, so the caller's parameters stay as they are, and settings not touched here
  // are passed through.
  OxPovParameters pov = view.povParameters();
  pov.setUp(-OxVector::xVector(1.0));
  pov.setCenterOfInterest(OxVector::zeroVector());
  pov.setEyepoint(OxVector(2.0, 0.0, -15.0));
  OxRenderParameters render = view.renderParameters();
  render.setBackgroundColor(OxColor(0.3, 0.3, 0.75, 1.0));
  view.setRenderParameters(render);
  view.setPovParameters(pov);
  return view;
}

}  // namespace

bool OxTestSimulationBuilder::buildLowdenCollisionAvoidanceDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate Lowden demo with collision avoidance region\n");
  OxSystemSimulation simulation;
  if (!OxDemoModel::load(simulation, "lowden", "lowden.s3ds")) {
    print.write(4, "\tCouldn't load Lowden Robot\n");
    return false;
  }
  print.write(4, "\t\t Lowden Loaded\n");
  OxStatedSystem stated;
  if (!armAlone(simulation, stated)) return false;
  OxVisualizableStatedSystem scene;
  // The loaded view goes into the scene because the simulation is rebuilt from the scene further
  // down.
  scene.setVisualizationParameters(simulation.visualizationParameters());
  scene.setStatedSystem(stated);

  OxIndividualManipulator const& arm = scene.statedSystem().system().manipulators()[0];
  OxManipulatorLink::LinkPointerVector leaves;
  arm.collectLeafLinks(leaves);
  OxIndividualVelocityControlDescription description;
  description.setControlExpression(avoidanceExpression(arm.jointDof()));
  // The goal is tied to the leaf by its label; if the arm branches, the order in which the leaves
  // are collected decides which one carries the point.
  description.setEndEffectorSet(palmPoint(leaves[0]->label()));
  OxVelocityControlSystem velocity;
  velocity.addControlDescription(description);
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setTimeStep(0.008);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  // The control is given an address inside the scene, so the scene has to outlive the use of the
  // control below.
  control.setStatedSystem(&scene.statedSystem());
  control.setCollisionAvoidanceMode(2);
  control.setBvhPrecisionLevel(1);
  control.setTime(0.0);
  // This replaces the loaded contents of the simulation; the arm, its state and the view were
  // taken over into the scene beforehand.
  simulation.setFromPositionControlSystem(control, scene.visualizationParameters());
  // The camera is changed after the rebuild, which sets the view from the scene and would undo an
  // earlier change.
  simulation.setVisualizationParameters(lowdenView(simulation.visualizationParameters()));

  print.write(4, "\t\tWrite XML File for Lowden Collision Avoidance Demo\n");
  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(simulation, "simulationLowdenWithCollisionAvoidance.xml.gz",
                                      "\t\tRead File\n", "\tFile comparison failed\n", readBack);
}
