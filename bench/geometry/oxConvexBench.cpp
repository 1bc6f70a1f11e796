// The convex distance engine and sweep-and-prune against libccd and FCL on
// the same inputs. GJK: two 60-vertex convex point sets, two capsules, a
// sphere and a box, each separated and touching (slight overlap), cold
// start; references are libccd's distance algorithm as FCL carries it
// (fcl::detail::GJKDistance), libccd's own intersection test for the
// touching pairs, and FCL's independent GJK solver. Sweep-and-prune: 500
// boxes in coherent motion against FCL's SaP and dynamic AABB tree managers.
// Every set-up checks that the answers agree before anything is timed.

#include <benchmark/benchmark.h>
#include <ccd/ccd.h>
#include <fcl/broadphase/broadphase_SaP.h>
#include <fcl/broadphase/broadphase_dynamic_AABB_tree.h>
#include <fcl/geometry/shape/box.h>
#include <fcl/geometry/shape/capsule.h>
#include <fcl/geometry/shape/convex.h>
#include <fcl/geometry/shape/sphere.h>
#include <fcl/narrowphase/collision_object.h>
#include <fcl/narrowphase/detail/convexity_based_algorithm/gjk_libccd.h>
#include <fcl/narrowphase/detail/gjk_solver_indep.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "bench/oxConvexReferences.h"
#include "bench/oxFclTransform.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/convex/oxGjk.h"
#include "geometry/convex/oxIntervalIntersectionProcessor.h"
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

// Times convex distance queries and box sweep-and-prune against libccd and FCL, after proving on
// the same inputs that the answers agree. For the distance queries, the constructor of the input
// set places pairs of shapes just apart or just overlapping and checks them, so a benchmark can't
// obtain unchecked pairs. For sweep-and-prune, each benchmark first calls a check that runs once
// and compares whole frames with brute force. A disagreement beyond the tolerances ends the
// process here with exit code 1, so no timings follow wrong answers.
[[noreturn]] void fail(char const* what, double a, double b) {
  std::fprintf(stderr, "oxConvexBench: %s disagree: %.17g vs %.17g\n", what, a, b);
  std::exit(1);
}

// --- shapes, in the three libraries' forms ------------------------------

enum Kind { Hull = 0, Capsule = 1, SphereBox = 2 };

// One shape type for the foundation's engine; type selects the support formula and which of the
// fields below are used. The sizes must match the FCL shapes held in GjkInputs.
struct Shape : OxGJKSupport {
  int type = 0;  // 0 point set, 1 capsule (axis z), 2 sphere, 3 box
  std::vector<OxVector> points;
  // Hull neighbours of each vertex: the support walks them from vertex 0,
  // as FCL's convex does, so that both engines get the same support cost.
  std::vector<std::vector<int>> neighbours;
  // r is the radius of a capsule or sphere. h is half the length of the capsule's inner segment,
  // so the capsule reaches h + r along z.
  double r = 0, h = 0;
  OxVector half;
  OxVector computeSupportPoint(OxVector const& d) const override {
    switch (type) {
      case 0:
        return OxBench::walkSupport(points, neighbours, d);
      case 1: {
        double const l = std::sqrt(d.magSquared());
        OxVector const end(0, 0, d.z < 0 ? -h : h);
        // A zero direction would divide by zero, so it returns the segment's end instead. With r =
        // 0.3, h = 0.6 and d = (0, 0, -2), the result is (0, 0, -0.9).
        return l == 0.0 ? end : end + d * (r / l);
      }
      case 2: {
        double const l = std::sqrt(d.magSquared());
        return l == 0.0 ? OxVector(0, 0, r) : d * (r / l);
      }
      default:
        // Each axis chooses its side by sign, and zero counts as positive, so the result is a
        // corner for any d: half (0.5, 0.4, 0.7) with d = (0, -1, 2) gives (0.5, -0.4, 0.7).
        return OxVector(d.x < 0 ? -half.x : half.x, d.y < 0 ? -half.y : half.y, d.z < 0 ? -half.z : half.z);
    }
  }
};

