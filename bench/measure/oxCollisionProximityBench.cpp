// The collision proximity measure of the first of two 7-joint arms with
// capsule links (a ball base, seven capsules), as the collision-avoidance
// gradient evaluates it: every evaluation the own arm takes the next of 64
// joint configurations (so every cached distance is stale), the other arm
// stays. Interval processing on and off; each run reports its distance
// queries per evaluation and the time per query, the figure to compare with
// FCL's capsule-capsule distance (a benchmark-only dependency) on the same
// pairs and placements. The set-up checks that FCL's distances give the same
// penalty sum as the measure for every configuration.

#include <benchmark/benchmark.h>
#include <fcl/geometry/shape/capsule.h>
#include <fcl/narrowphase/collision_object.h>
#include <fcl/narrowphase/distance.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/oxFclTransform.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "measure/oxCollisionProximityFunction.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

unsigned const kConfigurations = 64;
unsigned const kJoints = 7;
double const kLinkLength = 0.22;
double const kRadius = 0.04;
double const kBaseRadius = 0.08;
double const kAvoidance = 0.15;
/// The base link's index as the link tables hold it.
unsigned const kBase = static_cast<unsigned>(-2);

OxCapsule capsule(OxVector const& a, OxVector const& b, double r) {
  OxCapsule shape(OxLineSegment(a, b), r);
  shape.addExplicitBoundingVolume(OxCapsule(OxLineSegment(a, b), r));
  return shape;
}

OxManipulatorLink link(unsigned k, std::string const& label) {
  OxDenavitHartenberg dh;
  dh.setDhA(kLinkLength);
  dh.setDhAlpha(k % 2 == 0 ? M_PI / 2 : -M_PI / 2);
  dh.setDhD(0.0);
  OxManipulatorLink link;
  link.setLinkKinematics(dh);
  // The capsule spans the link from its parent's frame to its own origin.
  link.setShape(capsule(OxVector(-kLinkLength, 0, 0), OxVector(0, 0, 0), kRadius));
  link.setLabel(label + std::to_string(k));
  return link;
}

/// One measured pair: (manipulator, link) twice, link kBase for a base.
struct Pair {
  unsigned m1, l1, m2, l2;
};

struct Scene {
  OxManipulatorSystem system;
  std::vector<OxManipulatorSystemState> states;
  /// frames[c][m][row]: primary frames of configuration c, row jointDof for the base.
  std::vector<std::vector<std::vector<fcl::Transform3d>>> frames;
  std::shared_ptr<fcl::CollisionGeometryd> linkGeometry =
      std::make_shared<fcl::Capsuled>(kRadius, kLinkLength);
  std::shared_ptr<fcl::CollisionGeometryd> baseGeometry = std::make_shared<fcl::Capsuled>(kBaseRadius, 0.0);
  fcl::Transform3d linkOffset = fcl::Transform3d::Identity();

