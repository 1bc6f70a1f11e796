#include "manipulator/dynamics/oxTotalTorqueTool.h"

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipulatorExternalForce.h"

OxTotalTorqueTool::OxTotalTorqueTool(OxTotalTorqueTool const& other)
    : m_manipulator(other.m_manipulator),
      m_activeState(other.m_activeState),
      m_result(other.m_result),
      m_type(other.m_type) {}

OxTotalTorqueTool& OxTotalTorqueTool::operator=(OxTotalTorqueTool const& other) {
  if (this != &other) {
    m_manipulator = other.m_manipulator;
    m_activeState = other.m_activeState;
    m_result = other.m_result;
    m_type = other.m_type;
  }
  return *this;
}

void OxTotalTorqueTool::setManipulator(OxIndividualManipulator const* manipulator) {
  m_manipulator = manipulator;
  resize();
}

void OxTotalTorqueTool::resize() {
  if (m_manipulator == nullptr) return;
  unsigned int const n = m_manipulator->jointDof();
  if (m_result.jointTorques().size() != n) m_result.jointTorques().resize(n);
}

void OxTotalTorqueTool::setBaseAccelerationFromGravityVector(OxVector const& g) {
  m_workAcceleration = m_activeState.accelerationState();
  m_workAcceleration.setGeneralAcceleration(OxGeneralMotion(g, OxVector(0.0, 0.0, 0.0)));
  m_activeState.setAccelerationState(m_workAcceleration);
}

void OxTotalTorqueTool::setPositionState(OxPositionState const& p) { m_activeState.setPositionState(p); }

void OxTotalTorqueTool::setVelocityState(OxVelocityState const& v) {
  m_activeState.setVelocityState(v);
  unsigned int const n = v.jointVelocities().size();
  if (m_activeState.accelerationState().jointAccelerations().size() < n) {
    OxAccelerationState a;
    a.resize(n);
    m_activeState.setAccelerationState(a);
  }
}

void OxTotalTorqueTool::setAccelerationState(OxAccelerationState const& a) {
  m_activeState.setAccelerationState(a);
}

double OxTotalTorqueTool::torque(unsigned int i, OxManipulatorExternalForce const& f,
                                 OxManipulatorActiveState* s) {
  return torque(i, f, s != nullptr ? *s : m_activeState);
}

double OxTotalTorqueTool::torque(unsigned int i, OxManipulatorExternalForce const& f,
                                 OxManipulatorActiveState& s) {
  if (m_manipulator == nullptr || i >= m_manipulator->jointDof()) return 0.0;
  OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
  if (link == nullptr) return 0.0;
  unsigned int const e = link->linkIndex();
  OxPositionState::JointVector const& positions = s.positionState().jointPositions();
  double const q = e < positions.size() ? positions[e].value() : 0.0;

  OxGeneralForce const& force = link->dhFrameForceInLocal(f, s);
  OxGeneralMotion const& unit = link->linkKinematicsContainer().calculateAcceleration(q, 0.0, 1.0);
  double tau = force.linear().dot(unit.linear()) + force.angular().dot(unit.angular());
  tau += link->totalLocalTorque(s);
  OxJointActuator const& actuator = link->jointActuator();
  OxAccelerationState::JointVector const& qdd = s.accelerationState().jointAccelerations();
  if (e < qdd.size()) tau += actuator.effectiveInertia(q) * qdd[e].value();
  switch (m_type) {
    case withOutputTorque:
      tau -= actuator.mechanicalComponentContainer().outputTorque(0.0, tau, s);
      break;
    case withLinearTorque:
      tau += actuator.mechanicalComponentContainer().linearTorque(s);
      break;
    default:
      break;
  }
  return tau;
}

OxGeneralForce const& OxTotalTorqueTool::generalForce(OxManipulatorExternalForce const& f,
                                                      OxManipulatorActiveState* s) {
  return generalForce(f, s != nullptr ? *s : m_activeState);
}

OxGeneralForce const& OxTotalTorqueTool::generalForce(OxManipulatorExternalForce const& f,
                                                      OxManipulatorActiveState& s) {
  static OxGeneralForce const theZeroForce;
  if (m_manipulator == nullptr) return theZeroForce;
  return m_manipulator->dhFrameForceInLocal(f, s);
}

