#include "manipulator/dynamics/oxMassMatrixTool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxDynamicsTestArm.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipLinkRecursionDetail.h"
#include "matrixUtilities/oxReArray.h"

using OxManipLinkDetail::kBaseIndex;

OxMassMatrixTool::OxMassMatrixTool(OxMassMatrixTool const& other)
    : m_manipulator(other.m_manipulator),
      m_activeState(other.m_activeState),
      m_massMatrix(other.m_massMatrix),
      m_extendedMassMatrix(other.m_extendedMassMatrix),
      m_isFixedBase(other.m_isFixedBase),
      m_degreesOfConstraint(other.m_degreesOfConstraint) {}

OxMassMatrixTool& OxMassMatrixTool::operator=(OxMassMatrixTool const& other) {
  if (this != &other) {
    m_manipulator = other.m_manipulator;
    m_activeState = other.m_activeState;
    m_massMatrix = other.m_massMatrix;
    m_extendedMassMatrix = other.m_extendedMassMatrix;
    m_isFixedBase = other.m_isFixedBase;
    m_degreesOfConstraint = other.m_degreesOfConstraint;
  }
  return *this;
}

void OxMassMatrixTool::setManipulator(OxIndividualManipulator const* manipulator) {
  m_manipulator = manipulator;
  resize();
}

void OxMassMatrixTool::resize() {
  if (m_manipulator == nullptr) return;
  unsigned int const n = m_manipulator->jointDof();
  m_massMatrix.setToZeros(n, n);
}

void OxMassMatrixTool::setPositionState(OxPositionState const& p) { m_activeState.setPositionState(p); }

OxReArray const& OxMassMatrixTool::massMatrix(OxManipulatorActiveState* state) {
  return massMatrix(state != nullptr ? *state : m_activeState);
}

namespace {

/// out = r v, r a rotation row by row.
inline void rotate(double const* r, double const* v, double* out) {
  out[0] = r[0] * v[0] + r[1] * v[1] + r[2] * v[2];
  out[1] = r[3] * v[0] + r[4] * v[1] + r[5] * v[2];
  out[2] = r[6] * v[0] + r[7] * v[1] + r[8] * v[2];
}

/// out += p x v.
inline void addCross(double const* p, double const* v, double* out) {
  out[0] += p[1] * v[2] - p[2] * v[1];
  out[1] += p[2] * v[0] - p[0] * v[2];
  out[2] += p[0] * v[1] - p[1] * v[0];
}

}  // namespace

