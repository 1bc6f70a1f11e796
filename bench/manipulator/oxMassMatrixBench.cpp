// Mass matrices and forward dynamics by the composite-rigid-body method
// against DART (Skeleton::getMassMatrix, computeForwardDynamics) and KDL
// (ChainDynParam::JntToMass, ChainFdSolver_RNE; serial fixed arms only) on
// the models and states of oxDynamicsBenchModels.h. Each benchmark first
// checks over every state that its results agree with DART's to 1e-9 (and
// KDL's where KDL can), then times a walk over the states. The Ox rows also
// count heap allocations per call ("allocs"), which must be 0 once the
// tools are sized.
#include <kdl/chaindynparam.hpp>

#include "bench/manipulator/oxDynamicsBenchRows.h"
#include "manipulator/dynamics/oxCrbiAccelerationTool.h"
#include "manipulator/dynamics/oxMassMatrixTool.h"

namespace {

using namespace OxDynamicsBench;

// Mass matrix: H for a fixed base; for the free base the whole matrix,
// which DART orders with the free joint first (angular, linear) and Ox with
// the base last (linear, angular), both in the base frame.

struct OxMass {
  Model& m;
  OxMassMatrixTool tool;
  OxManipulatorActiveState s;
  explicit OxMass(Model& model) : m(model) { tool.setManipulator(&m.ox); }
  OxReArray const& run(int k) {
    s.setPositionState(m.positions[k]);
    return m.floating ? tool.extendedMassMatrixInBase(s) : tool.massMatrix(s);
  }
};

/// DART's row or column of Ox's variable u.
unsigned int dartIndex(Model const& m, unsigned int u) {
  unsigned int const n = m.size();
  if (!m.floating) return u;
  if (u < n) return 6 + u;
  return u < n + 3 ? u - n + 3 : u - n - 3;
}

Eigen::MatrixXd const& dartMass(Model& m, int k) {
  m.dart->setPositions(m.dartQ[k]);
  return m.dart->getMassMatrix();
}

bool massAgrees(Model& m) {
  OxMass ox(m);
  KDL::ChainDynParam kdlSolver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::JntSpaceInertiaMatrix h(m.size());
  for (int k = 0; k < kStates; ++k) {
    OxReArray const& ours = ox.run(k);
    Eigen::MatrixXd const& theirs = dartMass(m, k);
    if (!m.floating) kdlSolver.JntToMass(m.kdlQ[k], h);
    unsigned int const size = ours.rows();
    if (size != theirs.rows() || ours.columns() != theirs.cols()) return false;
    for (unsigned int i = 0; i < size; ++i)
      for (unsigned int j = 0; j < size; ++j) {
        if (!near(ours[i][j], theirs(dartIndex(m, i), dartIndex(m, j)))) return false;
        if (!m.floating && !near(ours[i][j], h(i, j))) return false;
      }
  }
  return true;
}

void massOx(benchmark::State& state, Model& m) {
  if (!massAgrees(m)) {
    state.SkipWithError("Ox, DART and KDL mass matrices disagree");
    return;
  }
  OxMass ox(m);
  for (int k = 0; k < kStates; ++k) ox.run(k);
  int k = 0;
  AllocationCount count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(&ox.run(k));
    k = (k + 1) % kStates;
  }
}

void massDart(benchmark::State& state, Model& m) {
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dartMass(m, k).data());
    k = (k + 1) % kStates;
  }
}

void massKdl(benchmark::State& state, Model& m) {
  KDL::ChainDynParam solver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::JntSpaceInertiaMatrix h(m.size());
  int k = 0;
  for (auto _ : state) {
    solver.JntToMass(m.kdlQ[k], h);
    benchmark::DoNotOptimize(h.data.data());
    k = (k + 1) % kStates;
  }
}

// Forward dynamics by the composite-rigid-body method, the mass matrix and
// its factors evaluated on every call.

struct OxCrbiForward {
  Model& m;
  OxCrbiAccelerationTool tool;
  OxAccelerationState result;
  explicit OxCrbiForward(Model& model) : m(model) { result.resize(m.size()); }
  bool run(int k) {
    return tool.acceleration(m.system, m.ox, m.positions[k], m.velocities[k], m.torques[k], m.noExternalForce,
                             result, nullptr, true);
  }
};

void crbiForwardOx(benchmark::State& state, Model& m) { forwardOxRow<OxCrbiForward>(state, m); }

}  // namespace

BENCHMARK_CAPTURE(massOx, arm7, arm7());
BENCHMARK_CAPTURE(massDart, arm7, arm7());
BENCHMARK_CAPTURE(massKdl, arm7, arm7());
BENCHMARK_CAPTURE(massOx, chain30, chain30());
BENCHMARK_CAPTURE(massDart, chain30, chain30());
BENCHMARK_CAPTURE(massKdl, chain30, chain30());
BENCHMARK_CAPTURE(massOx, tree3x7, tree3());
BENCHMARK_CAPTURE(massDart, tree3x7, tree3());

BENCHMARK_CAPTURE(crbiForwardOx, arm7, arm7());
BENCHMARK_CAPTURE(forwardDart, arm7, arm7());
BENCHMARK_CAPTURE(forwardKdl, arm7, arm7());
BENCHMARK_CAPTURE(crbiForwardOx, chain30, chain30());
BENCHMARK_CAPTURE(forwardDart, chain30, chain30());
BENCHMARK_CAPTURE(forwardKdl, chain30, chain30());
BENCHMARK_CAPTURE(crbiForwardOx, tree3x7, tree3());
BENCHMARK_CAPTURE(forwardDart, tree3x7, tree3());

