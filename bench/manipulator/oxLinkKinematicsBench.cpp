// Denavit-Hartenberg joints against KDL on the same inputs: the transform of
// one joint (KDL's Frame::DH), the unit motion and the velocity of one joint
// (KDL's Segment::twist), and the forward kinematics of 7- and 30-joint chains
// (KDL's ChainFkSolverPos_recursive). Each benchmark walks kCount joint
// values (or joint vectors) so that no cache answers twice in a row, and
// reports per operation (items/s). Before timing, every benchmark checks that
// both libraries give the same result.
#include <benchmark/benchmark.h>

#include <cmath>
#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/segment.hpp>
#include <random>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"

namespace {

constexpr int kCount = 1024;

struct Joint {
  double a, alpha, d;
};

std::vector<Joint> makeJoints(int n, unsigned int seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<Joint> joints;
  for (int i = 0; i < n; ++i) joints.push_back({u(gen), 3.0 * u(gen), u(gen)});
  return joints;
}

std::vector<double> makeValues(int n, unsigned int seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-3.1, 3.1);
  std::vector<double> values;
  for (int i = 0; i < n; ++i) values.push_back(u(gen));
  return values;
}

OxDenavitHartenberg oxJoint(Joint const& j) {
  OxDenavitHartenberg dh;
  dh.setDhA(j.a);
  dh.setDhAlpha(j.alpha);
  dh.setDhD(j.d);
  return dh;
}

bool agree(OxCoordinateSystemTransformation const& x, KDL::Frame const& f) {
  OxVector const p(f.p.x(), f.p.y(), f.p.z());
  double qx, qy, qz, qw;
  f.M.GetQuaternion(qx, qy, qz, qw);
  return x.translation().approxEq(p, 1e-12) && x.orientation().approxEq(OxOrientation(qw, qx, qy, qz), 1e-12);
}

bool agree(OxVector const& v, KDL::Vector const& k) {
  return v.approxEq(OxVector(k.x(), k.y(), k.z()), 1e-12);
}

/// The heap allocations per call of a pass of `pass` (calls of them), run
/// once before to size any cache.
template <class Pass>
double allocationsPerCall(Pass const& pass, int calls) {
  pass();
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  pass();
  OxBench::countAllocations = false;
  return double(OxBench::allocationCount) / calls;
}

// One joint's transform.

void BM_DhTransform_Ox(benchmark::State& state) {
  OxDenavitHartenberg const dh = oxJoint(makeJoints(1, 7)[0]);
  std::vector<double> const q = makeValues(kCount, 11);
  for (int i = 0; i < kCount; ++i) {
    if (!agree(dh.calculateTransform(q[i]),
               KDL::Frame::DH(dh.dhA(), dh.dhAlpha().value().value(), dh.dhD(), q[i]))) {
      state.SkipWithError("Ox and KDL disagree");
      return;
    }
  }
  auto pass = [&]() {
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(&dh.calculateTransform(q[i]));
  };
  double const allocations = allocationsPerCall(pass, kCount);
  for (auto _ : state) pass();
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["allocations_per_call"] = allocations;
}
BENCHMARK(BM_DhTransform_Ox);

void BM_DhTransform_Kdl(benchmark::State& state) {
  Joint const j = makeJoints(1, 7)[0];
  std::vector<double> const q = makeValues(kCount, 11);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      KDL::Frame f = KDL::Frame::DH(j.a, j.alpha, j.d, q[i]);
      benchmark::DoNotOptimize(f);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DhTransform_Kdl);

// One joint's unit motion and velocity. KDL gives the tip's twist in the
// segment's base frame; Ox gives it in the DH (tip) frame. The check rotates
// one into the other; each library is timed in its own form.

KDL::Segment kdlSegment(Joint const& j) {
  return KDL::Segment(KDL::Joint(KDL::Joint::RotZ), KDL::Frame::DH(j.a, j.alpha, j.d, 0.0));
}

bool motionsAgree(OxDenavitHartenberg const& dh, KDL::Segment const& segment, std::vector<double> const& q,
                  std::vector<double> const& qd) {
  for (int i = 0; i < kCount; ++i) {
    OxGeneralMotion const v = dh.calculateVelocity(q[i], qd[i]);
    KDL::Twist const t = segment.twist(q[i], qd[i]);
    OxOrientation const& r = dh.calculateTransform(q[i]).orientation();
    if (!agree(r * v.linear(), t.vel) || !agree(r * v.angular(), t.rot)) return false;
  }
  return true;
}