// One placed pair in the forms the engines take. ccdA and ccdB point at the shapes inside
// GjkInputs, so a copied PairCase is still usable, but only while that GjkInputs stays where it
// is.
struct PairCase {
  Csx xfA, xfB;
  CcdObject ccdA, ccdB;
  fcl::Transform3d tfA, tfB;
  // Untyped because the concrete GJK object depends on the kind; it must be used with the support
  // function that supportA or supportB returns for that same kind.
  void* fclA = nullptr;
  void* fclB = nullptr;
  // Start hint carried between queries of this pair; only the warm benchmark passes it to the
  // engine.
  OxVector proximity;
};

constexpr int PairCount = 64;

// Inputs for one kind of pair. Construction builds the shapes, finds each pair's touching offset,
// stores the two placements and finally runs check().
struct GjkInputs {
  Shape a, b;
  std::shared_ptr<fcl::Convex<double>> convexA, convexB;
  // FCL takes full lengths where Shape takes halves: 1.2 here goes with h = 0.6, and the box sides
  // 1.0, 0.8, 1.4 go with half (0.5, 0.4, 0.7). Both sides have to be changed together.
  fcl::Capsule<double> capA{0.3, 1.2}, capB{0.3, 1.2};
  fcl::Sphere<double> sphere{0.6};
  fcl::Box<double> box{1.0, 0.8, 1.4};
  std::vector<PairCase> pairs[2];  // separated, touching

  explicit GjkInputs(Kind kind) {
    // The same tolerance is passed to libccd's distance calls.
    solver.gjk_tolerance = 1e-8;
    // A fixed seed per kind makes the pairs repeatable and gives each kind its own sequence.
    std::mt19937 gen(77 + kind);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::normal_distribution<double> nd(0.0, 1.0);
    if (kind == Hull) {
      for (Shape* s : {&a, &b}) {
        s->type = 0;
        for (int i = 0; i < 60; ++i) {
          OxVector p(nd(gen), nd(gen), nd(gen));
          // Normalised normal draws spread evenly over the unit sphere. The scaling below puts
          // them on an ellipsoid, where every point is a hull vertex and none is wasted inside.
          p.normalize();
          s->points.push_back(OxVector(p.x * 1.0, p.y * 0.7, p.z * 0.5));
        }
      }
      auto make = [](Shape& s) {
        auto verts = std::make_shared<std::vector<fcl::Vector3d>>();
        for (OxVector const& p : s.points) verts->emplace_back(p.x, p.y, p.z);
        int count = 0;
        auto faces = hullFaces(s.points, count);
        // Also fills the neighbour lists the support walk needs, so make() has to run on both
        // shapes before the first distance query below.
        s.neighbours = OxBench::faceNeighbours(s.points.size(), *faces);
        return std::make_shared<fcl::Convex<double>>(verts, count, faces);
      };
      convexA = make(a);
      convexB = make(b);
    } else if (kind == Capsule) {
      a.type = b.type = 1;
      a.r = b.r = 0.3;
      a.h = b.h = 0.6;
    } else {
      a.type = 2;
      a.r = 0.6;
      b.type = 3;
      b.half = OxVector(0.5, 0.4, 0.7);
    }
    OxGJK gjk;
    for (int i = 0; i < PairCount; ++i) {
      Csx const xfA(OxVector(u(gen), u(gen), u(gen)) * 0.2, OxOrientation(u(gen), u(gen), u(gen), u(gen)));
      OxOrientation const qB(u(gen), u(gen), u(gen), u(gen));
      OxVector dir(nd(gen), nd(gen), nd(gen));
      dir.normalize();
      // Bisect the offset along dir at which the pair starts to touch.
      double lo = 0.0, hi = 6.0;
      OxVector wa, wb;
      for (int it = 0; it < 60; ++it) {
        double const mid = 0.5 * (lo + hi), d = 0;
        // Starts at 0, so a query counts as touching unless the engine reports a positive
        // distance.
        double dist = d;
        gjk.distance(a, b, xfA, Csx(dir * mid, qB), false, wa, wb, dist, nullptr);
        (dist > 0 ? hi : lo) = mid;
      }
      // From the touching offset, moving 0.5 outwards leaves a gap of at most 0.5, and moving 0.02
      // inwards leaves an overlap of at most 0.02. Index 0 is separated and index 1 touching, as
      // in pairs.
      double const offsets[2] = {hi + 0.5, lo - 0.02};
      for (int c = 0; c < 2; ++c) {
        PairCase p;
        p.xfA = xfA;
        p.xfB = Csx(dir * offsets[c], qB);
        p.ccdA.shape = &a;
        p.ccdA.place.set(p.xfA);
        p.ccdB.shape = &b;
        p.ccdB.place.set(p.xfB);
        p.tfA = toFcl(p.xfA);
        p.tfB = toFcl(p.xfB);
        if (kind == Hull) {
          p.fclA = fcl::detail::GJKInitializer<double, fcl::Convex<double>>::createGJKObject(*convexA, p.tfA);
          p.fclB = fcl::detail::GJKInitializer<double, fcl::Convex<double>>::createGJKObject(*convexB, p.tfB);
        } else if (kind == Capsule) {
          p.fclA = fcl::detail::GJKInitializer<double, fcl::Capsule<double>>::createGJKObject(capA, p.tfA);
          p.fclB = fcl::detail::GJKInitializer<double, fcl::Capsule<double>>::createGJKObject(capB, p.tfB);
        } else {
          p.fclA = fcl::detail::GJKInitializer<double, fcl::Sphere<double>>::createGJKObject(sphere, p.tfA);
          p.fclB = fcl::detail::GJKInitializer<double, fcl::Box<double>>::createGJKObject(box, p.tfB);
        }
        pairs[c].push_back(p);
      }
    }
    check();
  }

