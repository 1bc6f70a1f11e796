// The position control system: its document form, its connection to the
// owned stated system and the velocity control system, the forwarding
// accessors and calculateState. The control step is in
// oxPosContSystemStep.cpp.

#include "control/position/oxPosContSystem.h"

#include <cmath>
#include <limits>
#include <typeinfo>

#include "control/oxControlTokens.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStepGrid.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxXmlRegistersAlike.h"

OxPositionControlSystem::OxPositionControlSystem() { reconnect(); }

// The order matters: copyFrom leaves the tools unbound, and only the reconnect after it ties them
// to the members of this object.
OxPositionControlSystem::OxPositionControlSystem(OxPositionControlSystem const& other)
    : OxXmlCompoundType(other) {
  copyFrom(other);
  reconnect();
}

OxPositionControlSystem& OxPositionControlSystem::operator=(OxPositionControlSystem const& other) {
  // Assigning an object to itself changes nothing; without this test the reconnect would drop its
  // desires.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    copyFrom(other);
    reconnect();
  }
  return *this;
}

// This object is the only owner of the stated system, a clone made in copyFrom or setStatedSystem.
// The velocity control system gets the same pointer but must not delete it. As a member it is
// destroyed after this body has run, so its destructor must not use the pointer either.
OxPositionControlSystem::~OxPositionControlSystem() { delete m_statedSystem; }

// Shared by the copy constructor and the assignment. A new member has to be added here by hand,
// and to operator== if it counts for equality. Callers must reconnect afterwards.
void OxPositionControlSystem::copyFrom(OxPositionControlSystem const& other) {
  m_velocityControlSystem = other.m_velocityControlSystem;
  m_timeStep = other.m_timeStep;
  m_maxIterations = other.m_maxIterations;
  m_maxFinalPropagationSize = other.m_maxFinalPropagationSize;
  m_useTwoPasses = other.m_useTwoPasses;
  m_isOn = other.m_isOn;
  // Only the mode's number is taken over; the strings that go with it are set for each object in
  // xmlInit.
  m_collisionAvoidanceMode = other.m_collisionAvoidanceMode.value();
  m_velocityStateReturnMode = other.m_velocityStateReturnMode.value();
  m_collisionBreakdownThreshold = other.m_collisionBreakdownThreshold;
  m_bvhPrecisionLevel = other.m_bvhPrecisionLevel;
  m_defaultFeedbackAssimilationRate = other.m_defaultFeedbackAssimilationRate;
  // Cloned before the old copy is deleted, so if cloning throws, m_statedSystem still points at a
  // live object. In the copy constructor the delete below meets a pointer nobody has assigned yet,
  // so the member must start as null.
  OxStatedSystem* copy =
      other.m_statedSystem ? static_cast<OxStatedSystem*>(other.m_statedSystem->clone()) : nullptr;
  delete m_statedSystem;
  m_statedSystem = copy;
  m_desiredPlacementVector = other.m_desiredPlacementVector;
  m_desiredVelocityVector = other.m_desiredVelocityVector;
  m_commandedVelocities = other.m_commandedVelocities;
  m_initialState = other.m_initialState;
  m_actualPlacementVector = other.m_actualPlacementVector;
  m_propagationResultDataVector = other.m_propagationResultDataVector;
  m_endEffectorTools = other.m_endEffectorTools;
  m_stateBeforeStep = other.m_stateBeforeStep;
  m_stateAfterFirstPass = other.m_stateAfterFirstPass;
  m_firstPassDeterminants = other.m_firstPassDeterminants;
  m_secondPassDeterminants = other.m_secondPassDeterminants;
  m_firstPassNullSpaces = other.m_firstPassNullSpaces;
  m_nullSpaceProducts = other.m_nullSpaceProducts;
  // The copied tools point at the other's manipulators and sets until
  // initializeStates binds them here.
  unbindTools();
}

