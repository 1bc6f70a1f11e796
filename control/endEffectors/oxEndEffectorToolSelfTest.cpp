// The end-effector tool's self test, on the hand-built three-link arm with
// every twist zero.

#include <cmath>

#include "control/endEffectors/oxEndEffectorTool.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/velocity/oxJacobianTool.h"
#include "control/velocity/oxThreeLinkSelfTestArm.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// The first `count` entries of `values` against `expected`, each within
/// 1e-12; fewer entries fail.
bool entriesAre(OxManipulatorEndEffectorVelocity::Values const& values, double const* expected,
                unsigned int count) {
  if (values.size() < count) return false;
  bool result = true;
  for (unsigned int i = 0; i < count; ++i)
    result = OxXml::withinTolerance(values[i].value(), expected[i], 1e-12) && result;
  return result;
}

/// The velocity components of every end-effector, in set order, against the
/// column y; a count that differs fails.
bool velocitiesAreColumn(OxManipulatorEndEffectorVelocity const& V, OxReArray const& y) {
  bool result = true;
  unsigned int row = 0;
  for (unsigned int e = 0; e < V.generalEndEffectorVelocities().size(); ++e) {
    OxManipulatorEndEffectorVelocity::Values const& values = V.generalEndEffectorVelocities()[e];
    for (unsigned int i = 0; i < values.size(); ++i, ++row) {
      if (row >= y.rows() || y[row].empty()) return false;
      result = OxXml::withinTolerance(values[i].value(), y[row][0], 1e-12) && result;
    }
  }
  return row == y.rows() && result;
}

}  // namespace

bool OxEndEffectorTool::selfTest() const {
  OxIndividualManipulator const M = OxThreeLinkSelfTestArm::arm(0.0);
  OxEndEffectorSet const S = OxThreeLinkSelfTestArm::fourEndEffectors(M);
  OxPositionState const ps1 = OxThreeLinkSelfTestArm::positionState(0, 0, 0);
  OxPositionState const ps2 = OxThreeLinkSelfTestArm::positionState(M_PI / 2, 0, M_PI / 2);
  OxVelocityState vs1;
  vs1.setGeneralVelocity(OxGeneralMotion::nullObject());
  OxVelocityState::JointVector rates;
  for (double rate : {1.0, 0.0, 0.0}) rates.pushBack(OxXmlBasicType<double>(rate));
  vs1.setJointVelocities(rates);

  OxEndEffectorTool tool1, tool2;
  tool1.setManipulator(&M);
  tool1.setEndEffectorSet(&S);
  tool1.setPositionState(ps1);
  tool1.setVelocityState(vs1);
  OxManipulatorEndEffectorPlacement P1, P2, P3;
  tool1.calcHardEndEffectorPlacement(P1);
  tool1.calcHardEndEffectorPlacement(P2);
  bool result = S.hardDoc() == 18 && P1 == P2;

  // A tool moved to ps2 agrees with a fresh one there.
  tool1.setPositionState(ps2);
  tool1.calcHardEndEffectorPlacement(P1);
  tool2.setManipulator(&M);
  tool2.setEndEffectorSet(&S);
  tool2.setPositionState(ps2);
  tool2.calcHardEndEffectorPlacement(P2);
  result = P1 == P2 && result;
  // At (pi/2, 0, pi/2) the last link's origin is at (-1, 2, 1).
  tool2.calcHardEndEffectorPlacement(P3);
  bool const placed = P3.offsetTransformations().size() > 0;
  result = placed && result;
  if (placed)
    result = P3.offsetTransformations()[0].translation().approxEq(OxVector(-1, 2, 1), 1e-12) && result;

  // The velocity state given before the move still holds: only joint 0
  // turns, so that point moves with (0, 0, 1) x (-1, 2, 1).
  OxManipulatorEndEffectorVelocity V1, V2;
  tool1.calcHardEndEffectorVelocity(V1);
  tool1.calcHardEndEffectorVelocity(V2);
  result = V1 == V2 && result;
  double const pointVelocity[] = {-2, -1, 0};
  bool const moved = V1.generalEndEffectorVelocities().size() > 0;
  result = moved && result;
  if (moved) result = entriesAre(V1.generalEndEffectorVelocities()[0], pointVelocity, 3) && result;

  // The velocities are the hard Jacobian times the joint rates.
  OxJacobianTool JT;
  JT.setManipulator(&M);
  JT.setPositionState(ps2);
  JT.setEndEffectorSet(&S);
  OxReArray A;
  JT.getHardJacobian(A);
  OxReArray qd;
  qd.setToZeros(3, 1);
  for (unsigned int j = 0; j < 3; ++j) qd[j][0] = rates[j].value();
  return velocitiesAreColumn(V1, A * qd) && result;
}
