/*
 * Advances the state of a whole manipulator system in fixed sub-steps, with one individual
 * simulator per manipulator. Both drive kinds pass through advance(), which loads the working and
 * active state with initSimulateThrough() and then repeats subStep() until the next end no longer
 * fits before the requested time or a simulator fails. Inside a sub-step the link interactions
 * come first, the simulators then change the working positions and velocities, and the active
 * state receives these before deformation processing reads it. The five-argument calls return a
 * reference to the working state, which the next call overwrites.
 */
#include "simulation/dynamics/oxDynSimulatorSystem.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "foundCore/oxStepGrid.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxRadiusOfInfluenceDeformationProcessor const OxDynamicSimulatorSystem::m_theDefualtDeformationProcessor;

OxDynamicSimulatorSystem::OxDynamicSimulatorSystem(OxDynamicSimulatorSystem const& other)
    : OxXmlCompoundType(other) {
  copyMembers(other);
}

OxDynamicSimulatorSystem& OxDynamicSimulatorSystem::operator=(OxDynamicSimulatorSystem const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    copyMembers(other);
  }
  return *this;
}

OxDynamicSimulatorSystem::~OxDynamicSimulatorSystem() = default;

// Shared by the copy constructor and the assignment, so a new member that has to survive copying
// belongs here. The working state, the deformation forces and the success flag are left out, since
// a simulate call sets them before it uses them.
void OxDynamicSimulatorSystem::copyMembers(OxDynamicSimulatorSystem const& other) {
  m_dynamicSimulators = other.m_dynamicSimulators;
  m_timeStep.value() = other.m_timeStep.value();
  m_performDeformationProcessing.value() = other.m_performDeformationProcessing.value();
  m_materialMap = other.m_materialMap;
  m_activeState = other.m_activeState;
  // The remembered contacts go with their count, so that a copy releases
  // exactly the contacts it counts.
  m_contactPairs = other.m_contactPairs;
}

// The remembered contacts are copied by copyMembers() but not compared here, so two systems that
// differ only in them are equal. The time steps must match exactly, without a tolerance.
bool OxDynamicSimulatorSystem::operator==(OxDynamicSimulatorSystem const& other) const {
  return OxXmlCompoundType::operator==(other) && m_dynamicSimulators == other.m_dynamicSimulators &&
         m_timeStep.value() == other.m_timeStep.value() &&
         m_performDeformationProcessing.value() == other.m_performDeformationProcessing.value() &&
         m_materialMap == other.m_materialMap && m_activeState == other.m_activeState;
}

bool OxDynamicSimulatorSystem::equality(OxXmlObject const* other) const {
  // The exact dynamic type has to match, so an object of a derived class is unequal to one of this
  // class; the static_cast relies on that test coming first.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDynamicSimulatorSystem const*>(other);
}

void OxDynamicSimulatorSystem::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxDynamicSimulatorSystem));
  // The four registered members are the settings. The active state and the remembered contacts are
  // run-time data and are not registered.
  registerComponent(OxSim::OxDynamicSimulatorsToken, &m_dynamicSimulators);
  registerComponent(OxSim::OxDynamicSimSystemTimeStepToken, &m_timeStep);
  registerComponent(OxSim::OxPerformDeformationProcessingToken, &m_performDeformationProcessing);
  registerComponent(OxSim::OxSurfacePropertyDeformationProcessorMapToken, &m_materialMap);
}

OxToken const& OxDynamicSimulatorSystem::classToken() { return OxSim::OxDynamicSimulatorSystemToken; }

OxDynamicSimulatorSystem OxDynamicSimulatorSystem::testObject() {
  OxIndividualDynamicSimulator simulator;
  simulator.setSimulationType(OxIndividualDynamicSimulator::automatic);
  simulator.setTimeStep(0.0048);
  simulator.setIntegrators(OxAdamsBashforthMoulton());
  OxDynamicSimulatorSystem system;
  system.pushIndividualSimulator(simulator);
  system.pushIndividualSimulator(simulator);
  return system;
}

