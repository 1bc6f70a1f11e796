#include "manipulator/dynamics/oxCrbiAccelerationTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/dynamics/oxFactorColumnSolve.h"
#include "manipulator/dynamics/oxRestAcceleration.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "matrixUtilities/oxReArrayCopy.h"

namespace {

bool finiteColumn(OxReArray const& a) {
  for (std::vector<double> const& row : a)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

/// A lower-triangular factor whose diagonal is positive and whose entries
/// are finite; the spatial factor of the mass properties guards its roots,
/// so an indefinite inertia shows as a zero (or NaN) diagonal entry.
bool usableFactor(OxReArray const& l) {
  unsigned int const n = l.rows();
  for (unsigned int i = 0; i < n; ++i) {
    std::vector<double> const& row = l[i];
    if (!(row[i] > 0.0)) return false;
    std::size_t const count = std::min<std::size_t>(i + 1, row.size());
    for (std::size_t j = 0; j < count; ++j)
      if (!std::isfinite(row[j])) return false;
  }
  return true;
}

/// Whether f is 6 x 6 and holds the lower triangle of lc bit for bit. f is
/// only ever 6 x 6 with a usable factor in its leading block, so such an lc
/// is usable too and placing it again would write the very bits f holds.
bool holdsBaseFactorOf(OxReArray const& f, OxReArray const& lc) {
  if (f.size() != 6 || lc.size() != 6) return false;
  // Unrolled, each row's comparison has a size known when compiling and
  // becomes a few word compares instead of a library call.
#pragma GCC unroll 6
  for (unsigned int i = 0; i < 6; ++i) {
    std::vector<double> const& held = f[i];
    std::vector<double> const& row = lc[i];
    if (held.size() != 6 || row.size() <= i || std::memcmp(held.data(), row.data(), (i + 1) * sizeof(double)) != 0)
      return false;
  }
  return true;
}

/// x as one column of n rows, entries kept where they exist.
void shapeColumn(OxReArray& x, unsigned int n) {
  if (x.size() != n) x.resize(n);
  for (std::vector<double>& row : x)
    if (row.size() != 1) row.resize(1, 0.0);
}

// Qualified calls: the tree holds its links by value, so they are of this
// very class, and no class derives from the actuator or its mechanics; the
// torques and the rotor inertias ask for them for every joint at every step.
OxJointActuator const& actuatorOf(OxManipulatorLink const& link) {
  return link.OxManipulatorLink::jointActuator();
}

OxMechanicalActuatorComponentContainer const& mechanicsOf(OxManipulatorLink const& link) {
  return actuatorOf(link).OxJointActuator::mechanicalComponentContainer();
}

void reportPivot(char const* operation, char const* matrix, unsigned int pivot, double value) {
  Ox::Print::instance().write(4, "OxCrbiAccelerationTool::%s(): the %s is not positive definite (pivot %u is %g)\n",
                              operation, matrix, pivot, value);
}

}  // namespace

OxCrbiAccelerationTool::OxCrbiAccelerationTool(OxCrbiAccelerationTool const& other)
    : m_activeState(other.m_activeState),
      m_massMatrixTool(other.m_massMatrixTool),
      m_totalTorqueTool(other.m_totalTorqueTool),
      m_h(other.m_h),
      m_l(other.m_l) {}

OxCrbiAccelerationTool& OxCrbiAccelerationTool::operator=(OxCrbiAccelerationTool const& other) {
  if (this != &other) {
    m_activeState = other.m_activeState;
    m_massMatrixTool = other.m_massMatrixTool;
    m_totalTorqueTool = other.m_totalTorqueTool;
    m_h = other.m_h;
    m_l = other.m_l;
    // L alone does not make a floating-base factor, nor a partition: the
    // next call evaluates.
    m_accelerationFactors = FactorStamp();
    m_hybridFactors = FactorStamp();
  }
  return *this;
}

void OxCrbiAccelerationTool::calculateJointTorqueArray(OxIndividualManipulator const& manipulator,
                                                       OxManipulatorTorque const& torque,
                                                       OxManipulatorExternalForce const& external,
                                                       OxManipulatorActiveState& state) {
  // The torques size the tool's result themselves: giving it its own
  // manipulator again would only do that twice.
  if (m_totalTorqueTool.manipulator() != &manipulator) m_totalTorqueTool.setManipulator(&manipulator);
  m_totalTorqueTool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  unsigned int const n = manipulator.jointDof();
  shapeColumn(m_t, n);
  // The bias torques first, into t: the actuators below write their own
  // records in the state. A fixed base leaves the base force of the whole
  // set unread, and in the private state nobody else reads the entry it
  // would fill, so there the joints' torques come one by one, each as the
  // set gives it.
  if (&state == &m_activeState && manipulator.isFixedBase()) {
    for (unsigned int i = 0; i < n; ++i) m_t[i][0] = m_totalTorqueTool.torque(i, external, state);
  } else {
    OxManipulatorTorque::JointVector const& bias = m_totalTorqueTool.torques(external, state).jointTorques();
    unsigned int const loads = bias.size();
    for (unsigned int i = 0; i < n; ++i) m_t[i][0] = i < loads ? bias[i].value() : 0.0;
  }
  OxManipulatorTorque::JointVector const& given = torque.jointTorques();
  unsigned int const motors = given.size();
  for (unsigned int i = 0; i < n; ++i) {
    double const load = m_t[i][0];
    double const motor = i < motors ? given[i].value() : 0.0;
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    double const delivered =
        link != nullptr
            ? mechanicsOf(*link).OxMechanicalActuatorComponentContainer::outputTorque(motor, load, state)
            : motor;
    m_t[i][0] = delivered - load;
  }
}

void OxCrbiAccelerationTool::addRotorInertias(OxIndividualManipulator const& manipulator,
                                              OxManipulatorActiveState& state, OxReArray& m) const {
  OxPositionState::JointVector const& q = state.activePositionState().positionState().jointPositions();
  unsigned int const count = std::min(std::min(manipulator.jointDof(), q.size()), m.rows());
  for (unsigned int i = 0; i < count; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link != nullptr) m[i][i] += actuatorOf(*link).OxJointActuator::effectiveInertia(q[i].value());
  }
}

