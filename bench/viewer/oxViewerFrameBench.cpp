// The viewer program's main widget at 800 x 600 on a private Xvfb (Mesa's
// software GL) with the test simulation loaded and running: its full frame
// (both guide-frame conversions, the simulation stepped with position
// control, the display options marked, the scene updated, drawn and swapped)
// against the sum of its parts alone: the simulation's calculateState on the
// same simulation and osgViewer::Viewer::frame() drawing the same scene node
// with the same camera. Frames end with glFinish. Reports heap allocations
// per frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <memory>
#include <osg/Camera>
#include <osgViewer/Viewer>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "bench/oxPlainWindow.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "viewer/viewerMainWidget.h"

namespace {

unsigned int const kWidth = 800;
unsigned int const kHeight = 600;

/// The private display, its application and the widget with the test
/// simulation shown; torn down in the reverse order at exit.
struct Shown {
  int argc = 1;
  char name[20] = "oxViewerFrameBench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> application;
  std::unique_ptr<norix::viewerMainWidget> widget;

  Shown() {
    if (!haveDisplay()) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
    application = std::make_unique<QApplication>(argc, argv);
    auto w = std::make_unique<norix::viewerMainWidget>();
    w->OxRenderWindow::setWindowSize(kWidth, kHeight);
    w->show();
    for (int i = 0; i < 50 && !w->getViewer(); ++i) QApplication::processEvents();
    std::string const path = QDir::tempPath().toStdString() + "/oxViewerFrameBench.xml";
    if (!OxSystemSimulation::testObject().writeToFile(path, OxSim::OxSimulationToken) || !w->openFile(path))
      return;
    // The bench drives the frames itself.
    w->findChild<QTimer*>()->stop();
    w->startSimulation();
    w->repaint();
    if (w->systemReady()) widget = std::move(w);
  }
};

/// The widget; null when the display or the load failed.
norix::viewerMainWidget* widget() {
  static Shown shown;
  return shown.widget.get();
}

void BM_Frame_ViewerMainWidget(benchmark::State& state) {
  norix::viewerMainWidget* w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  unsigned int frame = 0;
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    ++frame;
    OxBench::countAllocations = true;
    w->renderScene();
    OxBench::countAllocations = false;
    glFinish();
  }
  state.counters["allocsPerFrame"] = double(OxBench::allocationCount) / double(frame);
}
BENCHMARK(BM_Frame_ViewerMainWidget)->Unit(benchmark::kMillisecond);

void BM_Frame_OpenSceneGraph(benchmark::State& state) {
  norix::viewerMainWidget* w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  static osg::ref_ptr<osgViewer::Viewer> const viewer = [w] {
    osg::ref_ptr<osgViewer::Viewer> v = plainViewer(int(kWidth), int(kHeight), *w->getViewer()->getCamera());
    if (!v) return v;
    v->setSceneData(w->getNode().get());
    v->realize();
    return v;
  }();
  if (!viewer || !viewer->isRealized()) {
    state.SkipWithError("the plain viewer did not open");
    return;
  }
  unsigned int frame = 0;
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    ++frame;
    OxBench::countAllocations = true;
    viewer->frame();
    OxBench::countAllocations = false;
    glFinish();
  }
  state.counters["allocsPerFrame"] = double(OxBench::allocationCount) / double(frame);
}
BENCHMARK(BM_Frame_OpenSceneGraph)->Unit(benchmark::kMillisecond);

void BM_Step_CalculateState(benchmark::State& state) {
  norix::viewerMainWidget* w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  // The same simulation, stepped at the frame rate of the file.
  static OxSystemSimulation simulation = w->systemSimulation();
  static OxManipulatorSystemState shown = simulation.statedSystem().state();
  static double t = 0.0;
  double const dt = 1.0 / double(w->frameRate() ? w->frameRate() : 40);
  unsigned int frame = 0;
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    ++frame;
    t += dt;
    OxBench::countAllocations = true;
    benchmark::DoNotOptimize(simulation.calculateState(t, shown));
    OxBench::countAllocations = false;
  }
  state.counters["allocsPerFrame"] = double(OxBench::allocationCount) / double(frame);
}
BENCHMARK(BM_Step_CalculateState)->Unit(benchmark::kMillisecond);

}  // namespace
