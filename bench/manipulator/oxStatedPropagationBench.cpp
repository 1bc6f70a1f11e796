// Propagation with collision handling of a stated system of two 7-joint
// arms (capsule and box links) over a table, through 1,000 steps of
// sinusoidal joint motion with collision mode 1, and its parts: the broad
// phase alone (sweep and prune over the link boxes) and the broad phase
// with the narrow phase of its candidate pairs, against FCL's
// DynamicAABBTreeCollisionManager with fcl::distance on each candidate pair
// of the same scene (benchmark-only dependency).
//
// Two tables: /0 one box of 2 x 0.1 x 1.2, /1 the same slab as 4 x 3 tiles
// on one manipulator. The broad phase boxes each link around the capsule
// bounding volume of its shape, and a capsule around a thin slab is fat
// (radius 0.85 for the one box): with it every arm link within 0.8 of the
// table is a candidate pair, with the tiles few are.
//
// Both sides see the same 1,000 states (those our mode-1 propagation
// visits) and both take the link frames from the same forward kinematics;
// only pairs of links of different manipulators are tested on either side
// (the arms' self-collision maps exclude every pair). Before timing, the
// collision verdict of every manipulator in every state, and every
// cross-manipulator link distance in a sample of states, are checked to
// agree with FCL's.
#include <benchmark/benchmark.h>
#include <fcl/broadphase/broadphase_dynamic_AABB_tree.h>
#include <fcl/geometry/shape/box.h>
#include <fcl/geometry/shape/capsule.h>
#include <fcl/narrowphase/collision_object.h>
#include <fcl/narrowphase/distance.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "bench/oxFclTransform.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"

using OxBench::allocationCount;
using OxBench::countAllocations;

namespace {

constexpr unsigned int kJoints = 7;
constexpr unsigned int kSteps = 1000;
constexpr double kDt = 0.01;
constexpr double kLinkLength = 0.16;
constexpr double kRadius = 0.04;

using Csx = OxCoordinateSystemTransformation;

/// Link k of an arm: capsules on even links, boxes on odd ones, each along
/// the link's DH x axis from the previous joint to its own frame.
struct LinkGeometry {
  bool capsule;
  Csx placement;  // of the FCL shape in the link's primary frame
};

LinkGeometry geometryOf(unsigned int k) {
  if (k % 2 == 0) {
    // FCL's capsule lies along z about its centre.
    OxOrientation const zToX(std::cos(M_PI / 4), 0.0, std::sin(M_PI / 4), 0.0);
    return {true, Csx(OxVector(-kLinkLength / 2, 0, 0), zToX)};
  }
  return {false, Csx(OxVector(-kLinkLength / 2, 0, 0))};
}

OxIndividualManipulator arm(std::string const& label, OxVector const& base) {
  OxIndividualManipulator m;
  m.setLabel(label);
  m.setShape(OxBox(Csx(OxVector(0, 0, 0)), OxVector(0.08, 0.08, 0.08)));
  Csx placement(base, OxOrientation(std::cos(-M_PI / 4), std::sin(-M_PI / 4), 0.0, 0.0));
  m.setCoordSysXForm(placement);
  for (unsigned int k = 0; k < kJoints; ++k) {
    OxDenavitHartenberg dh;
    dh.setDhA(kLinkLength);
    dh.setDhAlpha(k % 2 == 0 ? M_PI / 2 : -M_PI / 2);
    OxManipulatorLink link;
    link.setLinkKinematics(dh);
    if (k % 2 == 0)
      link.setShape(OxCapsule(OxLineSegment(OxVector(-kLinkLength, 0, 0), OxVector(0, 0, 0)), kRadius));
    else
      link.setShape(OxBox(geometryOf(k).placement, OxVector(kLinkLength / 2, kRadius, kRadius)));
    link.setLabel(label + "-" + std::to_string(k));
    m.addLinkToEndOfChain(link);
  }
  m.buildSelfCollisionLinkMap();
  m.fitAbsoluteBoundingSphere();
  return m;
}

/// A box of the table: centre and half extents. The table is one box of
/// 2 x 0.1 x 1.2, or the same slab as 4 x 3 tiles.
struct TableBox {
  OxVector center;
  OxVector halfExtents;
};

std::vector<TableBox> tableBoxes(bool tiled) {
  if (!tiled) return {{OxVector(0, -0.05, 0), OxVector(1.0, 0.05, 0.6)}};
  std::vector<TableBox> tiles;
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k)
      tiles.push_back({OxVector(-0.75 + 0.5 * i, -0.05, -0.4 + 0.4 * k), OxVector(0.25, 0.05, 0.2)});
  return tiles;
}

