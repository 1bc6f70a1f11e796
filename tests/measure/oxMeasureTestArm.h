#ifndef OX_TESTS_MEASURE_OXMEASURETESTARM_H
#define OX_TESTS_MEASURE_OXMEASURETESTARM_H

#include <string>
#include <utility>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/velocity/oxJacobianTool.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"
#include "tests/control/oxVelocityTestKinds.h"
#include "tests/manipulator/oxArmFixture.h"

// A serial arm with labelled links ("l0" .. "l<n-1>") in a fixed generic
// configuration, an end-effector set on it and the evaluated active state,
// for the measures that read the hard Jacobian.
namespace OxMeasureTestArm {

inline OxPointEndEffector pointOn(std::string const& link, bool hard = true) {
  OxPointEndEffector e;
  e.setLinkIdentifier(link);
  e.setIsHardConstraint(hard);
  return e;
}

/// Joint k's actuator torque range (min, max) is ranges[k] (gear ratio 1);
/// joints beyond the list keep the default actuator.
inline OxIndividualManipulator chain(int n, std::vector<std::pair<double, double> > const& ranges = {},
                                     bool fixedBase = true) {
  std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomChain(n, 3);
  std::vector<OxManipulatorLink> links;
  for (int k = 0; k < n; ++k) {
    links.push_back(OxArmFixture::linkOf(specs[k]));
    links.back().setLabel("l" + std::to_string(k));
    if (k < static_cast<int>(ranges.size())) {
      links.back().setJointActuator(
          OxJointActuator(0.0, 0.0, 1.0, -10.0, 10.0, 1.0, 0.0, ranges[k].first, ranges[k].second, 0.0, 0.0));
    }
  }
  for (int k = n - 1; k > 0; --k) links[k - 1].addChild(links[k]);
  OxIndividualManipulator m;
  m.setLabel("chain");
  if (n > 0) m.addChild(links[0]);
  m.setIsFixedBase(fixedBase);
  return m;
}

struct Arm {
  explicit Arm(OxIndividualManipulator const& m) : manipulator(m) {
    state.setPositionState(OxVelocityTestKinds::positionOf(manipulator));
  }
  /// The hard Jacobian as the Jacobian tool gives it.
  OxReArray hardJacobian() const {
    OxJacobianTool tool;
    tool.setManipulator(&manipulator);
    tool.setIsFixedBase(manipulator.isFixedBase());
    tool.setEndEffectorSet(&set);
    tool.setPositionState(state.activePositionState().positionState());
    OxReArray J;
    tool.getHardJacobian(J);
    return J;
  }

  OxIndividualManipulator manipulator;
  OxEndEffectorSet set;
  OxManipulatorActiveState state;
};

}  // namespace OxMeasureTestArm

#endif