void OxMassMatrixTool::gatherJoints(OxManipulatorActiveState& state) {
  unsigned int const n = m_manipulator->jointDof();
  if (m_joints.size() != n) m_joints.resize(n);
  OxManipulatorActivePositionState& position = state.activePositionState();
  OxPositionState::JointVector const& q = state.positionState().jointPositions();
  unsigned int const entries = position.linkPositionStates().size();
  for (unsigned int i = 0; i < n; ++i) {
    JointAxis& joint = m_joints[i];
    joint.parent = -1;
    OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
    if (link == nullptr) {
      for (double& u : joint.unit) u = 0.0;
      for (double& u : joint.local) u = 0.0;
      continue;
    }
    OxLinkKinematicsContainer const& kinematics = link->linkKinematicsContainer();
    double const qi = OxManipLinkDetail::jointValue(q, i);
    // The composite inertias were built from the state's cached joint
    // transforms; a state too short for them has none.
    OxCoordinateSystemTransformation const& t =
        i < entries ? OxManipLinkDetail::jointTransform(kinematics, position, i)
                    : kinematics.calculateTransform(qi);
    // The rotation's matrix by the orientation's own formula, written out:
    // the call into the foundation library would come for every joint.
    OxOrientation const& o = t.orientation();
    double const q0 = o.q0(), q1 = o.q1(), q2 = o.q2(), q3 = o.q3();
    double const local[9] = {
        1.0 - 2.0 * (q2 * q2 + q3 * q3), 2.0 * (q1 * q2 - q0 * q3),       2.0 * (q1 * q3 + q0 * q2),
        2.0 * (q1 * q2 + q0 * q3),       1.0 - 2.0 * (q1 * q1 + q3 * q3), 2.0 * (q2 * q3 - q0 * q1),
        2.0 * (q1 * q3 - q0 * q2),       2.0 * (q2 * q3 + q0 * q1),       1.0 - 2.0 * (q1 * q1 + q2 * q2)};
    double const step[3] = {t.translation().x, t.translation().y, t.translation().z};
    OxManipulatorLink const* parent = link->parentLink();
    std::uint32_t const e = parent != nullptr ? parent->linkIndex() : kBaseIndex;
    // Links come in pre-order: a parent is placed before its children.
    if (e < i) {
      joint.parent = static_cast<int>(e);
      JointAxis const& up = m_joints[e];
      // Unrolled: the optimiser kept the counters of both loops.
#pragma GCC unroll 3
      for (unsigned int r = 0; r < 3; ++r)
#pragma GCC unroll 3
        for (unsigned int c = 0; c < 3; ++c)
          joint.rotation[3 * r + c] = up.rotation[3 * r] * local[c] + up.rotation[3 * r + 1] * local[3 + c] +
                                      up.rotation[3 * r + 2] * local[6 + c];
      rotate(up.rotation, step, joint.origin);
      for (unsigned int k = 0; k < 3; ++k) joint.origin[k] += up.origin[k];
    } else {
      for (unsigned int k = 0; k < 9; ++k) joint.rotation[k] = local[k];
      for (unsigned int k = 0; k < 3; ++k) joint.origin[k] = step[k];
    }
    // The unit motion moved to the root: w' = R w, v' = R v + p x w'.
    OxGeneralMotion const& unit = kinematics.calculateAcceleration(qi, 0.0, 1.0);
    // Read through the parts: the motion's scalar access is a call per entry.
    OxVector const& linear = unit.linear();
    OxVector const& angular = unit.angular();
    joint.local[0] = linear.x;
    joint.local[1] = linear.y;
    joint.local[2] = linear.z;
    joint.local[3] = angular.x;
    joint.local[4] = angular.y;
    joint.local[5] = angular.z;
    rotate(joint.rotation, joint.local + 3, joint.unit + 3);
    rotate(joint.rotation, joint.local, joint.unit);
    addCross(joint.origin, joint.unit + 3, joint.unit);
  }
}

OxReArray const& OxMassMatrixTool::massMatrix(OxManipulatorActiveState& state) {
  if (m_manipulator == nullptr) return m_massMatrix;
  unsigned int const n = m_manipulator->jointDof();
  if (n == 0) {
    resize();
    return m_massMatrix;
  }
  // Every entry is written below, the zeros of unrelated joints included, so
  // the matrix needs its shape but no zeroing first.
  OxReArray& h = m_massMatrix;
  if (h.size() != n) h.resize(n);
  for (std::vector<double>& row : h)
    if (row.size() != n) row.resize(n, 0.0);
  gatherJoints(state);
  for (unsigned int a = 0; a < n; ++a) {
    std::vector<double>& row = h[a];
    std::fill(row.begin(), row.begin() + a + 1, 0.0);
    OxManipulatorLink const* link = m_manipulator->linkByIndex(a);
    if (link == nullptr) continue;
    JointAxis const& joint = m_joints[a];
    // The force that gives joint a's composite body its unit acceleration:
    // Ic_a S_a in link a's frame, then moved to the root. H[a][e] is its
    // power on the unit motion of every joint e on the way to the base; the
    // pairing of a force and a motion holds in any frame.
    OxRigidBodyMassProperties const& ic = link->crbi(state);
    OxVector const& c = ic.firstMoment();
    double const mass = ic.mass();
    double const* s = joint.local;
    double const* r = joint.rotation;
    // J w by the arithmetic of the moment's product, its six values read
    // once: the product's own accessors are virtual calls out of this file.
    OxSecondMoment const& jc = ic.secondMoment();
    double const xx = jc.OxSecondMoment::jxx(), yy = jc.OxSecondMoment::jyy(), zz = jc.OxSecondMoment::jzz();
    double const xy = jc.OxSecondMoment::jxy(), xz = jc.OxSecondMoment::jxz(), yz = jc.OxSecondMoment::jyz();
    double const j[3] = {xx * s[3] + xy * s[4] + xz * s[5], xy * s[3] + yy * s[4] + yz * s[5],
                         xz * s[3] + yz * s[4] + zz * s[5]};
    double const f[3] = {mass * s[0] - (c.y * s[5] - c.z * s[4]), mass * s[1] - (c.z * s[3] - c.x * s[5]),
                         mass * s[2] - (c.x * s[4] - c.y * s[3])};
    double const m[3] = {j[0] + (c.y * s[2] - c.z * s[1]), j[1] + (c.z * s[0] - c.x * s[2]),
                         j[2] + (c.x * s[1] - c.y * s[0])};
    // f' = R f, m' = R m + p x f'.
    double force[6];
    rotate(r, f, force);
    rotate(r, m, force + 3);
    addCross(joint.origin, force, force + 3);
    for (int e = static_cast<int>(a); e >= 0; e = m_joints[e].parent) {
      double const* w = m_joints[e].unit;
      row[e] = force[0] * w[0] + force[1] * w[1] + force[2] * w[2] + force[3] * w[3] + force[4] * w[4] +
               force[5] * w[5];
    }
  }
  // The upper triangle from the lower, row by row of the lower one.
  for (unsigned int k = 1; k < n; ++k) {
    double const* below = h[k].data();
    for (unsigned int i = 0; i < k; ++i) h[i][k] = below[i];
  }
  return h;
}