/// The table as one manipulator: the first box on its base, every other box
/// on a link of its own without a joint transformation (so the tiles never
/// collide with each other: the self-collision map excludes every pair).
OxIndividualManipulator table(std::vector<TableBox> const& boxes) {
  OxIndividualManipulator m;
  m.setLabel("table");
  m.setShape(OxBox(Csx(boxes[0].center), boxes[0].halfExtents));
  for (unsigned int t = 1; t < boxes.size(); ++t) {
    OxManipulatorLink tile;
    tile.setShape(OxBox(Csx(boxes[t].center), boxes[t].halfExtents));
    tile.setLabel("tile" + std::to_string(t));
    m.addChild(tile);
  }
  m.buildSelfCollisionLinkMap();
  m.fitAbsoluteBoundingSphere();
  return m;
}

double jointRate(unsigned int arm, unsigned int k, double t) {
  double const amplitude = 0.5 + 0.05 * k;
  double const omega = 1.3 + 0.37 * k + 0.5 * arm;
  return amplitude * omega * std::cos(omega * t + 0.7 * k + arm);
}

/// The scene and the states that mode-1 propagation visits.
struct Scene {
  OxStatedSystem stated;
  OxManipulatorSystemState initial;
  std::vector<OxManipulatorSystemState> visited;
  unsigned int collidingSteps = 0;

  std::vector<TableBox> tables;

  explicit Scene(bool tiled) : tables(tableBoxes(tiled)) {
    OxManipulatorSystem system;
    system.addManipulator(arm("left", OxVector(-0.3, 0.8, 0)));
    system.addManipulator(arm("right", OxVector(0.3, 0.8, 0)));
    system.addManipulator(table(tables));
    stated.setSystem(system);
    stated.addCompatibleState();
    initial = stated.state();
    for (unsigned int a = 0; a < 2; ++a)
      for (unsigned int k = 0; k < kJoints; ++k)
        initial.positionStates()[a].jointPositions()[k].value() =
            (k == 0 && a == 0 ? M_PI : 0.0) + 0.3 * std::sin(1.0 + k + a);
    stated.setState(initial);
    OxStatedSystem::PropagationResults results;
    std::vector<OxVelocityState> rates;
    for (unsigned int step = 0; step < kSteps; ++step) {
      setRates(stated, step, rates);
      stated.propagateSelfTo(stated.state().time() + kDt, results, nullptr, 1, 1.0, 1);
      if (results.size() > 0 && results[0].collisionOccurred()) ++collidingSteps;
      visited.push_back(stated.state());
    }
    stated.setState(initial);
  }

  /// The joint rates of the step; `scratch` holds the two arms' velocity
  /// states between steps, so that setting them allocates nothing.
  static void setRates(OxStatedSystem& stated, unsigned int step, std::vector<OxVelocityState>& scratch) {
    double const t = step * kDt;
    if (scratch.size() != 2)
      scratch = {stated.state().velocityStates()[0], stated.state().velocityStates()[1]};
    for (unsigned int a = 0; a < 2; ++a) {
      OxVelocityState& v = scratch[a];
      for (unsigned int k = 0; k < kJoints; ++k) v.jointVelocities()[k].value() = jointRate(a, k, t);
      stated.setIndividualVelocityState(a, v);
    }
  }
};

