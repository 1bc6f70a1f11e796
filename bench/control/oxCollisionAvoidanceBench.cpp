// The collision-avoidance gradient of two 7-joint arms whose base and links
// are capsules, against FCL's capsule-capsule distance (a benchmark-only
// dependency) on the same capsules and placements.
//
// The arms (tests/control/oxCapsuleArms.h) face each other 0.8 apart; arm 0 is differentiated with a free
// base and no null-space basis, so one gradient evaluates the collision
// measure 1 + 13 times (the state, then each joint and base direction).
// Each measure evaluation measures its pairs: without interval processing
// every self-collision candidate pair of arm 0 and all 8 x 8 link pairs of
// the two arms; with it only the pairs whose boxes (grown by the avoidance
// distance) overlap.
//
// Every iteration loads the next of 64 joint configurations (so every
// cached frame, box and distance is stale). The counters give the distance
// queries per measure evaluation and the time per query; the FCL side
// times fcl::distance over the same pairs from precomputed frames. The
// set-up checks, for every configuration, that the measure equals the
// penalty summed from FCL's distances and that interval processing gives
// the same sum.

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
#include "control/expressions/oxControlExpressionCollisionAvoidanceAB.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "measure/oxCollisionProximityFunction.h"
#include "tests/control/oxCapsuleArms.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

using namespace OxCapsuleArms;
unsigned const kRows = kJoints + 1;  // links 0..6, then the base
unsigned const kConfigurations = 64;
double const kAvoidance = 0.3;
double const kExponent = 2.0;
double const kBoundary = 100.0;

/// A link row of a manipulator: link index 0..6, or kJoints for the base.
struct Row {
  unsigned manipulator, row;
};

struct Scene {
  OxStatedSystem stated;
  std::vector<OxManipulatorSystemState> states;
  /// frames[c][m][row]: the capsules' placements (FCL form) in configuration c.
  std::vector<std::vector<std::vector<fcl::Transform3d>>> frames;
  std::shared_ptr<fcl::CollisionGeometryd> linkGeometry, baseGeometry;
  fcl::Transform3d linkOffset, baseOffset;
  /// The pairs the measure visits without interval processing.
  std::vector<std::pair<Row, Row>> pairs;

  Scene() {
    linkGeometry = std::make_shared<fcl::Capsuled>(kLinkRadius, kLinkLength);
    baseGeometry = std::make_shared<fcl::Capsuled>(kBaseRadius, kBaseHeight);
    // FCL's capsule lies along z about its centre.
    linkOffset = fcl::Transform3d::Identity();
    linkOffset.linear() = Eigen::AngleAxisd(M_PI / 2, fcl::Vector3d::UnitY()).toRotationMatrix();
    linkOffset.translation() = fcl::Vector3d(-kLinkLength / 2, 0, 0);
    baseOffset = fcl::Transform3d::Identity();
    baseOffset.translation() = fcl::Vector3d(0, 0, -kBaseHeight / 2);
    stated.setSystem(OxCapsuleArms::system());

    OxIndividualManipulator const& own = stated.system().manipulators()[0];
    for (unsigned i = 0; i < kRows; ++i)
      for (unsigned k = i; k < kRows; ++k)
        if (own.canCollide(linkAt(0, i).linkIndex(), linkAt(0, k).linkIndex()))
          pairs.push_back({{0, i}, {0, k}});
    for (unsigned i = 0; i < kRows; ++i)
      for (unsigned k = 0; k < kRows; ++k) pairs.push_back({{0, i}, {1, k}});

    // Configurations without contact: FCL's distance does not give the
    // depth of a penetration.
    std::mt19937 gen(7);
    OxSystemActiveState active;
    while (states.size() < kConfigurations) {
      OxManipulatorSystemState const state = randomState(gen);
      active.setNonredundantState(state);
      std::vector<std::vector<fcl::Transform3d>> placed(2);
      for (unsigned m = 0; m < 2; ++m)
        for (unsigned row = 0; row < kRows; ++row)
          placed[m].push_back(OxBench::toFcl(linkAt(m, row).primaryFrameInSystem(
              active.manipulatorActiveStateVector()[m].activePositionState())));
      frames.push_back(placed);
      bool contact = false;
      for (auto const& p : pairs)
        contact = contact || fclDistance(frames.size() - 1, p.first, p.second) <= 0.0;
      if (contact)
        frames.pop_back();
      else
        states.push_back(state);
    }
  }