  // Support function for the first shape of a pair. It has to follow the same choice of type as
  // the creation of fclA, since libccd passes the object as a void pointer.
  ccd_support_fn supportA(Kind kind) const {
    return kind == Hull      ? fcl::detail::GJKInitializer<double, fcl::Convex<double>>::getSupportFunction()
           : kind == Capsule ? fcl::detail::GJKInitializer<double, fcl::Capsule<double>>::getSupportFunction()
                             : fcl::detail::GJKInitializer<double, fcl::Sphere<double>>::getSupportFunction();
  }
  ccd_support_fn supportB(Kind kind) const {
    return kind == Hull      ? fcl::detail::GJKInitializer<double, fcl::Convex<double>>::getSupportFunction()
           : kind == Capsule ? fcl::detail::GJKInitializer<double, fcl::Capsule<double>>::getSupportFunction()
                             : fcl::detail::GJKInitializer<double, fcl::Box<double>>::getSupportFunction();
  }

  // Derived from the first shape alone, which is enough because a.type is 0, 1 or 2 for the three
  // kinds. It is valid only once the constructor has set the types.
  Kind kind() const { return a.type == 0 ? Hull : (a.type == 1 ? Capsule : SphereBox); }

  mutable fcl::detail::GJKSolver_indep<double> solver;

  // Returns the distance without looking at the solver's success flag; check() compares this value
  // for separated pairs only.
  double fclIndep(PairCase const& p) const {
    double d = 0;
    fcl::Vector3d p1, p2;
    switch (kind()) {
      case Hull:
        solver.shapeDistance(*convexA, p.tfA, *convexB, p.tfB, &d, &p1, &p2);
        break;
      case Capsule:
        solver.shapeDistance(capA, p.tfA, capB, p.tfB, &d, &p1, &p2);
        break;
      default:
        solver.shapeDistance(sphere, p.tfA, box, p.tfB, &d, &p1, &p2);
    }
    return d;
  }

  double worstIndep = 0;