// Only the simulator list is merged; the time step, the deformation switch and the material map of
// this object stay as they are.
bool OxDynamicSimulatorSystem::mergeWith(OxDynamicSimulatorSystem const& other) {
  // Copied first: merging with itself appends each simulator once.
  Simulators const added = other.m_dynamicSimulators;
  // Two simulators merged with themselves give four: the bound is the size of the copy, 2, whereas
  // the live list grows with each append.
  for (unsigned int i = 0; i < added.size(); ++i) m_dynamicSimulators.pushBack(added[i]);
  return true;
}

void OxDynamicSimulatorSystem::configureIntegrationStates() {
  for (unsigned int i = 0; i < m_dynamicSimulators.size(); ++i)
    m_dynamicSimulators[i].configureIntegrationStates();
}

OxBaseDeformationProcessor const& OxDynamicSimulatorSystem::lookupDeformationProcessor(
    std::string const& a, std::string const& b) const {
  return OxDeformationMaterials::lookup(m_materialMap, a, b, m_theDefualtDeformationProcessor);
}

// Cutting drops the simulators at the end together with their settings. From 3 to 2 the third is
// lost and the loop below does not run; from 3 to 5 only indices 3 and 4 are completed, and the
// first three keep their integrators.
void OxDynamicSimulatorSystem::completeSimulatorList(unsigned int n) {
  unsigned int const given = m_dynamicSimulators.size();
  m_dynamicSimulators.resize(n);
  // A manipulator without a simulator of its own gets one that can step, as
  // one read from a document would.
  for (unsigned int i = given; i < n; ++i) m_dynamicSimulators[i].completeIntegrators();
}

unsigned int OxDynamicSimulatorSystem::initialize(OxStatedSystem const& stated) {
  OxManipulatorSystemState const& state = stated.state();
  OxManipulatorSystem const& system = stated.system();
  // The smallest of the three sizes keeps every index below in range: three position and velocity
  // states with two manipulators give 2.
  unsigned int const n =
      std::min({state.velocityStates().size(), state.positionStates().size(), system.numberOfManipulators()});
  completeSimulatorList(n);
  for (unsigned int i = 0; i < n; ++i)
    m_dynamicSimulators[i].initialize(system.manipulators()[i], state.positionStates()[i],
                                      state.velocityStates()[i]);
  // The reset comes before initSimulateThrough(), which loads positions, velocities and
  // accelerations into the active state that the first sub-step starts from.
  m_activeState.resetForSystemChange();
  return initSimulateThrough(stated, n);
}

