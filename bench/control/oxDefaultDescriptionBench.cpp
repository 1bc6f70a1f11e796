// One control cycle of the default control description, from a new joint
// vector: OxVelocityControlSystem::calculate() evaluating the
// end-effector-error filter over the joint-rate filter over the core (mass
// matrix weighting, joint-limit avoidance gradient, Jacobian, null space and
// solve); the error filter adds a Jacobian, a one-step propagation and the
// hand velocity there. The reference is the pair KDL offers for the same
// work on the same arm and joint vectors: ChainDynParam::JntToMass for the
// weighting and ChainIkSolverVel_wdls for the rates (it takes the weights
// once, so its per-cycle work is the solve only).
//
// Arm7 and arm30: serial rotational DH arms with mass, one hard frame
// end-effector at the tip (6 rows). The joints have no limits, so the
// gradient is zero and the small desired twist keeps both filters from
// scaling: before timing, every cycle's Ox mass matrix is checked against
// JntToMass, and its rates against wdls run with the weights M^-1/2 of that
// cycle (the same M-weighted least-norm solution). Allocations of the warm
// Ox cycle are counted and reported per call.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>
#include <cmath>
#include <kdl/chaindynparam.hpp>
#include <kdl/chainiksolvervel_wdls.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/jntspaceinertiamatrix.hpp>
#include <string>

#include "bench/control/oxControlBenchArm.h"
#include "bench/oxAllocationCounter.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

using namespace OxControlBench;

double const kTwist[6] = {0.03, -0.02, 0.01, 0.005, -0.01, 0.02};

/// The arm's chain again, with each link's mass, centre of mass and
/// inertia (DH frame, principal axes) for the dynamics solver.
KDL::Chain massiveChain(int n) {
  KDL::Chain chain;
  for (LinkSpec const& l : randomChain(n, 17 + n)) {
    KDL::RigidBodyInertia const inertia(
        l.mass, KDL::Vector(l.com.x, l.com.y, l.com.z),
        KDL::RotationalInertia(l.inertia.x, l.inertia.y, l.inertia.z, 0, 0, 0));
    chain.addSegment(
        KDL::Segment(KDL::Joint(KDL::Joint::RotZ), KDL::Frame::DH(l.a, l.alpha, l.d, 0.0), inertia));
  }
  return chain;
}

/// The default description on the arm's stated system.
struct OxCase {
  OxStatedSystem stated;
  OxVelocityControlSystem system;

  explicit OxCase(Arm const& arm) {
    stated.setFromManipulator(arm.ox);
    system.addDefaultControlDescription(stated.system().manipulators()[0], 0);
    system.setStatedSystem(&stated);
    auto& v = system.endEffectorVelocities()[0].generalEndEffectorVelocities()[0];
    for (unsigned int r = 0; r < 6; ++r) v[r].value() = kTwist[r];
  }
  bool calculate(OxPositionState const& p) {
    stated.setIndividualPositionState(0, p);
    system.activeStates()[0].setPositionState(p);
    return system.calculate();
  }
  double rate(unsigned int j) const {
    return system.calculatedVelocityStates()[0].jointVelocities()[j].value();
  }
  /// The weighting the core used in the last cycle.
  OxReArray const& massMatrix() const {
    auto const& errorFilter = dynamic_cast<OxControlExpressionEndEffectorErrorFilter const&>(
        *system.controlExpressionContainer(0).topElement());
    auto const& rateFilter =
        dynamic_cast<OxControlExpressionJointRateFilter const&>(*errorFilter.unfilteredRates().topElement());
    auto const& core =
        dynamic_cast<OxControlExpressionCore const&>(*rateFilter.unfilteredRates().topElement());
    return core.matrix().topElement()->value();
  }
};

/// JntToMass and wdls on the tip twist (unit joint weights, lambda 0).
struct KdlCase {
  KDL::Chain chain;
  KDL::ChainDynParam dynamics;
  KDL::ChainIkSolverVel_wdls solver;
  KDL::JntSpaceInertiaMatrix M;
  KDL::Twist twist;
  KDL::JntArray q;

