/*
 * Steps one manipulator through time by forward dynamics and hands back its state at the time the
 * caller asks for. Both forms of simulateThrough() run advance(), which repeats simulateOneStep()
 * while a whole step still fits and then lets extrapolate() cover the remainder. Within a step,
 * beginStep() moves the clock and loads the active state, calculateAcceleration() fills the last
 * accelerations, and finishStep() integrates them and applies the bound. These methods share the
 * integrated states, the clock and the configured flag; configureIntegrationStates() clears that
 * flag, after which the next step starts again from the caller's states. Joint and base
 * integrators must be in place before the first step.
 */
#include "simulation/dynamics/oxIndDynSimulator.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "foundCore/oxStepGrid.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRestAcceleration.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/dynamics/oxPendulumDemo.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

/// x held within [-b, b]; NaN passes. True when x changed.
inline bool clamp(double& x, double b) {
  // Both comparisons are strict, so a value that already sits on the bound counts as unchanged and
  // does not make finishStep() write the states back to the integrators.
  if (x < -b) {
    x = -b;
    return true;
  }
  if (x > b) {
    x = b;
    return true;
  }
  return false;
}

inline bool clamp(OxVector& v, double b) {
  // Three separate results, because a chain of calls joined by || would stop at the first clamped
  // component and leave the others out of range.
  bool const x = clamp(v.x, b);
  bool const y = clamp(v.y, b);
  bool const z = clamp(v.z, b);
  return x || y || z;
}

/// One zero joint acceleration per joint rate and a zero base acceleration,
/// in place.
void zeroAccelerations(OxAccelerationState& a, OxVelocityState const& v) {
  OxAccelerationState::JointVector& qdd = a.jointAccelerations();
  unsigned int const n = v.jointVelocities().size();
  // Resized only when the count differs, so that repeated use keeps its storage. Entries that were
  // already there hold old values, hence the explicit zeros below.
  if (qdd.size() != n) qdd.resize(n);
  for (unsigned int i = 0; i < n; ++i) qdd[i].value() = 0.0;
  a.generalAcceleration().linear() = OxVector(0.0, 0.0, 0.0);
  a.generalAcceleration().angular() = OxVector(0.0, 0.0, 0.0);
}

/// x + s == x bit for bit for either zero s: x is neither -0 nor NaN.
inline bool keepsUnderZeroShift(double x) { return x == x && !(x == 0.0 && std::signbit(x)); }

/// Whether R v is finite for the rotation R of q, without the rotation: with
/// every component of q at most 2 and every one of v at most 1e300 in size
/// (NaN is neither), no term of the rotation comes near the largest double.
inline bool rotatesFinitely(OxOrientation const& q, OxVector const& v) {
  // The largest finite double is about 1.8e308, which leaves a factor of about 1e8 above this
  // limit for the products and sums of the rotation. A false answer is harmless: the caller then
  // takes the full propagation.
  constexpr double kLargest = 1e300;
  return std::fabs(q[0]) <= 2.0 && std::fabs(q[1]) <= 2.0 && std::fabs(q[2]) <= 2.0 && std::fabs(q[3]) <= 2.0 &&
         std::fabs(v.x) <= kLargest && std::fabs(v.y) <= kLargest && std::fabs(v.z) <= kLargest;
}

/// Whether propagating pos by vel over no time would only rebuild its
/// placement: no joint value moves or meets a limit, the translation takes a
/// zero shift (0 times the finite rotated linear velocity) that changes none
/// of its components, and a turn over no time is none.
bool propagationOverNoTimeKeeps(OxIndividualManipulator const& manipulator, OxPositionState const& pos,
                                OxVelocityState const& vel) {
  // With any one of the three counts at zero there is no joint that a propagation could move.
  // Otherwise the answer is no, even if all rates happen to be zero.
  if (manipulator.jointDof() != 0 && pos.jointPositions().size() != 0 && vel.jointVelocities().size() != 0)
    return false;
  OxVector const& t = pos.coordSysXForm().translation();
  // Adding +0 to a component of -0 gives +0, and 0 times an infinite velocity gives NaN. Both
  // would make the propagated placement differ from the copied one, so such states are not
  // short-cut.
  return keepsUnderZeroShift(t.x) && keepsUnderZeroShift(t.y) && keepsUnderZeroShift(t.z) &&
         rotatesFinitely(manipulator.coordSysXForm().orientation(), vel.generalVelocity().linear());
}

}  // namespace

OxIndividualDynamicSimulator::OxIndividualDynamicSimulator() = default;