void OxMassMatrixTool::assembleExtended(OxReArray const& h, OxReArray const& d, OxReArray const& ic) {
  unsigned int const n = m_manipulator->jointDof();
  OxReArray& e = m_extendedMassMatrix;
  e.setToZeros(n + 6, n + 6);
  for (unsigned int i = 0; i < n && i < h.rows(); ++i)
    for (unsigned int j = 0; j < n && j < h[i].size(); ++j) e[i][j] = h[i][j];
  for (unsigned int j = 0; j < n && j < d.rows(); ++j)
    for (unsigned int k = 0; k < 6 && k < d[j].size(); ++k) e[n + k][j] = e[j][n + k] = d[j][k];
  for (unsigned int k = 0; k < 6; ++k)
    for (unsigned int l = 0; l < 6; ++l) e[n + k][n + l] = ic[k][l];
}

OxReArray const& OxMassMatrixTool::extendedMassMatrixInBase(OxManipulatorActiveState* state) {
  return extendedMassMatrixInBase(state != nullptr ? *state : m_activeState);
}

OxReArray const& OxMassMatrixTool::extendedMassMatrixInBase(OxManipulatorActiveState& state) {
  if (m_manipulator == nullptr) return m_extendedMassMatrix;
  OxReArray const& h = massMatrix(state);
  m_matrixDTool.setManipulator(m_manipulator);
  OxReArray const& d = m_matrixDTool.matrixD(state);
  m_manipulator->crbi(state).getArray(m_baseInertia);
  assembleExtended(h, d, m_baseInertia);
  return m_extendedMassMatrix;
}

OxReArray const& OxMassMatrixTool::extendedMassMatrixInSystem(OxManipulatorActiveState* state) {
  return extendedMassMatrixInSystem(state != nullptr ? *state : m_activeState);
}

OxReArray const& OxMassMatrixTool::extendedMassMatrixInSystem(OxManipulatorActiveState& state) {
  if (m_manipulator == nullptr) return m_extendedMassMatrix;
  OxReArray const& h = massMatrix(state);
  m_matrixDTool.setManipulator(m_manipulator);
  OxReArray const& d = m_matrixDTool.matrixD(state);
  OxOrientation const& r = m_manipulator->dhFrameInSystem(state.activePositionState()).orientation();
  m_matrixDTool.transformMatrixD(d, r, m_rotatedD);
  m_rotatedCrbi = m_manipulator->crbi(state);
  m_rotatedCrbi.transformBy(r);
  m_rotatedCrbi.getArray(m_baseInertia);
  assembleExtended(h, m_rotatedD, m_baseInertia);
  return m_extendedMassMatrix;
}

