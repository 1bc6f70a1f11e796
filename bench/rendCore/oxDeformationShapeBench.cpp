// A 100,000-triangle deformable mesh with 1,000 facets changed per frame:
// the deformation node's in-place update against OpenSceneGraph's full
// update of the same geometry (new vertex and normal arrays, dirty() on
// each), and a frame at 1024 x 768 on a private Xvfb (Mesa's software GL)
// with that update against the same mesh unchanged.
#include <benchmark/benchmark.h>

#include <osg/Geometry>
#include <osgViewer/Viewer>

#include "bench/oxAllocationCounter.h"
#include "bench/rendCore/oxBenchScene.h"
#include "bench/rendCore/oxGridMesh.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "rendCore/scene/oxRenderDeformationShape.h"
#include "rendCore/window/oxSGWindow.h"
#include "visualization/oxColor.h"
#include "visualization/oxVisualizationParameters.h"

USE_GRAPHICSWINDOW()

namespace {

unsigned int const kColumns = 250;
unsigned int const kRows = 200;  // 2 x 250 x 200 = 100,000 triangles
unsigned int const kChanged = 1000;

/// A grid of quads, two triangles each, in one group, and the list of
/// `kChanged` facets spread over it.
struct Mesh {
  OxTriPhysicalExtent extent;
  Mesh() {
    extent = gridMesh(kColumns, kRows);
    OxBasePhysicalExtent::FacetPairVector changed;
    for (unsigned int k = 0; k < kChanged; ++k)
      changed.pushBack(OxBasePhysicalExtent::FacetPair(
          OxXmlBasicType<unsigned>(0), OxXmlBasicType<unsigned>(k * (2 * kColumns * kRows / kChanged))));
    extent.setModifiedFacetIndices(changed);
  }
};

Mesh& mesh() {
  static Mesh* const m = new Mesh;
  return *m;
}

/// What a plain program does on a change: rebuild both arrays of the whole
/// group and hand them over.
void fullUpdate(osg::Geometry& geometry, OxTriPhysicalExtent const& extent) {
  OxXmlVectorVector const& points = extent.points();
  OxXmlVectorVector const& normals = extent.normals();
  OxTriPhysicalExtent::TriangleVector const& triangles = extent.surfKeyTriVecPairVector()[0].second();
  unsigned int const count = triangles.size();
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array(3 * count);
  osg::ref_ptr<osg::Vec3Array> vertexNormals = new osg::Vec3Array(3 * count);
  for (unsigned int t = 0; t < count; ++t)
    for (unsigned int k = 0; k < 3; ++k) {
      OxVector const& p = points[triangles[t].pointIndex(k)];
      OxVector const& n = normals[triangles[t].normalIndex(k)];
      (*vertices)[3 * t + k].set(float(p.x), float(p.y), float(p.z));
      (*vertexNormals)[3 * t + k].set(float(n.x), float(n.y), float(n.z));
    }
  geometry.setVertexArray(vertices.get());
  geometry.setNormalArray(vertexNormals.get(), osg::Array::BIND_PER_VERTEX);
  vertices->dirty();
  vertexNormals->dirty();
  geometry.dirtyDisplayList();
  geometry.dirtyBound();
}

void BM_DeformationUpdate_Ox(benchmark::State& state) {
  OxTriPhysicalExtent& extent = mesh().extent;
  osg::ref_ptr<OxRenderDeformationShape> node =
      new OxRenderDeformationShape(&extent, OxRenderShape::SurfaceMap());
  osg::ref_ptr<osg::Geometry> reference = new osg::Geometry;
  fullUpdate(*reference, extent);
  node->update(&extent);
  if (static_cast<osg::Vec3Array*>(node->getDrawable(0)->asGeometry()->getVertexArray())->asVector() !=
      static_cast<osg::Vec3Array*>(reference->getVertexArray())->asVector()) {
    state.SkipWithError("the in-place update and the full update disagree");
    return;
  }
  std::size_t frames = 0;
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    OxBench::countAllocations = true;
    node->update(&extent);
    OxBench::countAllocations = false;
    ++frames;
  }
  state.counters["allocsPerUpdate"] = double(OxBench::allocationCount) / double(frames);
}
BENCHMARK(BM_DeformationUpdate_Ox)->Unit(benchmark::kMicrosecond);

void BM_FullUpdate_OpenSceneGraph(benchmark::State& state) {
  OxTriPhysicalExtent const& extent = mesh().extent;
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  for (auto _ : state) fullUpdate(*geometry, extent);
}
BENCHMARK(BM_FullUpdate_OpenSceneGraph)->Unit(benchmark::kMicrosecond);

/// A 1024 x 768 window showing the deformation node of the mesh.
struct Window {
  OxSGWindow window;
  osg::ref_ptr<OxRenderDeformationShape> node;
  Window() {
    window.setWindowSize(1024, 768);
    window.setHideWindow(true);
    OxVisualizationParameters parameters;
    parameters.setPovParameters(
        OxPovParameters(OxVector(1.25, 1.0, 6.0), OxVector(1.25, 1.0, 0.0), 0.6, OxVector(0, 1, 0)));
    window.setVisualizationParameters(parameters);
    window.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
    node = new OxRenderDeformationShape(&mesh().extent, OxRenderShape::SurfaceMap());
    osg::ref_ptr<osg::Group> group = new osg::Group;
    group->addChild(node.get());
    window.setNode(group);
    window.renderScene(true);
  }
};

Window* window() {
  static Window* const w = haveDisplay() ? new Window : nullptr;
  return w;
}

void frames(benchmark::State& state, bool deform) {
  Window* w = window();
  if (w == nullptr) {
    state.SkipWithError("no Xvfb");
    return;
  }
  for (auto _ : state) {
    if (deform) w->node->update(&mesh().extent);
    w->window.renderScene(true);
    glFinish();
  }
}

void BM_Frame_Deformed_Ox(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_Frame_Deformed_Ox)->Unit(benchmark::kMillisecond);

void BM_Frame_Unchanged_Ox(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_Frame_Unchanged_Ox)->Unit(benchmark::kMillisecond);

}  // namespace