  Scene() {
    for (unsigned m = 0; m < 2; ++m) {
      OxIndividualManipulator arm;
      arm.setShape(capsule(OxVector(0, 0, 0), OxVector(0, 0, 0), kBaseRadius));
      arm.setLabel(m == 0 ? "left" : "right");
      for (unsigned k = 0; k < kJoints; ++k) arm.addLinkToEndOfChain(link(k, arm.label()));
      arm.buildSelfCollisionLinkMap();
      // Every pair of links (the base included) that no joint joins.
      OxManipulatorSelfCollisionLinkMap map = arm.selfCollisionLinkMap();
      for (unsigned k = 1; k < kJoints; ++k)
        map.setLinkCollisionCanditateByIdentifier(arm.label(), arm.label() + std::to_string(k), true);
      for (unsigned i = 0; i < kJoints; ++i)
        for (unsigned k = i + 2; k < kJoints; ++k)
          map.setLinkCollisionCanditateByIdentifier(arm.label() + std::to_string(i),
                                                    arm.label() + std::to_string(k), true);
      arm.setSelfCollisionLinkMap(map);
      arm.fitAbsoluteBoundingSphere();
      system.addManipulator(arm);
    }
    // FCL's capsule lies along z about its centre.
    linkOffset.linear() = Eigen::AngleAxisd(M_PI / 2, fcl::Vector3d::UnitY()).toRotationMatrix();
    linkOffset.translation() = fcl::Vector3d(-kLinkLength / 2, 0, 0);

    std::mt19937 gen(7);
    std::uniform_real_distribution<double> angle(-1.5, 1.5);
    OxOrientation facing;
    facing.setFromAngleAxis(M_PI, OxVector(0, 0, 1));
    std::vector<double> other(kJoints);
    for (double& q : other) q = angle(gen);
    OxSystemActiveState active;
    std::vector<Pair> const pairs = exhaustivePairs();
    // Configurations in which no measured pair penetrates: FCL reports no
    // penetration depth to compare with.
    while (states.size() < kConfigurations) {
      OxXmlVectorType<OxPositionState> positions;
      OxXmlVectorType<OxVelocityState> velocities;
      for (unsigned m = 0; m < 2; ++m) {
        OxPositionState p;
        p.setCoordSysXForm(m == 0 ? Csx() : Csx(OxVector(0.9, 0.05, 0.0), facing));
        p.jointPositions().resize(kJoints);
        for (unsigned k = 0; k < kJoints; ++k) p.jointPositions()[k].value() = m == 0 ? angle(gen) : other[k];
        positions.pushBack(p);
        OxVelocityState v;
        v.jointVelocities().resize(kJoints);
        velocities.pushBack(v);
      }
      OxManipulatorSystemState state;
      state.setPositionStates(positions);
      state.setVelocityStates(velocities);
      active.setNonredundantState(state);
      std::vector<std::vector<fcl::Transform3d>> placed(2);
      for (unsigned m = 0; m < 2; ++m)
        for (unsigned row = 0; row <= kJoints; ++row)
          placed[m].push_back(OxBench::toFcl(linkAt(m, row).primaryFrameInSystem(
              active.manipulatorActiveStateVector()[m].activePositionState())));
      bool apart = true;
      for (Pair const& p : pairs) apart = apart && fclPair(placed, p) >= 0.0;
      if (!apart) continue;
      states.push_back(state);
      frames.push_back(placed);
    }
  }

  OxManipulatorLink const& linkAt(unsigned m, unsigned row) const {
    OxIndividualManipulator const& arm = system.manipulators()[m];
    return row == kJoints ? arm : *arm.linkByIndex(row);
  }
  static unsigned row(unsigned l) { return l == kBase ? kJoints : l; }

  /// The pairs the exhaustive walk measures: own pairs the link map lets
  /// collide, and every own link against every link of the other arm.
  std::vector<Pair> exhaustivePairs() const {
    OxIndividualManipulator const& own = system.manipulators()[0];
    std::vector<Pair> pairs;
    for (unsigned i = 0; i <= kJoints; ++i) {
      unsigned const li = i == kJoints ? kBase : i;
      for (unsigned k = i; k <= kJoints; ++k) {
        unsigned const lk = k == kJoints ? kBase : k;
        if (own.canCollide(li, lk)) pairs.push_back({0, li, 0, lk});
      }
      for (unsigned k = 0; k <= kJoints; ++k) pairs.push_back({0, li, 1, k == kJoints ? kBase : k});
    }
    return pairs;
  }

  /// The pairs the interval walk measures in the given active state.
  unsigned intervalPairCount(OxSystemActiveState& active) const {
    OxIndividualManipulator const& own = system.manipulators()[0];
    unsigned count = 0;
    for (auto const& p : active.systemActiveBoundingBoxState().intersectionList(
             system, active.manipulatorActiveStateVector())) {
      unsigned const ma = p.first.first, mb = p.second.first;
      if (ma == mb ? (ma == 0 && p.first.second != p.second.second &&
                      own.canCollide(p.first.second, p.second.second))
                   : (ma == 0 || mb == 0))
        ++count;
    }
    return count;
  }

  double fclPair(unsigned c, Pair const& p) const { return fclPair(frames[c], p); }
  double fclPair(std::vector<std::vector<fcl::Transform3d>> const& placed, Pair const& p) const {
    auto object = [&](unsigned m, unsigned l) {
      return l == kBase ? fcl::CollisionObjectd(baseGeometry, placed[m][kJoints])
                        : fcl::CollisionObjectd(linkGeometry, placed[m][l] * linkOffset);
    };
    fcl::CollisionObjectd a = object(p.m1, p.l1);
    fcl::CollisionObjectd b = object(p.m2, p.l2);
    fcl::DistanceRequestd request;
    request.gjk_solver_type = fcl::GST_INDEP;
    fcl::DistanceResultd result;
    fcl::distance(&a, &b, request, result);
    return result.min_distance;
  }
};

