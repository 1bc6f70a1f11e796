// init() of the GUI plug-in on the viewer program's own main window, whose
// form holds every object the plug-in changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <string>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "rovelViewerPlugin/rovelViewerPlugin.h"
#include "tests/rovelViewerPlugin/rovelDialogAnswerer.h"
#include "tests/rovelViewerPlugin/rovelTestHardware.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewer/viewerMainWindow.h"

namespace {

// The order matters to changeByLookups, which takes entries 0 to 3 out before the menus and
// entries 4 to 7 after them. A name added here needs those two loop bounds changed as well.
char const* const theRemovedActions[] = {
    "actionMerge",  "actionSaveSystem", "actionSaveDepthBuffer", "actionSave",
    "actionStereo", "actionGuideAxis",  "actionMassProperties",  "actionBoundingVolume"};
// A menu is taken out through its menuAction(), so the QMenu object itself remains and can still
// be found by name afterwards.
char const* const theRemovedMenus[] = {"menuSaveSimulation", "menuState", "menuViewOverlay",
                                       "menuViewDisplayAttributes"};
char const* const theToolBars[] = {"overlayToolBar", "displayAttributesToolBar"};

// The plug-in is declared after the window it points to, so it is destroyed first. TearDown runs
// before either of them goes, which means the plug-ins are unloaded while both still exist.
class RovelViewerMainWindowGui : public ::testing::Test {
protected:
  // The helpers below dereference what they find without a null check. Asserting here that each
  // listed object exists turns a renamed object into a readable failure instead of a crash.
  void SetUp() override {
    m_hardware = rovelFakeHardware();
    ASSERT_NE(m_hardware, nullptr);
    m_window.init();
    m_plugin.setMainWindow(&m_window);
    for (char const* name : theRemovedActions) ASSERT_NE(action(name), nullptr) << name;
    for (char const* name : theRemovedMenus) ASSERT_NE(menu(name), nullptr) << name;
    for (char const* name : theToolBars) ASSERT_NE(toolBar(name), nullptr) << name;
  }
  // The manager's list of plug-ins outlives a single test, so it is emptied here to let the next
  // test load the hardware afresh.
  void TearDown() override { Ox::PluginManager::unloadAllPlugins(); }

  // findChild searches the whole object tree below the window and gives null for an unknown name.
  // An action taken out of its menus keeps its parent, so it is still found after init().
  QAction* action(char const* name) const { return m_window.findChild<QAction*>(QString::fromLatin1(name)); }
  QMenu* menu(char const* name) const { return m_window.findChild<QMenu*>(QString::fromLatin1(name)); }
  QToolBar* toolBar(char const* name) const {
    return m_window.findChild<QToolBar*>(QString::fromLatin1(name));
  }
  QMenu* editMenu() const { return m_window.menuBar()->findChild<QMenu*>(QString::fromLatin1("menuEdit")); }
  // removeToolBar() takes a bar out of the window's layout without deleting it, so the bar can
  // still be asked for and then reports NoToolBarArea.
  bool toolBarShown(char const* name) const {
    return m_window.toolBarArea(toolBar(name)) != Qt::NoToolBarArea;
  }

  /// Where the plug-in's objects are shown, and the state of the others it
  /// changes, as one text to compare.
  QString layout() const {
    // Each part is a name and a number: an action shown in one menu and one tool bar gives "=2",
    // and one taken out everywhere gives "=0". Tool bars and the network action give 1 or 0.
    QStringList parts;
    for (char const* name : theRemovedActions)
      parts << QString::fromLatin1(name) + "=" + QString::number(action(name)->associatedWidgets().size());
    for (char const* name : theRemovedMenus)
      parts << QString::fromLatin1(name) + "=" +
                   QString::number(menu(name)->menuAction()->associatedWidgets().size());
    for (char const* name : theToolBars)
      parts << QString::fromLatin1(name) + "=" + QString::number(toolBarShown(name));
    // The Edit entries are listed by name rather than counted, because swapping one entry for
    // another would leave the count the same.
    for (QAction* entry : editMenu()->actions()) parts << "edit:" + entry->objectName();
    parts << "network=" + QString::number(action("actionNetwork")->isEnabled());
    return parts.join(' ');
  }

  RovelFakeControl* m_hardware = nullptr;
  norix::viewerMainWindow m_window;
  rovelViewerPlugin m_plugin;
};

}  // namespace

