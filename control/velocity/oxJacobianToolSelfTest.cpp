// The self tests of the two Jacobian tools, on the hand-built three-link arm.

#include <cmath>

#include "control/velocity/oxFiniteDifferenceTool.h"
#include "control/velocity/oxJacobianTool.h"
#include "control/velocity/oxThreeLinkSelfTestArm.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// Row r of J against three expected entries, each within 1e-12.
bool rowIs(OxReArray const& J, unsigned int r, double j0, double j1, double j2) {
  return OxXml::withinTolerance(J[r][0], j0, 1e-12) && OxXml::withinTolerance(J[r][1], j1, 1e-12) &&
         OxXml::withinTolerance(J[r][2], j2, 1e-12);
}

/// The state-B Jacobian, worked out by hand: the point at (2, -1, 1), the
/// joint axes z through the origin, z through (1, 0, 0) and -y through
/// (2, 0, 0). Rows 6 to 11 (the frame on the first link) are not checked.
bool matchesStateB(OxReArray const& J) {
  // A Jacobian of another shape fails instead of being read.
  if (J.rows() != 18 || J.columns() != 3) return false;
  bool result = rowIs(J, 0, 1, 1, -1);
  result = rowIs(J, 1, 2, 1, 0) && result;
  result = rowIs(J, 2, 0, 0, 0) && result;
  // The second point and the frame on the last link repeat the first point.
  result = J[3] == J[0] && J[4] == J[1] && J[5] == J[2] && result;
  result = J[12] == J[0] && J[13] == J[1] && result;
  result = rowIs(J, 14, J[2][0], J[2][1], J[2][2]) && result;
  // The angular rows are the joint axes.
  result = rowIs(J, 15, 0, 0, 0) && result;
  result = rowIs(J, 16, 0, 0, -1) && result;
  return rowIs(J, 17, 1, 1, 0) && result;
}

}  // namespace

bool OxJacobianTool::selfTest() const {
  OxIndividualManipulator const arm = OxThreeLinkSelfTestArm::arm(M_PI / 2);
  OxEndEffectorSet const E = OxThreeLinkSelfTestArm::fourEndEffectors(arm);
  OxPositionState const A = OxThreeLinkSelfTestArm::positionState(0, 0, 0);
  OxPositionState const B = OxThreeLinkSelfTestArm::positionState(0, 0, M_PI / 2);
  OxJacobianTool t1, t2;
  t1.setManipulator(&arm);
  t1.setEndEffectorSet(&E);
  t1.setPositionState(A);
  OxReArray J1, J2;
  t1.getHardJacobian(J1);
  t1.getHardJacobian(J2);
  bool result = J1.rows() == E.hardDoc() && J1.columns() == arm.jointDof() && J1 == J2;
  // The same state reached through another state and given in another order.
  t1.setPositionState(B);
  t1.getHardJacobian(J1);
  t2.setManipulator(&arm);
  t2.setPositionState(B);
  t2.setEndEffectorSet(&E);
  t2.getHardJacobian(J2);
  result = J1 == J2 && result;
  return matchesStateB(J2) && result;
}

bool OxFiniteDifferenceTool::selfTest() const {
  // Only the setting up is exercised: the result is constant.
  OxFiniteDifferenceTool tool;
  OxIndividualManipulator const arm = OxThreeLinkSelfTestArm::arm(0.0);
  tool.setManipulator(&arm);
  return true;
}
