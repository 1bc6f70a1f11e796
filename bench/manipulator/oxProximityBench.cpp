// Proximity queries of a two-arm system against FCL's distance (a
// benchmark-only dependency) on the same geometry and placements.
//
// Each arm: a box base, then three revolute links carrying a capsule, a box
// and a convex prism mesh (48 vertices). The arms face each other 1.6 apart.
// Queries: the environment distance (all 16 link pairs of the two arms,
// bases included) and the self-collision distances (the three non-adjacent
// link pairs of the first arm).
//
// Miss path: every iteration loads the next of 64 joint configurations into
// the system active state (which makes every cached distance stale) and
// queries; the FCL side places its objects from precomputed frames of the
// same configurations and calls fcl::distance for each pair. Hit path: the
// same state is queried again, the answers come from the proximity
// database. The set-up checks that the distances agree within 1e-5 for
// every configuration.

#include <benchmark/benchmark.h>
#include <fcl/geometry/shape/box.h>
#include <fcl/geometry/shape/capsule.h>
#include <fcl/geometry/shape/convex.h>
#include <fcl/narrowphase/collision_object.h>
#include <fcl/narrowphase/distance.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/oxFclTransform.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxSystemActiveState.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using Geometry = std::shared_ptr<fcl::CollisionGeometryd>;

unsigned const kConfigurations = 64;
unsigned const kSides = 24;
double const kPrismRadius = 0.15;
double const kPrismHalfHeight = 0.1;
double const kBoxHalf = 0.12;

/// A convex prism about z: kSides corners on each of two rims.
OxTriPhysicalExtent prismMesh(std::vector<int>& fclFaces, int& faceCount) {
  OxXmlVectorVector points;
  for (unsigned rim = 0; rim < 2; ++rim)
    for (unsigned k = 0; k < kSides; ++k) {
      double const a = 2.0 * M_PI * k / kSides;
      points.pushBack(OxVector(0.35 + kPrismRadius * std::cos(a), kPrismRadius * std::sin(a),
                               rim == 0 ? -kPrismHalfHeight : kPrismHalfHeight));
    }
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups(1);
  faceCount = 0;
  auto add = [&](unsigned i, unsigned j, unsigned k) {
    OxTriangle triangle;
    triangle.setPointIndices(i, j, k);
    groups[0].second().pushBack(triangle);
    fclFaces.insert(fclFaces.end(), {3, int(i), int(j), int(k)});
    ++faceCount;
  };
  for (unsigned k = 0; k < kSides; ++k) {
    unsigned const n = (k + 1) % kSides;
    add(k, n, kSides + n);
    add(k, kSides + n, kSides + k);
  }
  for (unsigned k = 1; k + 1 < kSides; ++k) {
    add(0, k + 1, k);
    add(kSides, kSides + k, kSides + k + 1);
  }
  OxTriPhysicalExtent mesh;
  mesh.setPoints(points);
  mesh.setIsConvex(true);
  mesh.setSurfKeyTriVecPairVector(groups);
  return mesh;
}

OxManipulatorLink link(double a, OxShape const& shape, std::string const& label) {
  OxDenavitHartenberg dh;
  dh.setDhA(a);
  dh.setDhAlpha(0.0);
  dh.setDhD(0.0);
  OxManipulatorLink link;
  link.setLinkKinematics(dh);
  link.setShape(shape);
  link.setLabel(label);
  return link;
}

struct Scene {
  OxManipulatorSystem system;
  std::vector<OxManipulatorSystemState> states;
  /// Per link row (base, links 0..2): the FCL geometry and its placement in
  /// the link's primary frame.
  std::vector<Geometry> geometry;
  std::vector<fcl::Transform3d> offset;
  /// frames[c][m][row]: the primary frames of configuration c.
  std::vector<std::vector<std::vector<fcl::Transform3d>>> frames;
  std::vector<std::pair<unsigned, unsigned>> selfPairs{{0, 2}, {0, 3}, {1, 3}};