void OxCrbiAccelerationTool::calculateMassMatrix(OxIndividualManipulator const& manipulator,
                                                 OxManipulatorActiveState& state) {
  // Giving the tool its own manipulator again would only zero a matrix that
  // massMatrix writes in full.
  if (m_massMatrixTool.manipulator() != &manipulator) m_massMatrixTool.setManipulator(&manipulator);
  copyKeepingStorage(m_massMatrixTool.massMatrix(state), m_h);
  addRotorInertias(manipulator, state, m_h);
}

void OxCrbiAccelerationTool::calculateExtendedMassMatrixInBase(OxIndividualManipulator const& manipulator,
                                                               OxManipulatorActiveState& state) {
  m_massMatrixTool.setManipulator(&manipulator);
  m_hx = m_massMatrixTool.extendedMassMatrixInBase(state);
  addRotorInertias(manipulator, state, m_hx);
}

bool OxCrbiAccelerationTool::usableBaseFactor(OxReArray const& lc) const {
  if (usableFactor(lc) && lc.rows() == 6) return true;
  Ox::Print::instance().write(
      4, "OxCrbiAccelerationTool::acceleration(): the composite inertia of the manipulator is not positive "
         "definite\n");
  return false;
}

void OxCrbiAccelerationTool::placeBaseFactor(OxReArray const& lc, unsigned int size) {
  if (m_f.rows() != size || m_f.columns() != size) m_f.setToZeros(size, size);
  for (unsigned int i = 0; i < 6; ++i)
    for (unsigned int j = 0; j <= i; ++j) m_f[i][j] = lc[i][j];
}

