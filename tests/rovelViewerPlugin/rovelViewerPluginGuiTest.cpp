// The plug-in file's handle, and init() of the GUI plug-in on the viewer's
// main window with the fake hardware plug-in: loading the hardware, the
// failures, and the changes to menus, tool bars, title and input handler.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QToolBar>
#include <algorithm>
#include <memory>
#include <string>

#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "rovelViewerPlugin/rovelInputHandler.h"
#include "rovelViewerPlugin/rovelPlugin.h"
#include "rovelViewerPlugin/rovelViewerPlugin.h"
#include "tests/rovelViewerPlugin/rovelDialogAnswerer.h"
#include "tests/rovelViewerPlugin/rovelTestHardware.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"

namespace {

using LoadFunction = Ox::Plugin* (*)();

// Opens the plug-in file directly, without the manager, and returns its entry function, or null if
// the file or the symbol is missing. The library is not closed again, so the code of the handles
// it makes stays loaded until they are deleted.
LoadFunction pluginEntry() {
  std::string const file = std::string(OX_ROVEL_PLUGIN_DIR) + "/rovelViewerPlugin.oxp";
  // RTLD_NOW resolves the symbols at once, so an undefined function fails here and not at its
  // first call. RTLD_LOCAL keeps the file's symbols from serving libraries loaded later.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  // The ASSERT macros need a function returning void, so this one records the failure and goes on
  // to return null.
  EXPECT_NE(library, nullptr) << dlerror();
  return library ? reinterpret_cast<LoadFunction>(dlsym(library, "loadPlugin")) : nullptr;
}

/// Counts the deletions of the Qt objects it is given.
class DeletionCounter {
public:
  // The instance is known by its plug-in base, so the cast crosses over to its QObject side. The
  // connected function keeps a pointer to this counter, which must therefore outlive each object
  // it watches.
  void watch(Ox::PluginImpl* impl) {
    QObject* object = dynamic_cast<QObject*>(impl);
    ASSERT_NE(object, nullptr);
    QObject::connect(object, &QObject::destroyed, [this]() { ++deleted; });
  }
  int deleted = 0;
};

}  // namespace

TEST(RovelViewerPluginHandleGui, EachCallMakesAFreshGuiHandle) {
  LoadFunction load = pluginEntry();
  ASSERT_NE(load, nullptr);
  // The entry function gives the caller a handle to own. Both are alive at once here, so different
  // addresses prove that they are different objects.
  std::unique_ptr<Ox::Plugin> first(load());
  std::unique_ptr<Ox::Plugin> second(load());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  for (Ox::Plugin* handle : {first.get(), second.get()}) {
    EXPECT_STREQ(handle->pluginName(), "rovelViewerPlugin");
    EXPECT_EQ(handle->m_flags, 0x42);
    EXPECT_EQ(handle->m_word, 0x01010000u);
    EXPECT_FALSE(handle->m_initialized);
    // A fresh handle has no instance yet: newImpl() or init() makes one. Resetting it in this
    // state still succeeds.
    EXPECT_EQ(handle->m_impl, nullptr);
    EXPECT_TRUE(handle->reset());
  }
}

TEST(RovelViewerPluginHandleGui, NewImplReplacesTheInstanceAndTheHandleDeletesIt) {
  LoadFunction load = pluginEntry();
  ASSERT_NE(load, nullptr);
  // Declared before the handle, so that it is still there when the handle deletes the last
  // instance.
  DeletionCounter counter;
  std::unique_ptr<Ox::Plugin> handle(load());
  Ox::PluginImpl* first = handle->newImpl();
  ASSERT_NE(first, nullptr);
  // The instance points back to the handle that made it.
  EXPECT_EQ(first->m_plugin, handle.get());
  EXPECT_NE(dynamic_cast<Ox::PluginGUI*>(first), nullptr);
  counter.watch(first);
  // The handle holds one instance at a time and deletes the old one here, so the first pointer
  // must not be used after this line.
  Ox::PluginImpl* second = handle->newImpl();
  EXPECT_EQ(counter.deleted, 1);
  EXPECT_EQ(handle->m_impl, second);
  EXPECT_TRUE(second->reset());
  counter.watch(second);
  // Deleting the handle takes the second instance with it, which brings the count from 1 to 2.
  handle.reset();
  EXPECT_EQ(counter.deleted, 2);
}