OxIndividualDynamicSimulator::OxIndividualDynamicSimulator(OxIndividualDynamicSimulator const& other)
    : OxXmlCompoundType(other) {
  copyMembers(other);
  // Must follow copyMembers(): the integrators just copied are reset, so the new object does not
  // continue from a history that belongs to the source's states.
  configureIntegrationStates();
}

OxIndividualDynamicSimulator& OxIndividualDynamicSimulator::operator=(OxIndividualDynamicSimulator const& other) {
  // Without this test a self-assignment would still reset the clock and the integrators and so
  // break off a running simulation.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    copyMembers(other);
    configureIntegrationStates();
  }
  return *this;
}

// Settings only. The clock, the configured flag, the integrated states and the last accelerations
// are not carried over, so each caller has to run configureIntegrationStates() afterwards.
void OxIndividualDynamicSimulator::copyMembers(OxIndividualDynamicSimulator const& other) {
  m_simulationType = other.m_simulationType.value();
  m_timeStep = other.m_timeStep;
  m_timeBetweenMassMatrixEvaluations = other.m_timeBetweenMassMatrixEvaluations;
  m_isOn = other.m_isOn;
  m_integrationOrder = other.m_integrationOrder;
  m_stateVariableBound = other.m_stateVariableBound;
  m_jointIntegrator = other.m_jointIntegrator;
  m_baseIntegrator = other.m_baseIntegrator;
  m_actuatorSimulator = other.m_actuatorSimulator;
}

OxManipulatorActiveState& OxIndividualDynamicSimulator::activeState() const {
  // Reached from const methods too, through the mutable pointer, so even manipulatorActiveState()
  // may allocate on its first call. The object is never replaced afterwards, and references to it
  // hold as long as the simulator lives.
  if (!m_activeState) m_activeState = std::make_unique<OxManipulatorActiveState>();
  return *m_activeState;
}

OxToken const& OxIndividualDynamicSimulator::classToken() { return OxSim::OxIndividualDynamicSimulatorToken; }

void OxIndividualDynamicSimulator::setTimeStep(double h) {
  m_timeStep.setValue(h);
  // An integrator that is not set yet is skipped here; the setters below give it the stored step
  // when it arrives.
  if (OxBaseIntegrator* i = m_jointIntegrator.element()) i->setTimeStep(h);
  if (OxBaseIntegrator* i = m_baseIntegrator.element()) i->setTimeStep(h);
  m_actuatorSimulator.setTimeStep(h);
}

void OxIndividualDynamicSimulator::setIntegrationOrder(unsigned int order) {
  m_integrationOrder.setValue(order);
  if (OxBaseIntegrator* i = m_jointIntegrator.element()) i->setIntegrationOrder(order);
  if (OxBaseIntegrator* i = m_baseIntegrator.element()) i->setIntegrationOrder(order);
  m_actuatorSimulator.setIntegrationOrder(order);
  // Changing the order in mid-run therefore sets the clock back to 0 and makes the next step start
  // from the caller's states, unlike a change of the time step.
  configureIntegrationStates();
}

void OxIndividualDynamicSimulator::configureIntegrationStates() {
  m_time = 0.0;
  // So far in the past that the first acceleration finds a mass-matrix evaluation due for any
  // ordinary period: 0.002 - (-1e300) exceeds 0.1 by far.
  m_lastMassMatrixTime = -1e300;
  // The integrated states keep their old values here. They are no longer read, since takeStates()
  // overwrites them before the next step or extrapolation.
  m_statesConfigured = false;
  if (OxBaseIntegrator* i = m_jointIntegrator.element()) i->reset();
  if (OxBaseIntegrator* i = m_baseIntegrator.element()) i->reset();
  m_actuatorSimulator.configureIntegrationStates();
}

void OxIndividualDynamicSimulator::setIntegrators(OxBaseIntegrator const& prototype) {
  // One prototype can serve both uses because each setter overrides the step, the order and the
  // type on its own element.
  setManipulatorJointIntegrator(prototype);
  setManipulatorBaseIntegrator(prototype);
  m_actuatorSimulator.setIntegrators(prototype);
}

void OxIndividualDynamicSimulator::setManipulatorJointIntegrator(OxBaseIntegrator const& integrator) {
  m_jointIntegrator.setElement(integrator);
  // The settings go to the element held by the container, not to the argument, which stays as the
  // caller made it.
  OxBaseIntegrator* i = m_jointIntegrator.element();
  i->setTimeStep(timeStep());
  i->setIntegrationOrder(integrationOrder());
  i->setIntegrationType(OxBaseIntegrator::FIRST_AND_SECOND_DERIVATIVES);
}

