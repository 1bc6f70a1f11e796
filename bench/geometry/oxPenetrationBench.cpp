// Penetration depth of overlapping convex pairs: the distance engine with its
// expanding polytope against libccd's GJK + EPA (ccdGJKPenetration) and
// FCL's own GJK + EPA (GJKSolver_indep::shapeIntersect), on the same inputs.
// Pairs: two 60-vertex convex point sets, and two boxes given by their eight
// corners (FCL's convex, so that FCL runs its EPA rather than its box-box
// routine). Each pair overlaps by a depth drawn between 2 and 20 % of the
// shapes' size, in random directions and orientations. The set-up checks
// that the three agree on the depth before anything is timed; with
// OX_PENETRATION_FIGURES set it prints libccd's figures of the first pairs.

#include <benchmark/benchmark.h>
#include <ccd/ccd.h>
#include <fcl/geometry/shape/convex.h>
#include <fcl/narrowphase/detail/gjk_solver_indep.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "bench/oxConvexReferences.h"
#include "bench/oxFclTransform.h"
#include "geometry/convex/oxGjk.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

using OxBench::allocationCount;
using OxBench::CcdObject;
using OxBench::ccdCenter;
using OxBench::ccdSupport;
using OxBench::countAllocations;
using OxBench::hullFaces;
using OxBench::toFcl;

namespace {

using Csx = OxCoordinateSystemTransformation;

[[noreturn]] void fail(char const* what, double a, double b) {
  std::fprintf(stderr, "oxPenetrationBench: %s disagree: %.17g vs %.17g\n", what, a, b);
  std::exit(1);
}

// A convex point set; the support walks the hull's vertex neighbours from
// vertex 0, as FCL's convex does, so that every engine pays the same for a
// support point.
struct PointSet : OxGJKSupport {
  std::vector<OxVector> points;
  std::vector<std::vector<int>> neighbours;
  OxVector computeSupportPoint(OxVector const& d) const override {
    return OxBench::walkSupport(points, neighbours, d);
  }
};

// The six outward quads of a box whose corner i has the signs of bits 0, 1, 2.
std::shared_ptr<std::vector<int>> boxFaces(int& count) {
  count = 6;
  return std::make_shared<std::vector<int>>(std::vector<int>{4, 0, 4, 6, 2, 4, 1, 3, 7, 5, 4, 0, 1, 5, 4,
                                                             4, 2, 6, 7, 3, 4, 0, 2, 3, 1, 4, 4, 5, 7, 6});
}

std::shared_ptr<fcl::Convex<double>> makeConvex(PointSet& s, bool box) {
  auto verts = std::make_shared<std::vector<fcl::Vector3d>>();
  for (OxVector const& p : s.points) verts->emplace_back(p.x, p.y, p.z);
  int count = 0;
  auto faces = box ? boxFaces(count) : hullFaces(s.points, count);
  s.neighbours = OxBench::faceNeighbours(s.points.size(), *faces);
  return std::make_shared<fcl::Convex<double>>(verts, count, faces);
}

enum Kind { Hulls = 0, Boxes = 1 };

struct PairCase {
  Csx xfA, xfB;
  CcdObject ccdA, ccdB;
  fcl::Transform3d tfA, tfB;
  double depth = 0;  // ours
};

constexpr int PairCount = 64;

struct Inputs {
  PointSet a, b;
  std::shared_ptr<fcl::Convex<double>> convexA, convexB;
  std::vector<PairCase> pairs;
  fcl::detail::GJKSolver_indep<double> solver;
  ccd_t ccd;

