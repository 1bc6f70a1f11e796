// One velocity control cycle, OxVelocityControlSystem::calculate() from a new
// joint vector (link frames, Jacobian, null space and core solve all
// recomputed), with diagonal joint weights W, against two KDL references on
// the same arms and joint vectors:
//  - ChainIkSolverVel_wdls with joint weights Wq = W^-1/2 (it minimises
//    |Wq^-1 qdot|, the same W-weighted norm), and
//  - ChainJntToJacSolver::JntToJac plus an Eigen LLT solve of
//    J W^-1 J^T + lambda^2 I.
// Arm7: 7 joints, one hard frame end-effector at the tip (6 rows).
// Arm30: 30 joints, hard frames at the tip and the middle link (12 rows) and
// a soft point on a third link folded in by weighted least squares; the LLT
// reference solves that same problem (one LLT of the folded n x n weight,
// one of the 12 x 12 hard system). KDL's wdls only takes one 6-row twist at
// the tip, so there it solves the tip task alone: a smaller problem than
// ours, which makes that ratio conservative.
// lambda is 0 throughout, so before timing the Ox rates are checked to meet
// the hard tasks (J q = V) and to equal the references' W-weighted solution.
// Allocations of the warm Ox call are counted and reported per call.

#include <benchmark/benchmark.h>

#include <Eigen/Cholesky>
#include <Eigen/Dense>
#include <cmath>
#include <kdl/chainiksolvervel_wdls.hpp>
#include <kdl/chainjnttojacsolver.hpp>
#include <kdl/frames.hpp>
#include <kdl/jacobian.hpp>
#include <kdl/jntarray.hpp>

#include "bench/control/oxControlBenchArm.h"
#include "bench/oxAllocationCounter.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/state/oxManipActiveState.h"

namespace {

using namespace OxControlBench;

constexpr double kSoftWeight = 0.5;

double weightOf(unsigned int joint) { return 1.0 + 0.1 * joint; }

/// The task of one arm: which links carry the end-effectors and the
/// desired velocities (linear then angular, as both libraries order them).
struct Task {
  bool big;                      // two hard frames and a soft point
  unsigned int n, mid, softLink;  // joint count; links of the second frame and the soft point
  double tip[6] = {0.3, -0.2, 0.1, 0.05, -0.1, 0.2};
  double second[6] = {-0.1, 0.2, 0.15, 0.1, 0.05, -0.05};
  double soft[3] = {0.2, 0.1, -0.3};
  explicit Task(Arm const& arm, bool twoFrames)
      : big(twoFrames), n(arm.chain.getNrOfJoints()), mid(n / 2), softLink(n / 3) {}
};

/// The velocity control system on the arm's stated system.
struct OxCase {
  OxStatedSystem stated;
  OxVelocityControlSystem system;

  OxCase(Arm const& arm, Task const& task) {
    stated.setFromManipulator(arm.ox);
    OxEndEffectorSet set;
    OxFrameEndEffector tip;
    tip.setLinkIdentifier(arm.tipLabel());
    set.addEndEffector(tip);
    if (task.big) {
      OxFrameEndEffector second;
      second.setLinkIdentifier("j" + std::to_string(task.mid));
      set.addEndEffector(second);
      OxPointEndEffector soft;
      soft.setLinkIdentifier("j" + std::to_string(task.softLink));
      soft.setIsHardConstraint(false);
      set.addEndEffector(soft);
    }
    OxExpressionDiagonalMatrix W;
    W.setRowSize(task.n);
    W.setColumnSize(task.n);
    OxXmlVectorType<OxXmlBasicType<double> > diagonal(task.n);
    for (unsigned int j = 0; j < task.n; ++j) diagonal[j].value() = weightOf(j);
    W.setDiagonal(diagonal);
    OxControlExpressionCore core;
    core.setMatrixElement(W);
    if (task.big) core.setSoftConstraintHandler(OxWlsSoftConstraintHandler(kSoftWeight));
    OxControlExpressionContainer container;
    container.setTopElement(core);
    OxIndividualVelocityControlDescription d;
    d.setEndEffectorSet(set);
    d.setIsFixedBase(true);
    d.setControlExpression(container);
    OxVelocityControlSystem::DescriptionLists lists(1);
    lists[0].pushBack(d);
    system.setControlDescriptionVectors(lists);
    system.setStatedSystem(&stated);
    auto& v = system.endEffectorVelocities()[0].generalEndEffectorVelocities();
    for (unsigned int r = 0; r < 6; ++r) v[0][r].value() = task.tip[r];
    if (task.big) {
      for (unsigned int r = 0; r < 6; ++r) v[1][r].value() = task.second[r];
      for (unsigned int r = 0; r < 3; ++r) v[2][r].value() = task.soft[r];
    }
  }

