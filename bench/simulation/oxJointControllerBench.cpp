// Computed-torque control of one manipulator: the feed-forward joint
// controller (PD servo per joint in acceleration, inverse dynamics with
// gravity, motor-side torques) against KDL's ChainIdSolver_RNE fed with the
// same PD law, on the dynamics benchmarks' 7-joint arm and 30-joint chain
// (bench/manipulator/oxDynamicsBenchModels.h). Each benchmark first checks
// over every state that both give the same torques to 1e-9, then times a
// walk over the states. The Ox rows count heap allocations per call
// ("allocs"), which must be 0 once the controller is sized.
#include <benchmark/benchmark.h>

#include <kdl/chainidsolver_recursive_newton_euler.hpp>

#include "bench/manipulator/oxDynamicsBenchModels.h"
#include "bench/oxAllocationCounter.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxFeedforwardManipJointController.h"

namespace {

using namespace OxDynamicsBench;

/// The sample servo's gains: Kp = I wn^2, Kd = 2 z wn I with z = 1, wn = 50.
double const kKp = 2500.0, kKd = 100.0;

/// The state to reach from state k: the next one of the walk.
int desiredOf(int k) { return (k + 1) % kStates; }

struct OxController {
  Model& m;
  OxStatedSystem stated;
  OxFeedforwardManipulatorJointController controller = OxFeedforwardManipulatorJointController::testObject2();
  OxManipulatorTorque torque;
  explicit OxController(Model& model) : m(model) { stated.setSystem(m.system); }
  OxManipulatorTorque const& run(int k) {
    int const d = desiredOf(k);
    controller.calculateControlTorques(m.positions[k], m.velocities[k], m.positions[d], m.velocities[d], m.ox,
                                       stated, torque);
    return torque;
  }
};

struct KdlController {
  Model& m;
  KDL::ChainIdSolver_RNE solver;
  KDL::JntArray qdd, tau;
  KDL::Wrenches none;
  explicit KdlController(Model& model)
      : m(model),
        solver(m.chain, KDL::Vector(0, 0, -kGravity)),
        qdd(m.size()),
        tau(m.size()),
        none(m.size(), KDL::Wrench::Zero()) {}
  KDL::JntArray const& run(int k) {
    int const d = desiredOf(k);
    for (unsigned int i = 0; i < m.size(); ++i)
      qdd(i) = kKp * (m.kdlQ[d](i) - m.kdlQ[k](i)) + kKd * (m.kdlQd[d](i) - m.kdlQd[k](i));
    solver.CartToJnt(m.kdlQ[k], m.kdlQd[k], qdd, none, tau);
    return tau;
  }
};

bool agrees(Model& m) {
  OxController ox(m);
  KdlController kdl(m);
  for (int k = 0; k < kStates; ++k) {
    OxManipulatorTorque const& ours = ox.run(k);
    KDL::JntArray const& theirs = kdl.run(k);
    if (ours.jointTorques().size() != m.size()) return false;
    for (unsigned int i = 0; i < m.size(); ++i)
      if (!near(ours.jointTorques()[i].value(), theirs(i))) return false;
  }
  return true;
}

template <class Step>
void walk(benchmark::State& state, Step step) {
  int k = 0;
  for (auto _ : state) {
    step(k);
    k = (k + 1) % kStates;
  }
}

void feedforwardOx(benchmark::State& state, Model& m) {
  if (!agrees(m)) {
    state.SkipWithError("the feed-forward controller and KDL's inverse dynamics with the PD law disagree");
    return;
  }
  OxController ox(m);
  for (int k = 0; k < kStates; ++k) ox.run(k);
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  walk(state, [&ox](int k) { benchmark::DoNotOptimize(&ox.run(k)); });
  OxBench::countAllocations = false;
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(OxBench::allocationCount), benchmark::Counter::kAvgIterations);
}

void feedforwardKdl(benchmark::State& state, Model& m) {
  KdlController kdl(m);
  walk(state, [&kdl](int k) { benchmark::DoNotOptimize(kdl.run(k).data.data()); });
}

}  // namespace

BENCHMARK_CAPTURE(feedforwardOx, arm7, arm7());
BENCHMARK_CAPTURE(feedforwardKdl, arm7, arm7());
BENCHMARK_CAPTURE(feedforwardOx, chain30, chain30());
BENCHMARK_CAPTURE(feedforwardKdl, chain30, chain30());

BENCHMARK_MAIN();