bool OxCrbiAccelerationTool::evaluateFactors(OxIndividualManipulator const& manipulator,
                                             OxManipulatorActiveState& state) {
  m_accelerationFactors = FactorStamp();
  unsigned int const n = manipulator.jointDof();
  if (n == 0) {
    // The mass matrix of no joints, and its factor, are empty: the
    // mass-matrix tool and the factorisation would only size them so.
    if (m_h.size() != 0) m_h.resize(0);
    if (m_l.size() != 0) m_l.resize(0);
    if (!manipulator.isFixedBase()) {
      // No coupling D and an empty Schur complement: F is the factor of the
      // body's inertia alone. A rigid body's factor is the same from step
      // to step: the one in place serves again.
      OxReArray const& lc = manipulator.crbiSpatialCholeskyDecomposition(state);
      bool const held = holdsBaseFactorOf(m_f, lc);
      if (!held && !usableBaseFactor(lc)) return false;
      if (!held) placeBaseFactor(lc, 6);
    }
    m_accelerationFactors.set(manipulator);
    return true;
  }
  calculateMassMatrix(manipulator, state);
  unsigned int pivot = 0;
  double value = 0.0;
  if (manipulator.isFixedBase()) {
    if (!m_h.positiveDefiniteCholesky(m_l, pivot, value)) {
      reportPivot("acceleration", "mass matrix", pivot, value);
      return false;
    }
    m_accelerationFactors.set(manipulator);
    return true;
  }

  m_matrixDTool.setManipulator(&manipulator);
  OxReArray const& d = m_matrixDTool.matrixD(state);
  OxReArray const& lc = manipulator.crbiSpatialCholeskyDecomposition(state);
  if (!usableBaseFactor(lc)) return false;
  // S = H - D Ic^-1 D^T = H - A^T A with A = Lc^-1 D^T.
  lc.lowerTriangularForwardSubstitutionOnTranspose(d, m_a);
  m_a.overconstrainedNormal(m_ata);
  m_h -= m_ata;
  if (!m_h.positiveDefiniteCholesky(m_l, pivot, value)) {
    reportPivot("acceleration", "Schur complement of the base inertia", pivot, value);
    return false;
  }
  // F F^T is the whole system with the base first: [[Lc, 0], [A^T, L]].
  placeBaseFactor(lc, n + 6);
  for (unsigned int j = 0; j < n; ++j)
    for (unsigned int k = 0; k < 6; ++k) m_f[6 + j][k] = m_a[k][j];
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int j = 0; j <= i; ++j) m_f[6 + i][6 + j] = m_l[i][j];
  m_accelerationFactors.set(manipulator);
  return true;
}

void OxCrbiAccelerationTool::baseForceBalance(OxIndividualManipulator const& manipulator,
                                              OxManipulatorTorque const& torque,
                                              OxManipulatorExternalForce const& external,
                                              OxManipulatorActiveState& state) {
  OxGeneralForce const& needed = manipulator.dhFrameForceInLocal(external, state);
  OxGeneralForce const& applied = torque.generalForce();
  OxVector const f = applied.linear() - needed.linear();
  OxVector const n = applied.angular() - needed.angular();
  m_baseForce[0] = f.x, m_baseForce[1] = f.y, m_baseForce[2] = f.z;
  m_baseForce[3] = n.x, m_baseForce[4] = n.y, m_baseForce[5] = n.z;
}

bool OxCrbiAccelerationTool::acceleration(OxManipulatorSystem const& /*system*/,
                                          OxIndividualManipulator const& manipulator,
                                          OxManipulatorTorque const& torque,
                                          OxManipulatorExternalForce const& external, OxAccelerationState& result,
                                          OxManipulatorActiveState& state, bool evaluate) {
  calculateJointTorqueArray(manipulator, torque, external, state);
  if ((evaluate || !m_accelerationFactors.fits(manipulator)) && !evaluateFactors(manipulator, state)) return false;
  unsigned int const n = manipulator.jointDof();

  if (manipulator.isFixedBase()) {
    // No joints, no rows: the solve would only empty x.
    if (n == 0)
      m_x.resize(0);
    else
      m_l.choleskyBackSubstitution(m_t, m_x);
    if (!finiteColumn(m_x)) {
      Ox::Print::instance().write(4, "OxCrbiAccelerationTool::acceleration(): the joint accelerations are not finite\n");
      return false;
    }
    result.resize(n);
    OxAccelerationState::JointVector& qdd = result.jointAccelerations();
    unsigned int const count = std::min(n, m_x.rows());
    for (unsigned int i = 0; i < count; ++i) qdd[i].value() = m_x[i][0];
    result.setGeneralAcceleration(OxGeneralMotion::nullObject());
    return true;
  }

  baseForceBalance(manipulator, torque, external, state);
  m_r.resize(n + 6);
  for (unsigned int k = 0; k < 6; ++k) m_r[k] = m_baseForce[k];
  for (unsigned int i = 0; i < n; ++i) m_r[6 + i] = m_t[i][0];
  // Ic a + D^T qdd = f_b and D a + H qdd = t, base first.
  solveColumnWithFactor(m_f, m_r, m_y);
  if (!std::all_of(m_y.begin(), m_y.end(), [](double v) { return std::isfinite(v); })) {
    Ox::Print::instance().write(4, "OxCrbiAccelerationTool::acceleration(): the accelerations are not finite\n");
    return false;
  }
  m_baseAcceleration.linear() = OxVector(m_y[0], m_y[1], m_y[2]);
  m_baseAcceleration.angular() = OxVector(m_y[3], m_y[4], m_y[5]);
  m_baseAcceleration.transformBy(manipulator.dhFrameInSystem(state.activePositionState()).orientation());
  result.setGeneralAcceleration(m_baseAcceleration);
  result.resize(n);
  OxAccelerationState::JointVector& qdd = result.jointAccelerations();
  for (unsigned int i = 0; i < n; ++i) qdd[i].value() = m_y[6 + i];
  return true;
}

