#ifndef OX_BENCH_MANIPULATOR_OXDYNAMICSBENCHROWS_H
#define OX_BENCH_MANIPULATOR_OXDYNAMICSBENCHROWS_H

// Rows that every dynamics benchmark times alike on the models of
// oxDynamicsBenchModels.h: the allocation count of the Ox rows and DART's
// and KDL's forward dynamics. Include it in one source of a program only:
// it replaces the global operator new.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <kdl/chainfdsolver_recursive_newton_euler.hpp>
#include <new>

#include "bench/manipulator/oxDynamicsBenchModels.h"

namespace OxDynamicsBench {
inline std::atomic<long> theAllocations{0};
}  // namespace OxDynamicsBench

// These replace the global forms, so malloc and free pair up; GCC cannot
// see that across the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  OxDynamicsBench::theAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace OxDynamicsBench {

/// Counts the allocations of the timed loop as a per-iteration counter.
class AllocationCount {
public:
  explicit AllocationCount(benchmark::State& state) : m_state(state), m_start(theAllocations.load()) {}
  ~AllocationCount() {
    m_state.counters["allocs"] = benchmark::Counter(static_cast<double>(theAllocations.load() - m_start),
                                                    benchmark::Counter::kAvgIterations);
  }

private:
  benchmark::State& m_state;
  long m_start;
};

inline void dartForward(Model& m, int k) {
  m.dart->setPositions(m.dartQ[k]);
  m.dart->setVelocities(m.dartDq[k]);
  m.dart->setForces(m.dartTau[k]);
  m.dart->computeForwardDynamics();
}

/// Whether an Ox forward-dynamics runner (run(k) -> bool, result) agrees
/// with DART, and with KDL on fixed serial arms, over every state.
template <class OxRunner>
bool forwardAgrees(Model& m) {
  OxRunner ox(m);
  KDL::ChainFdSolver_RNE kdlSolver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::JntArray qdd(m.size());
  KDL::Wrenches none(m.size(), KDL::Wrench::Zero());
  for (int k = 0; k < kStates; ++k) {
    if (!ox.run(k)) return false;
    dartForward(m, k);
    Eigen::VectorXd const ddq = m.dart->getAccelerations();
    if (!m.floating) kdlSolver.CartToJnt(m.kdlQ[k], m.kdlQd[k], m.kdlTau[k], none, qdd);
    for (unsigned int i = 0; i < m.size(); ++i) {
      double const a = ox.result.jointAccelerations()[i].value();
      if (!near(a, ddq[m.dartOffset() + i]) || (!m.floating && !near(a, qdd(i)))) return false;
    }
    if (m.floating) {
      OxGeneralMotion const base = m.oxBaseAcceleration(k, ddq);
      OxGeneralMotion const& ours = ox.result.generalAcceleration();
      if (!near(ours.linear(), eigen(base.linear())) || !near(ours.angular(), eigen(base.angular()))) return false;
    }
  }
  return true;
}

/// Times an Ox runner over the states once its results agree.
template <class OxRunner>
void forwardOxRow(benchmark::State& state, Model& m) {
  if (!forwardAgrees<OxRunner>(m)) {
    state.SkipWithError("Ox, DART and KDL forward dynamics disagree");
    return;
  }
  OxRunner ox(m);
  for (int k = 0; k < kStates; ++k) ox.run(k);
  int k = 0;
  AllocationCount count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ox.run(k));
    k = (k + 1) % kStates;
  }
}

inline void forwardDart(benchmark::State& state, Model& m) {
  int k = 0;
  for (auto _ : state) {
    dartForward(m, k);
    benchmark::DoNotOptimize(m.dart->getAccelerations().data());
    k = (k + 1) % kStates;
  }
}

inline void forwardKdl(benchmark::State& state, Model& m) {
  KDL::ChainFdSolver_RNE solver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::JntArray qdd(m.size());
  KDL::Wrenches none(m.size(), KDL::Wrench::Zero());
  int k = 0;
  for (auto _ : state) {
    solver.CartToJnt(m.kdlQ[k], m.kdlQd[k], m.kdlTau[k], none, qdd);
    benchmark::DoNotOptimize(qdd.data.data());
    k = (k + 1) % kStates;
  }
}

}  // namespace OxDynamicsBench

#endif