bool OxPositionControlSystem::operator==(OxPositionControlSystem const& other) const {
  // The pointer comparison covers the case where both are null; otherwise two separate clones
  // count as the same when their contents are equal.
  bool const sameSystem = m_statedSystem == other.m_statedSystem ||
                          (m_statedSystem != nullptr && other.m_statedSystem != nullptr &&
                           *m_statedSystem == *other.m_statedSystem);
  // Compares settings, desires, states and tools. The working data of a step, such as the
  // propagation results, the determinants and the null spaces, is copied by copyFrom but left out
  // here, so two objects can be equal while these differ.
  return OxXmlCompoundType::operator==(other) && m_velocityControlSystem == other.m_velocityControlSystem &&
         m_timeStep == other.m_timeStep && m_maxIterations == other.m_maxIterations &&
         m_maxFinalPropagationSize == other.m_maxFinalPropagationSize &&
         m_useTwoPasses == other.m_useTwoPasses && m_isOn == other.m_isOn &&
         m_collisionAvoidanceMode.value() == other.m_collisionAvoidanceMode.value() &&
         m_velocityStateReturnMode.value() == other.m_velocityStateReturnMode.value() &&
         m_collisionBreakdownThreshold == other.m_collisionBreakdownThreshold &&
         m_bvhPrecisionLevel == other.m_bvhPrecisionLevel &&
         m_defaultFeedbackAssimilationRate == other.m_defaultFeedbackAssimilationRate && sameSystem &&
         m_desiredPlacementVector == other.m_desiredPlacementVector &&
         m_desiredVelocityVector == other.m_desiredVelocityVector &&
         m_commandedVelocities == other.m_commandedVelocities && m_initialState == other.m_initialState &&
         m_actualPlacementVector == other.m_actualPlacementVector &&
         m_endEffectorTools == other.m_endEffectorTools;
}

bool OxPositionControlSystem::equality(OxXmlObject const* other) const {
  // The exact type must agree, which makes the cast valid and keeps a derived system from being
  // equal to a plain one that shares its base part.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPositionControlSystem const*>(other);
}

OxToken const& OxPositionControlSystem::classToken() { return OxControl::OxPositionControlSystemToken; }

namespace {

// Taken by value, so the velocities are initialized on a local copy. No stated system is attached,
// so numberOfManipulators() gives 0 until the caller attaches one.
OxPositionControlSystem onVelocityControlSystem(OxVelocityControlSystem velocityControl) {
  velocityControl.initializeEndEffectorVelocities();
  OxPositionControlSystem system;
  system.setVelocityControlSystem(velocityControl);
  system.setTimeStep(0.012);
  // With steps of 0.012 s, 16 iterations let one calculateState call advance by at most 0.192 s in
  // whole steps.
  system.setMaxIterations(16);
  system.setUseTwoPasses(true);
  return system;
}

}  // namespace

OxPositionControlSystem OxPositionControlSystem::testObject() {
  return onVelocityControlSystem(OxVelocityControlSystem::testObject());
}

OxPositionControlSystem OxPositionControlSystem::testObjectOneManipulator() {
  return onVelocityControlSystem(OxVelocityControlSystem::testObjectOneManipulator());
}

bool OxPositionControlSystem::xmlInit() {
  // These strings stand for the modes in a document, so changing one makes documents written
  // earlier unreadable for that mode.
  m_collisionAvoidanceMode.setEnumString(NO_COLLISION_CHECK, "none");
  m_collisionAvoidanceMode.setEnumString(SYSTEM_COLLISION, "system");
  m_collisionAvoidanceMode.setEnumString(MANIPULATOR_COLLISION, "manipulator");
  m_velocityStateReturnMode.setEnumString(POSITION_CONTROL_RESULT, OxControl::OxPositionControlResultToken);
  m_velocityStateReturnMode.setEnumString(DESIRED_VELOCITY_BASED, OxControl::OxDesiredVelocityBasedToken);
  m_velocityStateReturnMode.setEnumString(ZERO_VELOCITY, OxControl::OxZeroToken);
  return OxXmlCompoundType::xmlInit();
}

