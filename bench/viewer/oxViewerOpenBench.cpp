// Opening the objects-on-table demo through the viewer program's main window
// at 800 x 600 on a private Xvfb (Mesa's software GL): loadLocalFile and the
// first frame drawn (the scene built, drawn and swapped, then glFinish),
// against OpenSceneGraph reading the same scene, written once as .osgb, with
// osgDB::readNodeFile and drawing its first frame in an osgViewer::Viewer
// with the window's camera; and the frame rate that the running demo holds.
// The demo is written into a scratch folder first, and the window keeps its
// settings under a scratch XDG_CONFIG_HOME.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgViewer/Viewer>
#include <string>

#include "bench/oxPlainWindow.h"
#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "viewer/viewerMainWindow.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

namespace {

unsigned int const kWidth = 800;
unsigned int const kHeight = 600;

/// The demo's file, built in a scratch folder of its own; empty when the
/// demo failed.
std::string const& demoFile() {
  static std::string const file = [] {
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "oxViewerOpenBench";
    std::error_code error;
    std::filesystem::create_directories(folder / "selfTest", error);
    std::filesystem::current_path(folder, error);
    if (error || !OxSystemSimulation().demo()) return std::string();
    return (folder / "selfTest" / "simulationThreeObjectsOnTable.xml").string();
  }();
  return file;
}

bool exposed(QWidget const& widget) {
  return widget.windowHandle() != nullptr && widget.windowHandle()->isExposed();
}

/// The program's window on the private display (the plain viewer draws as
/// many pixels as its view area), its frame timer stopped so
/// that only the bench draws; null when the display or the first load failed.
struct ShownWindow {
  int argc = 1;
  char name[32] = "oxViewerOpenBench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> application;
  std::unique_ptr<OxBaseViewerMainWindow> window;
  OxBaseViewerMainWidget* widget = nullptr;

  ShownWindow() {
    if (!haveDisplay() || demoFile().empty()) return;
    std::string const settings =
        (std::filesystem::temp_directory_path() / "oxViewerOpenBench" / "config").string();
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "xcb");
    application = std::make_unique<QApplication>(argc, argv);
    QApplication::setOrganizationName("Tolvane");
    QApplication::setApplicationName("NorixViewer");
    std::unique_ptr<OxBaseViewerMainWindow> w = std::make_unique<norix::viewerMainWindow>();
    w->init();
    w->resize(int(kWidth), int(kHeight));
    w->show();
    OxBaseViewerMainWidget* shown = w->mainWidget().get();
    // Frames drawn before the display maps the window would not be shown.
    for (int i = 0; i < 200 && !(shown->getViewer() && exposed(*w)); ++i) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
    if (!shown->getViewer() || !exposed(*w)) return;
    shown->findChild<QTimer*>()->stop();
    if (!w->loadLocalFile(demoFile()) || !shown->renderScene()) return;
    widget = shown;
    window = std::move(w);
  }
};

ShownWindow& shownWindow() {
  static ShownWindow shown;
  return shown;
}

void BM_Open_ViewerMainWindow(benchmark::State& state) {
  ShownWindow& shown = shownWindow();
  if (!shown.widget) {
    state.SkipWithError("no display or the demo did not open");
    return;
  }
  // The load messages would otherwise fill the report.
  Ox::Print::Sink const previous = Ox::Print::instance().setSink([](int, std::string const&) {});
  for (auto _ : state) {
    if (!shown.window->loadLocalFile(demoFile()) || !shown.widget->renderScene()) {
      state.SkipWithError("the demo did not open");
      break;
    }
    glFinish();
  }
  Ox::Print::instance().setSink(previous);
}
BENCHMARK(BM_Open_ViewerMainWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Open_OpenSceneGraph(benchmark::State& state) {
  ShownWindow& shown = shownWindow();
  if (!shown.widget) {
    state.SkipWithError("no display or the demo did not open");
    return;
  }
  static std::string const scene = QDir::tempPath().toStdString() + "/oxViewerOpenBench/objectsOnTable.osgb";
  static bool const written = osgDB::writeNodeFile(*shown.widget->getNode(), scene);
  static osg::ref_ptr<osgViewer::Viewer> const viewer =
      plainViewer(shown.widget->width(), shown.widget->height(), *shown.widget->getViewer()->getCamera());
  if (!written || !viewer) {
    state.SkipWithError("the scene was not written or the plain viewer did not open");
    return;
  }
  // Both draw the same scene: the file read back bounds what the window shows.
  osg::ref_ptr<osg::Node> const check = osgDB::readNodeFile(scene);
  osg::BoundingSphere const shownBound = shown.widget->getNode()->getBound();
  if (!check || (check->getBound().center() - shownBound.center()).length() > 1e-4 * shownBound.radius() ||
      std::abs(check->getBound().radius() - shownBound.radius()) > 1e-4 * shownBound.radius()) {
    state.SkipWithError("the scene read back differs from the shown one");
    return;
  }
  for (auto _ : state) {
    osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(scene);
    if (!node) {
      state.SkipWithError("the scene was not read");
      break;
    }
    viewer->setSceneData(node.get());
    if (!viewer->isRealized()) viewer->realize();
    viewer->frame();
    glFinish();
  }
}
BENCHMARK(BM_Open_OpenSceneGraph)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The demo running under the window's own frame timer for 10 s: the frames
// drawn a second against the file's frame rate.
void BM_Run_FramesPerSecond(benchmark::State& state) {
  ShownWindow& shown = shownWindow();
  if (!shown.widget) {
    state.SkipWithError("no display or the demo did not open");
    return;
  }
  Ox::Print::Sink const previous = Ox::Print::instance().setSink([](int, std::string const&) {});
  unsigned int frames = 0;
  QMetaObject::Connection const counter = QObject::connect(
      shown.widget, &OxBaseViewerMainWidget::signalFrameDone, [&frames](double) { ++frames; });
  qint64 milliseconds = 0;
  for (auto _ : state) {
    if (!shown.window->loadLocalFile(demoFile())) {
      state.SkipWithError("the demo did not open");
      break;
    }
    shown.widget->startSimulation();
    frames = 0;
    QTimer* timer = shown.widget->findChild<QTimer*>();
    timer->start();
    QEventLoop loop;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer::singleShot(10000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    milliseconds = elapsed.elapsed();
    timer->stop();
    shown.widget->stopSimulation();
  }
  QObject::disconnect(counter);
  Ox::Print::instance().setSink(previous);
  double const perSecond = milliseconds > 0 ? 1000.0 * frames / double(milliseconds) : 0.0;
  state.counters["framesPerSecond"] = perSecond;
  state.counters["ofTheFileRate"] = perSecond / shown.widget->frameRate();
}
BENCHMARK(BM_Run_FramesPerSecond)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