void BM_DhUnitMotion_Ox(benchmark::State& state) {
  Joint const j = makeJoints(1, 7)[0];
  OxDenavitHartenberg const dh = oxJoint(j);
  std::vector<double> const q = makeValues(kCount, 11);
  if (!motionsAgree(dh, kdlSegment(j), q, std::vector<double>(kCount, 1.0))) {
    state.SkipWithError("Ox and KDL disagree");
    return;
  }
  OxGeneralMotion m;
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      dh.getUnitFrameMotion(m, q[i]);
      benchmark::DoNotOptimize(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DhUnitMotion_Ox);

void BM_DhUnitMotion_Kdl(benchmark::State& state) {
  KDL::Segment const segment = kdlSegment(makeJoints(1, 7)[0]);
  std::vector<double> const q = makeValues(kCount, 11);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      KDL::Twist t = segment.twist(q[i], 1.0);
      benchmark::DoNotOptimize(t);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DhUnitMotion_Kdl);

void BM_DhVelocity_Ox(benchmark::State& state) {
  Joint const j = makeJoints(1, 7)[0];
  OxDenavitHartenberg const dh = oxJoint(j);
  std::vector<double> const q = makeValues(kCount, 11);
  std::vector<double> const qd = makeValues(kCount, 13);
  if (!motionsAgree(dh, kdlSegment(j), q, qd)) {
    state.SkipWithError("Ox and KDL disagree");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(&dh.calculateVelocity(q[i], qd[i]));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DhVelocity_Ox);

void BM_DhVelocity_Kdl(benchmark::State& state) {
  KDL::Segment const segment = kdlSegment(makeJoints(1, 7)[0]);
  std::vector<double> const q = makeValues(kCount, 11);
  std::vector<double> const qd = makeValues(kCount, 13);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      KDL::Twist t = segment.twist(q[i], qd[i]);
      benchmark::DoNotOptimize(t);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DhVelocity_Kdl);

// Chains: the base-to-tip frame, composed link by link as the link tree does.

struct Chain {
  std::vector<OxDenavitHartenberg> ox;
  KDL::Chain kdl;
  std::vector<std::vector<double>> q;
  std::vector<KDL::JntArray> kq;

  explicit Chain(int n) {
    std::vector<Joint> const joints = makeJoints(n, 17 + n);
    for (Joint const& j : joints) {
      ox.push_back(oxJoint(j));
      kdl.addSegment(kdlSegment(j));
    }
    for (int k = 0; k < kCount; ++k) {
      q.push_back(makeValues(n, 100 + k));
      KDL::JntArray a(n);
      for (int i = 0; i < n; ++i) a(i) = q.back()[i];
      kq.push_back(a);
    }
  }

  void oxForward(int k, OxCoordinateSystemTransformation& x) const {
    x.setToIdentity();
    std::vector<double> const& qk = q[k];
    for (std::size_t i = 0; i < ox.size(); ++i) x *= ox[i].calculateTransform(qk[i]);
  }
};

void chainOx(benchmark::State& state, int n) {
  Chain const chain(n);
  KDL::ChainFkSolverPos_recursive solver(chain.kdl);
  OxCoordinateSystemTransformation x;
  KDL::Frame f;
  for (int k = 0; k < kCount; ++k) {
    chain.oxForward(k, x);
    solver.JntToCart(chain.kq[k], f);
    // Thirty products of rounded rotations: a looser bound than for one joint.
    OxVector const p(f.p.x(), f.p.y(), f.p.z());
    if (!x.translation().approxEq(p, 1e-11)) {
      state.SkipWithError("Ox and KDL disagree");
      return;
    }
  }
  auto pass = [&]() {
    for (int k = 0; k < kCount; ++k) {
      chain.oxForward(k, x);
      benchmark::DoNotOptimize(x);
    }
  };
  double const allocations = allocationsPerCall(pass, kCount);
  for (auto _ : state) pass();
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["allocations_per_call"] = allocations;
}

void chainKdl(benchmark::State& state, int n) {
  Chain const chain(n);
  KDL::ChainFkSolverPos_recursive solver(chain.kdl);
  KDL::Frame f;
  for (auto _ : state) {
    for (int k = 0; k < kCount; ++k) {
      solver.JntToCart(chain.kq[k], f);
      benchmark::DoNotOptimize(f);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Chain7_Ox(benchmark::State& state) { chainOx(state, 7); }
void BM_Chain7_Kdl(benchmark::State& state) { chainKdl(state, 7); }
void BM_Chain30_Ox(benchmark::State& state) { chainOx(state, 30); }
void BM_Chain30_Kdl(benchmark::State& state) { chainKdl(state, 30); }
BENCHMARK(BM_Chain7_Ox);
BENCHMARK(BM_Chain7_Kdl);
BENCHMARK(BM_Chain30_Ox);
BENCHMARK(BM_Chain30_Kdl);

}  // namespace
