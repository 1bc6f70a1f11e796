// The box's closed-form segment, triangle and box distances against FCL on
// the same random inputs: FCL has no closed form for any of them, so both of its
// GJK solvers are timed (libccd's and its own), the segment as a capsule of
// radius 0. Each set-up first checks the box against libccd's solver.

#include <benchmark/benchmark.h>
#include <fcl/geometry/shape/box.h>
#include <fcl/geometry/shape/capsule.h>
#include <fcl/narrowphase/detail/gjk_solver_indep.h>
#include <fcl/narrowphase/detail/gjk_solver_libccd.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

constexpr int InputCount = 1024;
constexpr double AgreementTolerance = 1e-6;

using Csx = OxCoordinateSystemTransformation;
using Vec = fcl::Vector3d;

Vec toFcl(OxVector const& v) { return Vec(v.x, v.y, v.z); }

fcl::Transform3d toFcl(Csx const& xf) {
  fcl::Transform3d tf = fcl::Transform3d::Identity();
  OxOrientation const& q = xf.orientation();
  tf.linear() = fcl::Quaterniond(q.q0(), q.q1(), q.q2(), q.q3()).toRotationMatrix();
  tf.translation() = toFcl(xf.translation());
  return tf;
}

struct Inputs {
  std::vector<OxBox> boxes;
  std::vector<OxLineSegment> segments;
  std::vector<OxGeomTriangle> triangles;
  std::vector<OxBox> others;
  // FCL forms of the same data: the box centred at its frame, the segment as
  // a capsule along z about its midpoint.
  std::vector<fcl::Boxd> fBoxes;
  std::vector<fcl::Transform3d> fBoxPlaces;
  std::vector<fcl::Capsuled> fSegments;
  std::vector<fcl::Transform3d> fSegmentPlaces;
  std::vector<Vec> fTri[3];
  std::vector<fcl::Boxd> fOthers;
  std::vector<fcl::Transform3d> fOtherPlaces;

  Inputs() {
    std::mt19937 gen(2027);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto point = [&](double half) { return OxVector(half * u(gen), half * u(gen), half * u(gen)); };
    for (int i = 0; i < InputCount; ++i) {
      OxOrientation const q(u(gen), u(gen), u(gen), u(gen));
      OxVector const e(0.3 + 0.7 * std::fabs(u(gen)), 0.3 + 0.7 * std::fabs(u(gen)),
                       0.3 + 0.7 * std::fabs(u(gen)));
      boxes.emplace_back(Csx(point(0.5), q), e);
      OxVector const a = point(3.0);
      segments.emplace_back(a, a + point(1.5));
      OxVector const c = point(3.0);
      triangles.emplace_back(c, c + point(1.0), c + point(1.0));
    }
    // Drawn after the others, so that the segment and triangle inputs stay
    // as they were.
    for (int i = 0; i < InputCount; ++i) {
      OxOrientation const q(u(gen), u(gen), u(gen), u(gen));
      OxVector const e(0.3 + 0.7 * std::fabs(u(gen)), 0.3 + 0.7 * std::fabs(u(gen)),
                       0.3 + 0.7 * std::fabs(u(gen)));
      others.emplace_back(Csx(point(3.0), q), e);
      fOthers.emplace_back(2 * e.x, 2 * e.y, 2 * e.z);
      fOtherPlaces.push_back(toFcl(others.back().primaryFrame()));
    }
    for (int i = 0; i < InputCount; ++i) {
      OxBox const& b = boxes[i];
      fBoxes.emplace_back(2 * b.extent(0), 2 * b.extent(1), 2 * b.extent(2));
      fBoxPlaces.push_back(toFcl(b.primaryFrame()));
      OxLineSegment const& s = segments[i];
      fSegments.emplace_back(0.0, s.length());
      fcl::Transform3d tf = fcl::Transform3d::Identity();
      tf.linear() = fcl::Quaterniond::FromTwoVectors(Vec(0, 0, 1), toFcl(s.delta())).toRotationMatrix();
      tf.translation() = toFcl(s.center());
      fSegmentPlaces.push_back(tf);
      OxGeomTriangle const& t = triangles[i];
      fTri[0].push_back(toFcl(t.origin()));
      fTri[1].push_back(toFcl(t.origin() + t.edge0()));
      fTri[2].push_back(toFcl(t.origin() + t.edge1()));
    }
  }
};

Inputs& inputs() {
  static Inputs data;
  return data;
}