OxManipulatorActiveState& OxCrbiAccelerationTool::preparePrivateState(OxIndividualManipulator const& manipulator,
                                                                      OxPositionState const& p,
                                                                      OxVelocityState const& v, OxVector const& g) {
  OxManipulatorActiveState& s = m_activeState;
  // A new position state walks every part of the state itself.
  bool walked = s.setPositionState(p);
  s.setVelocityState(v);
  // Zero joint accelerations and the up-gravity as it is now: the
  // environment may have changed since the last call.
  unsigned int const n = v.jointVelocities().size();
  if (!OxRestAcceleration::holdsRestUnder(s, n, g)) {
    OxAccelerationState::JointVector& qdd = m_gravityAcceleration.jointAccelerations();
    if (qdd.size() != n) qdd.resize(n);
    for (unsigned int i = 0; i < n; ++i) qdd[i].value() = 0.0;
    m_gravityAcceleration.setGeneralAcceleration(OxGeneralMotion(g, OxVector(0.0, 0.0, 0.0)));
    s.setAccelerationState(m_gravityAcceleration);
  }
  if (s.actuatorState().motorPositions().size() < n) {
    walked = false;
    for (unsigned int i = 0; i < manipulator.jointDof(); ++i) {
      OxManipulatorLink const* link = manipulator.linkByIndex(i);
      if (link != nullptr) link->jointActuator().initializeActuatorStates(s);
    }
  }
  // After that walk only invalidations ran: a second one would find every
  // entry clear, and with both flags still set it would change no flag.
  if (!walked || !s.accelerationInvalidated() || !s.forceInvalidated()) s.invalidateAll();
  return s;
}

bool OxCrbiAccelerationTool::acceleration(OxManipulatorSystem const& system,
                                          OxIndividualManipulator const& manipulator, OxPositionState const& p,
                                          OxVelocityState const& v, OxManipulatorTorque const& torque,
                                          OxManipulatorExternalForce const& external, OxAccelerationState& result,
                                          OxManipulatorActiveState* state, bool evaluate) {
  if (state != nullptr) return acceleration(system, manipulator, torque, external, result, *state, evaluate);
  OxManipulatorActiveState& s = preparePrivateState(manipulator, p, v, system.environment().upGravityVector());
  return acceleration(system, manipulator, torque, external, result, s, evaluate);
}

bool OxCrbiAccelerationTool::hybridTorqueAcceleration(
    OxManipulatorSystem const& system, OxIndividualManipulator const& manipulator, OxPositionState const& p,
    OxVelocityState const& v, OxManipulatorExternalForce const& external, std::vector<bool> const& torqueGiven,
    OxManipulatorTorque& torque, OxAccelerationState& accelerations, OxManipulatorActiveState* state,
    bool evaluate) {
  if (state == nullptr)
    // Gravity in system axes, as every acceleration state holds its base
    // acceleration.
    state = &preparePrivateState(manipulator, p, v, system.environment().upGravityVector());
  return hybridTorqueAcceleration(system, manipulator, external, torqueGiven, torque, accelerations, *state,
                                  evaluate);
}

