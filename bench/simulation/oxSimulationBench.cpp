// Sub-steps of the individual dynamic simulator (1 ms, order 4, zero torque)
// on the composite-rigid-body and articulated-body paths, against DART's
// World::step on the same arms without contact (oxDynamicsBenchModels.h:
// the 7-joint arm and the 30-joint chain). Before timing, each side runs
// 0.1 s from the same state and is checked against DART at a step 100 times
// finer. The Ox rows count heap allocations per step ("allocs"), which must
// be 0; both sides restart from the initial state every second of simulated
// time, outside the count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <utility>
#include <dart/simulation/World.hpp>

#include "bench/manipulator/oxDynamicsBenchModels.h"
#include "bench/oxAllocationCounter.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"

namespace {

using namespace OxDynamicsBench;

constexpr double kStep = 0.001;
constexpr int kRestart = 1000;

/// One Ox simulator on a model, stepping once per call.
struct OxRunner {
  Model& m;
  OxStatedSystem stated;
  OxIndividualDynamicSimulator simulator;
  OxManipulatorTorque torque;
  OxPositionState p;
  OxVelocityState v;
  double t1 = 0.0;

  OxRunner(Model& model, unsigned int type) : m(model) {
    stated.setSystem(m.system);
    simulator.setSimulationType(type);
    simulator.setTimeStep(kStep);
    simulator.setIntegrationOrder(4);
    simulator.setIntegrators(OxAdamsBashforthMoulton());
    torque.setJointTorques(randomValues(m.size(), 1, 0.0));
    restart();
  }
  void restart() {
    p = m.positions[0];
    v = m.velocities[0];
    simulator.initialize(m.ox, p, v);
    // Half a step ahead of the clock, so that every call takes one step.
    t1 = 0.5 * kStep;
  }
  bool step() {
    t1 += kStep;
    return simulator.simulateThrough(stated, m.ox, p, v, 0.0, torque, m.noExternalForce, t1);
  }
};

struct DartRunner {
  Model& m;
  dart::simulation::WorldPtr world;
  explicit DartRunner(Model& model, double h = kStep) : m(model), world(dart::simulation::World::create()) {
    world->addSkeleton(m.dart);
    world->setGravity(Eigen::Vector3d(0, 0, -kGravity));
    world->setTimeStep(h);
    restart();
  }
  ~DartRunner() { world->removeAllSkeletons(); }
  void restart() {
    m.dart->setPositions(m.dartQ[0]);
    m.dart->setVelocities(m.dartDq[0]);
    m.dart->setForces(Eigen::VectorXd::Zero(m.dart->getNumDofs()));
  }
};

/// Joint positions after 0.1 s: DART at a step 100 times finer as the
/// reference, Ox within 1e-4 of it (its start-up steps are low order), DART
/// at the benchmark step within 1e-2 (first order).
bool agrees(Model& m, unsigned int type) {
  Eigen::VectorXd reference;
  {
    DartRunner fine(m, kStep / 100.0);
    for (int k = 0; k < 10000; ++k) fine.world->step();
    reference = m.dart->getPositions();
  }
  Eigen::VectorXd coarse;
  {
    DartRunner dart(m);
    for (int k = 0; k < 100; ++k) dart.world->step();
    coarse = m.dart->getPositions();
  }
  OxRunner ox(m, type);
  for (int k = 0; k < 100; ++k)
    if (!ox.step()) return false;
  // The integrated state at 0.1 s, not extrapolated half a step beyond.
  ox.t1 = ox.simulator.time();
  if (!ox.simulator.simulateThrough(ox.stated, m.ox, ox.p, ox.v, 0.0, ox.torque, m.noExternalForce, ox.t1)) return false;
  for (unsigned int i = 0; i < m.size(); ++i) {
    double const q = ox.p.jointPositions()[i].value();
    if (!(std::abs(q - reference[i]) <= 1e-4) || !(std::abs(coarse[i] - reference[i]) <= 1e-2)) return false;
  }
  return true;
}

/// agrees(), once per model and type: the benchmark runs a row several times.
bool checked(Model& m, unsigned int type) {
  static std::map<std::pair<Model*, unsigned int>, bool> results;
  auto const key = std::make_pair(&m, type);
  auto const found = results.find(key);
  if (found != results.end()) return found->second;
  return results[key] = agrees(m, type);
}

void stepOx(benchmark::State& state, Model& m, unsigned int type) {
  if (!checked(m, type)) {
    state.SkipWithError("Ox and DART trajectories disagree");
    return;
  }
  OxRunner ox(m, type);
  for (int k = 0; k < kRestart; ++k) ox.step();
  ox.restart();
  std::size_t const start = OxBench::allocationCount;
  int k = 0;
  OxBench::countAllocations = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ox.step());
    if (++k == kRestart) {
      OxBench::countAllocations = false;
      ox.restart();
      OxBench::countAllocations = true;
      k = 0;
    }
  }
  OxBench::countAllocations = false;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(OxBench::allocationCount - start),
                                                benchmark::Counter::kAvgIterations);
  state.counters["steps/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void stepDart(benchmark::State& state, Model& m) {
  DartRunner dart(m);
  int k = 0;
  for (auto _ : state) {
    dart.world->step();
    if (++k == kRestart) {
      dart.restart();
      k = 0;
    }
  }
  state.counters["steps/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void crbiOx(benchmark::State& state, Model& m) { stepOx(state, m, OxIndividualDynamicSimulator::crbi); }
void arbiOx(benchmark::State& state, Model& m) { stepOx(state, m, OxIndividualDynamicSimulator::arbi); }

}  // namespace

BENCHMARK_CAPTURE(crbiOx, arm7, arm7());
BENCHMARK_CAPTURE(arbiOx, arm7, arm7());
BENCHMARK_CAPTURE(stepDart, arm7, arm7());
BENCHMARK_CAPTURE(crbiOx, chain30, chain30());
BENCHMARK_CAPTURE(arbiOx, chain30, chain30());
BENCHMARK_CAPTURE(stepDart, chain30, chain30());
