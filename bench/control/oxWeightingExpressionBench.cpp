// The mass-matrix weighting of a control description, the "massMatrix"
// expression evaluated in its container's context from a new joint vector
// (the manipulator's active state moved, composite inertias recomputed),
// against KDL's ChainDynParam::JntToMass on the same arms, inertias and
// joint vectors. The joint-limit gradient of the same descriptions is timed
// alongside (no reference). Before timing the two mass matrices are checked
// to agree; allocations of the warm Ox evaluation are counted per call.

#include <benchmark/benchmark.h>

#include <cmath>
#include <kdl/chaindynparam.hpp>
#include <kdl/jntspaceinertiamatrix.hpp>
#include <string>

#include "bench/control/oxControlBenchArm.h"
#include "bench/oxAllocationCounter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionMassMatrix.h"
#include "tests/control/oxControlContextRig.h"

namespace {

using namespace OxControlBench;

/// The arm's chain again, with the links' inertias (KDL takes them about
/// the centre of mass, in the segment's tip frame, which is the link's DH
/// frame).
KDL::Chain inertialChain(int n) {
  KDL::Chain chain;
  for (LinkSpec const& l : randomChain(n, 17 + n)) {
    KDL::RigidBodyInertia const I(l.mass, KDL::Vector(l.com.x, l.com.y, l.com.z),
                                  KDL::RotationalInertia(l.inertia.x, l.inertia.y, l.inertia.z, 0, 0, 0));
    chain.addSegment(KDL::Segment(KDL::Joint(KDL::Joint::RotZ), KDL::Frame::DH(l.a, l.alpha, l.d, 0.0), I));
  }
  return chain;
}

struct Fixture {
  Arm& arm;
  KDL::Chain chain;
  KDL::ChainDynParam dynamics;
  KDL::JntSpaceInertiaMatrix H;
  OxControlContextRig rig;
  OxControlExpressionContainer limits;
  std::string error;
  double allocationsPerCall = 0.0;

  explicit Fixture(Arm& a)
      : arm(a),
        chain(inertialChain(a.chain.getNrOfJoints())),
        dynamics(chain, KDL::Vector::Zero()),
        H(a.chain.getNrOfJoints()),
        rig(a.ox, a.positions[0]) {
    rig.context.setTopElement(OxControlExpressionMassMatrix());
    limits = rig.context;
    limits.setTopElement(OxControlExpressionJointLimitAvoidance());
    unsigned int const n = chain.getNrOfJoints();
    for (int k = 0; error.empty() && k < kStates; ++k) {
      OxReArray const& M = evaluate(k);
      dynamics.JntToMass(arm.q[k], H);
      if (M.rows() != n || M.columns() != n) error = "the Ox mass matrix has the wrong shape";
      double scale = 0.0, worst = 0.0;
      for (unsigned int i = 0; error.empty() && i < n; ++i)
        for (unsigned int j = 0; j < n; ++j) {
          scale = std::max(scale, std::fabs(H(i, j)));
          worst = std::max(worst, std::fabs(M[i][j] - H(i, j)));
        }
      if (error.empty() && worst > 1e-10 * scale) error = "Ox and KDL mass matrices disagree";
    }
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    for (int k = 0; k < kStates; ++k) evaluate(k);
    OxBench::countAllocations = false;
    allocationsPerCall = static_cast<double>(OxBench::allocationCount) / kStates;
  }

  OxReArray const& evaluate(int k) {
    rig.activeState().setPositionState(arm.positions[k]);
    return rig.evaluate();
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

void massMatrixOx(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  cycleOxStates(state, f, [&f](int k) {
    benchmark::DoNotOptimize(f.evaluate(k)[0][0]);
  });
}

void massMatrixKdl(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  cycleStates(state, [&f](int k) {
    f.dynamics.JntToMass(f.arm.q[k], f.H);
    benchmark::DoNotOptimize(f.H(0, 0));
  });
}

void jointLimitGradientOx(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  for (auto _ : state) benchmark::DoNotOptimize(f.limits.value()[0][0]);
}

}  // namespace

BENCHMARK_CAPTURE(massMatrixOx, arm7, fixture7);
BENCHMARK_CAPTURE(massMatrixKdl, arm7, fixture7);
BENCHMARK_CAPTURE(jointLimitGradientOx, arm7, fixture7);
BENCHMARK_CAPTURE(massMatrixOx, arm30, fixture30);
BENCHMARK_CAPTURE(massMatrixKdl, arm30, fixture30);
BENCHMARK_CAPTURE(jointLimitGradientOx, arm30, fixture30);
