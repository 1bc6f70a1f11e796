/*
 * Turns the motion held in an active state into joint torques and a base force. The setters fill a
 * private state; a query given a null state pointer falls back on it. torques() evaluates
 * jointTorque() joint by joint into one shared result, and torquesNoBaseForce() runs that pass
 * twice with a corrected base acceleration in between. Setting velocities or accelerations can
 * replace the base acceleration, so fill the state in the order position, velocity, acceleration,
 * gravity.
 */
#include "manipulator/dynamics/oxTotalTorqueTool.h"

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/dynamics/oxDynamicsTestArm.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"

OxTotalTorqueTool::OxTotalTorqueTool(OxTotalTorqueTool const& other)
    : m_manipulator(other.m_manipulator),
      m_activeState(other.m_activeState),
      m_result(other.m_result),
      m_type(other.m_type) {}

// Both tools then borrow the same manipulator. The work members and the baseForceEliminated() flag
// are not taken over; this tool keeps its own.
OxTotalTorqueTool& OxTotalTorqueTool::operator=(OxTotalTorqueTool const& other) {
  if (this != &other) {
    m_manipulator = other.m_manipulator;
    m_activeState = other.m_activeState;
    m_result = other.m_result;
    m_type = other.m_type;
  }
  return *this;
}

// Null detaches the tool: resize() then returns at once and the record keeps its old size and
// values. The private state is not sized here.
void OxTotalTorqueTool::setManipulator(OxIndividualManipulator const* manipulator) {
  m_manipulator = manipulator;
  resize();
}

void OxTotalTorqueTool::resize() {
  if (m_manipulator == nullptr) return;
  unsigned int const n = m_manipulator->jointDof();
  if (m_result.jointTorques().size() != n) m_result.jointTorques().resize(n);
}

// The whole acceleration state is copied, its base entry overwritten and the copy stored back,
// which is how the joint accelerations survive.
void OxTotalTorqueTool::setBaseAccelerationFromGravityVector(OxVector const& g) {
  m_workAcceleration = m_activeState.accelerationState();
  m_workAcceleration.setGeneralAcceleration(OxGeneralMotion(g, OxVector(0.0, 0.0, 0.0)));
  m_activeState.setAccelerationState(m_workAcceleration);
}

void OxTotalTorqueTool::setPositionState(OxPositionState const& p) { m_activeState.setPositionState(p); }