void OxIndividualDynamicSimulator::setManipulatorBaseIntegrator(OxBaseIntegrator const& integrator) {
  m_baseIntegrator.setElement(integrator);
  OxBaseIntegrator* i = m_baseIntegrator.element();
  i->setTimeStep(timeStep());
  i->setIntegrationOrder(integrationOrder());
  i->setIntegrationType(OxBaseIntegrator::GENERAL_MOTION);
}

void OxIndividualDynamicSimulator::setManipulatorJointIntegratorContainer(OxIntegratorContainer const& container) {
  m_jointIntegrator = container;
  // An empty container is accepted and leaves the simulator without this integrator. beginStep()
  // then refuses to step until one is set or completeIntegrators() supplies the default.
  if (OxBaseIntegrator* i = m_jointIntegrator.element()) {
    i->setTimeStep(timeStep());
    i->setIntegrationOrder(integrationOrder());
    i->setIntegrationType(OxBaseIntegrator::FIRST_AND_SECOND_DERIVATIVES);
  }
}

void OxIndividualDynamicSimulator::setManipulatorBaseIntegratorContainer(OxIntegratorContainer const& container) {
  m_baseIntegrator = container;
  if (OxBaseIntegrator* i = m_baseIntegrator.element()) {
    i->setTimeStep(timeStep());
    i->setIntegrationOrder(integrationOrder());
    i->setIntegrationType(OxBaseIntegrator::GENERAL_MOTION);
  }
}

void OxIndividualDynamicSimulator::registerEnumerations() {
  m_simulationType.setEnumString(automatic, OxSim::OxAutomaticToken.localName());
  m_simulationType.setEnumString(crbi, OxSim::OxCrbiToken.localName());
  m_simulationType.setEnumString(crbiPaul, OxSim::OxCrbiPaulToken.localName());
  m_simulationType.setEnumString(arbi, OxSim::OxArbiToken.localName());
}

bool OxIndividualDynamicSimulator::xmlInit() {
  registerEnumerations();
  return OxXmlCompoundType::xmlInit();
}

void OxIndividualDynamicSimulator::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxIndividualDynamicSimulator));
  registerComponent(OxSim::OxSimulationTypeToken, &m_simulationType);
  registerComponent(OxSim::OxTimeStepToken, &m_timeStep);
  registerComponent(OxSim::OxTimeBetweenMassMatrixEvaluationsToken, &m_timeBetweenMassMatrixEvaluations);
  registerComponent(OxSim::OxIsOnToken, &m_isOn);
  registerComponent(OxSim::OxIntegrationOrderToken, &m_integrationOrder);
  registerComponent(OxSim::OxStateVariableBoundToken, &m_stateVariableBound);
  registerComponent(OxSim::OxManipulatorJointIntegratorToken, &m_jointIntegrator);
  registerComponent(OxSim::OxManipulatorBaseIntegratorToken, &m_baseIntegrator);
  registerComponent(OxSim::OxActuatorDynamicSimulatorToken, &m_actuatorSimulator);
  registerComponentReadOnly(OxSim::OxActuatorIntegratorToken, &m_actuatorIntegrator);
}

bool OxIndividualDynamicSimulator::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // Runs even when the read failed, so the object ends up with a full set of integrators in either
  // case; the result still reports the failure.
  completeIntegrators();
  return result;
}

void OxIndividualDynamicSimulator::completeIntegrators() {
  OxAdamsBashforthMoulton const fallback;
  // The gaps are filled before anything is configured, so the joint and base pointers taken below
  // can be used without a null test. A document that names only a joint integrator keeps it and
  // gets the default for the other three.
  if (m_jointIntegrator.element() == nullptr) m_jointIntegrator.setElement(fallback);
  if (m_baseIntegrator.element() == nullptr) m_baseIntegrator.setElement(fallback);
  if (m_actuatorSimulator.actuatorMotionIntegratorContainer().element() == nullptr)
    m_actuatorSimulator.setActuatorMotionIntegrator(fallback);
  if (m_actuatorSimulator.powerConverterIntegratorContainer().element() == nullptr)
    m_actuatorSimulator.setPowerConverterIntegrator(fallback);
  OxBaseIntegrator* joint = m_jointIntegrator.element();
  joint->setIntegrationType(OxBaseIntegrator::FIRST_AND_SECOND_DERIVATIVES);
  joint->setIntegrationOrder(integrationOrder());
  joint->setTimeStep(timeStep());
  OxBaseIntegrator* base = m_baseIntegrator.element();
  base->setIntegrationType(OxBaseIntegrator::GENERAL_MOTION);
  base->setIntegrationOrder(integrationOrder());
  base->setTimeStep(timeStep());
  m_actuatorSimulator.setTimeStep(timeStep());
  m_actuatorSimulator.setIntegrationOrder(integrationOrder());
  configureIntegrationStates();
}

