// The ready-to-run simulation made from a bare system: default end-effectors
// and control descriptions, position control, switched-off feed-forward joint
// controllers and sample dynamic simulators.

#include <string>
#include <vector>

#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxIndividualJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/oxSystemSimulation.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// Point end-effectors at the leaf links' origins: on the first leaf only
/// when the joints cannot serve three coordinates per leaf, none for two
/// joints or fewer.
OxEndEffectorSet leafEndEffectors(OxIndividualManipulator const& manipulator) {
  // The set starts empty and is returned that way for small arms or when no leaf is found, so
  // callers must accept a set without end-effectors.
  OxEndEffectorSet set;
  OxManipulatorLink::LinkPointerVector leaves;
  manipulator.collectLeafLinks(leaves);
  unsigned int const dof = manipulator.jointDof();
  if (dof <= 2 || leaves.empty()) return set;
  // Each point needs three coordinates. With two leaves, six joints or more give a point on both
  // (6 < 6 is false), while three to five joints give one on leaves[0] only. With a single leaf
  // the count is 1 either way.
  std::size_t const count = dof < 3 * leaves.size() ? 1 : leaves.size();
  for (std::size_t k = 0; k < count; ++k) {
    OxPointEndEffector point;
    point.setLinkIdentifier(leaves[k]->label());
    point.setPoint(OxVector(0.0, 0.0, 0.0));
    set.addEndEffector(point);
  }
  return set;
}

/// The end-effector error filter (unit weights, stops at limits) over a joint
/// rate filter (diagonal 0.01) over the mass-matrix core with joint-limit
/// avoidance.
OxControlExpressionContainer defaultExpression(OxIndividualManipulator const& manipulator,
                                               OxEndEffectorSet const& set) {
  // The tree is built from the inside out: the core goes into the rate filter, that into the error
  // filter, and that into the container. Each part is complete before it is handed to its parent,
  // so keep this order when adding settings.
  OxControlExpressionCore core;
  core.setMatrixElement(OxControlExpressionMassMatrix());
  core.setVectorElement(OxControlExpressionJointLimitAvoidance());
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(0.0));

  unsigned int const dof = manipulator.jointDof();
  OxExpressionDiagonalMatrix rateWeights;
  rateWeights.assign(dof, dof, 0.01);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(core);

  // The weight column takes its length from the set, one entry per row that hardDoc() reports. The
  // set must therefore be complete before this function is called, and must be the one the
  // description uses.
  OxXmlVectorType<OxXmlBasicType<double> > ones(set.hardDoc());
  for (unsigned int k = 0; k < ones.size(); ++k) ones[k].value() = 1.0;
  OxExpressionGeneralColumn errorWeights;
  errorWeights.setColumn(ones);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorWeights);
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);

  OxControlExpressionContainer tree;
  tree.setTopElement(errorFilter);
  return tree;
}

}  // namespace

// Builds one control description per manipulator, in the system's order, wraps them in velocity
// and position control, and leaves the rest to setFromPositionControlSystem(), whose result it
// returns.
bool OxSystemSimulation::setFromVisualizableStatedSystem(OxVisualizableStatedSystem const& document) {
  OxStatedSystem const& stated = document.statedSystem();
  OxVelocityControlSystem velocityControl;
  for (OxIndividualManipulator const& manipulator : stated.system().manipulators().vectorContainer()) {
    OxIndividualVelocityControlDescription description;
    OxEndEffectorSet const set = leafEndEffectors(manipulator);
    // The same set goes into the description and into defaultExpression(), which keeps the number
    // of error weights in step with the end-effectors.
    description.setEndEffectorSet(set);
    description.setControlExpression(defaultExpression(manipulator, set));
    velocityControl.addControlDescription(description);
  }
  // Velocity and position control share the step 0.008; the simulation's own step is set
  // separately, to 0.014, in setFromPositionControlSystem().
  velocityControl.setSystemTimeStep(0.008);
  velocityControl.initializeEndEffectorVelocities();

  OxPositionControlSystem positionControl;
  positionControl.setVelocityControlSystem(velocityControl);
  positionControl.setTimeStep(0.008);
  positionControl.setMaxIterations(16);
  // The position control carries only a pointer to the document's stated system. The call below
  // reads the manipulators through it and would return false without it.
  positionControl.setStatedSystem(&stated);
  return setFromPositionControlSystem(positionControl, document.visualizationParameters());
}

bool OxSystemSimulation::setFromPositionControlSystem(OxPositionControlSystem const& system,
                                                      OxVisualizationParameters const& parameters) {
  OxStatedSystem const* stated = system.statedSystem();
  // This check comes before any member is set, so a failed call leaves the simulation as it was.
  if (stated == nullptr) {
    Ox::Print::instance().write(4, "OxSystemSimulation::setFromPositionControlSystem(): bad pointer.\n");
    return false;
  }

  // The collection grows from manipulator to manipulator, so controller i
  // knows the joint links of manipulators 0 to i.
  OxIndividualJointController const servo = OxIndividualJointController::testObject();
  OxFeedforwardManipulatorJointController working;
  OxFeedforwardManipulatorJointController::CollectionMap collection;
  OxManipulatorJointControllerVector controllers;
  OxDynamicSimulatorSystem simulators;
  for (OxIndividualManipulator const& manipulator : stated->system().manipulators().vectorContainer()) {
    unsigned int const dof = manipulator.jointDof();
    for (unsigned int j = 0; j < dof; ++j)
      if (OxManipulatorLink const* link = manipulator.linkByIndex(j))
        collection.add(OxXmlBasicType<std::string>(link->label()), servo);
    // The default is the same servo that the collection holds for each link found, so a joint
    // whose index yields no link, and which the loop above passes over, still has a matching
    // controller to fall back on.
    working.setDefaultJointController(servo);
    working.setJointControllerCollection(collection);
    working.setIsOn(false);
    controllers.pushBack(working);
    // One controller and one simulator are pushed per manipulator, even for one without joints, so
    // both lists keep the system's length and order.
    simulators.pushIndividualSimulator(OxIndividualDynamicSimulator::testObject());
  }
  OxJointControllerSystem jointControl;
  jointControl.setVariableManipulatorJointControllers(controllers);
  OxJointControllerSystemContainer container;
  container.setTopElement(jointControl);

  setStatedAndPositionControlSystem(*stated, system);
  setJointControllerSystemContainer(container);
  setDynamicSimulatorSystem(simulators);
  setVisualizationParameters(parameters);
  // With this flag off, calculateState() asks the position control directly and returns. The
  // controllers, simulators and the time step below are in place but come into use only once
  // dynamic simulation is switched on.
  setDynamicallySimulate(false);
  setTimeStep(0.014);
  return true;
}
