// Mesh against mesh: distance and collision of triangle meshes of about 2,000
// and 20,000 triangles, against FCL's BVHModel<OBBRSS> (a benchmark-only
// dependency) on the same meshes and placements.
//
// Meshes: geodesic spheres (frequency 10 and 32: 2,000 and 20,480 triangles)
// and bumpy grids (40 x 25 and 100 x 100 cells, two triangles each: 2,000
// and 20,000) with one dominant bump and small ripples.
//
// Distance: two spheres apart (the convex GJK distance of the shapes, warm
// started from the pair's previous query), and a small sphere hovering over
// the grid's peak; each along a path of 256 slowly moving placements. The
// grid is not convex, so it is measured as a user measures such a mesh: the
// shape query with the grid's box trees activated, which gives the distance
// from the sphere's tool tip (one vertex) to the grid, each placement a new
// generation of a proximity database sized to a system of the two bodies.
// Its reference is FCL's distance of a point-sized sphere at the tip to the
// grid's BVHModel<OBBRSS>. The query walks one mesh feature at a time from
// the feature it found before, so a placement repeats it until its answer
// holds (one to a few queries), and the path's first lap, untimed, starts
// the walk. Collision: a sphere sweeping through another sphere and
// through the grid, in and out of contact. The set-up checks that the
// distances agree within 1e-6 and the collision answers agree at every
// placement.
//
// Tool-tip walk: the tip of a tool (one vertex) walks 1,000 small steps
// around a geodesic sphere of 2,000 triangles, just outside it; each step is
// one query of the mesh proximity engine, which walks from the feature found
// at the step before and moves one feature per query; a step repeats the
// query until the feature holds (one to a few queries). The reference is FCL's distance of a point-sized
// sphere to the BVHModel<OBBRSS> mesh at each step (FCL has no stepping query). The set-up checks that every
// step's distance agrees within 1e-6.

#include <benchmark/benchmark.h>
#include <fcl/geometry/bvh/BVH_model.h>
#include <fcl/geometry/shape/sphere.h>
#include <fcl/narrowphase/collision.h>
#include <fcl/narrowphase/collision_object.h>
#include <fcl/narrowphase/distance.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "geometry/convex/oxAABBCollisionDetection.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using Model = fcl::BVHModel<fcl::OBBRSSd>;

struct Mesh {
  std::vector<OxVector> points;
  std::vector<std::array<unsigned, 3>> triangles;
};

OxTriPhysicalExtent toOx(Mesh const& m, bool convex) {
  OxTriPhysicalExtent mesh;
  OxXmlVectorVector points;
  for (OxVector const& p : m.points) points.pushBack(p);
  mesh.setPoints(points);
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups(1);
  groups[0].second().reserve(m.triangles.size());
  for (auto const& t : m.triangles) {
    OxTriangle triangle;
    triangle.setPointIndices(t[0], t[1], t[2]);
    groups[0].second().pushBack(triangle);
  }
  mesh.setIsConvex(convex);
  mesh.setSurfKeyTriVecPairVector(groups);
  return mesh;
}

std::shared_ptr<Model> toFcl(Mesh const& m) {
  auto model = std::make_shared<Model>();
  std::vector<fcl::Vector3d> points;
  for (OxVector const& p : m.points) points.emplace_back(p.x, p.y, p.z);
  std::vector<fcl::Triangle> triangles;
  for (auto const& t : m.triangles) triangles.emplace_back(t[0], t[1], t[2]);
  model->beginModel();
  model->addSubModel(points, triangles);
  model->endModel();
  return model;
}

fcl::Transform3d toFcl(Csx const& xf) {
  fcl::Transform3d tf = fcl::Transform3d::Identity();
  OxOrientation const& q = xf.orientation();
  tf.linear() = fcl::Quaterniond(q.q0(), q.q1(), q.q2(), q.q3()).toRotationMatrix();
  tf.translation() = fcl::Vector3d(xf.translation().x, xf.translation().y, xf.translation().z);
  return tf;
}