// Only the settings are registered here. The stated system, the desires and the calculated
// placements are not, so after a read they come from setStatedSystem and initializeStates.
void OxPositionControlSystem::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPositionControlSystem));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxControl::OxVelocityControlSystemToken, &m_velocityControlSystem);
  registerComponent(OxControl::OxTimeStepToken, &m_timeStep);
  registerComponent(OxControl::OxMaxIterationsToken, &m_maxIterations);
  registerComponent(OxControl::OxMaxFinalPropagationSizeToken, &m_maxFinalPropagationSize);
  registerComponent(OxControl::OxUseTwoPassesToken, &m_useTwoPasses);
  registerComponent(OxControl::OxIsOnToken, &m_isOn);
  registerComponent(OxControl::OxCollisionAvoidanceModeToken, &m_collisionAvoidanceMode);
  registerComponent(OxControl::OxVelocityStateReturnModeToken, &m_velocityStateReturnMode);
  registerComponent(OxControl::OxCollisionBreakdownThresholdToken, &m_collisionBreakdownThreshold);
  registerComponent(OxControl::OxBvhPrecisionLevelToken, &m_bvhPrecisionLevel);
  registerComponent(OxControl::OxDefaultFeedbackAssimilationRateToken, &m_defaultFeedbackAssimilationRate);
}

bool OxPositionControlSystem::read(OxXmlReader& reader) {
  // Connected even after a failed read: the tools must never point at
  // members that the read replaced.
  bool const read = OxXmlCompoundType::read(reader);
  connectComponents();
  initializeStates();
  // Without a stated system (a member read before its owner attaches one)
  // there is nothing to check yet.
  if (m_statedSystem == nullptr) return read;
  // The check runs first, so its message about the counts is printed even when the read itself
  // failed; the result is true only if both succeeded.
  return integrityCheck() && read;
}

bool OxPositionControlSystem::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Binds the sets again instead of reconnecting, so the desires survive a merge. This is done
// whatever the result, since a merge that reports failure may still have changed lists.
bool OxPositionControlSystem::mergeWith(OxPositionControlSystem const& other) {
  bool const result = m_velocityControlSystem.mergeWith(other.m_velocityControlSystem);
  // The grown lists moved every description the tools point at.
  bindToolSets();
  return result;
}

void OxPositionControlSystem::setVelocityControlSystem(OxVelocityControlSystem const& system) {
  m_velocityControlSystem = system;
  reconnect();
}

void OxPositionControlSystem::setStatedSystem(OxStatedSystem const* system) {
  // Clone first: `system` may be the copy this object owns.
  OxStatedSystem* copy = system ? static_cast<OxStatedSystem*>(system->clone()) : nullptr;
  // The tools point into the copy released here.
  unbindTools();
  // Must come after both the clone and the unbinding. Deleting first would destroy the source when
  // `system` is the owned copy, and would leave the tools pointing at released manipulators.
  delete m_statedSystem;
  m_statedSystem = copy;
  // This is the state that calculateState restarts from when it is asked for an earlier time.
  // Detaching with null keeps the previous one.
  if (m_statedSystem) m_initialState = m_statedSystem->state();
  reconnect();
}

// Only connects and does not initialize the states, so the desired placements and velocities stay
// as they are. The value is not checked here; calculateState refuses one that is negative or not
// finite.
void OxPositionControlSystem::setTimeStep(double timeStep) {
  m_timeStep.value() = timeStep;
  connectComponents();
}

double OxPositionControlSystem::time() const { return m_statedSystem ? m_statedSystem->state().time() : 0.0; }

void OxPositionControlSystem::setTime(double t) {
  if (!m_statedSystem) return;
  // Works on a copy of the whole state, so positions and velocities go back unchanged and only the
  // time differs. Without a stated system the call does nothing.
  OxManipulatorSystemState state = m_statedSystem->state();
  state.setTime(t);
  m_statedSystem->setState(state);
}

// Leaves m_initialState alone, so a later restart in calculateState does not return to the state
// given here.
void OxPositionControlSystem::setCurrentState(OxManipulatorSystemState const& state) {
  if (!m_statedSystem) return;
  m_statedSystem->setState(state);
  // The cached kinematics are those of the state left behind.
  m_velocityControlSystem.resetActiveStates();
}