  bool calculate(OxPositionState const& p) {
    system.activeStates()[0].setPositionState(p);
    return system.calculate();
  }
  double rate(unsigned int j) const { return system.calculatedVelocityStates()[0].jointVelocities()[j].value(); }
};

/// JntToJac plus LLT: every matrix sized once, so the timed solve allocates
/// nothing in Eigen.
struct LltReference {
  Task const& task;
  KDL::ChainJntToJacSolver solver;
  KDL::Jacobian jTip, jMid, jSoft;
  Eigen::VectorXd winv, Vh, Vs, F, b, mu, q;
  Eigen::MatrixXd Jh, Js, Wp, A, B;
  Eigen::LLT<Eigen::MatrixXd> lltW, lltB;

  LltReference(Arm const& arm, Task const& t)
      : task(t),
        solver(arm.chain),
        jTip(t.n),
        jMid(t.n),
        jSoft(t.n),
        winv(t.n),
        Vh(t.big ? 12 : 6),
        Vs(3),
        F(t.n),
        b(Vh.size()),
        mu(Vh.size()),
        q(t.n),
        Jh(Vh.size(), t.n),
        Js(3, t.n),
        Wp(t.n, t.n),
        A(t.n, Vh.size()),
        B(Vh.size(), Vh.size()),
        lltW(t.n),
        lltB(Vh.size()) {
    for (unsigned int j = 0; j < t.n; ++j) winv(j) = 1.0 / weightOf(j);
    for (unsigned int r = 0; r < 6; ++r) Vh(r) = t.tip[r];
    if (t.big)
      for (unsigned int r = 0; r < 6; ++r) Vh(6 + r) = t.second[r];
    for (unsigned int r = 0; r < 3; ++r) Vs(r) = t.soft[r];
  }

  void solve(KDL::JntArray const& joints) {
    solver.JntToJac(joints, jTip);
    Jh.topRows<6>() = jTip.data;
    if (!task.big) {
      // q = W^-1 J^T (J W^-1 J^T + lambda^2 I)^-1 V, lambda = 0.
      A.noalias() = winv.asDiagonal() * Jh.transpose();
      B.noalias() = Jh * A;
      lltB.compute(B);
      mu = Vh;
      lltB.solveInPlace(mu);
      q.noalias() = A * mu;
      return;
    }
    solver.JntToJac(joints, jMid, task.mid + 1);
    solver.JntToJac(joints, jSoft, task.softLink + 1);
    Jh.bottomRows<6>() = jMid.data;
    Js = jSoft.data.topRows<3>();
    // The soft point folded in: W' = W + 2w Js^T Js, F' = -2w Js^T Vs; then
    // min 1/2 q^T W' q + F'^T q under Jh q = Vh.
    Wp.noalias() = (2.0 * kSoftWeight) * Js.transpose() * Js;
    for (unsigned int j = 0; j < task.n; ++j) Wp(j, j) += weightOf(j);
    F.noalias() = (-2.0 * kSoftWeight) * Js.transpose() * Vs;
    lltW.compute(Wp);
    A = Jh.transpose();
    lltW.solveInPlace(A);  // W'^-1 Jh^T
    B.noalias() = Jh * A;
    lltB.compute(B);
    lltW.solveInPlace(F);  // W'^-1 F'
    b = Vh;
    b.noalias() += Jh * F;
    mu = b;
    lltB.solveInPlace(mu);  // the multipliers are -mu
    q = A * mu;
    q -= F;
  }
};

/// ChainIkSolverVel_wdls on the tip twist with Wq = W^-1/2.
struct WdlsReference {
  KDL::ChainIkSolverVel_wdls solver;
  KDL::Twist twist;
  KDL::JntArray q;

