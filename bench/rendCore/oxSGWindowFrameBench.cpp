// Frames of the scene-graph window at 1024 x 768 on a private Xvfb (Mesa's
// software GL), the scene the render manipulator of the two-arm sample with
// its link meshes standing on a 69,000-triangle mesh (about 70,000
// triangles in all):
// - a colour capture of a frame (renderSceneAndCaptureImage, flags 9)
//   against osg::Image::readPixels after the same frame, both swapping;
// - the whole renderScene(true) frame against the same node drawn by a
//   plain osgViewer::Viewer on its own window, with the same camera.
// Before timing, each pair is checked to draw the same picture. Times are
// wall-clock: the software rasteriser draws on threads of its own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <osg/Camera>
#include <osg/Image>
#include <osg/MatrixTransform>
#include <osgViewer/GraphicsWindow>
#include <osgViewer/Viewer>

#include "bench/rendCore/oxBenchScene.h"
#include "bench/rendCore/oxGridMesh.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderShape.h"
#include "rendCore/window/oxSGWindow.h"
#include "sensCore/image/oxImage.h"
#include "visualization/oxColor.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

USE_GRAPHICSWINDOW()

namespace {

unsigned int const kWidth = 1024;
unsigned int const kHeight = 768;

unsigned int drawnTriangles(osg::Node* node) {
  unsigned int count = 0;
  if (osg::Geode* geode = node->asGeode())
    for (unsigned int d = 0; d < geode->getNumDrawables(); ++d)
      if (osg::Geometry* geometry = geode->getDrawable(d)->asGeometry())
        count += geometry->getVertexArray()->getNumElements() / 3;
  if (osg::Group* group = node->asGroup())
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) count += drawnTriangles(group->getChild(i));
  return count;
}

/// The two-arm sample's node in a 1024 x 768 scene-graph window that looks
/// at it, after a first frame.
struct Scene {
  OxTestManipulatorBuilder builder;
  OxTriPhysicalExtent floor = gridMesh(250, 138);
  OxShape::SurfaceMap surfaces;
  osg::ref_ptr<osg::Group> node = new osg::Group;
  OxSGWindow window;
  unsigned int triangles = 0;
  bool ready = false;

  Scene() {
    Ox::Print::instance().setSink([](int, std::string const&) {});
    if (!haveDisplay()) return;
    node->addChild(new OxRenderManipulator(builder.testManipulator(false), 0));
    // The arms seen from the front, a little above, on a floor twice as wide
    // as they are tall.
    osg::BoundingSphere const bound = node->getChild(0)->getBound();
    double const r = bound.radius();
    osg::ref_ptr<osg::MatrixTransform> floorPlace = new osg::MatrixTransform(
        osg::Matrixd::translate(-1.25, -0.69, 0) * osg::Matrixd::scale(0.8 * r, 0.8 * r, 0.8 * r) *
        osg::Matrixd::translate(bound.center() - osg::Vec3d(0, 0, 0.6 * r)));
    floorPlace->addChild(new OxRenderShape(&floor, surfaces));
    node->addChild(floorPlace.get());
    triangles = drawnTriangles(node.get());
    window.setWindowSize(kWidth, kHeight);
    OxVector const centre(bound.center().x(), bound.center().y(), bound.center().z());
    OxVisualizationParameters parameters;
    parameters.setPovParameters(
        OxPovParameters(centre + OxVector(1.2 * r, -1.6 * r, 0.6 * r), centre, 0.9, OxVector(0, 0, 1)));
    window.setVisualizationParameters(parameters);
    window.setBackgroundColor(OxColor(0.1, 0.1, 0.2, 1.0));
    ready = window.setNode(node) && window.renderScene(true);
  }
};

Scene& scene() {
  static Scene* const s = new Scene;
  return *s;
}

/// Share of the bytes of two same-sized pictures that differ by more than 2.
double differingShare(unsigned char const* a, unsigned char const* b, std::size_t n) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < n; ++i) differing += std::abs(int(a[i]) - int(b[i])) > 2;
  return double(differing) / double(n);
}

void BM_ColourCapture_Ox(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ready) {
    state.SkipWithError("no window");
    return;
  }
  OxImage image;
  // The capture holds the rows that readPixels gives after the same frame.
  osg::ref_ptr<osg::Image> reference = new osg::Image;
  s.window.renderScene(false);
  reference->readPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE);
  s.window.swapBuffers();
  if (!s.window.renderSceneAndCaptureImage(image, 9) || image.imageWidth() != kWidth ||
      differingShare(image.flippedMultibytePointer(), reference->data(), std::size_t(kWidth) * kHeight * 3) >
          0.001) {
    state.SkipWithError("the capture differs from readPixels");
    return;
  }
  for (auto _ : state) {
    s.window.renderSceneAndCaptureImage(image, 9);
    benchmark::DoNotOptimize(image.flippedMultibytePointer());
  }
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_ColourCapture_Ox)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColourCapture_ReadPixels(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ready) {
    state.SkipWithError("no window");
    return;
  }
  osg::ref_ptr<osg::Image> image = new osg::Image;
  for (auto _ : state) {
    s.window.renderScene(false);
    image->readPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE);
    s.window.swapBuffers();
    benchmark::DoNotOptimize(image->data());
  }
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_ColourCapture_ReadPixels)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Frame_Ox(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ready) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) s.window.renderScene(true);
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_Frame_Ox)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A plain viewer on a window of its own, drawing the scene window's root
/// with that window's camera.
struct PlainViewer {
  osg::ref_ptr<osgViewer::Viewer> viewer;
  bool ready = false;

  explicit PlainViewer(Scene& s) {
    viewer = plainViewer(kWidth, kHeight, *s.window.getViewer()->getCamera());
    if (!viewer) return;
    viewer->setSceneData(s.window.getNode().get());
    viewer->realize();
    ready = viewer->isRealized();
  }
};

/// Reads the drawn frame before the viewer swaps.
struct ReadBack : osg::Camera::DrawCallback {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  void operator()(osg::RenderInfo&) const override {
    image->readPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE);
  }
};

void BM_Frame_OpenSceneGraph(benchmark::State& state) {
  Scene& s = scene();
  if (!s.ready) {
    state.SkipWithError("no window");
    return;
  }
  PlainViewer plain(s);
  if (!plain.ready) {
    state.SkipWithError("the plain viewer did not realize");
    return;
  }
  // Both draw the same picture.
  OxImage shown;
  s.window.renderSceneAndCaptureImage(shown, 9);
  osg::ref_ptr<ReadBack> readBack = new ReadBack;
  plain.viewer->getCamera()->setFinalDrawCallback(readBack.get());
  plain.viewer->frame();
  plain.viewer->getCamera()->setFinalDrawCallback(nullptr);
  osg::Image const* drawn = readBack->image.get();
  if (differingShare(shown.flippedMultibytePointer(), drawn->data(), std::size_t(kWidth) * kHeight * 3) >
      0.01) {
    state.SkipWithError("the plain viewer draws another picture");
    return;
  }
  for (auto _ : state) plain.viewer->frame();
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_Frame_OpenSceneGraph)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
