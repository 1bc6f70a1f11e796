// The base main widget at 800 x 600 on a private Xvfb (Mesa's software GL)
// with the test simulation loaded: its frame (scene update, draw and swap) against osgViewer::Viewer::frame()
// drawing the same scene node on a window of its own with the same camera; and picking through a widget pixel
// (unprojection and intersection, levels 0 and 3) against osgUtil::LineSegmentIntersector on the same scene
// and camera. Frames end with glFinish. Reports heap allocations per frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <osg/Camera>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>
#include <osgViewer/Viewer>

#include "bench/oxAllocationCounter.h"
#include "bench/viewerCore/oxShownWidget.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

namespace {

unsigned int const kWidth = 800;
unsigned int const kHeight = 600;

/// The widget; null when the display or the load failed.
OxBaseViewerMainWidget* widget() {
  static OxShownWidget<OxBaseViewerMainWidget> shown("oxMainWidgetBench", kWidth, kHeight,
                                                     [](OxBaseViewerMainWidget&) {});
  return shown.widget.get();
}

void BM_Frame_MainWidget(benchmark::State& state) {
  OxBaseViewerMainWidget* w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  // The state of the frame is the application's; this times the scene
  // update, the draw and the swap.
  timeFrames(state, [w] { w->renderScene(); });
}
BENCHMARK(BM_Frame_MainWidget)->Unit(benchmark::kMillisecond);

void BM_Frame_OpenSceneGraph(benchmark::State& state) {
  OxBaseViewerMainWidget* w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  static osg::ref_ptr<osgViewer::Viewer> const viewer = plainViewerOf(*w, kWidth, kHeight);
  if (!viewer) {
    state.SkipWithError("the plain viewer did not open");
    return;
  }
  timeFrames(state, [] { viewer->frame(); });
}
BENCHMARK(BM_Frame_OpenSceneGraph)->Unit(benchmark::kMillisecond);

/// A pixel over the scene, found on a coarse grid.
QPoint pixelOverTheScene(OxBaseViewerMainWidget& w) {
  for (int y = 0; y < int(kHeight); y += 10)
    for (int x = 0; x < int(kWidth); x += 10) {
      OxSystemPointEvent event;
      w.checkIntersection(QPoint(x, y), event);
      if (event.isImpacted()) return QPoint(x, y);
    }
  return QPoint(-1, -1);
}

void BM_Pick_MainWidget(benchmark::State& state) {
  OxBaseViewerMainWidget* w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  w->setDisplayMask(OxRenderTypes::BOUNDING_VOLUMES, state.range(0) == 3, false);
  QPoint const pixel = pixelOverTheScene(*w);
  if (pixel.x() < 0) {
    state.SkipWithError("nothing under any pixel");
    return;
  }
  OxBench::allocationCount = 0;
  std::size_t picks = 0;
  for (auto _ : state) {
    OxSystemPointEvent event;
    w->checkIntersection(pixel, event);
    benchmark::DoNotOptimize(event.isImpacted());
    ++picks;
  }
  w->setDisplayMask(OxRenderTypes::BOUNDING_VOLUMES, false, false);
  state.counters["allocsPerPick"] = double(OxBench::allocationCount) / double(picks);
}
BENCHMARK(BM_Pick_MainWidget)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_Pick_LineSegmentIntersector(benchmark::State& state) {
  OxBaseViewerMainWidget* w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  QPoint const pixel = pixelOverTheScene(*w);
  osg::Camera* camera = w->getViewer()->getCamera();
  bool hit = false;
  for (auto _ : state) {
    osg::ref_ptr<osgUtil::LineSegmentIntersector> intersector = new osgUtil::LineSegmentIntersector(
        osgUtil::Intersector::WINDOW, double(pixel.x()), double(int(kHeight) - pixel.y()));
    osgUtil::IntersectionVisitor visitor(intersector.get());
    camera->accept(visitor);
    hit = intersector->containsIntersections();
    benchmark::DoNotOptimize(hit);
  }
  if (!hit) state.SkipWithError("the intersector found nothing under the pixel");
}
BENCHMARK(BM_Pick_LineSegmentIntersector)->Unit(benchmark::kMicrosecond);

}  // namespace
