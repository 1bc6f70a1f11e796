// A frame end-effector's placement and Jacobian rows from a new joint vector
// (every link frame recomputed), as velocity control needs them once a
// control cycle, against KDL's ChainFkSolverPos_recursive plus
// ChainJntToJacSolver::JntToJac on the same 7- and 30-joint arms. The
// results are checked to agree, and the warm Ox call to allocate nothing,
// before timing.

#include <benchmark/benchmark.h>

#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainjnttojacsolver.hpp>
#include <kdl/frames.hpp>
#include <kdl/jacobian.hpp>
#include <kdl/jntarray.hpp>

#include "bench/control/oxControlBenchArm.h"
#include "bench/oxAllocationCounter.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"

namespace {

using namespace OxControlBench;

// True only if the translation, the rotation and each entry of the six Jacobian rows match KDL's
// within an absolute 1e-10, and J is exactly 6 by the joint count.
bool agree(OxCoordinateSystemTransformation const& x, OxReArray const& J, KDL::Frame const& f,
           KDL::Jacobian const& jac) {
  double qx, qy, qz, qw;
  // KDL returns the scalar part last, while the OxOrientation built from it takes it first.
  f.M.GetQuaternion(qx, qy, qz, qw);
  OxOrientation const q(qw, qx, qy, qz);
  // A quaternion and its negative describe the same rotation, so either sign is accepted.
  bool ok = x.translation().approxEq(OxVector(f.p.x(), f.p.y(), f.p.z()), 1e-10) &&
            (x.orientation().approxEq(q, 1e-10) ||
             x.orientation().approxEq(OxOrientation(-qw, -qx, -qy, -qz), 1e-10));
  for (unsigned int r = 0; r < 6; ++r)
    for (unsigned int j = 0; j < jac.columns(); ++j) ok = ok && std::abs(J[r][j] - jac(r, j)) < 1e-10;
  return ok && J.rows() == 6 && J.columns() == jac.columns();
}

// The end-effector, state, placement and J live outside the loops, so the checking pass warms the
// same objects that the counting and timed passes reuse.
void frameOx(benchmark::State& state, Arm& arm) {
  OxFrameEndEffector e;
  e.setLinkIdentifier(arm.tipLabel());
  OxEndEffectorRelativeLinkData const& rel = e.relativeLinkData();
  OxManipulatorActiveState s;
  OxCoordinateSystemTransformation placement;
  OxReArray J;
  KDL::ChainFkSolverPos_recursive fk(arm.chain);
  KDL::ChainJntToJacSolver jacobian(arm.chain);
  KDL::Frame frame;
  // JntToJac fills a Jacobian that must already have one column per joint.
  KDL::Jacobian jac(arm.chain.getNrOfJoints());
  for (int k = 0; k < kStates; ++k) {
    s.setPositionState(arm.positions[k]);
    e.calculatePlacement(arm.ox, s, placement);
    e.insertJacobianComponent(arm.ox, 0, rel, true, s, J);
    fk.JntToCart(arm.q[k], frame);
    jacobian.JntToJac(arm.q[k], jac);
    if (!agree(placement, J, frame, jac)) {
      // SkipWithError only marks the run as failed; the return is what keeps the timed loop from
      // starting.
      state.SkipWithError("Ox and KDL disagree");
      return;
    }
  }
  // The count is the total over all 64 states, so a single allocation at any of them skips the
  // benchmark.
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (int k = 0; k < kStates; ++k) {
    s.setPositionState(arm.positions[k]);
    e.calculatePlacement(arm.ox, s, placement);
    e.insertJacobianComponent(arm.ox, 0, rel, true, s, J);
  }
  OxBench::countAllocations = false;
  if (OxBench::allocationCount != 0) {
    state.SkipWithError("the warm placement and Jacobian allocate");
    return;
  }
  // Setting the joint vector belongs to the timed work: it makes both calls start from a new state
  // in each iteration.
  cycleStates(state, [&](int k) {
    s.setPositionState(arm.positions[k]);
    e.calculatePlacement(arm.ox, s, placement);
    e.insertJacobianComponent(arm.ox, 0, rel, true, s, J);
    benchmark::DoNotOptimize(J[0].data());
  });
}

// The two solvers share no link frames: JntToJac walks the chain again after JntToCart, and both
// walks are timed.
void frameKdl(benchmark::State& state, Arm& arm) {
  KDL::ChainFkSolverPos_recursive fk(arm.chain);
  KDL::ChainJntToJacSolver jacobian(arm.chain);
  KDL::Frame frame;
  KDL::Jacobian jac(arm.chain.getNrOfJoints());
  cycleStates(state, [&](int k) {
    fk.JntToCart(arm.q[k], frame);
    jacobian.JntToJac(arm.q[k], jac);
    benchmark::DoNotOptimize(&frame);
    benchmark::DoNotOptimize(jac.data.data());
  });
}

}  // namespace

// The captured arm7() is evaluated when the benchmark runs, and its static Arm is built once,
// outside the timed loops.
BENCHMARK_CAPTURE(frameOx, arm7, arm7());
BENCHMARK_CAPTURE(frameKdl, arm7, arm7());
BENCHMARK_CAPTURE(frameOx, arm30, arm30());
BENCHMARK_CAPTURE(frameKdl, arm30, arm30());
