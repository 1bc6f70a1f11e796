// Sample velocity control systems for the self tests and the demos, built
// on the manipulator samples of the stated system. They hold descriptions
// only: the stated system is attached by whoever runs them.

#include <string>
#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxControlExpressionMassMatrixAB.h"
#include "control/expressions/oxControlExpressionMatrixToAB.h"
#include "control/expressions/oxControlExpressionPotentialEnergyGradient.h"
#include "control/expressions/oxControlExpressionVectorToAB.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

/// A point end-effector on the first leaf link and a frame end-effector on
/// the second; a warning when the manipulator has not two leaves.
OxEndEffectorSet twoLeafSet(OxIndividualManipulator const& manipulator, char const* caller) {
  OxManipulatorLink::LinkPointerVector leaves;
  manipulator.collectLeafLinks(leaves);
  if (leaves.size() != 2)
    Ox::Print::instance().write(4, "OxVelocityControlSystem::%s(): incorrect system size assumption.\n",
                                caller);
  OxEndEffectorSet set;
  OxPointEndEffector point;
  if (!leaves.empty()) point.setLinkIdentifier(leaves[0]->label());
  set.addEndEffector(point);
  OxFrameEndEffector frame;
  if (leaves.size() > 1) frame.setLinkIdentifier(leaves[1]->label());
  set.addEndEffector(frame);
  return set;
}

OxIndividualManipulator const& firstManipulator(OxStatedSystem const& stated) {
  static OxIndividualManipulator const none;
  auto const& manipulators = stated.system().manipulators();
  return manipulators.size() > 0 ? manipulators[0] : none;
}

/// The end-effector-error filter over the joint-rate filter (weights from
/// the actuators' maximum rates) over `core`.
OxControlExpressionContainer filtered(OxExpressionElement const& core,
                                      OxIndividualManipulator const& manipulator) {
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.assignParametersFromManip(manipulator);
  rateFilter.setUnfilteredRatesElement(core);
  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setUnfilteredRatesElement(rateFilter);
  OxControlExpressionContainer tree;
  tree.setTopElement(errorFilter);
  return tree;
}

/// The main sample: the same filtered description for each manipulator of
/// `stated`, built on its first manipulator. Every manipulator needs one:
/// position control refuses a system with fewer descriptions than
/// manipulators.
OxVelocityControlSystem filteredDescriptions(OxStatedSystem const& stated, char const* caller) {
  OxIndividualManipulator const& manipulator = firstManipulator(stated);
  OxControlExpressionCore core;
  OxExpressionDiagonalMatrix weighting;
  weighting.assign(manipulator.jointDof(), manipulator.jointDof(), 0.1);
  core.setMatrixElement(weighting);
  core.setSoftConstraintHandler(OxWlsSoftConstraintHandler());
  OxIndividualVelocityControlDescription description;
  description.setLabel(OxXmlBasicType<std::string>("control descriptoin 1"));
  description.setControlExpression(filtered(core, manipulator));
  description.setEndEffectorSet(twoLeafSet(manipulator, caller));
  OxVelocityControlSystem system;
  unsigned int const manipulators = stated.system().numberOfManipulators();
  for (unsigned int i = 0; i < manipulators; ++i) system.addControlDescription(description);
  return system;
}

/// Two descriptions on the first manipulator: the joint-space and the
/// articulated-body tree, over the same end-effectors.
OxVelocityControlSystem coreAndAbDescriptions(OxControlExpressionContainer const& coreTree,
                                              OxControlExpressionContainer const& abTree,
                                              OxEndEffectorSet const& set) {
  OxVelocityControlSystem::Descriptions list(2);
  list[0].setControlExpression(coreTree);
  list[1].setControlExpression(abTree);
  for (unsigned int k = 0; k < 2; ++k) list[k].setEndEffectorSet(set);
  OxVelocityControlSystem system;
  system.addControlDescriptions(list);
  return system;
}

}  // namespace

OxVelocityControlSystem OxVelocityControlSystem::testObject() {
  return filteredDescriptions(OxStatedSystem::testObject(), "testObject");
}

OxVelocityControlSystem OxVelocityControlSystem::testObjectOneManipulator() {
  return filteredDescriptions(OxStatedSystem::testObjectOneManipulator(), "testObjectOneManipulator");
}

OxVelocityControlSystem OxVelocityControlSystem::testObjectColumnMatrix() {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxIndividualManipulator const& manipulator = firstManipulator(stated);
  OxXmlVectorType<OxXmlBasicType<double> > quarter(12, OxXmlBasicType<double>(0.25));
  OxExpressionGeneralColumn weighting;
  weighting.setColumn(quarter);
  OxExpressionScalarConstant const gain = OxExpressionScalarConstant::objectWithValue(0.02);
  OxControlExpressionCore core;
  core.setMatrixElement(weighting);
  core.setScalarElement(gain);
  // The articulated-body core takes the weighting in its own form.
  OxControlExpressionMatrixToAB abWeighting;
  abWeighting.setChild(weighting);
  OxControlExpressionABCore abCore;
  abCore.setMatrixElement(abWeighting);
  abCore.setScalarElement(gain);
  OxControlExpressionContainer coreTree, abTree;
  coreTree.setTopElement(core);
  abTree.setTopElement(abCore);
  return coreAndAbDescriptions(coreTree, abTree, twoLeafSet(manipulator, "testObjectColumnMatrix"));
}

OxVelocityControlSystem OxVelocityControlSystem::testObjectABVersusNonAB() {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxIndividualManipulator const& manipulator = firstManipulator(stated);
  OxExpressionScalarConstant const gain = OxExpressionScalarConstant::objectWithValue(0.02);
  OxControlExpressionCore core;
  core.setMatrixElement(OxControlExpressionMassMatrix());
  core.setVectorElement(OxControlExpressionPotentialEnergyGradient());
  core.setScalarElement(gain);
  // The same weighting and gradient in articulated-body form.
  OxControlExpressionABCore abCore;
  abCore.setMatrixElement(OxControlExpressionMassMatrixAB());
  OxControlExpressionVectorToAB gradient;
  gradient.setChild(OxControlExpressionPotentialEnergyGradient());
  abCore.setVectorElement(gradient);
  abCore.setScalarElement(gain);
  return coreAndAbDescriptions(filtered(core, manipulator), filtered(abCore, manipulator),
                               twoLeafSet(manipulator, "testObjectABVersusNonAB"));
}