void OxIndividualDynamicSimulator::takeStates(OxPositionState const& pos, OxVelocityState const& vel) {
  m_integratedPosition = pos;
  m_integratedVelocity = vel;
  // Rates missing beside the positions count as zero.
  OxVelocityState::JointVector& rates = m_integratedVelocity.jointVelocities();
  unsigned int const n = pos.jointPositions().size();
  // Only ever grows: 3 positions with 1 rate give 3 rates, while rates beyond the positions are
  // kept as they came.
  if (rates.size() < n) rates.resize(n);
  // Sized for these rates here, whichever way the states come: the
  // articulated-body tool writes into the entries it finds.
  zeroAccelerations(m_lastAcceleration, m_integratedVelocity);
}

bool OxIndividualDynamicSimulator::initialize(OxIndividualManipulator const& manipulator,
                                              OxPositionState const& pos, OxVelocityState const& vel) {
  // The configured flag stays false through this method, so the first step takes positions and
  // velocities from its caller again. What initialize() leaves behind for that step is the active
  // state with the actuator states set below.
  configureIntegrationStates();
  takeStates(pos, vel);
  OxManipulatorActiveState& active = activeState();
  active.setPositionState(m_integratedPosition);
  active.setVelocityState(m_integratedVelocity);
  // A zero acceleration state sized for the velocities, set before the loop so that the actuators
  // do not meet one left over from an earlier run.
  active.setAccelerationState(OxAccelerationState::zeroCompatibleState(m_integratedVelocity));
  for (unsigned int i = 0; i < manipulator.jointDof(); ++i)
    if (OxManipulatorLink const* link = manipulator.linkByIndex(i))
      link->jointActuator().initializeActuatorStates(active);
  return true;
}

void OxIndividualDynamicSimulator::extrapolate(OxIndividualManipulator const& manipulator, OxPositionState& pos,
                                               OxVelocityState& vel, double t0, double t1) const {
  // Works on copies, so an extrapolated position never feeds back into the integration. With the
  // clock at 0.010 and t1 = 0.011, pos is moved on by 0.001 s of velocity, while the next step
  // still starts from the state at 0.010. A t1 before the clock gives a negative interval and
  // moves pos backwards.
  pos = m_integratedPosition;
  vel = m_integratedVelocity;
  // Unconfigured, the states are the caller's of time t0.
  double const interval = m_statesConfigured ? t1 - m_time : t1 - t0;
  // At the end of whole steps the interval is mostly zero: a body without
  // joints then keeps its placement. The propagation would assign it rebuilt
  // from its own values, which after the copy above only sets mode General.
  if (interval == 0.0 && propagationOverNoTimeKeeps(manipulator, pos, vel)) {
    pos.coordSysXForm().setMode(OxCoordinateSystemTransformation::General);
    return;
  }
  manipulator.propagateState(vel, interval, pos);
}

// One body for both kinds of drive: the type of drive selects the simulateOneStep() overload, and
// nothing else here depends on it.
template <class Drive>
bool OxIndividualDynamicSimulator::advance(OxStatedSystem const& stated, OxIndividualManipulator const& manipulator,
                                           OxPositionState& pos, OxVelocityState& vel, double t0, Drive const& drive,
                                           OxManipulatorExternalForce const& force, double t1) {
  if (!isOn()) return true;
  // Taken here as well as in beginStep(), because extrapolate() reads the integrated states even
  // if no step is due. With t0 = 0, t1 = 0.001 and h = 0.005 no step runs, and pos is simply moved
  // by 0.001 s of the caller's velocity.
  if (!m_statesConfigured) {
    configureIntegrationStates();
    takeStates(pos, vel);
  }
  bool ok = true;
  double const h = timeStep();
  // A step that is not positive would never reach t1.
  if (h > 0.0 && OxStepGrid::endsBy(m_time + h, t1, h)) {
    // The time the first step will start from: the own clock once configured, otherwise the t0
    // that beginStep() is going to load into it.
    double const from = m_statesConfigured ? m_time : t0;
    // The loop below ends only if each addition really moves the clock. At 1e9 s neighbouring
    // doubles lie about 1.2e-7 apart, so adding 1e-8 would leave the clock where it is. On refusal
    // pos and vel keep the caller's values.
    if (!std::isfinite(h) || !OxStepGrid::steppable(from, t1, h)) {
      Ox::Print::instance().write(
          4,
          "OxIndividualDynamicSimulator::simulateThrough(): time step %g is too small to "
          "reach %g from %g, nothing is simulated\n",
          h, t1, from);
      return false;
    }
  }
  // With h = 0.002, the clock at 0 and t1 = 0.005, steps end at 0.002 and 0.004; one ending at
  // 0.006 would pass t1, so the last 0.001 s is left to extrapolate().
  while (h > 0.0 && OxStepGrid::endsBy(m_time + h, t1, h)) {
    ok = simulateOneStep(stated, manipulator, pos, vel, t0, drive, force);
    // Leaves the loop but not the method: pos and vel still receive the integrated states, and the
    // return value tells the caller that t1 was not reached by regular steps.
    if (!ok) break;
  }
  extrapolate(manipulator, pos, vel, t0, t1);
  return ok;
}