  explicit KdlCase(int n)
      : chain(massiveChain(n)), dynamics(chain, KDL::Vector(0, 0, -9.81)), solver(chain), M(n), q(n) {
    solver.setLambda(0.0);
    twist = KDL::Twist(KDL::Vector(kTwist[0], kTwist[1], kTwist[2]),
                       KDL::Vector(kTwist[3], kTwist[4], kTwist[5]));
  }
  void cycle(KDL::JntArray const& joints) {
    dynamics.JntToMass(joints, M);
    solver.CartToJnt(joints, twist, q);
  }
};

struct Fixture {
  Arm& arm;
  OxCase ox;
  KdlCase kdl;
  std::string error;
  double allocationsPerCall = 0.0;

  explicit Fixture(Arm& a) : arm(a), ox(a), kdl(static_cast<int>(a.chain.getNrOfJoints())) {
    unsigned int const n = arm.chain.getNrOfJoints();
    if (!ox.system.integrityCheck()) error = "the velocity control system is not connected";
    KDL::ChainIkSolverVel_wdls weighted(kdl.chain);
    weighted.setLambda(0.0);
    KDL::JntArray qw(n);
    for (int k = 0; error.empty() && k < kStates; ++k) {
      if (!ox.calculate(arm.positions[k])) error = "calculate() failed";
      kdl.cycle(arm.q[k]);
      OxReArray const& M = ox.massMatrix();
      double scale = 0.0, difference = 0.0;
      for (unsigned int r = 0; r < n; ++r)
        for (unsigned int c = 0; c < n; ++c) {
          scale = std::max(scale, std::fabs(kdl.M(r, c)));
          difference = std::max(difference, std::fabs(M[r][c] - kdl.M(r, c)));
        }
      if (M.rows() != n || difference > 1e-9 * scale) error = "the Ox and KDL mass matrices disagree";
      // wdls minimises |Wq^-1 qdot|: with Wq = M^-1/2 that is q^T M q.
      Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(kdl.M.data);
      Eigen::MatrixXd const Wq = eigen.eigenvectors() *
                                 eigen.eigenvalues().cwiseSqrt().cwiseInverse().asDiagonal() *
                                 eigen.eigenvectors().transpose();
      weighted.setWeightJS(Wq);
      weighted.CartToJnt(arm.q[k], kdl.twist, qw);
      double largest = 0.0, off = 0.0;
      for (unsigned int j = 0; j < n; ++j) {
        largest = std::max(largest, std::fabs(qw(j)));
        off = std::max(off, std::fabs(ox.rate(j) - qw(j)));
      }
      if (off > 1e-7 * std::max(1.0, largest)) error = "the Ox rates are not the M-weighted wdls rates";
    }
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    for (int k = 0; k < kStates; ++k) ox.calculate(arm.positions[k]);
    OxBench::countAllocations = false;
    allocationsPerCall = static_cast<double>(OxBench::allocationCount) / kStates;
  }
};

Fixture& fixture7() {
  static Fixture f(arm7());
  return f;
}
Fixture& fixture30() {
  static Fixture f(arm30());
  return f;
}

void defaultDescriptionOx(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  cycleOxStates(state, f, [&f](int k) {
    f.ox.calculate(f.arm.positions[k]);
    benchmark::DoNotOptimize(f.ox.rate(0));
  });
}

void massAndWdlsKdl(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  cycleStates(state, [&f](int k) {
    f.kdl.cycle(f.arm.q[k]);
    benchmark::DoNotOptimize(f.kdl.q.data.data());
  });
}

}  // namespace

BENCHMARK_CAPTURE(defaultDescriptionOx, arm7, fixture7);
BENCHMARK_CAPTURE(massAndWdlsKdl, arm7, fixture7);
BENCHMARK_CAPTURE(defaultDescriptionOx, arm30, fixture30);
BENCHMARK_CAPTURE(massAndWdlsKdl, arm30, fixture30);
