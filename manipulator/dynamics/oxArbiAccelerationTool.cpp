/*
 * Turns commanded torques into joint and base accelerations. The stated-system forms pass the
 * manipulator system on; the pointer form then either solves in the caller's state or loads the
 * tool's own one first. The reference form does the solving: it works out what the actuators
 * deliver, solves a free base, then takes the joints in index order and checks every pivot on the
 * way. The answers gather in a work vector and reach `result` after the last check, which is why a
 * failed solve leaves it as it was. The active state gets no such protection and may be partly
 * filled when false comes back.
 */
#include "manipulator/dynamics/oxArbiAccelerationTool.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/stated/oxStatedSystem.h"

// The other work members start empty, which is harmless because a solve fills them before reading
// them.
OxArbiAccelerationTool::OxArbiAccelerationTool(OxArbiAccelerationTool const& other)
    : m_activeState(other.m_activeState), m_totalTorqueTool(other.m_totalTorqueTool) {}

// The work torque, work acceleration and joint accelerations keep their old contents here; the
// next solve overwrites what it reads of them.
OxArbiAccelerationTool& OxArbiAccelerationTool::operator=(OxArbiAccelerationTool const& other) {
  if (this != &other) {
    m_activeState = other.m_activeState;
    m_totalTorqueTool = other.m_totalTorqueTool;
  }
  return *this;
}

bool OxArbiAccelerationTool::acceleration(OxStatedSystem const& system,
                                          OxIndividualManipulator const& manipulator,
                                          OxPositionState const& position, OxVelocityState const& velocity,
                                          OxManipulatorTorque const& torque,
                                          OxManipulatorExternalForce const& externalForce,
                                          OxAccelerationState& result,
                                          OxManipulatorActiveState* activeState) {
  return acceleration(system.system(), manipulator, position, velocity, torque, externalForce, result,
                      activeState);
}

bool OxArbiAccelerationTool::acceleration(OxStatedSystem const& system,
                                          OxIndividualManipulator const& manipulator,
                                          OxPositionState const& position, OxVelocityState const& velocity,
                                          OxManipulatorTorque const& torque,
                                          OxManipulatorExternalForce const& externalForce,
                                          OxAccelerationState& result,
                                          OxManipulatorActiveState& activeState) {
  return acceleration(system.system(), manipulator, position, velocity, torque, externalForce, result,
                      activeState);
}

// Loading the work state has a fixed order: position, velocity, bias acceleration, actuator
// states, then the invalidation, so that nothing cached before the load survives it.
bool OxArbiAccelerationTool::acceleration(OxManipulatorSystem const& system,
                                          OxIndividualManipulator const& manipulator,
                                          OxPositionState const& position, OxVelocityState const& velocity,
                                          OxManipulatorTorque const& torque,
                                          OxManipulatorExternalForce const& externalForce,
                                          OxAccelerationState& result,
                                          OxManipulatorActiveState* activeState) {
  if (activeState != nullptr)
    return acceleration(system, manipulator, position, velocity, torque, externalForce, result, *activeState);
  OxManipulatorActiveState& s = m_activeState;
  // A new position invalidates every part, as the walk below would.
  bool walked = s.setPositionState(position);
  s.setVelocityState(velocity);
  // The bias acceleration: zero joint accelerations and the environment's
  // up-gravity as it is now (the system may have changed since the last
  // call), sized to the velocity state.
  unsigned int const n = velocity.jointVelocities().size();
  // Resized on a change of joint count alone, so repeated calls for one manipulator reuse the
  // storage.
  OxAccelerationState::JointVector& qdd = m_workAcceleration.jointAccelerations();
  if (qdd.size() != n) qdd.resize(n);
  for (unsigned int i = 0; i < n; ++i) qdd[i].value() = 0.0;
  m_workAcceleration.setGeneralAcceleration(
      OxGeneralMotion(system.environment().upGravityVector(), OxVector(0.0, 0.0, 0.0)));
  s.setAccelerationState(m_workAcceleration);
  // Too few motor positions for the joints means the actuator states were not yet set up for this
  // manipulator. Clearing `walked` forces the full invalidation below, whatever setPositionState()
  // returned.
  if (s.actuatorState().motorPositions().size() < position.jointPositions().size()) {
    walked = false;
    for (unsigned int i = 0; i < manipulator.jointDof(); ++i) {
      OxManipulatorLink const* link = manipulator.linkByIndex(i);
      if (link != nullptr) link->jointActuator().initializeActuatorStates(s);
    }
  }
  // The cached dynamics depend on the torques and external forces too, which setPositionState()
  // never sees. Two calls at the same position with different torques would otherwise share the
  // first call's results.
  if (!walked) s.invalidateAll();
  return acceleration(system, manipulator, position, velocity, torque, externalForce, result, s);
}