bool OxIndividualDynamicSimulator::simulateThrough(OxStatedSystem const& stated,
                                                   OxIndividualManipulator const& manipulator, OxPositionState& pos,
                                                   OxVelocityState& vel, double t0, OxManipulatorTorque const& torque,
                                                   OxManipulatorExternalForce const& force, double t1) {
  return advance(stated, manipulator, pos, vel, t0, torque, force, t1);
}

bool OxIndividualDynamicSimulator::simulateThrough(OxStatedSystem const& stated,
                                                   OxIndividualManipulator const& manipulator, OxPositionState& pos,
                                                   OxVelocityState& vel, double t0,
                                                   OxManipulatorControlInput const& input,
                                                   OxManipulatorExternalForce const& force, double t1) {
  return advance(stated, manipulator, pos, vel, t0, input, force, t1);
}

bool OxIndividualDynamicSimulator::beginStep(OxPositionState const& pos, OxVelocityState const& vel, double t0) {
  // Checked before the clock or any state changes, so a refused step leaves no trace. finishStep()
  // relies on this test when it dereferences both integrators.
  if (m_jointIntegrator.element() == nullptr || m_baseIntegrator.element() == nullptr) {
    Ox::Print::instance().write(4, "OxIndividualDynamicSimulator::simulateOneStep - integrators have not been set.\n");
    return false;
  }
  // Needed for callers that use simulateOneStep() directly, without advance(). The clock takes t0
  // here and the step is added below: t0 = 1.0 with a step of 0.002 gives 1.002 for the first
  // step.
  if (!m_statesConfigured) {
    m_statesConfigured = true;
    m_time = t0;
    takeStates(pos, vel);
  }
  // Before the dynamics, so that the mass-matrix timing sees the step's end.
  m_time += timeStep();
  // Positions and velocities are loaded for each step, the acceleration state is not:
  // calculateAcceleration() decides whether the one already held can stay.
  OxManipulatorActiveState& active = activeState();
  active.setPositionState(m_integratedPosition);
  active.setVelocityState(m_integratedVelocity);
  return true;
}

void OxIndividualDynamicSimulator::finishStep(OxIndividualManipulator const& manipulator,
                                              OxManipulatorControlInput const* input,
                                              OxManipulatorTorque const& torque) {
  // Callable only after beginStep() and calculateAcceleration() have both succeeded, since it
  // needs the integrators and this step's accelerations. The integrated states are passed in to be
  // updated in place.
  OxBaseIntegrator& joint = *m_jointIntegrator.element();
  OxBaseIntegrator& base = *m_baseIntegrator.element();
  joint.integrateOneStep(m_integratedPosition.jointPositions(), m_integratedVelocity.jointVelocities(),
                         m_lastAcceleration.jointAccelerations(), nullptr);
  base.integrateOneStep(manipulator.coordSysXForm().orientation().inverse(), m_integratedPosition.coordSysXForm(),
                        m_integratedVelocity.generalVelocity(), m_lastAcceleration.generalAcceleration());
  OxManipulatorActiveState& active = activeState();
  // The actuators advance after the torque has been used, so calculateTorque() works with the
  // actuator state as it was at the start of the step.
  if (input != nullptr)
    m_actuatorSimulator.simulateOneStep(manipulator, *input, torque, active);
  else
    m_actuatorSimulator.simulateOneStep(manipulator, torque, active);
  if (boundPositionAndVelocityStates(m_integratedPosition, m_integratedVelocity)) {
    // The integrators continue from their own newest state: a bound must
    // reach them, or the next step undoes it.
    joint.setCurrentPosition(m_integratedPosition.jointPositions());
    // All four parts are written back even if a single value was clamped, because the returned
    // flag does not say which one it was.
    joint.setCurrentVelocity(m_integratedVelocity.jointVelocities());
    base.setCurrentTransformation(m_integratedPosition.coordSysXForm());
    base.setCurrentVelocityMotion(m_integratedVelocity.generalVelocity());
  }
}