/// Scene 0 has the one-box table, scene 1 the tiled one.
Scene& scene(int which) {
  static Scene one(false);
  static Scene tiled(true);
  return which == 0 ? one : tiled;
}

using OxBench::toFcl;

/// The same scene in FCL: one collision object per link and base, placed
/// from our forward kinematics, in a dynamic AABB tree.
struct FclScene {
  struct Object {
    unsigned int manipulator;
    OxManipulatorLink const* link;
    Csx placement;  // of the FCL shape in the link's primary frame
    std::unique_ptr<fcl::CollisionObjectd> object;
  };
  std::vector<Object> objects;
  fcl::DynamicAABBTreeCollisionManagerd manager;
  OxSystemActiveState active;
  unsigned int candidates = 0;
  fcl::DistanceRequestd request;
  std::vector<bool> colliding;

  explicit FclScene(Scene const& scene) {
    OxManipulatorSystem const& system = scene.stated.system();
    for (unsigned int i = 0; i < system.numberOfManipulators(); ++i) {
      OxIndividualManipulator const& m = system.manipulators()[i];
      for (unsigned int k = 0; k <= m.jointDof(); ++k) {
        bool const base = k == m.jointDof();
        OxManipulatorLink const* link = base ? &m : m.linkByIndex(k);
        std::shared_ptr<fcl::CollisionGeometryd> shape;
        Csx placement;
        if (i == 2) {
          TableBox const& box = scene.tables[base ? 0 : k + 1];
          shape = std::make_shared<fcl::Boxd>(2 * box.halfExtents.x, 2 * box.halfExtents.y,
                                              2 * box.halfExtents.z);
          placement = Csx(box.center);
        } else if (base) {
          shape = std::make_shared<fcl::Boxd>(0.16, 0.16, 0.16);
        } else {
          LinkGeometry const g = geometryOf(k);
          placement = g.placement;
          if (g.capsule)
            shape = std::make_shared<fcl::Capsuled>(kRadius, kLinkLength);
          else
            shape = std::make_shared<fcl::Boxd>(kLinkLength, 2 * kRadius, 2 * kRadius);
        }
        objects.push_back(Object{i, link, placement, std::make_unique<fcl::CollisionObjectd>(shape)});
      }
    }
    std::vector<fcl::CollisionObjectd*> all;
    for (unsigned int n = 0; n < objects.size(); ++n) {
      objects[n].object->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(n)));
      all.push_back(objects[n].object.get());
    }
    manager.registerObjects(all);
    manager.setup();
    colliding.assign(system.numberOfManipulators(), false);
  }

  unsigned int indexOf(fcl::CollisionObjectd* o) const {
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(o->getUserData()));
  }

  /// Our forward kinematics of the state, then the FCL objects moved and
  /// the tree refitted.
  void place(OxManipulatorSystemState const& state) {
    active.setNonredundantState(state);
    for (Object& o : objects) {
      auto& position = active.manipulatorActiveStateVector()[o.manipulator].activePositionState();
      o.object->setTransform(toFcl(o.link->primaryFrameInSystem(position) * o.placement));
      o.object->computeAABB();
    }
    manager.update();
  }

  static bool countPair(fcl::CollisionObjectd* a, fcl::CollisionObjectd* b, void* data) {
    FclScene& s = *static_cast<FclScene*>(data);
    if (s.objects[s.indexOf(a)].manipulator != s.objects[s.indexOf(b)].manipulator) ++s.candidates;
    return false;
  }

  static bool testPair(fcl::CollisionObjectd* a, fcl::CollisionObjectd* b, void* data) {
    FclScene& s = *static_cast<FclScene*>(data);
    unsigned int const ma = s.objects[s.indexOf(a)].manipulator;
    unsigned int const mb = s.objects[s.indexOf(b)].manipulator;
    if (ma == mb) return false;
    ++s.candidates;
    fcl::DistanceResultd result;
    if (fcl::distance(a, b, s.request, result) <= 0.0) s.colliding[ma] = s.colliding[mb] = true;
    return false;
  }

  void broadPhase(OxManipulatorSystemState const& state) {
    place(state);
    candidates = 0;
    manager.collide(this, countPair);
  }

  void collisionCheck(OxManipulatorSystemState const& state) {
    place(state);
    candidates = 0;
    colliding.assign(colliding.size(), false);
    manager.collide(this, testPair);
  }
};