/// The icosahedron with each face cut into frequency^2 triangles, pushed
/// onto the sphere of the radius.
Mesh geodesicSphere(unsigned frequency, double radius) {
  double const t = (1.0 + std::sqrt(5.0)) / 2.0;
  std::vector<OxVector> const corner = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                        {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                        {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  unsigned const faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                 {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                 {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                 {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  Mesh m;
  std::map<std::tuple<long, long, long>, unsigned> index;
  auto vertex = [&](OxVector const& p) {
    OxVector const u = p.unitVector();
    auto const key = std::make_tuple(std::lround(u.x * 1e9), std::lround(u.y * 1e9), std::lround(u.z * 1e9));
    auto it = index.find(key);
    if (it != index.end()) return it->second;
    m.points.push_back(u * radius);
    return index[key] = static_cast<unsigned>(m.points.size() - 1);
  };
  unsigned const n = frequency;
  for (auto const& f : faces) {
    OxVector const a = corner[f[0]], b = corner[f[1]], c = corner[f[2]];
    auto at = [&](unsigned i, unsigned j) {
      return vertex(a + (b - a) * (double(i) / n) + (c - a) * (double(j) / n));
    };
    for (unsigned i = 0; i < n; ++i)
      for (unsigned j = 0; i + j < n; ++j) {
        m.triangles.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
        if (i + j + 1 < n) m.triangles.push_back({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
      }
  }
  return m;
}

/// A grid over [-1, 1] x [-1, 1] with a bump of height 0.4 at the centre and
/// ripples of 0.02; the triangles face +z.
Mesh bumpyGrid(unsigned nx, unsigned ny) {
  Mesh m;
  for (unsigned j = 0; j <= ny; ++j)
    for (unsigned i = 0; i <= nx; ++i) {
      double const x = -1.0 + 2.0 * i / nx;
      double const y = -1.0 + 2.0 * j / ny;
      double const z = 0.4 * std::exp(-4.0 * (x * x + y * y)) + 0.02 * std::sin(9 * x) * std::cos(7 * y);
      m.points.emplace_back(x, y, z);
    }
  for (unsigned j = 0; j < ny; ++j)
    for (unsigned i = 0; i < nx; ++i) {
      unsigned const a = j * (nx + 1) + i;
      m.triangles.push_back({a, a + 1, a + nx + 2});
      m.triangles.push_back({a, a + nx + 2, a + nx + 1});
    }
  return m;
}

enum Scene { SpheresApart, SphereOverGrid, SpheresThrough, SphereThroughGrid };

constexpr double kPointRadius = 1e-9;

// The bodies of the grid scene's system: the grid and the sphere each on the
// base of a manipulator of their own.
OxLinkStateCacheKey const theGridLink(0, -2);
OxLinkStateCacheKey const theSphereLink(1, -2);

struct Case {
  OxTriPhysicalExtent a, b;
  std::shared_ptr<Model> fa;
  std::shared_ptr<fcl::CollisionGeometryd> fb;
  std::vector<Csx> path;
  /// The grid scene's placements of a in b's frame, for the query from b.
  std::vector<Csx> inversePath;
  std::vector<fcl::Transform3d> fclPath;
  /// The grid scene's proximity database; it carries the feature walk from
  /// one placement to the next, as the shapes' engines do.
  mutable OxSystemShapeProximityState database;
  /// Where the timed loop goes on along the path, so that the walk never
  /// jumps.
  mutable unsigned nextPlacement = 0;
  double expectedDistance = 0.0;
  unsigned expectedContacts = 0;
};

/// The sphere's tool tip to the grid by the shape query, repeated until the
/// feature walk settles; each query a new generation of the database.
double tipDistance(Case const& c, unsigned i) {
  double last = OxShape::failedDistance();
  for (unsigned k = 0; k < 16; ++k) {
    c.database.invalidateAll();
    double d = OxShape::failedDistance();
    if (!c.b.distanceQuery(c.a, theSphereLink, theGridLink, c.inversePath[i], true, c.database, d, nullptr,
                           nullptr))
      return OxShape::failedDistance();
    if (d == last) break;
    last = d;
  }
  return last;
}

/// The vertex of least z: the tip of the sphere hovering over the grid.
unsigned lowestVertex(Mesh const& m) {
  unsigned lowest = 0;
  for (unsigned i = 1; i < m.points.size(); ++i)
    if (m.points[i].z < m.points[lowest].z) lowest = i;
  return lowest;
}

/// A database with the record of the grid-sphere pair.
void sizeDatabase(Case& c) {
  OxManipulatorSystem system;
  for (OxTriPhysicalExtent const* shape : {&c.a, &c.b}) {
    OxIndividualManipulator body;
    body.setShape(*shape);
    system.addManipulator(body);
  }
  c.database.resizeDatabaseToSystem(system);
}

Csx placement(OxVector const& t, double angle) {
  return Csx(t, OxOrientation(std::cos(angle / 2), 0.3 * std::sin(angle / 2), 0.9 * std::sin(angle / 2),
                              0.3 * std::sin(angle / 2)));
}

double fclDistance(Case const& c, fcl::Transform3d const& tf) {
  fcl::CollisionObjectd oa(c.fa, fcl::Transform3d::Identity());
  fcl::CollisionObjectd ob(c.fb, tf);
  fcl::DistanceRequestd request;
  fcl::DistanceResultd result;
  fcl::distance(&oa, &ob, request, result);
  return result.min_distance;
}

bool fclCollide(Case const& c, fcl::Transform3d const& tf) {
  fcl::CollisionObjectd oa(c.fa, fcl::Transform3d::Identity());
  fcl::CollisionObjectd ob(c.fb, tf);
  fcl::CollisionRequestd request;
  fcl::CollisionResultd result;
  fcl::collide(&oa, &ob, request, result);
  return result.isCollision();
}

Case const& scene(Scene s, bool large) {
  static std::map<std::pair<int, bool>, Case> cases;
  auto key = std::make_pair(static_cast<int>(s), large);
  auto it = cases.find(key);
  if (it != cases.end()) return it->second;
  Case c;
  Mesh const sphere = geodesicSphere(large ? 32 : 10, 0.5);
  Mesh const small = geodesicSphere(large ? 32 : 10, 0.2);
  Mesh const grid = large ? bumpyGrid(100, 100) : bumpyGrid(40, 25);
  bool const overGrid = s == SphereOverGrid || s == SphereThroughGrid;
  Mesh const& first = overGrid ? grid : sphere;
  Mesh const& second = overGrid ? small : sphere;
  c.a = toOx(first, !overGrid);
  c.b = toOx(second, true);
  c.fa = toFcl(first);
  c.fb = toFcl(second);
  unsigned const tip = lowestVertex(second);
  if (s == SphereOverGrid) {
    c.a.setUseAABB(true);
    c.b.setTipPointIndex(tip);
    c.fb = std::make_shared<fcl::Sphered>(kPointRadius);
  }
  for (unsigned i = 0; i < 256; ++i) {
    double const s2 = 2 * M_PI * i / 256.0;
    switch (s) {
      case SpheresApart:
        c.path.push_back(
            placement(OxVector(1.2 * std::cos(s2), 1.2 * std::sin(s2), 0.1 * std::sin(3 * s2)), s2));
        break;
      case SphereOverGrid:
        // Within the peak's normal cone, where hull and mesh agree.
        c.path.push_back(
            placement(OxVector(0.002 * std::cos(s2), 0.002 * std::sin(s2), 0.75 + 0.05 * std::sin(s2)), s2));
        break;
      case SpheresThrough:
        c.path.push_back(placement(OxVector(1.1 * std::cos(s2), 0.2 * std::sin(s2), 0.05), s2));
        break;
      case SphereThroughGrid:
        c.path.push_back(
            placement(OxVector(0.6 * std::cos(s2), 0.6 * std::sin(s2), 0.15 + 0.2 * std::sin(2 * s2)), s2));
        break;
    }
    if (s == SphereOverGrid) {
      c.inversePath.push_back(c.path.back().inverse());
      c.fclPath.push_back(toFcl(Csx(c.path.back() * second.points[tip])));
    } else {
      c.fclPath.push_back(toFcl(c.path.back()));
    }
  }
  c.a.init();
  c.b.init();
  if (s == SphereOverGrid) {
    sizeDatabase(c);
    for (unsigned i = 0; i < c.path.size(); ++i) tipDistance(c, i);
  }
  OxSystemShapeProximityState state;
  state.setIsInitialized(true);
  for (unsigned i = 0; i < c.path.size(); ++i) {
    if (s == SpheresApart || s == SphereOverGrid) {
      double const ours = s == SphereOverGrid
                              ? tipDistance(c, i)
                              : c.a.distanceTo(c.b, c.path[i], OxShapeProximityDescriptor(), state);
      double const theirs = fclDistance(c, c.fclPath[i]) + (s == SphereOverGrid ? kPointRadius : 0.0);
      if (std::fabs(ours - theirs) > 1e-6) {
        std::fprintf(stderr, "distance %u: ours %.12g, FCL %.12g\n", i, ours, theirs);
        std::abort();
      }
      c.expectedDistance += theirs;
    } else {
      bool const ours = c.a.checkIntersect(c.b, c.path[i], OxShapeProximityDescriptor(), state, nullptr);
      bool const theirs = fclCollide(c, c.fclPath[i]);
      if (ours != theirs) {
        std::fprintf(stderr, "collision %u: ours %d, FCL %d\n", i, ours, theirs);
        std::abort();
      }
      c.expectedContacts += theirs;
    }
  }
  if ((s == SpheresThrough || s == SphereThroughGrid) &&
      (c.expectedContacts == 0 || c.expectedContacts == c.path.size())) {
    std::fprintf(stderr, "the collision path never changes its answer\n");
    std::abort();
  }
  return cases.emplace(key, std::move(c)).first->second;
}

void oursDistance(benchmark::State& st, Scene s, bool large) {
  Case const& c = scene(s, large);
  OxSystemShapeProximityState state;
  state.setIsInitialized(true);
  OxShapeProximityDescriptor const descriptor;
  unsigned i = c.nextPlacement;
  for (auto _ : st) {
    if (s == SphereOverGrid)
      benchmark::DoNotOptimize(tipDistance(c, i));
    else
      benchmark::DoNotOptimize(c.a.distanceTo(c.b, c.path[i], descriptor, state));
    i = (i + 1) % c.path.size();
  }
  c.nextPlacement = i;
  st.counters["triangles"] = c.a.totalNumberOfFacets();
}

void fclDistanceBench(benchmark::State& st, Scene s, bool large) {
  Case const& c = scene(s, large);
  fcl::CollisionObjectd oa(c.fa, fcl::Transform3d::Identity());
  fcl::CollisionObjectd ob(c.fb, fcl::Transform3d::Identity());
  fcl::DistanceRequestd const request;
  unsigned i = 0;
  for (auto _ : st) {
    ob.setTransform(c.fclPath[i]);
    ob.computeAABB();
    fcl::DistanceResultd result;
    fcl::distance(&oa, &ob, request, result);
    benchmark::DoNotOptimize(result.min_distance);
    i = (i + 1) % c.fclPath.size();
  }
}

void oursCollision(benchmark::State& st, Scene s, bool large) {
  Case const& c = scene(s, large);
  OxSystemShapeProximityState state;
  OxShapeProximityDescriptor const descriptor;
  unsigned i = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(c.a.checkIntersect(c.b, c.path[i], descriptor, state, nullptr));
    i = (i + 1) % c.path.size();
  }
  st.counters["triangles"] = c.a.totalNumberOfFacets();
}

void fclCollisionBench(benchmark::State& st, Scene s, bool large) {
  Case const& c = scene(s, large);
  fcl::CollisionObjectd oa(c.fa, fcl::Transform3d::Identity());
  fcl::CollisionObjectd ob(c.fb, fcl::Transform3d::Identity());
  fcl::CollisionRequestd const request;
  unsigned i = 0;
  for (auto _ : st) {
    ob.setTransform(c.fclPath[i]);
    ob.computeAABB();
    fcl::CollisionResultd result;
    fcl::collide(&oa, &ob, request, result);
    benchmark::DoNotOptimize(result.isCollision());
    i = (i + 1) % c.fclPath.size();
  }
}

// The tool-tip walk.

using Engine = OxAABBCollisionDetection;

struct Walk {
  OxTriPhysicalExtent mesh, tool;
  std::shared_ptr<Model> model;
  std::vector<OxVector> tips;
  std::vector<Csx> toMesh;  // the tool's frame as seen from the mesh: xf.inverse() of the tip placement
};

/// One walk of the engine over the tips; the distances into `out` when given.
double walkOnce(Walk const& w, Engine& e, std::vector<double>* out) {
  Engine::ClosestType type = Engine::OxClosestUnknown;
  Engine::Pair feature;
  feature.first() = 4294967295u;
  feature.second() = 4294967295u;
  bool inside = false;
  e.setFirstCollisionCheck(false);
  double sum = 0.0;
  for (unsigned i = 0; i < w.tips.size(); ++i) {
    Csx previous;
    OxVector tip, nearest;
    double d = 0.0;
    for (unsigned k = 0; k < 16; ++k) {
      Engine::ClosestType const was = type;
      unsigned const first = feature.first().value(), second = feature.second().value();
      e.distance(w.tool, w.mesh, w.toMesh[i], previous, tip, type, feature, inside, d, nearest);
      if (k > 0 && type == was && feature.first().value() == first && feature.second().value() == second)
        break;
    }
    if (out != nullptr) (*out)[i] = d;
    sum += d;
  }
  return sum;
}

double fclPointDistance(Walk const& w, fcl::CollisionObjectd& mesh, fcl::CollisionObjectd& point,
                        unsigned i) {
  point.setTranslation(fcl::Vector3d(w.tips[i].x, w.tips[i].y, w.tips[i].z));
  point.computeAABB();
  fcl::DistanceRequestd const request;
  fcl::DistanceResultd result;
  fcl::distance(&mesh, &point, request, result);
  return result.min_distance;
}

Walk const& walk() {
  static Walk const* made = [] {
    auto* w = new Walk;
    Mesh const sphere = geodesicSphere(10, 0.5);
    w->mesh = toOx(sphere, true);
    w->mesh.setUseAABB(true);
    w->mesh.init();
    Mesh tool;
    tool.points = {{0, 0, 0}, {0.01, 0, 0}, {0, 0.01, 0}};
    tool.triangles = {{0, 1, 2}};
    w->tool = toOx(tool, true);
    w->tool.setTipPointIndex(0);
    w->model = toFcl(sphere);
    // A wobbling loop around the sphere, 0.02 to 0.08 outside it, in steps
    // of about 0.004 (below the engine's jump limit).
    for (unsigned i = 0; i < 1000; ++i) {
      double const s = 2 * M_PI * i / 1000.0;
      OxVector const dir = OxVector(std::cos(s), std::sin(s), 0.4 * std::sin(2 * s)).unitVector();
      w->tips.push_back(dir * (0.55 + 0.03 * std::sin(5 * s)));
      w->toMesh.push_back(Csx(w->tips.back()).inverse());
    }
    Engine e;
    std::vector<double> ours(w->tips.size());
    walkOnce(*w, e, &ours);
    fcl::CollisionObjectd mesh(w->model, fcl::Transform3d::Identity());
    fcl::CollisionObjectd point(std::make_shared<fcl::Sphered>(kPointRadius), fcl::Transform3d::Identity());
    for (unsigned i = 0; i < w->tips.size(); ++i) {
      double const theirs = fclPointDistance(*w, mesh, point, i) + kPointRadius;
      if (std::fabs(ours[i] - theirs) > 1e-6) {
        std::fprintf(stderr, "tool-tip step %u: ours %.12g, FCL %.12g\n", i, ours[i], theirs);
        std::abort();
      }
    }
    return w;
  }();
  return *made;
}

void oursToolTipWalk(benchmark::State& st) {
  Walk const& w = walk();
  Engine e;
  for (auto _ : st) benchmark::DoNotOptimize(walkOnce(w, e, nullptr));
  st.counters["steps"] = w.tips.size();
}

void fclToolTipWalk(benchmark::State& st) {
  Walk const& w = walk();
  fcl::CollisionObjectd mesh(w.model, fcl::Transform3d::Identity());
  fcl::CollisionObjectd point(std::make_shared<fcl::Sphered>(kPointRadius), fcl::Transform3d::Identity());
  for (auto _ : st) {
    double sum = 0.0;
    for (unsigned i = 0; i < w.tips.size(); ++i) sum += fclPointDistance(w, mesh, point, i);
    benchmark::DoNotOptimize(sum);
  }
  st.counters["steps"] = w.tips.size();
}

}  // namespace

BENCHMARK(oursToolTipWalk);
BENCHMARK(fclToolTipWalk);
BENCHMARK_CAPTURE(oursDistance, spheresApart2k, SpheresApart, false);
BENCHMARK_CAPTURE(fclDistanceBench, spheresApart2k, SpheresApart, false);
BENCHMARK_CAPTURE(oursDistance, spheresApart20k, SpheresApart, true);
BENCHMARK_CAPTURE(fclDistanceBench, spheresApart20k, SpheresApart, true);
BENCHMARK_CAPTURE(oursDistance, sphereOverGrid2k, SphereOverGrid, false);
BENCHMARK_CAPTURE(fclDistanceBench, sphereOverGrid2k, SphereOverGrid, false);
BENCHMARK_CAPTURE(oursDistance, sphereOverGrid20k, SphereOverGrid, true);
BENCHMARK_CAPTURE(fclDistanceBench, sphereOverGrid20k, SphereOverGrid, true);
BENCHMARK_CAPTURE(oursCollision, spheresThrough2k, SpheresThrough, false);
BENCHMARK_CAPTURE(fclCollisionBench, spheresThrough2k, SpheresThrough, false);
BENCHMARK_CAPTURE(oursCollision, spheresThrough20k, SpheresThrough, true);
BENCHMARK_CAPTURE(fclCollisionBench, spheresThrough20k, SpheresThrough, true);
BENCHMARK_CAPTURE(oursCollision, sphereThroughGrid2k, SphereThroughGrid, false);
BENCHMARK_CAPTURE(fclCollisionBench, sphereThroughGrid2k, SphereThroughGrid, false);
BENCHMARK_CAPTURE(oursCollision, sphereThroughGrid20k, SphereThroughGrid, true);
BENCHMARK_CAPTURE(fclCollisionBench, sphereThroughGrid20k, SphereThroughGrid, true);