OxManipulatorTorque const& OxIndividualDynamicSimulator::fullTorque(OxIndividualManipulator const& manipulator,
                                                                   OxManipulatorTorque const& torque) {
  unsigned int const n = manipulator.jointDof();
  // The usual case copies nothing, and a record longer than the joints passes unchanged. The
  // padded result lives in a member that the next short torque overwrites, so the reference should
  // not be kept beyond the step.
  if (torque.jointTorques().size() >= n) return torque;
  m_paddedTorque = torque;
  m_paddedTorque.jointTorques().resize(n);
  return m_paddedTorque;
}

OxManipulatorExternalForce const& OxIndividualDynamicSimulator::fullForce(OxIndividualManipulator const& manipulator,
                                                                          OxManipulatorExternalForce const& force) {
  unsigned int const n = manipulator.jointDof();
  if (force.linkForces().size() >= n) return force;
  // Assigned before it is resized, so no entry of a force padded in an earlier step can remain.
  m_paddedForce = force;
  m_paddedForce.resize(n);
  return m_paddedForce;
}

bool OxIndividualDynamicSimulator::simulateOneStep(OxStatedSystem const& stated,
                                                   OxIndividualManipulator const& manipulator,
                                                   OxPositionState const& pos, OxVelocityState const& vel, double t0,
                                                   OxManipulatorTorque const& torque,
                                                   OxManipulatorExternalForce const& force) {
  if (!beginStep(pos, vel, t0)) return false;
  OxManipulatorTorque const& tau = fullTorque(manipulator, torque);
  // The dynamics run on the integrated states; pos and vel matter only to beginStep(). If the tool
  // fails, finishStep() is skipped and the integrated positions and velocities remain those of the
  // step's start.
  if (!calculateAcceleration(stated, manipulator, m_integratedPosition, m_integratedVelocity, tau,
                             fullForce(manipulator, force), activeState(), m_lastAcceleration))
    return false;
  finishStep(manipulator, nullptr, tau);
  return true;
}

bool OxIndividualDynamicSimulator::simulateOneStep(OxStatedSystem const& stated,
                                                   OxIndividualManipulator const& manipulator,
                                                   OxPositionState const& pos, OxVelocityState const& vel, double t0,
                                                   OxManipulatorControlInput const& input,
                                                   OxManipulatorExternalForce const& force) {
  if (!beginStep(pos, vel, t0)) return false;
  OxManipulatorActiveState& active = activeState();
  // Has to come before calculateTorque(), which hands this actuator state to each joint's
  // converter together with the joint index.
  OxActuatorDynamicSimulator::sizePowerConverterStates(manipulator, active.actuatorState());
  calculateTorque(manipulator, input, active, m_inputTorque);
  if (!calculateAcceleration(stated, manipulator, m_integratedPosition, m_integratedVelocity, m_inputTorque,
                             fullForce(manipulator, force), active, m_lastAcceleration))
    return false;
  finishStep(manipulator, &input, m_inputTorque);
  return true;
}

bool OxIndividualDynamicSimulator::calculateTorque(OxIndividualManipulator const& manipulator,
                                                   OxManipulatorControlInput const& input,
                                                   OxManipulatorActiveState& state, OxManipulatorTorque& torque) {
  OxManipulatorControlInput::RealVector const& inputs = input.jointControlInputs();
  unsigned int const n = manipulator.jointDof();
  // Covers joints and inputs alike: 3 joints with 5 inputs give 5 torques, the last two staying
  // zero.
  unsigned int const size = std::max(n, static_cast<unsigned int>(inputs.size()));
  OxManipulatorTorque::JointVector& tau = torque.jointTorques();
  if (tau.size() != size) tau.resize(size);
  // The torque is a member reused from step to step. Without this pass a joint that is skipped
  // below, for want of a link or a converter, would keep its torque from the step before.
  for (unsigned int i = 0; i < size; ++i) tau[i].value() = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    OxPowerConverterContainer const& converter = link->jointActuator().powerConverterContainer();
    if (converter.element() == nullptr) continue;
    // An input missing for a joint counts as zero.
    double const u = i < inputs.size() ? inputs[i].value() : 0.0;
    tau[i].value() = converter.outputTorque(i, u, state.actuatorState());
  }
  return true;
}