TEST_F(RovelViewerMainWindowGui, WithoutTheHardwarePluginNothingChanges) {
  // The switch has to be set before init(), which is where the hardware plug-in gets loaded.
  m_hardware->loadFails = true;
  QString const before = layout();
  // The title is kept separately because layout() does not include it.
  QString const title = m_window.windowTitle();
  Ox::PrintCapture messages;
  EXPECT_FALSE(m_plugin.init());
  std::string const text = messages.text();
  std::string const expected = "loadPlugin returned OxNULL for rovelPlugin.\n";
  // The sizes are unsigned, so with a shorter text the subtraction below would wrap round and
  // substr would throw. Comparing just the tail leaves room for messages printed before this one.
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
  EXPECT_EQ(layout(), before);
  EXPECT_EQ(m_window.windowTitle(), title);
}

TEST_F(RovelViewerMainWindowGui, InitMakesTheNineChangesOnce) {
  // The second round runs init() on a window that is already changed. It must end in the same
  // state, with one Edit entry and one dialog per action.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(m_plugin.init());
    for (char const* name : theRemovedActions)
      EXPECT_TRUE(action(name)->associatedWidgets().isEmpty()) << name;
    for (char const* name : theRemovedMenus)
      EXPECT_TRUE(menu(name)->menuAction()->associatedWidgets().isEmpty()) << name;
    for (char const* name : theToolBars) EXPECT_FALSE(toolBarShown(name)) << name;
    // A tool bar outside the list must stay, which shows that the bars are removed by name and not
    // all together.
    EXPECT_TRUE(toolBarShown("simulationToolBar"));
    ASSERT_EQ(editMenu()->actions().size(), 1);
    EXPECT_EQ(editMenu()->actions()[0]->text(), "Configure Rovel Hardware...");
    EXPECT_FALSE(action("actionNetwork")->isEnabled());
    EXPECT_EQ(m_window.windowTitle(), "Rovel Viewer");
    // The answerer has to exist before the first trigger, and a new one each round starts with an
    // empty record. A slot connected a second time by the second init() would raise the count
    // above three.
    RovelDialogAnswerer answerer;
    action("actionManipulatorConfiguration")->trigger();
    action("actionGuideSetting")->trigger();
    action("actionHelpAbout")->trigger();
    ASSERT_EQ(answerer.seen().size(), 3);
    EXPECT_EQ(answerer.seen()[0], "rovel::OxManipulatorConfigurationDlg");
    EXPECT_EQ(answerer.seen()[1], "rovel::OxGuideDlg");
    EXPECT_TRUE(answerer.seen()[2].startsWith("About Rovel Viewer: Rovel Viewer version 1.1"));
  }
  // Each init() of the viewer plug-in calls the hardware's init() again, so two rounds give two
  // calls.
  EXPECT_EQ(m_hardware->initCalls, 2);
}

namespace {

void takeOut(QAction* action) {
  // associatedWidgets() returns a list by value, so the loop walks a copy while removeAction()
  // shortens the action's own list. The action is not deleted.
  for (QWidget* widget : action->associatedWidgets()) widget->removeAction(action);
}

/// The changes with each object looked up by findChild right before its own
/// step, as the plug-in once did.
void changeByLookups(QMainWindow& window, QObject& owner) {
  auto action = [&window](char const* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); };
  auto menu = [&window](char const* name) { return window.findChild<QMenu*>(QString::fromLatin1(name)); };
  QMenu* edit = window.menuBar()->findChild<QMenu*>(QString::fromLatin1("menuEdit"));
  // clear() deletes just those entries that the menu owns and no other widget shows. Other entries
  // merely leave the menu.
  edit->clear();
  // The new entry belongs to the owner and not to the window, so a search of the window's children
  // does not find it. It appears in everything() through the Edit menu's list of actions.
  QAction* config = new QAction(&owner);
  config->setObjectName(QString::fromLatin1("actionConfigRovel"));
  edit->addAction(config);
  QMenu* view = window.menuBar()->findChild<QMenu*>(QString::fromLatin1("menuView"));
  // Both tool bars depend on this one menu: if it is missing from the View menu, neither is
  // removed.
  if (view->findChild<QMenu*>(QString::fromLatin1("menuToolBars")) != nullptr)
    for (char const* name : theToolBars)
      window.removeToolBar(window.findChild<QToolBar*>(QString::fromLatin1(name)));
  // Four actions, then the menus, then the other four: the split keeps each lookup in its place in
  // the sequence.
  for (int i = 0; i < 4; ++i) takeOut(action(theRemovedActions[i]));
  for (char const* name : theRemovedMenus) takeOut(menu(name)->menuAction());
  for (int i = 4; i < 8; ++i) takeOut(action(theRemovedActions[i]));
  action("actionNetwork")->setEnabled(false);
}

