// The collision test simulations of OxTestSimulationBuilder: sample
// manipulators whose velocity control keeps them out of collisions through
// the articulated-body core with a collision-avoidance term, one against its
// environment, two against their own links.
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

/// What the two builders differ in.
struct CollisionValues {
  // Chooses the scene, the kind of collision the avoidance term checks, the manipulators that are
  // controlled, and the point of view.
  bool environment;
  // Goes to the avoidance term only; the error filter has a fixed level of 2.
  unsigned int precisionLevel;
  OxPositionControlSystem::CollisionAvoidanceMode mode;
};

OxStatedSystem collisionStatedSystem(bool environment) {
  return environment ? OxStatedSystem::testObjectCollisionReasoning() : OxStatedSystem::testObjectNoRails();
}

// m is the joint count and h the number of end-effector rows; they size the two weight columns, so
// both must fit the manipulator that receives the expression.
OxControlExpressionContainer collisionAvoidanceExpression(CollisionValues const& v, unsigned int m,
                                                          unsigned int h) {
  OxControlExpressionCollisionAvoidanceAB avoidance;
  avoidance.setAvoidanceDistance(0.02);
  avoidance.setBoundaryValue(30.0);
  // Exactly one of the two checks is on: the environment for the one scene, the manipulator's own
  // links for the other.
  avoidance.setCheckEnvironmentCollisions(v.environment);
  avoidance.setCheckSelfCollision(!v.environment);
  avoidance.setExponent(2.0);
  avoidance.setPrecisionLevel(v.precisionLevel);
  // The mass matrix is wrapped in this adapter because it serves here as the matrix element of the
  // articulated-body core.
  OxControlExpressionMatrixToAB massMatrix;
  massMatrix.setChild(OxControlExpressionMassMatrix());
  OxControlExpressionABCore core;
  core.setMatrixElement(massMatrix);
  core.setVectorElement(avoidance);
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(0.005));

  OxExpressionGeneralColumn rateWeights;
  rateWeights.assign(m, 0.1);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(core);

  // The first six rows weigh 10 and the others 1: for h = 12 that makes six tens followed by six
  // ones. The column never has fewer than six entries, so h is expected to be at least 6.
  OxXmlVectorType<OxXmlBasicType<double> > errorWeights(6, 10.0);
  for (unsigned int row = 6; row < h; ++row) errorWeights.pushBack(1.0);
  OxExpressionGeneralColumn errorColumn;
  errorColumn.setColumn(errorWeights);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorColumn);
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);
  errorFilter.setBvhPrecisionLevel(2);

  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  return expression;
}

// Fills the simulation passed in and returns its address. For the two builders below that is the
// builder's own member, so callers do not own the result and the next build overwrites it.
OxSystemSimulation* fillCollisionSimulation(CollisionValues const& v, OxSystemSimulation& simulation) {
  simulation = OxSystemSimulation::nullObject();
  OxIndividualVelocityControlDescription first;
  first.setControlExpression(OxControlExpressionContainer::testObject());
  first.setIsOn(true);
  first.setIsFixedBase(true);
  OxIndividualVelocityControlDescription second;

  // This named copy has to outlive the manipulators reference taken from it; a reference into a
  // temporary would dangle after the statement.
  OxStatedSystem const lookUp = collisionStatedSystem(v.environment);
  OxManipulatorSystem::ManipulatorVector const& manipulators = lookUp.system().manipulators();
  OxVelocityControlSystem::Descriptions descriptions;
  std::vector<unsigned int> controlled;
  // The pushes must happen before first receives its end-effectors and expression further down.
  // With three manipulators, 0 and 1 get the plain description and 2 becomes the controlled one.
  // The scene needs at least one manipulator.
  if (v.environment) {
    // The boxes before the controlled manipulator keep the plain description.
    for (unsigned int i = 0; i + 1 < manipulators.size(); ++i) descriptions.pushBack(first);
    controlled.push_back(manipulators.size() - 1);
  } else {
    // Here the first two manipulators are controlled, so the scene must hold both.
    controlled = {0, 1};
  }

  // The joint count is read from the first controlled manipulator and the row count from its
  // end-effectors. Both controlled manipulators share the resulting expression, so they must agree
  // in these sizes.
  unsigned int const m = manipulators[controlled[0]].jointDof();
  OxIndividualVelocityControlDescription* const describing[2] = {&first, &second};
  for (unsigned int k = 0; k < controlled.size(); ++k) {
    describing[k]->setEndEffectorSet(
        OxTestSimulationBuilder::leafLinkEndEffectors(manipulators[controlled[k]], 2));
  }
  // Built after the loop above, because the row count comes from the end-effector set that the
  // loop gives to first.
  OxControlExpressionContainer const expression =
      collisionAvoidanceExpression(v, m, first.endEffectorSet().hardDoc());
  for (unsigned int k = 0; k < controlled.size(); ++k) {
    describing[k]->setControlExpression(expression);
    descriptions.pushBack(*describing[k]);
  }

  OxVelocityControlSystem velocity;
  velocity.setControlDescriptions(descriptions);
  // Runs once the descriptions are in place, since the velocities belong to their end-effectors.
  velocity.initializeEndEffectorVelocities();
  velocity.setSystemTimeStep(0.008);
  OxPositionControlSystem control;
  control.setVelocityControlSystem(velocity);
  control.setTimeStep(0.008);
  control.setMaxIterations(16);
  control.setUseTwoPasses(true);
  control.setCollisionAvoidanceMode(v.mode);
  if (v.environment) {
    control.setCollisionBreakdownThreshold(0.4);
  } else {
    control.setBvhPrecisionLevel(2);
  }
  simulation.setStatedAndPositionControlSystem(collisionStatedSystem(v.environment), control);
  simulation.setJointControllerSystemContainer(OxJointControllerSystemContainer::testObject());
  simulation.setDynamicSimulatorSystem(OxDynamicSimulatorSystem::testObject());
  // Motion comes from position control alone: calculateState() does not step the joint controllers
  // and simulators set above while this is off.
  simulation.setDynamicallySimulate(false);

  OxVisualizationParameters view = OxVisualizationParameters::testObject();
  // Only the environment scene moves the eye; the other keeps the sample view.
  if (v.environment) {
    OxPovParameters pov = view.povParameters();
    pov.setEyepoint(OxVector(7.0, 2.0, -10.0));
    pov.setCenterOfInterest(OxVector(0.0, 0.0, 0.0));
    view.setPovParameters(pov);
  }
  simulation.setVisualizationParameters(view);
  simulation.setTimeStep(0.008);
  return &simulation;
}

}  // namespace

// Controls the last manipulator of the scene against its surroundings, at avoidance precision
// level 1.
OxSystemSimulation* OxTestSimulationBuilder::testCollisionReasoning() {
  return fillCollisionSimulation({true, 1, OxPositionControlSystem::SYSTEM_COLLISION}, m_simulation);
}

// Controls manipulators 0 and 1 against their own links, at avoidance precision level 2.
OxSystemSimulation* OxTestSimulationBuilder::testCollisionAvoidanceDefaultManipulators() {
  return fillCollisionSimulation({false, 2, OxPositionControlSystem::MANIPULATOR_COLLISION}, m_simulation);
}