void OxTotalTorqueTool::setVelocityState(OxVelocityState const& v) {
  m_activeState.setVelocityState(v);
  unsigned int const n = v.jointVelocities().size();
  // A state that is long enough keeps its values, so new rates can be set without losing
  // accelerations: with 3 rates, an empty state is replaced and one of 3 joints stays.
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

namespace {

/// The torque at the joint of `joint`: the force recursion's power on the
/// joint's unit motion, the joint's springs and dampers, the rotor's inertial
/// torque and, by `type`, the actuator's own torque.
double jointTorque(OxManipulatorLink const& joint, OxTotalTorqueTool::OxTotalTorqueType type,
                   OxManipulatorExternalForce const& f, OxManipulatorActiveState& s) {
  // Qualified calls: the tree holds its links by value, so they are of this
  // very class, and no class derives from the active state; this runs for
  // every joint of every inverse-dynamics pass.
  unsigned int const e = joint.OxManipulatorLink::linkIndex();
  OxPositionState::JointVector const& positions =
      s.OxManipulatorActiveState::positionState().OxPositionState::jointPositions();
  double const q = e < positions.OxPositionState::JointVector::size() ? positions[e].value() : 0.0;

  OxGeneralForce const& force = joint.OxManipulatorLink::dhFrameForceInLocal(f, s);
  // Rate 0 and acceleration 1 leave just the joint's own direction of motion, so the dot products
  // below pick the part of the link force acting along it: the moment about a revolute axis, the
  // force along a sliding one.
  OxGeneralMotion const& unit =
      joint.OxManipulatorLink::linkKinematicsContainer().calculateAcceleration(q, 0.0, 1.0);
  double tau = force.linear().dot(unit.linear()) + force.angular().dot(unit.angular());
  tau += joint.OxManipulatorLink::totalLocalTorque(s);
  OxJointActuator const& actuator = joint.OxManipulatorLink::jointActuator();
  // Too short a vector leaves out the rotor term, as if the acceleration were 0. An effective
  // inertia of 0.5 and an acceleration of 2 add 1.
  OxAccelerationState::JointVector const& qdd =
      s.OxManipulatorActiveState::accelerationState().OxAccelerationState::jointAccelerations();
  // No class derives from the actuator either.
  if (e < qdd.OxAccelerationState::JointVector::size())
    tau += actuator.OxJointActuator::effectiveInertia(q) * qdd[e].value();
  // This has to come last, because outputTorque() takes the sum so far as its load. If that sum is
  // 10 and the component gives -2 for zero motor torque, the result is 10 - (-2) = 12.
  switch (type) {
    case OxTotalTorqueTool::withOutputTorque:
      tau -= actuator.mechanicalComponentContainer().outputTorque(0.0, tau, s);
      break;
    case OxTotalTorqueTool::withLinearTorque:
      tau += actuator.mechanicalComponentContainer().linearTorque(s);
      break;
    default:
      break;
  }
  return tau;
}

}  // namespace

double OxTotalTorqueTool::torque(unsigned int i, OxManipulatorExternalForce const& f,
                                 OxManipulatorActiveState& s) {
  if (m_manipulator == nullptr || i >= m_manipulator->jointDof()) return 0.0;
  OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
  return link != nullptr ? jointTorque(*link, m_type, f, s) : 0.0;
}

OxGeneralForce const& OxTotalTorqueTool::generalForce(OxManipulatorExternalForce const& f,
                                                      OxManipulatorActiveState* s) {
  return generalForce(f, s != nullptr ? *s : m_activeState);
}

OxGeneralForce const& OxTotalTorqueTool::generalForce(OxManipulatorExternalForce const& f,
                                                      OxManipulatorActiveState& s) {
  // The function returns a reference, so the zero force must outlive the call.
  static OxGeneralForce const theZeroForce;
  if (m_manipulator == nullptr) return theZeroForce;
  return m_manipulator->dhFrameForceInLocal(f, s);
}

OxManipulatorTorque const& OxTotalTorqueTool::torques(OxManipulatorExternalForce const& f,
                                                      OxManipulatorActiveState* s) {
  if (s != nullptr) return torques(f, *s);
  // Motor states are initialised just when there are fewer of them than joint positions: 0 against
  // 3 starts the loop, 3 against 3 keeps what is there. A caller's own state has already been
  // passed on above and is used as it comes.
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
  // The borrowed manipulator may have gained or lost joints since it was set, so the size is
  // checked on each pass.
  resize();
  if (m_manipulator == nullptr) return m_result;
  OxManipulatorTorque::JointVector& tau = m_result.jointTorques();
  unsigned int const n = tau.size();
  // resize() gave the result one entry a joint, so each index is a joint's;
  // no class derives from this tool to change the torque of one.
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
    tau[i].value() = link != nullptr ? jointTorque(*link, m_type, f, s) : 0.0;
  }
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
  // A copy, because torques() hands out m_result itself, which the pass at the end overwrites. On
  // the early return m_result still holds this first pass.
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
  // For a 10 kg tree that only translates and a base force of 20 N, the solve gives 2 m/s^2 and
  // the correction is -2; the second pass then finds 20 + 10 * (-2) = 0.
  correction *= -1.0;
  // The solved acceleration is in the base's DH frame while the state keeps its base acceleration
  // in system axes, so it is turned before it is added.
  correction.transformBy(m_manipulator->dhFrameInSystem(s.activePositionState()).orientation());
  m_workAcceleration = s.accelerationState();
  m_workAcceleration.generalAcceleration() += correction;
  s.setAccelerationState(m_workAcceleration);
  // The corrected acceleration stays in s, so another call with the same inputs starts from a base
  // force near zero and adds next to nothing.
  return torques(f, s);
}

bool OxTotalTorqueTool::selfTest() const {
  double const pi = 3.141592653589793;
  OxIndividualManipulator const arm = OxDynamicsTestArm::build({0.0, 0.0, 0.0}, {0.0, 0.0, 0.0});
  OxAccelerationState acceleration;
  acceleration.setJointAccelerations(OxDynamicsTestArm::values(1.0, 1.0, 2.0));
  acceleration.setGeneralAcceleration(OxGeneralMotion::nullObject());
  OxTotalTorqueTool* const tool = new OxTotalTorqueTool();
  tool->setManipulator(&arm);
  tool->setPositionState(OxDynamicsTestArm::positionAt(0.0, 0.0, pi / 2));
  tool->setVelocityState(OxDynamicsTestArm::movingAt(1.0, 1.0, 1.0));
  tool->setAccelerationState(acceleration);
  tool->setBaseAccelerationFromGravityVector(OxVector(-9.8, 0.0, 0.0));
  OxManipulatorExternalForce f;
  f.resize(arm.jointDof());
  f.setToZeros();
  // Both results are copied, as torques() returns the same record each time; through references t1
  // == t2 would compare it with itself.
  OxManipulatorTorque const t1 = tool->torques(f, nullptr);
  OxManipulatorTorque const t2 = tool->torques(f, nullptr);
  bool result = t1.jointTorques().size() == 3 && t1 == t2;
  // Gravity 4.9 on each joint, then the rate and acceleration parts.
  double const expected[3] = {277.0 / 30.0, 42.0 / 5.0, 131.0 / 15.0};
  // The size test above guards the index, and the first mismatch ends the loop. The first value,
  // 277/30 = 9.2333, is 4.9 for gravity plus 13/3.
  for (unsigned int i = 0; result && i < 3; ++i)
    result = OxDynamicsTestArm::agrees(t1.jointTorques()[i].value(), expected[i], 1e-6);
  delete tool;
  return result;
}
