// One frame of the render window at 1024 x 768 on a private Xvfb (Mesa's
// software GL): the two-arm sample system with its link meshes, a joint of
// each arm moved every frame. `updateScene` alone and the whole
// `renderScene(true)`, against the same meshes drawn by a plain osgViewer
// frame loop under transforms moved every frame. The sample's link meshes
// are refined to about 70,000 triangles. Both frames end with
// glFinish, so that the drawing is in the time. Reports heap allocations per
// frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <boost/shared_ptr.hpp>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osgViewer/Viewer>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "bench/rendCore/oxBenchScene.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/scene/oxRenderShape.h"
#include "rendCore/window/oxRenderWindow.h"
#include "visualization/oxVisualizableStatedSystem.h"

USE_GRAPHICSWINDOW()

namespace {

unsigned int const kWidth = 1024;
unsigned int const kHeight = 768;

/// Each triangle of `mesh` cut into n x n triangles of its own points, the
/// normals and surface groups kept.
OxTriPhysicalExtent refined(OxTriPhysicalExtent const& mesh, unsigned int n) {
  OxXmlVectorVector const& corners = mesh.points();
  OxXmlVectorVector points;
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups;
  for (unsigned int g = 0; g < mesh.surfKeyTriVecPairVector().size(); ++g) {
    OxTriPhysicalExtent::SurfKeyTriVecPair const& group = mesh.surfKeyTriVecPairVector()[g];
    OxTriPhysicalExtent::TriangleVector triangles;
    for (unsigned int t = 0; t < group.second().size(); ++t) {
      OxTriangle const& triangle = group.second()[t];
      OxVector const a = corners[triangle.pointIndex(0)];
      OxVector const ab = (corners[triangle.pointIndex(1)] - a) / double(n);
      OxVector const ac = (corners[triangle.pointIndex(2)] - a) / double(n);
      unsigned int const base = points.size();
      // Row i holds n + 1 - i points.
      std::vector<unsigned int> rowStart(n + 2, base);
      for (unsigned int i = 0; i <= n; ++i) {
        rowStart[i + 1] = rowStart[i] + (n + 1 - i);
        for (unsigned int j = 0; j + i <= n; ++j) points.pushBack(a + ab * double(i) + ac * double(j));
      }
      auto corner = [&](unsigned int i, unsigned int j) { return rowStart[i] + j; };
      auto add = [&](unsigned int p, unsigned int q, unsigned int r) {
        OxTriangle piece;
        piece.setPointIndices(p, q, r);
        piece.setNormalIndices(triangle.normalIndex(0), triangle.normalIndex(1), triangle.normalIndex(2));
        triangles.pushBack(piece);
      };
      for (unsigned int i = 0; i < n; ++i)
        for (unsigned int j = 0; i + j < n; ++j) {
          add(corner(i, j), corner(i + 1, j), corner(i, j + 1));
          if (i + j + 1 < n) add(corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1));
        }
    }
    groups.pushBack(OxTriPhysicalExtent::SurfKeyTriVecPair(group.first(), triangles));
  }
  OxTriPhysicalExtent result;
  result.setSurfaces(mesh.surfaces());
  result.setPoints(points);
  result.setNormalsAndTriangles(mesh.normals(), groups);
  return result;
}

/// Every link of one shape gets that shape's mesh refined.
void refineLinks(OxManipulatorLink& link, unsigned int n) {
  if (link.numShapesInPhysicalRepresentation() == 1)
    if (OxShape const* shape = link.getNthNonBoundingShape(0))
      if (boost::shared_ptr<OxTriPhysicalExtent const> const form =
              OxRenderShape::triangleForm(shape->physicalExtent()))
        link.setShape(refined(*form, n));
  OxManipulatorLink::LinkVector children = link.childLinks();
  for (unsigned int c = 0; c < children.size(); ++c) refineLinks(children[c], n);
  link.setChildLinks(children);
}

/// The two-arm sample system with its link meshes refined six times along
/// each edge (about 70,000 triangles), placed and lit as the sample document,
/// and the triangle forms of its link meshes.
struct Scene {
  OxVisualizableStatedSystem document;
  std::vector<std::vector<OxTriPhysicalExtent> > meshes;  // per manipulator
  unsigned int triangles = 0;

  Scene() {
    OxVisualizableStatedSystem const sample = OxVisualizableStatedSystem::testObject();
    OxIndividualManipulator first = sample.statedSystem().system().manipulators()[0];
    refineLinks(first, 6);
    OxIndividualManipulator second = first;
    second.setLabel(first.label() + "2");
    OxStatedSystem stated;
    stated.setSystem(OxManipulatorSystem::sampleSystem({first, second}));
    stated.setState(sample.statedSystem().state());
    document.setVisualizationParameters(sample.visualizationParameters());
    document.setStatedSystem(stated);
    OxManipulatorSystem const& system = document.statedSystem().system();
    meshes.resize(system.manipulators().size());
    for (unsigned int m = 0; m < system.manipulators().size(); ++m)
      triangles += collectTriangleForms(system.manipulators()[m], meshes[m]);
  }
};

