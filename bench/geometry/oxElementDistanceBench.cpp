// Closed-form element distances against FCL's routines on the same random
// inputs: segment-segment, point-triangle, segment-triangle and
// triangle-triangle. Each set-up first checks that both agree to 1e-9, and
// reports the heap allocations per query of a pass over the inputs.

#include <benchmark/benchmark.h>
#include <fcl/geometry/shape/sphere.h>
#include <fcl/narrowphase/detail/primitive_shape_algorithm/sphere_triangle.h>
#include <fcl/narrowphase/detail/primitive_shape_algorithm/triangle_distance.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"

namespace {

// Must stay a power of two: run() wraps its index with the mask InputCount - 1, which would skip
// inputs for other counts.
constexpr int InputCount = 1024;
constexpr double AgreementTolerance = 1e-9;

using Vec = fcl::Vector3d;

Vec toFcl(OxVector const& v) { return Vec(v.x, v.y, v.z); }

// Index i names the same input in both forms, so an ox query and its fcl partner called with the
// same i measure the same geometry.
struct Inputs {
  std::vector<OxVector> points;
  std::vector<OxLineSegment> segments0;
  std::vector<OxLineSegment> segments1;
  std::vector<OxGeomTriangle> triangles0;
  std::vector<OxGeomTriangle> triangles1;
  // FCL forms of the same data.
  std::vector<Vec> fPoints;
  // The first index is the endpoint and the second the input: fSeg0[1][i] is endpoint 1 of
  // segments0[i]. The triangle arrays index their vertices the same way.
  std::vector<Vec> fSeg0[2];
  std::vector<Vec> fSeg1[2];
  std::vector<Vec> fTri0[3];
  std::vector<Vec> fTri1[3];