OxManipulatorTorque const& OxTotalTorqueTool::torques(OxManipulatorExternalForce const& f,
                                                      OxManipulatorActiveState* s) {
  if (s != nullptr) return torques(f, *s);
  if (m_manipulator != nullptr && m_activeState.actuatorState().motorPositions().size() <
                                      m_activeState.positionState().jointPositions().size()) {
    for (unsigned int i = 0; i < m_manipulator->jointDof(); ++i) {
      OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
      if (link != nullptr) link->jointActuator().initializeActuatorStates(m_activeState);
    }
  }
  return torques(f, m_activeState);
}

OxManipulatorTorque const& OxTotalTorqueTool::torques(OxManipulatorExternalForce const& f,
                                                      OxManipulatorActiveState& s) {
  resize();
  if (m_manipulator == nullptr) return m_result;
  OxManipulatorTorque::JointVector& tau = m_result.jointTorques();
  for (unsigned int i = 0; i < tau.size(); ++i) tau[i].value() = torque(i, f, s);
  m_result.setGeneralForce(generalForce(f, s));
  return m_result;
}

OxManipulatorTorque const& OxTotalTorqueTool::torquesNoBaseForce(OxManipulatorExternalForce const& f,
                                                                 OxManipulatorActiveState* s) {
  return torquesNoBaseForce(f, s != nullptr ? *s : m_activeState);
}

OxManipulatorTorque const& OxTotalTorqueTool::torquesNoBaseForce(OxManipulatorExternalForce const& f,
                                                                 OxManipulatorActiveState& s) {
  if (m_manipulator == nullptr) return m_result;
  m_workTorque = torques(f, s);
  // The base force depends on the base acceleration through the whole
  // tree's composite inertia: the correction that cancels it is -I^-1 f.
  OxGeneralMotion correction;
  m_baseForceEliminated = m_manipulator->crbi(s).solveAcceleration(m_workTorque.generalForce(), correction);
  if (!m_baseForceEliminated) {
    // The solve has said why; a base acceleration from a singular inertia
    // would be garbage, so the state keeps the one it had.
    Ox::Print::instance().write(4,
                                "OxTotalTorqueTool::torquesNoBaseForce(): the composite inertia of the "
                                "manipulator is not positive definite; the base acceleration is kept.\n");
    return m_result;
  }
  correction *= -1.0;
  correction.transformBy(m_manipulator->dhFrameInSystem(s.activePositionState()).orientation());
  m_workAcceleration = s.accelerationState();
  m_workAcceleration.generalAcceleration() += correction;
  s.setAccelerationState(m_workAcceleration);
  return torques(f, s);
}

bool OxTotalTorqueTool::selfTest() const {
  // A floating sample tree in motion under gravity: after eliminating the
  // base force, the base needs none.
  OxIndividualManipulator m = OxIndividualManipulator::testObject();
  m.setIsFixedBase(false);
  unsigned int const n = m.jointDof();
  OxPositionState p;
  OxVelocityState v;
  OxAccelerationState a;
  OxPositionState::JointVector q(n);
  OxVelocityState::JointVector qd(n);
  for (unsigned int i = 0; i < n; ++i) {
    q[i].value() = 0.3 + 0.2 * i;
    qd[i].value() = 1.0 - 0.5 * i;
  }
  p.setJointPositions(q);
  v.setJointVelocities(qd);
  v.setGeneralVelocity(OxGeneralMotion(OxVector(0.1, 0.2, 0.3), OxVector(0.3, -0.2, 0.1)));
  a.resize(n);
  OxTotalTorqueTool tool;
  tool.setManipulator(&m);
  tool.setTotalTorqueType(rigidBodyOnly);
  tool.setPositionState(p);
  tool.setVelocityState(v);
  tool.setAccelerationState(a);
  tool.setBaseAccelerationFromGravityVector(OxVector(0.0, 0.0, 9.8));
  OxManipulatorExternalForce f;
  f.resize(n);
  tool.torquesNoBaseForce(f, nullptr);
  OxGeneralForce const& rest = tool.generalForce(f, nullptr);
  return tool.baseForceEliminated() && rest.approxEq(OxGeneralForce(), 1e-9);
}
