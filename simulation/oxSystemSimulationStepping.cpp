// The control step of a simulation and the call that repeats it up to a
// requested time: force-control placements, position control, joint torques
// with noise and limits, then the plant's dynamics.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "foundCore/oxStepGrid.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "simulation/oxSystemSimulation.h"

namespace {

/// Puts the simulation's generator in the place of the calling thread's
/// while it lives, so that whatever a step draws comes from the simulation's
/// own sequence and the thread's sequence (which a study draws its
/// modifications from) stays where it was.
class LentGenerator {
public:
  explicit LentGenerator(OxRandom::Generator& own) : m_own(own) {
    std::swap(OxRandom::randomNumberGenerator(), m_own);
  }
  ~LentGenerator() { std::swap(OxRandom::randomNumberGenerator(), m_own); }
  LentGenerator(LentGenerator const&) = delete;
  LentGenerator& operator=(LentGenerator const&) = delete;

private:
  OxRandom::Generator& m_own;
};

}  // namespace

bool OxSystemSimulation::calculateState(double t, OxManipulatorSystemState& state) {
  if (!m_dynamicallySimulate.value()) return m_positionControlContainer.calculateState(t, state);

  double const dt = m_timeStep.value();
  if (!std::isfinite(dt)) {
    // No count of steps follows from it: NaN or +inf would take none and
    // return the plant's state carried on to t with true, -inf would rewind
    // on every call and step the clock to -inf.
    Ox::Print::instance().write(
        4, "OxSystemSimulation::calculateState(): the time step %g s is not finite; nothing is calculated.", dt);
    return false;
  }
  if (dt <= 0.0) {
    // It cannot advance the clock: a negative step would step it back on
    // every call and return the plant's state before its own time, a zero
    // one would spend the iterations standing still.
    Ox::Print::instance().write(
        4, "OxSystemSimulation::calculateState(): the time step %g s is not positive; nothing is calculated.", dt);
    return false;
  }
  if (!(t > -std::numeric_limits<double>::infinity())) {
    // NaN would take no step and return the plant's state at time NaN with
    // true; -inf would rewind and return it at -inf. A far future time is
    // served as any far request: capped by the iterations.
    Ox::Print::instance().write(
        4, "OxSystemSimulation::calculateState(): the time %g s is not finite; nothing is calculated.", t);
    return false;
  }
  if (m_statedSystem.state().time() > t + dt) {
    m_statedSystem.setState(m_initialState);
    if (!m_shareStatedSystemWithControl.value()) m_controlStatedSystem.setState(m_initialState);
    m_dynamicSimulatorSystem = m_initialDynamicSimulatorSystem;
    m_simulationTime = m_initialState.time();
    m_dynamicSimulatorSystem.initialize(m_statedSystem);
    reseed();
  }

  bool result = true;
  for (unsigned int steps = 0; OxStepGrid::moreThanOneStepAhead(m_statedSystem.state().time(), t, dt) &&
                               steps < m_maxIterations.value();
       ++steps) {
    if (!dynamicallySimulateOneStep(dt)) {
      result = false;
      break;
    }
  }

  m_statedSystem.propagateTo(std::min(t, m_statedSystem.state().time() + dt), state, nullptr);
  if (!m_shareStatedSystemWithControl.value()) m_controlStatedSystem.setState(m_statedSystem.state());
  return result;
}

bool OxSystemSimulation::dynamicallySimulateOneStep(double dt) {
  // The clock moves only with a completed step, so a failed step is retried
  // from the same time instead of leaving the clock ahead of the plant.
  double const target = m_simulationTime + dt;
  LentGenerator const lent(m_generator);
  if (!calcForcePlacement(dt)) return false;
  updatePositionControlState(dt);
  if (!m_externalPositionControl &&
      !m_positionControlContainer.calculateState(target, m_positionControlState))
    return false;

  OxStatedSystem const& control = controlStatedSystem();
  m_jointControllerSystemContainer.calculateControlTorques(control, m_positionControlState,
                                                           m_lastAppliedTorques);
  if (m_noiseFlag.value()) {
    m_jointTorqueOneSigmas.resize(m_lastAppliedTorques.size());
    addNoiseToControlTorques(m_lastAppliedTorques, m_jointTorqueOneSigmas);
  }
  limitControlTorques(m_lastAppliedTorques);

  m_stepStartState = m_statedSystem.state();
  bool simulated;
  if (m_useControlTorquesInDynamicSimulation.value()) {
    simulated = m_dynamicSimulatorSystem.simulateThrough(m_statedSystem, m_lastAppliedTorques,
                                                         m_positionControlState, target);
  } else {
    m_controlInputConverterContainer.calculateControlInputs(
        control, m_positionControlState, m_lastAppliedTorques, m_lastComputedControlInputs);
    simulated = m_dynamicSimulatorSystem.simulateThrough(m_statedSystem, m_lastComputedControlInputs,
                                                         m_positionControlState, target);
  }
  m_statedSystem.addModifiedShapeKeyVec(m_dynamicSimulatorSystem.systemActiveState().modifiedShapeKey());
  if (!simulated) {
    // Left where the simulators stopped, a plant that failed in the step's
    // last sub-step would already stand at the target, and the retry would
    // pass without simulating anything.
    m_statedSystem.setState(m_stepStartState);
    m_dynamicSimulatorSystem.initialize(m_statedSystem);
    return false;
  }
  m_simulationTime = target;
  return true;
}