  WdlsReference(Arm const& arm, Task const& t) : solver(arm.chain), q(t.n) {
    Eigen::MatrixXd Wq = Eigen::MatrixXd::Zero(t.n, t.n);
    for (unsigned int j = 0; j < t.n; ++j) Wq(j, j) = 1.0 / std::sqrt(weightOf(j));
    solver.setWeightJS(Wq);
    solver.setLambda(0.0);
    twist = KDL::Twist(KDL::Vector(t.tip[0], t.tip[1], t.tip[2]), KDL::Vector(t.tip[3], t.tip[4], t.tip[5]));
  }
  void solve(KDL::JntArray const& joints) { solver.CartToJnt(joints, twist, q); }
};

/// The arm's cases, built once and checked to agree on every joint vector.
struct Fixture {
  Arm& arm;
  Task task;
  OxCase ox;
  LltReference llt;
  WdlsReference wdls;
  std::string error;
  double allocationsPerCall = 0.0;

  Fixture(Arm& a, bool big) : arm(a), task(a, big), ox(a, task), llt(a, task), wdls(a, task) {
    if (!ox.system.integrityCheck()) error = "the velocity control system is not connected";
    double const tol = 1e-8;
    for (int k = 0; error.empty() && k < kStates; ++k) {
      if (!ox.calculate(arm.positions[k])) error = "calculate() failed";
      llt.solve(arm.q[k]);
      wdls.solve(arm.q[k]);
      Eigen::VectorXd qo(task.n);
      for (unsigned int j = 0; j < task.n; ++j) qo(j) = ox.rate(j);
      // The hard tasks are met ...
      if ((llt.Jh * qo - llt.Vh).lpNorm<Eigen::Infinity>() > tol) error = "the Ox rates miss the hard task";
      // ... with the reference's weighted solution.
      if ((qo - llt.q).lpNorm<Eigen::Infinity>() > tol) error = "Ox and the JntToJac + LLT rates disagree";
      Eigen::VectorXd const& qw = wdls.q.data;
      if ((llt.Jh.topRows<6>() * qw - llt.Vh.head<6>()).lpNorm<Eigen::Infinity>() > tol)
        error = "the wdls rates miss the tip task";
      if (!task.big && (qo - qw).lpNorm<Eigen::Infinity>() > tol) error = "Ox and wdls rates disagree";
    }
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    for (int k = 0; k < kStates; ++k) ox.calculate(arm.positions[k]);
    OxBench::countAllocations = false;
    allocationsPerCall = static_cast<double>(OxBench::allocationCount) / kStates;
  }
};

Fixture& fixture7() {
  static Fixture f(arm7(), false);
  return f;
}
Fixture& fixture30() {
  static Fixture f(arm30(), true);
  return f;
}

void velocityOx(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  cycleOxStates(state, f, [&f](int k) {
    f.ox.calculate(f.arm.positions[k]);
    benchmark::DoNotOptimize(f.ox.rate(0));
  });
}

void velocityKdlLlt(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  cycleStates(state, [&f](int k) {
    f.llt.solve(f.arm.q[k]);
    benchmark::DoNotOptimize(f.llt.q.data());
  });
}

void velocityKdlWdls(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  cycleStates(state, [&f](int k) {
    f.wdls.solve(f.arm.q[k]);
    benchmark::DoNotOptimize(f.wdls.q.data.data());
  });
}

}  // namespace

BENCHMARK_CAPTURE(velocityOx, arm7, fixture7);
BENCHMARK_CAPTURE(velocityKdlLlt, arm7, fixture7);
BENCHMARK_CAPTURE(velocityKdlWdls, arm7, fixture7);
BENCHMARK_CAPTURE(velocityOx, arm30, fixture30);
BENCHMARK_CAPTURE(velocityKdlLlt, arm30, fixture30);
BENCHMARK_CAPTURE(velocityKdlWdls, arm30, fixture30);