  Scene() {
    std::vector<int> faces;
    int faceCount = 0;
    OxTriPhysicalExtent const mesh = prismMesh(faces, faceCount);
    auto vertices = std::make_shared<std::vector<fcl::Vector3d>>();
    for (unsigned i = 0; i < mesh.points().size(); ++i)
      vertices->emplace_back(mesh.points()[i].x, mesh.points()[i].y, mesh.points()[i].z);
    OxBox const base(Csx(OxVector(0, 0, -0.2)), OxVector(0.15, 0.15, 0.1));
    OxCapsule const capsule(OxLineSegment(OxVector(0.05, 0, 0), OxVector(0.45, 0, 0)), 0.06);
    OxBox const box(Csx(OxVector(0.25, 0, 0)), OxVector(kBoxHalf * 2, kBoxHalf, kBoxHalf));
    geometry = {
        std::make_shared<fcl::Boxd>(0.3, 0.3, 0.2), std::make_shared<fcl::Capsuled>(0.06, 0.4),
        std::make_shared<fcl::Boxd>(kBoxHalf * 4, kBoxHalf * 2, kBoxHalf * 2),
        std::make_shared<fcl::Convexd>(vertices, faceCount, std::make_shared<std::vector<int>>(faces))};
    fcl::Transform3d capsuleOffset = fcl::Transform3d::Identity();
    // FCL's capsule lies along z about its centre.
    capsuleOffset.linear() = Eigen::AngleAxisd(M_PI / 2, fcl::Vector3d::UnitY()).toRotationMatrix();
    capsuleOffset.translation() = fcl::Vector3d(0.25, 0, 0);
    fcl::Transform3d baseOffset = fcl::Transform3d::Identity();
    baseOffset.translation() = fcl::Vector3d(0, 0, -0.2);
    fcl::Transform3d boxOffset = fcl::Transform3d::Identity();
    boxOffset.translation() = fcl::Vector3d(0.25, 0, 0);
    offset = {baseOffset, capsuleOffset, boxOffset, fcl::Transform3d::Identity()};

    for (unsigned m = 0; m < 2; ++m) {
      OxIndividualManipulator arm;
      arm.setShape(base);
      arm.setLabel(m == 0 ? "left" : "right");
      arm.addLinkToEndOfChain(link(0.0, capsule, arm.label() + "0"));
      arm.addLinkToEndOfChain(link(0.5, box, arm.label() + "1"));
      arm.addLinkToEndOfChain(link(0.55, mesh, arm.label() + "2"));
      arm.buildSelfCollisionLinkMap();
      OxManipulatorSelfCollisionLinkMap map = arm.selfCollisionLinkMap();
      map.setLinkCollisionCanditateByIdentifier(arm.label(), arm.label() + "1", true);
      map.setLinkCollisionCanditateByIdentifier(arm.label(), arm.label() + "2", true);
      map.setLinkCollisionCanditateByIdentifier(arm.label() + "0", arm.label() + "2", true);
      arm.setSelfCollisionLinkMap(map);
      arm.fitAbsoluteBoundingSphere();
      system.addManipulator(arm);
    }

    std::mt19937 gen(5);
    std::uniform_real_distribution<double> angle(-2.0, 2.0);
    OxOrientation facing;
    facing.setFromAngleAxis(M_PI, OxVector(0, 0, 1));
    for (unsigned c = 0; c < kConfigurations; ++c) {
      OxXmlVectorType<OxPositionState> positions;
      OxXmlVectorType<OxVelocityState> velocities;
      for (unsigned m = 0; m < 2; ++m) {
        OxPositionState p;
        p.setCoordSysXForm(m == 0 ? Csx() : Csx(OxVector(1.6, 0.1, 0.05), facing));
        p.jointPositions().resize(3);
        for (unsigned k = 0; k < 3; ++k) p.jointPositions()[k].value() = angle(gen);
        positions.pushBack(p);
        OxVelocityState v;
        v.jointVelocities().resize(3);
        velocities.pushBack(v);
      }
      OxManipulatorSystemState state;
      state.setPositionStates(positions);
      state.setVelocityStates(velocities);
      states.push_back(state);
    }
    OxSystemActiveState active;
    frames.resize(kConfigurations);
    for (unsigned c = 0; c < kConfigurations; ++c) {
      active.setNonredundantState(states[c]);
      frames[c].resize(2);
      for (unsigned m = 0; m < 2; ++m)
        for (unsigned row = 0; row < 4; ++row) {
          OxManipulatorLink const& l = linkAt(m, row);
          frames[c][m].push_back(OxBench::toFcl(
              l.primaryFrameInSystem(active.manipulatorActiveStateVector()[m].activePositionState())));
        }
    }
  }

  OxManipulatorLink const& linkAt(unsigned m, unsigned row) const {
    OxIndividualManipulator const& arm = system.manipulators()[m];
    return row == 0 ? arm : *arm.linkByIndex(row - 1);
  }

