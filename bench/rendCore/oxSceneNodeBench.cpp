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

#include "bench/rendCore/oxGridMesh.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderShape.h"

namespace {

/// The reference: one geometry per group, unshared vertices with per-vertex
/// normals, one overall colour and a material, as a plain scene-graph
/// program builds them.
osg::ref_ptr<osg::Geode> plainGeode(OxTriPhysicalExtent const& mesh) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  OxXmlVectorVector const& points = mesh.points();
  OxXmlVectorVector const& normals = mesh.normals();
  for (unsigned int g = 0; g < mesh.surfKeyTriVecPairVector().size(); ++g) {
    OxTriPhysicalExtent::TriangleVector const& triangles = mesh.surfKeyTriVecPairVector()[g].second();
    unsigned int const m = triangles.size();
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array(3 * m);
    osg::ref_ptr<osg::Vec3Array> vertexNormals = new osg::Vec3Array(3 * m);
    for (unsigned int t = 0; t < m; ++t)
      for (unsigned int k = 0; k < 3; ++k) {
        OxVector const& p = points[triangles[t].pointIndex(k)];
        OxVector const& n = normals[triangles[t].normalIndex(k)];
        (*vertices)[3 * t + k].set(p.x, p.y, p.z);
        (*vertexNormals)[3 * t + k].set(n.x, n.y, n.z);
      }
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    geometry->setVertexArray(vertices.get());
    geometry->setNormalArray(vertexNormals.get(), osg::Array::BIND_PER_VERTEX);
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(1);
    (*colours)[0].set(0.5f, 0.5f, 0.5f, 1.0f);
    geometry->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
    osg::ref_ptr<osg::Material> material = new osg::Material;
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    geometry->getOrCreateStateSet()->setAttributeAndModes(material.get(), osg::StateAttribute::ON);
    geometry->addPrimitiveSet(
        new osg::DrawArrays(osg::PrimitiveSet::TRIANGLES, 0, static_cast<GLsizei>(3 * m)));
    geode->addDrawable(geometry.get());
  }
  return geode;
}

/// The two-arm sample, its link meshes in triangle form for the reference.
struct TwoArmSystem {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator manipulator;
  std::vector<OxTriPhysicalExtent> meshes;
  unsigned int triangles = 0;

  TwoArmSystem() : manipulator(builder.testManipulator(false)) { collect(manipulator); }

  void collect(OxManipulatorLink const& link) {
    for (unsigned int i = 0; i < link.numShapesInPhysicalRepresentation(); ++i) {
      OxShape const* shape = link.getNthNonBoundingShape(i);
      if (shape == nullptr) break;
      boost::shared_ptr<OxTriPhysicalExtent const> const form =
          OxRenderShape::triangleForm(shape->physicalExtent());
      if (!form) continue;
      meshes.push_back(*form);
      for (unsigned int g = 0; g < form->surfKeyTriVecPairVector().size(); ++g)
        triangles += form->surfKeyTriVecPairVector()[g].second().size();
    }
    for (unsigned int c = 0; c < link.childLinks().size(); ++c) collect(link.childLinks()[c]);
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

unsigned int drawnVertices(osg::Node* node) {
  unsigned int count = 0;
  if (osg::Geode* geode = node->asGeode())
    for (unsigned int d = 0; d < geode->getNumDrawables(); ++d)
      count += geode->getDrawable(d)->asGeometry()->getVertexArray()->getNumElements();
  if (osg::Group* group = node->asGroup())
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) count += drawnVertices(group->getChild(i));
  return count;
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