// Without a main window the instance's init fails, and the handle asks it
// again; once it succeeded the handle answers alone.
TEST(RovelViewerPluginHandleGui, TheHandleInitialisesTheInstanceOnce) {
  RovelFakeControl* hardware = rovelFakeHardware();
  ASSERT_NE(hardware, nullptr);
  LoadFunction load = pluginEntry();
  ASSERT_NE(load, nullptr);
  std::unique_ptr<Ox::Plugin> handle(load());
  EXPECT_FALSE(handle->init());
  // The failed call has still made the instance and kept it. That is what lets the test hand it a
  // main window below.
  ASSERT_NE(handle->m_impl, nullptr);
  EXPECT_EQ(hardware->initCalls, 0);
  OxBaseViewerMainWindow window;
  window.init();
  ASSERT_TRUE(dynamic_cast<Ox::PluginGUI*>(handle->m_impl)->setMainWindow(&window));
  EXPECT_TRUE(handle->init());
  // The instance's own init() would call the hardware again, so a count of 1 after this line shows
  // that the handle did not pass the call on.
  EXPECT_TRUE(handle->init());
  EXPECT_EQ(hardware->initCalls, 1);
  // The window is declared after the handle and would be destroyed before it. The explicit reset
  // deletes the instance while its window is still there.
  handle.reset();
  Ox::PluginManager::unloadAllPlugins();
}

namespace {

// Here the plug-in object is created directly instead of through a handle, so each init() call
// reaches it. The window outlives the plug-in, because members are destroyed in reverse order.
class RovelViewerPluginInitGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_hardware = rovelFakeHardware();
    ASSERT_NE(m_hardware, nullptr);
    m_window.init();
    m_plugin.setMainWindow(&m_window);
  }
  void TearDown() override { Ox::PluginManager::unloadAllPlugins(); }

  // Gives null when nothing of that type and name exists. Objects taken out of a menu or the tool
  // bar layout are still found, as long as they have not been deleted.
  template <class T>
  T* child(char const* name) const {
    return m_window.findChild<T*>(QString::fromLatin1(name));
  }
  QMenu* editMenu() const { return child<QMenu>("menuEdit"); }
  // Asks the manager and not the plug-in, so the tests can tell a loaded handle from a usable
  // hardware pointer.
  bool hardwareLoaded() const {
    for (auto const& plugin : Ox::PluginManager::plugins())
      if (plugin.second == "rovelPlugin") return true;
    return false;
  }
  /// Which menus and tool bars show the action.
  static int shownIn(QAction* action) { return action->associatedWidgets().size(); }

  RovelFakeControl* m_hardware = nullptr;
  OxBaseViewerMainWindow m_window;
  rovelViewerPlugin m_plugin;
};

}  // namespace

TEST_F(RovelViewerPluginInitGui, WithoutAMainWindowNothingLoads) {
  // The fixture's plug-in already has a window, so this case needs one of its own that was not
  // given any.
  rovelViewerPlugin alone;
  EXPECT_FALSE(alone.init());
  EXPECT_FALSE(hardwareLoaded());
  EXPECT_EQ(m_hardware->initCalls, 0);
}

TEST_F(RovelViewerPluginInitGui, HardwareFailuresLeaveTheWindowAlone) {
  // Two cases share a message, because a missing instance and an instance of another class both
  // leave nothing to cast. In these two the handle stays loaded, whereas a hardware whose init()
  // fails is unloaded.
  struct {
    char const* name;
    bool loadFails, noInstance, notRovel, initFails;
    char const* message;
    bool staysLoaded;
  } const cases[] = {
      {"no handle", true, false, false, false, "loadPlugin returned OxNULL for rovelPlugin.\n", false},
      {"no instance", false, true, false, false, "Failed to recast as rovelPlugin.\n", true},
      {"not a rovelPlugin", false, false, true, false, "Failed to recast as rovelPlugin.\n", true},
      {"init fails", false, false, false, true, "rovelPlugin failed to initialize; unloading it.\n", false},
  };
  // Taken before the first attempt, so each case is compared with the untouched window.
  int const saveShownIn = shownIn(child<QAction>("actionSave"));
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    *m_hardware = RovelFakeControl();
    m_hardware->loadFails = c.loadFails;
    m_hardware->noInstance = c.noInstance;
    m_hardware->notRovel = c.notRovel;
    m_hardware->initResult = !c.initFails;
    // A new plug-in for each case keeps one failure from affecting the next.
    rovelViewerPlugin plugin;
    plugin.setMainWindow(&m_window);
    Ox::PrintCapture messages;
    EXPECT_FALSE(plugin.init());
    // The manager may say first why it has no handle.
    std::string const text = messages.text();
    std::string const message = c.message;
    // The unsigned difference must not wrap when too little was printed. With 10 characters of
    // text and a message of 44, min gives 10, the tail starts at 0 and the comparison fails in the
    // normal way.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), message.size())), message);
    EXPECT_EQ(messages.lastType(), 4);
    EXPECT_EQ(plugin.hardware(), nullptr);
    EXPECT_EQ(hardwareLoaded(), c.staysLoaded);
    if (!c.staysLoaded) {
      EXPECT_EQ(m_hardware->liveInstances, 0);
    }
    EXPECT_EQ(editMenu()->actions().size(), 1);
    // This is the entry from before init(). A successful run would have put actionConfigRovel in
    // its place.
    EXPECT_EQ(editMenu()->actions()[0]->objectName(), "actionPreference");
    EXPECT_EQ(shownIn(child<QAction>("actionSave")), saveShownIn);
    EXPECT_TRUE(child<QAction>("actionNetwork")->isEnabled());
    EXPECT_NE(m_window.windowTitle(), "Rovel Viewer");
    // Two of the cases leave the handle loaded, so it is dropped here to make the next case load
    // it again.
    Ox::PluginManager::unloadAllPlugins();
  }
}