bool OxSystemSimulation::calcForcePlacement(double dt) {
  if (!m_isForceControlOn.value()) return true;
  if (!m_forceControlSystem.simulateSensorReadings(m_dynamicSimulatorSystem, controlStatedSystem()))
    return false;
  if (!m_forceControlSystem.calculatePlacementVector(positionControlSystem(), dt)) return false;

  Placements const& force = m_forceControlSystem.forcePlacementVector();
  Placements const& desired = m_positionControlContainer.desiredPlacementVector();
  if (desired.size() < force.size()) {
    m_positionControlContainer.setDesiredPlacementVector(force);
  } else if (m_desiredPlacementsChanged) {
    for (unsigned int i = 0; i < force.size(); ++i)
      m_positionControlContainer.addDesiredPlacement(i, force[i]);
    m_desiredPlacementsChanged = false;
  } else {
    for (unsigned int i = 0; i < force.size(); ++i) {
      unsigned int const n = force[i].size();
      unsigned int const m = m_positionControlContainer.desiredPlacementVector()[i].size();
      if (n > m) {
        Ox::Print::instance().write(4, "OxSystemSimulation::calcForcePlacement, size invalid");
        return false;
      }
      for (unsigned int j = 0; j < n; ++j)
        m_positionControlContainer.setDesiredPlacement(i, m - n + j, force[i].offsetTransformations()[j]);
    }
  }

  if (!m_endEffectorSetsChanged && !m_forceControlSystem.needToUpdateEndEffectors()) return true;
  EndEffectorSets const& sets = m_forceControlSystem.endEffectorSetVec();
  if (sets.size() > m_guideFrameEndEffectorSetVec.size()) {
    Ox::Print::instance().write(4, " Merge error in OxSystemSimulation::calcForcePlacement");
    return false;
  }
  m_mergedEndEffectorSetVec = m_guideFrameEndEffectorSetVec;
  for (unsigned int i = 0; i < sets.size(); ++i) {
    OxEndEffectorSet& merged = m_mergedEndEffectorSetVec[i];
    for (unsigned int k = 0; k < sets[i].size(); ++k) merged.addEndEffector(sets[i].endEffectors()[k]);
    m_positionControlContainer.setEndEffectorSet(merged, i);
  }
  m_endEffectorSetsChanged = false;
  return true;
}

void OxSystemSimulation::updatePositionControlState(double dt) {
  m_positionControlContainer.setSensedState(m_statedSystem.state(), dt);
}

void OxSystemSimulation::addNoiseToControlTorques(Torques& torques, SigmaLists const& sigmas) const {
  unsigned int const manipulators = std::min(torques.size(), sigmas.size());
  for (unsigned int i = 0; i < manipulators; ++i) {
    OxManipulatorTorque::JointVector& joints = torques[i].jointTorques();
    unsigned int const given = sigmas[i].size();
    for (unsigned int j = 0; j < joints.size(); ++j) {
      double const sigma = j < given ? sigmas[i][j].value() : 1.0;
      joints[j].value() = OxRandom::normalRandom(joints[j].value(), sigma);
    }
  }
}

void OxSystemSimulation::limitControlTorques(Torques& torques) const {
  OxManipulatorSystem::ManipulatorVector const& manipulators = controlStatedSystem().system().manipulators();
  unsigned int const count = std::min(manipulators.size(), torques.size());
  for (unsigned int i = 0; i < count; ++i) {
    OxIndividualManipulator const& manipulator = manipulators[i];
    OxManipulatorTorque::JointVector& joints = torques[i].jointTorques();
    unsigned int const dof = std::min(manipulator.jointDof(), joints.size());
    for (unsigned int j = 0; j < dof; ++j) {
      OxManipulatorLink const* link = manipulator.linkByIndex(j);
      if (link == nullptr) continue;
      // The controllers' torques are motor-side: the joint-side output range
      // is brought back through the gear ratio before clamping.
      OxJointActuator const& actuator = link->jointActuator();
      double low = actuator.minOutputTorque();
      double high = actuator.maxOutputTorque();
      double const ratio = actuator.gearRatio();
      if (ratio != 0.0) {
        low /= ratio;
        high /= ratio;
        if (low > high) std::swap(low, high);
      }
      double& torque = joints[j].value();
      if (torque > high)
        torque = high;
      else if (torque < low)
        torque = low;
    }
  }
}
