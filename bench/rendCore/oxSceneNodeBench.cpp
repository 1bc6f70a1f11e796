// Building the scene nodes of a system: the two-arm sample manipulator with
// its link meshes (the render manipulator: link tree, shape nodes, materials)
// and one shape node of a 1,000,000-triangle mesh, against building plain
// osg::Geometry with an osg::Material per surface group from the same
// triangle arrays. Reports time per build and the bytes the built nodes hold
// (heap in use while they live) per triangle.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Material>
#include <vector>

#include "bench/rendCore/oxBenchScene.h"
#include "bench/rendCore/oxGridMesh.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderShape.h"

namespace {

/// The two-arm sample, its link meshes in triangle form for the reference.
struct TwoArmSystem {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator manipulator;
  std::vector<OxTriPhysicalExtent> meshes;
  unsigned int triangles = 0;

  TwoArmSystem() : manipulator(builder.testManipulator(false)) {
    triangles = collectTriangleForms(manipulator, meshes);
  }
};

TwoArmSystem& twoArms() {
  static TwoArmSystem* const system = [] {
    Ox::Print::instance().setSink([](int, std::string const&) {});
    return new TwoArmSystem;
  }();
  return *system;
}

OxTriPhysicalExtent const& millionTriangles() {
  static OxTriPhysicalExtent const* const mesh = new OxTriPhysicalExtent(gridMesh(1000, 500));
  return *mesh;
}

// Small blocks in use plus the blocks that malloc maps on their own (large
// arrays).
size_t heapInUse() {
  struct mallinfo2 const info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

/// Heap bytes per triangle held by what `build` returns while it lives.
template <class Build>
double bytesPerTriangle(Build build, unsigned int triangles) {
  size_t const before = heapInUse();
  auto node = build();
  size_t const after = heapInUse();
  benchmark::DoNotOptimize(node.get());
  return static_cast<double>(after - before) / triangles;
}

void BM_TwoArmSystem_Ox(benchmark::State& state) {
  TwoArmSystem& system = twoArms();
  {
    osg::ref_ptr<OxRenderManipulator> check = new OxRenderManipulator(system.manipulator, 0);
    if (drawnVertices(check.get()) != 3 * system.triangles) state.SkipWithError("nodes and arrays disagree");
  }
  for (auto _ : state) {
    osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(system.manipulator, 0);
    benchmark::DoNotOptimize(node.get());
  }
  state.counters["triangles"] = system.triangles;
  state.counters["bytesPerTriangle"] = bytesPerTriangle(
      [&] { return osg::ref_ptr<OxRenderManipulator>(new OxRenderManipulator(system.manipulator, 0)); },
      system.triangles);
}
BENCHMARK(BM_TwoArmSystem_Ox)->Unit(benchmark::kMillisecond);

void BM_TwoArmSystem_OpenSceneGraph(benchmark::State& state) {
  TwoArmSystem& system = twoArms();
  auto build = [&] {
    osg::ref_ptr<osg::Group> group = new osg::Group;
    for (OxTriPhysicalExtent const& mesh : system.meshes) group->addChild(plainGeode(mesh).get());
    return group;
  };
  for (auto _ : state) {
    osg::ref_ptr<osg::Group> group = build();
    benchmark::DoNotOptimize(group.get());
  }
  state.counters["triangles"] = system.triangles;
  state.counters["bytesPerTriangle"] = bytesPerTriangle(build, system.triangles);
}
BENCHMARK(BM_TwoArmSystem_OpenSceneGraph)->Unit(benchmark::kMillisecond);

void BM_MillionTriangles_Ox(benchmark::State& state) {
  OxTriPhysicalExtent const& mesh = millionTriangles();
  OxShape::SurfaceMap const surfaces;
  for (auto _ : state) {
    osg::ref_ptr<OxRenderShape> node = new OxRenderShape(&mesh, surfaces);
    benchmark::DoNotOptimize(node.get());
  }
  state.counters["bytesPerTriangle"] = bytesPerTriangle(
      [&] { return osg::ref_ptr<OxRenderShape>(new OxRenderShape(&mesh, surfaces)); }, 1000000);
}
BENCHMARK(BM_MillionTriangles_Ox)->Unit(benchmark::kMillisecond);

void BM_MillionTriangles_OpenSceneGraph(benchmark::State& state) {
  OxTriPhysicalExtent const& mesh = millionTriangles();
  for (auto _ : state) {
    osg::ref_ptr<osg::Geode> geode = plainGeode(mesh);
    benchmark::DoNotOptimize(geode.get());
  }
  state.counters["bytesPerTriangle"] = bytesPerTriangle([&] { return plainGeode(mesh); }, 1000000);
}
BENCHMARK(BM_MillionTriangles_OpenSceneGraph)->Unit(benchmark::kMillisecond);

}  // namespace