// Runs at the start of every advance() and at the end of initialize(). The count also sizes the
// simulator list: two drives for three configured simulators drop the third, and a later call with
// three drives appends a newly completed one in its place.
unsigned int OxDynamicSimulatorSystem::initSimulateThrough(OxStatedSystem const& stated, unsigned int n) {
  OxManipulatorSystem const& system = stated.system();
  unsigned int const manipulators = system.numberOfManipulators();
  unsigned int const count = std::min(
      {n, manipulators, stated.state().positionStates().size(), stated.state().velocityStates().size()});
  if (m_dynamicSimulators.size() != count) completeSimulatorList(count);
  // From here on the sub-steps work on this copy, so the state inside the stated system stays
  // unchanged until a caller stores the result.
  m_workingState = stated.state();
  OxSystemActiveState::ManipulatorActiveStates& active = m_activeState.manipulatorActiveStateVector();
  if (active.size() != count) m_activeState.setNumManipulators(count);

  // The base carries the up-gravity in system axes, as the individual
  // simulators hand it to the dynamics tools.
  OxVector const& g = system.environment().upGravityVector();
  OxVector const zero(0.0, 0.0, 0.0);
  for (unsigned int i = 0; i < count; ++i) {
    OxManipulatorActiveState& m = active[i];
    OxVelocityState const& velocity = m_workingState.velocityStates()[i];
    m.setPositionState(m_workingState.positionStates()[i]);
    m.setVelocityState(velocity);
    OxAccelerationState const& current = m.accelerationState();
    unsigned int const rates = velocity.jointVelocities().size();
    // An acceleration left from an earlier call is kept when it still fits. It is replaced when it
    // has fewer joints than the velocity state, when its base part is zero although gravity is
    // not, or when there are no joints at all. With 6 rates and an empty acceleration, six zeros
    // and a base of g are stored; with 6 accelerations and a base of g, nothing changes.
    if (current.jointAccelerations().size() < rates ||
        (current.generalAcceleration().linear() == zero && !(g == zero)) || rates == 0) {
      OxAccelerationState::JointVector& qdd = m_freshAcceleration.jointAccelerations();
      // The member is reused across manipulators and calls, so its joint vector is resized only
      // when the number of joints changes; the loop then clears what the last use left.
      if (qdd.size() != rates) qdd.resize(rates);
      for (unsigned int j = 0; j < rates; ++j) qdd[j].value() = 0.0;
      m_freshAcceleration.generalAcceleration().linear() = g;
      m_freshAcceleration.generalAcceleration().angular() = zero;
      m.setAccelerationState(m_freshAcceleration);
    }
    // Must follow the setters above, so that nothing cached for the earlier position and velocity
    // is taken for the new ones.
    m.invalidateAll();
  }
  m_activeState.invalidateSystemLevel();

  // Sized for all manipulators rather than for count, because deformation processing walks the
  // whole system, including manipulators that have no drive. The forces are zeroed once per call,
  // not once per sub-step.
  if (m_deformationExternalForces.size() != manipulators) m_deformationExternalForces.resize(manipulators);
  for (unsigned int j = 0; j < manipulators; ++j) {
    m_deformationExternalForces[j].resize(system.manipulators()[j].jointDof());
    m_deformationExternalForces[j].setToZeros();
  }
  return count;
}

// The force list may be shorter than the number of manipulators, so an index past its end yields
// m_noForce. The result refers into the active state and is meant for immediate use.
OxManipulatorExternalForce const& OxDynamicSimulatorSystem::externalForce(unsigned int i) const {
  ExternalForces const& forces = m_activeState.generalForceVector();
  return i < forces.size() ? forces[i] : m_noForce;
}

template <class Drives>
bool OxDynamicSimulatorSystem::subStep(OxStatedSystem const& stated, Drives const& drives,
                                       OxManipulatorSystemState const& controlState, unsigned int count,
                                       double t0, double te) {
  // With torques, a manipulator later in the sub-step starts where the
  // earlier ones ended; with control inputs all start together.
  constexpr bool torqueDrive = std::is_same<Drives, Torques>::value;
  OxManipulatorSystem const& system = stated.system();
  // Runs only while the forces are marked invalid, as every sub-step's end
  // leaves them.
  system.processlinkInteractions(m_activeState, t0);

  // A failure is only noted here: the loop goes on, so that the other manipulators also reach te
  // and the state belongs to one common time.
  bool ok = true;
  OxManipulatorSystemState::PositionStates& positions = m_workingState.positionStates();
  OxManipulatorSystemState::VelocityStates& velocities = m_workingState.velocityStates();
  OxSystemActiveState::ManipulatorActiveStates& active = m_activeState.manipulatorActiveStateVector();
  for (unsigned int i = 0; i < count; ++i) {
    OxIndividualDynamicSimulator& simulator = m_dynamicSimulators[i];
    if (!simulator.simulateThrough(stated, system.manipulators()[i], positions[i], velocities[i],
                                   m_workingState.time(), drives[i], externalForce(i), te))
      ok = false;
    // The simulator has already been called at this point, and for one that is off the control
    // state then replaces its result. Where the control state has no entry for index i, the result
    // of the call stays.
    if (!simulator.isOn()) {
      if (i < controlState.positionStates().size()) positions[i] = controlState.positionStates()[i];
      if (i < controlState.velocityStates().size()) velocities[i] = controlState.velocityStates()[i];
    }
    // Deformation processing and the next sub-step's link interactions work from the active state,
    // so it has to follow the working state for each manipulator.
    active[i].setPositionState(positions[i]);
    active[i].setVelocityState(velocities[i]);
    if (torqueDrive) m_workingState.setTime(te);
  }
  m_workingState.setTime(te);

  if (performDeformationProcessing())
    processDeformationProperties(m_activeState, stated, system.collisionDetectionPrecisionLevel(),
                                 m_deformationExternalForces);
  // Comes after the deformation processing, which still needs the collision records of this
  // sub-step.
  m_activeState.invalidateSystemLevel();
  return ok;
}

