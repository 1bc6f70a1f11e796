// Cost of one radius-of-influence contact on a 10,000-vertex deformable
// mesh (a flat 100 x 100 vertex grid, non-convex path: every vertex is
// visited), against the floor of the same law written as one plain loop
// over the vertices. Both sides dent the same rest mesh with the same
// centre, radius and displacement, and are checked to agree before timing.
// The Ox row counts heap allocations per contact ("allocs").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "tests/simulation/oxDeformationFixture.h"

namespace {

using namespace OxDeformationFixture;

constexpr unsigned kSide = 99;  // 99 x 99 squares: 10,000 vertices
constexpr unsigned kCentre = (kSide / 2) * (kSide + 1) + kSide / 2;

struct Bench {
  Scene scene;
  OxRadiusOfInfluenceDeformationProcessor roi;
  OxDeformationProcessorInput input;
  explicit Bench(double radius)
      : scene(deformable(grid(kSide, 0.0, "a")), deformable(grid(4, -0.04, "b"), false)) {
    roi.setDefaultRadiusOfInfluence(radius);
    OxVector const centre = scene.rest(0).points()[kCentre];
    input = scene.input(centre + OxVector(0, 0, -0.04), centre, kCentre, 0);
  }
};

/// The law on its own: rest + (1 - d^2/r^2) displacement inside the radius.
void plainDent(std::vector<OxVector> const& rest, OxVector const& centre, double radius, OxVector const& shift,
               std::vector<OxVector>& out) {
  double const r2 = radius * radius;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    OxVector const d = rest[i] - centre;
    double const d2 = d.dot(d);
    out[i] = d2 < r2 ? rest[i] + shift * (1.0 - d2 / r2) : rest[i];
  }
}

std::vector<OxVector> restOf(Bench const& b) {
  std::vector<OxVector> rest;
  for (unsigned i = 0; i < b.scene.rest(0).points().size(); ++i) rest.push_back(b.scene.rest(0).points()[i]);
  return rest;
}

void checkAgreement(double radius) {
  Bench b(radius);
  if (!b.roi.process(b.input, b.scene.active, b.scene.states, b.scene.forces)) std::abort();
  std::vector<OxVector> const rest = restOf(b);
  std::vector<OxVector> plain(rest.size());
  // A alone deforms: it takes the whole gap of 0.04 towards B's point.
  plainDent(rest, b.input.pointB(), radius, OxVector(0, 0, 0.04), plain);
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (!b.scene.mesh(0).points()[unsigned(i)].approxEq(plain[i], 1e-12)) {
      std::fprintf(stderr, "vertex %zu disagrees\n", i);
      std::abort();
    }
}

void BM_OxRadiusOfInfluenceContact(benchmark::State& state) {
  double const radius = state.range(0) / 100.0;
  checkAgreement(radius);
  Bench b(radius);
  b.roi.process(b.input, b.scene.active, b.scene.states, b.scene.forces);
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (auto _ : state) {
    bool const ok = b.roi.process(b.input, b.scene.active, b.scene.states, b.scene.forces);
    benchmark::DoNotOptimize(ok);
  }
  OxBench::countAllocations = false;
  state.counters["allocs"] =
      benchmark::Counter(double(OxBench::allocationCount), benchmark::Counter::kAvgIterations);
  state.counters["vertices"] = b.scene.rest(0).points().size();
}

void BM_PlainLoopContact(benchmark::State& state) {
  double const radius = state.range(0) / 100.0;
  Bench const b(radius);
  std::vector<OxVector> const rest = restOf(b);
  std::vector<OxVector> out(rest.size());
  for (auto _ : state) {
    plainDent(rest, b.input.pointB(), radius, OxVector(0, 0, 0.04), out);
    benchmark::DoNotOptimize(out.data());
  }
}

// Radius 0.5 (the default: about three quarters of the mesh move) and 0.05.
BENCHMARK(BM_OxRadiusOfInfluenceContact)->Arg(50)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopContact)->Arg(50)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