OxEndEffectorRelativeLinkData const& OxPositionControlSystem::endEffectorRelativeLinkData(
    unsigned int i, unsigned int j) const {
  return m_velocityControlSystem.endEffectorRelativeLinkData(i, j);
}

bool OxPositionControlSystem::setEndEffectorRelativeLinkData(unsigned int i, unsigned int j,
                                                             OxEndEffectorRelativeLinkData const& d) {
  return m_velocityControlSystem.setEndEffectorRelativeLinkData(i, j, d);
}

void OxPositionControlSystem::zeroDesiredVelocityVector() {
  setToZeroDesiredVelocityVector(m_desiredVelocityVector);
}

OxIndividualVelocityControlDescription const& OxPositionControlSystem::individualVelocityControlDescription(
    unsigned int i) const {
  return m_velocityControlSystem.activeControlDescription(i);
}

void OxPositionControlSystem::setIndividualVelocityControlDescription(
    OxIndividualVelocityControlDescription const& d, unsigned int i) {
  // For no manipulator nothing changes, and a reconnect would drop every
  // manipulator's desires.
  bool const changed = m_velocityControlSystem.hasActiveControlDescription(i);
  m_velocityControlSystem.setIndividualVelocityControlDescription(d, i);
  if (changed) reconnect();
}

bool OxPositionControlSystem::addControlDescription(OxIndividualVelocityControlDescription const& d,
                                                    unsigned int i) {
  bool const result = m_velocityControlSystem.addControlDescription(d, i);
  // The list of manipulator i grew: its active description moved.
  bindToolSets();
  return result;
}

bool OxPositionControlSystem::addDefaultControlDescription(OxIndividualManipulator const& manipulator,
                                                           unsigned int const& index) {
  bool const result = m_velocityControlSystem.addDefaultControlDescription(manipulator, index);
  // As for addControlDescription: the list of the manipulator grew.
  bindToolSets();
  return result;
}

bool OxPositionControlSystem::deleteControlDescription(unsigned int i, unsigned int n) {
  // A refused deletion returns before the reconnect, so a bad index costs no desires. The deletion
  // of all descriptions and both ways to set the active one follow the same pattern.
  if (!m_velocityControlSystem.deleteControlDescription(i, n)) return false;
  reconnect();
  return true;
}

bool OxPositionControlSystem::deleteControlDescriptions(unsigned int i) {
  if (!m_velocityControlSystem.deleteControlDescriptions(i)) return false;
  reconnect();
  return true;
}

bool OxPositionControlSystem::setActiveControlDescription(unsigned int i, unsigned int n) {
  if (!m_velocityControlSystem.setActiveControlDescription(i, n)) return false;
  reconnect();
  return true;
}

bool OxPositionControlSystem::setActiveControlDescription(unsigned int i, std::string const& label) {
  if (!m_velocityControlSystem.setActiveControlDescription(i, label)) return false;
  reconnect();
  return true;
}

unsigned int OxPositionControlSystem::activeControlDescriptionIndex(unsigned int i) const {
  return m_velocityControlSystem.activeControlDescriptionIndex(i);
}

OxControlExpressionContainer const& OxPositionControlSystem::controlExpressionContainer(
    unsigned int i) const {
  return m_velocityControlSystem.controlExpressionContainer(i);
}

void OxPositionControlSystem::setControlExpressionContainer(OxControlExpressionContainer const& container,
                                                            unsigned int i) {
  bool const changed = m_velocityControlSystem.hasActiveControlDescription(i);
  m_velocityControlSystem.setControlExpressionContainer(container, i);
  if (changed) reconnect();
}

OxEndEffectorSet const& OxPositionControlSystem::endEffectorSet(unsigned int i) const {
  return m_velocityControlSystem.endEffectorSet(i);
}