bool OxIndividualDynamicSimulator::usesArticulatedBody(unsigned int type, unsigned int joints) {
  // Only crbi and arbi settle the choice by themselves. The other types, crbiPaul included, go by
  // the joint count: 29 joints take the composite-rigid-body tool, 30 the articulated-body tool.
  if (type == crbi) return false;
  if (type == arbi) return true;
  return joints >= m_theArbiThreshold;
}

bool OxIndividualDynamicSimulator::calculateAcceleration(OxStatedSystem const& stated,
                                                         OxIndividualManipulator const& manipulator,
                                                         OxPositionState const& pos, OxVelocityState const& vel,
                                                         OxManipulatorTorque const& torque,
                                                         OxManipulatorExternalForce const& force,
                                                         OxManipulatorActiveState& state,
                                                         OxAccelerationState& acceleration) {
  // The clock is a sum of steps: a period of whole steps is due when the
  // sum falls short of it only by its rounding.
  bool const recompute = m_time - m_lastMassMatrixTime >=
                         timeBetweenMassMatrixEvaluations() - OxStepGrid::kTolerance * timeStep();
  // With a step of 0.002 and a period of 0.1, the first evaluation falls at clock 0.002 and the
  // next at 0.102, fifty steps later. A period of 0 makes one due in each step. The time is noted
  // whichever algorithm runs, although only the composite-rigid-body tool is told about it.
  if (recompute) m_lastMassMatrixTime = m_time;

  // The dynamics tools read a base acceleration in system axes, as every
  // acceleration state holds it: the up-gravity goes in unrotated, whatever
  // the mounting.
  OxVector const& g = stated.system().environment().upGravityVector();
  OxVector const zero(0.0, 0.0, 0.0);
  OxAccelerationState const& current = state.accelerationState();
  // The acceleration state is replaced in three cases: there are no joint rates, it has too few
  // joint entries, or its base is without linear acceleration although there is gravity, as after
  // initialize(). In other cases the one from before stays in use.
  unsigned int const rates = state.velocityState().jointVelocities().size();
  // A state that holds the fresh state already, as a body without joints
  // keeps it from step to step, is not set again: the invalidation below
  // covers what setting it would do.
  if ((rates == 0 || current.jointAccelerations().size() < rates ||
       (current.generalAcceleration().linear() == zero && !(g == zero))) &&
      !OxRestAcceleration::holdsRestUnder(state, rates, g)) {
    // The base carries the up-gravity; the joints start from rest.
    OxAccelerationState::JointVector& qdd = m_freshAcceleration.jointAccelerations();
    if (qdd.size() != rates) qdd.resize(rates);
    for (unsigned int i = 0; i < rates; ++i) qdd[i].value() = 0.0;
    // A base accelerating upwards at g loads the links just as gravity would, which is how gravity
    // enters the dynamics.
    m_freshAcceleration.generalAcceleration().linear() = g;
    m_freshAcceleration.generalAcceleration().angular() = zero;
    state.setAccelerationState(m_freshAcceleration);
  }
  // Done on each call, not only after a replacement: positions and velocities are new in every
  // step, and quantities derived from the previous ones must not be reused.
  state.invalidateAll();

  if (usesArticulatedBody(simulationType(), pos.jointPositions().size())) {
    // Made once and then kept, so a later change of the simulation type does not discard its work
    // data.
    if (!m_arbiTool) m_arbiTool.reset(new OxArbiAccelerationTool());
    return m_arbiTool->acceleration(stated, manipulator, pos, vel, torque, force, acceleration, state);
  }
  if (!m_crbiTool) m_crbiTool.reset(new OxCrbiAccelerationTool());
  // Unlike the articulated-body tool, this one is not given pos and vel and has only the active
  // state to go by. A caller must therefore have set the same positions and velocities there
  // first, as beginStep() does.
  return m_crbiTool->acceleration(stated, manipulator, torque, force, acceleration, state, recompute);
}

OxCrbiAccelerationTool const& OxIndividualDynamicSimulator::crbiTool() const {
  // One unused tool shared by all simulators. A reference obtained before the first acceleration
  // keeps pointing at it, so ask again after stepping.
  static OxCrbiAccelerationTool const fresh;
  return m_crbiTool ? *m_crbiTool : fresh;
}