fcl::detail::GJKSolver_libccd<double> const theCcdSolver;
fcl::detail::GJKSolver_indep<double> const theIndepSolver;

// A negative value stands for contact.
template <class Solver>
double fclSegment(Solver const& solver, Inputs const& in, int i) {
  double d = -1.0;
  if (!solver.shapeDistance(in.fBoxes[i], in.fBoxPlaces[i], in.fSegments[i], in.fSegmentPlaces[i], &d))
    return -1.0;
  return d;
}

template <class Solver>
double fclTriangle(Solver const& solver, Inputs const& in, int i) {
  double d = -1.0;
  if (!solver.shapeTriangleDistance(in.fBoxes[i], in.fBoxPlaces[i], in.fTri[0][i], in.fTri[1][i],
                                    in.fTri[2][i], &d))
    return -1.0;
  return d;
}

template <class Solver>
double fclBox(Solver const& solver, Inputs const& in, int i) {
  double d = -1.0;
  if (!solver.shapeDistance(in.fBoxes[i], in.fBoxPlaces[i], in.fOthers[i], in.fOtherPlaces[i], &d)) return -1.0;
  return d;
}

double oxBoxBox(Inputs const& in, int i) { return in.boxes[i].distanceTo(in.others[i], Csx()); }
double ccdBoxBox(Inputs const& in, int i) { return fclBox(theCcdSolver, in, i); }
double indepBoxBox(Inputs const& in, int i) { return fclBox(theIndepSolver, in, i); }
double oxBoxSegment(Inputs const& in, int i) { return in.boxes[i].distanceTo(in.segments[i]); }
double ccdBoxSegment(Inputs const& in, int i) { return fclSegment(theCcdSolver, in, i); }
double indepBoxSegment(Inputs const& in, int i) { return fclSegment(theIndepSolver, in, i); }
double oxBoxTriangle(Inputs const& in, int i) { return in.boxes[i].distanceTo(in.triangles[i]); }
double ccdBoxTriangle(Inputs const& in, int i) { return fclTriangle(theCcdSolver, in, i); }
double indepBoxTriangle(Inputs const& in, int i) { return fclTriangle(theIndepSolver, in, i); }

using Query = double (*)(Inputs const&, int);

/// The box and libccd's solver must agree before any is timed: the same
/// distance where the pair is apart, and 0 from the box where libccd finds
/// contact. FCL's own solver stops on a coarser test (off by up to a few
/// hundredths on these inputs, where the box matches dense sampling); its
/// misses beyond the tolerance are counted, not refused.
bool agree(benchmark::State& state, Query ours, Query ccd, Query indep) {
  Inputs const& in = inputs();
  int separated = 0, indepOff = 0;
  for (int i = 0; i < InputCount; ++i) {
    double const a = ours(in, i);
    double const b = ccd(in, i);
    bool const ok = b <= 0.0 ? a <= AgreementTolerance : std::fabs(a - b) <= AgreementTolerance;
    if (!ok) {
      state.SkipWithError(
          ("input " + std::to_string(i) + ": " + std::to_string(a) + " against libccd's " + std::to_string(b))
              .c_str());
      return false;
    }
    double const c = indep(in, i);
    if (c <= 0.0 ? a > AgreementTolerance : std::fabs(a - c) > AgreementTolerance) ++indepOff;
    if (a > 0.0) ++separated;
  }
  state.counters["separated"] = separated;
  state.counters["indepOff"] = indepOff;
  return true;
}

void run(benchmark::State& state, Query query, Query ours, Query ccd, Query indep) {
  if (!agree(state, ours, ccd, indep)) return;
  Inputs const& in = inputs();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(query(in, i));
    i = (i + 1) & (InputCount - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

#define OX_BOX_BENCHMARKS(name)                                                                              \
  void BM_Ox##name(benchmark::State& state) { run(state, ox##name, ox##name, ccd##name, indep##name); }      \
  void BM_FclCcd##name(benchmark::State& state) { run(state, ccd##name, ox##name, ccd##name, indep##name); } \
  void BM_FclIndep##name(benchmark::State& state) {                                                          \
    run(state, indep##name, ox##name, ccd##name, indep##name);                                               \
  }                                                                                                          \
  BENCHMARK(BM_Ox##name);                                                                                    \
  BENCHMARK(BM_FclCcd##name);                                                                                \
  BENCHMARK(BM_FclIndep##name)

OX_BOX_BENCHMARKS(BoxSegment);
OX_BOX_BENCHMARKS(BoxTriangle);
OX_BOX_BENCHMARKS(BoxBox);