  // Compares the engines on every stored pair, then confirms that repeated queries don't allocate.
  // Any failure ends the process through fail().
  void check() {
    Kind const k = kind();
    OxGJK gjk;
    ccd_t ccd;
    // CCD_INIT writes defaults into the whole struct, so the callbacks have to be set after it.
    CCD_INIT(&ccd);
    ccd.support1 = ccdSupport;
    ccd.support2 = ccdSupport;
    ccd.center1 = ccdCenter;
    ccd.center2 = ccdCenter;
    for (int c = 0; c < 2; ++c)
      for (PairCase& p : pairs[c]) {
        OxVector wa, wb;
        double ours = 0, lib = 0;
        gjk.distance(a, b, p.xfA, p.xfB, false, wa, wb, ours, nullptr);
        fcl::Vector3d p1, p2;
        bool const separated = fcl::detail::GJKDistance<double>(p.fclA, supportA(k), p.fclB, supportB(k),
                                                                1000, 1e-8, &lib, &p1, &p2);
        bool const meets = ccdGJKIntersect(&p.ccdA, &p.ccdB, &ccd) != 0;
        double const indep = fclIndep(p);
        if (c == 0) {
          // The 1 + ours factor makes the limit absolute for small distances and relative for
          // large ones: at a distance of 0.5 the allowed difference is 1.5e-6.
          if (!separated || meets || std::fabs(ours - lib) > 1e-6 * (1 + ours))
            fail("separated GJK (libccd)", ours, lib);
          // FCL's own GJK stops on a looser rule: it agrees to a few 1e-3
          // on the point sets, where ours and libccd's agree to 1e-6 (and
          // ours is certified by the separation test of the unit tests).
          double const rel = std::fabs(ours - indep) / (1 + ours);
          if (rel > worstIndep) worstIndep = rel;
          if (rel > 1e-2) fail("separated GJK (FCL)", ours, indep);
        } else {
          // Overlap has to give exactly 0.0 from our engine, not merely a small value. Both libccd
          // tests must also report contact.
          if (separated || !meets || ours != 0.0) fail("touching GJK", ours, lib);
        }
      }
    // No heap allocation in a query, once a first pass over the queries has
    // given the polytope lists their room: a point's list gets it when the
    // point is first reached.
    OxVector wa, wb;
    double d = 0;
    // Runs each pair with both values of the boolean argument, so the allocation check covers both
    // paths. Both passes use the same gjk object, because a new one would start without the room
    // already gained.
    auto everyQuery = [&] {
      for (int c = 0; c < 2; ++c)
        for (PairCase const& p : pairs[c]) {
          gjk.distance(a, b, p.xfA, p.xfB, false, wa, wb, d, nullptr);
          gjk.distance(a, b, p.xfA, p.xfB, true, wa, wb, d, nullptr);
        }
    };
    everyQuery();
    // Counting is on for the second pass only and goes off before anything is printed, so that
    // only the queries can add to the count.
    countAllocations = true;
    everyQuery();
    countAllocations = false;
    if (allocationCount != 0) fail("allocation count", double(allocationCount), 0.0);
    std::fprintf(stderr, "shape %d: FCL's GJK within %.2g (relative) of ours\n", int(k), worstIndep);
  }
};

// The three sets are statics of one declaration, so the first call builds and checks all of them,
// whichever kind is asked for. Callers fetch the reference before their timing loop.
GjkInputs const& gjkInputs(Kind k) {
  static GjkInputs const hull(Hull), capsule(Capsule), sphereBox(SphereBox);
  return k == Hull ? hull : (k == Capsule ? capsule : sphereBox);
}

void BM_OxGjk(benchmark::State& state) {
  GjkInputs const& in = gjkInputs(static_cast<Kind>(state.range(0)));
  std::vector<PairCase> const& pairs = in.pairs[state.range(1)];
  OxGJK gjk;
  OxVector wa, wb;
  double d = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    PairCase const& p = pairs[i++ % pairs.size()];
    // The null last argument means no hint is carried over, which makes every query a cold start.
    gjk.distance(in.a, in.b, p.xfA, p.xfB, false, wa, wb, d, nullptr);
    benchmark::DoNotOptimize(d);
  }
  // Optional count, run after the timing loop because it changes the iteration limit of gjk. For
  // each pair the limit rises from 1 until the query succeeds: a pair that first succeeds at 4
  // adds 4, and one that never does adds 200.
  if (std::getenv("OX_GJK_COUNT")) {
    double total = 0;
    for (PairCase const& p : pairs) {
      unsigned int k = 1;
      for (; k < 200; ++k) {
        gjk.setMaxIterations(k);
        if (gjk.distance(in.a, in.b, p.xfA, p.xfB, false, wa, wb, d, nullptr)) break;
      }
      total += k;
    }
    state.counters["iterations"] = total / pairs.size();
  }
}