void OxPositionControlSystem::setEndEffectorSet(OxEndEffectorSet const& set, unsigned int i) {
  bool const changed = m_velocityControlSystem.hasActiveControlDescription(i);
  m_velocityControlSystem.setEndEffectorSet(set, i);
  if (changed) reconnect();
}

void OxPositionControlSystem::setSystemTimeStep(double timeStep) {
  m_velocityControlSystem.setSystemTimeStep(timeStep);
}

void OxPositionControlSystem::resetActiveVelocityStates() { m_velocityControlSystem.resetActiveStates(); }

void OxPositionControlSystem::setDataMapPointer(unsigned int i, OxDataMap const* map) {
  m_velocityControlSystem.setDataMapPointer(i, map);
}

OxDataMap const* OxPositionControlSystem::dataMapPointer(unsigned int i) const {
  return m_velocityControlSystem.dataMapPointer(i);
}

// Gives 0 when no stated system is attached; initializeStatesOf and integrityCheck use that value
// to tell that there is nothing to set up.
unsigned int OxPositionControlSystem::numberOfManipulators() const {
  return m_statedSystem ? m_statedSystem->system().numberOfManipulators() : 0u;
}

bool OxPositionControlSystem::descriptionsMatchManipulators() const {
  return m_velocityControlSystem.getNumSupportedManipulators() == numberOfManipulators();
}

// Points each tool at the end effector set inside the active description of its manipulator. These
// are addresses into lists of the velocity control system, so this must follow every change that
// can move a description. Unlike a reconnect it touches neither states nor desires.
void OxPositionControlSystem::bindToolSets() {
  unsigned int const n = m_endEffectorTools.size();
  // An active description is looked up for each tool only when there is one description per
  // manipulator, because the tools were sized by the number of manipulators.
  if (!m_statedSystem || !descriptionsMatchManipulators()) return;
  for (unsigned int i = 0; i < n; ++i)
    m_endEffectorTools[i].setEndEffectorSet(
        &m_velocityControlSystem.activeControlDescription(i).endEffectorSet());
}

// Null is the neutral state between releasing an old manipulator or set and binding a new one. The
// tools themselves stay in the vector, so its size does not change.
void OxPositionControlSystem::unbindTools() {
  for (OxEndEffectorTool& tool : m_endEffectorTools) {
    tool.setManipulator(nullptr);
    tool.setEndEffectorSet(nullptr);
  }
}

// Hands the owned stated system and the time step to the velocity control system. It has to run
// whenever either of them is replaced, since that system holds its own pointer and its own step.
void OxPositionControlSystem::connectComponents() {
  if (m_statedSystem)
    m_velocityControlSystem.setStatedSystem(m_statedSystem);
  else if (m_velocityControlSystem.statedSystem())
    // Never left pointing at a released copy or at a system another owner
    // may release.
    m_velocityControlSystem.setStatedSystem(nullptr);
  setSystemTimeStep(m_timeStep.value());
}

bool OxPositionControlSystem::initializeStates() { return initializeStatesOf("OxPositionControlSystem"); }

