// The control and simulation set-up of a converted robot: velocity control
// of one end-effector on the first leaf link, weighted by the joint rate
// limits, under position control; switched-off PD joint controllers; one
// dynamic simulator; all stepped at 0.004 s.

#include <cstdio>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "convertSimulation/conversion/oxSimulationConversionTool.h"
#include "foundCore/oxMath.h"
#include "simulation/control/oxIndividualJointController.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointController.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

// Puts the controllers and the simulator around a robot that is already built. buildSimulation
// drives the work: it derives velocity control from the manipulator in m_StatedSystem, hands that
// to position control, adds joint controllers labelled from m_System and a dynamic simulator, and
// then stores them all in m_Simulation. Both systems, and the state, must therefore be in place
// before it is called. The intermediate results travel through the protected members, so the order
// of the steps matters. This one constant keeps velocity control, position control and simulation
// at the same step.
double const theTimeStep = 0.004;

/// Manipulator 0, or an empty one for a system without manipulators.
OxIndividualManipulator const& firstManipulator(OxManipulatorSystem const& system) {
  // Static because a reference to it is returned and must outlive the call.
  static OxIndividualManipulator const none;
  return system.manipulators().size() > 0 ? system.manipulators()[0] : none;
}

/// A frame end-effector from six joints, a point from three, none below.
OxEndEffectorSet tipEndEffectors(std::string const& leaf, unsigned int dof) {
  // The joint count picks the kind of target: 7 joints get a frame, 4 or 5 a point, and 2 leave
  // the set empty, so a short arm is not asked to follow more coordinates than it has joints.
  OxEndEffectorSet set;
  if (dof >= 6) {
    OxFrameEndEffector frame;
    frame.setLinkIdentifier(leaf);
    frame.setFrame(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.0)));
    set.addEndEffector(frame);
  } else if (dof >= 3) {
    OxPointEndEffector point;
    point.setLinkIdentifier(leaf);
    point.setPoint(OxVector(0.0, 0.0, 0.0));
    set.addEndEffector(point);
  }
  return set;
}

}  // namespace

// Builds the control expression from the inside out: the core computes joint rates, the joint rate
// filter takes them as its unfiltered rates, and the error filter takes the result of that and
// becomes the top element. Each part is completed before it is passed to the next.
bool OxSimulationConversionTool::buildVelocityControlSystem() {
  OxIndividualManipulator const& manipulator = firstManipulator(m_StatedSystem.system());
  OxManipulatorLink::LinkPointerVector leaves;
  manipulator.collectLeafLinks(leaves);
  unsigned int const d = manipulator.jointDof();
  // On a tree with several leaves only the first one collected is controlled; without leaves the
  // end-effector sits on the manipulator itself.
  std::string const leaf = leaves.empty() ? manipulator.label() : leaves.front()->label();

  OxIndividualVelocityControlDescription description;
  OxEndEffectorSet const set = tipEndEffectors(leaf, d);
  description.setEndEffectorSet(set);

  // 1 / r^2 for joint i with the rate limit r (guarded against 0), else 0.1.
  std::size_t const limits = m_RateLimits.size();
  OxXmlVectorType<OxXmlBasicType<double> > coreDiagonal(d);
  for (unsigned int i = 0; i < d; ++i) {
    double const r = i < limits ? OxMath::nonZeroPos(m_RateLimits[i]) : 0.0;
    // A limit of 2 gives 0.25 and a limit of 0.5 gives 4, so the slower joint weighs 16 times as
    // much. Joints past the end of a short limit list get 0.1.
    coreDiagonal[i].value() = i < limits ? 1.0 / (r * r) : 0.1;
  }
  OxExpressionDiagonalMatrix coreMatrix;
  // This gives the matrix its d by d size; the 0.1 on the diagonal is then replaced by
  // setDiagonal, whereas rateWeights below keeps it.
  coreMatrix.assign(d, d, 0.1);
  coreMatrix.setDiagonal(coreDiagonal);
  OxControlExpressionJointLimitAvoidance avoidance;
  avoidance.setExponent(3.0);
  avoidance.setAvoidanceZone(0.5);
  OxControlExpressionCore core;
  core.setMatrixElement(coreMatrix);
  core.setVectorElement(avoidance);
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(-3.0));

  OxExpressionDiagonalMatrix rateWeights;
  rateWeights.assign(d, d, 0.1);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(core);

  // Six error rows (more only for a set constraining more than six
  // coordinates): 1 / r for row i with a rate limit, else 10 for the first
  // six rows and 1 after them.
  unsigned int const h = set.hardDoc();
  // At least six rows are made even when the end-effector set is a point or empty.
  unsigned int const rows = h > 6 ? h : 6;
  OxXmlVectorType<OxXmlBasicType<double> > errorColumn(rows);
  // With the limits {2, 0.5} and six rows the column is 0.5, 2, 10, 10, 10, 10.
  for (unsigned int i = 0; i < rows; ++i)
    errorColumn[i].value() = i < limits ? 1.0 / OxMath::nonZeroPos(m_RateLimits[i]) : (i < 6 ? 10.0 : 1.0);
  OxExpressionGeneralColumn errorWeights;
  errorWeights.setColumn(errorColumn);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(errorWeights);
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);

  OxControlExpressionContainer expression;
  expression.setTopElement(errorFilter);
  description.setControlExpression(expression);
  OxVelocityControlSystem::Descriptions descriptions(1);
  descriptions[0] = description;

  // One velocity entry with one list, in step with the single control description above.
  OxManipulatorEndEffectorVelocity::Lists general(1);
  OxVelocityControlSystem::EndEffectorVelocities velocities(1);
  velocities[0].setGeneralEndEffectorVelocities(general);

  m_VelocityControlSystem.setControlDescriptions(descriptions);
  m_VelocityControlSystem.setEndEffectorVelocities(velocities);
  m_VelocityControlSystem.setSystemTimeStep(theTimeStep);
  // Comes last so that the descriptions and their velocity entries are both present when it runs.
  m_VelocityControlSystem.initializeEndEffectorVelocities();
  return true;
}

