// The arm's viewer plug-in on a private Xvfb: init() on a fresh viewer main
// window (the nine changes, the handler install and the title) against plain
// Qt making the same nine changes by object name on the same form; and one
// gripper key press through the handler to the moved guide frame, with its
// heap allocations.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <memory>
#include <osg/ref_ptr>
#include <osgGA/GUIActionAdapter>
#include <osgGA/GUIEventAdapter>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "bench/oxPlainWindow.h"
#include "foundCore/oxFileUtil.h"
#include "rendCore/math/oxTransformation.h"
#include "rendCore/window/oxRenderWindow.h"
#include "rovelViewerPlugin/rovelInputHandler.h"
#include "rovelViewerPlugin/rovelViewerPlugin.h"
#include "viewer/viewerMainWindow.h"

namespace {

char const* const theRewired[] = {"actionGuideSetting", "actionManipulatorConfiguration", "actionHelpAbout"};
char const* const theRemovedActions[] = {
    "actionMerge",  "actionSaveSystem", "actionSaveDepthBuffer", "actionSave",
    "actionStereo", "actionGuideAxis",  "actionMassProperties",  "actionBoundingVolume"};
char const* const theRemovedMenus[] = {"menuSaveSimulation", "menuState", "menuViewOverlay",
                                       "menuViewDisplayAttributes"};

/// The application on the private display; false without one. It is never
/// destroyed: at exit the display's own statics may be gone before it.
bool application() {
  static int argc = 1;
  static char name[] = "rovelViewerPluginBench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = nullptr;
  if (app == nullptr) {
    if (!haveDisplay()) return false;
    qputenv("QT_QPA_PLATFORM", "xcb");
    app = new QApplication(argc, argv);
    OxFileUtil::addDirectory(OX_ROVEL_HARDWARE_DIR);
  }
  return true;
}

void takeOut(QAction* action) {
  QList<QWidget*> const widgets = action->associatedWidgets();
  for (QWidget* widget : widgets) widget->removeAction(action);
}

/// The nine changes in plain Qt, found by object name.
void plainChanges(QMainWindow& window, QObject& receiver) {
  for (char const* name : theRewired) {
    QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
    if (!action) continue;
    QObject::disconnect(action, nullptr, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, &receiver, [] {});
  }
  if (QMenu* edit = window.menuBar()->findChild<QMenu*>(QString::fromLatin1("menuEdit"))) {
    edit->clear();
    QAction* config = new QAction(QString::fromLatin1("Configure Rovel Hardware..."), &receiver);
    config->setObjectName(QString::fromLatin1("actionConfigRovel"));
    config->setStatusTip(QString::fromLatin1("Configure Rovel settings"));
    QObject::connect(config, &QAction::triggered, &receiver, [] {});
    edit->addAction(config);
  }
  QMenu* view = window.menuBar()->findChild<QMenu*>(QString::fromLatin1("menuView"));
  QToolBar* overlay = window.findChild<QToolBar*>(QString::fromLatin1("overlayToolBar"));
  QToolBar* attributes = window.findChild<QToolBar*>(QString::fromLatin1("displayAttributesToolBar"));
  if (view && view->findChild<QMenu*>(QString::fromLatin1("menuToolBars")) && overlay && attributes) {
    window.removeToolBar(overlay);
    window.removeToolBar(attributes);
  }
  for (char const* name : theRemovedActions)
    if (QAction* action = window.findChild<QAction*>(QString::fromLatin1(name))) takeOut(action);
  for (char const* name : theRemovedMenus)
    if (QMenu* menu = window.findChild<QMenu*>(QString::fromLatin1(name))) takeOut(menu->menuAction());
  if (QAction* network = window.findChild<QAction*>(QString::fromLatin1("actionNetwork")))
    network->setEnabled(false);
}

/// Where the changed objects are shown, as one text.
std::string layout(QMainWindow& window) {
  std::string text;
  for (char const* name : theRemovedActions)
    text += std::to_string(window.findChild<QAction*>(QString::fromLatin1(name))->associatedWidgets().size());
  for (char const* name : theRemovedMenus)
    text += std::to_string(
        window.findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->associatedWidgets().size());
  QMenu* edit = window.menuBar()->findChild<QMenu*>(QString::fromLatin1("menuEdit"));
  for (QAction* action : edit->actions()) text += " " + action->objectName().toStdString();
  text += window.findChild<QAction*>(QString::fromLatin1("actionNetwork"))->isEnabled() ? " on" : " off";
  for (char const* name : {"overlayToolBar", "displayAttributesToolBar"})
    text += window.toolBarArea(window.findChild<QToolBar*>(QString::fromLatin1(name))) == Qt::NoToolBarArea
                ? " hidden"
                : " shown";
  return text;
}

/// A fresh main window per run, made outside the timing with the display
/// synchronised after it, as is `finish`, which drops what `change` made
/// before the window goes. The window's destructor unloads every plug-in, so
/// each run loads the hardware again.
template <class Change, class Finish>
void timeChanges(benchmark::State& state, Change change, Finish finish) {
  if (!application()) {
    state.SkipWithError("no display");
    return;
  }
  {
    // The two ways must agree before either is timed.
    norix::viewerMainWindow mine;
    mine.init();
    rovelViewerPlugin plugin;
    plugin.setMainWindow(&mine);
    norix::viewerMainWindow plain;
    plain.init();
    QObject receiver;
    if (!plugin.init()) {
      state.SkipWithError("the plug-in did not initialise");
      return;
    }
    plainChanges(plain, receiver);
    if (layout(mine) != layout(plain)) {
      state.SkipWithError(("the changes differ: " + layout(mine) + " / " + layout(plain)).c_str());
      return;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<norix::viewerMainWindow>();
    window->init();
    // The window requests queued so far (this window's making, the last
    // one's destruction) are served now, not by the first flush inside the
    // timed changes.
    QGuiApplication::sync();
    state.ResumeTiming();
    change(*window);
    state.PauseTiming();
    finish();
    window.reset();
    state.ResumeTiming();
  }
}

void BM_Init_RovelViewerPlugin(benchmark::State& state) {
  std::unique_ptr<rovelViewerPlugin> plugin;
  timeChanges(
      state,
      [&plugin](norix::viewerMainWindow& window) {
        plugin = std::make_unique<rovelViewerPlugin>();
        plugin->setMainWindow(&window);
        benchmark::DoNotOptimize(plugin->init());
      },
      [&plugin] { plugin.reset(); });
}
BENCHMARK(BM_Init_RovelViewerPlugin)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_Init_PlainQt(benchmark::State& state) {
  std::unique_ptr<QObject> receiver;
  timeChanges(
      state,
      [&receiver](norix::viewerMainWindow& window) {
        receiver = std::make_unique<QObject>();
        plainChanges(window, *receiver);
      },
      [&receiver] { receiver.reset(); });
}
BENCHMARK(BM_Init_PlainQt)->Unit(benchmark::kMicrosecond)->Iterations(200);

class QuietActionAdapter : public osgGA::GUIActionAdapter {
public:
  void requestRedraw() override {}
  void requestContinuousUpdate(bool) override {}
  void requestWarpPointer(float, float) override {}
};

void BM_GripperKeyPress(benchmark::State& state) {
  OxRenderWindow window;
  window.vvTrans().assign(2, std::vector<OxTransformation>(2));
  osg::ref_ptr<rovel::InputHandler> handler = new rovel::InputHandler(&window);
  QuietActionAdapter action;
  osg::ref_ptr<osgGA::GUIEventAdapter> close = new osgGA::GUIEventAdapter;
  close->setEventType(osgGA::GUIEventAdapter::KEYDOWN);
  close->setKey('+');
  osg::ref_ptr<osgGA::GUIEventAdapter> open = new osgGA::GUIEventAdapter(*close);
  open->setKey('-');
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(handler->handle(*close, action));
    benchmark::DoNotOptimize(handler->handle(*open, action));
  }
  OxBench::countAllocations = false;
  double t[3];
  window.vvTrans()[0][0].getTranslate(t);
  benchmark::DoNotOptimize(t[2]);
  state.SetItemsProcessed(2 * state.iterations());
  state.counters["allocs/press"] = double(OxBench::allocationCount) / double(2 * state.iterations());
}
BENCHMARK(BM_GripperKeyPress);

}  // namespace
