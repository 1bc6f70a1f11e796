/*
 * Builds the n x 6 joint-base coupling block of a floating-base mass matrix, one row per joint.
 * Each row comes from a single force evaluation: the joint's unit acceleration is applied to the
 * composite inertia of its link, and the resulting force and moment are carried through the system
 * frame into the base frame. The rows live in one member array that every call clears and refills,
 * so a caller who needs an earlier result must copy it. The self-test compares the matrix with
 * inverse dynamics for an accelerating base.
 */
#include "manipulator/dynamics/oxMatrixDTool.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "manipulator/dynamics/oxDynamicsTestArm.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "matrixUtilities/oxReArray.h"

void OxMatrixDTool::setManipulator(OxIndividualManipulator const* manipulator) {
  m_manipulator = manipulator;
  resize();
}

void OxMatrixDTool::resize() {
  if (m_manipulator != nullptr) m_d.setToZeros(m_manipulator->jointDof(), 6);
}

void OxMatrixDTool::setPositionState(OxPositionState const& p) { m_activeState.setPositionState(p); }

OxReArray const& OxMatrixDTool::matrixD(OxManipulatorActiveState* state) {
  return matrixD(state != nullptr ? *state : m_activeState);
}

OxReArray const& OxMatrixDTool::matrixD(OxManipulatorActiveState& state) {
  // Clears the previous result first; the loop writes a row only for joints that have a link, so
  // without this a skipped row would keep the values of an earlier state.
  resize();
  if (m_manipulator == nullptr) return m_d;
  OxManipulatorActivePositionState& position = state.activePositionState();
  // Taken once before the loop, since the base frame is the same for every row of one call.
  OxCoordinateSystemTransformation const baseInverse = m_manipulator->dhFrameInSystem(position).inverse();
  OxPositionState::JointVector const& q = state.positionState().jointPositions();
  unsigned int const n = m_manipulator->jointDof();
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
    if (link == nullptr) {
      Ox::Print::instance().write(4, "OxMatrixDTool::matrixD() -> NULL link for index %d\n",
                                  static_cast<int>(i));
      continue;
    }
    double const qi = OxManipLinkDetail::jointValue(q, link->linkIndex());
    // Joint rate 0 and joint acceleration 1 leave just the motion per unit of joint acceleration,
    // without velocity terms. The row is therefore linear in the joint acceleration and can serve
    // as a matrix row.
    OxGeneralMotion const& unit = link->linkKinematicsContainer().calculateAcceleration(qi, 0.0, 1.0);
    // The velocity-free form of calculateForce is enough here because the unit motion starts from
    // rest. Force and moment are still in the link's own frame at this point.
    OxGeneralForce f = link->crbi(state).calculateForce(unit);
    // Link frame to system, then system to base frame: the moment ends up
    // about the base DH origin.
    f.transformBy(link->dhFrameInSystem(position));
    f.transformBy(baseInverse);
    std::vector<double>& row = m_d[i];
    for (unsigned int k = 0; k < 6; ++k) row[k] = f[k];
  }
  return m_d;
}

void OxMatrixDTool::transformMatrixD(OxReArray const& d, OxOrientation const& r, OxReArray& out) const {
  // Sizing `out` comes before `d` is read, which is one reason the two must be different arrays.
  // With 4 columns only the first triple is rotated, and column 3 of `out` is not written here.
  out.resizeArray(d.rows(), d.columns());
  if (d.rows() == 0) return;
  OxSpatialMatrix m;
  m.setToDcm(r);
  for (unsigned int i = 0; i < d.rows(); ++i) {
    std::vector<double> const& in = d[i];
    std::vector<double>& row = out[i];
    // A row shorter than six entries rotates only its complete triples.
    for (unsigned int part = 0; part + 3 <= d.columns() && part < 6; part += 3) {
      // Force and moment are turned separately by the same rotation. No lever-arm term appears, so
      // the reference point of the moment stays where it was.
      OxVector const v = m * OxVector(in[part], in[part + 1], in[part + 2]);
      row[part] = v.x;
      row[part + 1] = v.y;
      row[part + 2] = v.z;
    }
  }
}

bool OxMatrixDTool::selfTest() const {
  double const pi = 3.141592653589793;
  OxIndividualManipulator const arm = OxDynamicsTestArm::build({0.0, 0.0, 0.0}, {0.0, 0.0, 1.0});
  OxPositionState const p = OxDynamicsTestArm::positionAt(0.0, pi / 2, 1.0);
  OxMatrixDTool* const tool = new OxMatrixDTool();
  tool->setManipulator(&arm);
  tool->setPositionState(p);
  // Both results are copies: matrixD returns a reference to the same member each time, and
  // comparing two references would compare the array with itself.
  OxReArray const d1 = tool->matrixD(nullptr);
  OxReArray const d2 = tool->matrixD(nullptr);
  bool result = d1.rows() == 3 && d1.columns() == 6 && d1 == d2;

  // With the joints at rest the joint torques are the coupling of the base
  // acceleration through D.
  OxVector const linear(1, 2, 3);
  // Distinct values in all six components make a swapped or misplaced column of D show up in the
  // torques.
  OxVector const angular(4, 5, 6);
  OxAccelerationState acceleration;
  acceleration.setJointAccelerations(OxDynamicsTestArm::values(0.0, 0.0, 0.0));
  acceleration.setGeneralAcceleration(OxGeneralMotion(linear, angular));
  OxTotalTorqueTool* const inverse = new OxTotalTorqueTool();
  inverse->setManipulator(&arm);
  inverse->setPositionState(p);
  inverse->setVelocityState(OxDynamicsTestArm::movingAt(0.0, 0.0, 0.0));
  inverse->setAccelerationState(acceleration);
  OxManipulatorExternalForce f;
  f.resize(arm.jointDof());
  f.setToZeros();
  OxManipulatorTorque const t = inverse->torques(f, nullptr);
  auto column = [](OxVector const& l, OxVector const& a) {
    OxReArray x(6, 1);
    for (unsigned int i = 0; i < 3; ++i) {
      x[i][0] = l[i];
      x[i + 3][0] = a[i];
    }
    return x;
  };
  OxReArray const coupling = d1 * column(linear, angular);
  result = result && t.jointTorques().size() == 3 && coupling.rows() == 3;
  for (unsigned int i = 0; result && i < 3; ++i)
    result = OxDynamicsTestArm::agrees(t.jointTorques()[i].value(), coupling[i][0], 1e-12);

  // Turning D and the base acceleration together leaves the torques.
  OxOrientation const r(1, 2, -3, 4);
  OxReArray turned;
  transformMatrixD(d1, r, turned);
  // For a rotation R, (R f) . (R a) = f . a, so each joint's product must equal the unrotated one.
  OxReArray const turnedCoupling = turned * column(r * linear, r * angular);
  result = result && turnedCoupling.rows() == 3;
  for (unsigned int i = 0; result && i < 3; ++i)
    result = OxDynamicsTestArm::agrees(t.jointTorques()[i].value(), turnedCoupling[i][0], 1e-12);
  delete inverse;
  delete tool;
  return result;
}