OxReArray const& OxMassMatrixTool::nullSpaceTorque(OxManipulatorActiveState* state) {
  return nullSpaceTorque(state != nullptr ? *state : m_activeState);
}

OxReArray const& OxMassMatrixTool::nullSpaceTorque(OxManipulatorActiveState& state) {
  if (m_manipulator == nullptr) return m_nullSpaceTorque;
  m_totalTorqueTool.setManipulator(m_manipulator);
  m_totalTorqueTool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  unsigned int const n = m_manipulator->jointDof();

  OxReArray const* basis = &state.activePositionState().nullSpace();
  if (basis->rows() == 0 && basis->columns() == 0 && m_degreesOfConstraint == 0) {
    unsigned int const b = m_isFixedBase ? n : m_manipulator->jointAndBaseDof();
    if (m_defaultNullSpace.rows() != b || m_defaultNullSpace.columns() != b)
      m_defaultNullSpace.setToIdentity(b, b);
    basis = &m_defaultNullSpace;
  }
  OxReArray const& B = *basis;
  unsigned int const m = B.rows();
  unsigned int const k = B.columns();
  m_nullSpaceTorque.setToZeros(k, m);

  // The caller's motion is put back at the end: the unit motions below are
  // this tool's business only.
  m_savedVelocity = state.velocityState();
  m_savedAcceleration = state.accelerationState();

  OxVelocityState::JointVector& qd = m_workVelocity.jointVelocities();
  if (qd.size() != m) {
    qd.resize(m);
    for (unsigned int j = 0; j < m; ++j) qd[j].value() = 0.0;
  }
  state.setVelocityState(m_workVelocity);

  m_workAcceleration = state.accelerationState();
  m_workAcceleration.setGeneralAcceleration(OxGeneralMotion::nullObject());
  if (m_workExternalForce.linkForces().size() != n) {
    m_workExternalForce.resize(n);
    m_workExternalForce.setToZeros();
  }
  m_workAcceleration.resize(m);

  // Rows beyond the joints are the base's six variables in its DH frame;
  // the acceleration state holds the base acceleration in system axes.
  unsigned int const joints = m < n ? m : n;
  unsigned int const baseRows = m > n ? (m - n < 6 ? m - n : 6) : 0;
  OxOrientation const& toSystem = m_manipulator->dhFrameInSystem(state.activePositionState()).orientation();
  OxAccelerationState::JointVector& qdd = m_workAcceleration.jointAccelerations();
  for (unsigned int c = 0; c < k; ++c) {
    for (unsigned int j = 0; j < m; ++j) qdd[j].value() = B[j][c];
    OxGeneralMotion base;
    for (unsigned int b = 0; b < baseRows; ++b) base.setScalarValue(b, B[n + b][c]);
    if (baseRows > 0) base.transformBy(toSystem);
    m_workAcceleration.setGeneralAcceleration(base);
    state.setAccelerationState(m_workAcceleration);
    OxManipulatorTorque const& tau = m_totalTorqueTool.torques(m_workExternalForce, state);
    std::vector<double>& row = m_nullSpaceTorque[c];
    for (unsigned int j = 0; j < joints; ++j) row[j] = tau.jointTorques()[j].value();
    for (unsigned int b = 0; b < baseRows; ++b) row[n + b] = tau.generalForce()[b];
  }

  state.setVelocityState(m_savedVelocity);
  state.setAccelerationState(m_savedAcceleration);
  return m_nullSpaceTorque;
}

namespace {

/// The joint block of `h` against the closed form of the test arm's mass
/// matrix, and its lower triangle against its upper one.
bool holdsTestArmMassMatrix(OxReArray const& h, double const (&e)[3][3]) {
  if (h.rows() < 3 || h.columns() < 3) return false;
  bool result = true;
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = i; j < 3; ++j) {
      result = result && OxDynamicsTestArm::agrees(h[i][j], e[i][j], 1e-12);
      result = result && OxDynamicsTestArm::agrees(h[j][i], h[i][j], 1e-12);
    }
  return result;
}