// After a failed hardware init nothing is left for the hardware bridge.
TEST_F(RovelViewerPluginInitGui, AFailedHardwareInitCanBeRetried) {
  // The same plug-in object is used for both attempts and gets its window just once, in SetUp.
  m_hardware->initResult = false;
  EXPECT_FALSE(m_plugin.init());
  EXPECT_FALSE(hardwareLoaded());
  m_hardware->initResult = true;
  EXPECT_TRUE(m_plugin.init());
  EXPECT_TRUE(hardwareLoaded());
  EXPECT_NE(m_plugin.hardware(), nullptr);
}

TEST_F(RovelViewerPluginInitGui, TheMainWindowBecomesTheArmsViewer) {
  ASSERT_TRUE(m_plugin.init());
  EXPECT_EQ(m_hardware->initCalls, 1);
  EXPECT_EQ(m_window.windowTitle(), "Rovel Viewer");
  EXPECT_EQ(m_window.windowName(), "Rovel Viewer");
  ASSERT_EQ(editMenu()->actions().size(), 1);
  QAction* config = editMenu()->actions()[0];
  EXPECT_EQ(config->objectName(), "actionConfigRovel");
  EXPECT_EQ(config->text(), "Configure Rovel Hardware...");
  EXPECT_EQ(config->statusTip(), "Configure Rovel settings");
  // The new entry is owned by the plug-in and therefore goes away with it, not with the window.
  EXPECT_EQ(config->parent(), &m_plugin);
  // The old entry has left the Edit menu but was not deleted.
  EXPECT_NE(child<QAction>("actionPreference"), nullptr);
  for (char const* name : {"overlayToolBar", "displayAttributesToolBar"}) {
    SCOPED_TRACE(name);
    QToolBar* bar = child<QToolBar>(name);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(m_window.toolBarArea(bar), Qt::NoToolBarArea);
  }
  // A bar that is not on the list keeps its place.
  EXPECT_NE(m_window.toolBarArea(child<QToolBar>("fileToolBar")), Qt::NoToolBarArea);
  for (char const* name :
       {"actionSave", "actionStereo", "actionGuideAxis", "actionMassProperties", "actionBoundingVolume"}) {
    SCOPED_TRACE(name);
    // The action must still exist: a count of zero widgets is meant to show removal from the
    // menus, not deletion.
    ASSERT_NE(child<QAction>(name), nullptr);
    EXPECT_EQ(shownIn(child<QAction>(name)), 0);
  }
  for (char const* name : {"menuState", "menuViewOverlay", "menuViewDisplayAttributes"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(child<QMenu>(name), nullptr);
    EXPECT_EQ(shownIn(child<QMenu>(name)->menuAction()), 0);
  }
  EXPECT_FALSE(child<QAction>("actionNetwork")->isEnabled());
  EXPECT_STREQ(m_window.mainWidget()->getInputHandler()->className(), "rovelInputHandler");
}

// The viewer's own slots would open their dialogs beside the arm's.
TEST_F(RovelViewerPluginInitGui, RewiredActionsOpenOnlyTheArmsDialogs) {
  // The second round would reveal connections that pile up, as one trigger would then open its
  // dialog twice and more than three would be seen.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(m_plugin.init());
    RovelDialogAnswerer answerer;
    child<QAction>("actionHelpAbout")->trigger();
    child<QAction>("actionGuideSetting")->trigger();
    // The entry is fetched from the menu in each round, so the test does not depend on init()
    // keeping the same action object.
    editMenu()->actions()[0]->trigger();
    ASSERT_EQ(answerer.seen().size(), 3);
    // The line end closes the version number: "1.1" alone would also match a text with "1.10".
    EXPECT_TRUE(answerer.seen()[0].startsWith("About Rovel Viewer: Rovel Viewer version 1.1\n"));
    EXPECT_EQ(answerer.seen()[1], "rovel::OxGuideDlg");
    EXPECT_EQ(answerer.seen()[2], "rovel::ConfigDlg");
  }
}