// Sizes the vectors for each manipulator, binds the tools and makes the present placements the
// desired ones, so control starts without a position error and at rest. Any desires set before are
// overwritten. The owner's name serves only the message.
bool OxPositionControlSystem::initializeStatesOf(char const* owner) {
  unsigned int const n = numberOfManipulators();
  // Returns before any resizing, so the vectors keep their former sizes when the stated system is
  // detached. This counts as success here, whereas integrityCheck rejects zero manipulators.
  if (n == 0) return true;
  m_desiredPlacementVector.resize(n);
  m_desiredVelocityVector.resize(n);
  m_endEffectorTools.resize(n);
  m_commandedVelocities.resize(n);
  m_actualPlacementVector.resize(n);
  m_propagationResultDataVector.resize(n);
  unsigned int const d = m_velocityControlSystem.getNumSupportedManipulators();
  // The vectors already have n entries at this point, but the tools are left unbound, so none of
  // them refers to a description that does not exist.
  if (d != n) {
    Ox::Print::instance().write(4,
                                "%s::initializeStates(): the number of control "
                                "descriptions, %d, does not equal the number of manipulators,%d.\n",
                                owner, d, n);
    unbindTools();
    return false;
  }
  auto const& manipulators = m_statedSystem->system().manipulators();
  // Reads the state from the stated system at each call rather than once, because it is used both
  // before and after the velocity solution.
  auto bindStates = [this, n]() {
    OxManipulatorSystemState const& state = m_statedSystem->state();
    // The state may hold fewer entries than there are manipulators. With n = 3 and only two
    // velocity states, tools 0 and 1 are given a state and tool 2 is skipped.
    for (unsigned int i = 0; i < n && i < state.positionStates().size() && i < state.velocityStates().size();
         ++i)
      m_endEffectorTools[i].setPositionAndVelocityState(state.positionStates()[i], state.velocityStates()[i]);
  };
  for (unsigned int i = 0; i < n; ++i) {
    m_endEffectorTools[i].setManipulator(&manipulators[i]);
    m_endEffectorTools[i].setEndEffectorSet(
        &m_velocityControlSystem.activeControlDescription(i).endEffectorSet());
  }
  bindStates();
  // Needs the manipulators, sets and states bound above, and must come before the loop below,
  // which takes the actual placements over as the desired ones.
  calculateNewPlacements();
  for (unsigned int i = 0; i < n; ++i) {
    m_desiredPlacementVector[i] = m_actualPlacementVector[i];
    m_endEffectorTools[i].setAllZeroEndEffectorVelocity(m_desiredVelocityVector[i]);
  }
  // Runs on the zero desired velocities just set. The velocities saved two lines below are read
  // from the stated system only after this, so swapping the two would save the old ones.
  solveVelocityState(true);
  m_velocityControlSystem.setStatedSystem(m_statedSystem);
  // Kept for the DESIRED_VELOCITY_BASED mode, in which calculateState returns these velocities in
  // place of the propagated ones.
  m_noPosControlVelocityStateVector = m_statedSystem->state().velocityStates();
  bindStates();
  return true;
}

// Changes nothing and only compares counts, so it can be called at any time. Having no
// manipulators at all is a failure here, without a message.
bool OxPositionControlSystem::integrityCheck() const {
  unsigned int const n = numberOfManipulators();
  if (n == 0) return false;
  unsigned int const d = m_velocityControlSystem.getNumSupportedManipulators();
  if (d != n) {
    Ox::Print::instance().write(
        4,
        "OxPositionControlSystem::integrityCheck(): the number of control descriptions, "
        "%d, does not match the number of manipulators, %d.\n",
        d, n);
    return false;
  }
  return true;
}