  OxManipulatorLink const& linkAt(unsigned m, unsigned row) const {
    OxIndividualManipulator const& arm = stated.system().manipulators()[m];
    return row == kJoints ? arm : *arm.linkByIndex(row);
  }

  double fclDistance(unsigned c, Row a, Row b) const {
    fcl::DistanceRequestd request;
    request.gjk_solver_type = fcl::GST_INDEP;
    fcl::DistanceResultd result;
    bool const baseA = a.row == kJoints, baseB = b.row == kJoints;
    fcl::CollisionObjectd x(baseA ? baseGeometry : linkGeometry,
                            frames[c][a.manipulator][a.row] * (baseA ? baseOffset : linkOffset));
    fcl::CollisionObjectd y(baseB ? baseGeometry : linkGeometry,
                            frames[c][b.manipulator][b.row] * (baseB ? baseOffset : linkOffset));
    fcl::distance(&x, &y, request, result);
    return result.min_distance;
  }

  /// The measure's penalty from FCL's distances of the same pairs.
  double fclPenalty(unsigned c) const {
    double const d0 = std::pow(kAvoidance, kExponent);
    double sum = 0.0;
    for (auto const& p : pairs) {
      double const d = fclDistance(c, p.first, p.second);
      if (d < kAvoidance) sum += kBoundary * std::pow(kAvoidance - d, kExponent) / d0;
    }
    return sum;
  }
};

/// A velocity control system over the scene whose arm-0 description is the
/// collision-avoidance gradient (free base); its container is the context.
struct Controller {
  OxVelocityControlSystem system;

  Controller(Scene& scene, bool intervals) {
    OxControlExpressionCollisionAvoidanceAB gradient;
    gradient.setExponent(kExponent);
    gradient.setAvoidanceDistance(kAvoidance);
    gradient.setBoundaryValue(kBoundary);
    gradient.setCheckSelfCollision(true);
    gradient.setCheckEnvironmentCollisions(true);
    gradient.setUseIntervalProcessing(intervals);
    OxVelocityControlSystem::DescriptionLists lists(2);
    for (unsigned m = 0; m < 2; ++m) {
      OxIndividualVelocityControlDescription d;
      OxControlExpressionContainer container;
      container.setTopElement(gradient);
      d.setControlExpression(container);
      d.setIsFixedBase(m != 0);
      lists[m].pushBack(d);
    }
    system.setControlDescriptionVectors(lists);
    scene.stated.setState(scene.states[0]);
    system.setStatedSystem(&scene.stated);
  }

  void load(Scene& scene, unsigned c) {
    scene.stated.setState(scene.states[c]);
    system.resetActiveStates();
  }
  OxVelocityControlData const& gradient() const { return system.controlExpressionContainer(0).value(); }
  /// A measure configured as the expression configures its own.
  OxCollisionProximityFunction const& measure(Scene const& scene, bool intervals) {
    OxSystemActiveState& active = const_cast<OxSystemActiveState&>(system.systemActiveState());
    m_measure.setManipulator(&scene.stated.system().manipulators()[0]);
    m_measure.setManipulatorSystem(&scene.stated.system());
    m_measure.setManipulatorActiveStateVector(&active.manipulatorActiveStateVector());
    m_measure.setActiveProximityState(&active.shapeProximityState());
    m_measure.setActiveBoundingBoxState(&active.systemActiveBoundingBoxState());
    m_measure.setExponent(kExponent);
    m_measure.setAvoidanceDistance(kAvoidance);
    m_measure.setBoundaryValue(kBoundary);
    m_measure.setUseIntervalProcessing(intervals);
    return m_measure;
  }
  OxManipulatorActiveState& own() const { return system.activeStates()[0]; }

private:
  OxCollisionProximityFunction m_measure;
};