  Inputs() {
    // The fixed seed repeats the same inputs from run to run of one binary, so a reported input
    // number can be looked at again.
    std::mt19937 gen(2026);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto point = [&](double half) { return OxVector(half * u(gen), half * u(gen), half * u(gen)); };
    auto triangle = [&](OxVector const& centre) {
      OxVector const a = centre + point(1.0), b = centre + point(1.0), c = centre + point(1.0);
      return OxGeomTriangle(a, b, c);
    };
    for (int i = 0; i < InputCount; ++i) {
      points.push_back(point(2.0));
      segments0.emplace_back(point(1.5), point(1.5));
      segments1.emplace_back(point(1.5), point(1.5));
      triangles0.push_back(triangle(OxVector()));
      triangles1.push_back(triangle(point(2.0)));
    }
    // The FCL data is read back from the finished ox objects, not from the random points, so both
    // sides start from what those objects hold.
    for (int i = 0; i < InputCount; ++i) {
      fPoints.push_back(toFcl(points[i]));
      fSeg0[0].push_back(toFcl(segments0[i].endpoint0()));
      fSeg0[1].push_back(toFcl(segments0[i].endpoint1()));
      fSeg1[0].push_back(toFcl(segments1[i].endpoint0()));
      fSeg1[1].push_back(toFcl(segments1[i].endpoint1()));
      OxGeomTriangle const& t0 = triangles0[i];
      OxGeomTriangle const& t1 = triangles1[i];
      fTri0[0].push_back(toFcl(t0.origin()));
      // A triangle gives an origin and two edges from it, while FCL wants three vertices, so the
      // other two are rebuilt by adding each edge to the origin.
      fTri0[1].push_back(toFcl(t0.origin() + t0.edge0()));
      fTri0[2].push_back(toFcl(t0.origin() + t0.edge1()));
      fTri1[0].push_back(toFcl(t1.origin()));
      fTri1[1].push_back(toFcl(t1.origin() + t1.edge0()));
      fTri1[2].push_back(toFcl(t1.origin() + t1.edge1()));
    }
  }
};

// Built on the first call and shared by every benchmark; agree() makes that call before anything
// is counted or timed.
Inputs const& inputs() {
  static Inputs const data;
  return data;
}

// One distance of each kind, ours and FCL's, for input i.

double oxSegmentSegment(Inputs const& in, int i) {
  double s, t;
  return std::sqrt(in.segments0[i].distanceSquaredTo(in.segments1[i], s, t));
}

double fclSegmentSegment(Inputs const& in, int i) {
  Vec vec, x, y;
  // segPoints takes a start and a direction for each segment, hence the subtractions. It gives the
  // closest points x and y, and the distance is taken between them.
  fcl::detail::TriangleDistanced::segPoints(in.fSeg0[0][i], in.fSeg0[1][i] - in.fSeg0[0][i], in.fSeg1[0][i],
                                            in.fSeg1[1][i] - in.fSeg1[0][i], vec, x, y);
  return (x - y).norm();
}

double oxPointTriangle(Inputs const& in, int i) {
  double s, t;
  return std::sqrt(in.triangles0[i].distanceSquaredTo(in.points[i], s, t));
}

double fclPointTriangle(Inputs const& in, int i) {
  // With radius zero, the distance from the sphere to the triangle is that of its centre, which
  // the transform puts at the input point.
  static fcl::Sphered const point(0.0);
  fcl::Transform3d tf = fcl::Transform3d::Identity();
  tf.translation() = in.fPoints[i];
  double d = 0.0;
  fcl::detail::sphereTriangleDistance(point, tf, in.fTri0[0][i], in.fTri0[1][i], in.fTri0[2][i], &d);
  return d;
}

double oxSegmentTriangle(Inputs const& in, int i) {
  double r, s, t;
  return std::sqrt(in.triangles0[i].distanceSquaredTo(in.segments0[i], r, s, t));
}

double fclSegmentTriangle(Inputs const& in, int i) {
  // FCL measures a segment as a triangle with a repeated vertex.
  Vec p, q;
  return fcl::detail::TriangleDistanced::triDistance(in.fSeg0[0][i], in.fSeg0[1][i], in.fSeg0[1][i],
                                                     in.fTri0[0][i], in.fTri0[1][i], in.fTri0[2][i], p, q);
}

double oxTriangleTriangle(Inputs const& in, int i) {
  double s, t, u, v;
  return std::sqrt(in.triangles0[i].distanceSquaredTo(in.triangles1[i], s, t, u, v));
}

double fclTriangleTriangle(Inputs const& in, int i) {
  Vec p, q;
  return fcl::detail::TriangleDistanced::triDistance(in.fTri0[0][i], in.fTri0[1][i], in.fTri0[2][i],
                                                     in.fTri1[0][i], in.fTri1[1][i], in.fTri1[2][i], p, q);
}

using Query = double (*)(Inputs const&, int);

/// Both routines must give the same distances before either is timed.
bool agree(benchmark::State& state, Query ours, Query theirs) {
  Inputs const& in = inputs();
  for (int i = 0; i < InputCount; ++i) {
    double const a = ours(in, i);
    double const b = theirs(in, i);
    // Written as a negated <= so that a NaN from either routine counts as a disagreement; a plain
    // > would be false for NaN and let it through.
    if (!(std::fabs(a - b) <= AgreementTolerance)) {
      state.SkipWithError(
          ("input " + std::to_string(i) + ": " + std::to_string(a) + " against FCL's " + std::to_string(b))
              .c_str());
      return false;
    }
  }
  return true;
}

/// Heap allocations per query over one pass of the inputs.
double allocationsPerQuery(Query query) {
  Inputs const& in = inputs();
  // The inputs are fetched before counting starts, so building them could not enter the count.
  // Reset the total before switching counting on, and switch it off before reading.
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (int i = 0; i < InputCount; ++i) benchmark::DoNotOptimize(query(in, i));
  OxBench::countAllocations = false;
  return double(OxBench::allocationCount) / InputCount;
}

// The query is the routine to time; ours and theirs are the pair to compare. Both benchmarks of a
// pair make the comparison, so running just one of them still checks it.
void run(benchmark::State& state, Query query, Query ours, Query theirs) {
  if (!agree(state, ours, theirs)) return;
  state.counters["allocations_per_query"] = allocationsPerQuery(query);
  Inputs const& in = inputs();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(query(in, i));
    // Steps through the inputs in a ring: after 1023 comes 1024 & 1023 = 0.
    i = (i + 1) & (InputCount - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Pastes the name onto fixed prefixes: SegmentSegment registers BM_OxSegmentSegment and
// BM_FclSegmentSegment, which need oxSegmentSegment and fclSegmentSegment to exist. The last line
// leaves its semicolon to the place of use.
#define OX_DISTANCE_BENCHMARKS(name)                                                         \
  void BM_Ox##name(benchmark::State& state) { run(state, ox##name, ox##name, fcl##name); }   \
  void BM_Fcl##name(benchmark::State& state) { run(state, fcl##name, ox##name, fcl##name); } \
  BENCHMARK(BM_Ox##name);                                                                    \
  BENCHMARK(BM_Fcl##name)

OX_DISTANCE_BENCHMARKS(SegmentSegment);
OX_DISTANCE_BENCHMARKS(PointTriangle);
OX_DISTANCE_BENCHMARKS(SegmentTriangle);
OX_DISTANCE_BENCHMARKS(TriangleTriangle);