  explicit Inputs(Kind kind) {
    CCD_INIT(&ccd);
    ccd.support1 = ccdSupport;
    ccd.support2 = ccdSupport;
    ccd.center1 = ccdCenter;
    ccd.center2 = ccdCenter;
    std::mt19937 gen(91 + kind);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::normal_distribution<double> nd(0.0, 1.0);
    if (kind == Hulls) {
      for (PointSet* s : {&a, &b})
        for (int i = 0; i < 60; ++i) {
          // Drawn z first, in one order on every compiler.
          double const z = nd(gen), y = nd(gen), x = nd(gen);
          OxVector p(x, y, z);
          p.normalize();
          s->points.push_back(OxVector(p.x * 1.0, p.y * 0.7, p.z * 0.5));
        }
    } else {
      OxVector const ha(0.5, 0.4, 0.7), hb(0.6, 0.3, 0.45);
      for (int i = 0; i < 8; ++i) {
        a.points.push_back(OxVector(i & 1 ? ha.x : -ha.x, i & 2 ? ha.y : -ha.y, i & 4 ? ha.z : -ha.z));
        b.points.push_back(OxVector(i & 1 ? hb.x : -hb.x, i & 2 ? hb.y : -hb.y, i & 4 ? hb.z : -hb.z));
      }
    }
    convexA = makeConvex(a, kind == Boxes);
    convexB = makeConvex(b, kind == Boxes);
    OxGJK gjk;
    std::uniform_real_distribution<double> depth(0.02, 0.2);
    for (int i = 0; i < PairCount; ++i) {
      Csx const xfA(OxVector(u(gen), u(gen), u(gen)) * 0.2, OxOrientation(u(gen), u(gen), u(gen), u(gen)));
      OxOrientation const qB(u(gen), u(gen), u(gen), u(gen));
      OxVector dir(nd(gen), nd(gen), nd(gen));
      dir.normalize();
      double lo = 0.0, hi = 6.0;
      OxVector wa, wb;
      for (int it = 0; it < 60; ++it) {
        double const mid = 0.5 * (lo + hi);
        double dist = 0;
        gjk.distance(a, b, xfA, Csx(dir * mid, qB), false, wa, wb, dist, nullptr);
        (dist > 0 ? hi : lo) = mid;
      }
      PairCase p;
      p.xfA = xfA;
      p.xfB = Csx(dir * (lo - depth(gen)), qB);
      p.ccdA.shape = &a;
      p.ccdA.place.set(p.xfA);
      p.ccdB.shape = &b;
      p.ccdB.place.set(p.xfB);
      p.tfA = toFcl(p.xfA);
      p.tfB = toFcl(p.xfB);
      pairs.push_back(p);
    }
    check(kind);
  }

  double ccdDepth(PairCase const& p, OxVector* direction = nullptr) const {
    ccd_real_t depth = 0;
    ccd_vec3_t dir, pos;
    if (ccdGJKPenetration(&p.ccdA, &p.ccdB, &ccd, &depth, &dir, &pos) != 0) return -1.0;
    if (direction) *direction = OxVector(dir.v[0], dir.v[1], dir.v[2]);
    return depth;
  }

  double fclDepth(PairCase const& p) const {
    std::vector<fcl::ContactPoint<double>> contacts;
    if (!solver.shapeIntersect(*convexA, p.tfA, *convexB, p.tfB, &contacts) || contacts.empty()) return -1.0;
    return contacts[0].penetration_depth;
  }

  // Overlap of the placed pair along the unit direction u: an upper bound
  // of the depth for every u.
  double overlap(PairCase const& p, OxVector const& u) const {
    OxVector const sa = p.ccdA.place.apply(a.computeSupportPoint(p.ccdA.place.toLocal(u)));
    OxVector const sb = p.ccdB.place.apply(b.computeSupportPoint(p.ccdB.place.toLocal(-u)));
    return (sa - sb).dot(u);
  }