double trace(OxReArray const& a) {
  double sum = 0.0;
  for (unsigned int i = 0; i < a.rows() && i < a.columns(); ++i) sum += a[i][i];
  return sum;
}

}  // namespace

bool OxMassMatrixTool::selfTest() const {
  double const pi = 3.141592653589793;
  OxIndividualManipulator const arm = OxDynamicsTestArm::build({0.0, pi / 4, 0.0}, {0.0, 0.0, 1.0});
  OxMassMatrixTool* const tool = new OxMassMatrixTool();
  tool->setManipulator(&arm);
  tool->setPositionState(OxDynamicsTestArm::positionAt(1.0, 1.0, 2.0));
  OxReArray const m1 = tool->massMatrix(nullptr);
  OxReArray const m2 = tool->massMatrix(nullptr);
  bool result = m1.rows() == arm.jointDof() && m1.columns() == 3 && m1 == m2;

  // The closed form for twist a1 of link1 and joints q1, q2 (q0 does not enter).
  double const a1 = pi / 4, q1 = 1.0, q2 = 2.0;
  using std::cos;
  using std::sin;
  double e[3][3] = {};
  e[0][0] = (106 - 10 * cos(2 * a1) + 24 * cos(a1 - q1) + 72 * cos(q1) - 24 * cos(a1 + q1) -
             cos(2 * (a1 - q2)) - 6 * cos(2 * a1 - q2) + 6 * cos(a1 - q1 - q2) + 12 * cos(q1 - q2) -
             6 * cos(a1 + q1 - q2) + 24 * cos(q2) + 2 * cos(2 * q2) - cos(2 * (a1 + q2)) +
             6 * cos(2 * a1 + q2) - 6 * cos(a1 - q1 + q2) + 12 * cos(q1 + q2) + 6 * cos(a1 + q1 + q2)) /
            24;
  e[0][1] = (50 - 10 * cos(2 * a1) + 12 * cos(a1 - q1) + 36 * cos(q1) - 12 * cos(a1 + q1) -
             cos(2 * (a1 - q2)) - 6 * cos(2 * a1 - q2) + 3 * cos(a1 - q1 - q2) + 6 * cos(q1 - q2) -
             3 * cos(a1 + q1 - q2) + 24 * cos(q2) + 2 * cos(2 * q2) - cos(2 * (a1 + q2)) +
             6 * cos(2 * a1 + q2) - 3 * cos(a1 - q1 + q2) + 6 * cos(q1 + q2) + 3 * cos(a1 + q1 + q2)) /
            24;
  e[0][2] = (((3 * cos(q1) + 3) * cos(q2) + 2) * cos(a1) - 3 * (sin(q1) + sin(a1)) * sin(q2)) / 6;
  e[1][1] = (50 - 10 * cos(2 * a1) - cos(2 * (a1 - q2)) - 6 * cos(2 * a1 - q2) + 24 * cos(q2) +
             2 * cos(2 * q2) - cos(2 * (a1 + q2)) + 6 * cos(2 * a1 + q2)) /
            24;
  e[1][2] = ((3 * cos(q2) + 2) * cos(a1) - 3 * sin(a1) * sin(q2)) / 6;
  e[2][2] = 1.0 / 3.0;
  result = holdsTestArmMassMatrix(m2, e) && result;
  // The extended matrices hold the joint block first.
  OxReArray const inBase = tool->extendedMassMatrixInBase(nullptr);
  result = holdsTestArmMassMatrix(inBase, e) && result;
  OxReArray const inSystem = tool->extendedMassMatrixInSystem(nullptr);
  result = holdsTestArmMassMatrix(inSystem, e) && result;
  result = result && OxDynamicsTestArm::agrees(trace(inSystem), trace(inBase), 1e-8);
  delete tool;
  return result;
}
