#ifndef OX_BENCH_VIEWERCORE_OXSHOWNWIDGET_H
#define OX_BENCH_VIEWERCORE_OXSHOWNWIDGET_H

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <memory>
#include <osgViewer/Viewer>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "bench/oxPlainWindow.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

// What the main-widget benchmarks share: a widget showing the test
// simulation on the private display, the frame loop that times it, and the
// plain viewer that draws the same scene.

/// The application on the private display and a widget of type `Widget`
/// showing the test simulation, `ready(widget)` called after the load; torn
/// down in the reverse order at exit. `widget` is null when the display or
/// the load failed.
template <class Widget>
struct OxShownWidget {
  int argc = 1;
  std::string name;
  char* argv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> application;
  std::unique_ptr<Widget> widget;

  template <class Ready>
  OxShownWidget(std::string program, unsigned int width, unsigned int height, Ready ready)
      : name(std::move(program)) {
    argv[0] = name.data();
    if (!haveDisplay()) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
    application = std::make_unique<QApplication>(argc, argv);
    auto w = std::make_unique<Widget>();
    w->OxRenderWindow::setWindowSize(width, height);
    w->show();
    for (int i = 0; i < 50 && !w->getViewer(); ++i) QApplication::processEvents();
    std::string const path = QDir::tempPath().toStdString() + "/" + name + ".xml";
    if (!OxSystemSimulation::testObject().writeToFile(path, OxSim::OxSimulationToken) || !w->openFile(path))
      return;
    ready(*w);
    w->repaint();
    if (w->systemReady()) widget = std::move(w);
  }
};

/// Times one frame an iteration, `draw` and then glFinish so that the
/// drawing is in the time; reports the heap allocations of a frame.
template <class Draw>
void timeFrames(benchmark::State& state, Draw draw) {
  unsigned int frame = 0;
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    ++frame;
    OxBench::countAllocations = true;
    draw();
    OxBench::countAllocations = false;
    glFinish();
  }
  state.counters["allocsPerFrame"] = double(OxBench::allocationCount) / double(frame);
}

/// A realized plain viewer drawing the widget's scene node with the widget's
/// camera on a window of its own; null when it cannot open.
inline osg::ref_ptr<osgViewer::Viewer> plainViewerOf(OxBaseViewerMainWidget& w, unsigned int width,
                                                     unsigned int height) {
  osg::ref_ptr<osgViewer::Viewer> viewer = plainViewer(int(width), int(height), *w.getViewer()->getCamera());
  if (!viewer) return viewer;
  viewer->setSceneData(w.getNode().get());
  viewer->realize();
  return viewer->isRealized() ? viewer : nullptr;
}

#endif
