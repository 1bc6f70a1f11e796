/*
 * Builds the arm, end-effectors and joint states that the tool self tests compare with hand-worked
 * numbers. The end-effectors find their links by label, read back from the arm they are given, so
 * the set must be built from the same arm the tool is bound to. Changing a length, an angle or the
 * end-effector order invalidates the expected Jacobian rows.
 */
#include "control/velocity/oxThreeLinkSelfTestArm.h"

#include <string>

#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"

namespace OxThreeLinkSelfTestArm {

namespace {

OxManipulatorLink link(char const* label, double alpha, double d) {
  OxDenavitHartenberg dh;
  dh.setJointType(0);
  dh.setDhAlpha(OxAngle(alpha));
  dh.setDhD(d);
  dh.setDhA(1.0);
  OxManipulatorLink result;
  result.setLinkKinematics(dh);
  result.setLabel(label);
  return result;
}

// An index without a link gives an empty label instead of a null dereference.
std::string labelOf(OxIndividualManipulator const& arm, unsigned int index) {
  OxManipulatorLink const* link = arm.linkByIndex(index);
  return link == nullptr ? std::string() : link->label();
}

}  // namespace

// alpha1 tilts the third joint's axis against the second's: at 0 all three axes are parallel, at
// pi/2 the third is perpendicular to the others.
OxIndividualManipulator arm(double alpha1) {
  OxManipulatorLink link0 = link("link0", 0.0, 0.0);
  OxManipulatorLink link1 = link("link1", alpha1, 0.0);
  // The chain is joined from the tip inwards, so each link already has its own child when it is
  // handed to its parent.
  link1.addChild(link("link2", 0.0, 1.0));
  link0.addChild(link1);
  OxIndividualManipulator result;
  result.setLabel("manipulator");
  result.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  OxManipulatorLink::LinkVector children;
  children.pushBack(link0);
  result.setChildLinks(children);
  return result;
}

OxEndEffectorSet fourEndEffectors(OxIndividualManipulator const& arm) {
  std::string const first = labelOf(arm, 0);
  // Needs an arm with at least one joint; three joints give index 2, "link2".
  std::string const last = labelOf(arm, arm.jointDof() - 1);
  OxPointEndEffector point;
  point.setLinkIdentifier(last);
  point.setPoint(OxVector(0, 0, 0));
  OxFrameEndEffector frame;
  frame.setFrame(OxCoordinateSystemTransformation::nullObject());
  frame.setLinkIdentifier(first);
  OxEndEffectorVector endEffectors;
  // The order fixes the Jacobian rows: points at 0 to 2 and 3 to 5, frames at 6 to 11 and 12 to
  // 17.
  endEffectors.pushBack(point);
  endEffectors.pushBack(point);
  endEffectors.pushBack(frame);
  frame.setLinkIdentifier(last);
  endEffectors.pushBack(frame);
  OxEndEffectorSet result;
  result.setEndEffectors(endEffectors);
  return result;
}

OxPositionState positionState(double q0, double q1, double q2) {
  OxPositionState result;
  result.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  OxPositionState::JointVector q;
  q.pushBack(OxXmlBasicType<double>(q0));
  q.pushBack(OxXmlBasicType<double>(q1));
  q.pushBack(OxXmlBasicType<double>(q2));
  result.setJointPositions(q);
  return result;
}

}  // namespace OxThreeLinkSelfTestArm