void BM_OxGjkWarm(benchmark::State& state) {
  GjkInputs const& in = gjkInputs(static_cast<Kind>(state.range(0)));
  // A copy, because the queries write each pair's proximity and the shared inputs are const.
  std::vector<PairCase> pairs = in.pairs[state.range(1)];
  OxGJK gjk;
  OxVector wa, wb;
  double d = 0;
  // Untimed first pass that fills every hint, so even the first timed query of a pair starts from
  // an earlier result for that same pair.
  for (PairCase& p : pairs) gjk.distance(in.a, in.b, p.xfA, p.xfB, false, wa, wb, d, &p.proximity);
  std::size_t i = 0;
  for (auto _ : state) {
    PairCase& p = pairs[i++ % pairs.size()];
    gjk.distance(in.a, in.b, p.xfA, p.xfB, false, wa, wb, d, &p.proximity);
    benchmark::DoNotOptimize(d);
  }
}

void BM_LibccdDistance(benchmark::State& state) {
  Kind const k = static_cast<Kind>(state.range(0));
  GjkInputs const& in = gjkInputs(k);
  std::vector<PairCase> const& pairs = in.pairs[state.range(1)];
  // Looked up before the loop, so choosing the function is not part of the timing.
  ccd_support_fn const sa = in.supportA(k), sb = in.supportB(k);
  double d = 0;
  fcl::Vector3d p1, p2;
  std::size_t i = 0;
  for (auto _ : state) {
    PairCase const& p = pairs[i++ % pairs.size()];
    benchmark::DoNotOptimize(
        fcl::detail::GJKDistance<double>(p.fclA, sa, p.fclB, sb, 1000, 1e-8, &d, &p1, &p2));
  }
}

void BM_LibccdIntersect(benchmark::State& state) {
  GjkInputs const& in = gjkInputs(static_cast<Kind>(state.range(0)));
  std::vector<PairCase> const& pairs = in.pairs[state.range(1)];
  ccd_t ccd;
  CCD_INIT(&ccd);
  // The GJK intersection test needs only the support functions; libccd's centre callbacks serve
  // its MPR algorithm.
  ccd.support1 = ccdSupport;
  ccd.support2 = ccdSupport;
  std::size_t i = 0;
  for (auto _ : state) {
    PairCase const& p = pairs[i++ % pairs.size()];
    benchmark::DoNotOptimize(ccdGJKIntersect(&p.ccdA, &p.ccdB, &ccd));
  }
}

void BM_FclIndepDistance(benchmark::State& state) {
  GjkInputs const& in = gjkInputs(static_cast<Kind>(state.range(0)));
  std::vector<PairCase> const& pairs = in.pairs[state.range(1)];
  std::size_t i = 0;
  for (auto _ : state) {
    PairCase const& p = pairs[i++ % pairs.size()];
    benchmark::DoNotOptimize(in.fclIndep(p));
  }
}

// Registers six runs per benchmark. The first argument is cast to Kind and the second indexes
// GjkInputs::pairs, so the loop bounds must follow the enum and that array.
void gjkArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shape", "touching"});
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 2; ++c) b->Args({k, c});
}

BENCHMARK(BM_OxGjk)->Apply(gjkArgs);
BENCHMARK(BM_OxGjkWarm)->Apply(gjkArgs);
BENCHMARK(BM_LibccdDistance)->Apply(gjkArgs);
BENCHMARK(BM_LibccdIntersect)->Apply(gjkArgs);
BENCHMARK(BM_FclIndepDistance)->Apply(gjkArgs);

// --- sweep and prune ----------------------------------------------------

constexpr unsigned int BoxCount = 500;
constexpr int FrameCount = 64;

// The moving boxes, stored both as bounds for our processor and as centres with half sizes for
// FCL. Box i is the same box in every array.
struct SapInputs {
  // frames[f][i]: box i at frame f; a smooth periodic motion, so that one
  // frame differs little from the next (the last wraps to the first).
  std::vector<std::vector<OxAxisAlignedBoundingBox>> frames;
  std::vector<std::vector<fcl::Vector3d>> centres;
  std::vector<OxVector> halves;

