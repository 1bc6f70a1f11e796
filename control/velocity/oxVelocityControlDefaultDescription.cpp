// The control description a manipulator gets when nobody wrote one: a core
// solve weighted by the mass matrix with joint-limit avoidance in the null
// space, under a joint-rate filter and an end-effector-error filter that
// stops at joint limits, tracking one end-effector on the first leaf link.

#include <vector>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"

namespace {

OxExpressionGeneralColumn columnOf(std::vector<double> const& values) {
  OxXmlVectorType<OxXmlBasicType<double> > column(values.size());
  for (unsigned int i = 0; i < values.size(); ++i) column[i].value() = values[i];
  OxExpressionGeneralColumn node;
  node.setColumn(column);
  return node;
}

OxControlExpressionContainer defaultTree(OxIndividualManipulator const& manipulator) {
  OxControlExpressionCore core;
  core.setMatrixElement(OxControlExpressionMassMatrix());
  core.setVectorElement(OxControlExpressionJointLimitAvoidance());
  core.setScalarElement(OxExpressionScalarConstant::objectWithValue(1.0));

  // Joints weighted 0.1, then six base entries of 1 (also for a fixed base,
  // whose rates never reach them).
  std::vector<double> rateWeights(manipulator.jointDof(), 0.1);
  rateWeights.insert(rateWeights.end(), 6, 1.0);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.setWeightsElement(columnOf(rateWeights));
  rateFilter.setUnfilteredRatesElement(core);

  OxControlExpressionEndEffectorErrorFilter errorFilter;
  errorFilter.setWeightsElement(columnOf(std::vector<double>(6, 1.0)));
  errorFilter.setUnfilteredRatesElement(rateFilter);
  errorFilter.setStopsAtLimits(true);

  OxControlExpressionContainer tree;
  tree.setTopElement(errorFilter);
  return tree;
}

/// At most one end-effector on the first leaf link, by the degrees of
/// freedom it can use: a frame from 6, a point from 3, xy for 2, none below.
OxEndEffectorSet defaultSet(OxIndividualManipulator const& manipulator) {
  OxEndEffectorSet set;
  OxManipulatorLink::LinkPointerVector leaves;
  manipulator.collectLeafLinks(leaves);
  std::string const leaf = leaves.empty() ? manipulator.label() : leaves.front()->label();
  unsigned int const dof = manipulator.totalDof();
  if (dof >= 6) {
    OxFrameEndEffector frame;
    frame.setLinkIdentifier(leaf);
    set.addEndEffector(frame);
  } else if (dof >= 3) {
    OxPointEndEffector point;
    point.setLinkIdentifier(leaf);
    set.addEndEffector(point);
  } else if (dof == 2) {
    OxXyEndEffector xy;
    xy.setLinkIdentifier(leaf);
    set.addEndEffector(xy);
  }
  return set;
}

}  // namespace

bool OxVelocityControlSystem::addDefaultControlDescription(OxIndividualManipulator const& manipulator,
                                                           unsigned int const& index) {
  unsigned int const lists = m_descriptionLists.size();
  if (index > lists) {
    Ox::Print::instance().write(
        4, "OxVelocityControlSystem::addDefaultControlDescription(): bad manipulator index (%d).", index);
    return false;
  }
  OxIndividualVelocityControlDescription description;
  description.setControlExpression(defaultTree(manipulator));
  description.setEndEffectorSet(defaultSet(manipulator));
  description.setIsFixedBase(manipulator.isFixedBase());
  if (index < lists) {
    m_descriptionLists[index].pushBack(description);
  } else {
    Descriptions one(1);
    one[0] = description;
    m_descriptionLists.pushBack(one);
    m_activeIndices.resize(lists + 1);
    m_activeIndices[lists].value() = 0;
  }
  reconnect();
  return true;
}
