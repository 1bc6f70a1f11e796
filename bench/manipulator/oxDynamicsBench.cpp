// Forward dynamics by the articulated-body method, inverse dynamics and
// gravity torques of the dynamics tools against DART
// (Skeleton::computeForwardDynamics, computeInverseDynamics,
// getGravityForces) and KDL (ChainFdSolver_RNE, ChainIdSolver_RNE,
// ChainDynParam::JntToGravity; serial fixed arms only) on the same models
// and states (oxDynamicsBenchModels.h). Each benchmark first checks over
// every state that its results agree with DART's to 1e-9 (and KDL's where
// KDL can), then times a walk over the states. The Ox rows also count heap
// allocations per call ("allocs"), which must be 0 once the tools are sized.
#include <kdl/chaindynparam.hpp>
#include <kdl/chainidsolver_recursive_newton_euler.hpp>

#include "bench/manipulator/oxDynamicsBenchRows.h"
#include "manipulator/dynamics/oxArbiAccelerationTool.h"
#include "manipulator/dynamics/oxGravitationalTorqueTool.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"

namespace {

using namespace OxDynamicsBench;

/// Times `step(k)` over the states in turn.
template <class Step>
void walk(benchmark::State& state, Step step) {
  int k = 0;
  for (auto _ : state) {
    step(k);
    k = (k + 1) % kStates;
  }
}

/// Times an Ox tool after checking it against the references: each state
/// once to size the work members, then the walk with its allocations
/// counted.
template <class Tool>
void timeOx(benchmark::State& state, Model& m, bool agrees, char const* disagreement) {
  if (!agrees) {
    state.SkipWithError(disagreement);
    return;
  }
  Tool ox(m);
  for (int k = 0; k < kStates; ++k) ox.run(k);
  AllocationCount count(state);
  walk(state, [&ox](int k) { benchmark::DoNotOptimize(&ox.run(k)); });
}

// Forward dynamics.

struct OxForward {
  Model& m;
  OxArbiAccelerationTool tool;
  OxAccelerationState result;
  explicit OxForward(Model& model) : m(model) { result.resize(m.size()); }
  bool run(int k) {
    return tool.acceleration(m.system, m.ox, m.positions[k], m.velocities[k], m.torques[k], m.noExternalForce,
                             result, nullptr);
  }
};

void forwardOx(benchmark::State& state, Model& m) { forwardOxRow<OxForward>(state, m); }

// Inverse dynamics: joint torques and, for a free base, the base force.

struct OxInverse {
  Model& m;
  OxTotalTorqueTool tool;
  OxManipulatorActiveState s;
  explicit OxInverse(Model& model) : m(model) {
    tool.setManipulator(&m.ox);
    tool.setTotalTorqueType(OxTotalTorqueTool::rigidBodyOnly);
  }
  OxManipulatorTorque const& run(int k) {
    s.setPositionState(m.positions[k]);
    s.setVelocityState(m.velocities[k]);
    s.setAccelerationState(m.accelerations[k]);
    return tool.torques(m.noExternalForce, s);
  }
};

void dartInverse(Model& m, int k) {
  m.dart->setPositions(m.dartQ[k]);
  m.dart->setVelocities(m.dartDq[k]);
  m.dart->setAccelerations(m.dartDdq[k]);
  m.dart->computeInverseDynamics();
}

bool inverseAgrees(Model& m) {
  OxInverse ox(m);
  KDL::ChainIdSolver_RNE kdlSolver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::JntArray tau(m.size());
  KDL::Wrenches none(m.size(), KDL::Wrench::Zero());
  for (int k = 0; k < kStates; ++k) {
    OxManipulatorTorque const& t = ox.run(k);
    dartInverse(m, k);
    Eigen::VectorXd const f = m.dart->getForces();
    if (!m.floating) kdlSolver.CartToJnt(m.kdlQ[k], m.kdlQd[k], m.kdlQdd[k], none, tau);
    for (unsigned int i = 0; i < m.size(); ++i) {
      double const ours = t.jointTorques()[i].value();
      if (!near(ours, f[m.dartOffset() + i]) || (!m.floating && !near(ours, tau(i)))) return false;
    }
    if (m.floating &&
        (!near(t.generalForce().angular(), f.head<3>()) || !near(t.generalForce().linear(), f.segment<3>(3))))
      return false;
  }
  return true;
}

void inverseOx(benchmark::State& state, Model& m) {
  timeOx<OxInverse>(state, m, inverseAgrees(m), "Ox, DART and KDL inverse dynamics disagree");
}

void inverseDart(benchmark::State& state, Model& m) {
  walk(state, [&m](int k) {
    dartInverse(m, k);
    benchmark::DoNotOptimize(m.dart->getForces().data());
  });
}

void inverseKdl(benchmark::State& state, Model& m) {
  KDL::ChainIdSolver_RNE solver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::JntArray tau(m.size());
  KDL::Wrenches none(m.size(), KDL::Wrench::Zero());
  walk(state, [&](int k) {
    solver.CartToJnt(m.kdlQ[k], m.kdlQd[k], m.kdlQdd[k], none, tau);
    benchmark::DoNotOptimize(tau.data.data());
  });
}

// Gravity torques of the joints.

struct OxGravity {
  Model& m;
  OxGravitationalTorqueTool tool;
  OxManipulatorActiveState s;
  explicit OxGravity(Model& model) : m(model) {
    tool.setManipulator(&m.ox);
    tool.setGravityVector(OxVector(0, 0, kGravity));
  }
  OxReArray const& run(int k) {
    s.setPositionState(m.positions[k]);
    return tool.gravitationalTorques(&s);
  }
};

bool gravityAgrees(Model& m) {
  OxGravity ox(m);
  KDL::ChainDynParam kdlSolver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::JntArray g(m.size());
  for (int k = 0; k < kStates; ++k) {
    OxReArray const& t = ox.run(k);
    m.dart->setPositions(m.dartQ[k]);
    Eigen::VectorXd const f = m.dart->getGravityForces();
    if (!m.floating) kdlSolver.JntToGravity(m.kdlQ[k], g);
    for (unsigned int i = 0; i < m.size(); ++i)
      if (!near(t[i][0], f[m.dartOffset() + i]) || (!m.floating && !near(t[i][0], g(i)))) return false;
  }
  return true;
}

void gravityOx(benchmark::State& state, Model& m) {
  timeOx<OxGravity>(state, m, gravityAgrees(m), "Ox, DART and KDL gravity torques disagree");
}

void gravityDart(benchmark::State& state, Model& m) {
  walk(state, [&m](int k) {
    m.dart->setPositions(m.dartQ[k]);
    benchmark::DoNotOptimize(m.dart->getGravityForces().data());
  });
}

void gravityKdl(benchmark::State& state, Model& m) {
  KDL::ChainDynParam solver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::JntArray g(m.size());
  walk(state, [&](int k) {
    solver.JntToGravity(m.kdlQ[k], g);
    benchmark::DoNotOptimize(g.data.data());
  });
}

}  // namespace