OxArbiAccelerationTool const& OxIndividualDynamicSimulator::arbiTool() const {
  static OxArbiAccelerationTool const fresh;
  return m_arbiTool ? *m_arbiTool : fresh;
}

bool OxIndividualDynamicSimulator::boundPositionAndVelocityStates(OxPositionState& pos, OxVelocityState& vel) const {
  double const b = stateVariableBound();
  bool changed = false;
  // Qualified calls: no class derives from the states or their vectors, and
  // every step bounds them.
  OxPositionState::JointVector& q = pos.OxPositionState::jointPositions();
  OxVelocityState::JointVector& qd = vel.OxVelocityState::jointVelocities();
  unsigned int const joints = q.OxPositionState::JointVector::size();
  unsigned int const rates = qd.OxVelocityState::JointVector::size();
  for (unsigned int i = 0; i < joints; ++i) {
    // The clamp stands to the left of || on purpose: the other way round, the first change would
    // stop all later values from being clamped. With a bound of 100, a position of 120 becomes 100
    // and a rate of -130 becomes -100.
    changed = clamp(q[i].value(), b) || changed;
    if (i < rates) changed = clamp(qd[i].value(), b) || changed;
  }
  OxCoordinateSystemTransformation& x = pos.OxPositionState::coordSysXForm();
  // A copy, written back one component at a time and only where it was clamped, so a placement
  // within the bound is not touched at all.
  OxVector t = x.translation();
  if (clamp(t.x, b)) {
    x.setTranslationX(t.x);
    changed = true;
  }
  if (clamp(t.y, b)) {
    x.setTranslationY(t.y);
    changed = true;
  }
  if (clamp(t.z, b)) {
    x.setTranslationZ(t.z);
    changed = true;
  }
  OxGeneralMotion& v = vel.OxVelocityState::generalVelocity();
  // Both parts are clamped before the results are combined; within the return expression an
  // earlier change would skip them.
  bool const linear = clamp(v.linear(), b);
  bool const angular = clamp(v.angular(), b);
  return changed || linear || angular;
}

bool OxIndividualDynamicSimulator::operator==(OxIndividualDynamicSimulator const& other) const {
  // The clock counts, but the configured flag and the integrated states do not. A simulator that
  // has stepped to 0.002 therefore differs from its own copy, whose clock is back at 0, while two
  // equal simulators may hold different positions.
  return OxXmlCompoundType::operator==(other) && m_simulationType == other.m_simulationType &&
         m_timeStep == other.m_timeStep &&
         m_timeBetweenMassMatrixEvaluations == other.m_timeBetweenMassMatrixEvaluations && m_isOn == other.m_isOn &&
         m_integrationOrder == other.m_integrationOrder && m_stateVariableBound == other.m_stateVariableBound &&
         m_jointIntegrator == other.m_jointIntegrator && m_baseIntegrator == other.m_baseIntegrator &&
         m_actuatorSimulator == other.m_actuatorSimulator && m_time == other.m_time &&
         m_lastMassMatrixTime == other.m_lastMassMatrixTime;
}

bool OxIndividualDynamicSimulator::equality(OxXmlObject const* other) const {
  // The exact type is compared first, which makes the cast valid and keeps an object of a derived
  // class from equalling one of this class.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxIndividualDynamicSimulator const*>(other);
}

OxIndividualDynamicSimulator OxIndividualDynamicSimulator::testObject() {
  OxIndividualDynamicSimulator simulator;
  simulator.setSimulationType(automatic);
  simulator.setTimeStep(0.002);
  simulator.setTimeBetweenMassMatrixEvaluations(0.1);
  // The integrators take over the step of 0.002 stored above and the default order as they are
  // set.
  simulator.setIntegrators(OxAdamsBashforthMoulton());
  return simulator;
}

bool OxIndividualDynamicSimulator::selfTest() const {
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxIndividualDynamicSimulator.xml", classToken());
  OxSystemSimulation pendulum;
  if (!OxPendulumDemo::read(pendulum)) return false;
  OxDynamicSimulatorSystem::Simulators const& simulators = pendulum.dynamicSimulatorSystem().dynamicSimulators();
  // A copy starts unconfigured with its clock at 0, so the swing begins afresh from the demo's
  // states. If the document holds no simulator, the test object stands in.
  OxIndividualDynamicSimulator const prototype = simulators.size() > 0 ? simulators[0] : testObject();
  // The swing is checked first, so it runs even after a failed round trip.
  return OxPendulumDemo::checkIndividualSwing(pendulum.statedSystem(), prototype) && result;
}