  SapInputs() {
    std::mt19937 gen(500);
    std::uniform_real_distribution<double> pos(0.0, 20.0), size(0.2, 0.8), phase(0.0, 6.283185307179586);
    std::vector<OxVector> base, amp, ph;
    for (unsigned int i = 0; i < BoxCount; ++i) {
      base.emplace_back(pos(gen), pos(gen), pos(gen));
      halves.emplace_back(size(gen), size(gen), size(gen));
      amp.emplace_back(size(gen), size(gen), size(gen));
      ph.emplace_back(phase(gen), phase(gen), phase(gen));
    }
    frames.resize(FrameCount);
    centres.resize(FrameCount);
    for (int f = 0; f < FrameCount; ++f) {
      // One full period over 64 frames, about 0.098 rad per frame. With amplitudes up to 0.8, a
      // box moves less than 0.08 along an axis between frames, including from the last back to the
      // first.
      double const t = 6.283185307179586 * f / FrameCount;
      for (unsigned int i = 0; i < BoxCount; ++i) {
        OxVector const c(base[i].x + amp[i].x * std::sin(t + ph[i].x),
                         base[i].y + amp[i].y * std::sin(t + ph[i].y),
                         base[i].z + amp[i].z * std::sin(t + ph[i].z));
        OxVector const& h = halves[i];
        // Bounds are passed as a lower and upper value per axis. The boxes never turn, so a
        // translation to the matching centre gives FCL the same bounds.
        frames[f].emplace_back(c.x - h.x, c.x + h.x, c.y - h.y, c.y + h.y, c.z - h.z, c.z + h.z);
        centres[f].emplace_back(c.x, c.y, c.z);
      }
    }
  }
};

SapInputs const& sapInputs() {
  static SapInputs const data;
  return data;
}

// Receives FCL's reported pairs. With collect false only the count grows, which keeps set
// insertion out of the timed runs.
struct PairCollector {
  std::set<std::pair<unsigned int, unsigned int>> pairs;
  std::size_t count = 0;
  bool collect = false;
};

// Called by FCL for each candidate pair, with data being the collector given to collide().
// Returning false tells the manager to go on; true would end the traversal at the first pair.
bool fclPairCallback(fcl::CollisionObjectd* o1, fcl::CollisionObjectd* o2, void* data) {
  PairCollector* c = static_cast<PairCollector*>(data);
  ++c->count;
  if (c->collect) {
    // The user data is the box index stored in the pointer itself, not an address to read from.
    unsigned int const a = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(o1->getUserData()));
    unsigned int const b = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(o2->getUserData()));
    // The smaller index goes first, so boxes 7 and 3 give (3, 7), the same form as the brute-force
    // pairs.
    c->pairs.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
  }
  return false;
}

struct FclScene {
  std::vector<std::unique_ptr<fcl::CollisionObjectd>> objects;
  // Holds plain pointers to the entries of objects. Being declared after them, it is destroyed
  // first, while those entries still exist.
  std::unique_ptr<fcl::BroadPhaseCollisionManagerd> manager;

  explicit FclScene(bool sap) {
    SapInputs const& in = sapInputs();
    if (sap)
      manager.reset(new fcl::SaPCollisionManagerd());
    else
      manager.reset(new fcl::DynamicAABBTreeCollisionManagerd());
    for (unsigned int i = 0; i < BoxCount; ++i) {
      OxVector const& h = in.halves[i];
      auto shape = std::make_shared<fcl::Boxd>(2 * h.x, 2 * h.y, 2 * h.z);
      objects.emplace_back(new fcl::CollisionObjectd(shape));
      objects.back()->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)));
      objects.back()->setTranslation(in.centres[0][i]);
      objects.back()->computeAABB();
      manager->registerObject(objects.back().get());
    }
    manager->setup();
  }

  // Moves all boxes to frame f and collects the pairs. The order matters: each object's AABB is
  // refreshed after its translation, the manager is updated after all objects, and only then are
  // pairs queried.
  void step(int f, PairCollector& c) {
    SapInputs const& in = sapInputs();
    for (unsigned int i = 0; i < BoxCount; ++i) {
      objects[i]->setTranslation(in.centres[f][i]);
      objects[i]->computeAABB();
    }
    manager->update();
    manager->collide(&c, fclPairCallback);
  }
};

