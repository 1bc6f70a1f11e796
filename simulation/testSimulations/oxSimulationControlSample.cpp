// The sample velocity control system whose descriptions end in a
// simulation filter: before joint rates are taken, a short trial simulation
// with the sample joint controllers and simulators checks them.
#include <initializer_list>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionSimulationFilter.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxSimulationFilterTrialPlant.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

namespace {

/// The expression of one description: a simulation filter over a joint-rate
/// filter (diagonal weights w) over a core with diagonal weighting 0.1 and
/// gradient v at row 3.
OxControlExpressionContainer filteredExpression(unsigned int n, double v, double w) {
  // The pieces are assembled from the inside out, core first and container last, since each outer
  // element is handed the finished inner one. Positions count from 0, so v sits in the fourth of n
  // rows and n has to be at least 4; with v = 0.0 the whole column is zero.
  OxExpressionSingleElementMatrix gradient;
  gradient.setRowSize(n);
  gradient.setColumnSize(1);
  gradient.setRowPosition(3);
  gradient.setColumnPosition(0);
  gradient.setElementValue(v);
  OxExpressionDiagonalMatrix weighting;
  weighting.assign(n, n, 0.1);
  OxControlExpressionCore core;
  core.setMatrixElement(weighting);
  core.setVectorElement(gradient);
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(0.0));

  // One weight per joint, n by n like the core's weighting, since this filter works on the rates
  // that the core yields.
  OxExpressionDiagonalMatrix rateWeights;
  rateWeights.assign(n, n, w);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(rateWeights);
  rateFilter.setUnfilteredRatesElement(core);

  // The trial runs on this plant. Its controllers and simulators, like the filter's weights below,
  // are sample objects that take nothing from n.
  OxSimulationFilterTrialPlant plant;
  plant.setJointController(OxJointControllerSystem::testObject());
  plant.setDynamicSimulation(OxDynamicSimulatorSystem::testObject());
  OxControlExpressionSimulationFilter filter;
  filter.setUnfilteredRatesElement(rateFilter);
  filter.setPlant(plant);
  filter.setWeightsElement(OxExpressionGeneralColumn::testObject());
  filter.thresholdPushBack(0.1);

  OxControlExpressionContainer expression;
  expression.setTopElement(filter);
  return expression;
}

// Wraps each plain number in the element type that the velocity lists hold, keeping the order; the
// number of values given becomes the length of the list.
OxManipulatorEndEffectorVelocity::Values valuesOf(std::initializer_list<double> values) {
  OxManipulatorEndEffectorVelocity::Values list;
  for (double v : values) list.pushBack(OxXmlBasicType<double>(v));
  return list;
}

}  // namespace

OxVelocityControlSystem OxTestSimulationBuilder::testObjectWithSimulationControl() {
  return simulationControlOn(OxStatedSystem::testObject());
}

OxVelocityControlSystem OxTestSimulationBuilder::simulationControlOn(OxStatedSystem const& sample) {
  OxVelocityControlSystem system;
  OxManipulatorLink::LinkPointerVector leaves;
  // The pointer stays null for a system without manipulators. Then no leaves are collected, the
  // size is 0, and the function returns the empty system before anything dereferences the pointer.
  OxIndividualManipulator const* manipulator =
      sample.system().manipulators().size() > 0 ? &sample.system().manipulators()[0] : nullptr;
  if (manipulator) manipulator->collectLeafLinks(leaves);
  if (leaves.size() != 2)
    Ox::Print::instance().write(4,
                                "OxVelocityControlSystem::testObject(): incorrect system size assumption.\n");
  // Without a second leaf there is nothing to put the frame end-effector on.
  if (leaves.size() < 2) return system;
  unsigned int const n = manipulator->jointDof();

  // The point goes into the set before the frame; the velocity lists further down are filled in
  // the same order.
  OxPointEndEffector point;
  point.setLinkIdentifier(leaves[0]->label());
  point.setPoint(OxVector(0.0, 0.0, 0.25));
  OxFrameEndEffector frame;
  frame.setLinkIdentifier(leaves[1]->label());
  frame.setFrame(OxCoordinateSystemTransformation(OxVector(0.0, 0.0, 0.25)));
  OxEndEffectorSet set;
  set.addEndEffector(point);
  set.addEndEffector(frame);

  // Both descriptions share the end-effectors and the first manipulator's n. They differ in
  // numbers only: the first has a zero gradient and rate weights 0.1, the second a gradient entry
  // of 4.0 and weights 0.15.
  OxVelocityControlSystem::Descriptions descriptions(2);
  descriptions[0].setEndEffectorSet(set);
  descriptions[0].setControlExpression(filteredExpression(n, 0.0, 0.1));
  descriptions[1].setEndEffectorSet(set);
  descriptions[1].setControlExpression(filteredExpression(n, 4.0, 0.15));
  system.setControlDescriptions(descriptions);

  // Three components for the point's linear velocity, then six for the frame's linear and angular
  // velocity. The zeros ask the frame to stay still while the point moves.
  OxManipulatorEndEffectorVelocity::Lists lists;
  lists.pushBack(valuesOf({0.05, 0.02, 0.03}));
  lists.pushBack(valuesOf({0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  OxManipulatorEndEffectorVelocity velocity;
  velocity.setGeneralEndEffectorVelocities(lists);
  OxVelocityControlSystem::EndEffectorVelocities velocities;
  // One entry per description, so the number of entries has to follow the size of `descriptions`,
  // here 2.
  velocities.pushBack(velocity);
  velocities.pushBack(velocity);
  system.setEndEffectorVelocities(velocities);
  system.setSystemTimeStep(0.008);
  return system;
}
