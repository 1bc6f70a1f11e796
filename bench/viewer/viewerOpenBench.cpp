// Opening the objects-on-table demo through the viewer program's window on a
// private Xvfb (Mesa's software GL), from loadLocalFile to its first drawn
// frame, against OpenSceneGraph reading the same scene (written once as
// .osgb) with osgDB::readNodeFile and drawing its first frame in an
// osgViewer::Viewer of the same size and camera.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgViewer/Viewer>
#include <string>

#include "bench/oxPlainWindow.h"
#include "simulation/oxSystemSimulation.h"
#include "viewer/viewerMainWidget.h"
#include "viewer/viewerMainWindow.h"

namespace {

/// The application on the private display, the program's window and the
/// demo written to a file of this run; `window` is null when the display,
/// the demo or its first load failed.
struct ShownWindow {
  int argc = 1;
  char name[18] = "viewerOpenBench";
  char* argv[2] = {name, nullptr};
  QTemporaryDir folder;
  std::string demo;
  std::unique_ptr<QApplication> application;
  std::unique_ptr<norix::viewerMainWindow> window;
  bool drawn = false;

  ShownWindow() {
    if (!haveDisplay()) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
    application = std::make_unique<QApplication>(argc, argv);
    // The window keeps recent files and its messages; neither goes to the
    // user's own folders.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QDir::setCurrent(folder.path());
    // The demo writes its document into the folder "selfTest" of the
    // working folder.
    QDir(folder.path()).mkdir("selfTest");
    OxSystemSimulation simulation;
    demo = folder.filePath("selfTest/simulationThreeObjectsOnTable.xml").toStdString();
    if (!simulation.demo()) return;
    auto w = std::make_unique<norix::viewerMainWindow>();
    w->init();
    w->show();
    QObject::connect(w->mainWidget().get(), &OxBaseViewerMainWidget::signalFrameDone,
                     [this] { drawn = true; });
    if (!openAndDraw(*w)) return;
    window = std::move(w);
  }

  /// Loads the demo and runs the event loop until a frame of it is drawn;
  /// adds the milliseconds of the load and of the wait for the frame.
  bool openAndDraw(norix::viewerMainWindow& w) {
    drawn = false;
    QElapsedTimer phase;
    phase.start();
    if (!w.loadLocalFile(demo)) return false;
    loadMs += phase.nsecsElapsed() * 1e-6;
    phase.restart();
    while (!drawn && phase.elapsed() < 10000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    glFinish();
    frameMs += phase.nsecsElapsed() * 1e-6;
    return drawn;
  }
  double loadMs = 0.0;
  double frameMs = 0.0;
};

ShownWindow& shown() {
  static ShownWindow s;
  return s;
}

void BM_Open_NorixViewer(benchmark::State& state) {
  ShownWindow& s = shown();
  if (!s.window) {
    state.SkipWithError("no display, no demo or it did not open");
    return;
  }
  s.loadMs = s.frameMs = 0.0;
  for (auto _ : state) {
    if (!s.openAndDraw(*s.window)) {
      state.SkipWithError("the demo did not open again");
      return;
    }
  }
  // The frame waits for the next tick of the frame timer (the file's frame
  // rate), which the window does not hurry.
  state.counters["loadMs"] = s.loadMs / double(state.iterations());
  state.counters["toFrameMs"] = s.frameMs / double(state.iterations());
}
BENCHMARK(BM_Open_NorixViewer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Open_OpenSceneGraph(benchmark::State& state) {
  ShownWindow& s = shown();
  if (!s.window) {
    state.SkipWithError("no display, no demo or it did not open");
    return;
  }
  OxBaseViewerMainWidget& widget = *s.window->mainWidget();
  std::string const scene = s.folder.filePath("objectsOnTable.osgb").toStdString();
  if (!osgDB::writeNodeFile(*widget.getNode(), scene)) {
    state.SkipWithError("the scene could not be written as .osgb");
    return;
  }
  osg::ref_ptr<osgViewer::Viewer> viewer =
      plainViewer(widget.width(), widget.height(), *widget.getViewer()->getCamera());
  if (!viewer) {
    state.SkipWithError("the plain viewer did not open");
    return;
  }
  viewer->realize();
  for (auto _ : state) {
    osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(scene);
    if (!node) {
      state.SkipWithError("the .osgb scene did not read");
      return;
    }
    viewer->setSceneData(node.get());
    viewer->frame();
    glFinish();
  }
}
BENCHMARK(BM_Open_OpenSceneGraph)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