template <class Drives>
OxManipulatorSystemState const& OxDynamicSimulatorSystem::advance(
    OxStatedSystem const& stated, Drives const& drives, OxManipulatorSystemState const& controlState,
    double t, bool flag) {
  m_simulatorsSucceeded = true;
  unsigned int const count = initSimulateThrough(stated, drives.size());
  // The test below is written as !(h > 0.0) so that a NaN is refused as well, and isfinite() adds
  // infinity. The states are already loaded by then, so each early return hands back the unchanged
  // input state.
  double const h = dynamicSystemTimeStep();
  // A sub-step that is not positive would never reach t.
  if (!(h > 0.0) || !std::isfinite(h)) {
    Ox::Print::instance().write(4,
                                "OxDynamicSimulatorSystem::simulateThrough(): time step %g is not positive, "
                                "nothing is simulated\n",
                                h);
    m_simulatorsSucceeded = false;
    return m_workingState;
  }
  double const t0 = stated.state().time();
  double te = t0 + h;
  // Having no room for a sub-step is not a failure, so the success flag stays true. From 0 to
  // 0.0035 with h = 0.001 the ends are 0.001, 0.002 and 0.003; 0.004 does not fit, and the result
  // stands at 0.003.
  if (!OxStepGrid::endsBy(te, t, h) || !flag) return m_workingState;
  // Without this test, a step lost in rounding would leave te unchanged and the loop below would
  // not end: in double precision 1e9 + 1e-9 is again 1e9.
  if (!OxStepGrid::steppable(t0, t, h)) {
    Ox::Print::instance().write(4,
                                "OxDynamicSimulatorSystem::simulateThrough(): time step %g is too small to "
                                "reach %g from %g, nothing is simulated\n",
                                h, t, t0);
    m_simulatorsSucceeded = false;
    return m_workingState;
  }
  do {
    m_simulatorsSucceeded = subStep(stated, drives, controlState, count, t0, te);
    te += h;
  } while (OxStepGrid::endsBy(te, t, h) && m_simulatorsSucceeded);
  return m_workingState;
}

OxManipulatorSystemState const& OxDynamicSimulatorSystem::simulateThrough(
    OxStatedSystem const& stated, Torques const& torques, OxManipulatorSystemState const& controlState,
    double t, bool flag) {
  return advance(stated, torques, controlState, t, flag);
}

OxManipulatorSystemState const& OxDynamicSimulatorSystem::simulateThrough(
    OxStatedSystem const& stated, ControlInputs const& inputs, OxManipulatorSystemState const& controlState,
    double t, bool flag) {
  return advance(stated, inputs, controlState, t, flag);
}

bool OxDynamicSimulatorSystem::simulateThrough(OxStatedSystem& stated, Torques const& torques,
                                               OxManipulatorSystemState const& controlState, double t) {
  OxStatedSystem const& view = stated;
  // Goes through the virtual five-argument overload, so a derived class that overrides that one
  // also changes this one. That overload returns a state, so success travels in
  // m_simulatorsSucceeded, which must be read after the call.
  stated.setState(simulateThrough(view, torques, controlState, t, true));
  return m_simulatorsSucceeded;
}

bool OxDynamicSimulatorSystem::simulateThrough(OxStatedSystem& stated, ControlInputs const& inputs,
                                               OxManipulatorSystemState const& controlState, double t) {
  OxStatedSystem const& view = stated;
  stated.setState(simulateThrough(view, inputs, controlState, t, true));
  return m_simulatorsSucceeded;
}