// Takes m_VelocityControlSystem as it stands, so buildVelocityControlSystem has to run first;
// otherwise position control would be set up around an empty one.
bool OxSimulationConversionTool::buildPositionControlSystem() {
  m_PositionControlSystem.setVelocityControlSystem(m_VelocityControlSystem);
  m_PositionControlSystem.setTimeStep(theTimeStep);
  m_PositionControlSystem.setUseTwoPasses(true);
  m_PositionControlSystem.setMaxIterations(16);
  return true;
}

bool OxSimulationConversionTool::buildJointControllerSystem() {
  OxIndividualManipulator const& manipulator = firstManipulator(m_System);
  unsigned int const d = manipulator.jointDof();
  // Keyed by the manipulator's own labels (depth first, as the joints are
  // numbered), so that the controllers attach also to a 3DS tree whose
  // loader chose the labels.
  OxManipulatorJointController::CollectionMap collection;
  // The same servo settings are used for every joint.
  OxIndividualJointController const servo = OxIndividualJointController::testObject();
  for (unsigned int j = 0; j < d; ++j) {
    OxManipulatorLink const* link = manipulator.linkByIndex(j);
    char fallback[32];
    // The name used when no link is found for joint j follows the chain's labels. The longest
    // 32-bit index gives "link-4294967295", 16 characters with the terminator, so the buffer is
    // large enough.
    std::snprintf(fallback, sizeof fallback, "link-%u", j);
    collection.add(OxXmlBasicType<std::string>(link != nullptr ? link->label() : std::string(fallback)),
                   servo);
  }
  OxManipulatorJointController controller;
  controller.setJointControllerCollection(collection);
  // The controllers are attached but off, in line with dynamic simulation being off in
  // buildSimulation.
  controller.setIsOn(false);
  OxManipulatorJointControllerVector controllers;
  controllers.pushBack(controller);
  m_JointControllerSystem.setVariableManipulatorJointControllers(controllers);
  return true;
}

// Appends instead of replacing, so the system must have been emptied beforehand, as clearResults
// does; otherwise a second conversion would leave two simulators.
bool OxSimulationConversionTool::buildDynamicSimulatorSystem() {
  m_DynamicSimulatorSystem.pushIndividualSimulator(OxIndividualDynamicSimulator::testObject());
  return true;
}

// Position control must follow velocity control because it takes over its result, and all four
// steps must precede the setters that store their members in m_Simulation. Callers wanting other
// visualization parameters set them afterwards, as load3DS does.
bool OxSimulationConversionTool::buildSimulation() {
  buildVelocityControlSystem();
  buildPositionControlSystem();
  buildJointControllerSystem();
  buildDynamicSimulatorSystem();
  m_Simulation.setStatedAndPositionControlSystem(m_StatedSystem, m_PositionControlSystem);
  OxJointControllerSystemContainer container;
  container.setTopElement(m_JointControllerSystem);
  m_Simulation.setJointControllerSystemContainer(container);
  m_Simulation.setDynamicSimulatorSystem(m_DynamicSimulatorSystem);
  m_Simulation.setVisualizationParameters(OxVisualizationParameters::testObject());
  m_Simulation.setDynamicallySimulate(false);
  m_Simulation.setTimeStep(theTimeStep);
  return true;
}