bool OxCrbiAccelerationTool::evaluatePartition(OxIndividualManipulator const& manipulator,
                                               std::vector<bool> const& torqueGiven,
                                               OxManipulatorActiveState& state) {
  m_hybridFactors = FactorStamp();
  bool const fixed = manipulator.isFixedBase();
  unsigned int const variables = fixed ? manipulator.jointDof() : manipulator.jointAndBaseDof();
  m_torqueGiven.resize(variables);
  m_givenTorqueIndex.clear();
  m_givenAccelerationIndex.clear();
  for (unsigned int u = 0; u < variables; ++u) {
    // A missing flag means the torque is given.
    bool const given = u < torqueGiven.size() ? torqueGiven[u] : true;
    m_torqueGiven[u] = given;
    (given ? m_givenTorqueIndex : m_givenAccelerationIndex).push_back(u);
  }
  if (fixed)
    calculateMassMatrix(manipulator, state);
  else
    calculateExtendedMassMatrixInBase(manipulator, state);
  OxReArray const& m = fixed ? m_h : m_hx;

  unsigned int const nt = m_givenTorqueIndex.size();
  unsigned int const nf = m_givenAccelerationIndex.size();
  m_tauG.setToZeros(nt, 1);
  m_qddT.setToZeros(nt, 1);
  m_tauF.setToZeros(nf, 1);
  m_qddG.setToZeros(nf, 1);
  m_htt.setToZeros(nt, nt);
  m_htf.setToZeros(nt, nf);
  m_hff.setToZeros(nf, nf);
  for (unsigned int i = 0; i < nt; ++i) {
    std::vector<double> const& row = m[m_givenTorqueIndex[i]];
    for (unsigned int j = 0; j < nt; ++j) m_htt[i][j] = row[m_givenTorqueIndex[j]];
    for (unsigned int j = 0; j < nf; ++j) m_htf[i][j] = row[m_givenAccelerationIndex[j]];
  }
  for (unsigned int i = 0; i < nf; ++i) {
    std::vector<double> const& row = m[m_givenAccelerationIndex[i]];
    for (unsigned int j = 0; j < nf; ++j) m_hff[i][j] = row[m_givenAccelerationIndex[j]];
  }
  unsigned int pivot = 0;
  double value = 0.0;
  if (!m_htt.positiveDefiniteCholesky(m_ctt, pivot, value)) {
    reportPivot("hybridTorqueAcceleration", "mass matrix of the torque-given variables", pivot, value);
    return false;
  }
  m_htf.transpose(m_hft);
  m_hybridFactors.set(manipulator);
  return true;
}

