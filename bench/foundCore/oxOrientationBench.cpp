// Hot rotation operations of the foundation against Eigen's Quaterniond on
// the same inputs.
#include "foundCore/oxOrientation.h"
#include "foundCore/oxRandom.h"

#include <Eigen/Geometry>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times quaternion products, vector rotations and angular-velocity steps in both libraries over
// one shared table of random inputs. The table is built once, and each benchmark walks it with an
// index that wraps at theCount, so the two sides of a comparison see equal operands in the same
// order. The products and rotations are independent from one iteration to the next, while the two
// integration benchmarks carry their orientation along, so each step waits for the previous
// result.
constexpr std::size_t theCount = 1024;

// Parallel arrays: index i holds the same rotation in ox and eigen, and the same vector in
// oxVectors and eigenVectors.
struct Inputs {
  std::vector<OxOrientation> ox;
  std::vector<Eigen::Quaterniond> eigen;
  std::vector<OxVector> oxVectors;
  std::vector<Eigen::Vector3d> eigenVectors;
};

Inputs const& inputs() {
  // Built on the first call only. The benchmarks call inputs() ahead of their timing loops, so
  // this work is not measured.
  static Inputs const theInputs = [] {
    Inputs in;
    OxRandom::seed(1);
    for (std::size_t i = 0; i < theCount; ++i) {
      OxOrientation q;
      q.setFromAngleAxis(6.0 * OxRandom::uniformRandom(), OxRandom::randomUnitVector());
      in.ox.push_back(q);
      // Eigen's four-scalar constructor takes the scalar part first, so q[0] has to be the scalar
      // part for both entries to be the same rotation.
      in.eigen.emplace_back(q[0], q[1], q[2], q[3]);
      OxVector const v = OxRandom::randomUnitVector() * 3.0;
      in.oxVectors.push_back(v);
      in.eigenVectors.emplace_back(v.x, v.y, v.z);
    }
    return in;
  }();
  return theInputs;
}

void OxQuaternionProduct(benchmark::State& state) {
  auto const& in = inputs();
  std::size_t i = 0;
  for (auto _ : state) {
    // Neighbours are multiplied, and the modulo pairs the last entry, 1023, with entry 0.
    OxOrientation const q = in.ox[i] * in.ox[(i + 1) % theCount];
    benchmark::DoNotOptimize(q);
    i = (i + 1) % theCount;
  }
}
BENCHMARK(OxQuaternionProduct);

void EigenQuaternionProduct(benchmark::State& state) {
  auto const& in = inputs();
  std::size_t i = 0;
  for (auto _ : state) {
    Eigen::Quaterniond const q = in.eigen[i] * in.eigen[(i + 1) % theCount];
    benchmark::DoNotOptimize(q);
    i = (i + 1) % theCount;
  }
}
BENCHMARK(EigenQuaternionProduct);

// Eigen's product does not renormalise; this is the like-for-like figure for
// the foundation's normalising product.
void EigenQuaternionProductNormalized(benchmark::State& state) {
  auto const& in = inputs();
  std::size_t i = 0;
  for (auto _ : state) {
    Eigen::Quaterniond const q = (in.eigen[i] * in.eigen[(i + 1) % theCount]).normalized();
    benchmark::DoNotOptimize(q);
    i = (i + 1) % theCount;
  }
}
BENCHMARK(EigenQuaternionProductNormalized);

void OxVectorRotation(benchmark::State& state) {
  auto const& in = inputs();
  std::size_t i = 0;
  for (auto _ : state) {
    OxVector const v = in.ox[i] * in.oxVectors[i];
    benchmark::DoNotOptimize(v);
    i = (i + 1) % theCount;
  }
}
BENCHMARK(OxVectorRotation);

void EigenVectorRotation(benchmark::State& state) {
  auto const& in = inputs();
  std::size_t i = 0;
  for (auto _ : state) {
    Eigen::Vector3d const v = in.eigen[i] * in.eigenVectors[i];
    benchmark::DoNotOptimize(v);
    i = (i + 1) % theCount;
  }
}
BENCHMARK(EigenVectorRotation);

constexpr double theStep = 1e-3;

void OxAngularVelocityIntegration(benchmark::State& state) {
  auto const& in = inputs();
  OxOrientation q = in.ox[0];
  std::size_t i = 0;
  for (auto _ : state) {
    q.integrateReferenceFrameAngularVelocity(in.oxVectors[i], theStep);
    benchmark::DoNotOptimize(q);
    i = (i + 1) % theCount;
  }
}
BENCHMARK(OxAngularVelocityIntegration);

// The same exact exponential-map step written with Eigen: the rotation by
// |w| dt about w, applied on the left, then normalised.
void EigenAngularVelocityIntegration(benchmark::State& state) {
  auto const& in = inputs();
  Eigen::Quaterniond q = in.eigen[0];
  std::size_t i = 0;
  for (auto _ : state) {
    Eigen::Vector3d const& w = in.eigenVectors[i];
    double const rate = w.norm();
    // The axis is w / rate, so w must not be zero; the table's vectors are unit vectors scaled by
    // 3.0, which makes each step about 0.003 rad.
    Eigen::Quaterniond const step(Eigen::AngleAxisd(rate * theStep, w / rate));
    q = (step * q).normalized();
    benchmark::DoNotOptimize(q);
    i = (i + 1) % theCount;
  }
}
BENCHMARK(EigenAngularVelocityIntegration);

} // namespace
