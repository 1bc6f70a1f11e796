// The viewer program's main widget at 800 x 600 on a private Xvfb (Mesa's
// software GL) with the test simulation loaded and running: its full frame
// (both guide-frame conversions, the simulation stepped with position
// control, the display options marked, the scene updated, drawn and swapped)
// against the sum of its parts alone: the simulation's calculateState on the
// same simulation and osgViewer::Viewer::frame() drawing the same scene node
// with the same camera. Frames end with glFinish. Reports heap allocations
// per frame.
#include <benchmark/benchmark.h>

#include <QTimer>
#include <osg/Camera>
#include <osgViewer/Viewer>

#include "bench/oxAllocationCounter.h"
#include "bench/viewerCore/oxShownWidget.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "viewer/viewerMainWidget.h"

namespace {

unsigned int const kWidth = 800;
unsigned int const kHeight = 600;

/// The widget, running the test simulation under frames the bench drives;
/// null when the display or the load failed.
norix::viewerMainWidget* widget() {
  static OxShownWidget<norix::viewerMainWidget> shown("oxViewerFrameBench", kWidth, kHeight,
                                                      [](norix::viewerMainWidget& w) {
                                                        w.findChild<QTimer*>()->stop();
                                                        w.startSimulation();
                                                      });
  return shown.widget.get();
}

void BM_Frame_ViewerMainWidget(benchmark::State& state) {
  norix::viewerMainWidget* w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  timeFrames(state, [w] { w->renderScene(); });
}
BENCHMARK(BM_Frame_ViewerMainWidget)->Unit(benchmark::kMillisecond);

void BM_Frame_OpenSceneGraph(benchmark::State& state) {
  norix::viewerMainWidget* w = widget();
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