  double fclPair(unsigned c, unsigned m1, unsigned r1, unsigned m2, unsigned r2) const {
    fcl::DistanceRequestd request;
    request.gjk_solver_type = fcl::GST_INDEP;
    fcl::DistanceResultd result;
    fcl::CollisionObjectd a(geometry[r1], frames[c][m1][r1] * offset[r1]);
    fcl::CollisionObjectd b(geometry[r2], frames[c][m2][r2] * offset[r2]);
    fcl::distance(&a, &b, request, result);
    return result.min_distance;
  }
  double fclEnvironment(unsigned c) const {
    double best = 1e300;
    for (unsigned i = 0; i < 4; ++i)
      for (unsigned j = 0; j < 4; ++j) best = std::min(best, fclPair(c, 0, i, 1, j));
    return best;
  }
  double fclSelf(unsigned c) const {
    double best = 1e300;
    for (auto const& p : selfPairs) best = std::min(best, fclPair(c, 0, p.first, 0, p.second));
    return best;
  }

  double oxEnvironment(OxSystemActiveState& active) const {
    OxIndividualManipulator const& a = system.manipulators()[0];
    return a.distanceTo(system.manipulators()[1], OxManipulatorStateCacheKey(0),
                        OxManipulatorStateCacheKey(1), active, system, 0.0, 1e300, 0u);
  }
  double oxSelf(OxSystemActiveState& active) const {
    double best = 1e300;
    OxManipulatorStateCacheKey const key(0);
    for (auto const& p : selfPairs)
      best = std::min(best,
                      linkAt(0, p.first).distanceTo(linkAt(0, p.second), key, key, system, active, 0.0, 0u));
    return best;
  }
};

Scene const& scene() {
  static Scene const s = [] {
    Scene made;
    OxSystemActiveState active;
    unsigned contacts = 0;
    for (unsigned c = 0; c < kConfigurations; ++c) {
      active.setNonredundantState(made.states[c]);
      double const env = made.oxEnvironment(active);
      double const self = made.oxSelf(active);
      double const fEnv = made.fclEnvironment(c);
      double const fSelf = made.fclSelf(c);
      // FCL reports -1 for overlapping pairs; those are compared by sign.
      bool const ok = (fEnv < 0 ? env <= 0 : std::fabs(env - fEnv) < 1e-5) &&
                      (fSelf < 0 ? self <= 0 : std::fabs(self - fSelf) < 1e-5);
      if (fEnv < 0 || fSelf < 0) ++contacts;
      if (!ok) {
        std::fprintf(stderr, "configuration %u: environment %.9g vs FCL %.9g, self %.9g vs FCL %.9g\n", c,
                     env, fEnv, self, fSelf);
        std::exit(1);
      }
    }
    std::fprintf(stderr, "distances agree on %u configurations (%u with contact)\n", kConfigurations,
                 contacts);
    return made;
  }();
  return s;
}

using OxQuery = double (Scene::*)(OxSystemActiveState&) const;
using FclQuery = double (Scene::*)(unsigned) const;

/// A new configuration every iteration: every cached distance is stale.
void oxMiss(benchmark::State& st, OxQuery query) {
  Scene const& s = scene();
  OxSystemActiveState active;
  unsigned c = 0;
  for (auto _ : st) {
    active.setNonredundantState(s.states[c]);
    benchmark::DoNotOptimize((s.*query)(active));
    c = (c + 1) % kConfigurations;
  }
}

/// The same state asked again: answered from the proximity database.
void oxHit(benchmark::State& st, OxQuery query) {
  Scene const& s = scene();
  OxSystemActiveState active;
  active.setNonredundantState(s.states[0]);
  (s.*query)(active);
  for (auto _ : st) benchmark::DoNotOptimize((s.*query)(active));
}

void fcl(benchmark::State& st, FclQuery query) {
  Scene const& s = scene();
  unsigned c = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize((s.*query)(c));
    c = (c + 1) % kConfigurations;
  }
}

BENCHMARK_CAPTURE(oxMiss, Environment_Ox, &Scene::oxEnvironment);
BENCHMARK_CAPTURE(oxHit, Environment_Ox, &Scene::oxEnvironment);
BENCHMARK_CAPTURE(fcl, Environment_Fcl, &Scene::fclEnvironment);
BENCHMARK_CAPTURE(oxMiss, Self_Ox, &Scene::oxSelf);
BENCHMARK_CAPTURE(oxHit, Self_Ox, &Scene::oxSelf);
BENCHMARK_CAPTURE(fcl, Self_Fcl, &Scene::fclSelf);

}  // namespace

BENCHMARK_MAIN();