// System, position and velocity are unnamed because the state supplies them all, gravity included,
// as its base acceleration. Arguments that disagree with `activeState` have no effect.
bool OxArbiAccelerationTool::acceleration(
    OxManipulatorSystem const& /*system*/, OxIndividualManipulator const& manipulator,
    OxPositionState const& /*position*/, OxVelocityState const& /*velocity*/,
    OxManipulatorTorque const& torque, OxManipulatorExternalForce const& externalForce,
    OxAccelerationState& result, OxManipulatorActiveState& activeState) {
  OxManipulatorActiveState& s = activeState;
  unsigned int const n = manipulator.jointDof();
  OxManipulatorTorque::JointVector& drive = m_workTorque.jointTorques();
  if (drive.size() != n) drive.resize(n);
  // Entries that the drive loop skips, those of missing links or past the load's size, must be 0
  // and not left from an earlier call.
  for (unsigned int i = 0; i < n; ++i) drive[i].value() = 0.0;
  m_workTorque.setGeneralForce(torque.generalForce());

  // The load of each joint at the bias acceleration (velocity products,
  // gravity and external forces), which only the actuators' static friction
  // reads: a whole inverse-dynamics pass, skipped when no actuator needs it.
  bool loadNeeded = false;
  for (unsigned int i = 0; i < n && !loadNeeded; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    loadNeeded =
        link != nullptr && link->jointActuator().mechanicalComponentContainer().outputTorqueDependsOnLoad();
  }
  OxManipulatorTorque::JointVector const* load = nullptr;
  if (loadNeeded) {
    m_totalTorqueTool.setManipulator(&manipulator);
    m_totalTorqueTool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
    load = &m_totalTorqueTool.torques(externalForce, s).jointTorques();
  }
  // The smaller of the joint count and the load's size: 7 joints and no load vector give 7, 7
  // joints and 5 loads give 5. The null test comes first so that a missing load is not
  // dereferenced.
  unsigned int const m = load == nullptr || n < load->size() ? n : load->size();
  if (result.jointAccelerations().size() < m) {
    Ox::Print::instance().write(4,
                                "OxArbiAccelerationTool::acceleration(): expected %u joint accelerations in "
                                "the result, got %u.\n",
                                m, result.jointAccelerations().size());
    return false;
  }
  OxManipulatorTorque::JointVector const& command = torque.jointTorques();
  for (unsigned int i = 0; i < m; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    // A command vector that is too short counts as zero torque for the remaining joints.
    double const u = i < command.size() ? command[i].value() : 0.0;
    // What is left to accelerate the joint: the actuator's output less the link's local torque, so
    // an output of 5 against a local torque of 2 drives with 3. The whole vector has to be filled
    // before the first arbd() call below, which takes it as input.
    drive[i].value() = link->jointActuator().mechanicalComponentContainer().outputTorque(
                           u, load != nullptr ? (*load)[i].value() : 0.0, s) -
                       link->totalLocalTorque(s);
  }

  // The free base first, so that its pivots are checked before the joints
  // build on its acceleration.
  if (!manipulator.isFixedBase()) {
    OxArticulatedBodyDynamics const& base = manipulator.arbd(externalForce, m_workTorque, s);
    OxGeneralMotion a;
    // Solves inertia * a = applied base force - bias. On failure `a` is not stored.
    if (!base.inertia().solveAcceleration(m_workTorque.generalForce() - base.bias(), a)) {
      Ox::Print::instance().write(4,
                                  "OxArbiAccelerationTool::acceleration(): the articulated inertia of the "
                                  "base is not positive definite.\n");
      return false;
    }
    s.activeArticulationState().setBaseSupplementalDhAcceleration(a);
  }

  // Grows but never shrinks; entries past m may be left from a larger manipulator and are not
  // read.
  if (m_jointAccelerations.size() < m) m_jointAccelerations.resize(m);
  OxPositionState::JointVector const& q = s.positionState().jointPositions();
  for (unsigned int i = 0; i < m; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    double const qdd = link->arbiJointAcceleration(externalForce, m_workTorque, s);
    // The solve keeps the pivot it divided by; formed here only when the
    // joint acceleration came from elsewhere.
    double d = 0.0;
    unsigned int const e = link->linkIndex();
    // The entry is looked up by the link's own index, and the size test has to come before
    // entry(e).
    if (e >= s.activeArticulationState().linkArticulationStates().size() ||
        !s.activeArticulationState().entry(e).pivot(d)) {
      double const qi = i < q.size() ? q[i].value() : 0.0;
      // The pivot is the torque for a unit joint acceleration of the articulated inertia plus the
      // actuator's effective inertia at qi: 0.5 from the links and 2 from the actuator give 2.5.
      d = link->linkKinematicsContainer().unitAccelerationTorque(
              qi, link->arbd(externalForce, m_workTorque, s).inertia()) +
          link->jointActuator().effectiveInertia(qi);
    }
    // A zero pivot is a joint with nothing to move (acceleration 0); a
    // negative or NaN one is an indefinite inertia.
    if (!(d >= 0.0) || !std::isfinite(qdd)) {
      Ox::Print::instance().write(
          4,
          "OxArbiAccelerationTool::acceleration(): the articulated inertia of joint %u "
          "is not positive definite (pivot %g).\n",
          i, d);
      return false;
    }
    m_jointAccelerations[i] = qdd;
  }
  OxGeneralMotion base = manipulator.arbiBaseAccelerationInLocal(externalForce, m_workTorque, s);
  // From the base's own axes to the system's. The orientation alone is applied, so the frame's
  // position does not enter.
  base.transformBy(manipulator.dhFrameInSystem(s.activePositionState()).orientation());
  for (unsigned int k = 0; k < 6; ++k) {
    if (std::isfinite(base[k])) continue;
    Ox::Print::instance().write(
        4, "OxArbiAccelerationTool::acceleration(): the base acceleration is not finite.\n");
    return false;
  }

  OxAccelerationState::JointVector& out = result.jointAccelerations();
  // Past every check, so `result` can be written. Entries of missing links, and those past m, keep
  // the caller's values.
  for (unsigned int i = 0; i < m; ++i)
    if (manipulator.linkByIndex(i) != nullptr) out[i].value() = m_jointAccelerations[i];
  result.setGeneralAcceleration(base);
  return true;
}