/// Whether the closest points of the two links lie on their shapes' surfaces
/// and `distance` apart, within the distance engine's relative tolerance
/// (the box pairs' witness points come from GJK, their distance from the
/// closed form).
bool attained(OxManipulatorLink const* a, unsigned int ma, OxManipulatorLink const* b, unsigned int mb,
              double distance, OxManipulatorSystem const& system, OxSystemActiveState& active) {
  OxVector pa, pb;
  a->distanceAndWitnessPointsTo(*b, OxManipulatorStateCacheKey(ma), OxManipulatorStateCacheKey(mb), system,
                                active, 0.0, 1, false, pa, pb);
  auto& states = active.manipulatorActiveStateVector();
  Csx const X_SA = a->primaryFrameInSystem(states[ma].activePositionState());
  Csx const X_SB = b->primaryFrameInSystem(states[mb].activePositionState());
  double const onA = a->shapeContainer().topElement()->distanceTo(X_SA.inverse() * pa);
  double const onB = b->shapeContainer().topElement()->distanceTo(X_SB.inverse() * pb);
  return std::fabs(onA) < 1e-6 && std::fabs(onB) < 1e-6 && std::fabs((pa - pb).mag() - distance) < 1e-8 * (1.0 + distance);
}

/// Checks, once, that our verdicts and distances agree with FCL's; the
/// message of the first disagreement, empty when all agree.
std::string check(int which) {
  {
    Scene& s = scene(which);
    OxManipulatorSystem const& system = s.stated.system();
    FclScene fcl(s);
    OxSystemActiveState active;
    OxStatedSystem::PropagationResults results;
    // FCL's GJK stops at a distance tolerance of 1e-6: agreement within
    // 1e-5 is asked for.
    fcl::DistanceRequestd precise;
    char text[256];
    for (unsigned int step = 0; step < kSteps; ++step) {
      OxManipulatorSystemState const& state = s.visited[step];
      active.setNonredundantState(state);
      s.stated.checkForCollisions(active, 1.0, 1, results);
      fcl.collisionCheck(state);
      for (unsigned int m = 0; m < system.numberOfManipulators(); ++m)
        if (results[m].collisionOccurred() != fcl.colliding[m]) {
          std::snprintf(text, sizeof text, "step %u manipulator %u: ours %d, FCL %d", step, m,
                        int(results[m].collisionOccurred()), int(fcl.colliding[m]));
          return std::string(text);
        }
      if (step % 50 != 0) continue;
      for (auto const& a : fcl.objects)
        for (auto const& b : fcl.objects) {
          if (a.manipulator >= b.manipulator) continue;
          double const ours =
              a.link->distanceTo(*b.link, OxManipulatorStateCacheKey(a.manipulator),
                                 OxManipulatorStateCacheKey(b.manipulator), system, active, 0.0, 1);
          fcl::DistanceResultd result;
          double const theirs = fcl::distance(a.object.get(), b.object.get(), precise, result);
          if (theirs <= 1e-6 || std::fabs(ours - theirs) <= 1e-5 * (1.0 + theirs)) continue;
          // FCL's GJK answers box pairs loosely: a smaller distance of ours
          // stands when its closest points lie on the two surfaces.
          if (ours < theirs && attained(a.link, a.manipulator, b.link, b.manipulator, ours, system, active))
            continue;
          std::snprintf(text, sizeof text,
                        "step %u, links %u/%u of manipulators %u/%u: distance %.12g, FCL %.12g", step,
                        a.link->linkIndex(), b.link->linkIndex(), a.manipulator, b.manipulator, ours, theirs);
          return std::string(text);
        }
    }
    return std::string();
  }
}

