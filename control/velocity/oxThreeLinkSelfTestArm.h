#ifndef OX_CONTROL_VELOCITY_OXTHREELINKSELFTESTARM_H
#define OX_CONTROL_VELOCITY_OXTHREELINKSELFTESTARM_H

#include "control/endEffectors/oxEndEffectorSet.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxPositionState.h"

/// The hand-built arm of the tool self tests, whose kinematics can be worked
/// out by hand: a fixed-base chain "link0", "link1", "link2" of rotational
/// Denavit-Hartenberg joints (default convention) under a manipulator labelled
/// "manipulator" at the identity, with d = (0, 0, 1), a = (1, 1, 1) and
/// alpha = (0, alpha1, 0).
namespace OxThreeLinkSelfTestArm {

OxIndividualManipulator arm(double alpha1);

/// Four hard end-effectors, in this order: two point end-effectors at the
/// origin of the last link, a frame end-effector with the identity frame on
/// the first link and the same on the last link (hard doc 18).
OxEndEffectorSet fourEndEffectors(OxIndividualManipulator const& arm);

/// The identity base placement and the joint values (q0, q1, q2).
OxPositionState positionState(double q0, double q1, double q2);

}  // namespace OxThreeLinkSelfTestArm

#endif