// Advances the owned stated system in whole time steps towards t, then propagates the rest of the
// way for the caller's `state`. The owned system thus keeps its place on the step grid between
// calls, and the result depends on the calls made before. When false is returned, `state` has not
// been written.
bool OxPositionControlSystem::calculateState(double t, OxManipulatorSystemState& state) {
  // Tested before anything else, so a system that is off succeeds even without a stated system,
  // and t is ignored.
  if (!m_isOn.value()) {
    if (m_statedSystem) state = m_statedSystem->state();
    return true;
  }
  if (!m_statedSystem) return false;
  unsigned int const n = numberOfManipulators();
  if (n > 0 && !descriptionsMatchManipulators()) {
    // Stepping would drive manipulators with no description or none at all.
    Ox::Print::instance().write(4,
                                "OxPositionControlSystem::initializeStates(): the number of control "
                                "descriptions, %d, does not equal the number of manipulators,%d.\n",
                                m_velocityControlSystem.getNumSupportedManipulators(), n);
    return false;
  }
  double const dt = m_timeStep.value();
  if (!std::isfinite(dt)) {
    // No count of steps follows from it, and the state's time would become NaN.
    Ox::Print::instance().write(
        4, "OxPositionControlSystem::calculateState(): the time step %g s is not finite; nothing is calculated.\n",
        dt);
    return false;
  }
  // A zero step can never approach t, so the present state is returned as it is, whatever t is.
  if (dt == 0.0) {
    state = m_statedSystem->state();
    return true;
  }
  if (dt < 0.0) {
    // Divided by the zero guard it would make the most steps, each taking
    // the own time back, however far ahead t lies.
    Ox::Print::instance().write(
        4, "OxPositionControlSystem::calculateState(): the time step %g s is not positive; nothing is calculated.\n",
        dt);
    return false;
  }
  // Written as a negated comparison so that NaN is caught together with minus infinity. Plus
  // infinity passes: the step count is then the cap, and `target` below becomes `reach`.
  if (!(t > -std::numeric_limits<double>::infinity())) {
    // No step count follows from it, and the propagation would give NaN
    // positions; a far future time is only capped below.
    Ox::Print::instance().write(
        4, "OxPositionControlSystem::calculateState(): no state is calculated at the time %g s.\n", t);
    return false;
  }
  // Steps cannot run backwards, so a target more than one step in the past restarts from the
  // initial state. With dt = 0.012 and the own time at 0.096, t = 0.05 restarts because 0.096 >
  // 0.062, while t = 0.09 does not and is reached by the final propagation alone.
  if (m_statedSystem->state().time() > t + dt) {
    m_statedSystem->setState(m_initialState);
    m_velocityControlSystem.resetActiveStates();
  }
  double const now = m_statedSystem->state().time();
  if (!std::isfinite(now)) {
    // Set from outside (setTime, setCurrentState): no restart replaces it,
    // and every step would keep it.
    Ox::Print::instance().write(4,
                                "OxPositionControlSystem::calculateState(): the own state's time %g s is not "
                                "finite; nothing is calculated.\n",
                                now);
    return false;
  }
  // In whole steps; a target on the time grid counts as reached whatever the
  // rounding of the summed times.
  double const x = (t - now - dt) / OxMath::nonZeroPos(dt) + OxStepGrid::kTolerance;
  // Limits the work of a single call. A target beyond it is not an error: the call still returns
  // true, with a state earlier than t, and later calls with the same t carry on from there.
  unsigned int const cap = m_maxIterations.value();
  // Compared as reals first: a far target must not overflow the count.
  unsigned int const steps =
      x <= 0.0 ? 0u : (x >= static_cast<double>(cap) ? cap : static_cast<unsigned int>(x));
  // One step is held back for the final propagation. From 0 to t = 0.1 with dt = 0.012, x is about
  // 7.33, so 7 steps lead to 0.084 and 0.016 remains. For t = 0.036, x is 2 plus the tolerance;
  // without it a quotient rounded to just under 2 would lose a step. The flag is true only for the
  // last step.
  for (unsigned int k = 0; k < steps; ++k) moveForwardOneTimeStep(k + 1 == steps);
  // The limit is counted in time steps, not seconds. With 0.084 reached and a size of 1.5, `reach`
  // is 0.102 and t = 0.1 is met exactly; with a size of 1 the result stops at 0.096.
  double const reach = m_statedSystem->state().time() + m_maxFinalPropagationSize.value() * dt;
  double const target = reach > t ? t : reach;
  // The velocity control system keeps its active state as a mutable cache.
  OxSystemActiveState* active =
      const_cast<OxSystemActiveState*>(&m_velocityControlSystem.systemActiveState());
  m_statedSystem->propagateTo(target, state, active);
  // Done after the propagation, so the mode changes only the velocities handed to the caller; the
  // positions and the owned stated system are not affected.
  switch (m_velocityStateReturnMode.value()) {
    case POSITION_CONTROL_RESULT:
      break;
    case DESIRED_VELOCITY_BASED:
      state.setVelocityStates(m_noPosControlVelocityStateVector);
      break;
    case ZERO_VELOCITY:
      state.zeroVelocityStates();
      break;
    default:
      Ox::Print::instance().write(
          4,
          "OxPositionControlSystem::calculateState()-> bad velocity state return mode: "
          "%d; using the position control result.\n",
          m_velocityStateReturnMode.value());
  }
  return true;
}