Scene& scene() {
  static Scene* const s = [] {
    Ox::Print::instance().setSink([](int, std::string const&) {});
    return new Scene;
  }();
  return *s;
}

/// The state of frame `frame`: the first joint of every manipulator turned
/// a little further.
void advance(OxManipulatorSystemState& state, OxManipulatorSystemState const& start, unsigned int frame) {
  for (unsigned int m = 0; m < state.positionStates().size(); ++m) {
    OxPositionState::JointVector& joints = state.positionStates()[m].jointPositions();
    if (joints.size() > 0)
      joints[0].value() = start.positionStates()[m].jointPositions()[0].value() + 1e-3 * (frame % 500);
  }
}

/// The render window on the sample, one frame drawn.
OxRenderWindow& renderWindow() {
  static OxRenderWindow* const window = [] {
    auto* w = new OxRenderWindow;
    w->setWindowSize(kWidth, kHeight);
    w->setVisualizableStatedSystem(scene().document);
    w->renderScene(true);
    return w;
  }();
  return *window;
}

/// A plain viewer on a window of its own, with the render window's camera,
/// drawing the meshes of each manipulator under a transform of its own.
struct PlainViewer {
  osg::ref_ptr<osgViewer::Viewer> viewer;
  std::vector<osg::ref_ptr<osg::MatrixTransform> > transforms;

  bool open(osg::Camera const& camera) {
    viewer = plainViewer(int(kWidth), int(kHeight), camera);
    if (!viewer) return false;
    osg::ref_ptr<osg::Group> root = new osg::Group;
    for (std::vector<OxTriPhysicalExtent> const& meshes : scene().meshes) {
      osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
      for (OxTriPhysicalExtent const& mesh : meshes) transform->addChild(plainGeode(mesh).get());
      root->addChild(transform.get());
      transforms.push_back(transform);
    }
    viewer->setSceneData(root.get());
    viewer->realize();
    return viewer->isRealized();
  }
};

void BM_UpdateScene_Ox(benchmark::State& state) {
  if (!haveDisplay()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  OxRenderWindow& window = renderWindow();
  OxManipulatorSystemState const start = scene().document.statedSystem().state();
  OxManipulatorSystemState frameState = start;
  unsigned int frame = 0;
  window.makeCurrent();
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    advance(frameState, start, ++frame);
    OxBench::countAllocations = true;
    window.setState(frameState);
    window.updateScene();
    OxBench::countAllocations = false;
  }
  state.counters["allocsPerFrame"] = double(OxBench::allocationCount) / double(frame);
  state.counters["triangles"] = scene().triangles;
}
BENCHMARK(BM_UpdateScene_Ox)->Unit(benchmark::kMicrosecond);

void BM_Frame_Ox(benchmark::State& state) {
  if (!haveDisplay()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  OxRenderWindow& window = renderWindow();
  if (drawnVertices(window.getNode().get()) < 3 * scene().triangles) {
    state.SkipWithError("the scene lacks triangles of the meshes");
    return;
  }
  OxManipulatorSystemState const start = scene().document.statedSystem().state();
  OxManipulatorSystemState frameState = start;
  unsigned int frame = 0;
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    advance(frameState, start, ++frame);
    OxBench::countAllocations = true;
    window.setState(frameState);
    window.renderScene(true);
    OxBench::countAllocations = false;
    glFinish();
  }
  state.counters["allocsPerFrame"] = double(OxBench::allocationCount) / double(frame);
  state.counters["triangles"] = scene().triangles;
}
BENCHMARK(BM_Frame_Ox)->Unit(benchmark::kMillisecond);

void BM_Frame_OpenSceneGraph(benchmark::State& state) {
  if (!haveDisplay()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  static PlainViewer* const plain = [] {
    auto* p = new PlainViewer;
    return p->open(*renderWindow().getViewer()->getCamera()) ? p : nullptr;
  }();
  if (!plain) {
    state.SkipWithError("the plain viewer did not open");
    return;
  }
  if (drawnVertices(plain->viewer->getSceneData()) != 3 * scene().triangles) {
    state.SkipWithError("the plain scene and the meshes disagree");
    return;
  }
  unsigned int frame = 0;
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    ++frame;
    OxBench::countAllocations = true;
    for (osg::ref_ptr<osg::MatrixTransform> const& transform : plain->transforms)
      transform->setMatrix(osg::Matrixd::rotate(1e-3 * (frame % 500), osg::Vec3d(0, 0, 1)));
    plain->viewer->frame();
    OxBench::countAllocations = false;
    glFinish();
  }
  state.counters["allocsPerFrame"] = double(OxBench::allocationCount) / double(frame);
  state.counters["triangles"] = scene().triangles;
}
BENCHMARK(BM_Frame_OpenSceneGraph)->Unit(benchmark::kMillisecond);

}  // namespace
