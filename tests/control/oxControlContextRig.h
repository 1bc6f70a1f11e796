#ifndef OX_TESTS_CONTROL_OXCONTROLCONTEXTRIG_H
#define OX_TESTS_CONTROL_OXCONTROLCONTEXTRIG_H

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/stated/oxStatedSystem.h"

/// One manipulator in a stated system, a velocity control system that keeps
/// its active state, and a control expression container whose context
/// points at all of them: the setting in which a description's expressions
/// are evaluated.
class OxControlContextRig {
public:
  OxControlContextRig(OxIndividualManipulator const& manipulator, OxPositionState const& position,
                      bool fixedBase = true, OxVector const& upGravity = OxVector(0.0, 0.0, 9.81)) {
    stated.setFromManipulator(manipulator);
    OxSystemEnvironment environment = stated.environment();
    environment.setUpGravityVector(upGravity);
    stated.setEnvironment(environment);
    stated.setIndividualPositionState(0, position);
    velocityControl.setStatedSystem(&stated);
    context.setSystem(&stated);
    context.setVelocityControlSystem(&velocityControl);
    context.setIndividualManipulator(&stated.system().manipulators()[0]);
    context.setPositionState(&stated.state().positionStates()[0]);
    context.setEndEffectorSet(&set);
    context.setIsFixedBase(fixedBase);
    context.setIndex(0);
  }
  OxControlContextRig(OxControlContextRig const&) = delete;
  OxControlContextRig& operator=(OxControlContextRig const&) = delete;

  OxIndividualManipulator const& manipulator() const { return stated.system().manipulators()[0]; }
  OxPositionState const& position() const { return stated.state().positionStates()[0]; }
  OxManipulatorActiveState& activeState() const {
    return *OxVelocityControlActiveStates::activeState(&velocityControl, 0);
  }
  /// Moves the manipulator; the active state follows.
  void setPosition(OxPositionState const& p) {
    stated.setIndividualPositionState(0, p);
    velocityControl.resetActiveStates();
  }
  /// The hard Jacobian of the set into the active state, as a core computes it.
  void computeHardJacobian() const {
    set.getHardJacobian(&context, activeState().activePositionState().jacobianReferenceToSet());
  }
  /// `element` becomes the container's top element and is evaluated there.
  OxVelocityControlData const& evaluate(OxExpressionElement const& element) {
    context.setTopElement(element);
    return context.value();
  }
  OxVelocityControlData const& evaluate() const { return context.value(); }

  OxStatedSystem stated;
  OxVelocityControlSystem velocityControl;
  OxEndEffectorSet set;
  OxControlExpressionContainer context;
};

#endif
