#include "manipulator/dynamics/oxMatrixDTool.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "manipulator/state/oxManipulatorExternalForce.h"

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
  resize();
  if (m_manipulator == nullptr) return m_d;
  OxManipulatorActivePositionState& position = state.activePositionState();
  OxCoordinateSystemTransformation const baseInverse = m_manipulator->dhFrameInSystem(position).inverse();
  OxPositionState::JointVector const& q = state.positionState().jointPositions();
  unsigned int const n = m_manipulator->jointDof();
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
    if (link == nullptr) {
      Ox::Print::instance().write(4, "OxMatrixDTool::matrixD() -> NULL link for index %d\n", static_cast<int>(i));
      continue;
    }
    double const qi = OxManipLinkDetail::jointValue(q, link->linkIndex());
    OxGeneralMotion const& unit = link->linkKinematicsContainer().calculateAcceleration(qi, 0.0, 1.0);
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
  out.resizeArray(d.rows(), d.columns());
  if (d.rows() == 0) return;
  OxSpatialMatrix m;
  m.setToDcm(r);
  for (unsigned int i = 0; i < d.rows(); ++i) {
    std::vector<double> const& in = d[i];
    std::vector<double>& row = out[i];
    // A row shorter than six entries rotates only its complete triples.
    for (unsigned int part = 0; part + 3 <= d.columns() && part < 6; part += 3) {
      OxVector const v = m * OxVector(in[part], in[part + 1], in[part + 2]);
      row[part] = v.x;
      row[part + 1] = v.y;
      row[part + 2] = v.z;
    }
  }
}

bool OxMatrixDTool::selfTest() const {
  // On a floating sample tree at rest, a unit base acceleration along each
  // base variable k makes the joints need exactly column k of D.
  OxIndividualManipulator m = OxIndividualManipulator::testObject();
  m.setIsFixedBase(false);
  unsigned int const n = m.jointDof();
  OxPositionState p;
  OxPositionState::JointVector q(n);
  for (unsigned int i = 0; i < n; ++i) q[i].value() = 0.4 - 0.3 * i;
  p.setJointPositions(q);
  OxManipulatorActiveState s;
  s.setPositionState(p);
  OxMatrixDTool tool;
  tool.setManipulator(&m);
  OxReArray const d = tool.matrixD(&s);
  OxTotalTorqueTool torque;
  torque.setManipulator(&m);
  torque.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  OxManipulatorExternalForce none;
  none.resize(n);
  OxOrientation const& toSystem = m.dhFrameInSystem(s.activePositionState()).orientation();
  bool ok = d.rows() == n && d.columns() == 6;
  for (unsigned int k = 0; ok && k < 6; ++k) {
    OxAccelerationState a;
    a.resize(n);
    OxGeneralMotion unit;
    unit.setScalarValue(k, 1.0);
    unit.transformBy(toSystem);
    a.setGeneralAcceleration(unit);
    s.setAccelerationState(a);
    OxManipulatorTorque const& tau = torque.torques(none, s);
    for (unsigned int i = 0; i < n; ++i) ok = ok && std::fabs(tau.jointTorques()[i].value() - d[i][k]) < 1e-10;
  }
  return ok;
}