/// The measure wired to a system active state.
struct Measure {
  explicit Measure(Scene const& s, bool intervals) {
    active.setNonredundantState(s.states[0]);
    function.setManipulator(&s.system.manipulators()[0]);
    function.setManipulatorSystem(&s.system);
    function.setManipulatorActiveStateVector(&active.manipulatorActiveStateVector());
    function.setActiveProximityState(&active.shapeProximityState());
    function.setActiveBoundingBoxState(&active.systemActiveBoundingBoxState());
    function.setAvoidanceDistance(kAvoidance);
    function.setBoundaryValue(30.0);
    function.setPrecisionLevel(0);
    function.setUseIntervalProcessing(intervals);
  }
  double evaluate(Scene const& s, unsigned c) {
    active.setManipulatorNonredundantPositionState(s.states[c].positionStates()[0], 0);
    return function.evaluate(active.manipulatorActiveStateVector()[0]);
  }
  OxSystemActiveState active;
  OxCollisionProximityFunction function;
};

double penalty(double d) {
  return d < kAvoidance ? 30.0 * std::pow(kAvoidance - d, 2) / std::pow(kAvoidance, 2) : 0.0;
}

Scene const& scene() {
  static Scene const s = [] {
    Scene made;
    Measure measure(made, false);
    std::vector<Pair> const pairs = made.exhaustivePairs();
    unsigned active = 0;
    for (unsigned c = 0; c < kConfigurations; ++c) {
      double fclSum = 0.0;
      for (Pair const& p : pairs) {
        double const d = made.fclPair(c, p);
        fclSum += penalty(d);
      }
      double const ox = measure.evaluate(made, c);
      if (std::fabs(ox - fclSum) > 1e-6 * (1.0 + fclSum)) {
        std::fprintf(stderr, "configuration %u: measure %.12g, FCL penalty sum %.12g\n", c, ox, fclSum);
        std::exit(1);
      }
      if (ox > 0.0) ++active;
    }
    std::fprintf(stderr, "measure agrees with FCL on %u configurations (%u with pairs inside %.2f)\n",
                 kConfigurations, active, kAvoidance);
    return made;
  }();
  return s;
}

/// Distance queries per configuration: what the walk measures.
std::vector<unsigned> queryCounts(Scene const& s, bool intervals) {
  std::vector<unsigned> counts(kConfigurations, s.exhaustivePairs().size());
  if (!intervals) return counts;
  OxSystemActiveState active;
  for (unsigned c = 0; c < kConfigurations; ++c) {
    active.setNonredundantState(s.states[c]);
    counts[c] = s.intervalPairCount(active);
  }
  return counts;
}

/// Reports the queries per evaluation and the time per query.
void report(benchmark::State& st, double queries) {
  st.counters["queries/eval"] = benchmark::Counter(queries / st.iterations());
  st.counters["time/query"] =
      benchmark::Counter(queries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void oxMeasure(benchmark::State& st, bool intervals) {
  Scene const& s = scene();
  Measure m(s, intervals);
  std::vector<unsigned> const counts = queryCounts(s, intervals);
  double queries = 0.0;
  unsigned c = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(m.evaluate(s, c));
    queries += counts[c];
    c = (c + 1) % kConfigurations;
  }
  report(st, queries);
}

/// FCL on the exhaustive pairs, with the same penalty sum.
void fclPenalty(benchmark::State& st) {
  Scene const& s = scene();
  std::vector<Pair> const pairs = s.exhaustivePairs();
  double queries = 0.0;
  unsigned c = 0;
  for (auto _ : st) {
    double sum = 0.0;
    for (Pair const& p : pairs) sum += penalty(s.fclPair(c, p));
    benchmark::DoNotOptimize(sum);
    queries += pairs.size();
    c = (c + 1) % kConfigurations;
  }
  report(st, queries);
}

BENCHMARK_CAPTURE(oxMeasure, AllPairs_Ox, false);
BENCHMARK_CAPTURE(oxMeasure, Intervals_Ox, true);
BENCHMARK(fclPenalty)->Name("AllPairs_Fcl");

}  // namespace

BENCHMARK_MAIN();