/// The distance queries of one measure evaluation with interval processing:
/// the box pairs that the measure keeps.
unsigned intervalQueries(Controller& controller, Scene const& scene) {
  OxSystemActiveState& active = const_cast<OxSystemActiveState&>(controller.system.systemActiveState());
  auto const& list = active.systemActiveBoundingBoxState().intersectionList(
      scene.stated.system(), active.manipulatorActiveStateVector());
  OxIndividualManipulator const& own = scene.stated.system().manipulators()[0];
  unsigned count = 0;
  for (auto const& entry : list) {
    unsigned const ma = entry.first.first, mb = entry.second.first;
    if (ma == mb)
      count += ma == 0 && entry.first.second != entry.second.second &&
               own.canCollide(entry.first.second, entry.second.second);
    else
      count += ma == 0 || mb == 0;
  }
  return count;
}

Scene& scene() {
  static Scene s;
  static bool const checked = [] {
    Controller plain(s, false), intervals(s, true);
    double queries = 0.0;
    for (unsigned c = 0; c < kConfigurations; ++c) {
      plain.load(s, c);
      intervals.load(s, c);
      plain.gradient();
      intervals.gradient();
      double const ox = plain.measure(s, false).evaluate(plain.own());
      double const boxed = intervals.measure(s, true).evaluate(intervals.own());
      double const reference = s.fclPenalty(c);
      if (std::fabs(ox - reference) > 1e-6 * (1.0 + reference) || std::fabs(boxed - ox) > 1e-9 * (1.0 + ox)) {
        std::fprintf(stderr, "configuration %u: measure %.12g, with intervals %.12g, from FCL %.12g\n", c, ox,
                     boxed, reference);
        std::exit(1);
      }
      queries += intervalQueries(intervals, s);
    }
    std::fprintf(
        stderr,
        "measure agrees with FCL on %u configurations; %zu queries per evaluation without intervals, "
        "%.1f with\n",
        kConfigurations, s.pairs.size(), queries / kConfigurations);
    return true;
  }();
  (void)checked;
  return s;
}

/// Reports the queries per measure evaluation and the time per query.
void count(benchmark::State& st, double queriesPerEvaluation, double evaluationsPerIteration) {
  st.counters["queries/eval"] = queriesPerEvaluation;
  st.counters["time/query"] =
      benchmark::Counter(queriesPerEvaluation * evaluationsPerIteration * double(st.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// One gradient per iteration (14 measure evaluations), a new configuration
/// each time.
void oxGradient(benchmark::State& st, bool intervals) {
  Scene& s = scene();
  Controller controller(s, intervals);
  double queries = 0.0;
  for (unsigned c = 0; c < kConfigurations; ++c) {
    controller.load(s, c);
    controller.gradient();  // sets the box tolerance
    queries += intervals ? intervalQueries(controller, s) : s.pairs.size();
  }
  unsigned c = 0;
  for (auto _ : st) {
    controller.load(s, c);
    benchmark::DoNotOptimize(controller.gradient()[0][0]);
    c = (c + 1) % kConfigurations;
  }
  count(st, queries / kConfigurations, 1.0 + kJoints + 6);
}

/// One measure evaluation per iteration at a configuration whose frames are
/// cached: the queries alone.
void oxMeasure(benchmark::State& st, bool intervals) {
  Scene& s = scene();
  Controller controller(s, intervals);
  controller.load(s, 0);
  controller.gradient();
  double const queries = intervals ? intervalQueries(controller, s) : s.pairs.size();
  OxCollisionProximityFunction const& measure = controller.measure(s, intervals);
  for (auto _ : st) benchmark::DoNotOptimize(measure.evaluate(controller.own()));
  count(st, queries, 1.0);
}

/// fcl::distance over the same pairs, a new configuration each time.
void fclPairs(benchmark::State& st) {
  Scene& s = scene();
  unsigned c = 0;
  for (auto _ : st) {
    double best = 1e300;
    for (auto const& p : s.pairs) best = std::min(best, s.fclDistance(c, p.first, p.second));
    benchmark::DoNotOptimize(best);
    c = (c + 1) % kConfigurations;
  }
  count(st, s.pairs.size(), 1.0);
}

BENCHMARK_CAPTURE(oxGradient, Plain_Ox, false);
BENCHMARK_CAPTURE(oxGradient, Intervals_Ox, true);
BENCHMARK_CAPTURE(oxMeasure, Plain_Ox, false);
BENCHMARK_CAPTURE(oxMeasure, Intervals_Ox, true);
BENCHMARK(fclPairs);

}  // namespace

BENCHMARK_MAIN();
