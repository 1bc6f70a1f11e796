#ifndef OX_TESTS_SIMULATIONANALYSIS_OXCAPTURETESTSTEPS_H
#define OX_TESTS_SIMULATIONANALYSIS_OXCAPTURETESTSTEPS_H

#include <random>

#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"

namespace OxCaptureTest {

/// Gives every manipulator of `state` random joint positions and velocities
/// in [-1, 1], makes it the simulation's state at time t and computes the
/// state reached 5 ms later into `reached`; returns that later time.
inline double stepFromRandomJoints(OxSystemSimulation& simulation, OxManipulatorSystemState& state,
                                   OxManipulatorSystemState& reached, double t, std::mt19937& random) {
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  for (unsigned int m = 0; m < state.positionStates().size(); ++m) {
    for (auto& q : state.positionStates()[m].jointPositions().vectorContainer()) q.value() = uniform(random);
    for (auto& v : state.velocityStates()[m].jointVelocities().vectorContainer()) v.value() = uniform(random);
  }
  state.setTime(t);
  simulation.setCurrentState(state);
  t += 0.005;
  simulation.calculateState(t, reached);
  return t;
}

}  // namespace OxCaptureTest

#endif