/// Every action, menu and tool bar of the window: where it is shown, what
/// it shows, whether it is enabled or hidden.
QString everything(QMainWindow& window) {
  // An enabled action shown in two widgets reads "name+[first,second]", a disabled one has "-"
  // instead. The order of children and of widgets is part of the text, so a different order also
  // counts as a difference.
  QStringList parts;
  for (QAction* action : window.findChildren<QAction*>()) {
    QStringList shown;
    for (QWidget* widget : action->associatedWidgets()) shown << widget->objectName();
    parts << action->objectName() + (action->isEnabled() ? "+" : "-") + "[" + shown.join(',') + "]";
  }
  // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
  // widget of a window that is not shown, and so would tell nothing.
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    QStringList actions;
    for (QAction* action : widget->actions()) actions << action->objectName();
    parts << widget->objectName() + (widget->isHidden() ? "h" : "") + "{" + actions.join(',') + "}";
  }
  for (QToolBar* bar : window.findChildren<QToolBar*>())
    parts << bar->objectName() + "@" + QString::number(window.toolBarArea(bar));
  return parts.join(' ');
}

}  // namespace

TEST_F(RovelViewerMainWindowGui, InitChangesWhatPerStepLookupsChange) {
  // A second window of the same class takes the changes step by step, and the plug-in's window is
  // compared with it.
  norix::viewerMainWindow oracle;
  oracle.init();
  QObject owner;
  // The two windows must match before anything is changed, otherwise a later difference could not
  // be blamed on init(). The window title is not part of this text.
  ASSERT_EQ(everything(m_window), everything(oracle));
  ASSERT_TRUE(m_plugin.init());
  changeByLookups(oracle, owner);
  EXPECT_EQ(everything(m_window), everything(oracle));
}

TEST_F(RovelViewerMainWindowGui, WithoutTheToolbarsMenuBothToolBarsStay) {
  // Deleting a QObject also removes it from its parent, so later lookups of this name give null.
  delete menu("menuToolBars");
  ASSERT_TRUE(m_plugin.init());
  for (char const* name : theToolBars) EXPECT_TRUE(toolBarShown(name)) << name;
  // The missing menu skips the tool bar step alone, and the steps after it still run.
  EXPECT_TRUE(action("actionSave")->associatedWidgets().isEmpty());
}

// The viewer loads the plug-in file itself, by its bare name, after the
// first frame of a shown simulation.
TEST(RovelViewerProgramGui, TheFirstFrameLoadsThePluginFile) {
  RovelFakeControl* hardware = rovelFakeHardware();
  ASSERT_NE(hardware, nullptr);
  // The folder must be known before the first frame, since a bare file name can be resolved only
  // through the search folders.
  OxFileUtil::addDirectory(OX_ROVEL_PLUGIN_DIR);
  norix::viewerMainWindow window;
  window.init();
  window.resize(400, 300);
  window.show();
  // A window gets no frame to draw until it is exposed, so the wait comes before the simulation is
  // loaded.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::string const file = OxTimedMainWidget::write(OX_TEST_BINARY_DIR, "shown.xml", false, 0);
  ASSERT_TRUE(window.loadLocalFile(file));
  // The first frame comes from the viewer's timer, which a loaded machine
  // under the sanitizers may run seconds late: the bound only ends a failure.
  QDeadlineTimer const patience(30000);
  while (!window.windowTitle().endsWith("Rovel Viewer") && !patience.hasExpired()) QTest::qWait(10);
  EXPECT_TRUE(window.windowTitle().endsWith("Rovel Viewer")) << window.windowTitle().toStdString();
  QMenu* edit = window.menuBar()->findChild<QMenu*>(QString::fromLatin1("menuEdit"));
  ASSERT_EQ(edit->actions().size(), 1);
  EXPECT_EQ(edit->actions()[0]->objectName(), "actionConfigRovel");
  EXPECT_EQ(hardware->initCalls, 1);
  // The viewer plug-in loads the hardware plug-in while it initialises.
  std::string loaded;
  for (auto const& plugin : Ox::PluginManager::plugins()) loaded += plugin.second + " ";
  EXPECT_EQ(loaded, "rovelViewerPlugin rovelPlugin ");
  // This test has no fixture to clean up after it. The unloading must happen while the window
  // still exists, because the viewer plug-in works on it.
  Ox::PluginManager::unloadAllPlugins();
}