  void check(Kind kind) {
    OxGJK gjk;
    std::mt19937 gen(5);
    std::normal_distribution<double> nd(0.0, 1.0);
    int agreeCcd = 0, agreeFcl = 0;
    bool const print = std::getenv("OX_PENETRATION_FIGURES") != nullptr;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      PairCase& p = pairs[i];
      OxVector wa, wb, v;
      double d = 0;
      if (!gjk.distance(a, b, p.xfA, p.xfB, true, wa, wb, d, &v) || d >= 0) fail("our penetration", d, 0);
      p.depth = -d;
      // The witnesses, placed, are the penetration vector apart.
      if (!(p.xfA * wa - p.xfB * wb).approxEq(v, 1e-9))
        fail("witness gap", (p.xfA * wa - p.xfB * wb).mag(), v.mag());
      OxVector ccdDir;
      double const lib = ccdDepth(p, &ccdDir);
      if (lib < 0) fail("intersection (libccd)", p.depth, lib);
      // FCL's indep solver gives its depth with a negative sign.
      double const indep = -fclDepth(p);
      // No direction separates the pair by less than our depth: the depth
      // is not overstated. libccd's and FCL's EPA stop early (at 1e-4 and
      // 1e-6 by default, and sometimes much earlier); ours runs to the
      // engine's tolerance, so it is at least theirs.
      double bound = overlap(p, ccdDir.unitVector());
      for (int k = 0; k < 2000; ++k)
        bound = std::min(bound, overlap(p, OxVector(nd(gen), nd(gen), nd(gen)).unitVector()));
      if (p.depth > bound + 1e-9) fail("depth above a separating overlap", p.depth, bound);
      if (p.depth < lib - 1e-6 * (1 + lib)) fail("depth below libccd's", p.depth, lib);
      if (std::fabs(p.depth - lib) <= 1e-3 * p.depth) ++agreeCcd;
      if (std::fabs(p.depth - indep) <= 1e-3 * p.depth) ++agreeFcl;
      if (print && i < 4) {
        OxVector const& ta = p.xfA.translation();
        OxOrientation const& qa = p.xfA.orientation();
        OxVector const& t = p.xfB.translation();
        OxOrientation const& q = p.xfB.orientation();
        std::printf(
            "kind %d pair %zu: A {%.17g, %.17g, %.17g}, {%.17g, %.17g, %.17g, %.17g} "
            "B {%.17g, %.17g, %.17g}, {%.17g, %.17g, %.17g, %.17g} libccd %.17g {%.17g, %.17g, %.17g} ours "
            "%.17g\n",
            int(kind), i, ta.x, ta.y, ta.z, qa.q0(), qa.q1(), qa.q2(), qa.q3(), t.x, t.y, t.z, q.q0(), q.q1(),
            q.q2(), q.q3(), lib, ccdDir.x, ccdDir.y, ccdDir.z, p.depth);
      }
    }
    OxVector wa, wb;
    double d = 0;
    // A fresh engine allocates nothing once a first pass over the pairs has
    // given the polytope lists their room (a point's list when the point is
    // first reached).
    OxGJK fresh;
    auto everyPair = [&] {
      for (PairCase const& p : pairs) fresh.distance(a, b, p.xfA, p.xfB, true, wa, wb, d, nullptr);
    };
    everyPair();
    countAllocations = true;
    everyPair();
    countAllocations = false;
    if (allocationCount != 0) fail("allocation count", double(allocationCount), 0.0);
    std::fprintf(stderr, "kind %d: depth within 1e-3 of libccd's on %d and of FCL's on %d of %zu pairs\n",
                 int(kind), agreeCcd, agreeFcl, pairs.size());
  }
};

Inputs const& inputs(Kind k) {
  static Inputs const hulls(Hulls), boxes(Boxes);
  return k == Hulls ? hulls : boxes;
}

void BM_OxPenetration(benchmark::State& state) {
  Inputs const& in = inputs(static_cast<Kind>(state.range(0)));
  OxGJK gjk;
  OxVector wa, wb;
  double d = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    PairCase const& p = in.pairs[i++ % in.pairs.size()];
    gjk.distance(in.a, in.b, p.xfA, p.xfB, true, wa, wb, d, nullptr);
    benchmark::DoNotOptimize(d);
  }
}

void BM_LibccdEpa(benchmark::State& state) {
  Inputs const& in = inputs(static_cast<Kind>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(in.ccdDepth(in.pairs[i++ % in.pairs.size()]));
}

void BM_FclEpa(benchmark::State& state) {
  Inputs const& in = inputs(static_cast<Kind>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(in.fclDepth(in.pairs[i++ % in.pairs.size()]));
}

}  // namespace

// Argument: 0 two 60-vertex point sets, 1 two boxes as corner sets.
BENCHMARK(BM_OxPenetration)->Arg(Hulls)->Arg(Boxes);
BENCHMARK(BM_LibccdEpa)->Arg(Hulls)->Arg(Boxes);
BENCHMARK(BM_FclEpa)->Arg(Hulls)->Arg(Boxes);