BENCHMARK_CAPTURE(forwardOx, arm7, arm7());
BENCHMARK_CAPTURE(forwardDart, arm7, arm7());
BENCHMARK_CAPTURE(forwardKdl, arm7, arm7());
BENCHMARK_CAPTURE(forwardOx, chain30, chain30());
BENCHMARK_CAPTURE(forwardDart, chain30, chain30());
BENCHMARK_CAPTURE(forwardKdl, chain30, chain30());
BENCHMARK_CAPTURE(forwardOx, tree3x7, tree3());
BENCHMARK_CAPTURE(forwardDart, tree3x7, tree3());

BENCHMARK_CAPTURE(inverseOx, arm7, arm7());
BENCHMARK_CAPTURE(inverseDart, arm7, arm7());
BENCHMARK_CAPTURE(inverseKdl, arm7, arm7());
BENCHMARK_CAPTURE(inverseOx, chain30, chain30());
BENCHMARK_CAPTURE(inverseDart, chain30, chain30());
BENCHMARK_CAPTURE(inverseKdl, chain30, chain30());
BENCHMARK_CAPTURE(inverseOx, tree3x7, tree3());
BENCHMARK_CAPTURE(inverseDart, tree3x7, tree3());

BENCHMARK_CAPTURE(gravityOx, arm7, arm7());
BENCHMARK_CAPTURE(gravityDart, arm7, arm7());
BENCHMARK_CAPTURE(gravityKdl, arm7, arm7());
BENCHMARK_CAPTURE(gravityOx, chain30, chain30());
BENCHMARK_CAPTURE(gravityDart, chain30, chain30());
BENCHMARK_CAPTURE(gravityKdl, chain30, chain30());
BENCHMARK_CAPTURE(gravityOx, tree3x7, tree3());
BENCHMARK_CAPTURE(gravityDart, tree3x7, tree3());