// Copies one frame into the list type used to construct the processor; position i in the list is
// box i, the index later given to updateAABB.
OxXmlVectorType<OxAxisAlignedBoundingBox> frameList(int f) {
  OxXmlVectorType<OxAxisAlignedBoundingBox> list;
  for (OxAxisAlignedBoundingBox const& b : sapInputs().frames[f]) list.pushBack(b);
  return list;
}

// Reached only when all frames matched brute force, since a mismatch exits earlier. The total is
// 63 because frame 0 is used for set-up and not compared.
void reportSapMismatch(int sapMismatch, int treeMismatch) {
  std::fprintf(stderr,
               "sweep-and-prune: ours equals brute force in every frame; FCL SaP differs in %d, FCL tree in "
               "%d of %d frames\n",
               sapMismatch, treeMismatch, FrameCount - 1);
}

void checkSap() {
  // The benchmark library may call a benchmark function several times, and both sweep benchmarks
  // call this check; the flag limits the work to the first call.
  static bool checked = false;
  if (checked) return;
  checked = true;
  SapInputs const& in = sapInputs();
  OxIntervalIntersectionProcessor sap(frameList(0));
  FclScene fsap(true), ftree(false);
  int sapMismatch = 0, treeMismatch = 0;
  for (int f = 1; f < FrameCount; ++f) {
    // All boxes are given their new bounds first, and one update() then brings the pair set to
    // this frame before it is read.
    for (unsigned int i = 0; i < BoxCount; ++i) sap.updateAABB(in.frames[f][i], i);
    sap.update();
    PairCollector a, b;
    a.collect = b.collect = true;
    fsap.step(f, a);
    ftree.step(f, b);
    std::set<std::pair<unsigned int, unsigned int>> brute;
    // Tests each unordered pair once, 500 * 499 / 2 = 124750 tests per frame.
    for (unsigned int i = 0; i < BoxCount; ++i)
      for (unsigned int j = i + 1; j < BoxCount; ++j)
        if (in.frames[f][i].testIntersection(in.frames[f][j])) brute.insert({i, j});
    // The sets themselves are compared, but the message prints only their sizes, so two equal
    // numbers there mean the same count with different pairs.
    if (brute != sap.intersections())
      fail("brute force pair counts", double(sap.intersections().size()), double(brute.size()));
    // FCL's managers are reported, not required, to agree: ours is held to
    // the brute-force set above.
    if (a.pairs != sap.intersections()) ++sapMismatch;
    if (b.pairs != sap.intersections()) ++treeMismatch;
  }
  reportSapMismatch(sapMismatch, treeMismatch);
}

void BM_OxSweepAndPrune(benchmark::State& state) {
  checkSap();
  SapInputs const& in = sapInputs();
  // Starts at frame 0 and the loop moves to frame 1 first, so each iteration advances by exactly
  // one frame, with 63 followed by 0.
  OxIntervalIntersectionProcessor sap(frameList(0));
  int f = 0;
  std::size_t pairs = 0;
  for (auto _ : state) {
    f = (f + 1) % FrameCount;
    std::vector<OxAxisAlignedBoundingBox> const& boxes = in.frames[f];
    for (unsigned int i = 0; i < BoxCount; ++i) sap.updateAABB(boxes[i], i);
    sap.update();
    // The caller reads the pairs: walk them as FCL's callback sees them.
    for (auto const& p : sap.intersections()) pairs += p.first;
  }
  benchmark::DoNotOptimize(pairs);
}

// Argument 0 times FCL's sweep-and-prune manager and argument 1 its dynamic AABB tree. The scene
// is built outside the loop, so only motion, update and pair reporting are timed.
void BM_FclSaP(benchmark::State& state) {
  checkSap();
  FclScene scene(state.range(0) == 0);
  PairCollector c;
  int f = 0;
  for (auto _ : state) {
    f = (f + 1) % FrameCount;
    scene.step(f, c);
  }
  benchmark::DoNotOptimize(c.count);
}

BENCHMARK(BM_OxSweepAndPrune)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FclSaP)->ArgName("tree")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