bool OxCrbiAccelerationTool::hybridTorqueAcceleration(OxManipulatorSystem const& /*system*/,
                                                      OxIndividualManipulator const& manipulator,
                                                      OxManipulatorExternalForce const& external,
                                                      std::vector<bool> const& torqueGiven,
                                                      OxManipulatorTorque& torque,
                                                      OxAccelerationState& accelerations,
                                                      OxManipulatorActiveState& state, bool evaluate) {
  calculateJointTorqueArray(manipulator, torque, external, state);
  if ((evaluate || !m_hybridFactors.fits(manipulator)) && !evaluatePartition(manipulator, torqueGiven, state))
    return false;
  unsigned int const n = manipulator.jointDof();
  bool const fixed = manipulator.isFixedBase();
  if (accelerations.jointAccelerations().size() < n) accelerations.resize(n);
  if (torque.jointTorques().size() < n) torque.jointTorques().resize(n);

  // The base variables are components in the base DH frame; the
  // acceleration state holds the base acceleration in system axes.
  OxOrientation toSystem;
  if (!fixed) {
    baseForceBalance(manipulator, torque, external, state);
    toSystem = manipulator.dhFrameInSystem(state.activePositionState()).orientation();
    m_baseAcceleration = accelerations.generalAcceleration();
    m_baseAcceleration.transformBy(toSystem.inverse());
  }
  OxAccelerationState::JointVector& qdd = accelerations.jointAccelerations();
  unsigned int const nt = m_givenTorqueIndex.size();
  unsigned int const nf = m_givenAccelerationIndex.size();
  for (unsigned int i = 0; i < nt; ++i) {
    unsigned int const u = m_givenTorqueIndex[i];
    m_tauG[i][0] = u < n ? m_t[u][0] : m_baseForce[u - n];
  }
  for (unsigned int i = 0; i < nf; ++i) {
    unsigned int const u = m_givenAccelerationIndex[i];
    m_qddG[i][0] = u < n ? qdd[u].value() : m_baseAcceleration[u - n];
  }

  // Htt qdd_t = tau_g - Htf qdd_g; tau_f = Hft qdd_t + Hff qdd_g.
  if (nt > 0) {
    m_rhs.setToZeros(nt, 1);
    for (unsigned int i = 0; i < nt; ++i) {
      double s = m_tauG[i][0];
      for (unsigned int j = 0; j < nf; ++j) s -= m_htf[i][j] * m_qddG[j][0];
      m_rhs[i][0] = s;
    }
    m_ctt.choleskyBackSubstitution(m_rhs, m_qddT);
  }
  for (unsigned int i = 0; i < nf; ++i) {
    double s = 0.0;
    for (unsigned int j = 0; j < nt; ++j) s += m_hft[i][j] * m_qddT[j][0];
    for (unsigned int j = 0; j < nf; ++j) s += m_hff[i][j] * m_qddG[j][0];
    m_tauF[i][0] = s;
  }
  if (!finiteColumn(m_qddT) || !finiteColumn(m_tauF)) {
    Ox::Print::instance().write(
        4, "OxCrbiAccelerationTool::hybridTorqueAcceleration(): the solution is not finite\n");
    return false;
  }

  unsigned int kt = 0, kf = 0;
  OxManipulatorTorque::JointVector& tau = torque.jointTorques();
  for (unsigned int i = 0; i < n; ++i) {
    if (m_torqueGiven[i]) {
      qdd[i].value() = m_qddT[kt++][0];
      continue;
    }
    // The motor torque grows by the missing joint torque over the gear: a
    // delivered torque linear in the motor torque then meets the need.
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    double const gear = link != nullptr ? link->jointActuator().gearRatio() : 0.0;
    if (gear != 0.0) tau[i].value() += (m_tauF[kf][0] - m_t[i][0]) / gear;
    ++kf;
  }
  if (fixed) {
    accelerations.setGeneralAcceleration(OxGeneralMotion::nullObject());
    return true;
  }
  OxGeneralForce& baseForce = torque.generalForce();
  for (unsigned int k = 0; k < 6; ++k) {
    if (m_torqueGiven[n + k])
      m_baseAcceleration.setScalarValue(k, m_qddT[kt++][0]);
    else
      baseForce.setScalarValue(k, baseForce[k] + m_tauF[kf++][0] - m_baseForce[k]);
  }
  m_baseAcceleration.transformBy(toSystem);
  accelerations.setGeneralAcceleration(m_baseAcceleration);
  return true;
}

bool OxCrbiAccelerationTool::acceleration(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                                          OxPositionState const& p, OxVelocityState const& v,
                                          OxManipulatorTorque const& torque,
                                          OxManipulatorExternalForce const& external, OxAccelerationState& result,
                                          OxManipulatorActiveState* state, bool evaluate) {
  return acceleration(stated.system(), manipulator, p, v, torque, external, result, state, evaluate);
}

bool OxCrbiAccelerationTool::acceleration(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                                          OxManipulatorTorque const& torque,
                                          OxManipulatorExternalForce const& external, OxAccelerationState& result,
                                          OxManipulatorActiveState& state, bool evaluate) {
  return acceleration(stated.system(), manipulator, torque, external, result, state, evaluate);
}

bool OxCrbiAccelerationTool::hybridTorqueAcceleration(
    OxStatedSystem const& stated, OxIndividualManipulator const& manipulator, OxPositionState const& p,
    OxVelocityState const& v, OxManipulatorExternalForce const& external, std::vector<bool> const& torqueGiven,
    OxManipulatorTorque& torque, OxAccelerationState& accelerations, OxManipulatorActiveState* state,
    bool evaluate) {
  return hybridTorqueAcceleration(stated.system(), manipulator, p, v, external, torqueGiven, torque, accelerations,
                                  state, evaluate);
}

bool OxCrbiAccelerationTool::hybridTorqueAcceleration(OxStatedSystem const& stated,
                                                      OxIndividualManipulator const& manipulator,
                                                      OxManipulatorExternalForce const& external,
                                                      std::vector<bool> const& torqueGiven,
                                                      OxManipulatorTorque& torque,
                                                      OxAccelerationState& accelerations,
                                                      OxManipulatorActiveState& state, bool evaluate) {
  return hybridTorqueAcceleration(stated.system(), manipulator, external, torqueGiven, torque, accelerations, state,
                                  evaluate);
}
