#ifndef OX_TESTS_CONTROL_OXPOSITIONCONTROLTESTSYSTEM_H
#define OX_TESTS_CONTROL_OXPOSITIONCONTROLTESTSYSTEM_H

#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/position/oxPosContSystem.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"

// Control descriptions for the position control tests, built by hand: one
// description per manipulator of a stated system, weighting every rate by 1;
// the first manipulator tracks a point at its last link.
namespace OxPositionControlTest {

inline OxControlExpressionCore identityCore(unsigned int n) {
  OxControlExpressionCore core;
  OxExpressionIdentityMatrix identity;
  identity.setSize(n);
  core.setMatrixElement(identity);
  return core;
}

inline std::string tipLabel(OxStatedSystem const& stated, unsigned int i) {
  OxIndividualManipulator const& m = stated.system().manipulators()[i];
  return m.linkByIndex(m.jointDof() - 1)->label();
}

/// A point end-effector on manipulator 0's last link, with the given
/// velocity threshold; `core` replaces the identity weighting of
/// manipulator 0 when given.
inline OxVelocityControlSystem pointControl(OxStatedSystem const& stated, double threshold = 1.5,
                                            OxExpressionElement const* core = nullptr) {
  OxVelocityControlSystem::DescriptionLists lists(stated.system().manipulators().size());
  for (unsigned int i = 0; i < lists.size(); ++i) {
    OxIndividualVelocityControlDescription d;
    OxControlExpressionContainer container;
    if (i == 0 && core)
      container.setTopElement(*core);
    else
      container.setTopElement(identityCore(stated.system().manipulators()[i].jointDof()));
    if (i == 0) {
      OxPointEndEffector point;
      point.setLinkIdentifier(tipLabel(stated, 0));
      OxPointMotionFilter filter = OxPointMotionFilter::nullObject();
      filter.setLinearGain(1e6);  // the whole error in one step
      filter.setThreshold(threshold);
      point.setPointMotionFilter(filter);
      OxEndEffectorSet set;
      set.addEndEffector(point);
      d.setEndEffectorSet(set);
    }
    d.setControlExpression(container);
    lists[i].pushBack(d);
  }
  OxVelocityControlSystem system;
  system.setControlDescriptionVectors(lists);
  return system;
}

/// A position control system owning a copy of `stated`.
inline void attach(OxPositionControlSystem& system, OxStatedSystem const& stated,
                   OxVelocityControlSystem const& control) {
  system.setVelocityControlSystem(control);
  system.setStatedSystem(&stated);
}

}  // namespace OxPositionControlTest

#endif