std::string const& agreement(int which) {
  static std::string const messages[2] = {check(0), check(1)};
  return messages[which];
}

bool checked(benchmark::State& state) {
  std::string const& message = agreement(int(state.range(0)));
  if (message.empty()) return true;
  state.SkipWithError(message.c_str());
  return false;
}

void perStep(benchmark::State& state, double candidates) {
  state.counters["per_step"] = benchmark::Counter(
      double(kSteps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (candidates >= 0.0) state.counters["candidates_per_step"] = candidates / kSteps;
}

/// The allocations per step of a second run of the 1,000 steps (the first
/// sizes the caches).
template <class Run>
double allocationsPerStep(Run const& run) {
  run();
  allocationCount = 0;
  countAllocations = true;
  run();
  countAllocations = false;
  return double(allocationCount) / kSteps;
}

void BM_OxPropagationMode1(benchmark::State& state) {
  if (!checked(state)) return;
  Scene& s = scene(int(state.range(0)));
  OxStatedSystem stated = s.stated;
  OxStatedSystem::PropagationResults results;
  std::vector<OxVelocityState> rates;
  auto run = [&]() {
    stated.setState(s.initial);
    for (unsigned int step = 0; step < kSteps; ++step) {
      Scene::setRates(stated, step, rates);
      stated.propagateSelfTo(stated.state().time() + kDt, results, nullptr, 1, 1.0, 1);
    }
  };
  double const allocations = allocationsPerStep(run);
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(stated.state());
  }
  perStep(state, -1.0);
  state.counters["allocations_per_step"] = allocations;
  state.counters["colliding_steps"] = s.collidingSteps;
}

void BM_OxCollisionCheck(benchmark::State& state) {
  if (!checked(state)) return;
  Scene& s = scene(int(state.range(0)));
  OxSystemActiveState active;
  OxStatedSystem::PropagationResults results;
  auto run = [&]() {
    for (OxManipulatorSystemState const& visited : s.visited) {
      active.setNonredundantState(visited);
      benchmark::DoNotOptimize(s.stated.checkForCollisions(active, 1.0, 1, results));
    }
  };
  double const allocations = allocationsPerStep(run);
  for (auto _ : state) run();
  perStep(state, -1.0);
  state.counters["allocations_per_step"] = allocations;
}

/// The FCL pass over the 1,000 states, counting its candidate pairs.
void fclSteps(benchmark::State& state, void (FclScene::*pass)(OxManipulatorSystemState const&)) {
  if (!checked(state)) return;
  Scene& s = scene(int(state.range(0)));
  FclScene fcl(s);
  double candidates = 0.0;
  for (auto _ : state) {
    candidates = 0.0;
    for (OxManipulatorSystemState const& visited : s.visited) {
      (fcl.*pass)(visited);
      candidates += fcl.candidates;
    }
  }
  perStep(state, candidates);
}

void BM_FclCollisionCheck(benchmark::State& state) { fclSteps(state, &FclScene::collisionCheck); }

void BM_OxBroadPhase(benchmark::State& state) {
  if (!checked(state)) return;
  Scene& s = scene(int(state.range(0)));
  OxManipulatorSystem const& system = s.stated.system();
  OxSystemActiveState active;
  double candidates = 0.0;
  for (auto _ : state) {
    candidates = 0.0;
    for (OxManipulatorSystemState const& visited : s.visited) {
      active.setNonredundantState(visited);
      auto const& list = active.systemActiveBoundingBoxState().intersectionList(
          system, active.manipulatorActiveStateVector());
      for (auto const& pair : list) candidates += pair.first.first != pair.second.first;
    }
  }
  perStep(state, candidates);
}

void BM_FclBroadPhase(benchmark::State& state) { fclSteps(state, &FclScene::broadPhase); }

BENCHMARK(BM_OxPropagationMode1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OxCollisionCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FclCollisionCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OxBroadPhase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FclBroadPhase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