TEST_F(RovelViewerPluginInitGui, ASecondInitKeepsTheHardwareAndRenewsTheHandler) {
  ASSERT_TRUE(m_plugin.init());
  rovelPlugin* hardware = m_plugin.hardware();
  // The reference keeps the old handler alive. Otherwise its memory could be reused for the new
  // one, and the two addresses might be equal although the handler was replaced.
  osg::ref_ptr<OxSGBaseInputHandler> firstHandler = m_window.mainWidget()->getInputHandler();
  ASSERT_TRUE(m_plugin.init());
  EXPECT_EQ(m_plugin.hardware(), hardware);
  // The hardware stays loaded and its pointer is unchanged, yet its init() runs a second time.
  EXPECT_EQ(m_hardware->initCalls, 2);
  EXPECT_EQ(editMenu()->actions().size(), 1);
  EXPECT_NE(m_window.mainWidget()->getInputHandler(), firstHandler.get());
}

// The hardware exchange unloads a hardware plug-in whose joint command failed
// when its flags ask for it, and its instance goes with the handle.
TEST_F(RovelViewerPluginInitGui, HardwareUnloadedByTheManagerIsForgottenAndLoadedAgain) {
  ASSERT_TRUE(m_plugin.init());
  ASSERT_TRUE(Ox::PluginManager::unloadPlugin("rovelPlugin"));
  ASSERT_EQ(m_hardware->liveInstances, 0);
  // The instance is gone, so the plug-in must answer null here and not hand out its old pointer.
  EXPECT_EQ(m_plugin.hardware(), nullptr);
  {
    RovelDialogAnswerer answerer;
    // The menu entry remains after the unloading, and triggering it without hardware opens no
    // dialog.
    editMenu()->actions()[0]->trigger();
    EXPECT_TRUE(answerer.seen().empty());
  }
  ASSERT_TRUE(m_plugin.init());
  EXPECT_TRUE(hardwareLoaded());
  EXPECT_EQ(m_hardware->liveInstances, 1);
  EXPECT_EQ(m_hardware->initCalls, 2);
  ASSERT_NE(m_plugin.hardware(), nullptr);
  // The name set on the control comes back through the new pointer, which shows that it leads to a
  // working instance.
  m_hardware->serialPort = "ttyS1";
  EXPECT_EQ(m_plugin.hardware()->serialPort(), "ttyS1");
}

TEST_F(RovelViewerPluginInitGui, MissingObjectsOnlySkipTheirChange) {
  // Three objects are deleted before init(), which must still succeed. The tool bars stay because
  // their removal depends on the first of them, while the save action and the title are changed as
  // usual.
  delete child<QMenu>("menuToolBars");
  delete child<QAction>("actionNetwork");
  delete child<QMenu>("menuEdit");
  ASSERT_TRUE(m_plugin.init());
  for (char const* name : {"overlayToolBar", "displayAttributesToolBar"})
    EXPECT_NE(m_window.toolBarArea(child<QToolBar>(name)), Qt::NoToolBarArea) << name;
  EXPECT_EQ(shownIn(child<QAction>("actionSave")), 0);
  EXPECT_EQ(m_window.windowTitle(), "Rovel Viewer");
}

TEST_F(RovelViewerPluginInitGui, AGoneMainWidgetFailsAfterTheHardware) {
  rovelViewerPlugin plugin;
  // This window is deliberately not initialised, so it has no main widget.
  OxBaseViewerMainWindow bare;
  plugin.setMainWindow(&bare);
  EXPECT_FALSE(plugin.init());
  // The hardware has been initialised by the time the failure is noticed, but the window's title
  // has not been touched.
  EXPECT_EQ(m_hardware->initCalls, 1);
  EXPECT_NE(bare.windowTitle(), "Rovel Viewer");
}

TEST(RovelViewerPluginResources, TheIconsAndTheCompressedImageAreRegistered) {
  for (char const* name :
       {"LoadPath.png", "openHS.png", "SavePath.png", "RecordHS.png", "RepeatHS.png", "PlaybackManip.png",
        "StopHS.png", "Network.png", "COI.png", "quenby.ico", "PauseHS.png", "Eye.png", "Movie.png",
        "PlayHS.png", "PlaybackGuide.png", "configs.png", "Guide.png"}) {
    SCOPED_TRACE(name);
    // A QResource with an unknown path is merely invalid and raises no error, so a file left out
    // of the resources would otherwise go unnoticed.
    QResource icon(QString::fromLatin1(":/icons/") + name);
    EXPECT_TRUE(icon.isValid());
    EXPECT_GT(icon.size(), 0);
  }
  QResource image(QString::fromLatin1(":/images/LoadOption.bmp"));
  ASSERT_TRUE(image.isValid());
  // For a compressed resource data() gives the packed bytes, so a reader has to unpack them first.
  EXPECT_NE(image.compressionAlgorithm(), QResource::NoCompression);
}
